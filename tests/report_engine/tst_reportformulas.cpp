/*
 * Checks the expression language in template texts and conditions. It covers bracketed expressions
 * evaluated per data row, totals like SUM and COUNT inside expressions, and visible= conditions
 * that drop objects and bands. It also checks that malformed expressions fail the build with a
 * line and message, and which values Formula::isTrue counts as true. Most cases place one text
 * object through templateWith over the two workers and compare the first page's texts in row
 * order.
 */
#include "report_engine/engine/formula.h"
#include "tests/report_engine/layoutfixture.h"

#include <QtTest>

using namespace frh;
using namespace frh::layouttest;

namespace {

const QStringList Fields = {QStringLiteral("nombre.001"), QStringLiteral("sexo.002"),
                            QStringLiteral("horas.003"),  QStringLiteral("tarifa.004"),
                            QStringLiteral("nota.005"),   QStringLiteral("ingreso.006")};

// Two workers: a woman with text hours and no note, a man with a note.
std::vector<QVariantList> workers()
{
    // Ana's hours are the text "9.5" and her note is a null QVariant. Expressions must therefore
    // read numeric text as a number and null as empty.
    return {{QStringLiteral("Ana Ruiz"), QStringLiteral("F"), QStringLiteral("9.5"), 100,
             QVariant(), QDate(2026, 1, 31)},
            {QStringLiteral("Luis Peña"), QStringLiteral("M"), 8.25, 80.5,
             QStringLiteral("Turno nocturno"), QDate(2024, 2, 29)}};
}

QString templateWith(const QString& value, const QString& extra = {})
{
    return QStringLiteral("page size=210x200 margins=10\n"
                          "band data dataset=Datos height=6\n"
                          "  text x=0 y=0 w=150 h=6 value=\"%1\" %2\n")
        .arg(value, extra);
}

} // namespace

class tst_ReportFormulas : public QObject
{
    Q_OBJECT

private slots:
    void textsComputeWithExpressions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("printed"); // one per worker
        QTest::newRow("article by sex")
            << "[IF(Datos.sexo.002 = 'F', 'la', 'el')] C. [Datos.nombre.001]"
            << QStringList{"la C. Ana Ruiz", "el C. Luis Peña"};
        // Worked values: 9.5 × 100 = 950, and 8.25 × 80.5 = 664.125, which the picture prints as
        // $664.13. Ana's text hours still multiply.
        QTest::newRow("amount with picture") << "[Datos.horas.003 * Datos.tarifa.004|$#,##0.00]"
                                             << QStringList{"$950.00", "$664.13"};
        // * binds tighter than -, so 10 - 2 * 3 is 4 while the parenthesised form is 24. The unary
        // minus negates each row's hours.
        QTest::newRow("precedence") << "[10 - 2 * 3] [(10 - 2) * 3] [-Datos.horas.003]"
                                    << QStringList{"4 24 -9.5", "4 24 -8.25"};
        // MID from the fifth character gives "Ruiz" for Ana and " Peña" for Luis, whose leading
        // space TRIM drops. LEN counts characters, so 'año' gives 3.
        QTest::newRow("text functions")
            << "[UPPER(LEFT(Datos.nombre.001, 3))]/[TRIM(MID(Datos.nombre.001, 5))]/[LEN('año')]/"
               "[REPLACE(Datos.nombre.001, ' ', '_')]"
            << QStringList{"ANA/Ruiz/3/Ana_Ruiz", "LUI/Peña/3/Luis_Peña"};
        QTest::newRow("joining") << "[Datos.nombre.001 & ' (' & Datos.sexo.002 & ')']"
                                 << QStringList{"Ana Ruiz (F)", "Luis Peña (M)"};
        // Ana's null note counts as empty; Luis's note prints as is.
        QTest::newRow("empty values") << "[IF(EMPTY(Datos.nota.005), 'sin nota', Datos.nota.005)]"
                                      << QStringList{"sin nota", "Turno nocturno"};
        // Adding a number to a date adds days: 2026-01-31 + 30 is 2026-03-02, and 2024-02-29 + 30
        // is 2024-03-30.
        QTest::newRow("dates")
            << "[FORMAT(Datos.ingreso.006 + 30, 'dd/mm/yyyy')] [YEAR(Datos.ingreso.006)]"
            << QStringList{"02/03/2026 2026", "30/03/2024 2024"};
        // Only Ana passes both tests: 9.5 > 9 and she is not M. ROUND(2.675, 2) must give 2.68
        // even though the nearest double to 2.675 lies just below it.
        QTest::newRow("logic") << "[IF(Datos.horas.003 > 9 AND NOT (Datos.sexo.002 = 'M'), "
                                  "'sí', 'no')] [ROUND(2.675, 2)]"
                               << QStringList{"sí 2.68", "no 2.68"};
        // Names without a dataset are variables from the map given to build. Braces allow a space,
        // and {Nombre Corto} finds the key NOMBRE CORTO, so lookup ignores case.
        QTest::newRow("variables") << "[IF(TITULO <> '', TITULO, 'Sin título')] [{Nombre "
                                      "Corto} & '.']"
                                   << QStringList{"Constancia Maq.", "Constancia Maq."};
        // A dotted name whose first part isn't Datos resolves to the R.F.C.EMPRESA variable
        // instead of failing as a field.
        QTest::newRow("plain names untouched")
            << "[Datos.nombre.001] [R.F.C.Empresa]"
            << QStringList{"Ana Ruiz MNO850101AB1", "Luis Peña MNO850101AB1"};
    }

    void textsComputeWithExpressions()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, printed);
        Rows rows(QStringLiteral("Datos"), Fields, workers());
        const Built built =
            build(templateWith(value), &rows,
                  {{QStringLiteral("TITULO"), QStringLiteral("Constancia")},
                   {QStringLiteral("NOMBRE CORTO"), QStringLiteral("Maq")},
                   {QStringLiteral("R.F.C.EMPRESA"), QStringLiteral("MNO850101AB1")}});
        QVERIFY2(built.report, qPrintable(built.problem));
        QCOMPARE(textsOf(built.report->pages.front()), printed);
    }

    // Totals over both rows: SUM of hours is 9.5 + 8.25 = 17.75, and dividing by COUNT 2 gives
    // 8.875 with the 0.000 picture. Doubling gives 35.5, and MAX − MIN of rates is 100 − 80.5 =
    // 19.5. The footer is the page's last text.
    void totalsTakePartInExpressions()
    {
        Rows rows(QStringLiteral("Datos"), Fields, workers());
        const Built built =
            build(QStringLiteral("band data dataset=Datos height=6\n"
                                 "  text x=0 y=0 w=50 h=6 value=\"[Datos.horas.003]\"\n"
                                 "band footer dataset=Datos height=6\n"
                                 "  text x=0 y=0 w=150 h=6 value=\"[SUM(Datos.horas.003) / "
                                 "COUNT(Datos)|0.000] [SUM(Datos.horas.003) * 2] "
                                 "[MAX(Datos.tarifa.004) - MIN(Datos.tarifa.004)]\"\n"),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        QCOMPARE(textsOf(built.report->pages.front()).last(), QStringLiteral("8.875 35.5 19.5"));
    }

    void conditionsHideObjectsAndBands()
    {
        // Ana is F, so her note is hidden and, with shrink=1, takes no room. Her band is therefore
        // 6 mm and Luis's row starts at 10 + 6 = 16. With only two rows the footer condition is
        // false, so the summary follows Luis's note directly.
        Rows rows(QStringLiteral("Datos"), Fields, workers());
        const Built built = build(
            QStringLiteral("page size=210x200 margins=10\n"
                           "band data dataset=Datos height=12\n"
                           "  text x=0 y=0 w=60 h=6 value=\"[Datos.nombre.001]\"\n"
                           "  text x=0 y=6 w=60 h=6 shrink=1 visible=\"Datos.sexo.002 = 'M'\" "
                           "value=\"Nota: [Datos.nota.005]\"\n"
                           "band footer dataset=Datos height=20 visible=\"COUNT(Datos) > 5\"\n"
                           "  text x=0 y=0 w=60 h=6 value=\"Muchos\"\n"
                           "band summary height=6 visible=\"NOT (COUNT(Datos) > 5)\"\n"
                           "  text x=0 y=0 w=60 h=6 value=\"Fin\"\n"),
            &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const PreparedPage& page = built.report->pages.front();
        QCOMPARE(textsOf(page),
                 (QStringList{"Ana Ruiz", "Luis Peña", "Nota: Turno nocturno", "Fin"}));
        // The hidden note shrinks away; the hidden footer takes no room.
        QCOMPARE(findItem(page, QStringLiteral("Luis Peña"))->rect.top(), 16.0);
        const PreparedItem* note = findItem(page, QStringLiteral("Nota: Turno nocturno"));
        QVERIFY(note->rect.height() < 6);
        QCOMPARE(findItem(page, QStringLiteral("Fin"))->rect.top(), note->rect.bottom());
    }

    void badExpressionsAreTemplateErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing argument")
            << templateWith("[IF(Datos.sexo.002 = 'F', 'la')]") << 3 << "IF lleva 3 argumentos";
        QTest::newRow("dangling operator")
            << templateWith("[Datos.horas.003 +]") << 3 << "falta un valor al final";
        QTest::newRow("unknown function")
            << templateWith("[SUMA(Datos.horas.003)]") << 3 << "función desconocida SUMA";
        QTest::newRow("open parenthesis") << templateWith("[(1 + 2 * 3]") << 3 << "falta \")\"";
        QTest::newRow("open quote")
            << templateWith("[IF(1, 'a', 'b)]") << 3 << "falta cerrar las comillas";
        QTest::newRow("bad picture")
            << templateWith("[FORMAT(Datos.horas.003, 'qq')]") << 3 << "\"qq\" no es válido";
        QTest::newRow("bad condition") << templateWith("x", "visible=\"Datos.sexo.002 = \"") << 3
                                       << "expresión inválida \"Datos.sexo.002 =\"";
        QTest::newRow("unknown field") << templateWith("[Datos.horas.009 * 2]") << 3
                                       << "el conjunto \"Datos\" no tiene el campo \"horas.009\"";
        QTest::newRow("text times a number")
            << templateWith("[Datos.nombre.001 * 2]") << 3
            << "\"*\" necesita números y recibió \"Ana Ruiz\" y \"2\"";
        // YEAR over a text field is rejected in a summary band too, not only in a data band.
        QTest::newRow("date function on text")
            << QStringLiteral("band data dataset=Datos height=6\n"
                              "  text x=0 y=0 w=50 h=6 value=\"a\"\n"
                              "band summary height=6\n"
                              "\n"
                              "  text x=0 y=0 w=50 h=6 value=\"[YEAR(Datos.nombre.001)]\"\n")
            << 5 << "YEAR necesita una fecha";
    }

    void badExpressionsAreTemplateErrors()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, problem);
        Rows rows(QStringLiteral("Datos"), Fields, workers());
        const Built built = build(text, &rows);
        // Only containment of the phrase is checked, so the message may carry more around it.
        QVERIFY(!built.report);
        QCOMPARE(built.line, line);
        QVERIFY2(built.problem.contains(problem), qPrintable(built.problem));
    }

    // Null, false, "0" and blank text are false. The other values shown are true, including the
    // word "no", a fraction below 1 and a date.
    void conditionsAreTrueForValuesThatSaySo_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("truth");
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("zero text") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << false;
        QTest::newRow("number") << QVariant(0.5) << true;
        QTest::newRow("word") << QVariant(QStringLiteral("no")) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("date") << QVariant(QDate(2026, 1, 1)) << true;
    }

    void conditionsAreTrueForValuesThatSaySo()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, truth);
        QCOMPARE(Formula::isTrue(value), truth);
    }
};

QTEST_MAIN(tst_ReportFormulas)
#include "tst_reportformulas.moc"
