/*
 * Builds a two-row list report from ListTemplate and checks what it exports. It checks the
 * DataTable recorded by the data band, the value typing done by TableExport::typed, the cells and
 * number formats inside a written XLSX, the exact bytes of a CSV, and the error for a path that
 * can't be written. Every test uses the same template and rows, so expected values match across
 * tests. The XLSX test reads workbook parts through the external unzip command.
 */
#include "report_engine/engine/tableexport.h"
#include "tests/report_engine/layoutfixture.h"
#include "tests/support/fixture.h"

#include <QRegularExpression>
#include <QtTest>

using namespace frh;
using namespace frh::layouttest;

namespace {

// The header labels only the columns at x=0, 20, 80 and 100. The data band also has an unlabelled
// column at x=60 and one at x=120 that mixes words with a field, which exercises both heading
// fallbacks. A pipe adds a modifier (upper) or a number picture to a field.
const QString ListTemplate =
    QStringLiteral("band header dataset=Datos height=6\n"
                   "  text x=0 y=0 w=20 h=6 value=\"Código\"\n"
                   "  text x=20 y=0 w=40 h=6 value=\"Nombre\"\n"
                   "  text x=80 y=0 w=20 h=6 value=\"Ingreso\"\n"
                   "  text x=100 y=0 w=20 h=6 value=\"Importe\"\n"
                   "band data dataset=Datos height=6\n"
                   "  text x=0 y=0 w=20 h=6 value=\"[Datos.codigo.001]\"\n"
                   "  text x=20 y=0 w=40 h=6 value=\"[Datos.nombre.002|upper]\"\n"
                   "  text x=60 y=0 w=20 h=6 value=\"[Datos.horas.003]\"\n"
                   "  text x=80 y=0 w=20 h=6 value=\"[Datos.ingreso.004]\"\n"
                   "  text x=100 y=0 w=20 h=6 value=\"[Datos.importe.005|$#,##0.00]\"\n"
                   "  text x=120 y=0 w=30 h=6 value=\"Turno [Datos.turno.006]\"\n");

const QStringList Fields = {QStringLiteral("codigo.001"),  QStringLiteral("nombre.002"),
                            QStringLiteral("horas.003"),   QStringLiteral("ingreso.004"),
                            QStringLiteral("importe.005"), QStringLiteral("turno.006")};

std::vector<QVariantList> listRows()
{
    // Row one has text that only looks numeric ("007", "9.5"). Row two has a name with a comma and
    // double quotes, a leap day and a negative amount, which the CSV and XLSX checks depend on.
    return {{QStringLiteral("007"), QStringLiteral("Ana Ruiz"), QStringLiteral("9.5"),
             QDate(2026, 1, 31), 1234.5, 1},
            {QStringLiteral("1021"), QStringLiteral("Luis, \"el güero\""), 8, QDate(2024, 2, 29),
             -20.0, 2}};
}

// Returns what unzip -p prints for one archive entry. If unzip can't start, the entry is absent or
// 30 seconds pass, it returns whatever was read, often nothing.
QByteArray zipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}

} // namespace

class tst_ReportExports : public QObject
{
    Q_OBJECT

private slots:
    void dataBandsRecordTheirRowsAsValues()
    {
        Rows rows(QStringLiteral("Datos"), Fields, listRows());
        const Built built = build(ListTemplate, &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        QCOMPARE(built.report->tables.size(), size_t(1));
        const DataTable& table = built.report->tables.front();
        // horas has no label above x=60, so its heading is the field name without the numeric
        // suffix. The x=120 text is not a lone field, so it gets the numbered name Columna 6.
        QCOMPARE(table.name, QStringLiteral("Datos"));
        // Headings from the header above each column, else the field's name.
        QCOMPARE(table.headings,
                 (QStringList{"Código", "Nombre", "horas", "Ingreso", "Importe", "Columna 6"}));
        // upper is already applied to the row values, but the picture is only recorded here, so
        // 1234.5 stays a raw number for the exporters.
        QCOMPARE(table.formats, (QStringList{"", "upper", "", "", "$#,##0.00", ""}));
        QCOMPARE(table.rows.size(), size_t(2));
        QCOMPARE(table.rows[0], (QVariantList{QStringLiteral("007"), QStringLiteral("ANA RUIZ"),
                                              QStringLiteral("9.5"), QDate(2026, 1, 31), 1234.5,
                                              QStringLiteral("Turno 1")}));
    }

    // Text turns into a number only when nothing is lost. "007" would drop its zero, and 19 digits
    // exceed the roughly 16 significant digits of a double. Text with words stays text, and a date
    // passes through unchanged.
    void cellsAreTyped_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("typed");
        QTest::newRow("decimal text") << QVariant(QStringLiteral("9.5")) << QVariant(9.5);
        QTest::newRow("negative text") << QVariant(QStringLiteral("-20")) << QVariant(-20.0);
        QTest::newRow("code with a leading zero")
            << QVariant(QStringLiteral("007")) << QVariant(QStringLiteral("007"));
        QTest::newRow("long digit run stays text")
            << QVariant(QStringLiteral("1234567890123456789"))
            << QVariant(QStringLiteral("1234567890123456789"));
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
        QTest::newRow("words") << QVariant(QStringLiteral("9.5 h"))
                               << QVariant(QStringLiteral("9.5 h"));
    }

    void cellsAreTyped()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, typed);
        QCOMPARE(TableExport::typed(value), typed);
    }

    void xlsxCellsCarryNumbersAndDates()
    {
        quor::testing::Fixture fixture;
        Rows rows(QStringLiteral("Datos"), Fields, listRows());
        const Built built = build(ListTemplate, &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const QString path = QDir(fixture.dir()).filePath(QStringLiteral("lista.xlsx"));
        QString error;
        QVERIFY2(TableExport::writeXlsx(*built.report, path, &error), qPrintable(error));
        const QString sheet =
            QString::fromUtf8(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString styles = QString::fromUtf8(zipEntry(path, QStringLiteral("xl/styles.xml")));
        QVERIFY2(!sheet.isEmpty(), "no sheet in the workbook");
        // Returns the cell's attributes and inner XML joined by "|". Returns empty when no <c>
        // with that reference has a closing tag.
        const auto cell = [&](const QString& ref) {
            const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(.*?)</c>").arg(ref));
            const auto m = re.match(sheet);
            return m.hasMatch() ? m.captured(1) + u'|' + m.captured(2) : QString();
        };
        const auto styleFormat = [&](const QString& attributes) {
            // s="n" is the n-th cell format; its numFmtId names the number format.
            const int s = QRegularExpression(QStringLiteral("s=\"(\\d+)\""))
                              .match(attributes)
                              .captured(1)
                              .toInt();
            // Piece 0 of the split is the text before the first <xf, so format n is piece n+1. A
            // missing s attribute reads as 0.
            const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1)
                                    .section(QStringLiteral("</cellXfs>"), 0, 0);
            const QString xf = xfs.split(QStringLiteral("<xf ")).value(s + 1);
            const QString id =
                QRegularExpression(QStringLiteral("numFmtId=\"(\\d+)\"")).match(xf).captured(1);
            // Only formats declared with a formatCode in styles.xml are found; a built-in numFmtId
            // gives an empty string.
            return QRegularExpression(
                       QStringLiteral("numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
                .match(styles)
                .captured(1);
        };
        // A code with a leading zero stays text; hours given as text are a number.
        QVERIFY2(cell(QStringLiteral("A2")).contains(QLatin1String("t=\"s\"")),
                 qPrintable(cell(QStringLiteral("A2"))));
        QCOMPARE(cell(QStringLiteral("C2")).section(u'|', 1), QStringLiteral("<v>9.5</v>"));
        QVERIFY(!cell(QStringLiteral("C2")).contains(QLatin1String("t=\"")));
        // A date is Excel's day number with a date format.
        const QString date = cell(QStringLiteral("D2"));
        // Day numbers follow Excel's 1900 system, counted from 1899-12-30. 2024-02-29 is 45351,
        // and 2026-01-31, 702 days later, is 46053.
        QCOMPARE(date.section(u'|', 1), QStringLiteral("<v>46053</v>"));
        QCOMPARE(styleFormat(date), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(cell(QStringLiteral("D3")).section(u'|', 1), QStringLiteral("<v>45351</v>"));
        // The amount keeps its picture.
        const QString amount = cell(QStringLiteral("E3"));
        // -20.0 is written as -20. The picture travels in the cell style, so the value stays
        // numeric.
        QCOMPARE(amount.section(u'|', 1), QStringLiteral("<v>-20</v>"));
        QCOMPARE(styleFormat(amount), QStringLiteral("$#,##0.00"));
    }

    // The expected bytes fix the format: the UTF-8 byte order mark, commas, CRLF endings, and
    // dates as dd/mm/yyyy. Numbers lose trailing zeros, and a field with a comma is quoted with
    // its inner quotes doubled.
    void csvIsUtf8WithAMarkAndQuotedFields()
    {
        quor::testing::Fixture fixture;
        Rows rows(QStringLiteral("Datos"), Fields, listRows());
        const Built built = build(ListTemplate, &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        const QString path = QDir(fixture.dir()).filePath(QStringLiteral("lista.csv"));
        QString error;
        QVERIFY2(TableExport::writeCsv(*built.report, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF"
                            "Código,Nombre,horas,Ingreso,Importe,Columna 6\r\n"
                            "007,ANA RUIZ,9.5,31/01/2026,1234.5,Turno 1\r\n"
                            "1021,\"LUIS, \"\"EL GÜERO\"\"\",8,29/02/2024,-20,Turno 2\r\n"));
    }

    // Each writer returns false and names the target path in the error when the directory doesn't
    // exist.
    void anUnwritableFileIsAnError()
    {
        Rows rows(QStringLiteral("Datos"), Fields, listRows());
        const Built built = build(ListTemplate, &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        QString error;
        QVERIFY(
            !TableExport::writeXlsx(*built.report, QStringLiteral("/no/such/dir/a.xlsx"), &error));
        QVERIFY2(error.contains(QLatin1String("/no/such/dir/a.xlsx")), qPrintable(error));
        QVERIFY(
            !TableExport::writeCsv(*built.report, QStringLiteral("/no/such/dir/a.csv"), &error));
        QVERIFY2(error.contains(QLatin1String("/no/such/dir/a.csv")), qPrintable(error));
    }
};

QTEST_MAIN(tst_ReportExports)
#include "tst_reportexports.moc"
