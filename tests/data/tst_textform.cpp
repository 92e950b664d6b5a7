/*
 * Checks the text forms of values: dd/MM/yy(yy) dates with a two-digit year pivot at 1950, variant
 * to string conversion with optional zero trimming, fixed-width STR and DTOS, and picture masks of
 * 9s with optional grouping and decimals. The tests also check that formatDate, parseDate and
 * isoDate round-trip each sample date, the null date included.
 */
#include "data/textform.h"

#include <QtTest>

using namespace quor;

class TextFormTest : public QObject
{
    Q_OBJECT
private slots:
    // Two-digit years 50 to 99 become 19xx and 00 to 49 become 20xx, so 49 is 2049 and 50 is 1950.
    void parseDateUsesEpoch1950_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("49 is 2049") << "01/02/49" << QDate(2049, 2, 1);
        QTest::newRow("50 is 1950") << "01/02/50" << QDate(1950, 2, 1);
        QTest::newRow("four digits") << "31/12/2026" << QDate(2026, 12, 31);
        // Well-formed text naming an impossible day gives a null QDate rather than a rolled-over
        // date.
        QTest::newRow("not a date") << "31/02/2026" << QDate();
        QTest::newRow("junk") << "abc" << QDate();
    }
    void parseDateUsesEpoch1950()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(parseDate(text), expected);
    }

    void formatDateIsDayMonthYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded day and month") << QDate(2026, 1, 5) << "05/01/2026";
        QTest::newRow("two-digit parts") << QDate(1999, 12, 31) << "31/12/1999";
        QTest::newRow("year below 1000") << QDate(987, 6, 15) << "15/06/0987";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "29/02/2024";
        QTest::newRow("null") << QDate() << "";
    }
    void formatDateIsDayMonthYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(formatDate(date), expected);
        // Formatting then parsing must give back the same date; "0987" has four digits, so it is
        // read as year 987 and not pivoted, and the empty text of a null date parses back to null.
        QCOMPARE(parseDate(formatDate(date)), date);
        // isoDate takes a character pointer and a length; a null date gives an empty ISO string of
        // length 0, which must come back null.
        QCOMPARE(isoDate(date.toString(Qt::ISODate).toLatin1().constData(),
                         date.toString(Qt::ISODate).size()),
                 date);
    }

    void toStringForms_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("trimAll");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QVariant(QStringLiteral("O'Brien")) << false << "O'Brien";
        QTest::newRow("integer") << QVariant(42) << false << "42";
        // Without trimAll, decimals keep at least two places (8.00), and places beyond two are
        // kept only when significant (1.125).
        QTest::newRow("decimal keeps two") << QVariant(8.0) << false << "8.00";
        QTest::newRow("decimal significant") << QVariant(1.125) << false << "1.125";
        QTest::newRow("trim all zeros") << QVariant(8.0) << true << "8";
        QTest::newRow("trim all keeps needed") << QVariant(8.5) << true << "8.5";
        QTest::newRow("read as 8.3") << QVariant(8.3) << true << "8.3";
        // 0.1 + 0.2 is 0.30000000000000004 in binary floating point; the result must be the
        // shortest decimal that reads back as the same value.
        QTest::newRow("binary sum noise") << QVariant(0.1 + 0.2) << true << "0.3";
        // Large and small magnitudes are written out in full, never in exponent form.
        QTest::newRow("large") << QVariant(1e20) << true << "100000000000000000000";
        QTest::newRow("small") << QVariant(-0.0000125) << true << "-0.0000125";
        QTest::newRow("logical") << QVariant(true) << false << ".T.";
        QTest::newRow("null") << QVariant() << false << "NIL";
        QTest::newRow("date") << QVariant(QDate(2026, 1, 5)) << false << "05/01/2026";
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(7, 30))) << false
                                   << "05/01/2026 07:30:00";
    }
    void toStringForms()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, trimAll);
        QFETCH(QString, expected);
        QCOMPARE(ToString(value, trimAll), expected);
    }

    void displayTextShowsNullAsEmpty() { QCOMPARE(displayText(QVariant()), QString()); }

    void fixedForms()
    {
        // STR pads to width 10 and rounds to a whole number, so 7.6 shows as 8.
        QCOMPARE(STR(1234), QStringLiteral("      1234"));
        QCOMPARE(STR(7.6), QStringLiteral("         8"));
        // DTOS gives yyyyMMdd with no separators.
        QCOMPARE(DTOS(QDate(2026, 3, 9)), QStringLiteral("20260309"));
    }

    void pictures_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        // The output is as wide as the picture; each 9 is a digit place padded with spaces on the
        // left, and digits after the point are always filled.
        QTest::newRow("999") << 7.0 << "999"
                             << "  7";
        QTest::newRow("999.99") << 8.0 << "999.99"
                                << "  8.00";
        QTest::newRow("999.9999") << 8.0 << "999.9999"
                                  << "  8.0000";
        QTest::newRow("9999") << 120.0 << "9999"
                              << " 120";
        QTest::newRow("grouped") << 1234.5 << "9,999.99"
                                 << "1,234.50";
        // 1000 needs four integer places but the picture has three, so every position shows an
        // asterisk (six for "999.99").
        QTest::newRow("too wide") << 1000.0 << "999.99"
                                  << "******";
        // The minus sign takes a leading digit place: -1.50 in "999.99" is " -1.50".
        QTest::newRow("negative") << -1.5 << "999.99"
                                  << " -1.50";
    }
    void pictures()
    {
        QFETCH(double, value);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(formatPicture(value, picture), expected);
    }
};

QTEST_GUILESS_MAIN(TextFormTest)
#include "tst_textform.moc"
