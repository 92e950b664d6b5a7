/*
 * Checks how prepared pages are laid out, in millimetres, where a first band starts at the 10 mm
 * margin. Growing or shrinking text changes its band's height and moves what lies below it.
 * Wrapped lines stay within the object's width as measured for the PDF writer. Group headers keep
 * with their first row and can repeat on a continuation page, and newpage bands open fresh pages.
 * The reader rejects layout attributes on the wrong element, and a written PDF holds a grown
 * paragraph whole.
 */
#include "report_engine/engine/pagerenderer.h"
#include "report_engine/engine/textmeasure.h"
#include "tests/report_engine/layoutfixture.h"
#include "tests/support/fixture.h"

#include <QtTest>

using namespace frh;
using namespace frh::layouttest;

namespace {

// Long enough to wrap over several lines in a 30 or 60 mm object.
const QString LongText = QStringLiteral(
    "Por medio de la presente se hace constar que el trabajador presta sus servicios en esta "
    "empresa desde el primero de marzo, con un horario de lunes a viernes y una jornada "
    "completa, y que a la fecha se encuentra al corriente de sus obligaciones laborales.");

} // namespace

class tst_ReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void growingTextPushesTheBandAndWhatIsBelow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grows");
        QTest::newRow("one line stays") << QStringLiteral("Texto corto") << false;
        QTest::newRow("a paragraph grows") << LongText << true;
    }

    void growingTextPushesTheBandAndWhatIsBelow()
    {
        QFETCH(QString, text);
        QFETCH(bool, grows);
        // Only the first row's text varies; the "segundo" row always fits one line, so its band
        // keeps 14 mm.
        Rows rows(QStringLiteral("Cartas"), {QStringLiteral("texto.001")},
                  {{text}, {QStringLiteral("segundo")}});
        const Built built =
            build(QStringLiteral("page size=210x200 margins=10\n"
                                 "band data dataset=Cartas height=14\n"
                                 "  text x=0 y=0 w=60 h=5 grow=1 value=\"[Cartas.texto.001]\"\n"
                                 "  text x=0 y=6 w=60 h=5 value=\"debajo\"\n"
                                 "  text x=100 y=6 w=60 h=5 value=\"al lado\"\n"
                                 "  line x1=0 y1=12 x2=190 y2=12\n"),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const PreparedPage& page = built.report->pages.front();
        const PreparedItem* paragraph = findItem(page, text);
        QVERIFY(paragraph);
        QCOMPARE(paragraph->lines.size() > 1, grows);
        // grown is how far the paragraph exceeds its 5 mm design height; it is zero for one line.
        const double grown = paragraph->rect.height() - 5;
        QCOMPARE(grown > 0, grows);
        // A grown paragraph is exactly as tall as its lines plus the vertical padding above and
        // below.
        if (grows)
            QCOMPARE(paragraph->rect.height(), paragraph->lines.size() * paragraph->lineHeight +
                                                   2 * TextMeasure::VerticalPadding);
        // What lies below moves down by as much; what lies beside it stays.
        std::vector<const PreparedItem*> below;
        // One "debajo" per row: the first in the row that may grow, the second in the "segundo"
        // row.
        for (const PreparedItem& item : page.items)
            if (item.text == QLatin1String("debajo"))
                below.push_back(&item);
        QCOMPARE(below.size(), size_t(2));
        QCOMPARE(below[0]->rect.top(), 10 + 6 + grown);
        // "al lado" starts at x=100, outside the paragraph's 0 to 60 span, so it isn't pushed.
        QCOMPARE(findItem(page, QStringLiteral("al lado"))->rect.top(), 10.0 + 6);
        // The band grows with its tallest object, so the next row starts below it.
        QCOMPARE(below[1]->rect.top(), 10 + 14 + grown + 6);
        // The rule at y=12 has no text, so it is found by kind. Only the first one, in the grown
        // row, is checked, at 22 + grown.
        for (const PreparedItem& item : page.items)
            if (item.element && item.element->kind == Element::Kind::Line) {
                QCOMPARE(item.rect.top(), 10 + 12 + grown);
                break;
            }
    }

    void wrappedLinesKeepEveryLetterInsideTheObject_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attributes");
        QTest::newRow("words") << LongText << "grow=1";
        // This text has no space to break at, so lines must split inside the word.
        QTest::newRow("a word wider than the object")
            << QStringLiteral("CURP: PELJ800101HNLRPN09XYZABCDEFGHIJKLMNOPQRSTUVWXYZ") << "grow=1";
        // wrap=1 keeps the 12 mm height, so only the lines that fit are shown.
        QTest::newRow("fixed height") << LongText << "wrap=1";
    }

    void wrappedLinesKeepEveryLetterInsideTheObject()
    {
        QFETCH(QString, text);
        QFETCH(QString, attributes);
        Rows rows(QStringLiteral("Cartas"), {QStringLiteral("texto.001")}, {{text}});
        const Built built = build(QStringLiteral("page size=210x200 margins=10\n"
                                                 "band data dataset=Cartas height=12\n"
                                                 "  text x=0 y=0 w=30 h=12 %1 size=10 "
                                                 "value=\"[Cartas.texto.001]\"\n")
                                      .arg(attributes),
                                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const PreparedItem* item = findItem(built.report->pages.front(), text);
        QVERIFY(item);
        QVERIFY(item->lines.size() > 1);
        // Measured on the PDF writer's resolution: no line is wider than the object.
        QPdfWriter reference(
            QDir(quor::testing::Fixture().dir()).filePath(QStringLiteral("x.pdf")));
        reference.setResolution(300);
        // The font comes from the element's style in the parsed layout. It is measured against a
        // 300 dpi PDF writer, so widths match what writePdf prints.
        const QFontMetricsF metrics(elementFont(*built.layout, item->element->style), &reference);
        // Width for text converted from millimetres to dots at 300 dpi. For example, 30 mm without
        // padding would be 30 × 300 / 25.4 ≈ 354 dots. Half a dot of slack absorbs rounding.
        const double room = (30 - 2 * TextMeasure::Padding) * 300 / 25.4;
        for (const QString& line : item->lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room + 0.5, qPrintable(line));
        // Only whole lines are shown, inside the object.
        QVERIFY(item->lines.size() * item->lineHeight + 2 * TextMeasure::VerticalPadding <=
                item->rect.height() + 0.001);
        if (attributes == QLatin1String("grow=1")) {
            // Nothing is lost: the lines hold the text, broken at spaces or inside a word
            // too long for a line.
            QString joined = item->lines.join(u' ');
            // Comparing with all spaces removed lets a break drop its space while still catching
            // any lost or repeated letter.
            QString spaced = text;
            QCOMPARE(joined.remove(u' '), spaced.remove(u' '));
        }
    }

    void shrinkingTextTakesNoRoomWhenEmpty()
    {
        Rows rows(QStringLiteral("Cartas"),
                  {QStringLiteral("nota.001"), QStringLiteral("nombre.002")},
                  {{QString(), QStringLiteral("Ana")},
                   {QStringLiteral("Con nota"), QStringLiteral("Luis")}});
        const Built built =
            build(QStringLiteral("page size=210x200 margins=10\n"
                                 "band data dataset=Cartas height=12\n"
                                 "  text x=0 y=0 w=60 h=6 shrink=1 value=\"[Cartas.nota.001]\"\n"
                                 "  text x=0 y=6 w=60 h=6 value=\"[Cartas.nombre.002]\"\n"),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const PreparedPage& page = built.report->pages.front();
        // The empty note gives its 6 mm back: the name moves up and the band is 6 mm.
        QCOMPARE(findItem(page, QStringLiteral("Ana"))->rect.top(), 10.0);
        // Luis's row starts at 10 + 6 = 16. His note is checked to be under its 6 mm design
        // height, and his name follows directly below it.
        const PreparedItem* note = findItem(page, QStringLiteral("Con nota"));
        QCOMPARE(note->rect.top(), 16.0);
        QVERIFY(note->rect.height() < 6);
        QCOMPARE(findItem(page, QStringLiteral("Luis"))->rect.top(), 16 + note->rect.height());
    }

    void aGroupHeaderStaysWithItsFirstRow()
    {
        // 80 mm of body: six rows of group A with its header fill 70 mm; B's header would fit
        // below them, its first row would not.
        std::vector<QVariantList> data;
        // Rows 0 to 5 form group A, and row 6 forms group B.
        for (int i = 0; i < 6; ++i)
            data.push_back({QStringLiteral("A"), i});
        data.push_back({QStringLiteral("B"), 6});
        Rows rows(QStringLiteral("Datos"), {QStringLiteral("grupo.001"), QStringLiteral("n.002")},
                  data);
        const Built built =
            build(QStringLiteral("page size=210x100 margins=10\n"
                                 "band groupheader dataset=Datos condition=\"[Datos.grupo.001]\" "
                                 "height=10\n"
                                 "  text x=0 y=0 w=50 h=10 value=\"Grupo [Datos.grupo.001]\"\n"
                                 "band data dataset=Datos height=10\n"
                                 "  text x=0 y=0 w=50 h=10 value=\"Renglón [Datos.n.002]\"\n"),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        // B's header moves to the second page together with its row instead of being left at the
        // foot of the first.
        QCOMPARE(built.report->pages.size(), size_t(2));
        QVERIFY(!textsOf(built.report->pages[0]).contains(QStringLiteral("Grupo B")));
        QCOMPARE(textsOf(built.report->pages[1]),
                 (QStringList{QStringLiteral("Grupo B"), QStringLiteral("Renglón 6")}));
    }

    void aRepeatingGroupHeaderOpensTheContinuationPage_data()
    {
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QStringList>("secondPage");
        // Page one holds Columnas, Grupo A and rows 1 to 6, 80 mm in all, so rows 7 and 8 continue
        // on page two. The dataset header returns there in both cases, and only repeat=1 adds
        // Grupo A before row 7.
        QTest::newRow("repeat") << "repeat=1" << QStringList{"Columnas",  "Grupo A", "Renglón 7",
                                                             "Renglón 8", "Grupo B", "Renglón 9"};
        QTest::newRow("once") << ""
                              << QStringList{"Columnas", "Renglón 7", "Renglón 8", "Grupo B",
                                             "Renglón 9"};
    }

    void aRepeatingGroupHeaderOpensTheContinuationPage()
    {
        QFETCH(QString, repeat);
        QFETCH(QStringList, secondPage);
        std::vector<QVariantList> data;
        for (int i = 1; i <= 8; ++i)
            data.push_back({QStringLiteral("A"), i});
        data.push_back({QStringLiteral("B"), 9});
        Rows rows(QStringLiteral("Datos"), {QStringLiteral("grupo.001"), QStringLiteral("n.002")},
                  data);
        const Built built =
            build(QStringLiteral("page size=210x100 margins=10\n"
                                 "band header dataset=Datos height=10\n"
                                 "  text x=0 y=0 w=50 h=10 value=\"Columnas\"\n"
                                 "band groupheader dataset=Datos condition=\"[Datos.grupo.001]\" "
                                 "height=10 %1\n"
                                 "  text x=0 y=0 w=50 h=10 value=\"Grupo [Datos.grupo.001]\"\n"
                                 "band data dataset=Datos height=10\n"
                                 "  text x=0 y=0 w=50 h=10 value=\"Renglón [Datos.n.002]\"\n")
                      .arg(repeat),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        QCOMPARE(built.report->pages.size(), size_t(2));
        QCOMPARE(textsOf(built.report->pages[1]), secondPage);
    }

    void aNewPageBandStartsAPageOfItsOwn_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QList<QStringList>>("pages");
        // Each Carta row gets its own page, except that the first row shares page one with the
        // title. When present, the dataset header is printed again at the top of each later page.
        QTest::newRow("one letter a page")
            << "" << QList<QStringList>{{"Título", "Carta 1"}, {"Carta 2"}, {"Carta 3"}};
        QTest::newRow("the first row stays with the header")
            << "band header dataset=Datos height=10\n  text x=0 y=0 w=50 h=10 value=Encabezado\n"
            << QList<QStringList>{{"Título", "Encabezado", "Carta 1"},
                                  {"Encabezado", "Carta 2"},
                                  {"Encabezado", "Carta 3"}};
    }

    void aNewPageBandStartsAPageOfItsOwn()
    {
        QFETCH(QString, header);
        QFETCH(QList<QStringList>, pages);
        Rows rows(QStringLiteral("Datos"), {QStringLiteral("n.001")}, {{1}, {2}, {3}});
        const Built built =
            build(QStringLiteral("page size=210x200 margins=10\n"
                                 "band title height=10\n  text x=0 y=0 w=50 h=10 value=Título\n"
                                 "%1"
                                 "band data dataset=Datos height=10 newpage=1\n"
                                 "  text x=0 y=0 w=50 h=10 value=\"Carta [Datos.n.001]\"\n")
                      .arg(header),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        QList<QStringList> printed;
        for (const PreparedPage& page : built.report->pages)
            printed.append(textsOf(page));
        QCOMPARE(printed, pages);
    }

    void layoutAttributesAreCheckedByTheReader()
    {
        std::vector<TemplateError> errors;
        parseTemplate(QStringLiteral("band data dataset=D height=5 repeat=1\n"
                                     "  line x1=0 y1=0 x2=5 y2=0 grow=1\n"
                                     "band summary height=5 newpage=1\n"),
                      errors);
        // The reader collects every error with its line instead of stopping: repeat on a data
        // band, grow on a line, and newpage on a summary band.
        QCOMPARE(errors.size(), size_t(3));
        QCOMPARE(errors[0].line, 1);
        QCOMPARE(errors[0].problem, QStringLiteral("repeat solo vale en una banda groupheader"));
        QCOMPARE(errors[1].line, 2);
        QCOMPARE(errors[1].problem, QStringLiteral("line no tiene la propiedad \"grow\""));
        QCOMPARE(errors[2].line, 3);
        QCOMPARE(errors[2].problem,
                 QStringLiteral("newpage solo vale en una banda data o groupheader"));
    }

    // The lines reach the PDF whole and in order, the text below after them.
    void aGrownParagraphPrintsEveryWord()
    {
        quor::testing::Fixture fixture;
        Rows rows(QStringLiteral("Cartas"), {QStringLiteral("texto.001")}, {{LongText}});
        // The paragraph is justified, so its lines are stretched across the 80 mm width before the
        // text below it.
        const Built built = build(QStringLiteral("page size=Letter margins=20\n"
                                                 "band data dataset=Cartas height=20\n"
                                                 "  text x=0 y=0 w=80 h=5 grow=1 align=justify "
                                                 "value=\"[Cartas.texto.001]\"\n"
                                                 "  text x=0 y=6 w=80 h=5 value=\"Atentamente\"\n"),
                                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const QString pdf = QDir(fixture.dir()).filePath(QStringLiteral("carta.pdf"));
        QString error;
        QVERIFY(writePdf(*built.report, pdf, &error));
        QProcess process;
        // pdftotext with "-" writes to standard output. simplified() folds line breaks and
        // stretched spaces into single spaces, so only word order is compared.
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString printed = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        QVERIFY2(printed.startsWith(LongText.simplified() + QLatin1String(" Atentamente")),
                 qPrintable(printed));
    }
};

QTEST_MAIN(tst_ReportLayout)
#include "tst_reportlayout.moc"
