/*
 * Tests Database, Recordset and Transaction over SQLite files: opening rules, typed reading of
 * rows, parameter binding, reuse of prepared statements, transactions, T-SQL style functions, the
 * command time-out and creation of the payroll schema. Most cases get a fresh file from
 * scratchDatabase. It creates an empty file, opens it and fills a two-row people table whose
 * second row is null in every column but its key and activo. Each test owns its own temporary
 * directory, so no state passes from one test to the next.
 */
#include "data/connectionconfig.h"
#include "data/database.h"
#include "data/schema.h"
#include "framework/profilefile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quor;

namespace {

// A small database of its own, independent of the payroll schema.
std::unique_ptr<Database> scratchDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("scratch.db"));
    // Removing any earlier file lets the CREATE TABLE below run on an empty database.
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::WriteOnly); // an empty file is a valid empty database
    file.close();
    // The file has to exist before open, since open refuses a missing SQLite file.
    auto db = std::make_unique<Database>(ConnectionSettings::sqliteFile(path));
    db->open();
    // Row 1 fills every column; row 2 is null everywhere except its key and activo, which is 0.
    // The declared types DECIMAL, DATE, DATETIME and BIT decide the ColumnType and the value type
    // each field reports.
    db->executeBatch(QStringLiteral(
        "CREATE TABLE people (codigo INTEGER PRIMARY KEY, nombre VARCHAR(40), sueldo DECIMAL(18,2),"
        " alta DATE, visto DATETIME, activo BIT);"
        "INSERT INTO people VALUES (1, 'Ana', 350.5, '2020-01-15', '2026-03-01 08:30:00', 1);"
        "INSERT INTO people VALUES (2, NULL, NULL, NULL, NULL, 0);"));
    return db;
}

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT
private slots:
    void missingSqliteFileIsAnErrorNotANewDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("absent.db"));
        Database db(ConnectionSettings::sqliteFile(path));
        // open must fail and must not create the file that the missing path names.
        QVERIFY_THROWS_EXCEPTION(DbError, db.open());
        QVERIFY(!QFileInfo::exists(path));
    }

    void fileThatIsNotADatabaseIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("junk.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file of 4096 identical bytes: open must throw and leave the Database closed.
        file.write(QByteArray(4096, '\x5a'));
        file.close();
        Database db(ConnectionSettings::sqliteFile(path));
        QVERIFY_THROWS_EXCEPTION(DbError, db.open());
        QVERIFY(!db.isOpen());
    }

    void unknownEngineIsAClearError()
    {
        ConnectionConfig config;
        config.motor = QStringLiteral("ORACLE");
        try {
            // settings() throws for an engine name it does not know, and the message names it.
            config.settings();
            QFAIL("an unknown engine was accepted");
        } catch (const DbError& e) {
            QVERIFY(e.description().contains(QStringLiteral("ORACLE")));
        }
    }

    void recordsetWalksRowsWithTypedFields()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        Recordset rs(*db);
        rs.open(QStringLiteral("SELECT codigo, nombre, sueldo, alta, visto, activo FROM people "
                               "ORDER BY codigo"));
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(!rs.eof());
        QCOMPARE(rs.field(0).toInt(), 1);
        // Column names match case-insensitively.
        QCOMPARE(rs.field(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Ana"));
        QCOMPARE(rs.field(2).type(), ColumnType::Decimal);
        QCOMPARE(rs.field(2).toDouble(), 350.5);
        // The DATE column comes back as a real QDate.
        QCOMPARE(rs.field(3).value().typeId(), QMetaType::QDate);
        QCOMPARE(rs.field(3).toDate(), QDate(2020, 1, 15));
        QCOMPARE(rs.field(4).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(8, 30)));
        // BIT 1 reads as the bool true.
        QCOMPARE(rs.field(5).value(), QVariant(true));
        rs.moveNext();
        // Nulls keep their column's type and read as empty.
        QVERIFY(rs.field(1).isNull());
        QCOMPARE(rs.field(1).type(), ColumnType::Text);
        QCOMPARE(rs.field(1).toString(), QString());
        // A null date prints as empty text and converts to an invalid QDate.
        QCOMPARE(rs.field(3).toString(), QString());
        QCOMPARE(rs.field(3).toDate(), QDate());
        rs.moveNext();
        QVERIFY(rs.eof());
        // Past the last row, reading a field throws rather than returning a value.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(0));
        rs.close();
        QVERIFY(!rs.isOpen());
    }

    void preparedStatementsRunAgainWithNewValues()
    {
        // One text run many times, also nested inside itself, after a failed binding and
        // after the table it reads was changed: each run reads with its own values.
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        const QString byCode = QStringLiteral("SELECT nombre FROM people WHERE codigo = ?");
        QCOMPARE(db->scalar(byCode, {1}), QVariant(QStringLiteral("Ana")));
        QCOMPARE(db->scalar(byCode, {2}), QVariant());
        // Two values for one placeholder throw, and the next call with the right count still
        // works, so a failed bind leaves the statement usable.
        QVERIFY_THROWS_EXCEPTION(DbError, db->scalar(byCode, {1, 2}));
        QCOMPARE(db->scalar(byCode, {1}), QVariant(QStringLiteral("Ana")));
        Recordset outer = db->query(byCode, {1});
        // An inner query with the same text runs while outer is open, and outer must still read
        // its own row afterwards.
        QCOMPARE(db->query(byCode, {1}).field(0).toString(), QStringLiteral("Ana"));
        QCOMPARE(outer.field(0).toString(), QStringLiteral("Ana"));
        db->execute(QStringLiteral("UPDATE people SET nombre = ? WHERE codigo = ?"),
                    {QStringLiteral("Eva"), 2});
        QCOMPARE(db->scalar(byCode, {2}), QVariant(QStringLiteral("Eva")));
        // Adding a column changes what SELECT * returns: 6 columns plus extra give 7, then otra
        // gives 8, so the statement must pick up each new shape.
        db->executeBatch(QStringLiteral("ALTER TABLE people ADD COLUMN extra INTEGER;"));
        const QString all = QStringLiteral("SELECT * FROM people WHERE codigo = ?");
        QCOMPARE(db->query(all, {1}).fieldCount(), 7);
        db->executeBatch(QStringLiteral("ALTER TABLE people ADD COLUMN otra INTEGER;"));
        QCOMPARE(db->query(all, {1}).fieldCount(), 8);
        // A statement kept prepared holds no read: another connection can write.
        Database other(ConnectionSettings::sqliteFile(dir.filePath(QStringLiteral("scratch.db"))));
        other.open();
        QCOMPARE(other.execute(QStringLiteral("DELETE FROM people WHERE codigo = ?"), {2}), 1);
        // Row 2, deleted by the other connection, now reads as null.
        QCOMPARE(db->scalar(byCode, {2}), QVariant());
        // Reopened, the connection prepares again.
        db->close();
        db->open();
        QCOMPARE(db->scalar(byCode, {1}), QVariant(QStringLiteral("Ana")));
    }

    void emptyResultHasNoRows()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        // An empty result still reports all six columns of people.
        Recordset rs = db->query(QStringLiteral("SELECT * FROM people WHERE codigo = ?"), {99});
        QCOMPARE(rs.recordCount(), 0);
        QVERIFY(rs.eof());
        QCOMPARE(rs.fieldCount(), 6);
    }

    void unknownColumnIsAnError()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        Recordset rs = db->query(QStringLiteral("SELECT codigo FROM people"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("nope")));
        // Only one column is selected, so index 3 is out of range.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(3));
    }

    void boundValuesNeverChangeTheStatement_data()
    {
        // Each name is text that would change the statement if it were pasted into it; bound as a
        // value, it must be stored verbatim.
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << QStringLiteral("O'Brien");
        QTest::newRow("or true") << QStringLiteral("1 or 1=1");
        QTest::newRow("second statement") << QStringLiteral("x'); DELETE FROM people; --");
        QTest::newRow("accents") << QStringLiteral("Muñoz Ibáñez");
    }
    void boundValuesNeverChangeTheStatement()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        QCOMPARE(db->execute(QStringLiteral("INSERT INTO people (codigo, nombre) VALUES (?, ?)"),
                             {3, name}),
                 1);
        QCOMPARE(
            db->scalar(QStringLiteral("SELECT nombre FROM people WHERE codigo = 3")).toString(),
            name);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people WHERE nombre = ?"), {name})
                     .toInt(),
                 1);
        // Three rows in all shows that the DELETE inside the second-statement row never ran.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people")).toInt(), 3);
    }

    void datesBindAsTheStoredForm()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        // A QDate and a midnight QDateTime are bound, and both must be stored in the form the
        // comparisons below match.
        db->execute(QStringLiteral("UPDATE people SET alta = ?, visto = ? WHERE codigo = 2"),
                    {QDate(2026, 12, 7), QDateTime(QDate(2026, 12, 7), QTime(0, 0))});
        QCOMPARE(
            db->scalar(QStringLiteral("SELECT count(*) FROM people WHERE alta BETWEEN ? AND ?"),
                       {QDate(2026, 12, 1), QDate(2026, 12, 7)})
                .toInt(),
            1);
        // A midnight date-time is stored as the plain date, so it equals the date bound for it.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people WHERE visto = ?"),
                            {QDate(2026, 12, 7)})
                     .toInt(),
                 1);
        // The stored date-time reads back as a date equal to the one bound.
        QCOMPARE(db->query(QStringLiteral("SELECT visto FROM people WHERE codigo = 2"))
                     .field(0)
                     .toDate(),
                 QDate(2026, 12, 7));
    }

    void wrongParameterCountIsAnError()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        // A placeholder with no value throws rather than binding null.
        QVERIFY_THROWS_EXCEPTION(
            DbError, db->query(QStringLiteral("SELECT * FROM people WHERE codigo = ?")));
        // Two statements in one execute throw, and the count below shows neither DELETE ran.
        QVERIFY_THROWS_EXCEPTION(
            DbError, db->execute(QStringLiteral("DELETE FROM people; DELETE FROM people")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people")).toInt(), 2);
    }

    void failedTransactionLeavesNothing()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        try {
            // The second insert repeats key 10 and throws; unwinding the Transaction rolls back
            // the first insert too, leaving 2 rows and no open transaction.
            Transaction tx(*db);
            db->execute(QStringLiteral("INSERT INTO people (codigo, nombre) VALUES (10, 'x')"));
            db->execute(QStringLiteral("INSERT INTO people (codigo, nombre) VALUES (10, 'dup')"));
            tx.commit();
            QFAIL("the duplicate key was accepted");
        } catch (const DbError&) {
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people")).toInt(), 2);

        {
            // A committed transaction keeps its row, so the count becomes 3.
            Transaction tx(*db);
            db->execute(QStringLiteral("INSERT INTO people (codigo, nombre) VALUES (11, 'y')"));
            tx.commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people")).toInt(), 3);
    }

    void innerFailureDoomsTheOuterTransaction()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        Transaction outer(*db);
        db->execute(QStringLiteral("INSERT INTO people (codigo) VALUES (20)"));
        {
            Transaction inner(*db);
            // leaves without commit: the whole transaction must roll back
        }
        // The outer commit throws because an inner transaction ended without commit, and the
        // insert of row 20 is undone with it.
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM people")).toInt(), 2);
    }

    void unknownProcedureIsAnError()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        // Calling a procedure that does not exist throws.
        QVERIFY_THROWS_EXCEPTION(DbError, db->call(QStringLiteral("NoSuchProcedure"), {1}));
    }

    void tsqlFunctionsBehaveAsOnSqlServer_data()
    {
        // Each expression uses a SQL Server function or rule that the SQLite connection must
        // reproduce; results are compared as text, and an expected null as null.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("concat null as empty") << "concat('a', NULL, 'b', 3)" << QVariant("ab3");
        QTest::newRow("year of date") << "year('2026-12-07')" << QVariant(2026);
        QTest::newRow("month of datetime") << "month('2026-12-07 10:00:00')" << QVariant(12);
        QTest::newRow("day") << "day('2026-02-09')" << QVariant(9);
        QTest::newRow("year of null") << "year(NULL)" << QVariant();
        // len drops trailing blanks, so 'abc  ' has length 3.
        QTest::newRow("len ignores trailing blanks") << "len('abc  ')" << QVariant(3);
        QTest::newRow("datediff day")
            << "datediff('day', '2026-12-01', '2026-12-07')" << QVariant(6);
        // datediff counts boundaries crossed, not whole periods: 31 January to 1 February is one
        // month.
        QTest::newRow("datediff month boundaries")
            << "datediff('month', '2026-01-31', '2026-02-01')" << QVariant(1);
        // From 1980-06-01 to 2026-01-01 crosses 46 year boundaries, though fewer than 46 whole
        // years pass.
        QTest::newRow("datediff year")
            << "datediff('year', '1980-06-01', '2026-01-01')" << QVariant(46);
        // str pads to a width of 10 by default: 42 becomes eight spaces followed by 42.
        QTest::newRow("str right aligned") << "str(42)" << QVariant("        42");
        // With length 3, 7.6 rounds to 8 and is padded to two spaces followed by 8.
        QTest::newRow("str rounds") << "str(7.6, 3)" << QVariant("  8");
        QTest::newRow("coalesce for isnull") << "coalesce(NULL, 0)" << QVariant(0);
        QTest::newRow("cast to varchar") << "CAST(123 AS VARCHAR(6))" << QVariant("123");
        QTest::newRow("rtrim") << "rtrim('abc   ')" << QVariant("abc");
    }
    void tsqlFunctionsBehaveAsOnSqlServer()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        const QVariant actual = db->scalar(QStringLiteral("SELECT ") + expression);
        // A null expectation is checked with isNull, because toString of null is empty and would
        // also match an empty-text result.
        if (expected.isNull())
            QVERIFY(actual.isNull());
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    void getdateIsNow()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        const QDate today = db->query(QStringLiteral("SELECT getdate()")).field(0).toDate();
        // One day either way is allowed around the current date.
        QVERIFY(qAbs(today.daysTo(QDate::currentDate())) <= 1);
    }

    void commandTimeoutInterruptsALongStatement()
    {
        QTemporaryDir dir;
        auto db = scratchDatabase(dir);
        // A one-second command time-out; the recursive query below has no end, so only the
        // time-out can stop it.
        db->setCommandTimeout(1);
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            db->query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n) SELECT count(*) FROM n")));
        // Finishing under 10 seconds shows the statement was interrupted, not run to completion.
        QVERIFY(clock.elapsed() < 10000);
        db->setCommandTimeout(0);
        // After the time-out is set back to 0, the same connection still runs statements.
        QCOMPARE(db->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }

    void payrollSchemaCreatesOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("payroll.db"));
        // createSqliteDatabase creates the file, and a second call on the same path throws instead
        // of overwriting it.
        createSqliteDatabase(path);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY_THROWS_EXCEPTION(DbError, createSqliteDatabase(path));
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
