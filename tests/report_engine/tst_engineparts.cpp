/*
 * Tests the report engine's parts one at a time: the template reader and its line-tagged errors,
 * and the decoding of template bytes. It also covers master-detail loop checks in both the reader
 * and the builder, and the splitting of text into literals and bracketed expressions. Value
 * formatting with pictures and the validation of those pictures come next. The query data set is
 * tested for its connection mapping, its filter SQL and its bound key. Most tests pair a _data
 * slot of named rows with a slot that runs one row. The last test fills a database through the
 * shared Fixture and reads it back over ODBC.
 */
#include "report_engine/engine/datasets.h"
#include "report_engine/engine/expression.h"
#include "report_engine/engine/reportbuilder.h"
#include "report_engine/engine/reporttemplate.h"
#include "tests/support/fixture.h"

#include <QtTest>

using namespace frh;

class tst_EngineParts : public QObject
{
    Q_OBJECT

private slots:
    void shippedTemplatesParseCleanly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Cursos") << "Cursos.fr3";
        QTest::newRow("TiempoExtra") << "TiempoExtra.fr3";
    }

    // Both shipped templates must parse with no errors and have title, page footer and data bands
    // on a Letter-sized page.
    void shippedTemplatesParseCleanly()
    {
        QFETCH(QString, name);
        QFile file(qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/FReports/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::vector<TemplateError> errors;
        const auto layout = parseTemplate(QString::fromUtf8(file.readAll()), errors);
        // The message is built only when there is an error, and it shows the first error's line
        // and problem.
        QVERIFY2(errors.empty(), errors.empty() ? ""
                                                : qPrintable(QStringLiteral("line %1: %2")
                                                                 .arg(errors.front().line)
                                                                 .arg(errors.front().problem)));
        QVERIFY(layout->band(Band::Kind::Title));
        QVERIFY(layout->band(Band::Kind::PageFooter));
        QVERIFY(layout->band(Band::Kind::Data));
        // The size in millimetres is rounded to whole numbers, so Letter shows as 216 by 279.
        QCOMPARE(layout->pageSizeMm().toSize(), QSize(216, 279));
    }

    void templateErrorsCarryTheirLines()
    {
        std::vector<TemplateError> errors;
        // Each of the four lines has at least one fault, and the reader keeps going past each one,
        // so errors come back from every line in line order.
        parseTemplate(QStringLiteral("page size=Carta margins=1,2,3\n"
                                     "band data height=0\n"
                                     "  text x=a y=0 w=10 h=5 colour=red\n"
                                     "band footer dataset=Otro height=5\n"),
                      errors);
        QStringList seen;
        for (const TemplateError& error : errors)
            seen.append(QStringLiteral("%1:%2").arg(error.line).arg(error.problem));
        // The second template line yields two errors, for the zero height and the missing dataset,
        // and the third yields a bad number and an unknown property; the order within a line is
        // part of what is compared.
        const QStringList expected = {
            QStringLiteral("1:los márgenes son uno o cuatro números (izq,arr,der,abajo)"),
            QStringLiteral("2:la banda necesita una altura (height) mayor que cero"),
            QStringLiteral("2:la banda necesita el conjunto de datos (dataset)"),
            QStringLiteral("3:\"a\" no es un número válido para x"),
            QStringLiteral("3:text no tiene la propiedad \"colour\""),
            QStringLiteral("4:no hay banda data para el conjunto \"Otro\"")};
        QCOMPARE(seen, expected);
    }

    void impossibleMeasuresAreTemplateErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem");
        const QString band = QStringLiteral("band title height=10\n");
        QTest::newRow("nan") << band + "  text x=nan y=0 w=10 h=5 value=a\n"
                             << 2 << "\"nan\" no es un número válido para x";
        QTest::newRow("infinity") << QStringLiteral("band title height=inf\n") << 1
                                  << "\"inf\" no es un número válido para height";
        QTest::newRow("font size")
            << QStringLiteral("font size=1e300\n") << 1 << "no es un número válido para size";
        QTest::newRow("negative margin")
            << QStringLiteral("page margins=-5\n") << 1 << "márgenes inválidos";
        QTest::newRow("margins wider than the page")
            << QStringLiteral("page size=Letter margins=120,10,120,10\n") + band << 1
            << "los márgenes no dejan espacio en la página";
        QTest::newRow("band taller than the page")
            << QStringLiteral("page size=210x140 margins=10\nband title height=130\n") << 2
            << "la banda mide 130 mm y en la página solo caben 120 mm";
        QTest::newRow("band and page footer taller than the page")
            << QStringLiteral("page size=210x140 margins=10\nband pagefooter height=30\n"
                              "band title height=100\n")
            << 3 << "solo caben 90 mm";
        // x=180 plus w=50 ends at 230 mm, past the page width used when no page line is given.
        QTest::newRow("object right of the page") << band + "  text x=180 y=0 w=50 h=5 value=a\n"
                                                  << 2 << "fuera de la hoja";
        // y1=-20 puts the line's start above the top of its band.
        QTest::newRow("object above the band") << band + "  line x1=0 y1=-20 x2=10 y2=0\n"
                                               << 2 << "fuera de la hoja";
    }

    void impossibleMeasuresAreTemplateErrors()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, problem);
        std::vector<TemplateError> errors;
        parseTemplate(text, errors);
        // Only the first error is checked: its line, and whether its problem contains the row's
        // fragment.
        QVERIFY(!errors.empty());
        QCOMPARE(errors.front().line, line);
        QVERIFY2(errors.front().problem.contains(problem), qPrintable(errors.front().problem));
    }

    void templateFilesInWindows1252AreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // UTF-8 is read as UTF-8 and a leading byte-order mark is dropped; the third row, whose
        // bytes are not valid UTF-8, must decode as Windows-1252.
        QTest::newRow("utf-8") << QByteArray("a\xC3\xB1o \xE2\x82\xAC") << QStringLiteral("año €");
        QTest::newRow("utf-8 with mark")
            << QByteArray("\xEF\xBB\xBF\x61\xC3\xB1o") << QStringLiteral("año");
        QTest::newRow("windows-1252")
            << QByteArray("a\xF1o \x80 \x93Jos\xE9\x94") << QStringLiteral("año € “José”");
    }

    void templateFilesInWindows1252AreRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeTemplate(bytes), text);
    }

    void loopingMasterChainsAreTemplateErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // master=a refers to the band's own set A, so master names match data sets regardless of
        // case.
        QTest::newRow("own master")
            << QStringLiteral("band data dataset=A height=5\n"
                              "band data dataset=A master=a height=5\n")
            << QStringList{
                   QStringLiteral("2:la banda data \"A\" no puede ser maestra de sí misma")};
        // Each band on a cycle gets its own error, with the cycle traced from that band's set back
        // to itself.
        QTest::newRow("two bands")
            << QStringLiteral("band data dataset=A master=B height=5\n"
                              "band data dataset=B master=A height=5\n")
            << QStringList{QStringLiteral("1:la cadena de maestros forma un ciclo (A → B → A)"),
                           QStringLiteral("2:la cadena de maestros forma un ciclo (B → A → B)")};
        // The first band has no master and is not reported, while the fourth reuses set A and
        // closes the loop through C and B.
        QTest::newRow("three data sets")
            << QStringLiteral("band data dataset=A height=5\n"
                              "band data dataset=B master=A height=5\n"
                              "band data dataset=C master=B height=5\n"
                              "band data dataset=A master=C height=5\n")
            << QStringList{
                   QStringLiteral("2:la cadena de maestros forma un ciclo (B → A → C → B)"),
                   QStringLiteral("3:la cadena de maestros forma un ciclo (C → B → A → C)"),
                   QStringLiteral("4:la cadena de maestros forma un ciclo (A → C → B → A)")};
        // Two details that share master B form a tree, not a loop, so no error is expected.
        QTest::newRow("a chain that ends")
            << QStringLiteral("band data dataset=A height=5\n"
                              "band data dataset=B master=A height=5\n"
                              "band data dataset=C master=B height=5\n"
                              "band data dataset=D master=B height=5\n")
            << QStringList{};
    }

    void loopingMasterChainsAreTemplateErrors()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        std::vector<TemplateError> errors;
        parseTemplate(text, errors);
        QStringList seen;
        for (const TemplateError& error : errors)
            seen.append(QStringLiteral("%1:%2").arg(error.line).arg(error.problem));
        QCOMPARE(seen, expected);
    }

    // A layout that never went through the reader: the builder stops at its own bound.
    void theBuilderBoundsMasterDetailNesting()
    {
        // A local data set of two rows whose single field returns the row index.
        class Rows final : public DataSet
        {
        public:
            explicit Rows(const QString& name)
            {
                m_name = name;
                setFields({QStringLiteral("n")});
            }
            bool first() override
            {
                m_row = 0;
                return true;
            }
            bool next() override
            {
                ++m_row;
                return true;
            }
            bool eof(bool& atEnd) override
            {
                atEnd = m_row >= 2;
                return true;
            }
            bool value(int, QVariant& out) override
            {
                out = m_row;
                return true;
            }

        private:
            int m_row = 0;
        };
        auto layout = std::make_shared<ReportTemplate>();
        // Appends a data band of height 5 with the given set, master and template line.
        const auto band = [&](const char* dataSet, const char* master, int line) {
            Band b;
            b.kind = Band::Kind::Data;
            b.height = 5;
            b.line = line;
            b.dataSet = QString::fromLatin1(dataSet);
            b.master = QString::fromLatin1(master);
            layout->bands.push_back(b);
        };
        band("A", "", 1);
        band("B", "A", 2);
        // The third band reuses set A with master B, so A feeds B and B feeds A again.
        band("A", "B", 3);
        Rows a(QStringLiteral("A")), b(QStringLiteral("B"));
        ReportBuilder builder(layout, {{QStringLiteral("a"), &a}, {QStringLiteral("b"), &b}}, {});
        QVERIFY(!builder.build());
        QVERIFY(!builder.hostFailed());
        // Either looping band may be the one reported, so both template lines are accepted.
        QVERIFY(builder.error().line == 2 || builder.error().line == 3);
        QVERIFY2(builder.error().problem.contains(QStringLiteral("niveles de maestro y detalle")),
                 qPrintable(builder.error().problem));

        // A band whose master is its own data set is refused, not skipped.
        layout->bands.clear();
        band("A", "a", 4);
        ReportBuilder own(layout, {{QStringLiteral("a"), &a}}, {});
        QVERIFY(!own.build());
        QCOMPARE(own.error().line, 4);
        QVERIFY(own.error().problem.contains(QStringLiteral("maestra de sí misma")));
    }

    void textsSplitIntoLiteralsAndExpressions()
    {
        QString problem;
        // Doubled brackets give a literal bracket and a pipe separates an expression from its
        // format, so the text splits into four parts: "Total ", the SUM, " h [x] " and PAGE.
        const TextTemplate text = parseText(
            QStringLiteral("Total [SUM(Datos.horas.005)|#,##0.00] h [[x]] [PAGE]"), &problem);
        QVERIFY(problem.isEmpty());
        QCOMPARE(text.parts.size(), size_t(4));
        QCOMPARE(text.parts[0].literal, QStringLiteral("Total "));
        // Parts refer to expressions by an index into text.expressions.
        const Expression& sum = text.expressions[size_t(text.parts[1].expression)];
        QCOMPARE(int(sum.kind), int(Expression::Kind::Aggregate));
        QCOMPARE(int(sum.aggregate), int(Expression::Aggregate::Sum));
        QCOMPARE(sum.name, QStringLiteral("Datos.horas.005"));
        QCOMPARE(sum.format, QStringLiteral("#,##0.00"));
        QCOMPARE(text.parts[2].literal, QStringLiteral(" h [x] "));
        QCOMPARE(int(text.expressions[size_t(text.parts[3].expression)].kind),
                 int(Expression::Kind::Page));
        // An opening bracket with no closing one sets the problem instead of printing as text.
        parseText(QStringLiteral("abierto [Datos.x"), &problem);
        QVERIFY(problem.contains(QLatin1String("falta \"]\"")));
    }

    void valuesPrintWithTheirPictures_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // #,##0.00 groups thousands with commas and keeps two decimals, so 1234567.5 prints as
        // 1,234,567.50.
        QTest::newRow("grouped") << QVariant(1234567.5) << "#,##0.00"
                                 << "1,234,567.50";
        QTest::newRow("negative") << QVariant(-1234.5) << "#,##0.00"
                                  << "-1,234.50";
        // -0.001 rounds to 0.00 and prints without a minus sign.
        QTest::newRow("rounds to zero") << QVariant(-0.001) << "0.00"
                                        << "0.00";
        QTest::newRow("integer picture") << QVariant(7.6) << "0"
                                         << "8";
        // A string that reads as a number, leading blank included, is formatted as a number; text
        // that does not, like n/a, prints unchanged.
        QTest::newRow("number as text") << QVariant(QStringLiteral(" 12.5")) << "0.00"
                                        << "12.50";
        QTest::newRow("text with picture") << QVariant(QStringLiteral("n/a")) << "0.00"
                                           << "n/a";
        QTest::newRow("null") << QVariant() << "0.00"
                              << "";
        // Dates with no picture print as day/month/year, and a null value or an invalid date
        // prints empty.
        QTest::newRow("date") << QVariant(QDate(2024, 3, 9)) << ""
                              << "09/03/2024";
        QTest::newRow("empty date") << QVariant(QDate()) << ""
                                    << "";
        // In date pictures nn is minutes; a datetime at midnight prints only its date.
        QTest::newRow("date picture")
            << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5))) << "dd/mm/yyyy hh:nn"
            << "09/03/2024 14:05";
        QTest::newRow("midnight") << QVariant(QDateTime(QDate(2024, 3, 9), QTime(0, 0))) << ""
                                  << "09/03/2024";
        // With no picture a double prints in its shortest form, so 0.1 + 0.2 shows 0.3.
        QTest::newRow("double") << QVariant(2.50) << ""
                                << "2.5";
        QTest::newRow("logical") << QVariant(true) << ""
                                 << "Sí";
        QTest::newRow("upper") << QVariant(QStringLiteral("pérez")) << "upper"
                               << "PÉREZ";
        QTest::newRow("value read as 8.3") << QVariant(8.3) << ""
                                           << "8.3";
        QTest::newRow("sum noise") << QVariant(0.1 + 0.2) << ""
                                   << "0.3";
        QTest::newRow("currency") << QVariant(1234.5) << "$#,##0.00"
                                  << "$1,234.50";
        QTest::newRow("percent") << QVariant(0.256) << "0%"
                                 << "26%";
        // Text in double quotes is copied into the output as it stands.
        QTest::newRow("quoted text") << QVariant(3.0) << "0 \"días\""
                                     << "3 días";
        // Semicolons split the picture into positive, negative and zero forms; the negative form
        // prints the value without its sign.
        QTest::newRow("negative section") << QVariant(-5.0) << "$#,##0.00;($#,##0.00)"
                                          << "($5.00)";
        QTest::newRow("zero section") << QVariant(0.0) << "#,##0.00;-#,##0.00;\"-\""
                                      << "-";
        QTest::newRow("optional decimals") << QVariant(2.5) << "0.##"
                                           << "2.5";
        // Month and day names are Spanish and lowercase, and mmm gives the three-letter
        // abbreviation.
        QTest::newRow("month abbreviation") << QVariant(QDate(2026, 1, 31)) << "dd-mmm-yyyy"
                                            << "31-ene-2026";
        QTest::newRow("short date")
            << QVariant(QDateTime(QDate(2026, 3, 4), QTime(10, 25))) << "d/m/yy"
            << "4/3/26";
        QTest::newRow("spanish names")
            << QVariant(QDate(2026, 12, 12)) << "dddd d \"de\" mmmm \"de\" yyyy"
            << "sábado 12 de diciembre de 2026";
        // mm right after hh is read as minutes, not as the month.
        QTest::newRow("hours and minutes as m")
            << QVariant(QDateTime(QDate(2026, 3, 4), QTime(9, 7))) << "hh:mm"
            << "09:07";
        // A number picture on a date is ignored and the plain date form is used.
        QTest::newRow("number picture on a date") << QVariant(QDate(2026, 3, 4)) << "0.00"
                                                  << "04/03/2026";
    }

    void valuesPrintWithTheirPictures()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(formatValue(value, format), text);
    }

    // Each bad picture must be reported by pictureProblem and, once put into a template, give
    // exactly one error on the text's line.
    void unusablePicturesAreTemplateErrors_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown letters") << "xyz"
                                         << "no es válido en el formato de fecha";
        QTest::newRow("five d") << "ddddd"
                                << "no es válido en el formato de fecha";
        QTest::newRow("three y") << "dd/mm/yyy"
                                 << "no es válido en el formato de fecha";
        QTest::newRow("unquoted text in a number") << "0 dias"
                                                   << "el texto va entre comillas";
        QTest::newRow("four sections") << "0;0;0;0"
                                       << "más de tres secciones";
        QTest::newRow("open quote") << "0 \"días"
                                    << "falta cerrar las comillas";
        QTest::newRow("no field at all") << "--"
                                         << "no reconocido";
    }

    void unusablePicturesAreTemplateErrors()
    {
        QFETCH(QString, format);
        QFETCH(QString, problem);
        QVERIFY2(pictureProblem(format).contains(problem), qPrintable(pictureProblem(format)));
        std::vector<TemplateError> errors;
        // Quotes in the picture are doubled so the value stays a single quoted template value: 0
        // "días becomes 0 ""días.
        parseTemplate(QStringLiteral("band title height=10\n  text x=0 y=0 w=50 h=5 "
                                     "value=\"[TITULO|%1]\"\n")
                          .arg(QString(format).replace(u'"', QLatin1String("\"\""))),
                      errors);
        QCOMPARE(errors.size(), size_t(1));
        QCOMPARE(errors.front().line, 2);
        // A valid picture of each kind gives an empty problem.
        for (const char* fine : {"#,##0.00", "dd/mm/yyyy hh:nn", "upper", "0%", "mmmm"})
            QVERIFY2(pictureProblem(QString::fromLatin1(fine)).isEmpty(), fine);
    }

    void connectionTextsBecomeDriverTargets_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("database");
        // An SQLite provider opens the file itself with QSQLITE, while a DRIVER string passes
        // through to QODBC unchanged.
        QTest::newRow("embedded") << "Provider=SQLITE;Data Source=/datos/nomina.db"
                                  << "QSQLITE"
                                  << "/datos/nomina.db";
        QTest::newRow("odbc") << "DRIVER=SQLite3;Database=/datos/n.db"
                              << "QODBC"
                              << "DRIVER=SQLite3;Database=/datos/n.db";
#ifndef Q_OS_WIN
        // Server logins become an ODBC connection string with server, database and credentials,
        // and a trusted connection flag is carried over; these rows are left out on Windows.
        QTest::newRow("sql login")
            << "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial "
               "Catalog=nomina;"
               "Data Source=SRV\\INST;Use Procedure for Prepare=1;Auto Translate=True;Packet "
               "Size=4096"
            << "QODBC"
            << "DRIVER={FreeTDS};TDS_Version=7.4;SERVER=SRV\\INST;DATABASE=nomina;UID=sa;PWD=pw;";
        QTest::newRow("windows login") << "PROVIDER=SQLOLEDB; OLE DB Services = -2; SERVER=srv; "
                                          "DATABASE=nomina; Trusted_Connection=yes"
                                       << "QODBC"
                                       << "DRIVER={FreeTDS};TDS_Version=7.4;SERVER=srv;DATABASE="
                                          "nomina;Trusted_Connection=yes;";
#endif
    }

    void connectionTextsBecomeDriverTargets()
    {
        QFETCH(QString, connection);
        QFETCH(QString, driver);
        QFETCH(QString, database);
        QString problem;
        const QueryDataSet::Target target = QueryDataSet::targetFor(connection, &problem);
        QVERIFY(problem.isEmpty());
        QCOMPARE(target.driver, driver);
        QCOMPARE(target.databaseName, database);
    }

    void theFilterIsABoundCondition()
    {
        // {filter} becomes a placeholder condition on the key column, or 1=1 when there is no key;
        // SQL without {filter} is wrapped in a subquery named q and filtered on the q column.
        QCOMPARE(
            QueryDataSet::filteredSql(QStringLiteral("select a from t where {filter} order by a"),
                                      QStringLiteral("llave")),
            QStringLiteral("select a from t where llave = ? order by a"));
        QCOMPARE(
            QueryDataSet::filteredSql(QStringLiteral("select a from t where {filter}"), QString()),
            QStringLiteral("select a from t where 1=1"));
        QCOMPARE(
            QueryDataSet::filteredSql(QStringLiteral("select a from t"), QStringLiteral("llave")),
            QStringLiteral("select * from (select a from t) q where q.llave = ?"));
    }

    void queriesRunThroughOdbcWithTheKeyBound_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("ok");
        // The filter is column=value and the value is bound as a parameter, so text after the key
        // stays part of the value and matches no row.
        QTest::newRow("own key") << "llave=130911" << 2 << true;
        QTest::newRow("quote trick") << "llave=130911' or '1'='1" << 0 << true;
        // An empty filter returns all three rows.
        QTest::newRow("no filter") << "" << 3 << true;
        // A column outside the allowed list, or anything that is not a plain column name before
        // the equals sign, makes load fail.
        QTest::newRow("column not allowed") << "empresa=1" << 0 << false;
        QTest::newRow("expression as column") << "1=1 or llave" << 0 << false;
    }

    void queriesRunThroughOdbcWithTheKeyBound()
    {
        QFETCH(QString, filter);
        QFETCH(int, rows);
        QFETCH(bool, ok);
        quor::testing::Fixture fixture;
        // Three rows, two of them with key 130911.
        fixture.insert(QStringLiteral("rhreportes"), {{"llave", "130911"}, {"campo01", 1}});
        fixture.insert(QStringLiteral("rhreportes"), {{"llave", "130911"}, {"campo01", 2}});
        fixture.insert(QStringLiteral("rhreportes"), {{"llave", "130912"}, {"campo01", 3}});
        QueryDataSet query(QStringLiteral("rhreportes"));
        // The last argument lists the only columns a filter may name.
        const bool loaded = query.load(
            QStringLiteral("DRIVER=SQLite3;Database=") + fixture.databasePath(),
            QStringLiteral("select llave, campo01 from rhreportes where {filter} order by campo01"),
            filter, {QStringLiteral("llave")});
        QCOMPARE(loaded, ok);
        if (!ok) {
            QVERIFY(
                query.error().contains(QLatin1String("no corresponde a una columna permitida")));
            return;
        }
        QCOMPARE(query.fields(), QStringList({QStringLiteral("llave"), QStringLiteral("campo01")}));
        int count = 0;
        bool atEnd = false;
        query.first();
        // Counts rows by walking the cursor with first, eof and next, with eof checked before each
        // row.
        for (query.eof(atEnd); !atEnd; query.next(), query.eof(atEnd))
            ++count;
        QCOMPARE(count, rows);
        // The table still holds its three rows after the query has run.
        QCOMPARE(fixture.db().scalar(QStringLiteral("select count(*) from rhreportes")).toInt(), 3);
    }
};

QTEST_MAIN(tst_EngineParts)
#include "tst_engineparts.moc"
