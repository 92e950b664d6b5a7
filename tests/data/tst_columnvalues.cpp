/*
 * Checks that ColumnValues, filled one value at a time, reports the right size and kind and gives
 * back each value with its own type and null flag. It also checks that Recordset fields read from
 * a hand-built ResultSet convert typed and null values as expected. Data-driven rows pair a list
 * of values with the Kind the column should settle on. A longer run checks nulls spread past the
 * first word of the null bit set. A last case checks Field copies and default fields.
 */
#include "data/columnvalues.h"
#include "data/recordset.h"

#include <QtTest>

using namespace quor;

// The values of a column come back as they went in, whatever mix of kinds and nulls.
class ColumnValuesTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs the appended values with the expected Kind: a single kind when every non-null
    // value shares one type, Variant once types mix, and Empty when all are null.
    void valuesComeBackWithTheirTypes_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("kind");
        // A default QVariant stands for null, and value() must return it with the same invalid
        // type id.
        const QVariant null;
        QTest::newRow("integers") << QVariantList{qlonglong(1), qlonglong(-7), qlonglong(1) << 40}
                                  << int(ColumnValues::Kind::Integer);
        QTest::newRow("nulls first")
            << QVariantList{null, null, 2.5, null, -0.125} << int(ColumnValues::Kind::Double);
        QTest::newRow("logicals") << QVariantList{true, null, false}
                                  << int(ColumnValues::Kind::Bool);
        QTest::newRow("dates") << QVariantList{QDate(2026, 2, 28), null, QDate(1900, 1, 1)}
                               << int(ColumnValues::Kind::Date);
        // The empty QString sits next to a real null, and the per-row checks require the column to
        // keep them apart exactly as QVariant::isNull does.
        QTest::newRow("texts") << QVariantList{QStringLiteral("ÑANDÚ"), QString(), null,
                                               QStringLiteral("b")}
                               << int(ColumnValues::Kind::Text);
        // SQLite lets one column hold anything: every value keeps its own type.
        QTest::newRow("mixed") << QVariantList{qlonglong(3), null, QStringLiteral("x"), 1.5,
                                               QDate(2026, 1, 2)}
                               << int(ColumnValues::Kind::Variant);
        // Text followed by an integer still gives Variant: the string 7 and the integer 7 are not
        // merged, and each keeps its own type.
        QTest::newRow("int after text")
            << QVariantList{QStringLiteral("7"), qlonglong(7)} << int(ColumnValues::Kind::Variant);
        // The type-id check below requires the plain int 7 to come back as int, not widened to
        // qlonglong.
        QTest::newRow("other types") << QVariantList{7, QByteArray("\x01\x02", 2),
                                                     QDateTime(QDate(2026, 3, 1), QTime(8, 30))}
                                     << int(ColumnValues::Kind::Variant);
        // A valid date followed by an invalid QDate gives Variant, and the invalid date must still
        // read back equal with its type.
        QTest::newRow("invalid date") << QVariantList{QDate(2026, 1, 1), QVariant(QDate())}
                                      << int(ColumnValues::Kind::Variant);
        // A column of nulls only has kind Empty, yet it still counts its rows.
        QTest::newRow("only nulls") << QVariantList{null, null} << int(ColumnValues::Kind::Empty);
    }

    // Fills the column through the generic append, so a value that compares equal after a
    // conversion still fails the type-id check if its type changed.
    void valuesComeBackWithTheirTypes()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, kind);
        ColumnValues column;
        for (const QVariant& value : values)
            column.append(value);
        QCOMPARE(column.size(), values.size());
        QCOMPARE(int(column.kind()), kind);
        for (qsizetype row = 0; row < values.size(); ++row) {
            QCOMPARE(column.isNull(row), values[row].isNull());
            QCOMPARE(column.value(row), values[row]);
            QCOMPARE(column.value(row).typeId(), values[row].typeId());
        }
    }

    void nullsOfManyRowsStayInPlace()
    {
        // Past one word of the null bit set, and across a change of kind.
        ColumnValues column;
        // Every third row is null: rows 0, 3, … 198, which is 67 nulls among 200 rows.
        for (int i = 0; i < 200; ++i) {
            if (i % 3 == 0)
                column.appendNull();
            else
                column.appendInteger(i);
        }
        // A text value after 200 integers turns the column into Variant, and the earlier integers
        // and nulls must keep their places through that change.
        column.appendUtf8("fin", 3);
        QCOMPARE(column.size(), 201);
        QCOMPARE(column.kind(), ColumnValues::Kind::Variant);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(column.value(i), i % 3 == 0 ? QVariant() : QVariant(qlonglong(i)));
        QCOMPARE(column.value(200), QVariant(QStringLiteral("fin")));
    }

    void fieldsReadTheTypedValues()
    {
        // Declared column types drive the field conversions below, whatever type the stored value
        // has.
        auto rows = std::make_shared<ResultSet>();
        rows->columns = {QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("d")};
        rows->types = {ColumnType::Integer, ColumnType::Text, ColumnType::Date};
        rows->appendRows({{qlonglong(12), QStringLiteral(" Ana "), QDate(2026, 5, 4)},
                          {QVariant(), QVariant(), QVariant()},
                          {2.75, QStringLiteral("1"), QStringLiteral("04/05/2026")}});
        Recordset rs(rows);
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.field(0).toInt(), 12);
        QCOMPARE(rs.field(1).trimmed(), QStringLiteral("Ana"));
        // Dates print day first: 4 May 2026 gives 04/05/2026.
        QCOMPARE(rs.field(2).toString(), QStringLiteral("04/05/2026"));
        // Lookup by name ignores case: D finds column d, and name() reports the stored spelling.
        QCOMPARE(rs.field(QStringLiteral("D")).name(), QStringLiteral("d"));
        rs.moveNext();
        // Nulls read as zero or empty text but keep their column's declared type.
        QVERIFY(rs.field(0).isNull() && rs.field(1).isNull() && rs.field(2).isNull());
        QCOMPARE(rs.field(0).toInt(), 0);
        QCOMPARE(rs.field(1).toString(), QString());
        QCOMPARE(rs.field(2).type(), ColumnType::Date);
        rs.moveNext();
        QCOMPARE(rs.field(0).toDouble(), 2.75);
        // toInt of 2.75 gives 2, so the conversion truncates.
        QCOMPARE(rs.field(0).toInt(), 2);
        // The text 1 in a Text column reads as true.
        QVERIFY(rs.field(1).toBool());
        // The text 04/05/2026 in a Date column parses day first back to 4 May 2026.
        QCOMPARE(rs.field(2).toDate(), QDate(2026, 5, 4));
        rs.moveFirst();
        // value() returns the stored value raw, spaces kept, unlike the trimmed read above.
        QCOMPARE(rs.value(1), QVariant(QStringLiteral(" Ana ")));
        // row() returns the stored values unchanged: the Integer column still holds the double and
        // the Date column the text.
        QCOMPARE(rows->row(2),
                 (QVariantList{2.75, QStringLiteral("1"), QStringLiteral("04/05/2026")}));
    }

    void aFieldMadeFromAValueHoldsIt()
    {
        Field field;
        {
            const Field made(QStringLiteral("x"), ColumnType::Integer, 7);
            // The source is destroyed before the reads below, so the copy has to carry its own
            // name and value.
            field = made;
        }
        QCOMPARE(field.value(), QVariant(7));
        QCOMPARE(field.name(), QStringLiteral("x"));
        // A default Field has a null value and reports isNull.
        QCOMPARE(Field().value(), QVariant());
        QVERIFY(Field().isNull());
    }
};

QTEST_GUILESS_MAIN(ColumnValuesTest)
#include "tst_columnvalues.moc"
