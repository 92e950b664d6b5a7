/*
 * Tests GeneraFastReports and its helpers with the report engine's preview replaced by a recording
 * callback. Each test builds a testing::Fixture, which supplies the folder and database the calls
 * use, and a RecordingMessageService, which captures message boxes and gives back queued answers.
 * Most tests also build a Presenter, which registers itself through setReportPresenter.
 * GeneraFastReports fills the engine and hands it to that callback, which records the data sets,
 * filter and variables and can export a PDF that pdfText reads back. After every test, cleanup
 * checks that the engine library is unloaded and clears any library path a test set.
 */
#include "framework/messageservice.h"
#include "reports/generafastreports.h"
#include "tests/support/fixture.h"

#include <QtTest>

using namespace quor;

namespace {

// Runs pdftotext with -layout, writing to standard output, and waits up to 30 seconds. Layout mode
// keeps one band's fields on one line, so a check such as "1021 PÉREZ JUAN" can match text that
// came from two fields. If the tool fails, whatever was read is returned, possibly empty, and the
// caller's contains check then fails with that text printed.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Creates FReports under the folder first, because the file open fails without it. QVERIFY here
// records a failure and returns from this helper, not from the calling test.
void writeTemplate(const QString& dir, const QString& name, const QString& text)
{
    QDir(dir).mkpath(QStringLiteral("FReports"));
    QFile file(QDir(dir).filePath(QStringLiteral("FReports/") + name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Stands in for the preview/designer: records what the engine holds and, when asked, writes
// the report to a PDF without a window.
struct Presenter
{
    // Number of times the engine reached the preview; tests expect 0 when the call stops before
    // the engine.
    int calls = 0;
    // Mode of the last call: true for the designer, false for the preview.
    bool design = false;
    // The engine's global data set list, which the tests expect in the form "name|field;field;".
    QString dataSets;
    QString filter;
    QHash<QString, QVariant> variables;
    // Export path; when it is empty the callback only records and prints nothing.
    QString pdf;

    explicit Presenter(QString exportTo = {}) : pdf(std::move(exportTo))
    {
        // Every field except calls is overwritten on each call, so after several calls only the
        // last call's values remain.
        setReportPresenter([this](frReportManager& manager, bool designMode) {
            ++calls;
            design = designMode;
            dataSets = manager.GetGlobalDSList();
            filter = manager.GetProperty(QStringLiteral("rhreportes"), QStringLiteral("filter"))
                         .toString();
            // Only these four names are read, looked up with this exact case, so other variables
            // never appear in the hash.
            for (const char* name : {"TITULO", "LLave", "Fecha", "Nombre.Empresa"})
                variables.insert(QString::fromLatin1(name),
                                 manager.GetVariable(QString::fromLatin1(name)));
            // Silent mode is set before PrepareReport so no window opens. Export runs only when
            // preparation succeeds, so a failed preparation leaves no file and pdfText then
            // returns no report text.
            if (!pdf.isEmpty()) {
                manager.EngineOptions->SetSilentMode(true);
                if (manager.PrepareReport())
                    manager.DoExport(pdf);
            }
        });
    }
    // Clears the callback so that a later call cannot reach this destroyed object through the
    // captured this.
    ~Presenter() { setReportPresenter({}); }
};

// Two rows of three values each; the tests expect them to arrive as data set "Datos 1" with fields
// Dato001;Dato002;Dato003;.
ReportRows threeColumnRows()
{
    return {{QStringLiteral("C1"), QStringLiteral("Primeros auxilios"), 8},
            {QStringLiteral("C2"), QStringLiteral("Montacargas"), 16}};
}

} // namespace

class tst_GeneraFastReports : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Every test must leave the engine library unloaded, whether it succeeded, was cancelled
        // or threw.
        QVERIFY(!frReportManager::isLoaded());
        frReportManager::setLibraryOverride({});
    }

    // Without names, each column becomes Dato plus a three-digit position, each followed by a
    // semicolon. With names, each given name is kept as written, blanks included, and gets a dot
    // and its position, as in "nombre completo.002;". With no rows the list is empty.
    void fieldLists_data()
    {
        QTest::addColumn<ReportRows>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("fields");
        QTest::newRow("three values")
            << ReportRows{{1, 2, 3}, {4, 5, 6}} << QStringList{} << "Dato001;Dato002;Dato003;";
        QTest::newRow("no rows") << ReportRows{} << QStringList{} << "";
        QTest::newRow("names") << ReportRows{{1, 2}} << QStringList{"codigo", "nombre completo"}
                               << "codigo.001;nombre completo.002;";
    }

    void fieldLists()
    {
        QFETCH(ReportRows, rows);
        QFETCH(QStringList, names);
        QFETCH(QString, fields);
        QCOMPARE(dataArrayFieldList(rows, names), fields);
    }

    void changeUpper_data()
    {
        QTest::addColumn<QString>("text");
        // Worked cases follow. With the argument omitted everything is lowercased. With true, each
        // word's first letter is capitalized and the rest lowercased. With false, only the first
        // letter of the text is capitalized. A leading blank is kept and the first letter after it
        // is capitalized.
        QTest::addColumn<int>("mode"); // -1 omitted, 0 false, 1 true
        QTest::addColumn<QString>("expected");
        QTest::newRow("omitted") << "Nombre COMPLETO" << -1 << "nombre completo";
        QTest::newRow("true") << "nOMBRE cOMPLETO dEL eMPLEADO" << 1
                              << "Nombre Completo Del Empleado";
        QTest::newRow("false") << "nOMBRE cOMPLETO" << 0 << "Nombre completo";
        QTest::newRow("leading blank") << " codigo" << 1 << " Codigo";
    }

    void changeUpper()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        // Maps the int column to an empty optional or to an optional bool.
        QCOMPARE(ChangeUpper(text, mode < 0 ? std::nullopt : std::optional<bool>(mode == 1)),
                 expected);
    }

    // A null value becomes 0 for Integer and Decimal, an empty string for Text, and an invalid
    // QDate for Date and DateTime. Float and Bool nulls stay an invalid QVariant.
    void adoValTypeReplacesNullsByColumnType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("integer") << int(ColumnType::Integer) << QVariant(0);
        QTest::newRow("numeric") << int(ColumnType::Decimal) << QVariant(0);
        QTest::newRow("text") << int(ColumnType::Text) << QVariant(QString(QLatin1String("")));
        QTest::newRow("date-time") << int(ColumnType::DateTime) << QVariant(QDate());
        QTest::newRow("date") << int(ColumnType::Date) << QVariant(QDate());
        QTest::newRow("float") << int(ColumnType::Float) << QVariant();
        QTest::newRow("logical") << int(ColumnType::Bool) << QVariant();
    }

    void adoValTypeReplacesNullsByColumnType()
    {
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        const QVariant value = AdoValType(Field(QStringLiteral("x"), ColumnType(type), QVariant()));
        // The type is compared separately so a null replaced by a value of the wrong type fails
        // even where QVariant equality would convert.
        QCOMPARE(value.typeId(), expected.typeId());
        QCOMPARE(value, expected);
        // A value that is not null passes through unchanged for every column type.
        QCOMPARE(AdoValType(Field(QStringLiteral("x"), ColumnType(type), 7)), QVariant(7));
    }

    // Column names of a single recordset are lowercased and numbered, so "Nombre Completo" becomes
    // "nombre completo.002", in the data set Datos.
    void aRecordsetBecomesDatosWithLowerCaseNumberedFields()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        auto rows = std::make_shared<ResultSet>();
        rows->columns = {QStringLiteral("CODIGO"), QStringLiteral("Nombre Completo")};
        rows->types = {ColumnType::Integer, ColumnType::Text};
        rows->appendRows({{1021, QStringLiteral("PÉREZ JUAN")}, {1022, QStringLiteral("RUIZ ANA")}});
        Recordset recordset(rows);
        // Both rows have already been read here; the test expects both of them in the PDF, so the
        // copy must start from the first row.
        recordset.moveNext(); // a caller that already walked it still prints every row
        recordset.moveNext();
        // The template names its fields by the lowercase numbered names the copy produces.
        writeTemplate(fixture.dir(), QStringLiteral("Lista.fr3"),
                      QStringLiteral("band data dataset=Datos height=6\n"
                                     "  text x=0 y=0 w=120 h=6 value=\"[Datos.codigo.001] "
                                     "[Datos.nombre completo.002]\"\n"));
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("lista.pdf"));
        Presenter presenter(pdf);
        QVERIFY(
            GeneraFastReports(QStringLiteral("Lista.fr3"), {}, ReportSource::single(recordset)));
        QCOMPARE(presenter.dataSets, QStringLiteral("Datos|codigo.001;nombre completo.002;"));
        QVERIFY(!recordset.isOpen()); // a single recordset is closed by the copy
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("1021 PÉREZ JUAN")) &&
                     text.contains(QStringLiteral("1022 RUIZ ANA")),
                 qPrintable(text));
        // A successful print shows no message box.
        QVERIFY(boxes.messages().isEmpty());
    }

    // A named source keeps its name, here Datos. A row of all nulls prints "E=0; T=; F=; R=;": the
    // integer becomes 0 and the text, date and float fields print blank. In the second row the
    // date prints as day/month/year, so 9 March 2024 gives 09/03/2024.
    void nullsReachTheReportReplaced()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        auto rows = std::make_shared<ResultSet>();
        rows->columns = {QStringLiteral("entero"), QStringLiteral("texto"), QStringLiteral("fecha"),
                         QStringLiteral("real")};
        rows->types = {ColumnType::Integer, ColumnType::Text, ColumnType::DateTime,
                       ColumnType::Float};
        rows->appendRows({{QVariant(), QVariant(), QVariant(), QVariant()},
                      {5, QStringLiteral("abc"), QDateTime(QDate(2024, 3, 9), QTime(0, 0)), 1.5}});
        Recordset recordset(rows);
        writeTemplate(
            fixture.dir(), QStringLiteral("Nulos.fr3"),
            QStringLiteral(
                "band data dataset=Datos height=6\n"
                "  text x=0 y=0 w=190 h=6 value=\"E=[Datos.entero.001]; T=[Datos.texto.002]; "
                "F=[Datos.fecha.003]; R=[Datos.real.004];\"\n"));
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("nulos.pdf"));
        Presenter presenter(pdf);
        QVERIFY(GeneraFastReports(QStringLiteral("Nulos.fr3"), {},
                                  ReportSource::named({{QStringLiteral("Datos"), &recordset}})));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QLatin1String("E=0; T=; F=; R=;")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("E=5; T=abc; F=09/03/2024; R=1.5;")),
                 qPrintable(text));
        QVERIFY(boxes.messages().isEmpty());
    }

    // Text values are trimmed and wrapped in single quotes, so "  ACME  " reaches the engine as
    // 'ACME'. Integer 0 arrives as a LongLong and dates arrive unchanged. TITULO is given twice:
    // the later value wins, and its leading blank is trimmed.
    void variablesArriveInOrderTextsTrimmedAndQuoted()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        Presenter presenter;
        const GeneralVariables variables = {
            {QStringLiteral("Nombre.Empresa"), QStringLiteral("  ACME  ")},
            {QStringLiteral("LLave"), 0},
            {QStringLiteral("Fecha"), QDate(2024, 5, 1)},
            {QStringLiteral("TITULO"), QStringLiteral("PRIMERO")},
            {QStringLiteral("TITULO"), QStringLiteral(" CURSOS POR TRABAJADOR")}};
        // The positional arguments are the template, the rows, an empty source, design false and
        // the variable list.
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), threeColumnRows(), {}, false,
                                  variables));
        QCOMPARE(presenter.calls, 1);
        QVERIFY(!presenter.design);
        // Rows passed without a source become the data set "Datos 1".
        QCOMPARE(presenter.dataSets, QStringLiteral("Datos 1|Dato001;Dato002;Dato003;"));
        QCOMPARE(presenter.variables.value(QStringLiteral("Nombre.Empresa")),
                 QVariant(QStringLiteral("'ACME'")));
        QCOMPARE(presenter.variables.value(QStringLiteral("LLave")).toInt(), 0);
        QCOMPARE(presenter.variables.value(QStringLiteral("LLave")).typeId(), QMetaType::LongLong);
        QCOMPARE(presenter.variables.value(QStringLiteral("Fecha")), QVariant(QDate(2024, 5, 1)));
        // The engine keeps the last value given for a name: the list was passed in order.
        QCOMPARE(presenter.variables.value(QStringLiteral("TITULO")),
                 QVariant(QStringLiteral("'CURSOS POR TRABAJADOR'")));
        QVERIFY(boxes.messages().isEmpty());
    }

    // With a missing template, a No answer gives a YesNo question and then a Stop message, and the
    // call returns false. The broken library path makes any engine load fail, so a false result
    // without a throw shows the question comes before the load.
    void aMissingTemplateAnsweredNoCancelsBeforeLoadingTheEngine()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        boxes.queueAnswer(false);
        Presenter presenter;
        // Loading the engine would fail loudly with this library path.
        frReportManager::setLibraryOverride(QStringLiteral("/nonexistent/libFrSystH.so"));
        QVERIFY(!GeneraFastReports(QStringLiteral("NoExiste.fr3"), threeColumnRows()));
        QCOMPARE(presenter.calls, 0);
        QCOMPARE(boxes.messages().size(), 2);
        QCOMPARE(boxes.messages().at(0).kind, MessageService::Kind::YesNo);
        QCOMPARE(boxes.messages().at(0).text,
                 QStringLiteral("¿ No Existe el reporte, desea crear uno nuevo ?"));
        QCOMPARE(boxes.messages().at(0).title, QStringLiteral("Seleccione"));
        QCOMPARE(boxes.messages().at(1).kind, MessageService::Kind::Stop);
        QCOMPARE(boxes.messages().at(1).text, QStringLiteral("Proceso Cancelado"));
        QCOMPARE(boxes.messages().at(1).title, QStringLiteral("Atencion"));
    }

    // With a Yes answer the designer opens with the rows loaded. Only the question is shown.
    void aMissingTemplateAnsweredYesOpensTheDesignerWithTheData()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        boxes.queueAnswer(true);
        Presenter presenter;
        QVERIFY(GeneraFastReports(QStringLiteral("NoExiste.fr3"), threeColumnRows()));
        QCOMPARE(presenter.calls, 1);
        QVERIFY(presenter.design);
        QCOMPARE(presenter.dataSets, QStringLiteral("Datos 1|Dato001;Dato002;Dato003;"));
        QCOMPARE(boxes.messages().size(), 1);
    }

    // Passing true for design opens the designer, with no message box shown.
    void designArgumentOpensTheDesigner()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        Presenter presenter;
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), threeColumnRows(), {}, true));
        QVERIFY(presenter.design);
        QVERIFY(boxes.messages().isEmpty());
    }

    // With neither rows nor a source, a Stop message is shown, the presenter is never reached and
    // the call returns false. Cleanup then checks the engine was unloaded.
    void noDataShowsTheMessageAndUnloads()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        Presenter presenter;
        QVERIFY(!GeneraFastReports(QStringLiteral("Cursos.fr3")));
        QCOMPARE(presenter.calls, 0);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages().first().kind, MessageService::Kind::Stop);
        QCOMPARE(boxes.messages().first().text, QStringLiteral("No paso datos a imprimir"));
        QCOMPARE(boxes.messages().first().title, QStringLiteral("Proceso cancelado"));
    }

    void theFilteredReportReadsOnlyItsKey_data()
    {
        // The application form passes no rows at all: its template reads them.
        QTest::addColumn<ReportRows>("rows");
        QTest::newRow("with rows") << ReportRows{{QStringLiteral("x")}};
        QTest::newRow("without rows") << ReportRows{};
    }

    void theFilteredReportReadsOnlyItsKey()
    {
        QFETCH(ReportRows, rows);
        testing::Fixture fixture;
        RecordingMessageService boxes;
        // Two rows share the table: key 130977 with campo01 501, and key 1309100 with campo01 999.
        // The later absence of 999 shows that only the row with the exact key is read.
        fixture.insert(QStringLiteral("rhreportes"),
                       {{"llave", "130977"}, {"empresa", 1}, {"campo01", 501}, {"campo02", 3}});
        fixture.insert(QStringLiteral("rhreportes"),
                       {{"llave", "1309100"}, {"empresa", 1}, {"campo01", 999}, {"campo02", 4}});
        // The query line's filter=llave names the key column. The test expects the engine's filter
        // property for this query to read "llave=130977".
        writeTemplate(
            fixture.dir(), QStringLiteral("Permiso.Fr3"),
            QStringLiteral("query name=rhreportes connection=ADODatabase1 filter=llave "
                           "sql=\"select campo01, campo02 from rhreportes where {filter}\"\n"
                           "band data dataset=rhreportes height=6\n"
                           "  text x=0 y=0 w=120 h=6 value=\"Empleado [rhreportes.campo01] dias "
                           "[rhreportes.campo02]\"\n"));
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("permiso.pdf"));
        Presenter presenter(pdf);
        // After the variables come the filter flag "S", the table name, the key value and the
        // connection string for the fixture's database.
        QVERIFY(GeneraFastReports(
            QStringLiteral("Permiso.Fr3"), rows, {}, false, {}, QStringLiteral("S"),
            QStringLiteral("rhreportes"), QStringLiteral("130977"),
            QStringLiteral("Provider=SQLITE;Data Source=") + fixture.databasePath()));
        QCOMPARE(presenter.filter, QStringLiteral("llave=130977"));
        const QString text = pdfText(pdf);
        // The failure message adds the text of any message boxes, which explains a missing row.
        QVERIFY2(text.contains(QLatin1String("Empleado 501 dias 3")),
                 qPrintable(text + boxes.texts().join(u'\n')));
        QVERIFY(!text.contains(QLatin1String("999")));
        QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    }

    void aFilterFlagOtherThanSIsIgnored()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        Presenter presenter;
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), threeColumnRows(), {}, false, {},
                                  QStringLiteral("N"), QStringLiteral("rhreportes"),
                                  QStringLiteral("1")));
        // With flag "N" the filter property stays empty.
        QVERIFY(presenter.filter.isEmpty());
    }

    void aMissingEngineLibraryStopsTheCall()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        Presenter presenter;
        frReportManager::setLibraryOverride(QStringLiteral("/nonexistent/libFrSystH.so"));
        // A missing library throws ReportError with subcode 2012 and that description. QFAIL fires
        // only if the call returns normally. Either way the presenter must not have run.
        try {
            GeneraFastReports(QStringLiteral("Cursos.fr3"), threeColumnRows());
            QFAIL("the call went on without the engine");
        } catch (const ReportError& error) {
            QCOMPARE(error.subcode.toInt(), 2012);
            QCOMPARE(error.description.toString(), QStringLiteral("Can not load FRH library"));
        }
        QCOMPARE(presenter.calls, 0);
    }

    // The first lookup is made before any local copy exists and returns the path beside the
    // executable. Once a copy is written in the fixture's FReports, that copy's path wins.
    // Nada.fr3 resolves to the fixture folder path.
    void templatesAreFoundInTheWorkingFolderFirst()
    {
        testing::Fixture fixture;
        const QString beside = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("FReports/Cursos.fr3"));
        QCOMPARE(reportTemplatePath(QStringLiteral("Cursos.fr3")), beside);
        writeTemplate(fixture.dir(), QStringLiteral("Cursos.fr3"),
                      QStringLiteral("report title=\"local\"\n"));
        QCOMPARE(reportTemplatePath(QStringLiteral("Cursos.fr3")),
                 QDir(fixture.dir()).absoluteFilePath(QStringLiteral("FReports/Cursos.fr3")));
        QCOMPARE(reportTemplatePath(QStringLiteral("Nada.fr3")),
                 QDir(fixture.dir()).absoluteFilePath(QStringLiteral("FReports/Nada.fr3")));
    }

    void publicReportValuesLiveForTheCall()
    {
        testing::Fixture fixture;
        RecordingMessageService boxes;
        QVariant during;
        // The callback reads nRegistros while the report runs. It is cleared right after the call
        // so it cannot run in a later test.
        setReportPresenter([&](frReportManager&, bool) {
            during = ReportHost::publicValue(QStringLiteral("nRegistros"));
        });
        QVERIFY(GeneraFastReports(QStringLiteral("Cursos.fr3"), threeColumnRows()));
        setReportPresenter({});
        // During the call nRegistros is false; afterwards it is invalid again. nValueRelation is
        // still false after the call.
        QCOMPARE(during, QVariant(false));
        QVERIFY(!ReportHost::publicValue(QStringLiteral("nRegistros")).isValid());
        QCOMPARE(ReportHost::publicValue(QStringLiteral("nValueRelation")), QVariant(false));
    }
};

QTEST_MAIN(tst_GeneraFastReports)
#include "tst_generafastreports.moc"
