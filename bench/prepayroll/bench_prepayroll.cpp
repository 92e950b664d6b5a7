// Times the weekly grid on the 20,000-employee demo database:
// - leaving an authorised field until the week is shown again (store, recalculation, reload),
//   against the same statements run alone on the same connection;
// - moving to the next week and back, painted, against a plain Qt window written the obvious
//   way (QSqlQuery, the same widgets in the same places) doing the same two moves.
#include "bench/support/benchsupport.h"
#include "framework/messageservice.h"
#include "prepayroll/dayrow.h"
#include "prepayroll/numberedit.h"
#include "prepayroll/weekloader.h"
#include "prepayroll/weeklygrid.h"
#include "tools/gendb.h"

#include "prepayroll/conceptclass.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace quor;
using namespace quor::bench;

namespace {

// One absence of the active period of one of the supervisor's workers.
struct Sample
{
    // The context drives the grid's showWeek and the week query's parameters. firstDay is the
    // start of the seven-day block that holds the absence, and day is its 1-based place in that
    // block. id is the clock row compared with the grid's absenceId, and daysKind picks days over
    // hours.
    PrenominaContext context;
    QDate firstDay;
    int day = 0;
    qint64 id = 0;
    bool daysKind = false;
};

// Collects up to count absences: clock rows of the supervisor's workers in a period with status
// 'A', marked 'RL', with concept codes from 101 to 199, and with no relojSuper row whose nu_conc
// is nonzero. Rows are walked in idoriginal order and only the first row of each employee is kept.
QList<Sample> samples(Database& db, const gen::Credentials& who, int count)
{
    QList<Sample> result;
    QSet<qint64> employees;
    Recordset rs = db.query(
        QStringLiteral("SELECT n.codigo, n.idoriginal, n.fecha, n.periodo, n.tiponom,"
                       " n.ayo_operacion, p.inicio, p.cierre, n.nu_conc"
                       " FROM relojnom AS n"
                       " JOIN llaves AS l ON l.empresa=n.empresa AND l.codigo=n.codigo"
                       " JOIN periodos AS p ON p.empresa=n.empresa AND p.tiponom=n.tiponom"
                       " AND p.ayo_operacion=n.ayo_operacion AND p.periodo=n.periodo"
                       " WHERE l.supervisor=? AND l.empresa=? AND p.estatus='A' AND n.marca='RL'"
                       " AND n.nu_conc>100 AND n.nu_conc<200"
                       " AND NOT EXISTS (SELECT 1 FROM relojSuper AS s"
                       " WHERE s.idoriginal=n.idoriginal AND s.nu_conc<>0)"
                       " ORDER BY n.idoriginal"),
        {who.supervisor, who.empresa});
    // Stops at the first of the end of the rows or count samples.
    for (; !rs.eof() && result.size() < count; rs.moveNext()) {
        const qint64 codigo = rs.value(0).toLongLong();
        // Skips a worker who already has a sample, so every sample belongs to a different
        // employee.
        if (employees.contains(codigo))
            continue;
        employees.insert(codigo);
        Sample s;
        s.context.empresa = QString::number(who.empresa);
        s.context.supervisor = QString::number(who.supervisor);
        s.context.employeeCode = QString::number(codigo);
        s.context.periodStart = rs.field(6).toDate();
        s.context.periodClose = rs.field(7).toDate();
        s.context.payrollType = QString::number(rs.field(4).toInt());
        s.context.operationYear = rs.field(5).toInt();
        // The period number is zero-padded to three places for periodNumber and space-padded for
        // periodText: period 7 gives "007" and "  7".
        s.context.periodNumber = QString::number(rs.field(3).toInt()).rightJustified(3, '0');
        s.context.periodText = QString::number(rs.field(3).toInt()).rightJustified(3, ' ');
        s.context.lSugerir = true;
        s.context.lTe = QStringLiteral("1");
        // The same 120 is passed twice to the stored routine in storeStatements.
        s.context.nConcRet = 120;
        const QDate date = rs.field(2).toDate();
        // Weeks are counted in seven-day blocks from the period start. An offset of 10 days gives
        // firstDay = start + 7 and day = 10 - 7 + 1 = 4, so day is always between 1 and 7.
        const qint64 offset = s.context.periodStart.daysTo(date);
        s.firstDay = s.context.periodStart.addDays(offset - offset % 7);
        s.day = int(s.firstDay.daysTo(date)) + 1;
        s.id = rs.value(1).toLongLong();
        const int code = rs.field(8).toInt();
        // Codes 108 to 111 and 133 count their quantity in days; every other code counts it in
        // hours.
        s.daysKind = (code >= 108 && code <= 111) || code == 133;
        result << s;
    }
    return result;
}

// The statements of one store of an absence, run alone: the period's status and the capture
// switch, the correction as it is now (compared with what was loaded), the update, the
// recalculation and the week's reload.
void storeStatements(Database& db, const Sample& s, double quantity)
{
    // The reads, the update and the routine call share one transaction, committed before the week
    // is reloaded.
    db.begin(true);
    // drain reads the rows only to pay their cost; the values are not used.
    drain(db.query(
        QStringLiteral("SELECT (SELECT estatus FROM periodos WHERE empresa=? AND tiponom=?"
                       " AND ayo_operacion=? AND periodo=?),"
                       " (SELECT coalesce(autorizacaptura, 0) FROM relojCfg WHERE empresa=?)"),
        {s.context.empresa.toInt(), s.context.payrollType.toInt(), s.context.operationYear,
         s.context.periodNumber.toInt(), s.context.empresa.toInt()}));
    // Only whether a relojSuper row exists matters here; the update runs only when one does.
    const bool present =
        db.query(QStringLiteral("SELECT nu_conc, tipo, diassuperv, horassuperv, observaciones"
                                " FROM relojSuper WHERE idoriginal=?"),
                 {s.id})
            .recordCount() > 0;
    if (present) {
        // A days-kind store writes the quantity to Diassuperv and zeroes horassuperv; an hours
        // store does the reverse. The supervisor code goes into observaciones.
        db.execute(s.daysKind
                       ? QStringLiteral("UPDATE relojSuper SET interpretar='S', yarevisosup='S',"
                                        " horassuperv=0, Diassuperv=?, observaciones=?"
                                        " WHERE idoriginal=?")
                       : QStringLiteral("UPDATE relojSuper SET interpretar='S', yarevisosup='S',"
                                        " Diassuperv=0, horassuperv=?, observaciones=?"
                                        " WHERE idoriginal=?"),
                   {quantity, s.context.supervisor, s.id});
    }
    db.call(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"),
            {s.context.empresa.toInt(), s.context.periodNumber.toInt(),
             s.context.payrollType.toInt(), s.context.operationYear,
             s.context.employeeCode.toLongLong(), 1, 120, 120});
    db.commit();
    // The reload runs after the commit, outside the transaction.
    drain(db.query(WeekLoader::weekQuery(), WeekLoader::weekParameters(s.context, s.firstDay)));
}

// The week as a competent engineer would show it without the program's layers: the same
// frame with the days' labels and two group boxes of seven rows (concept button, concept,
// reported, copy button, authorised, amount), filled from a QSqlQuery on its own connection.
class PlainWeekWindow : public QWidget
{
public:
    PlainWeekWindow(const QString& path, QWidget* parent) : QWidget(parent)
    {
        // Uses its own connection, named "plain", on the same database file, so its queries do not
        // go through the program's Database.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        m_db.setDatabaseName(path);
        m_db.open();
        auto* frame = new QGroupBox(this);
        frame->setGeometry(0, 0, 766, 258);
        auto* absences = new QGroupBox(QStringLiteral("Ausentismos"), frame);
        absences->setGeometry(96, 4, 330, 214);
        auto* payments = new QGroupBox(QStringLiteral("Pagos"), frame);
        payments->setGeometry(428, 4, 334, 214);
        // One icon is fetched once and shared by all fourteen concept buttons.
        const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
        for (int k = 0; k < 7; ++k) {
            m_days[k] = new QLabel(frame);
            m_days[k]->setGeometry(8, 48 + 24 * k, 86, 14);
            m_absences[k] = makeRow(absences, k, icon, 4);
            m_payments[k] = makeRow(payments, k, icon, 8);
        }
    }

    // Shows the week that starts on firstDay; the number of incidences shown.
    int showWeek(const QString& sql, const QVariantList& parameters, const QDate& firstDay)
    {
        // Empties every row first, so a day with no incidence in this week does not keep the
        // values of the previous week.
        for (int k = 0; k < 7; ++k) {
            m_days[k]->setText(firstDay.addDays(k).toString(QStringLiteral("dd.- dddd")));
            for (Row* row : {&m_absences[k], &m_payments[k]}) {
                row->name->clear();
                row->reported->clear();
                row->authorised->clear();
                row->amount->clear();
            }
        }
        // The statement is prepared on every call, and the parameters are bound in the order
        // given.
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (const QVariant& value : parameters)
            query.addBindValue(value);
        query.exec();
        int shown = 0;
        while (query.next()) {
            // The day index comes from the date in column 2. Rows outside the seven days are
            // skipped and are not counted in the result.
            const int day = int(firstDay.daysTo(query.value(2).toDate()));
            if (day < 0 || day > 6)
                continue;
            const int code = query.value(1).toInt();
            // Absence codes fill the Ausentismos box and all other codes fill Pagos. A second
            // incidence on the same day in the same box overwrites the first but is still counted.
            const bool absence = conceptclass::isAbsence(code);
            const bool days = conceptclass::isDaysKind(code);
            Row& row = absence ? m_absences[day] : m_payments[day];
            // The concept is shown as a three-digit zero-padded code and the text in column 6:
            // code 7 shows as "007 " followed by that text.
            row.name->setText(QStringLiteral("%1 %2")
                                  .arg(code, 3, 10, QLatin1Char('0'))
                                  .arg(query.value(6).toString()));
            // Days-kind codes read columns 3 and 8, and the others read columns 4 and 9. Absences
            // show the reported value in the reported field, while payments show the stored value
            // there.
            const double stored = days ? query.value(3).toDouble() : query.value(4).toDouble();
            const double reported = days ? query.value(8).toDouble() : query.value(9).toDouble();
            row.reported->setText(QString::number(absence ? reported : stored, 'f', 2));
            row.authorised->setText(QString::number(stored, 'f', 2));
            row.amount->setText(QString::number(query.value(5).toDouble(), 'f', 2));
            ++shown;
        }
        return shown;
    }

private:
    struct Row
    {
        QLineEdit* name = nullptr;
        QLineEdit* reported = nullptr;
        QLineEdit* authorised = nullptr;
        QLineEdit* amount = nullptr;
    };

    // Lays out one row at y = 40 + 24 * k inside the box, so k = 6 sits at 184. The name and
    // reported fields are disabled; the authorised and amount fields stay editable. The buttons
    // are not kept.
    static Row makeRow(QGroupBox* box, int k, const QIcon& icon, int x)
    {
        const int y = 40 + 24 * k;
        auto* button = new QPushButton(icon, QString(), box);
        button->setGeometry(x, y, 30, 25);
        Row row;
        row.name = new QLineEdit(box);
        row.name->setGeometry(x + 32, y, 122, 20);
        row.name->setEnabled(false);
        row.reported = new QLineEdit(box);
        row.reported->setGeometry(x + 156, y, 38, 20);
        row.reported->setEnabled(false);
        (new QPushButton(QStringLiteral(">"), box))->setGeometry(x + 196, y, 20, 20);
        row.authorised = new QLineEdit(box);
        row.authorised->setGeometry(x + 220, y, 38, 20);
        row.amount = new QLineEdit(box);
        row.amount->setGeometry(x + 260, y, 62, 20);
        return row;
    }

    QSqlDatabase m_db;
    QLabel* m_days[7] = {};
    Row m_absences[7];
    Row m_payments[7];
};

} // namespace

int main(int argc, char* argv[])
{
    // Uses the offscreen platform unless one is already set, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RecordingMessageService messages;

    QTemporaryDir scratch;
    gen::GeneratorOptions options;
    options.employees = 20000;
    options.supervisorEmployees = 2000;
    options.photos = false;
    const DemoDatabase demo = openDemoDatabase(scratch.path(), options);
    const gen::Credentials& who = demo.who;
    const std::shared_ptr<Database>& db = demo.db;

    // Takes at most 30 samples and stops if none are found.
    const QList<Sample> work = samples(*db, who, 30);
    if (work.isEmpty()) {
        std::printf("no clock incidences of the supervisor's workers in the active period\n");
        return 1;
    }

    QWidget host;
    host.resize(800, 300);
    auto* grid = new WeeklyGrid(&host);
    host.show();
    // Lets the grid be shown before any timing starts.
    QApplication::processEvents();

    // Leaving an authorised field: store, recalculation, reload, paint.
    QList<double> gridStore, sqlStore;
    // Counts only the samples whose absence is the one the grid shows; skipped samples add no
    // timings.
    int rounds = 0;
    for (int rep = 0; rep < 3; ++rep) {
        for (const Sample& s : work) {
            grid->showWeek(s.context, s.firstDay);
            QApplication::processEvents();
            if (grid->absenceId(s.day) != s.id)
                continue; // another absence of the same day is the one shown
            NumberEdit* field = grid->dayRow(s.day)->absence().authorised;
            // The quantity changes from one repetition to the next, so each store writes a new
            // value. Days kind gives 0.5, 1.0, 0.5 and hours give 0.25, 0.5, 0.75. All of these
            // are exact in binary, so the equality check below can hold.
            const double quantity = s.daysKind ? (rep % 2 ? 1.0 : 0.5) : 0.25 * (rep + 1);
            // The value is set outside the timer; only leaving the field and the events it posts
            // are timed.
            field->setValue(quantity);
            const double ms = timeMs([&] {
                grid->changedesc(s.day);
                QApplication::processEvents();
            });
            // Reads back the stored column and stops the run unless it holds the quantity just
            // entered.
            const double stored =
                db->scalar(QStringLiteral("SELECT %1 FROM relojSuper WHERE idoriginal=?")
                               .arg(s.daysKind ? "diassuperv" : "horassuperv"),
                           {s.id})
                    .toDouble();
            if (stored != quantity) {
                std::printf("store check failed for record %lld\n", s.id);
                return 1;
            }
            // Timed after the grid has stored the same quantity, so the update writes a value that
            // is already there.
            const double sqlMs = timeMs([&] { storeStatements(*db, s, quantity); });
            gridStore << ms;
            sqlStore << sqlMs;
            ++rounds;
        }
    }

    // Week navigation: next, then back, painted; the plain window beside the grid does the same.
    QWidget plainHost;
    plainHost.resize(800, 300);
    // The plain window opens the demo file on its own connection.
    auto* plain = new PlainWeekWindow(demo.path, &plainHost);
    plain->resize(800, 300);
    plainHost.show();
    QList<double> gridWeek, sqlWeek, plainWeek;
    for (int rep = 0; rep < 3; ++rep) {
        for (const Sample& s : work) {
            // Both the grid and the plain window are put on the sample's week outside the timer,
            // so each timed pair starts from the same week.
            grid->showWeek(s.context, s.firstDay);
            const QVariantList thisWeek = WeekLoader::weekParameters(s.context, s.firstDay);
            const QVariantList nextWeek =
                WeekLoader::weekParameters(s.context, s.firstDay.addDays(7));
            plain->showWeek(WeekLoader::weekQuery(), thisWeek, s.firstDay);
            QApplication::processEvents();
            gridWeek << timeMs([&] {
                grid->CliscSiguiente();
                QApplication::processEvents();
                grid->ClicAnterior();
                QApplication::processEvents();
            });
            // Sums the incidences of both weeks; zero means the plain window found nothing in
            // either week, and the run stops.
            int shown = 0;
            plainWeek << timeMs([&] {
                shown += plain->showWeek(WeekLoader::weekQuery(), nextWeek, s.firstDay.addDays(7));
                QApplication::processEvents();
                shown += plain->showWeek(WeekLoader::weekQuery(), thisWeek, s.firstDay);
                QApplication::processEvents();
            });
            if (shown == 0) {
                std::printf("the plain window found no incidences for employee %s\n",
                            qPrintable(s.context.employeeCode));
                return 1;
            }
            // The two week queries through Database, with no widgets, as the floor for navigation.
            sqlWeek << timeMs([&] {
                drain(db->query(WeekLoader::weekQuery(), nextWeek));
                drain(db->query(WeekLoader::weekQuery(), thisWeek));
            });
        }
    }

    // The reload alone, without painting: what the widgets cost over the week query.
    QList<double> reloadOnly, queryOnly;
    for (int rep = 0; rep < 3; ++rep) {
        for (const Sample& s : work) {
            grid->showWeek(s.context, s.firstDay);
            // reload is timed without processing events, so no paint is included.
            reloadOnly << timeMs([&] { grid->reload(); });
            queryOnly << timeMs([&] {
                drain(db->query(WeekLoader::weekQuery(),
                                WeekLoader::weekParameters(s.context, s.firstDay)));
            });
        }
    }
    std::printf("reload without painting: grid %.2f ms, week query alone %.2f ms (median)\n",
                median(reloadOnly), median(queryOnly));
    std::printf("store and reload: %d rounds, grid %.2f ms, statements alone %.2f ms (median)\n",
                rounds, median(gridStore), median(sqlStore));
    std::printf("week navigation (two weeks, painted): grid %.2f ms, plain Qt window %.2f ms,"
                " the week statements alone %.2f ms (median)\n",
                median(gridWeek), median(plainWeek), median(sqlWeek));
    // The variable only chooses the clock label printed with each method.
    const char* clock = qEnvironmentVariableIsSet("BENCH_CPU") ? "CPU time" : "wall time";
    printMethod("store and reload, grid against its statements alone", clock, gridStore.size());
    printTimes("grid", gridStore);
    printTimes("statements alone", sqlStore);
    // Each ratio is the median over the samples, grid over its comparison.
    std::printf("RATIO prepayroll_store_reload %.3f\n", median(gridStore) / median(sqlStore));
    printMethod("week navigation, two weeks painted, grid against a plain Qt grid of 14 rows",
                clock, gridWeek.size());
    printTimes("grid", gridWeek);
    printTimes("plain Qt grid", plainWeek);
    std::printf("RATIO prepayroll_week_navigation %.3f\n", median(gridWeek) / median(plainWeek));
    printMethod("week reload without painting, grid against the week query alone", clock,
                reloadOnly.size());
    printTimes("grid", reloadOnly);
    printTimes("week query alone", queryOnly);
    std::printf("RATIO prepayroll_week_reload_unpainted %.3f\n",
                median(reloadOnly) / median(queryOnly));
    return 0;
}
