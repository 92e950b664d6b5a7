// Times the worker-history pages of the console on the 20,000-employee database: from a
// worker selection reaching the page shown to the page painted, against a plain Qt window
// written the obvious way (QSqlQuery, QTableWidget and QLineEdit, the same statements) that
// loads and paints the same rows. Prints "RATIO console_page_<name> <ours / plain>" (medians)
// and the page's 99th-percentile time.
#include "bench/support/benchsupport.h"
#include "bench/support/plainwidgets.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace quor;
using namespace quor::bench;

namespace {

// SQLite concatenation of the worker's surnames and name, used by the vacation and receipt
// statements.
const QString kName = QStringLiteral("(e.ap_paterno || ' ' || e.ap_materno || ' ' || e.nombre)");

// The plain window: the mirrored page, its tables and boxes filled straight from QSqlQuery.
class PlainPage : public QWidget
{
public:
    // One table of the mirrored page to fill. It holds the table's object name, the statement with
    // company then code bound, and the column positions shown as dd/MM/yyyy.
    struct List
    {
        const char* table;
        QString sql;
        QList<int> dateColumns;
    };
    // A one-row statement whose columns fill the named line edits by position.
    struct Boxes
    {
        QString sql;
        QStringList names;
    };

    PlainPage(QSqlDatabase db, const QWidget* page, QList<List> lists, Boxes boxes = {})
        : m_db(std::move(db)), m_lists(std::move(lists)), m_boxes(std::move(boxes))
    {
        // Same size as the page shown, so both windows paint the same area.
        resize(page->size());
        mirror(page, this);
        if (auto* content = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).value(0))
            content->setGeometry(rect()); // the page's content fills it, as in the console
    }

    void load(const QString& empresa, const QString& codigo)
    {
        // Company and code are bound as integers. The boxes are filled first, then each table in
        // list order. With no row, every named box is emptied.
        if (!m_boxes.sql.isEmpty()) {
            QSqlQuery query(m_db);
            query.prepare(m_boxes.sql);
            query.addBindValue(empresa.toInt());
            query.addBindValue(codigo.toInt());
            query.exec();
            const bool found = query.next();
            // Every name must be a line edit of the mirrored page, since the found widget is used
            // directly.
            for (int i = 0; i < m_boxes.names.size(); ++i)
                findChild<QLineEdit*>(m_boxes.names[i])
                    ->setText(found ? query.value(i).toString().trimmed() : QString());
        }
        for (const List& list : std::as_const(m_lists)) {
            QSqlQuery query(m_db);
            query.prepare(list.sql);
            query.addBindValue(empresa.toInt());
            query.addBindValue(codigo.toInt());
            query.exec();
            auto* table = findChild<QTableWidget*>(QLatin1String(list.table));
            // Clearing first makes each load replace the previous worker's rows. New rows go in
            // one at a time at the end.
            table->setRowCount(0);
            int row = 0;
            while (query.next()) {
                table->insertRow(row);
                // Columns are read by position up to the table's own column count. Date columns go
                // through toDate, so a null or unparsable date shows as empty text.
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QVariant value = query.value(c);
                    const QString text = list.dateColumns.contains(c)
                                             ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                             : value.toString().trimmed();
                    table->setItem(row, c, new QTableWidgetItem(text));
                }
                ++row;
            }
        }
    }

private:
    QSqlDatabase m_db;
    QList<List> m_lists;
    Boxes m_boxes;
};

// A page by the console's page number, with the maker of its plain copy.
struct PageCase
{
    const char* name;
    int index;
    std::function<PlainPage*(QSqlDatabase, const QWidget*)> plain;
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
    // Windows paint offscreen unless a platform is already set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RecordingMessageService messages;

    // The demo database lives in a temporary folder removed when main returns.
    QTemporaryDir scratch;
    gen::GeneratorOptions options;
    options.employees = 20000;
    options.supervisorEmployees = 2000;
    const DemoDatabase demo = openDemoDatabase(scratch.path(), options);
    const QString supervisor = QString::number(demo.who.supervisor);
    const QString empresa = QString::number(demo.who.empresa);
    ProfileFile::config().writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"),
                                      empresa);

    // A second, named connection on the same file, used only by the plain pages.
    QSqlDatabase plainDb =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plainDb.setDatabaseName(demo.path);
    if (!plainDb.open())
        qFatal("the plain connection does not open");

    // The shared FROM clause of three curriculum statements, each of which appends its own tables
    // after a comma.
    const QString cv = QStringLiteral(" FROM rhcatalogo c, rhsolicita s");
    // Each case names a page, gives its console page number, and builds a copy with the same
    // statements, table names and date columns.
    const QList<PageCase> pages{
        {"imss", 3,
         [](QSqlDatabase db, const QWidget* shown) {
             // Leaves out IM movements, VA origins and rows whose salary equals the previous one.
             // The three boxes come from the worker's own row.
             return new PlainPage(
                 db, shown,
                 {{"arrayMovIMSS",
                   QStringLiteral("SELECT fch_mov, mov, saldiaint, mot_baja FROM avisos_imss "
                                  "WHERE empresa = ? AND codigo = ? AND mov <> 'IM' "
                                  "AND origen <> 'VA' AND sueldoant <> sueldo "
                                  "ORDER BY fch_mov DESC"),
                   {0}}},
                 {QStringLiteral("SELECT sueldo, factorsd, saldiaint FROM empleados "
                                 "WHERE empresa = ? AND codigo = ?"),
                  {"txtCuotaDiaria", "txtFactor", "txtSDI"}});
         }},
        {"curriculo", 5,
         [cv](QSqlDatabase db, const QWidget* shown) {
             return new PlainPage(
                 db, shown,
                 {{"arrayExperiencia",
                   QStringLiteral("SELECT e.fchinicio, e.fchtermino, e.empresa, e.domicilio, "
                                  "e.telefono, e.puesto, e.ult_sueldo, e.separacion, e.jefe, "
                                  "e.pto_jefe, e.informes, e.pri_sueldo") +
                       cv +
                       QStringLiteral(", rhempleos e WHERE c.empresa = ? AND c.codigo = ? "
                                      "AND s.idcatalogo = c.idcatalogo "
                                      "AND s.idsolicitudes = e.idsolicitudes "
                                      "ORDER BY e.fchinicio"),
                   {0, 1}},
                  {"arrayIdioma",
                   QStringLiteral("SELECT ci.rhidioma") + cv +
                       QStringLiteral(", rhidioma i, rhcat_idio ci WHERE c.empresa = ? "
                                      "AND c.codigo = ? AND s.idcatalogo = c.idcatalogo "
                                      "AND s.idsolicitudes = i.idsolicitudes "
                                      "AND i.idcat_idio = ci.idcat_idio"),
                   {}},
                  {"arrayHabilidades",
                   QStringLiteral("SELECT e.descripcion, t.tipocon FROM rhcatalogo c, "
                                  "rh_relconcat r, rh_conocimiento e, rh_tiposcon t "
                                  "WHERE c.empresa = ? AND c.codigo = ? "
                                  "AND c.idcatalogo = r.idcatalogo "
                                  "AND r.id_conocimiento = e.id_conocimiento "
                                  "AND e.idtipo = t.idtipo ORDER BY e.descripcion"),
                   {}},
                  {"arrayEducacion",
                   QStringLiteral("SELECT n.nivel, ca.carrera, es.escuela") + cv +
                       QStringLiteral(", rhestudios e, rhnivel n, rhescuelas es, rhcarreras ca "
                                      "WHERE c.empresa = ? AND c.codigo = ? "
                                      "AND s.idcatalogo = c.idcatalogo "
                                      "AND s.idsolicitudes = e.idsolicitudes "
                                      "AND e.idnivel = n.idnivel AND e.idescuela = es.idescuela "
                                      "AND e.idcarreras = ca.idcarreras ORDER BY ca.carrera"),
                   {}}});
         }},
        {"vacaciones", 6,
         [](QSqlDatabase db, const QWidget* shown) {
             return new PlainPage(
                 db, shown,
                 {{"arrayVacaciones",
                   QStringLiteral("SELECT h.Dias_tab, coalesce(h.dias_disfr, 0), "
                                  "coalesce(h.festivos, 0), coalesce(h.descansos, 0), "
                                  "coalesce(h.Dias_tab - h.dias_disfr, 0), h.Prima_Vac, "
                                  "h.Prima_V_Im, h.Prima_V_Ds, h.disfrute, e.codigo, ") +
                       kName +
                       QStringLiteral(" FROM hist_vac h JOIN empleados e "
                                      "ON e.empresa = h.empresa AND e.codigo = h.codigo "
                                      "WHERE h.empresa = ? AND h.codigo = ? "
                                      "ORDER BY h.disfrute"),
                   {8}}});
         }},
        {"prestamos", 7,
         [](QSqlDatabase db, const QWidget* shown) {
             // The left join from the worker keeps one row even without any loan. Its loan amounts
             // are then null, coalesced to 0.
             return new PlainPage(
                 db, shown,
                 {{"arrayFondo",
                   QStringLiteral("SELECT p.numcredito, p.referencia, coalesce(p.credito, 0), "
                                  "coalesce(p.abono, 0), coalesce(p.saldo, 0), p.fecha, "
                                  "e.nombre || ' ' || e.ap_paterno || ' ' || e.ap_materno, "
                                  "e.codigo FROM empleados e LEFT JOIN prestamos_de_fondo p "
                                  "ON p.empresa = e.empresa AND p.codigo = e.codigo "
                                  "WHERE e.empresa = ? AND e.codigo = ? "
                                  "ORDER BY p.codigo, p.credito"),
                   {5}}},
                 {QStringLiteral("SELECT tipo_cred, numcredito, descuento, amortizacion_cedula, "
                                 "amortizacion_retenido, amortizacion_sigmes, fecha, fch_otorga, "
                                 "fch_Termino FROM infonavit WHERE empresa = ? AND codigo = ?"),
                  {"txtTipoCredito", "txtNumCredito", "txtDescuento", "txtACedula", "txtARetenido",
                   "txtASiguiente", "txtFecha", "txtFechaO", "txtFechaT"}});
         }},
        {"recibos", 8,
         [](QSqlDatabase db, const QWidget* shown) {
             return new PlainPage(
                 db, shown,
                 {{"arrayREcibos",
                   QStringLiteral("SELECT n.periodo, n.mes, n.fchinicio, n.fchcierre, "
                                  "n.dias_pagar, n.tot_sueldo, n.tot_percep, n.tot_deducc, "
                                  "n.tot_ispt, n.tot_imss, n.neto, n.fchinicio, n.fchcierre, "
                                  "n.codigo, ") +
                       kName +
                       QStringLiteral(" FROM nomina1_anual n LEFT JOIN empleados e "
                                      "ON e.empresa = n.empresa AND e.codigo = n.codigo "
                                      "WHERE n.empresa = ? AND n.codigo = ? "
                                      "ORDER BY n.ayo_operacion, n.periodo"),
                   {2, 3}}});
         }},
        {"ausentismo", 9,
         [](QSqlDatabase db, const QWidget* shown) {
             // Only concepts 107 through 111 of the worker's kardex, joined to their company's
             // concept names.
             return new PlainPage(
                 db, shown,
                 {{"arrayAusentismos",
                   QStringLiteral("SELECT k.periodo, k.mes, k.dias, k.num_conc, c.concepto, "
                                  "k.justificar, k.fch_inicio FROM kardex_anual k, conceptos c "
                                  "WHERE k.empresa = ? AND k.codigo = ? "
                                  "AND c.num_conc = k.num_conc "
                                  "AND k.num_conc BETWEEN 107 AND 111 "
                                  "AND c.empresa = k.empresa ORDER BY k.periodo, k.mes"),
                   {6}}});
         }},
    };

    TPrincipal* console = TPrincipal::open(supervisor, empresa);
    console->show();
    QApplication::processEvents();
    const int workers = console->arrayEmpleadosS->rowCount();
    const int samples = qEnvironmentVariableIsSet("BENCH_MANY") ? 600 : 150;
    // With 2,000 workers and 150 samples the step is 13. That selects rows 0, 13 … 1,989, or 154
    // selections, of which the first five are dropped as warm-up.
    const int step = std::max(1, workers / samples);
    std::printf("%d workers of the supervisor, every %d-th selected\n", workers, step);

    for (const PageCase& page : pages) {
        // The folder's tabs count from 0 while the console's page numbers count from 1.
        console->oFolder1->setCurrentIndex(page.index - 1);
        QApplication::processEvents();
        QWidget* shown = console->page(page.index);
        // The copy mirrors the page as it is after its tab became current. It lives only while
        // that page is measured.
        std::unique_ptr<PlainPage> plain(page.plain(plainDb, shown));
        plain->show();
        QApplication::processEvents();

        QList<double> ours;
        QList<double> theirs;
        QList<double> oursLoad, oursPaint, theirLoad, theirPaint; // BENCH_DETAIL
        int sample = 0;
        for (int row = 0; row < workers; row += step, ++sample) {
            // Workers are taken in the console's own order, so both windows load the same code.
            const QString codigo = console->workers.value(row).codigo;
            // What a selection does for the page shown once the header names the worker: the
            // page loads him and is painted.
            console->lblCodigo->setText(codigo);
            // The header change is processed outside the timing, so only the page's load and paint
            // are measured.
            QApplication::processEvents();
            const double ms = cpuMs([&] {
                console->Folder1Change(page.index);
                // repaint paints at once instead of scheduling, so the paint falls inside the
                // timing.
                shown->repaint();
            });
            const double plainMs = cpuMs([&] {
                plain->load(empresa, codigo);
                plain->repaint();
            });
            // The split loads each worker again on both sides, after the combined timing, and
            // keeps even the warm-up samples.
            if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
                oursLoad << timeMs([&] { console->Folder1Change(page.index); });
                oursPaint << timeMs([&] { shown->repaint(); });
                theirLoad << timeMs([&] { plain->load(empresa, codigo); });
                theirPaint << timeMs([&] { plain->repaint(); });
            }
            if (sample < 5)
                continue; // warm-up
            ours << ms;
            theirs << plainMs;
        }
        // The divisor is floored at 1e-6 ms, so a zero plain median cannot divide by zero.
        const double ratio = median(ours) / std::max(1e-6, median(theirs));
        printMethod(
            qPrintable(
                QStringLiteral("page %1, selection to page painted").arg(QLatin1String(page.name))),
            "CPU time", ours.size());
        printTimes("console", ours);
        printTimes("plain Qt window", theirs);
        std::printf("  console p50 %.3f ms, p99 %.3f ms\n", median(ours), percentile(ours, 0.99));
        if (!oursLoad.isEmpty())
            std::printf("  load %.3f / %.3f ms, paint %.3f / %.3f ms (ours / plain)\n",
                        median(oursLoad), median(theirLoad), median(oursPaint), median(theirPaint));
        // One RATIO and one P99MS line per page, with the page's name in the key.
        std::printf("RATIO console_page_%s %.3f\n", page.name, ratio);
        std::printf("P99MS console_page_%s %.3f\n", page.name, percentile(ours, 0.99));
    }
    delete console;
    return 0;
}
