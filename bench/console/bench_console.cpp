// Times the console against a plain Qt window written the obvious way: the same kinds and
// number of widgets at the same places (stock Qt widgets), filled from QSqlQuery with the same
// statements and painted. From sign-in to a window ready for input, and from a worker
// selection to all of his data painted (next row and jumps), on CPU time.
#include "bench/support/benchsupport.h"
#include "bench/support/plainwidgets.h"
#include "console/consolestatements.h"
#include "console/pages/tabinformacion.h"
#include "console/tprincipal.h"
#include "data/sqlkey.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "prepayroll/payrollperiods.h"
#include "prepayroll/weekloader.h"
#include "prepayroll/weeklygrid.h"
#include "tools/gendb.h"

#include <QApplication>
#include <QMap>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quor;
using namespace quor::bench;

namespace {

// Counts paint events per widget class (which widgets a selection repaints).
class PaintCounter : public QObject
{
public:
    // Keyed by class name, a space and object name, e.g. "QLabel lblNombre". Widgets without an
    // object name share their class's key, which ends in a space.
    QMap<QString, int> counts;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            counts[QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ') +
                   watched->objectName()]++;
        // Returning false passes every event on to its target, so counting does not change what is
        // painted.
        return false;
    }
};

// The text a plain program shows for a value: dates dd/mm/yyyy, the rest as Qt gives it.
QString plainText(const QVariant& value)
{
    // A QDateTime is cut to its date, so the time of day never shows.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString text = value.toString().trimmed();
    // SQLite hands stored dates over as text.
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-'))
        return QDate::fromString(text, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    return text;
}

// The console as a plain Qt program would be written: a copy of its widgets, each statement
// run through QSqlQuery, the values put in the copies.
class PlainConsole : public QWidget
{
public:
    // Takes the live console's size and mirrors its widget tree, then finds the widgets it fills
    // by the console's object names. If any one is missing, qFatal stops the bench.
    PlainConsole(QSqlDatabase db, const TPrincipal& shape, QString supervisor, QString empresa)
        : m_db(std::move(db)), m_supervisor(std::move(supervisor)), m_empresa(std::move(empresa))
    {
        resize(shape.size());
        mirror(&shape, this);
        m_list = findChild<QTableWidget*>(QStringLiteral("arrayEmpleadosS"));
        m_code = findChild<QLabel*>(QStringLiteral("lblCodigo"));
        m_name = findChild<QLabel*>(QStringLiteral("lblNombre"));
        m_photo = findChild<QLabel*>(QStringLiteral("imgFoto"));
        m_types = findChild<QComboBox*>(QStringLiteral("oComboNominas"));
        if (const QWidget* info = findChild<QWidget*>(QStringLiteral("TabInformacion")))
            m_infoBoxes = boxesOf(info);
        // The year and period combos are looked up only under TabNomina. Without that page they
        // stay null and the check below fails.
        if (const QWidget* payroll = findChild<QWidget*>(QStringLiteral("TabNomina"))) {
            m_gridBoxes = boxesOf(payroll);
            m_years = payroll->findChild<QComboBox*>(QStringLiteral("oCombobox2"));
            m_periods = payroll->findChild<QComboBox*>(QStringLiteral("oCombobox3"));
        }
        if (!m_list || !m_code || !m_name || !m_photo || !m_types || !m_years || !m_periods)
            qFatal("the plain console misses a widget");
        // Each change of current cell loads the worker of the new row. Only the row argument of
        // the signal is taken.
        QObject::connect(m_list, &QTableWidget::currentCellChanged, this,
                         [this](int row) { select(row); });
    }

    // Sign-in: the supervisor's profile, payroll types and workers, then the first worker.
    void signIn()
    {
        // Run for its cost alone; its rows are not read.
        run(profileStatement(), {QStringLiteral("PS")});
        // SQLite spells concatenation ||; the program registers concat on its own connection.
        QString typesSql = payrollTypesStatement();
        // The replaced text must match the statement character for character, or the statement is
        // left as it was.
        typesSql.replace(QStringLiteral("concat(CAST(a.tiponom AS VARCHAR(1)), ' .- ', "
                                        "rtrim(b.nomina))"),
                         QStringLiteral("(CAST(a.tiponom AS VARCHAR(1)) || ' .- ' || "
                                        "rtrim(b.nomina))"));
        QSqlQuery types = run(typesSql, {m_supervisor, m_empresa});
        m_types->clear();
        int type = 0, period = 0, year = 0;
        while (types.next()) {
            m_types->addItem(types.value(0).toString());
            // Only the first row's type, period and year are kept. Its type decides which workers
            // and periods the copy loads.
            if (type == 0) {
                type = types.value(1).toInt();
                period = types.value(3).toInt();
                year = types.value(4).toInt();
            }
        }
        // Kept as text because it is bound this way to both period statements in select().
        m_type = QString::number(type);
        // Lists the supervisor's workers of that type in code order, leaving out those whose
        // activo is 'N'. A null activo counts as active.
        QSqlQuery workers =
            run(QStringLiteral("SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, "
                               "e.fch_ini_contrato, e.fch_fin_contrato FROM llaves AS ll "
                               "JOIN empleados AS e ON e.empresa = ll.empresa "
                               "AND e.codigo = ll.codigo WHERE ll.empresa = ? "
                               "AND ll.supervisor = ? AND ll.tiponom = ? "
                               "AND coalesce(e.activo, 'S') <> 'N' ORDER BY e.codigo"),
                {m_empresa, m_supervisor, type});
        Q_UNUSED(period);
        Q_UNUSED(year);
        // These three statements run for their cost only; their results are dropped.
        run(supervisorNameStatement(), {m_supervisor, m_empresa});
        run(clockSettingsStatement(), {m_empresa});
        run(companyStatement(), {m_empresa});
        // The blocker lasts until signIn returns, so neither the inserts nor setCurrentCell fire
        // currentCellChanged. select(0) is then called directly, loading the first worker once.
        QSignalBlocker quiet(m_list);
        m_list->setRowCount(0);
        int row = 0;
        while (workers.next()) {
            m_list->insertRow(row);
            // Columns of the list take the query's columns by position.
            for (int c = 0; c < m_list->columnCount(); ++c)
                m_list->setItem(row, c, new QTableWidgetItem(plainText(workers.value(c))));
            ++row;
        }
        m_list->setCurrentCell(0, 0);
        select(0);
    }

    void select(int row)
    {
        const QTableWidgetItem* item = m_list->item(row, 0);
        // A row with no item, such as on an empty list or at row -1, loads nothing.
        if (!item)
            return;
        const QString codigo = item->text();
        m_code->setText(codigo);
        QSqlQuery detail = run(detailStatement(), {codigo, m_empresa});
        const bool found = detail.next();
        // Boxes are filled by position, in the order findChildren returned them. With no detail
        // row every box is emptied, as is any box beyond the statement's column count.
        for (int i = 0; i < m_infoBoxes.size(); ++i) {
            const bool has = found && i < detail.record().count();
            m_infoBoxes[i]->setText(has ? plainText(detail.value(i)) : QString());
        }
        if (found)
            m_name->setText(detail.value(0).toString().trimmed());
        // The parents row is fetched and advanced once but not shown.
        QSqlQuery parents = run(parentsStatement(), {codigo, m_empresa});
        parents.next();
        QSqlQuery photo = run(photoStatement(), {m_empresa, codigo});
        QPixmap picture;
        // Column 0 is taken as an image file path. A missing row, or a file that does not load,
        // leaves the label empty.
        if (photo.next())
            picture.load(photo.value(0).toString());
        if (picture.isNull())
            m_photo->clear();
        else
            m_photo->setPixmap(picture);
        QSqlQuery periods = run(periodsOfTypeStatement(), {m_empresa, m_type});
        QStringList years, items;
        // The years combo takes each distinct column 4 value in first-seen order. The periods
        // combo gets one item per row: column 2, a space, then the year.
        while (periods.next()) {
            const QString y = periods.value(4).toString();
            if (!years.contains(y))
                years << y;
            items << periods.value(2).toString() + QStringLiteral(" ") + y;
        }
        m_years->clear();
        m_years->addItems(years);
        m_periods->clear();
        m_periods->addItems(items);
        // The newest open ('A') period of the type, by highest year and then highest period. Its
        // start (column 5) anchors the loaded week. With no open period, firstDay stays invalid
        // and so do the week's dates.
        QSqlQuery active =
            run(QStringLiteral("SELECT p.periodo, p.tiponom, p.ayo_operacion, p.mes, p.estatus, "
                               "p.inicio, p.cierre, p.pago, p.dias_anticipados, n.nomina "
                               "FROM periodos AS p LEFT JOIN nominas AS n "
                               "ON n.empresa = p.empresa AND n.tiponom = p.tiponom "
                               "WHERE p.empresa = ? AND p.tiponom = ? AND p.estatus = 'A' "
                               "ORDER BY p.ayo_operacion DESC, p.periodo DESC LIMIT 1"),
                {m_empresa, m_type});
        QDate firstDay;
        if (active.next())
            firstDay = active.value(5).toDate();
        // The week closes six days after it starts. The worker's company serves as both the
        // company and the capture company.
        PrenominaContext week;
        week.empresa = m_empresa;
        week.captureCompany = m_empresa;
        week.supervisor = m_supervisor;
        week.employeeCode = codigo;
        week.payrollType = m_type;
        week.periodStart = firstDay;
        week.periodClose = firstDay.addDays(6);
        QSqlQuery incidences =
            run(WeekLoader::weekQuery(), WeekLoader::weekParameters(week, firstDay));
        // Emptied first so that a worker with fewer incidences keeps nothing from the previous
        // one.
        for (QLineEdit* box : std::as_const(m_gridBoxes))
            box->clear();
        // Values fill the grid boxes row after row and wrap with the modulo. With 50 boxes and 8
        // columns, the seventh row goes to boxes 48, 49, 0, 1 and onward, overwriting earlier
        // ones. The isEmpty test keeps the modulo from dividing by zero.
        qsizetype next = 0;
        while (incidences.next() && !m_gridBoxes.isEmpty()) {
            for (int c = 0; c < incidences.record().count(); ++c)
                m_gridBoxes[next++ % m_gridBoxes.size()]->setText(plainText(incidences.value(c)));
        }
        // Run for its cost; the rows are not read.
        run(captureStatement(), {m_empresa});
    }

private:
    // The line edits of a part of the window, without those inside date pickers.
    static QList<QLineEdit*> boxesOf(const QWidget* part)
    {
        QList<QLineEdit*> boxes;
        for (QLineEdit* box : part->findChildren<QLineEdit*>()) {
            // A line edit whose parent is a spin box is the editor inside a date picker, so it is
            // left out.
            if (!qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                boxes << box;
        }
        return boxes;
    }

    QSqlQuery run(const QString& sql, const QVariantList& values)
    {
        // Placeholders are positional and bound in order. Forward-only suits results that are read
        // once, front to back. A failing statement ends the bench and prints its SQL, so no timing
        // covers a failed load.
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("plain console: %s", qPrintable(sql));
        return query;
    }

    QSqlDatabase m_db;
    QString m_supervisor;
    QString m_empresa;
    QString m_type;
    QTableWidget* m_list = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_photo = nullptr;
    QComboBox* m_types = nullptr;
    QComboBox* m_years = nullptr;
    QComboBox* m_periods = nullptr;
    QList<QLineEdit*> m_infoBoxes;
    QList<QLineEdit*> m_gridBoxes;
};

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return 0;
    return values[std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size()))];
}

} // namespace

int main(int argc, char* argv[])
{
    // Without a display the windows paint offscreen. A platform already chosen in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Its recorded messages are counted in the final report.
    RecordingMessageService messages;

    // The demo database lives in this temporary folder, which is removed when main returns.
    QTemporaryDir scratch;
    gen::GeneratorOptions options;
    options.employees = 20000;
    options.supervisorEmployees = 2000;
    const DemoDatabase demo = openDemoDatabase(scratch.path(), options);
    const gen::Credentials& who = demo.who;
    const QString supervisor = QString::number(who.supervisor);
    const QString empresa = QString::number(who.empresa);
    // The company is written under Empresa in the profile's VARIABLES section before any console
    // opens.
    ProfileFile::config().writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"),
                                      empresa);

    // A second, named connection on the same SQLite file serves only the plain window, so its
    // queries never run on the console's connection.
    QSqlDatabase plainDb =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plainDb.setDatabaseName(demo.path);
    if (!plainDb.open())
        qFatal("the plain connection does not open");

    const int runs = 21;

    // Sign-in to a window ready for input: ours, then the plain one built as a copy of it.
    QList<double> consoleStart;
    QList<double> plainStart;
    int workerCount = 0;
    // The loop runs from 0 to runs inclusive: 22 starts, the first dropped, leaving 21 timings for
    // each window.
    for (int run = 0; run <= runs; ++run) {
        TPrincipal* console = nullptr;
        // Timed from open until the events queued by show have been processed.
        const double ms = cpuMs([&] {
            console = TPrincipal::open(supervisor, empresa);
            console->show();
            QApplication::processEvents();
        });
        // The list's row count from the last start sets how far the selection loop reaches.
        workerCount = console->arrayEmpleadosS->rowCount();
        PlainConsole* plain = nullptr;
        const double plainMs = cpuMs([&] {
            // The copy is built from the console just opened, and the mirroring counts in its own
            // time.
            plain = new PlainConsole(plainDb, *console, supervisor, empresa);
            plain->signIn();
            plain->show();
            QApplication::processEvents();
        });
        // Both windows are deleted each round, so every start builds from nothing.
        delete plain;
        delete console;
        if (run == 0)
            continue; // warm-up: caches, and the company's clock row on first start
        consoleStart << ms;
        plainStart << plainMs;
    }

    // Worker selection to all of his data painted: the next row, and jumps across the list.
    TPrincipal* console = TPrincipal::open(supervisor, empresa);
    console->show();
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("BENCH_SHOT")) // a picture of the console for a look
        console->grab().save(qEnvironmentVariable("BENCH_SHOT"));
    PlainConsole plain(plainDb, *console, supervisor, empresa);
    plain.signIn();
    plain.show();
    QApplication::processEvents();
    auto* plainList = plain.findChild<QTableWidget*>(QStringLiteral("arrayEmpleadosS"));
    const int selections = qEnvironmentVariableIsSet("BENCH_MANY") ? 400 : 40;
    // With 2,000 workers and 40 selections the step is 50. Rows 50, 100 … 1,950 are each jumped to
    // and then followed by the row below, giving 39 of each. The max keeps the step at 1 when
    // workers are fewer than selections.
    const int step = std::max(1, workerCount / selections);
    QList<double> nextOurs, nextPlain, jumpOurs, jumpPlain;
    for (int row = step; row + 1 < workerCount; row += step) {
        // Console and copy alternate on the same rows in the same order, so both see the same
        // workers.
        const double jump = cpuMs([&] {
            console->arrayEmpleadosS->setCurrentRow(row);
            QApplication::processEvents();
        });
        const double plainJump = cpuMs([&] {
            plainList->setCurrentCell(row, 0);
            QApplication::processEvents();
        });
        const double next = cpuMs([&] {
            console->arrayEmpleadosS->setCurrentRow(row + 1);
            QApplication::processEvents();
        });
        const double plainNext = cpuMs([&] {
            plainList->setCurrentCell(row + 1, 0);
            QApplication::processEvents();
        });
        jumpOurs << jump;
        jumpPlain << plainJump;
        nextOurs << next;
        nextPlain << plainNext;
    }
    // Times construction, FormInitialize and first show separately, five times each. It then
    // counts what one selection repaints and times single pieces of a selection.
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
        QList<double> build, init, paint;
        for (int i = 0; i < 5; ++i) {
            TPrincipal* probe = nullptr;
            build << timeMs([&] { probe = new TPrincipal(supervisor, empresa); });
            init << timeMs([&] { probe->FormInitialize(); });
            paint << timeMs([&] {
                probe->show();
                QApplication::processEvents();
            });
            delete probe;
        }
        {
            PaintCounter counter;
            // Installed on the application, so the filter sees paint events of every widget while
            // the selection of row 3 is processed. It is removed right after.
            application.installEventFilter(&counter);
            console->arrayEmpleadosS->setCurrentRow(3);
            QApplication::processEvents();
            application.removeEventFilter(&counter);
            for (auto it = counter.counts.cbegin(); it != counter.counts.cend(); ++it)
                std::printf("  painted %s x%d\n", qPrintable(it.key()), it.value());
        }
        QList<double> gridBuild, infoBuild, browseBuild;
        for (int i = 0; i < 5; ++i) {
            // Each widget is built and destroyed at once, so only construction is timed.
            gridBuild << timeMs([] { delete new WeeklyGrid; });
            infoBuild << timeMs([] { delete new TabInformacion; });
            browseBuild << timeMs([] { delete new ArrayBrowse; });
        }
        std::printf("  build: grid %.2f ms, information page %.2f ms, browse %.2f ms\n",
                    median(gridBuild), median(infoBuild), median(browseBuild));
        std::printf("  start: build %.2f ms, FormInitialize %.2f ms, show %.2f ms\n", median(build),
                    median(init), median(paint));
        // Where a selection spends its time, piece by piece.
        console->lblCodigo->setText(console->workers.value(step).codigo);
        // Each piece is timed ten times and its median printed. Pieces with a static row counter,
        // starting at 1, 100, 300, 500 or 700, move to a new row on every call, so no repeat finds
        // its row already current.
        const QList<std::pair<const char*, std::function<void()>>> pieces{
            {"CargaDetalle", [&] { console->CargaDetalle(); }},
            {"CargaFoto", [&] { console->CargaFoto(); }},
            {"CARGAPERIODOS", [&] { console->CARGAPERIODOS(); }},
            {"SEMANA", [&] { console->SEMANA(); }},
            {"Ocultaprenomina", [&] { console->Ocultaprenomina(); }},
            {"paint", [&] { QApplication::processEvents(); }},
            {"repaint", [&] { console->repaint(); }},
            {"setCurrentRow",
             [&] {
                 static int r = 1;
                 console->arrayEmpleadosS->setCurrentRow(r++);
             }},
            {"paint after", [&] { QApplication::processEvents(); }},
            {"change+paint",
             [&] {
                 static int r = 100;
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
             }},
            {"grid+paint",
             [&] {
                 console->SEMANA();
                 QApplication::processEvents();
             }},
            {"browse+paint",
             [&] {
                 static int r = 300;
                 // With signals blocked, the row changes without the console loading the worker,
                 // so only the list and paint are timed.
                 QSignalBlocker quiet(console->arrayEmpleadosS);
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
             }},
            {"periods+paint",
             [&] {
                 console->CARGAPERIODOS();
                 QApplication::processEvents();
             }},
            {"detail+paint",
             [&] {
                 console->CargaDetalle();
                 QApplication::processEvents();
             }},
            {"change, page 3",
             [&] {
                 static int r = 500;
                 // Changes the worker while the third page is showing, then goes back to the first
                 // page.
                 console->oFolder1->setCurrentIndex(2);
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
                 console->oFolder1->setCurrentIndex(0);
                 QApplication::processEvents();
             }},
            {"page switch",
             [&] {
                 console->oFolder1->setCurrentIndex(2);
                 QApplication::processEvents();
                 console->oFolder1->setCurrentIndex(0);
                 QApplication::processEvents();
             }},
            {"change hidden",
             [&] {
                 static int r = 700;
                 // Hidden before the change, so the change's time has no painting in it. The
                 // console stays hidden for labels+paint.
                 console->hide();
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
             }},
            {"labels+paint",
             [&] {
                 static int r = 0;
                 console->lblNombre->setText(QString::number(r++));
                 QApplication::processEvents();
             }},
        };
        for (const auto& [name, work] : pieces) {
            QList<double> times;
            for (int i = 0; i < 10; ++i)
                times << timeMs(work);
            std::printf("  %-16s %.2f ms\n", name, median(times));
        }
    }
    delete console;

    std::printf("workers listed: %d, messages: %lld\n", workerCount,
                static_cast<long long>(messages.messages().size()));
    printMethod("sign-in to a window ready for input", "CPU time", consoleStart.size());
    printTimes("console", consoleStart);
    printTimes("plain Qt window", plainStart);
    // A ratio above 1 means the console took more CPU than the copy, by median.
    std::printf("RATIO console_signin_to_ready %.2f\n", median(consoleStart) / median(plainStart));
    // Next-row and jump timings are pooled into one sample per window for the overall figures and
    // ratio. The split figures follow.
    QList<double> allOurs = nextOurs + jumpOurs;
    QList<double> allPlain = nextPlain + jumpPlain;
    printMethod("worker selection to his data painted (next row and jump)", "CPU time",
                allOurs.size());
    printTimes("console", allOurs);
    printTimes("plain Qt window", allPlain);
    std::printf("  console next row p50 %.2f ms, p99 %.2f ms; jump p50 %.2f ms, p99 %.2f ms\n",
                median(nextOurs), percentile(nextOurs, 0.99), median(jumpOurs),
                percentile(jumpOurs, 0.99));
    std::printf("  plain   next row p50 %.2f ms, p99 %.2f ms; jump p50 %.2f ms, p99 %.2f ms\n",
                median(nextPlain), percentile(nextPlain, 0.99), median(jumpPlain),
                percentile(jumpPlain, 0.99));
    std::printf("RATIO console_worker_selection %.2f\n", median(allOurs) / median(allPlain));
    return 0;
}
