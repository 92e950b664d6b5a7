/*
 * Drives the supervisor console TPrincipal end to end against a generated demo database. It
 * triggers each report item, the pre-payroll button and the permission dialogs as a user would,
 * then checks each exported PDF for the worker's own data and the document's fixed words.
 * initTestCase generates the database and copies the templates into a temporary working folder. It
 * then writes config.ini and opens the shared connection and the console once. All test functions
 * share that console and its current worker; init only clears the recorded messages. SilentPrints
 * stands in for the preview during one check. The last test draws report keys from two connections
 * on one database.
 */
#include "app/appcontext.h"
#include "console/tprincipal.h"
#include "data/database.h"
#include "data/recordset.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "report_engine/frreportmanager.h"
#include "reports/generafastreports.h"
#include "reports/prnpermisos.h"
#include "reports/reportcatalogue.h"
#include "reports/reportkey.h"
#include "tools/gendb.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace quor;

namespace {

// The text of a PDF with every run of blanks and line ends as one blank, so that a value that
// wrapped inside a paragraph still reads as written.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // A timeout or a nonzero exit returns a marker text that no check looks for, so the failing
    // check prints it.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Spells a date the way the templates print today's date: 9 March 2024 gives "9 de marzo de 2024",
// with no leading zero on the day.
QString spanishDate(const QDate& date)
{
    static const char* const months[12] = {"enero",      "febrero", "marzo",     "abril",
                                           "mayo",       "junio",   "julio",     "agosto",
                                           "septiembre", "octubre", "noviembre", "diciembre"};
    return QStringLiteral("%1 de %2 de %3")
        .arg(date.day())
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(date.year());
}

// Exports every report the console shows into one PDF per print, without a window.
struct SilentPrints
{
    // Folder the PDFs are written into.
    QString dir;
    // One entry per print. An entry is empty when preparation failed or no file appeared, so the
    // list size counts prints and an empty entry marks a failed one.
    QStringList pdfs;
    QStringList reports;

    explicit SilentPrints(QString folder) : dir(std::move(folder))
    {
        setReportPresenter([this](frReportManager& manager, bool design) {
            // Every console print must open the preview. QVERIFY here returns from the lambda
            // before anything is appended, so a designer call also leaves pdfs shorter.
            QVERIFY(!design);
            manager.EngineOptions->SetSilentMode(true);
            // Names run print1.pdf, print2.pdf within one SilentPrints. A new SilentPrints in the
            // same folder starts again at print1 and overwrites it.
            const QString pdf =
                QDir(dir).filePath(QStringLiteral("print%1.pdf").arg(pdfs.size() + 1));
            const bool prepared = manager.PrepareReport();
            if (prepared)
                manager.DoExport(pdf);
            pdfs << (prepared && QFileInfo::exists(pdf) ? pdf : QString());
        });
    }
    // Clears the callback so a later print cannot reach this destroyed object.
    ~SilentPrints() { setReportPresenter({}); }
};

} // namespace

class TstReportCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyItemPrintsTheWorkersDocument_data();
    void everyItemPrintsTheWorkersDocument();
    void kardexDetailFollowsTheAnswer();
    void housingLetterWithoutCreditSaysSo();
    void prePayrollButtonPrintsTheSupervisorsWeek();
    void aListWithOnlyItsEmptyRowPrintsNothing();
    void permissionDialogFollowsTheItem();
    void reportKeysAreNeverIssuedTwice();

private:
    // Returns the trimmed fields of the first row the query finds for the company and code, or an
    // empty list if there is none.
    QStringList values(const QString& sql, qlonglong codigo);
    // Returns the first worker on the console's list for whom the condition holds, or 0 if none
    // does.
    qlonglong workerWith(const QString& condition);
    void select(qlonglong codigo);
    void choose(const QString& item);

    // Holds demo.db, the FReports copies, config.ini and the PDFs. It is made the current folder
    // for the whole run.
    QTemporaryDir m_dir;
    // Restored in cleanupTestCase before m_dir removes the folder.
    QString m_previousDir;
    std::shared_ptr<Database> m_db;
    gen::Credentials m_who;
    // Created before the console opens, so any message shown while it opens is recorded;
    // initTestCase expects none.
    std::unique_ptr<RecordingMessageService> m_boxes;
    std::unique_ptr<TPrincipal> m_console;
};

void TstReportCatalogue::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("demo.db"));
    gen::GeneratorOptions options;
    // Forty employees with two years of history up to today. Kardex and absence checks expect data
    // for the current year, so today must be the real date.
    options.employees = 40;
    options.photos = false;
    options.today = QDate::currentDate();
    options.years = 2;
    m_who = gen::generate(path, options);

    // The console reads the templates from the working folder, as the program does.
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    QDir(m_dir.path()).mkdir(QStringLiteral("FReports"));
    // The source folder comes from QUOR_SOURCE_DIR. If the variable is unset the path is
    // /FReports.
    const QDir sources(qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/FReports"));
    for (const QString& name : sources.entryList(QDir::Files))
        QVERIFY(QFile::copy(sources.filePath(name),
                            m_dir.filePath(QStringLiteral("FReports/") + name)));
    // Points the console's configuration at the generated SQLite file and company.
    const ProfileFile ini(m_dir.filePath(QStringLiteral("config.ini")));
    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("MOTOR"), QStringLiteral("SQLITE"));
    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("BD"), path);
    ini.writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"),
                    QString::number(m_who.empresa));

    // The test opens its own connection and also installs it as the application's connection.
    // connectionString uses the Provider=SQLITE form that template queries read.
    m_db = std::make_shared<Database>(ConnectionSettings::sqliteFile(path));
    m_db->open();
    app().setConnection(m_db);
    app().connectionString = QStringLiteral("Provider=SQLITE;Data Source=") + path;
    m_boxes = std::make_unique<RecordingMessageService>();
    // Opens the console as the generated supervisor and company, both passed as text.
    m_console.reset(
        TPrincipal::open(QString::number(m_who.supervisor), QString::number(m_who.empresa)));
    QVERIFY(m_console);
    QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
}

void TstReportCatalogue::cleanupTestCase()
{
    // The console is released first, while the dialog hooks, message service and connection it may
    // use still exist. The connection is released before the database object.
    m_console.reset();
    TPrincipal::resetDialogs();
    m_boxes.reset();
    app().setConnection({});
    m_db.reset();
    QDir::setCurrent(m_previousDir);
}

void TstReportCatalogue::init()
{
    m_boxes->clear();
}

QStringList TstReportCatalogue::values(const QString& sql, qlonglong codigo)
{
    QStringList texts;
    // Every query passed here must bind the company first and the worker code second.
    Recordset rs = m_db->query(sql, {m_who.empresa, codigo});
    if (!rs.eof())
        for (int i = 0; i < rs.fieldCount(); ++i)
            texts << rs.field(i).trimmed();
    return texts;
}

qlonglong TstReportCatalogue::workerWith(const QString& condition)
{
    // The first worker on the supervisor's list for whom the condition holds (w is his llaves
    // row).
    const ArrayBrowse* list = m_console->arrayEmpleadosS;
    for (int row = 0; row < list->rowCount(); ++row) {
        // The list's first column holds the worker code, possibly padded with blanks, so it is
        // trimmed before conversion.
        const qlonglong codigo = list->row(row).value(0).trimmed().toLongLong();
        // The condition is pasted into the SQL as written and must refer to the worker's llaves
        // row as w. Only company and code are bound.
        const QVariant found =
            m_db->scalar(QStringLiteral("SELECT count(*) FROM llaves AS w WHERE w.empresa = ?"
                                        " AND w.codigo = ? AND ") +
                             condition,
                         {m_who.empresa, codigo});
        if (found.toInt() > 0)
            return codigo;
    }
    // Callers that do not check for 0 hand it to select, which then fails with "worker 0 is not on
    // the list".
    return 0;
}

void TstReportCatalogue::select(qlonglong codigo)
{
    ArrayBrowse* list = m_console->arrayEmpleadosS;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->row(row).value(0).trimmed().toLongLong() == codigo) {
            // The row change must also reach the console, which shows up as the code in its label.
            QVERIFY(list->setCurrentRow(row));
            QCOMPARE(m_console->lblCodigo->text().trimmed(), QString::number(codigo));
            return;
        }
    // QFAIL returns from this helper only; the calling test carries on with the failure recorded.
    QFAIL(qPrintable(QStringLiteral("worker %1 is not on the list").arg(codigo)));
}

void TstReportCatalogue::choose(const QString& item)
{
    // findItems without Qt::MatchRecursive searches only top-level items in column 0, so every
    // item name must be a unique top-level text.
    const auto found = m_console->treeReportes->findItems(item, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    m_console->treeReportes->setCurrentItem(found.first());
    // The click runs the report while the active SilentPrints is still in place, so its pdfs list
    // is filled before click returns.
    m_console->btnGenerar->click();
}

void TstReportCatalogue::everyItemPrintsTheWorkersDocument_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("worker");    // condition on the supervisor's worker w
    QTest::addColumn<QString>("expected");  // values of the worker (empresa, codigo) to find
    QTest::addColumn<QStringList>("texts"); // the document's own words

    // Surname, CURP and affiliation, the worker values most documents are checked for.
    const QString who =
        QStringLiteral("SELECT e.ap_paterno, e.curp, e.afiliacion FROM empleados AS e"
                       " WHERE e.empresa = ? AND e.codigo = ?");
    const QString today = spanishDate(QDate::currentDate());
    // Builds a condition that the worker has a row in the named table for the same company and
    // code. For example, has("hist_vac") checks hist_vac AS t.
    auto has = [](const char* table) {
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS t WHERE t.empresa = w.empresa"
                              " AND t.codigo = w.codigo)")
            .arg(QLatin1String(table));
    };
    // True when the worker has a previous-employment row reached through rhcatalogo and
    // rhsolicita.
    const QString applicant = QStringLiteral(
        "EXISTS (SELECT 1 FROM rhcatalogo AS c JOIN rhsolicita AS s ON s.idcatalogo ="
        " c.idcatalogo JOIN rhempleos AS j ON j.idsolicitudes = s.idsolicitudes"
        " WHERE c.empresa = w.empresa AND c.codigo = w.codigo)");

    QTest::newRow("Carta Infonavit")
        << "Carta Infonavit" << has("infonavit")
        << "SELECT e.ap_paterno, e.curp, e.afiliacion, i.numcredito FROM empleados AS e"
           " JOIN infonavit AS i ON i.empresa = e.empresa AND i.codigo = e.codigo"
           " WHERE e.empresa = ? AND e.codigo = ?"
        << QStringList{"INSTITUTO DEL FONDO NACIONAL DE LA VIVIENDA", "PRESENTE", today,
                       "Atentamente", "Página 1 de 1"};
    // "1 = 1" picks the first worker on the list.
    QTest::newRow("Constancia de Trabajo")
        << "Constancia de Trabajo"
        << "1 = 1" << who
        << QStringList{"CONSTANCIA DE TRABAJO", "A QUIEN CORRESPONDA", "presta sus servicios",
                       today, "Atentamente"};
    QTest::newRow("Constancia de Vacaciones")
        << "Constancia de Vacaciones" << has("hist_vac") << who
        << QStringList{"CONSTANCIA DE VACACIONES", "Días disfrutados", "Recibí de conformidad",
                       today};
    // The ORDER BY makes values read the earliest previous job, whose employer must appear in the
    // curriculum.
    QTest::newRow("Curriculum")
        << "Curriculum" << applicant
        << "SELECT e.ap_paterno, e.curp, j.empresa FROM empleados AS e"
           " JOIN rhcatalogo AS c ON c.empresa = e.empresa AND c.codigo = e.codigo"
           " JOIN rhsolicita AS s ON s.idcatalogo = c.idcatalogo"
           " JOIN rhempleos AS j ON j.idsolicitudes = s.idsolicitudes"
           " WHERE e.empresa = ? AND e.codigo = ? ORDER BY j.fchinicio"
        << QStringList{"SOLICITUD DE EMPLEO", "Empleos anteriores", "Firma del solicitante"};
    QTest::newRow("Cursos del Trabajador")
        << "Cursos del Trabajador" << has("capa_empleadoprogramacion")
        << "SELECT e.ap_paterno, cc.nombre FROM empleados AS e"
           " JOIN capa_empleadoprogramacion AS cep ON cep.empresa = e.empresa"
           " AND cep.codigo = e.codigo"
           " JOIN capa_programacion AS cp ON cp.empresa = cep.empresa"
           " AND cp.idprogramacion = cep.idprogramacion"
           " JOIN capa_curso AS cc ON cc.empresa = cp.empresa AND cc.idcurso = cp.idcurso"
           " WHERE e.empresa = ? AND e.codigo = ?"
        << QStringList{"CURSOS POR TRABAJADOR", "Total de horas"};
    QTest::newRow("Información Gral.")
        << "Información Gral." << has("rhcatalogo") << who
        << QStringList{"INFORMACIÓN GENERAL DEL EMPLEADO", "Firma del trabajador"};
    QTest::newRow("Kardex") << "Kardex" << has("kardex_anual") << who
                            << QStringList{"KARDEX DEL TRABAJADOR",
                                           QStringLiteral("El reporte se genero desde Enero del %1")
                                               .arg(QDate::currentDate().year())};
    QTest::newRow("Prestamos")
        << "Prestamos" << has("prestamos_de_fondo")
        << "SELECT e.ap_paterno, e.curp, p.referencia FROM empleados AS e"
           " JOIN prestamos_de_fondo AS p ON p.empresa = e.empresa AND p.codigo = e.codigo"
           " WHERE e.empresa = ? AND e.codigo = ? ORDER BY p.fecha, p.numcredito"
        << QStringList{"PRÉSTAMOS Y DEDUCCIONES DEL TRABAJADOR", "Préstamos del fondo de ahorro"};
    QTest::newRow("Reporte de Mvtos.") << "Reporte de Mvtos." << has("avisos_imss")
                                       << "SELECT e.ap_paterno, e.nombre FROM empleados AS e"
                                          " WHERE e.empresa = ? AND e.codigo = ?"
                                       << QStringList{"MOVIMIENTOS DEL IMSS", "Movimientos:"};
    QTest::newRow("Vacaciones Disfrutadas")
        << "Vacaciones Disfrutadas" << has("hist_vac")
        << "SELECT e.ap_paterno, e.nombre FROM empleados AS e"
           " WHERE e.empresa = ? AND e.codigo = ?"
        << QStringList{"VACACIONES DISFRUTADAS DEL TRABAJADOR", "Días disfrutados:"};
    // Only a worker with concepts 101 to 199 in the current year has absences to print.
    QTest::newRow("Ausentismo anual del trabajador")
        << "Ausentismo anual del trabajador"
        << QStringLiteral("EXISTS (SELECT 1 FROM kardex_anual AS k WHERE k.empresa = w.empresa"
                          " AND k.codigo = w.codigo AND k.num_conc BETWEEN 101 AND 199"
                          " AND k.ayo_operacion = %1)")
               .arg(QDate::currentDate().year())
        << "SELECT e.ap_paterno, e.nombre FROM empleados AS e"
           " WHERE e.empresa = ? AND e.codigo = ?"
        << QStringList{"AUSENTISMO ANUAL DEL TRABAJADOR", "Ausentismos:"};
}

void TstReportCatalogue::everyItemPrintsTheWorkersDocument()
{
    QFETCH(QString, item);
    QFETCH(QString, worker);
    QFETCH(QString, expected);
    QFETCH(QStringList, texts);

    const qlonglong codigo = workerWith(worker);
    QVERIFY2(codigo > 0, "the demo database has a worker for this document");
    select(codigo);
    SilentPrints prints(m_dir.path());
    choose(item);
    // A question box is allowed only as the first message, as Kardex asks one; any other message
    // fails the test.
    QVERIFY2(m_boxes->texts().isEmpty() ||
                 m_boxes->messages().first().kind == MessageService::Kind::YesNo,
             qPrintable(m_boxes->texts().join(u'|')));
    // Exactly one print, and it produced a file.
    QCOMPARE(prints.pdfs.size(), 1);
    QVERIFY(!prints.pdfs.first().isEmpty());
    const QString text = pdfText(prints.pdfs.first());

    // The words checked are the worker's values, the document's fixed texts, the worker code and
    // the trimmed company name.
    QStringList wanted = values(expected, codigo);
    QVERIFY2(!wanted.isEmpty(), "the worker has the document's data");
    wanted << texts << QString::number(codigo);
    const QString company = m_db->scalar(QStringLiteral("SELECT nombre_empresa FROM empresas"
                                                        " WHERE empresa = ?"),
                                         {m_who.empresa})
                                .toString()
                                .trimmed();
    wanted << company;
    for (const QString& value : std::as_const(wanted)) {
        // A null database field, such as a blank affiliation, gives an empty value, which is not
        // looked for.
        if (value.isEmpty())
            continue;
        QVERIFY2(
            text.contains(value.simplified()),
            qPrintable(QStringLiteral("\"%1\" is missing from %2:\n%3").arg(value, item, text)));
    }
}

void TstReportCatalogue::kardexDetailFollowsTheAnswer()
{
    // No check for 0 here; select fails if no worker has Kardex rows.
    select(workerWith(QStringLiteral("EXISTS (SELECT 1 FROM kardex_anual AS t"
                                     " WHERE t.empresa = w.empresa AND t.codigo = w.codigo)")));
    // The answer to the detail question is queued before each print: first Yes, then No. The
    // totals always print; the period detail prints only after Yes.
    for (const bool detail : {true, false}) {
        // A new SilentPrints each pass restarts its count at print1.pdf.
        SilentPrints prints(m_dir.path());
        m_boxes->clear();
        m_boxes->queueAnswer(detail);
        choose(QStringLiteral("Kardex"));
        QCOMPARE(m_boxes->texts(),
                 QStringList{QStringLiteral(
                     "¿ Deseas imprimir el detalle de las percepciones y deducciones ?")});
        QCOMPARE(prints.pdfs.size(), 1);
        const QString text = pdfText(prints.pdfs.first());
        QVERIFY2(text.contains(QLatin1String("Totales por concepto")), qPrintable(text));
        QCOMPARE(text.contains(QLatin1String("Kardex del periodo")), detail);
    }
}

void TstReportCatalogue::housingLetterWithoutCreditSaysSo()
{
    // A worker without a housing credit gets a letter that says so, omits the credit-number label
    // and still shows his CURP.
    const qlonglong codigo = workerWith(
        QStringLiteral("NOT EXISTS (SELECT 1 FROM infonavit AS t WHERE t.empresa = w.empresa"
                       " AND t.codigo = w.codigo)"));
    QVERIFY2(codigo > 0, "the demo database has a worker without a housing credit");
    select(codigo);
    SilentPrints prints(m_dir.path());
    choose(QStringLiteral("Carta Infonavit"));
    QCOMPARE(prints.pdfs.size(), 1);
    const QString text = pdfText(prints.pdfs.first());
    QVERIFY2(text.contains(QStringLiteral("no tiene registrado ningún crédito de vivienda")),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Número de crédito")), qPrintable(text));
    QVERIFY2(text.contains(values(QStringLiteral("SELECT curp FROM empleados WHERE empresa = ?"
                                                 " AND codigo = ?"),
                                  codigo)
                               .value(0)),
             qPrintable(text));
}

void TstReportCatalogue::prePayrollButtonPrintsTheSupervisorsWeek()
{
    // The period's incidences of every worker of the supervisor.
    SilentPrints prints(m_dir.path());
    // The button is found by its object name.
    auto* button = m_console->findChild<QPushButton*>(QStringLiteral("oBtnBmp1"));
    QVERIFY(button);
    button->click();
    QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QCOMPARE(prints.pdfs.size(), 1);
    const QString text = pdfText(prints.pdfs.first());
    QVERIFY2(text.contains(QLatin1String("Incidencias de")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Total de incidencias del periodo")), qPrintable(text));
    // Some worker of the supervisor with his name.
    Recordset mine = m_db->query(
        QStringLiteral("SELECT e.codigo, e.ap_paterno FROM empleados AS e JOIN llaves AS w"
                       " ON w.empresa = e.empresa AND w.codigo = e.codigo"
                       " WHERE e.empresa = ? AND w.supervisor = ? ORDER BY e.codigo"),
        {m_who.empresa, m_who.supervisor});
    // Counts workers printed as "Trabajador <code> <surname>"; at least one of the supervisor's
    // workers must appear.
    int named = 0;
    for (; !mine.eof(); mine.moveNext())
        if (text.contains(QStringLiteral("Trabajador %1 %2")
                              .arg(mine.field(0).trimmed(), mine.field(1).trimmed())))
            ++named;
    QVERIFY2(named > 0, qPrintable(text));

    // The report list's item prints the same document.
    choose(QStringLiteral("Prenomina"));
    QCOMPARE(prints.pdfs.size(), 2);
    // The same SilentPrints is reused, so the item's print is the second entry. Only the text
    // lengths are compared.
    QCOMPARE(pdfText(prints.pdfs.at(1)).size(), text.size());
}

void TstReportCatalogue::aListWithOnlyItsEmptyRowPrintsNothing()
{
    // A worker of the supervisor without courses: his list shows one empty row.
    const qlonglong codigo = workerWith(QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM capa_empleadoprogramacion AS t WHERE t.empresa = w.empresa"
        " AND t.codigo = w.codigo)"));
    QVERIFY2(codigo > 0, "the demo database has a worker without courses");
    select(codigo);
    SilentPrints prints(m_dir.path());
    choose(QStringLiteral("Cursos del Trabajador"));
    // No print happens; a single Stop message is shown instead.
    QCOMPARE(prints.pdfs.size(), 0);
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("No se encontro a ninguna persona en la lista.")});
    QCOMPARE(m_boxes->messages().first().kind, MessageService::Kind::Stop);
}

void TstReportCatalogue::permissionDialogFollowsTheItem()
{
    const qlonglong codigo = workerWith(QStringLiteral("1 = 1"));
    select(codigo);
    struct Case
    {
        QString item;
        QString caption;
        QString title;
    };
    const QList<Case> cases{{QStringLiteral("Permisos de ausentismos"),
                             QStringLiteral("Impresión de permisos"),
                             QStringLiteral("PERMISOS DE AUSENTISMO")},
                            {QStringLiteral("Autorizaciones de tiempo extra"),
                             QStringLiteral("Impresión de autorización de tiempo extra"),
                             QStringLiteral("AUTORIZACION DE TIEMPO EXTRA")}};
    for (const Case& c : cases) {
        SilentPrints prints(m_dir.path());
        QString caption;
        int printed = 0;
        // Replaces the modal run for every dialog the console opens. Dialogs other than
        // PrnPermisos return 0 at once.
        TPrincipal::dialogs().runModal = [&](QDialog& dialog) {
            auto* permisos = qobject_cast<PrnPermisos*>(&dialog);
            if (!permisos)
                return 0;
            caption = permisos->windowTitle();
            // QCOMPARE and QVERIFY need a function that returns void, so they run in a lambda
            // called at once inside this hook, which returns int.
            [&] {
                // The dialog must receive the selected worker, the supervisor and the company,
                // plus a positive period and a year after 2000.
                QCOMPARE(permisos->nCod, int(codigo));
                QCOMPARE(permisos->nSuper, m_who.supervisor);
                QCOMPARE(permisos->emp, m_who.empresa);
                QVERIFY(permisos->Per > 0);
                QVERIFY(permisos->Ayo_op > 2000);
            }();
            // Selects every row and prints, recording the print count before the dialog is closed.
            permisos->oSelecAll->setChecked(true);
            permisos->oBtnPrint->click();
            printed = int(prints.pdfs.size());
            permisos->oBtnSalir->click();
            return 0;
        };
        choose(c.item);
        // Restores the dialog hooks before the next case, since this hook captures locals of this
        // pass.
        TPrincipal::resetDialogs();
        QCOMPARE(caption, c.caption);
        QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
        QCOMPARE(printed, 1);
        const QString text = pdfText(prints.pdfs.first());
        for (const QString& word : {c.title, QStringLiteral("Firma del supervisor"),
                                    QStringLiteral("Firma del trabajador")})
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing:\n") + text));
    }
}

void TstReportCatalogue::reportKeysAreNeverIssuedTwice()
{
    // Two workstations: two connections on the same database drawing keys in turn.
    auto other = std::make_shared<Database>(
        ConnectionSettings::sqliteFile(m_dir.filePath(QStringLiteral("demo.db"))));
    other->open();
    QSet<QString> keys;
    const QString empresa = QString::number(m_who.empresa);
    // A hundred rounds alternating the two connections give 200 keys. Each key must have 10 or 11
    // digits, start with a nonzero digit and never repeat.
    for (int i = 0; i < 100; ++i) {
        for (Database* db : {m_db.get(), other.get()}) {
            const QString key = allocateReportKey(*db, empresa);
            QVERIFY2(QRegularExpression(QStringLiteral("^[1-9][0-9]{9,10}$")).match(key).hasMatch(),
                     qPrintable(key));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
        }
    }
    // Each key is claimed by one row for the company until it is released.
    const QString key = *keys.constBegin();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM tmpAccesoKorvex WHERE llave = ?"
                                         " AND empresa = ?"),
                          {key.toLongLong(), m_who.empresa})
                 .toInt(),
             1);
    // A key released through the other connection leaves no row for it in any company.
    releaseReportKey(*other, key);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM tmpAccesoKorvex WHERE llave = ?"),
                          {key.toLongLong()})
                 .toInt(),
             0);
}

QTEST_MAIN(TstReportCatalogue)
#include "tst_reportcatalogue.moc"
