/*
 * Runs whole reports end to end. Templates are parsed and filled from row arrays, recordsets, user
 * callbacks or SQL queries, then rendered to PDF, PNG, XLSX or CSV and read back with the
 * pdftotext, pdfimages and unzip tools. SilentExport replaces GeneraFastReports' presenter with
 * one that prepares and exports without opening windows, while RecordingMessageService captures
 * every message box and can queue answers. Tests that drive the preview or designer schedule a
 * QTimer before the blocking ShowReport or DesignReport call, so the timer fires inside that modal
 * window's event loop and acts on it or closes it. Each test must release the engine library, and
 * cleanup checks this.
 */
#include "framework/messageservice.h"
#include "report_engine/frreportmanager.h"
#include "reports/generafastreports.h"
#include "tests/support/fixture.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace quor;

namespace {

// Extracts the PDF's text in layout mode to standard output. A run that times out after 30 s or
// exits non-zero returns a marker string carrying its error output, so the callers' contains
// checks fail and show why.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>")
            .arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Counts the images embedded in the PDF by dropping pdfimages' two heading lines from its
// non-empty output lines; for example, four lines mean two images.
int pdfImageCount(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(30000);
    // Two heading lines, then one line per image.
    return int(QString::fromUtf8(process.readAllStandardOutput())
                   .split(u'\n', Qt::SkipEmptyParts)
                   .size()) -
           2;
}

// Builds the company variables used by company documents. Only the logo path changes between
// tests, and a path to a missing file is passed where a test expects no image in the output.
GeneralVariables companyVariables(const QString& logo)
{
    return {
        {QStringLiteral("Nombre.Empresa"),
         QStringLiteral("  Maquiladora del Norte, S.A. de C.V. ")},
        {QStringLiteral("R.F.C.Empresa"), QStringLiteral("MNO850101AB1")},
        {QStringLiteral("Registro.Patronal"), QStringLiteral("Y1234567890")},
        {QStringLiteral("Domicilio.Empresa"), QStringLiteral("Av. Industrial 450")},
        {QStringLiteral("Poblacion.Empresa"), QStringLiteral("Monterrey, N.L.")},
        {QStringLiteral("Representante.Legal"), QStringLiteral("Ana Ruiz")},
        {QStringLiteral("Puesto.Representante.Legal"), QStringLiteral("Directora")},
        {QStringLiteral("Logotipo.Empresa"), logo},
        {QStringLiteral("LLave"), 0},
        {QStringLiteral("Nombre_Empresa"), QStringLiteral("Maquiladora del Norte, S.A. de C.V.")},
        {QStringLiteral("RFC_Empresa"), QStringLiteral("MNO850101AB1")},
        {QStringLiteral("RegPat_Empresa"), QStringLiteral("Y1234567890")}};
}

// Writes a plain 120 by 80 image of one colour as logo.png in the given directory and returns its
// path, giving the report exactly one real image to embed.
QString writeLogo(const QString& dir)
{
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    const QString path = QDir(dir).filePath(QStringLiteral("logo.png"));
    logo.save(path);
    return path;
}

// Makes count course rows of eleven columns each, keyed C001, C002 and so on with three-digit zero
// padding. Row 2 has 16 hours and every other row 8.25, so three rows total 8.25 + 16 + 8.25 =
// 32.50, the figure the first test looks for.
ReportRows courseRows(int count)
{
    ReportRows rows;
    for (int i = 1; i <= count; ++i) {
        rows.append({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Seguridad industrial %1").arg(i),
                     QStringLiteral("04 Mar 2024"), QStringLiteral("08 Mar 2024"),
                     QStringLiteral("9.5"), QStringLiteral("2"),
                     i == 2 ? QStringLiteral("16") : QStringLiteral("8.25"),
                     QStringLiteral("%1").arg(500 + i), QStringLiteral("Luis Peña"),
                     QStringLiteral("1021"), QStringLiteral("PÉREZ LÓPEZ JUAN")});
    }
    return rows;
}

// Renders through GeneraFastReports with the windows replaced by a silent PDF export.
struct SilentExport
{
    QString file; // the export's path; its extension picks the format
    // Result of PrepareReport inside the presenter; it stays false when the presenter never runs
    // or the template fails to prepare.
    bool prepared = false;
    // The designMode flag exactly as GeneraFastReports handed it to the presenter.
    bool design = false;
    // Data-set list from GetGlobalDSList, in the form name|column.001;column.002; as checked in
    // tiempoExtraRendersFromARecordset.
    QString dataSets;
    // TITULO as the engine holds it when the presenter runs; text values keep their surrounding
    // quotes.
    QVariant titulo;

    explicit SilentExport(const QString& path) : file(path)
    {
        // Installs a process-wide presenter. The lambda holds this, so the object must stay in
        // place while the presenter is set. Silent mode is switched on before PrepareReport, and
        // DoExport runs only after a successful prepare, so a broken template leaves no file
        // behind.
        setReportPresenter([this](frReportManager& manager, bool designMode) {
            design = designMode;
            dataSets = manager.GetGlobalDSList();
            titulo = manager.GetVariable(QStringLiteral("TITULO"));
            manager.EngineOptions->SetSilentMode(true);
            prepared = manager.PrepareReport();
            if (prepared)
                manager.DoExport(file);
        });
    }
    // Clears the presenter so that later GeneraFastReports calls no longer write into this object
    // once it is gone.
    ~SilentExport() { setReportPresenter({}); }
};

} // namespace

class tst_ReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // Every test must end with the engine library released; cleanup fails the test that left it
    // loaded.
    void cleanup() { QVERIFY(!frReportManager::isLoaded()); }

    void cursosRendersAsACompanyDocument()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("cursos.pdf"));
        SilentExport exporter(pdf);
        GeneralVariables variables = companyVariables(writeLogo(fixture.dir()));
        // TITULO is appended twice; the later entry must win, as the checks below confirm.
        variables.append({QStringLiteral("TITULO"), QStringLiteral("OTRO TITULO")});
        variables.append({QStringLiteral("TITULO"), QStringLiteral("CURSOS POR TRABAJADOR")});

        // The empty source means the rows are the only data. With SilentExport installed, the
        // report is prepared and exported to the PDF instead of being shown.
        QVERIFY(
            GeneraFastReports(QStringLiteral("Cursos.fr3"), courseRows(3), {}, false, variables));
        // Any captured box fails the test, and the failure message lists every box text.
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        QVERIFY(exporter.prepared);
        QVERIFY(!exporter.design);
        // Text variables are held wrapped in quotes, so the winning TITULO reads back as 'CURSOS
        // POR TRABAJADOR'.
        QCOMPARE(exporter.titulo.toString(), QStringLiteral("'CURSOS POR TRABAJADOR'"));

        const QString text = pdfText(pdf);
        // The list covers the company header fields, the column headings, first and last rows, the
        // per-worker count of 3, the hours total 32.50 and the single-page footer.
        for (const char* expected :
             {"Maquiladora del Norte, S.A. de C.V.", "MNO850101AB1", "Y1234567890",
              "CURSOS POR TRABAJADOR", "Clave", "Curso", "Calificación", "Instructor",
              "Seguridad industrial 1", "Seguridad industrial 3", "04 Mar 2024", "Luis Peña",
              "Trabajador 1021", "PÉREZ LÓPEZ JUAN", "Cursos del trabajador: 3", "32.50",
              "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QStringLiteral("missing \"%1\" in:\n%2")
                                    .arg(QString::fromUtf8(expected), text)));
        // The later TITULO wins; the quotes of a text variable are not printed.
        QVERIFY(!text.contains(QLatin1String("OTRO TITULO")));
        // The company name is a text variable too, and its quote must not reach the page.
        QVERIFY(!text.contains(QLatin1String("'Maquiladora")));
        // Exactly one image: the logo written by writeLogo.
        QCOMPARE(pdfImageCount(pdf), 1);
    }

    // 150 rows must overflow one page, and the footer must show the page number and the total page
    // count on every page.
    void longReportsBreakIntoNumberedPages()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("largo.pdf"));
        SilentExport exporter(pdf);
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), courseRows(150), {}, false,
                                  companyVariables(QStringLiteral("no-such-logo.png"))));
        const QString text = pdfText(pdf);
        // Reads the total page count from the first page's footer, so the checks below work
        // whatever the exact page count is.
        const QRegularExpression pages(QStringLiteral("Página 1 de (\\d+)"));
        const auto match = pages.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text.left(2000)));
        const int count = match.captured(1).toInt();
        // 150 rows must take at least four pages.
        QVERIFY(count >= 4);
        // The last page's footer shows the count twice, as both the current and the total page.
        QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(count)));
        // Column headings repeat on every page; the total comes once, at the end.
        QCOMPARE(int(text.count(QStringLiteral("Instructor"))), count);
        QVERIFY(text.contains(QLatin1String("Seguridad industrial 150")));
        QVERIFY(text.contains(QLatin1String("Cursos del trabajador: 150")));
        QCOMPARE(pdfImageCount(pdf), 0); // a missing logo leaves its place empty
    }

    // The data come from a typed recordset bound by name rather than from plain rows; the template
    // formats decimals and totals them.
    void tiempoExtraRendersFromARecordset()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("te.pdf"));
        SilentExport exporter(pdf);
        auto rows = std::make_shared<ResultSet>();
        // Column names and their types are given in matching order, eight of each.
        rows->columns = {QStringLiteral("periodo"),  QStringLiteral("mes"),
                         QStringLiteral("num_conc"), QStringLiteral("concepto"),
                         QStringLiteral("horas"),    QStringLiteral("fecha"),
                         QStringLiteral("codigo"),   QStringLiteral("nombre")};
        rows->types = {ColumnType::Integer, ColumnType::Integer, ColumnType::Integer,
                       ColumnType::Text,    ColumnType::Decimal, ColumnType::Text,
                       ColumnType::Integer, ColumnType::Text};
        // The middle row leaves horas null. It prints as 0.00 and adds nothing, so the total is
        // 2.5 + 0 + 4 = 6.50.
        rows->appendRows(
            {{12, 3, 10, QStringLiteral("Tiempo extra doble"), 2.5, QStringLiteral("18 Mar 2024"),
              1021, QStringLiteral("PÉREZ LÓPEZ JUAN")},
             {11, 3, 11, QStringLiteral("Tiempo extra triple"), QVariant(),
              QStringLiteral("11 Mar 2024"), 1021, QStringLiteral("PÉREZ LÓPEZ JUAN")},
             {10, 3, 10, QStringLiteral("Tiempo extra doble"), 4, QStringLiteral("04 Mar 2024"),
              1021, QStringLiteral("PÉREZ LÓPEZ JUAN")}});
        Recordset recordset(rows);
        GeneralVariables variables = companyVariables({});
        variables.append({QStringLiteral("TITULO"),
                          QStringLiteral("TIEMPO EXTRA DEL 01/03/2024 AL 31/03/2024")});
        // No plain rows are passed; the named source binds the recordset to the data set Datos
        // that TiempoExtra.fr3 reads.
        QVERIFY(GeneraFastReports(QStringLiteral("TiempoExtra.fr3"), {},
                                  ReportSource::named({{QStringLiteral("Datos"), &recordset}}),
                                  false, variables));
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        // Each column is listed after the data-set name and a bar, with its 1-based position
        // padded to three digits and followed by a semicolon.
        QCOMPARE(exporter.dataSets,
                 QStringLiteral("Datos|periodo.001;mes.002;num_conc.003;concepto.004;"
                                "horas.005;fecha.006;codigo.007;nombre.008;"));
        QVERIFY(recordset.isOpen()); // named recordsets stay open for the caller
        const QString text = pdfText(pdf);
        for (const char* expected :
             {"TIEMPO EXTRA DEL 01/03/2024 AL 31/03/2024", "Periodo", "Descripción",
              "Tiempo extra triple", "18 Mar 2024", "2.50", "0.00", "4.00", "Trabajador 1021",
              "PÉREZ LÓPEZ JUAN", "Registros: 3", "6.50", "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QStringLiteral("missing \"%1\" in:\n%2")
                                    .arg(QString::fromUtf8(expected), text)));
    }

    // Three data sets are used. Gente is a detail of Deptos linked on depto, so it repeats under
    // each master row, while Notas runs after them as an independent band.
    void dataSetsFollowEachOtherOrNestAsDetail()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        frReportManager manager;
        manager.New();
        // Silent mode is set before PrepareReport, so the report is prepared without showing
        // windows.
        manager.EngineOptions->SetSilentMode(true);
        AssignDataArray(manager, {{1, QStringLiteral("Ventas")}, {2, QStringLiteral("Almacén")}},
                        {QStringLiteral("depto"), QStringLiteral("nombre")},
                        QStringLiteral("Deptos"));
        // ANA and EVA belong to depto 1 and LUIS to depto 2, out of order, so the link has to
        // select detail rows by key rather than by position.
        AssignDataArray(
            manager,
            {{1, QStringLiteral("ANA"), 100.5},
             {2, QStringLiteral("LUIS"), 20},
             {1, QStringLiteral("EVA"), 30}},
            {QStringLiteral("depto"), QStringLiteral("nombre"), QStringLiteral("sueldo")},
            QStringLiteral("Gente"));
        // No column names are given, so the single field is addressed as Dato001 in the template.
        AssignDataArray(manager, {{QStringLiteral("nota final")}}, {}, QStringLiteral("Notas"));
        // The Gente footer sums per master row, the summary sums all of Gente, and the |format
        // suffixes choose the number layout or upper case.
        QVERIFY(manager.LoadFromString(QStringLiteral(
            "band data dataset=Deptos height=6\n"
            "  text x=0 y=0 w=120 h=6 bold=1 value=\"Depto [Deptos.nombre.002]\"\n"
            "band data dataset=Gente master=Deptos link=depto.001=depto.001 height=6\n"
            "  text x=10 y=0 w=120 h=6 value=\"- [LINE]. [Gente.nombre.002] "
            "[Gente.sueldo.003|#,##0.00]\"\n"
            "band footer dataset=Gente height=6\n"
            "  text x=10 y=0 w=120 h=6 value=\"suma [SUM(Gente.sueldo.003)|0.00]\"\n"
            "band data dataset=Notas height=6\n"
            "  text x=0 y=0 w=120 h=6 value=\"[Notas.Dato001|upper]\"\n"
            "band summary height=6\n"
            "  text x=0 y=0 w=120 h=6 value=\"Total general "
            "[SUM(Gente.sueldo.003)|#,##0.00]\"\n")));
        QVERIFY(manager.PrepareReport());
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("detalle.pdf"));
        manager.DoExport(pdf);
        manager.ClearDataSets();
        manager.DestroyFR();
        QStringList lines;
        // Blank lines are dropped and runs of spaces collapsed, so the comparison ignores where
        // pdftotext places the text.
        for (const QString& line : pdfText(pdf).split(u'\n', Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        QCOMPARE(lines,
                 QStringList({QStringLiteral("Depto Ventas"), QStringLiteral("- 1. ANA 100.50"),
                              QStringLiteral("- 2. EVA 30.00"), QStringLiteral("suma 130.50"),
                              QStringLiteral("Depto Almacén"), QStringLiteral("- 1. LUIS 20.00"),
                              QStringLiteral("suma 20.00"), QStringLiteral("NOTA FINAL"),
                              QStringLiteral("Total general 150.50")}));
        QVERIFY(boxes.messages().isEmpty());
    }

    // With no template loaded, the designer starts a new report from the assigned data and saves
    // it under the file name set beforehand.
    void aNewReportIsDesignedAndSavedUnderItsName()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes; // answers Yes to "save the changes?"
        const QString path = QDir(fixture.dir()).filePath(QStringLiteral("FReports/Nuevo.fr3"));
        frReportManager manager;
        manager.New();
        AssignDataArray(manager, courseRows(2), {}, QStringLiteral("Datos 1"));
        // SetFileName through the generic call gives the new report its save path.
        manager.call(QStringLiteral("SetFileName"), {path});
        // Scheduled before the blocking DesignReport, this fires inside the designer's modal loop
        // and closes it. Closing a changed report asks whether to save, and the recording service
        // answers Yes.
        QTimer::singleShot(300, [] {
            if (QWidget* window = QApplication::activeModalWidget())
                window->close();
        });
        manager.DesignReport();
        manager.DestroyFR();
        // Exactly one question is asked on close, and it is a yes/no box.
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages().first().kind, MessageService::Kind::YesNo);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        // The generated template has a data band for the assigned data set and a page-number
        // field.
        QVERIFY2(text.contains(QLatin1String("band data dataset=\"Datos 1\"")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("[PAGE]")));
    }

    void aBrokenTemplateNamesFileLineAndProblem_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown band")
            << "report title=\"x\"\n\nband dat dataset=\"Datos 1\" height=5\n"
            << "línea 3: tipo de banda desconocido \"dat\"";
        QTest::newRow("open quote") << "band data dataset=\"Datos 1\" height=5\n  text x=0 y=0 w=5 "
                                       "h=5 value=\"[Datos 1.Dato001]\n"
                                    << "línea 2: falta cerrar las comillas";
        QTest::newRow("unknown field")
            << "band data dataset=\"Datos 1\" height=5\n\n\n  text x=0 y=0 w=5 h=5 value=\"[Datos "
               "1.Dato099]\"\n"
            << "línea 4: el conjunto \"Datos 1\" no tiene el campo \"Dato099\"";
        // IF is given two arguments where three are required, and the whole expression is quoted
        // in the message.
        QTest::newRow("bad expression")
            << "band data dataset=\"Datos 1\" height=5\n  text x=0 y=0 w=5 h=5 value=\"[IF({Datos "
               "1.Dato005} > 9, 'alta')]\"\n"
            << "línea 2: expresión inválida \"IF({Datos 1.Dato005} > 9, 'alta')\": IF lleva 3 "
               "argumentos";
        // Dato002 of the first row is a course name, so multiplying it by 2 must fail and show
        // both operands.
        QTest::newRow("text times a number")
            << "band data dataset=\"Datos 1\" height=5\n\n  text x=0 y=0 w=5 h=5 value=\"[{Datos "
               "1.Dato002} * 2]\"\n"
            << "línea 3: \"*\" necesita números y recibió \"Seguridad industrial 1\" y \"2\"";
        QTest::newRow("unregistered data set")
            << "band data dataset=\"Nomina\" height=5\n"
            << "línea 1: el conjunto de datos \"Nomina\" no está registrado";
        // A looping master chain once overflowed the stack and killed the program.
        QTest::newRow("own master")
            << "band data dataset=\"Datos 1\" height=5\n"
               "band data dataset=\"Datos 1\" master=\"Datos 1\" height=5\n"
            << "línea 2: la banda data \"Datos 1\" no puede ser maestra de sí misma";
        QTest::newRow("each other's master")
            << "band data dataset=\"Datos 1\" height=5\n"
               "band data dataset=Otro master=\"Datos 1\" height=5\n"
               "band data dataset=\"Datos 1\" master=Otro height=5\n"
            << "línea 2: la cadena de maestros forma un ciclo (Otro → Datos 1 → Otro)";
    }

    void aBrokenTemplateNamesFileLineAndProblem()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        testing::Fixture fixture;
        // The template is written to FReports under the fixture directory, where GeneraFastReports
        // finds "Roto.fr3" in this test.
        QDir(fixture.dir()).mkpath(QStringLiteral("FReports"));
        QFile file(QDir(fixture.dir()).filePath(QStringLiteral("FReports/Roto.fr3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
        file.close();
        RecordingMessageService boxes;
        SilentExport exporter(QDir(fixture.dir()).filePath(QStringLiteral("roto.pdf")));
        // GeneraFastReports still returns true; the failure shows only as the error box and as an
        // export that was never prepared.
        QVERIFY(GeneraFastReports(QStringLiteral("Roto.fr3"), courseRows(2), {}, false, {}));
        QVERIFY(!exporter.prepared);
        QVERIFY(!boxes.messages().isEmpty());
        const auto& box = boxes.messages().first();
        QCOMPARE(box.kind, MessageService::Kind::Stop);
        QCOMPARE(box.title, QStringLiteral("[x]Mirel Error"));
        QVERIFY2(box.text.startsWith(QLatin1String("FRH/")), qPrintable(box.text));
        // The box text prefixes the problem with the template's name, so the message points to
        // both the file and the line.
        QVERIFY2(box.text.contains(QStringLiteral("Plantilla \"Roto.fr3\", ") + expected),
                 qPrintable(box.text));
        // A failed prepare leaves no output file.
        QVERIFY(!QFileInfo::exists(exporter.file));
    }

    // Formats are chosen by extension, case-insensitively, and the file names keep their case.
    // Sixty rows fill two PNG pages, written as name-1 and name-2, while a single page keeps the
    // plain name.
    void exportsFollowTheFileExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("pdf") << "cursos.pdf" << 3 << QStringList{"cursos.pdf"};
        QTest::newRow("one png page") << "cursos.png" << 3 << QStringList{"cursos.png"};
        QTest::newRow("png pages")
            << "cursos.PNG" << 60 << QStringList{"cursos-1.PNG", "cursos-2.PNG"};
        QTest::newRow("xlsx") << "cursos.xlsx" << 3 << QStringList{"cursos.xlsx"};
        QTest::newRow("csv") << "cursos.csv" << 3 << QStringList{"cursos.csv"};
    }

    void exportsFollowTheFileExtension()
    {
        QFETCH(QString, name);
        QFETCH(int, rows);
        QFETCH(QStringList, files);
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QDir(fixture.dir()).mkdir(QStringLiteral("salida"));
        const QDir dir(QDir(fixture.dir()).filePath(QStringLiteral("salida")));
        SilentExport exporter(dir.filePath(name));
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), courseRows(rows), {}, false,
                                  companyVariables(QStringLiteral("no-such-logo.png"))));
        // A supported format must finish without any box.
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        // The output folder must hold exactly these files, sorted by name, with nothing extra.
        QCOMPARE(dir.entryList(QDir::Files, QDir::Name), files);
        const QString path = dir.filePath(files.first());
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("pdf")) {
            QVERIFY(pdfText(path).contains(QLatin1String("Seguridad industrial 3")));
        } else if (suffix == QLatin1String("png")) {
            // A letter page at 150 dpi, with the dark heading band painted on it.
            const QImage page(path);
            // 8.5 in × 150 = 1275 and 11 in × 150 = 1650 pixels.
            QCOMPARE(page.size(), QSize(1275, 1650));
            QCOMPARE(QColor(page.pixel(300, 260)).name(), QStringLiteral("#1f3a5f"));
        } else if (suffix == QLatin1String("xlsx")) {
            // An XLSX file is a zip archive. unzip -p prints workbook.xml, whose sheet must carry
            // the data-set name.
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"),
                        {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")});
            QVERIFY(unzip.waitForFinished(30000));
            QVERIFY(unzip.readAllStandardOutput().contains("name=\"Datos 1\""));
        } else {
            QFile csv(path);
            QVERIFY(csv.open(QIODevice::ReadOnly));
            const QByteArray bytes = csv.readAll();
            // UTF-8 byte order mark, then the heading line and the first row, each ending in CRLF;
            // only eight of the eleven row columns are exported.
            QVERIFY(
                bytes.startsWith("\xEF\xBB\xBF"
                                 "Clave,Curso,Inicio,Fin,Calificación,Lugar,Horas,Instructor\r\n"
                                 "C001,Seguridad industrial 1,04 Mar 2024,08 Mar 2024,9.5,2,8.25,"
                                 "Luis Peña\r\n"));
            // One heading line plus three rows gives 4 CRLF pairs.
            QCOMPARE(bytes.count("\r\n"), 4);
        }
    }

    // An extension outside the four supported ones must be refused with one box that lists the
    // supported extensions, and nothing may be written.
    void anUnknownExportFormatIsRefused()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QDir(fixture.dir()).mkdir(QStringLiteral("salida"));
        const QDir dir(QDir(fixture.dir()).filePath(QStringLiteral("salida")));
        SilentExport exporter(dir.filePath(QStringLiteral("cursos.docx")));
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), courseRows(3), {}, false,
                                  companyVariables(QStringLiteral("no-such-logo.png"))));
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY2(boxes.messages().first().text.contains(QStringLiteral(
                     "no se puede exportar a \"cursos.docx\": el formato se elige por la "
                     "extensión del archivo, que debe ser .pdf, .png, .xlsx o .csv")),
                 qPrintable(boxes.messages().first().text));
        QVERIFY(dir.entryList(QDir::Files).isEmpty());
    }

    // A user data set is driven by callbacks, and one of them throws while reading row 1. The
    // failure must end the report with a single box and release every handle.
    void aFailingCallbackIsReportedOnceAndTheReportAbandoned()
    {
        RecordingMessageService boxes;
        frReportManager manager;
        manager.New();
        manager.EngineOptions->SetSilentMode(true);
        // Shared no-op callback that returns an invalid QVariant.
        const ReportCallback nothing = [](const QVariantList&) { return QVariant(); };
        int position = 0;
        // In argument order, the callbacks do the following: the first resets position to 0, the
        // second advances it, the third does nothing, the fourth reports the end once position
        // reaches 3, and the fifth returns the field value, throwing on row 1.
        manager.SetUserDataSet(
            QStringLiteral("Datos"), QStringLiteral("a.001;"),
            [&](const QVariantList&) {
                position = 0;
                return QVariant();
            },
            [&](const QVariantList&) {
                ++position;
                return QVariant();
            },
            nothing, [&](const QVariantList&) { return QVariant(position >= 3); },
            [&](const QVariantList&) -> QVariant {
                if (position == 1)
                    throw std::runtime_error("lectura fallida del renglón");
                return QStringLiteral("ok");
            });
        QVERIFY(manager.LoadFromString(
            QStringLiteral("band data dataset=Datos height=5\n"
                           "  text x=0 y=0 w=20 h=5 value=\"[Datos.a.001]\"\n")));
        // The exception inside the callback makes PrepareReport return false instead of escaping
        // to the caller.
        QVERIFY(!manager.PrepareReport());
        // Only one box, even though the template reads the failing field through a text object,
        // and its text carries the exception's message.
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages().first().title, QStringLiteral("[x]Mirel Error"));
        QVERIFY(
            boxes.messages().first().text.contains(QStringLiteral("lectura fallida del renglón")));
        manager.ClearDataSets();
        // After ClearDataSets, no host handle stays alive, even though the report was abandoned
        // midway.
        QCOMPARE(ReportHost::liveHandles(), 0);
        manager.DestroyFR();
    }

    void theQueryDataSetIsNarrowedByTheFilter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Key 130911 matches the first two inserted rows: 1000 + 250 = 1,250.00.
        QTest::newRow("own rows") << "130911"
                                  << QStringList{"Empleado 501", "Empleado 502", "Renglones: 2",
                                                 "1,250.00"}
                                  << QStringList{"Empleado 999"};
        // A key containing quotes and an OR clause must match no row rather than widen the query.
        QTest::newRow("quote trick") << "130911' or '1'='1" << QStringList{"Renglones: 0"}
                                     << QStringList{"Empleado 501", "Empleado 999"};
        // A key that tries to end the statement and start another must match nothing, and the
        // table keeps all three rows.
        QTest::newRow("statement trick")
            << "1'; delete from rhreportes; --" << QStringList{"Renglones: 0"}
            << QStringList{"Empleado 999"};
        // The whole text after llave= is taken as a single key value, so the appended condition
        // matches nothing.
        QTest::newRow("second condition") << "130911 or llave=130912" << QStringList{"Renglones: 0"}
                                          << QStringList{"Empleado 999"};
    }

    void theQueryDataSetIsNarrowedByTheFilter()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        testing::Fixture fixture;
        // Three rows: two under key 130911 and one under 130912, whose campo01 999 must only
        // appear when that key is selected.
        fixture.insert(QStringLiteral("rhreportes"),
                       {{"llave", "130911"}, {"empresa", 1}, {"campo01", 501}, {"campo02", 1000}});
        fixture.insert(QStringLiteral("rhreportes"),
                       {{"llave", "130911"}, {"empresa", 1}, {"campo01", 502}, {"campo02", 250}});
        fixture.insert(QStringLiteral("rhreportes"),
                       {{"llave", "130912"}, {"empresa", 1}, {"campo01", 999}, {"campo02", 9}});

        RecordingMessageService boxes;
        frReportManager manager;
        manager.New();
        manager.EngineOptions->SetSilentMode(true);
        // filter=llave declares the column the {filter} placeholder may test; the rest of the SQL
        // stays fixed in the template.
        QVERIFY(manager.LoadFromString(
            QStringLiteral("query name=rhreportes connection=ADODatabase1 filter=llave "
                           "sql=\"select llave, campo01, campo02 from rhreportes where {filter} "
                           "order by campo01\"\n"
                           "band data dataset=rhreportes height=6\n"
                           "  text x=0 y=0 w=100 h=6 value=\"Empleado [rhreportes.campo01]\"\n"
                           "band summary height=6\n"
                           "  text x=0 y=0 w=100 h=6 value=\"Renglones: [COUNT(rhreportes)]\"\n"
                           "  text x=100 y=0 w=40 h=6 align=right "
                           "value=\"[SUM(rhreportes.campo02)|#,##0.00]\"\n")));
        const QString filter = QStringLiteral("llave=") + key;
        // The filter is set both before and after the connection string; the read-back checks that
        // the stored text is exactly the filter as given.
        manager.SetProperty(QStringLiteral("rhreportes"), QStringLiteral("filter"), filter);
        manager.SetADOConnectStr(QStringLiteral("ADODatabase1"),
                                 QStringLiteral("Provider=SQLITE;Data Source=") +
                                     fixture.databasePath());
        manager.SetProperty(QStringLiteral("rhreportes"), QStringLiteral("filter"), filter);
        QCOMPARE(
            manager.GetProperty(QStringLiteral("rhreportes"), QStringLiteral("filter")).toString(),
            filter);
        // On failure, the captured box texts are printed.
        QVERIFY2(manager.PrepareReport(), qPrintable(boxes.texts().join(u'\n')));
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("filtro.pdf"));
        manager.DoExport(pdf);
        manager.DestroyFR();

        const QString text = pdfText(pdf);
        for (const QString& expected : present)
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        for (const QString& unexpected : absent)
            QVERIFY2(!text.contains(unexpected),
                     qPrintable(unexpected + QStringLiteral(" found in:\n") + text));
        // The table still holds its three rows after every filter variant.
        QCOMPARE(fixture.db().scalar(QStringLiteral("select count(*) from rhreportes")).toInt(), 3);
    }

    // A filter that does not test the template's declared column is refused before any query runs.
    void aFilterOnAColumnTheTemplateDoesNotAllowIsRefused()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        frReportManager manager;
        manager.New();
        manager.EngineOptions->SetSilentMode(true);
        QVERIFY(manager.LoadFromString(
            QStringLiteral("query name=rhreportes filter=llave sql=\"select llave, campo01 from "
                           "rhreportes where {filter}\"\n"
                           "band data dataset=rhreportes height=6\n  text x=0 y=0 w=100 h=6 "
                           "value=\"[rhreportes.campo01]\"\n")));
        manager.SetADOConnectStr(QStringLiteral("ADODatabase1"),
                                 QStringLiteral("Provider=SQLITE;Data Source=") +
                                     fixture.databasePath());
        manager.SetProperty(QStringLiteral("rhreportes"), QStringLiteral("filter"),
                            QStringLiteral("1=1 or llave=x"));
        QVERIFY(!manager.PrepareReport());
        manager.DestroyFR();
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY2(boxes.messages().first().text.contains(QStringLiteral("línea 1")),
                 qPrintable(boxes.texts().join(u'\n')));
        QVERIFY(boxes.messages().first().text.contains(
            QLatin1String("no corresponde a una columna permitida")));
    }

    void previewAndDesignerOpenAndClose()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QStringList titles;
        QStringList buttons;
        QStringList dataSets;
        QList<int> pagesShown;
        // Each call schedules one timer, so it is called again right before each blocking window.
        // The lambda records the window's title, buttons, page box and field tree, then closes it.
        const auto closeSoon = [&] {
            QTimer::singleShot(300, [&] {
                if (QWidget* window = QApplication::activeModalWidget()) {
                    titles.append(window->windowTitle());
                    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                        buttons.append(button->text());
                    // Page navigation: "Siguiente" moves the page box on to page 2.
                    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                        if (button->text() == QLatin1String("Siguiente"))
                            button->click();
                    if (const auto* page = window->findChild<QSpinBox*>())
                        pagesShown.append(page->value());
                    // Only the designer has the fieldTree; each top-level entry is recorded as
                    // name:child count.
                    if (const auto* tree =
                            window->findChild<QTreeWidget*>(QStringLiteral("fieldTree")))
                        for (int i = 0; i < tree->topLevelItemCount(); ++i)
                            dataSets.append(tree->topLevelItem(i)->text(0) + u':' +
                                            QString::number(tree->topLevelItem(i)->childCount()));
                    window->close();
                }
            });
        };
        frReportManager manager;
        manager.New();
        // The Spanish language file must load before any window is built, so the button texts
        // below are in Spanish.
        QVERIFY(manager.LoadLangRes(QStringLiteral("spanish.xml")));
        // Forty rows are enough to give the preview a second page.
        AssignDataArray(manager, courseRows(40), {}, QStringLiteral("Datos 1"));
        manager.LoadFromFile(reportTemplatePath(QStringLiteral("Cursos.fr3")));
        // One added variable makes the designer's Variables node hold exactly one entry.
        manager.AddVariable(QStringLiteral("Quor"), QStringLiteral("TITULO"),
                            QStringLiteral("'CURSOS'"));
        closeSoon();
        manager.ShowReport();
        closeSoon();
        manager.DesignReport();
        manager.ClearDataSets();
        manager.DestroyFR();
        // Two titles: the preview first, then the designer.
        QVERIFY2(titles.size() == 2, qPrintable(titles.join(u';') + boxes.texts().join(u';')));
        QVERIFY2(titles.at(0).startsWith(QLatin1String("Vista previa")), qPrintable(titles.at(0)));
        QVERIFY2(titles.at(1).startsWith(QStringLiteral("Diseñador de reportes - Cursos.fr3")),
                 qPrintable(titles.at(1)));
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        // The windows speak Spanish (spanish.xml) and the designer lists the data and variables.
        for (const char* text : {"Imprimir", "Exportar a PDF", "Siguiente", "Cerrar", "Guardar",
                                 "Vista previa completa"})
            QVERIFY2(buttons.contains(QString::fromUtf8(text)), qPrintable(buttons.join(u',')));
        // Datos 1 shows eleven fields, one for each column courseRows makes.
        QVERIFY2(dataSets.contains(QStringLiteral("Datos 1:11")), qPrintable(dataSets.join(u',')));
        QCOMPARE(pagesShown.value(0), 2); // the preview of 40 courses has a second page
        QVERIFY2(dataSets.contains(QStringLiteral("Variables:1")), qPrintable(dataSets.join(u',')));
    }

    // The designer saves a template that does not parse only when the user says so, and a
    // template that was not saved stays marked as modified.
    void designerAsksBeforeSavingABrokenTemplate()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Cursos.fr3"));
        // A copy in a temporary folder lets the test overwrite the template without touching the
        // shipped one.
        QVERIFY(QFile::copy(reportTemplatePath(QStringLiteral("Cursos.fr3")), path));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray saved = original.readAll();
        original.close();

        QStringList titles;
        QByteArray afterNo;
        // Runs inside the designer's modal loop. It breaks the template, clicks Guardar once
        // answering No and once answering Yes, records the title after each click, and closes the
        // window.
        QTimer::singleShot(300, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window)
                return;
            auto* editor = window->findChild<QPlainTextEdit*>();
            QPushButton* save = nullptr;
            for (QPushButton* button : window->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Guardar"))
                    save = button;
            if (editor && save) {
                // "nada" is not a band type, so the template no longer parses and Guardar asks
                // before writing.
                editor->appendPlainText(QStringLiteral("band nada height=5"));
                boxes.queueAnswer(false); // "Guardar de todos modos?" No
                save->click();
                // After No, the title still ends in " *" because the change remains unsaved.
                titles.append(window->windowTitle());
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    afterNo = file.readAll();
                boxes.queueAnswer(true); // Yes
                save->click();
                titles.append(window->windowTitle());
            }
            window->close();
        });
        frReportManager manager;
        manager.New();
        manager.LoadFromFile(path);
        manager.DesignReport();
        manager.DestroyFR();

        QCOMPARE(titles.size(), 2);
        QVERIFY2(titles.at(0).endsWith(QLatin1String(" *")), qPrintable(titles.at(0)));
        QVERIFY2(!titles.at(1).endsWith(QLatin1String(" *")), qPrintable(titles.at(1)));
        // At least two boxes: the first warns about the unknown band type; others, such as a later
        // question, are allowed.
        QVERIFY(boxes.messages().size() >= 2);
        QVERIFY2(boxes.messages().at(0).text.contains(QStringLiteral("tipo de banda desconocido")),
                 qPrintable(boxes.texts().join(u'\n')));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // After Yes, the file ends with the broken line as typed.
        QVERIFY(after.readAll().trimmed().endsWith("band nada height=5"));
        QCOMPARE(afterNo, saved); // "No" wrote nothing
    }
    // The preview's export offers the program's formats: a name typed without an extension
    // takes the chosen format's, and the file written is of that format.
    void previewExportsInTheChosenFormat()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("cursos"));
        QString dialogTitle;
        // The outer timer finds the preview. The inner one is scheduled before clicking export,
        // because that click blocks while the modal file dialog is open.
        QTimer::singleShot(300, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            if (!preview)
                return;
            QTimer::singleShot(300, [&] {
                if (auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    dialogTitle = save->windowTitle();
                    save->selectNameFilter(save->nameFilters().value(2)); // Excel
                    // Typed as a user types it, without an extension.
                    if (auto* name = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        name->setText(typed);
                    // Accepting the dialog with no extension typed makes the preview add the
                    // chosen format's extension.
                    static_cast<QDialog*>(save)->accept();
                }
            });
            for (QAbstractButton* button : preview->findChildren<QAbstractButton*>())
                if (button->text() == QLatin1String("Exportar a PDF"))
                    button->click();
            // Closing the preview returns control from ShowReport.
            preview->close();
        });
        frReportManager manager;
        manager.New();
        AssignDataArray(manager, courseRows(5), {}, QStringLiteral("Datos 1"));
        manager.LoadFromFile(reportTemplatePath(QStringLiteral("Cursos.fr3")));
        manager.ShowReport();
        manager.ClearDataSets();
        manager.DestroyFR();

        // The dialog keeps the button's title even though another format was chosen.
        QCOMPARE(dialogTitle, QStringLiteral("Exportar a PDF"));
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        QFile workbook(typed + QStringLiteral(".xlsx"));
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        // A zip container starts with the bytes "PK", which is how an XLSX file begins.
        QCOMPARE(workbook.read(2), QByteArray("PK")); // a zip container, as XLSX is
        // No PDF is written alongside the workbook.
        QVERIFY(!QFile::exists(typed + QStringLiteral(".pdf")));
    }

    // The visual designer's wiring: an object dragged with the mouse lands on the grid in the
    // template text, undo and redo walk it back and forth, an arrow key nudges it, and a field
    // dragged from the field tree (named by the template's comments) becomes a text on the band
    // it is dropped on.
    void theVisualDesignerMovesObjectsWithTheMouseAndUndoes()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Prueba.fr3"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The comment line names the columns, so the field tree can show Dato002 as "curso
            // (Dato002)".
            file.write("# Datos 1: Dato001 clave, Dato002 curso\n"
                       "report title=\"Prueba\"\n"
                       "page size=Letter orientation=portrait margins=12,12,12,12\n"
                       "band title height=20\n"
                       "  text x=10 y=5 w=40 h=6 value=\"Hola\"\n\n"
                       "band data dataset=\"Datos 1\" height=6\n"
                       "  text x=0 y=0 w=20 h=6 value=\"[Datos 1.Dato001]\"\n");
        }
        QStringList seen;
        // Everything here runs inside DesignReport's modal loop. Each step appends one observation
        // to seen, compared as a whole with expected at the end.
        QTimer::singleShot(300, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window)
                return;
            auto* canvas = window->findChild<QGraphicsView*>(QStringLiteral("designCanvas"));
            auto* editor = window->findChild<QPlainTextEdit*>(QStringLiteral("templateEditor"));
            auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("fieldTree"));
            auto* undo = window->findChild<QAction*>(QStringLiteral("undoAction"));
            auto* redo = window->findChild<QAction*>(QStringLiteral("redoAction"));
            if (!canvas || !editor || !tree || !undo || !redo) {
                seen.append(QStringLiteral("missing controls"));
                window->close();
                return;
            }
            // Finds a design object by the caption stored as its item data; returns null when no
            // item carries that caption.
            const auto object = [&](const QString& caption) -> QGraphicsItem* {
                for (QGraphicsItem* item : canvas->scene()->items())
                    if (item->data(0) == QStringLiteral("designObject") && item->data(1) == caption)
                        return item;
                return nullptr;
            };
            // Returns the first template line, trimmed, that starts with the given prefix, or an
            // empty string when none does.
            const auto line = [&](const QString& start) {
                for (const QString& l : editor->toPlainText().split(u'\n'))
                    if (l.trimmed().startsWith(start))
                        return l.trimmed();
                return QString();
            };
            QGraphicsItem* hello = object(QStringLiteral("Hola"));
            if (!hello) {
                seen.append(QStringLiteral("no Hola"));
                window->close();
                return;
            }
            const QPointF from = hello->mapToScene(hello->boundingRect().center());
            const auto at = [&](const QPointF& scene) { return canvas->mapFromScene(scene); };
            // Dragging by (10.2, 2.1) scene units lands on whole units: x 10 + 10.2 = 20.2 becomes
            // 20, and y 5 + 2.1 = 7.1 becomes 7.
            QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, at(from));
            QTest::mouseMove(canvas->viewport(), at(from + QPointF(5, 1)));
            QTest::mouseMove(canvas->viewport(), at(from + QPointF(10.2, 2.1)));
            QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {},
                                at(from + QPointF(10.2, 2.1)));
            seen.append(line(QStringLiteral("text x=2")));
            // The move marks the template as modified.
            seen.append(window->windowTitle().endsWith(QLatin1String(" *")) ? QStringLiteral("*")
                                                                            : QStringLiteral("-"));
            // Undo returns the text to x=10 y=5; redo brings back x=20 y=7.
            undo->trigger();
            seen.append(line(QStringLiteral("text x=1")));
            redo->trigger();
            seen.append(line(QStringLiteral("text x=2")));
            // The right arrow nudges the selected object one unit, from x=20 to x=21.
            QTest::keyClick(canvas, Qt::Key_Right);
            seen.append(line(QStringLiteral("text x=2")));

            // The inspector edits the selected object; the text view shows it, and what is
            // typed in the text view shows on the page.
            auto* inspector = window->findChild<QTableWidget*>(QStringLiteral("propertyInspector"));
            auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("designerTabs"));
            // Setting bold to 1 in the inspector appends bold=1 to the object's template line.
            for (int row = 0; inspector && row < inspector->rowCount(); ++row)
                if (inspector->item(row, 0)->text() == QLatin1String("bold"))
                    inspector->item(row, 1)->setText(QStringLiteral("1"));
            // Lets the inspector's edit reach the template text before it is read.
            QCoreApplication::processEvents();
            seen.append(line(QStringLiteral("text x=2")));
            if (tabs) {
                tabs->setCurrentWidget(editor);
                // Text typed in the editor must show on the canvas once the canvas tab is current
                // again.
                editor->setPlainText(editor->toPlainText().replace(QStringLiteral("\"Hola\""),
                                                                   QStringLiteral("\"Adiós\"")));
                tabs->setCurrentWidget(canvas);
                seen.append(object(QStringLiteral("Adiós")) ? QStringLiteral("typed shows")
                                                            : QStringLiteral("typed lost"));
                undo->trigger(); // the typing is one step
                seen.append(line(QStringLiteral("text x=2")));
            }

            // A band's bottom edge drags its height.
            if (QGraphicsItem* again = object(QStringLiteral("Hola"))) {
                // Dragging 5.1 units down from this point grows the title band from height 20 to
                // 25, as expected lists.
                const QPointF edge = again->pos() + QPointF(150, 20);
                QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, at(edge));
                QTest::mouseMove(canvas->viewport(), at(edge + QPointF(0, 5.1)));
                QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {},
                                    at(edge + QPointF(0, 5.1)));
                seen.append(line(QStringLiteral("band title")));
            }

            // The tree names the column; dropping it on the data band adds a text there.
            QTreeWidgetItem* course = nullptr;
            // The last child whose text starts with "curso" is used; its text comes from the
            // template's comment line.
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                    if (tree->topLevelItem(i)->child(j)->text(0).startsWith(QLatin1String("curso")))
                        course = tree->topLevelItem(i)->child(j);
            QGraphicsItem* key = object(QStringLiteral("[Datos 1.Dato001]"));
            if (course && key) {
                seen.append(course->text(0));
                const QModelIndex index = tree->model()->index(
                    course->parent()->indexOfChild(course), 0,
                    tree->model()->index(tree->indexOfTopLevelItem(course->parent()), 0));
                // The mime data come from the tree's own model, as a real drag would carry them.
                std::unique_ptr<QMimeData> data(tree->model()->mimeData({index}));
                // The drop lands 60.2 by 1.2 units into the data band, which gives x=60 y=1 and
                // the default size w=40 h=5.
                const QPoint drop = at(key->pos() + QPointF(60.2, 1.2));
                QDragEnterEvent enter(drop, Qt::CopyAction, data.get(), Qt::LeftButton, {});
                QApplication::sendEvent(canvas->viewport(), &enter);
                QDragMoveEvent move(drop, Qt::CopyAction, data.get(), Qt::LeftButton, {});
                QApplication::sendEvent(canvas->viewport(), &move);
                QDropEvent dropped(drop, Qt::CopyAction, data.get(), Qt::LeftButton, {});
                QApplication::sendEvent(canvas->viewport(), &dropped);
                seen.append(line(QStringLiteral("text x=60")));
                // Undo removes the dropped text, so no line starts with "text x=60" any more.
                undo->trigger();
                seen.append(line(QStringLiteral("text x=60")).isEmpty() ? QStringLiteral("undone")
                                                                        : QStringLiteral("kept"));
            }
            // The tool bar adds a bar code the engine can print, on the selected band.
            if (auto* barcode = window->findChild<QAction*>(QStringLiteral("addBarcode"))) {
                // The new bar code goes on the selected band at x=0 y=0, with type code128 and a
                // sample value, and it shows on the canvas.
                barcode->trigger();
                seen.append(line(QStringLiteral("barcode")));
                seen.append(object(QStringLiteral("Código code128 12345678"))
                                ? QStringLiteral("code shows")
                                : QStringLiteral("code missing"));
            }
            boxes.queueAnswer(false); // "¿Desea guardar los cambios?" No
            window->close();
        });
        frReportManager manager;
        manager.New();
        AssignDataArray(manager, courseRows(3), {}, QStringLiteral("Datos 1"));
        manager.LoadFromFile(path);
        manager.DesignReport();
        manager.ClearDataSets();
        manager.DestroyFR();

        // The entries follow the order of the appends above; a missing control would instead put
        // "missing controls" or "no Hola" into seen.
        const QStringList expected = {
            QStringLiteral("text x=20 y=7 w=40 h=6 value=\"Hola\""),
            QStringLiteral("*"),
            QStringLiteral("text x=10 y=5 w=40 h=6 value=\"Hola\""),
            QStringLiteral("text x=20 y=7 w=40 h=6 value=\"Hola\""),
            QStringLiteral("text x=21 y=7 w=40 h=6 value=\"Hola\""),
            QStringLiteral("text x=21 y=7 w=40 h=6 value=\"Hola\" bold=1"),
            QStringLiteral("typed shows"),
            QStringLiteral("text x=21 y=7 w=40 h=6 value=\"Hola\" bold=1"),
            QStringLiteral("band title height=25"),
            QStringLiteral("curso (Dato002)"),
            QStringLiteral("text x=60 y=1 w=40 h=5 value=\"[Datos 1.Dato002]\""),
            QStringLiteral("undone"),
            QStringLiteral("barcode x=0 y=0 w=40 h=5 type=code128 value=\"12345678\""),
            QStringLiteral("code shows")};
        QCOMPARE(seen, expected);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("text x=10 y=5 w=40 h=6")); // closed without saving
    }
};

QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
