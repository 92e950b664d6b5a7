/*
 * Tests the editable template document. Text that is loaded must come back byte for byte, and
 * edits must rewrite only the lines they touch. Each undo command must restore the exact earlier
 * text, and ids must stay valid across edits. Helpers read the shipped templates from the source
 * tree named by QUOR_SOURCE_DIR, report the first parse error as "line: problem", and find bands
 * by kind and objects by their value property. A fixed two-row data set lets a template built only
 * with commands be laid out and its printed positions checked. Drag snapping on the design grid
 * and field names read from template comments are covered too.
 */
#include "report_engine/engine/addbandcommand.h"
#include "report_engine/engine/addobjectcommand.h"
#include "report_engine/engine/deleteobjectcommand.h"
#include "report_engine/engine/designgrid.h"
#include "report_engine/engine/geometrycommand.h"
#include "report_engine/engine/propertycommand.h"
#include "report_engine/engine/reportbuilder.h"
#include "report_engine/engine/reporttemplate.h"
#include "report_engine/engine/templatedocument.h"
#include "report_engine/engine/textcommand.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using namespace frh;
using Id = TemplateDocument::Id;

namespace {

// Returns an empty string when the file cannot be opened, which the round-trip test rejects
// through its emptiness check.
QString shippedTemplate(const QString& name)
{
    QFile file(qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/FReports/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeTemplate(file.readAll());
}

// Parses only to collect errors and discards the layout; valid text gives an empty string, so
// comparing with QString() prints the first error when it fails.
QString firstError(const QString& text)
{
    std::vector<TemplateError> errors;
    parseTemplate(text, errors);
    return errors.empty()
               ? QString()
               : QStringLiteral("%1: %2").arg(errors.front().line).arg(errors.front().problem);
}

// Lines of after that differ from before, same line count assumed.
QStringList changedLines(const QString& before, const QString& after)
{
    const QStringList a = before.split(u'\n'), b = after.split(u'\n');
    QStringList changed;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            changed.append(b.at(i));
    // A length change adds one marker entry so the comparison still fails visibly; for before
    // "a\nb" and after "a\nc\nd" the result is "c" then "<line count 2 -> 3>".
    if (a.size() != b.size())
        changed.append(QStringLiteral("<line count %1 -> %2>").arg(a.size()).arg(b.size()));
    return changed;
}

// The band of a kind ("data", "title"...), 0 when absent.
Id bandOf(const TemplateDocument& document, const QString& kind)
{
    // Only the first band of the kind is returned, in the order bands() lists them.
    for (Id band : document.bands())
        if (document.bandKind(band) == kind)
            return band;
    return 0;
}

// Matches the value property exactly as written, brackets included, and returns the first such
// object in the band or 0.
Id objectWithValue(const TemplateDocument& document, Id band, const QString& value)
{
    for (Id object : document.objects(band))
        if (document.property(object, QStringLiteral("value")) == value)
            return object;
    return 0;
}

// Two rows of two columns, as the host hands an array to the engine.
class Rows final : public DataSet
{
public:
    Rows()
    {
        m_name = QStringLiteral("Datos 1");
        setFields({QStringLiteral("Dato001"), QStringLiteral("Dato002")});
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
        // Fixed at two rows, matching the two rows of the table in value().
        atEnd = m_row >= 2;
        return true;
    }
    bool value(int field, QVariant& out) override
    {
        // Indexed by row, then by field, so both indexes must be 0 or 1.
        static const char* values[2][2] = {{"C001", "Primeros auxilios"},
                                           {"C002", "Manejo de montacargas"}};
        out = QString::fromUtf8(values[m_row][field]);
        return true;
    }

private:
    int m_row = 0;
};

} // namespace

// Each slot makes its own TemplateDocument, so no state carries from one test to the next.
class tst_DesignModel : public QObject
{
    Q_OBJECT

private slots:
    void untouchedTextComesBackExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Cursos") << shippedTemplate(QStringLiteral("Cursos.fr3"));
        QTest::newRow("TiempoExtra") << shippedTemplate(QStringLiteral("TiempoExtra.fr3"));
        // CRLF, comments, doubled quotes, an unknown keyword and an unterminated quote must all be
        // kept, even on lines the reader cannot make sense of.
        QTest::newRow("odd spacing, comments, unknown lines")
            << QStringLiteral("\r\n# top\n  report   title=\"A \"\"B\"\"\"  # why\n\tband data "
                              "dataset=D height=5\n  text y=1 x=0 h=5 w=9 value=x\n"
                              "  frobnicate  a=1\n  text x=\"unterminated\n\n");
    }

    void untouchedTextComesBackExactly()
    {
        QFETCH(QString, text);
        QVERIFY(!text.isEmpty());
        TemplateDocument document;
        document.setText(text);
        // With no edits, text() must return the input unchanged, including the leading CRLF line
        // and the trailing blank line.
        QCOMPARE(document.text(), text);
    }

    // An edit rewrites only the line it touches, keeping its order, quoting and comment.
    void anEditRewritesOnlyItsLine()
    {
        const QString text = shippedTemplate(QStringLiteral("Cursos.fr3"));
        TemplateDocument document;
        document.setText(text);
        const Id footer = bandOf(document, QStringLiteral("groupfooter"));
        QVERIFY(footer);
        // The fourth object of the group footer is the total field; the geometry check that
        // follows guards that index against changes in the shipped file.
        const Id total = document.objects(footer).at(3);
        QCOMPARE(document.geometry(total), QRectF(126, 2, 26, 6));
        document.setGeometry(total, QRectF(120.5, 2, 30.25, 6));
        // Only x and w change, and they are written without padding; the rest of the line keeps
        // its order and the quoted value is left as it was.
        QCOMPARE(changedLines(text, document.text()),
                 QStringList{QStringLiteral("  text x=120.5 y=2 w=30.25 h=6 bold=1 align=right "
                                            "value=\"[SUM(Datos 1.Dato007)|#,##0.00]\"")});

        TemplateDocument page;
        page.setText(QStringLiteral("page size=Letter margins=1,1,1,1   # carta\nband title "
                                    "height=10\n  line x1=0 y1=1 x2=50 y2=1 width=0.6\n"));
        const Id line = page.objects(page.bands().front()).front();
        // A line's geometry is its start point and its span to the end: x1=0, y1=1, x2=50, y2=1
        // gives a rectangle 50 wide and 0 high.
        QCOMPARE(page.geometry(line), QRectF(0, 1, 50, 0));
        page.setGeometry(line, QRectF(10, 3, 40, 0));
        // Moving to (10,3) with width 40 writes x2 = 10 + 40 = 50 and y2 = 3 + 0 = 3, and
        // width=0.6 stays as it was.
        QCOMPARE(page.lineText(line), QStringLiteral("  line x1=10 y1=3 x2=50 y2=3 width=0.6"));
        page.setProperty(page.bands().front(), QStringLiteral("height"), QStringLiteral("12"));
        // The band's new height lands on the second line, while the page line keeps its triple
        // spaces and its trailing comment.
        QCOMPARE(page.text().split(u'\n').at(1), QStringLiteral("band title height=12"));
        QVERIFY(
            page.text().startsWith(QStringLiteral("page size=Letter margins=1,1,1,1   # carta")));
    }

    // Values with quotes, blanks and brackets are written so the reader reads them back.
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<QString>("value");
        // Embedded quotes, a leading hash that could be read as a comment, doubled brackets and a
        // plain word must each survive writing and reading.
        QTest::newRow("quotes") << QStringLiteral("Dijo \"sí\" a [Datos 1.Dato002]");
        QTest::newRow("hash first") << QStringLiteral("#1 en ventas");
        QTest::newRow("brackets") << QStringLiteral("[[nota]] [PAGE]");
        QTest::newRow("plain") << QStringLiteral("Total");
    }

    void writtenValuesReadBack()
    {
        QFETCH(QString, value);
        TemplateDocument document;
        document.setText(QStringLiteral("band title height=10\n"));
        const Id band = document.bands().front();
        const Id text = document.insertObject(
            band, TemplateDocument::objectLine(QStringLiteral("text"),
                                               {{QStringLiteral("x"), QStringLiteral("0")},
                                                {QStringLiteral("y"), QStringLiteral("0")},
                                                {QStringLiteral("w"), QStringLiteral("50")},
                                                {QStringLiteral("h"), QStringLiteral("5")}}));
        document.setProperty(text, QStringLiteral("value"), value);
        // The font value contains a blank, so it has to be quoted on write to read back as one
        // value.
        document.setProperty(text, QStringLiteral("font"), QStringLiteral("DejaVu Serif"));
        // The written text must also pass the template reader, not just reread in the document
        // model.
        QCOMPARE(firstError(document.text()), QString());
        TemplateDocument reread;
        reread.setText(document.text());
        const Id back = reread.objects(reread.bands().front()).front();
        QCOMPARE(reread.property(back, QStringLiteral("value")), value);
        QCOMPARE(reread.property(back, QStringLiteral("font")), QStringLiteral("DejaVu Serif"));
    }

    // Every kind of edit is one undo step; undoing them all gives back the text as it was,
    // redoing them all the edited text, and ids survive deletions and text edits.
    void editsUndoAndRedoOneByOne()
    {
        const QString original = shippedTemplate(QStringLiteral("Cursos.fr3"));
        TemplateDocument document;
        document.setText(original);
        QUndoStack stack;
        const Id data = bandOf(document, QStringLiteral("data"));
        const Id header = bandOf(document, QStringLiteral("header"));
        const Id course = objectWithValue(document, data, QStringLiteral("[Datos 1.Dato002]"));
        const Id instructor = objectWithValue(document, data, QStringLiteral("[Datos 1.Dato009]"));
        QVERIFY(course && instructor);

        // Holds the text before the first command and after each push: eleven snapshots for ten
        // commands.
        QStringList texts = {document.text()};
        stack.push(new GeometryCommand(document, course, QRectF(15, 0, 50, 5.5)));
        texts.append(document.text());
        // A second move of the same object, pushed without the merge flag, stays a separate undo
        // step, as the count of 10 shows.
        stack.push(new GeometryCommand(document, course, QRectF(15, 0, 45, 5.5)));
        texts.append(document.text());
        stack.push(
            new PropertyCommand(document, course, QStringLiteral("bold"), QStringLiteral("1")));
        texts.append(document.text());
        stack.push(new DeleteObjectCommand(document, instructor));
        texts.append(document.text());
        // The command keeps the new object's id, which later steps use to move it and read it
        // back.
        auto* add = AddObjectCommand::field(document, data, QPointF(154, 0),
                                            QStringLiteral("[Datos 1.Dato008]"));
        stack.push(add);
        texts.append(document.text());
        stack.push(new AddObjectCommand(
            document, header,
            TemplateDocument::objectLine(QStringLiteral("line"),
                                         {{QStringLiteral("x1"), QStringLiteral("0")},
                                          {QStringLiteral("y1"), QStringLiteral("7")},
                                          {QStringLiteral("x2"), QStringLiteral("192")},
                                          {QStringLiteral("y2"), QStringLiteral("7")}})));
        texts.append(document.text());
        // With 0 as the band to follow, the summary band ends up last in the document, as checked
        // further down.
        auto* summary = new AddBandCommand(
            document, 0, AddBandCommand::bandLine(QStringLiteral("summary"), {}, {}));
        stack.push(summary);
        texts.append(document.text());
        // The new band's id is read after the push, once the command has added the band.
        stack.push(AddObjectCommand::field(document, summary->band(), QPointF(0, 1),
                                           QStringLiteral("[COUNT(Datos 1)]")));
        texts.append(document.text());
        // An edit in the text view, then one more on an object it did not touch.
        QString typed = document.text();
        typed.replace(QStringLiteral("title=\"Cursos por trabajador\""),
                      QStringLiteral("title=\"Cursos\""));
        // TextCommand replaces the whole text; the next command then uses an id taken before it,
        // so ids must survive a text replacement.
        stack.push(new TextCommand(document, typed));
        texts.append(document.text());
        stack.push(new GeometryCommand(document, add->object(), QRectF(154, 0.5, 38, 5)));
        texts.append(document.text());

        // Ten pushes and ten steps mean that none of these commands merged.
        QCOMPARE(stack.count(), 10);
        QCOMPARE(document.bandKind(document.bands().back()), QStringLiteral("summary"));
        QVERIFY(document.text().endsWith(QStringLiteral("\n"))); // still ends its last line
        for (const QString& text : texts)
            QCOMPARE(firstError(text), QString());
        QCOMPARE(document.bandOf(add->object()), data);
        QCOMPARE(document.property(add->object(), QStringLiteral("value")),
                 QStringLiteral("[Datos 1.Dato008]"));
        QCOMPARE(document.geometry(add->object()), QRectF(154, 0.5, 38, 5));
        QCOMPARE(document.property(course, QStringLiteral("bold")), QStringLiteral("1"));
        QVERIFY(!document.contains(instructor));

        // Undo walks back from the next-to-last snapshot, index 9 down to 0, and each text must
        // equal the one before the command undone.
        for (int step = int(texts.size()) - 2; step >= 0; --step) {
            stack.undo();
            QCOMPARE(document.text(), texts.at(step));
        }
        // After all ten undos the text equals the file as read, byte for byte.
        QCOMPARE(document.text(), original);
        // Redo then replays snapshots 1 to 10 in order.
        for (int step = 1; step < texts.size(); ++step) {
            stack.redo();
            QCOMPARE(document.text(), texts.at(step));
        }
    }

    // Arrow-key nudges of one object are one step; a nudge of another object is the next.
    void nudgesMergeIntoOneStep()
    {
        TemplateDocument document;
        document.setText(QStringLiteral("band title height=10\n  text x=0 y=0 w=10 h=5 value=a\n"
                                        "  text x=20 y=0 w=10 h=5 value=b\n"));
        const std::vector<Id> objects = document.objects(document.bands().front());
        QUndoStack stack;
        // Three nudges of the first object, each pushed with the merge flag set, collapse into one
        // step.
        for (int i = 1; i <= 3; ++i)
            stack.push(new GeometryCommand(document, objects[0], QRectF(i, 0, 10, 5), true));
        // A nudge of the second object does not merge into the first object's step, so two steps
        // remain.
        stack.push(new GeometryCommand(document, objects[1], QRectF(21, 0, 10, 5), true));
        QCOMPARE(stack.count(), 2);
        stack.undo();
        // Undoing the second object's step leaves the first object at its last nudged place, x=3.
        QCOMPARE(document.geometry(objects[0]), QRectF(3, 0, 10, 5));
        stack.undo();
        // One more undo takes the first object from x=3 straight back to 0, past 2 and 1, because
        // the three nudges merged.
        QCOMPARE(document.geometry(objects[0]), QRectF(0, 0, 10, 5));
    }

    void changesAreSignalled()
    {
        TemplateDocument document;
        QSignalSpy spy(&document, &TemplateDocument::changed);
        document.setText(QStringLiteral("band title height=10\n  text x=0 y=0 w=10 h=5 value=a"));
        const Id text = document.objects(document.bands().front()).front();
        document.setGeometry(text, QRectF(1, 1, 10, 5));
        document.setProperty(text, QStringLiteral("bold"), QStringLiteral("1"));
        // One changed signal for each of setText, setGeometry and setProperty.
        QCOMPARE(spy.count(), 3);
    }

    // The designer's new report built with mouse edits only: fields dropped on the data band,
    // a heading added and moved, the placeholder deleted; saved, reopened and laid out.
    void aNewReportBuiltWithTheMouseSavesAndPrints()
    {
        TemplateDocument document;
        document.setText(emptyTemplateText({QStringLiteral("Datos 1")}));
        QUndoStack stack;
        const Id data = bandOf(document, QStringLiteral("data"));
        const Id title = bandOf(document, QStringLiteral("title"));
        QVERIFY(data && title);
        // The first object of the data band is the placeholder; the final check confirms that its
        // printed text is gone.
        stack.push(new DeleteObjectCommand(document, document.objects(data).front()));
        stack.push(AddObjectCommand::field(document, data, QPointF(0, 0),
                                           QStringLiteral("[Datos 1.Dato001]")));
        auto* course = AddObjectCommand::field(document, data, QPointF(30, 0),
                                               QStringLiteral("[Datos 1.Dato002]"));
        stack.push(course);
        // The course field moves from where it was dropped to x=42, which is where its printed x
        // comes from.
        stack.push(new GeometryCommand(document, course->object(), QRectF(42, 0.5, 80, 5)));
        auto* heading = new AddObjectCommand(
            document, title,
            TemplateDocument::objectLine(QStringLiteral("text"),
                                         {{QStringLiteral("x"), QStringLiteral("0")},
                                          {QStringLiteral("y"), QStringLiteral("0")},
                                          {QStringLiteral("w"), QStringLiteral("30")},
                                          {QStringLiteral("h"), QStringLiteral("5")},
                                          {QStringLiteral("value"), QStringLiteral("Texto")}}));
        stack.push(heading);
        stack.push(new PropertyCommand(document, heading->object(), QStringLiteral("value"),
                                       QStringLiteral("Cursos de capacitación")));
        // With the 12 mm margin the heading prints at 120 + 12 = 132 and 10 + 12 = 22.
        stack.push(new GeometryCommand(document, heading->object(), QRectF(120, 10, 70, 5)));
        // Column titles: a header band for the data set, added after the title band.
        auto* header = new AddBandCommand(
            document, title,
            AddBandCommand::bandLine(QStringLiteral("header"), QStringLiteral("Datos 1"), {}));
        stack.push(header);
        // The value here is plain text, not a bracketed expression, so it prints as written.
        auto* column = AddObjectCommand::field(document, header->band(), QPointF(42, 0),
                                               QStringLiteral("Curso"));
        stack.push(column);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nuevo.fr3"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document.text().toUtf8());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        TemplateDocument reopened;
        // Reading back through decodeTemplate, as for shipped files, and comparing the texts
        // confirms that the saved UTF-8 round-trips.
        reopened.setText(decodeTemplate(file.readAll()));
        QCOMPARE(reopened.text(), document.text());

        std::vector<TemplateError> errors;
        const auto layout = parseTemplate(reopened.text(), errors);
        QVERIFY2(errors.empty(), qPrintable(firstError(reopened.text())));
        Rows rows;
        // Data sets are keyed by lowercased name; the EMPRESA value is among the texts that must
        // print on the page.
        ReportBuilder builder(layout, {{QStringLiteral("datos 1"), &rows}},
                              {{QStringLiteral("EMPRESA"), QStringLiteral("Maquiladora")},
                               {QStringLiteral("TITULO"), QStringLiteral("CURSOS")}});
        const auto report = builder.build();
        QVERIFY2(report, qPrintable(builder.error().problem));
        QCOMPARE(report->pages.size(), size_t(1));
        // Items are keyed by their text, so a text printed twice keeps only the last position
        // inserted.
        QHash<QString, QPointF> where;
        for (const PreparedItem& item : report->pages.front().items)
            where.insert(item.text, item.rect.topLeft());
        for (const char* text : {"C001", "Primeros auxilios", "C002", "Manejo de montacargas",
                                 "Cursos de capacitación", "Maquiladora", "Curso"})
            QVERIFY2(where.contains(QString::fromUtf8(text)), text);
        // Positions on the page: margin 12 plus the place given in the designer.
        QCOMPARE(where.value(QStringLiteral("Primeros auxilios")).x(), 12 + 42.0);
        QCOMPARE(where.value(QStringLiteral("Cursos de capacitación")), QPointF(132, 22));
        // C002 prints below C001, and both print below the header's "Curso", so the header band is
        // laid out before the data rows.
        QVERIFY(where.value(QStringLiteral("C002")).y() > where.value(QStringLiteral("C001")).y());
        QVERIFY(where.value(QStringLiteral("C001")).y() > where.value(QStringLiteral("Curso")).y());
        QCOMPARE(where.value(QStringLiteral("Curso")).x(), 12 + 42.0);
        QVERIFY(!where.contains(QStringLiteral("1"))); // the deleted [LINE] placeholder
    }

    // Dragging lands on the grid; a box never shrinks to nothing, a line may turn around.
    void dragsLandOnTheGrid_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<bool>("isLine");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");
        // From (10.3, 2, 20, 5), a move snaps the top-left corner: 10.3 + 4.6 = 14.9 rounds to 15,
        // 2 + 0.7 = 2.7 rounds to 3, and the size is kept.
        QTest::newRow("move snaps the corner")
            << 1.0 << false << false << QPointF(4.6, 0.7) << QRectF(15, 3, 20, 5);
        // With a step of 0.5, 10.4 goes to 10.5 and 0.7 goes to 0.5, the nearest half millimetres.
        QTest::newRow("move to half millimetres")
            << 0.5 << false << false << QPointF(0.1, -1.3) << QRectF(10.5, 0.5, 20, 5);
        QTest::newRow("move without snap")
            << 0.0 << false << false << QPointF(0.04, 0) << QRectF(10.3, 2, 20, 5);
        // Resizing keeps the top-left corner and snaps the far corner: 30.3 + 2 = 32.3 goes to 32
        // and 7 + 1.6 = 8.6 goes to 9, giving 21.7 by 7.
        QTest::newRow("resize snaps the far corner")
            << 1.0 << true << false << QPointF(2.0, 1.6) << QRectF(10.3, 2, 21.7, 7);
        // A box dragged past its own corner keeps a width and height of one grid step.
        QTest::newRow("box keeps one step")
            << 1.0 << true << false << QPointF(-40, -40) << QRectF(10.3, 2, 1, 1);
        // A line's far end may cross its start: 30.3 - 40 = -9.7 snaps to -10, giving width -10 -
        // 10.3 = -20.3, and 7 - 2 = 5 gives height 3.
        QTest::newRow("line turns back")
            << 1.0 << true << true << QPointF(-40, -2) << QRectF(10.3, 2, -20.3, 3);
    }

    void dragsLandOnTheGrid()
    {
        QFETCH(double, step);
        QFETCH(bool, resize);
        QFETCH(bool, isLine);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, expected);
        const QRectF from(10.3, 2, 20, 5);
        const DesignGrid grid(step);
        const QRectF got = resize ? grid.resized(from, delta, isLine) : grid.moved(from, delta);
        // Each coordinate is compared within 1e-9 because snapped values come from floating-point
        // sums; on failure the message prints what came back.
        QVERIFY2(std::abs(got.x() - expected.x()) < 1e-9 &&
                     std::abs(got.y() - expected.y()) < 1e-9 &&
                     std::abs(got.width() - expected.width()) < 1e-9 &&
                     std::abs(got.height() - expected.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(got.x())
                                .arg(got.y())
                                .arg(got.width())
                                .arg(got.height())));
    }

    // The field tree names the columns from the template's own description comments.
    void fieldsAreNamedFromTheTemplateComments()
    {
        TemplateDocument document;
        document.setText(shippedTemplate(QStringLiteral("Cursos.fr3")));
        // Keys are the lowercased data set and field names joined by a dot, as the lookups show.
        const auto names = document.fieldDescriptions();
        QCOMPARE(names.value(QStringLiteral("datos 1.dato001")), QStringLiteral("clave"));
        QCOMPARE(names.value(QStringLiteral("datos 1.dato005")), QStringLiteral("calificación"));
        QCOMPARE(names.value(QStringLiteral("datos 1.dato011")),
                 QStringLiteral("nombre del trabajador"));
    }
};

QTEST_MAIN(tst_DesignModel)
#include "tst_designmodel.moc"
