/*
 * Checks pictures and barcodes in prepared reports. Image objects get their picture either from
 * bytes held in a data field or from a file path. Barcode objects of each type are rendered to PNG
 * by writePng and read back with the external zbarimg tool. Bad barcode data and unknown types
 * fail the build with their template line.
 */
#include "report_engine/engine/pagerenderer.h"
#include "tests/report_engine/layoutfixture.h"
#include "tests/support/fixture.h"

#include <QBuffer>
#include <QtTest>

using namespace frh;
using namespace frh::layouttest;

namespace {

// Encodes a single-colour picture of the given pixel size as PNG bytes in memory.
QByteArray pngBytes(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What zbarimg reads on a picture: "CODE-128:1021-ABC" per symbol.
QStringList scanned(const QString& png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
    // A marker entry replaces the output when zbarimg passes 30 seconds, so the comparison fails
    // with a readable value.
    if (!zbar.waitForFinished(30000))
        return {QStringLiteral("<zbarimg did not finish>")};
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_ReportImages : public QObject
{
    Q_OBJECT

private slots:
    void picturesComeFromADataFieldOrAFile()
    {
        quor::testing::Fixture fixture;
        const QString logo = QDir(fixture.dir()).filePath(QStringLiteral("logo.png"));
        QImage(40, 20, QImage::Format_RGB32).save(logo);
        // Rows: a photo with an existing logo, an empty field with a missing file, and row one's
        // photo bytes again with no path.
        Rows rows(QStringLiteral("Datos"), {QStringLiteral("foto.001"), QStringLiteral("ruta.002")},
                  {{pngBytes(QSize(30, 40), Qt::red), logo},
                   {QByteArray(), QStringLiteral("no-existe.png")},
                   {pngBytes(QSize(30, 40), Qt::red), QString()}});
        const Built built =
            build(QStringLiteral("band data dataset=Datos height=20\n"
                                 "  image x=0 y=0 w=15 h=20 source=\"[Datos.foto.001]\"\n"
                                 "  image x=20 y=0 w=15 h=20 source=\"[Datos.ruta.002]\"\n"),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        QStringList keys;
        // Each printed image item carries its picture key in text; images maps each key to the
        // loaded picture.
        for (const PreparedItem& item : built.report->pages.front().items)
            keys.append(item.text);
        // A photo read from the database and a logo from its file print; an empty field and a
        // missing file leave their place empty; the same photo is kept once.
        QCOMPARE(keys.size(), 3);
        QVERIFY(keys[0].startsWith(QLatin1String("dato:")));
        QCOMPARE(keys[1], logo);
        QCOMPARE(keys[2], keys[0]);
        // Pixel sizes confirm each key maps to its own picture: 30x40 for the photo, 40x20 for the
        // logo.
        QCOMPARE(built.report->images.value(keys[0]).size(), QSize(30, 40));
        QCOMPARE(built.report->images.value(logo).size(), QSize(40, 20));
    }

    void barcodesReadBackAsTheirData_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("read");
        QTest::newRow("code128") << "code128"
                                 << "1021-ABC"
                                 << "CODE-128:1021-ABC";
        QTest::newRow("code39") << "code39"
                                << "IMSS 1021"
                                << "CODE-39:IMSS 1021";
        // EAN-13 takes 12 digits and appends a check digit. Odd positions give 7+0+2+4+6+8 = 27
        // and even ones give (5+1+3+5+7+9)×3 = 90. The total is 117, so the check digit is 3.
        QTest::newRow("ean13") << "ean13"
                               << "750123456789"
                               << "EAN-13:7501234567893";
        // Non-ASCII text must survive encoding and read back unchanged.
        QTest::newRow("qr") << "qr"
                            << "Constancia 1021 · Peña"
                            << "QR-Code:Constancia 1021 · Peña";
    }

    void barcodesReadBackAsTheirData()
    {
        QFETCH(QString, type);
        QFETCH(QString, data);
        QFETCH(QString, read);
        quor::testing::Fixture fixture;
        Rows rows(QStringLiteral("Datos"), {QStringLiteral("clave.001")}, {{data}});
        const Built built =
            build(QStringLiteral(
                      "page size=150x100 margins=10\n"
                      "band data dataset=Datos height=40\n"
                      "  barcode x=5 y=5 w=90 h=30 type=%1 text=1 value=\"[Datos.clave.001]\"\n")
                      .arg(type),
                  &rows);
        QVERIFY2(built.report, qPrintable(built.problem));
        // Exactly one symbol is prepared, and zbarimg must read exactly one, of the expected type
        // and text.
        QCOMPARE(built.report->symbols.size(), qsizetype(1));
        const QString png = QDir(fixture.dir()).filePath(QStringLiteral("codigo.png"));
        QString error;
        QVERIFY2(writePng(*built.report, png, 300, nullptr, &error), qPrintable(error));
        QCOMPARE(scanned(png), QStringList{read});
    }

    void barcodeProblemsAreTemplateErrors()
    {
        Rows rows(QStringLiteral("Datos"), {QStringLiteral("clave.001")},
                  {{QStringLiteral("ABC")}});
        Built built = build(
            QStringLiteral("band data dataset=Datos height=20\n"
                           "\n"
                           "  barcode x=0 y=0 w=40 h=15 type=ean13 value=\"[Datos.clave.001]\"\n"),
            &rows);
        QVERIFY(!built.report);
        QCOMPARE(built.line, 3);
        QVERIFY2(built.problem.startsWith(QStringLiteral("el código ean13 no admite \"ABC\": ")),
                 qPrintable(built.problem));
        built = build(QStringLiteral("band data dataset=Datos height=20\n"
                                     "  barcode x=0 y=0 w=40 h=15 type=upc value=x\n"
                                     "  barcode x=0 y=0 w=40 h=15 type=qr\n"),
                      &rows);
        QVERIFY(!built.report);
        // The reported line is that of the unknown upc type, and the message lists every accepted
        // type.
        QCOMPARE(built.line, 2);
        QCOMPARE(built.problem, QStringLiteral("tipo de código desconocido \"upc\" (se admiten "
                                               "code128, code39, ean13, qr, datamatrix, pdf417)"));
    }
};

QTEST_MAIN(tst_ReportImages)
#include "tst_reportimages.moc"
