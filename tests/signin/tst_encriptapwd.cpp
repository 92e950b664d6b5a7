#include "signin/encriptapwd.h"

#include <QtTest>

using namespace quor;

class EncriptaPwdTest : public QObject
{
    Q_OBJECT
private slots:
    void transformsLikeThePayrollSystem_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        QTest::newRow("letters") << "abc"
                                 << "jjm";
        // Digits follow the same rule: 54+9, 54+8, 54+10, 57+9.
        QTest::newRow("digits") << "6669"
                                << "?>@B";
        QTest::newRow("empty") << ""
                               << "";
        // Shifts run +9, +8, +10 from the first character.
        QTest::newRow("shift cycle") << "AAAAAA"
                                     << "JIKJIK";
        QTest::newRow("blanks are characters") << " a "
                                               << ")i*";
        // A shifted code above 127 is the Windows-1252 character, not Latin-1:
        // 'z' (122) + 9 = 131 = 0x83, which is the florin sign in Windows-1252.
        QTest::newRow("0x83 florin") << "z" << QString(QChar(0x0192));
        // '~' (126) + 9 = 135 = 0x87 (double dagger).
        QTest::newRow("0x87 double dagger") << "~" << QString(QChar(0x2021));
        // 'y' (121) + 9 = 130 = 0x82 (low single quote); 'x' + 8 = 128 = 0x80 (euro).
        QTest::newRow("euro at second position") << "yx" << QString(QChar(0x201A)) + QChar(0x20AC);
        // 0x81 has no character in Windows-1252: it stays the control of that number.
        QTest::newRow("undefined code 0x81") << "x" << QString(QChar(0x0081));
        // Accented letters are read by their Windows-1252 code: 'ñ' is 0xF1, + 9 = 0xFA ('ú').
        QTest::newRow("n tilde") << QString(QChar(0x00F1)) << QString(QChar(0x00FA));
        // The euro sign is code 0x80 going in: + 9 = 0x89 (per mille sign).
        QTest::newRow("euro going in") << QString(QChar(0x20AC)) << QString(QChar(0x2030));
        // Codes wrap modulo 256: 'ÿ' (255) + 9 = 8.
        QTest::newRow("wraps") << QString(QChar(0x00FF)) << QString(QChar(8));
    }
    void transformsLikeThePayrollSystem()
    {
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QCOMPARE(EncriptaPWD(plain), stored);
    }

    void windows1252RoundTripsEveryCode()
    {
        for (int code = 0; code < 256; ++code)
            QCOMPARE(windows1252Code(fromWindows1252(code)), code);
    }
};

QTEST_APPLESS_MAIN(EncriptaPwdTest)
#include "tst_encriptapwd.moc"
