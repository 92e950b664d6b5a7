/*
 * Checks that the helpers in framework/resources.h find the pictures built into the Qt resource
 * system. Each named PNG must exist under :/images, resourcePath must return that path, and both
 * resourcePixmap and resourceIcon must load it. A second test covers case-insensitive matching,
 * and empty results for unknown or null names.
 */
#include "framework/resources.h"

#include <QtTest>

using namespace quor;

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedPictureIsBuiltIn_data();
    void everyNamedPictureIsBuiltIn();
    void namesMatchWithoutCaseAndUnknownNamesGiveNothing();
};

void TestResources::everyNamedPictureIsBuiltIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // an invalid size: any size will do
    // Button pictures carry an invalid size, so for them the test only checks a minimum of 16 by
    // 16 pixels.
    for (const char* button : {"correcto", "puertasalida", "config", "buscar2", "graficas2", "Lupa",
                               "Error", "PortalSupervisor"})
        QTest::newRow(button) << QString::fromLatin1(button) << QSize();
    // These two pictures have fixed dimensions, so their exact pixel size is compared.
    QTest::newRow("login picture") << QStringLiteral("supervisor") << QSize(186, 193);
    QTest::newRow("title banner") << QStringLiteral("TituloPortalSupervisor") << QSize(790, 55);
}

void TestResources::everyNamedPictureIsBuiltIn()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Also reachable by path, for code that does not use the helpers.
    const QString path = QStringLiteral(":/images/%1.png").arg(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(resourcePath(name), path);
    const QPixmap picture = resourcePixmap(name);
    QVERIFY(!picture.isNull());
    if (size.isValid())
        QCOMPARE(picture.size(), size);
    else
        QVERIFY(picture.width() >= 16 && picture.height() >= 16);
    QVERIFY(!resourceIcon(name).isNull());
}

void TestResources::namesMatchWithoutCaseAndUnknownNamesGiveNothing()
{
    // Lower-case "lupa" resolves to the file's own spelling, Lupa.png.
    QCOMPARE(resourcePath(QStringLiteral("lupa")), QStringLiteral(":/images/Lupa.png"));
    QVERIFY(!resourcePixmap(QStringLiteral("CORRECTO")).isNull());
    QCOMPARE(resourcePath(QStringLiteral("nada")), QString());
    QCOMPARE(resourcePath(QString()), QString());
    QVERIFY(resourcePixmap(QStringLiteral("nada")).isNull());
    QVERIFY(resourceIcon(QStringLiteral("nada")).isNull());
    // The .ico file is loaded straight from its resource path; the helpers are tested here only
    // with names that map to .png files.
    QVERIFY(!QIcon(QStringLiteral(":/images/PortalSupervisor.ico")).isNull());
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
