/*
 * Checks that database failures are sorted into DbFailure kinds and reach the user as Spanish
 * messages without the driver's own text. Real SQLite files made in a temporary directory produce
 * lock, read-only, missing-file and full-disk errors. BreakingBackend is handed to Database in
 * place of a real engine and drops the link on cue, so the tests can count how often Database
 * reopens and repeats a statement. Each case also checks that any wait indicator it started has
 * stopped, and that no transaction is left open after a failure.
 */
#include "data/database.h"
#include "data/databasebackend.h"
#include "data/dbfailure.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "framework/waitcursor.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

using namespace quor;

namespace {

// Every test starts from a file holding table pagos with exactly one row ('previo'), so row counts
// below are one plus whatever the test adds. The setup connection is local and goes out of scope
// before the path is returned.
QString newDatabaseFile(const QTemporaryDir& dir, const QString& name = QStringLiteral("db.sqlite"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // The file has to exist before open(): opening a path with no file fails as
    // DbFailure::Missing, as vanishedFileExplainsItself shows.
    file.open(QIODevice::WriteOnly); // an empty file is a valid empty database
    file.close();
    Database db(ConnectionSettings::sqliteFile(path));
    db.open();
    db.executeBatch(QStringLiteral("CREATE TABLE pagos (id INTEGER PRIMARY KEY, nota VARCHAR(500));"
                                   "INSERT INTO pagos (id, nota) VALUES (1, 'previo');"));
    return path;
}

// busyWaitSeconds is how long this connection waits on another connection's lock before failing;
// the "1 segundo" text checked below comes from passing 1 here.
std::unique_ptr<Database> openFile(const QString& path, int busyWaitSeconds = 1)
{
    ConnectionSettings settings = ConnectionSettings::sqliteFile(path);
    settings.busyWaitSeconds = busyWaitSeconds;
    auto db = std::make_unique<Database>(settings);
    db->open();
    return db;
}

// Reads through the same Database under test, so a failed transaction that left rows behind would
// show up in the count.
int rowsIn(Database& db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM pagos")).toInt();
}

// An engine whose link breaks on cue: each statement fails as a lost connection while
// `failuresLeft` is above zero; open() fails while `reopenFails` is set.
class BreakingBackend final : public DatabaseBackend
{
public:
    // Counts every open() call, including ones that throw, because the increment runs before the
    // reopenFails check.
    int opens = 0;
    // Counts every statement handed to run(), including the ones made to fail.
    int statements = 0;
    // Each statement lowers this by one and fails while it is above zero, so 2 makes a statement
    // and its repeat both fail.
    int failuresLeft = 0;
    bool reopenFails = false;

    void open() override
    {
        ++opens;
        if (reopenFails)
            throw DbError(QStringLiteral("[FreeTDS][SQL Server]Unable to connect to data source"));
        m_open = true;
    }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    void setCommandTimeout(int) override {}
    // Answers any query with one integer column holding 7, which is what scalar("SELECT 7") in the
    // tests expects.
    ResultSetPtr query(const QString& sql, const QVariantList&) override
    {
        run(sql);
        auto rows = std::make_shared<ResultSet>();
        rows->columns << QStringLiteral("n");
        rows->types << ColumnType::Integer;
        rows->appendRow({7});
        return rows;
    }
    int execute(const QString& sql, const QVariantList&) override
    {
        run(sql);
        return 1;
    }
    void executeBatch(const QString& sql) override { run(sql); }
    void begin(bool) override {}
    void commit() override {}
    void rollback() override {}

private:
    // query(), execute() and executeBatch() all pass through here, so one counter and one failure
    // switch cover every kind of statement. A failing statement marks the link closed before
    // throwing, as a real dropped link would, and the error carries the raw driver text and the
    // SQL.
    void run(const QString& sql)
    {
        ++statements;
        if (failuresLeft > 0) {
            --failuresLeft;
            m_open = false;
            throw dbFailureError(DbFailure::ConnectionLost,
                                 QStringLiteral("[FreeTDS][SQL Server]Write to the server failed"),
                                 sql);
        }
    }
    bool m_open = false;
};

} // namespace

class DbFailuresTest : public QObject
{
    Q_OBJECT
private slots:
    // Another connection holds the write lock: the writer waits the stated seconds under the
    // wait indicator, then fails with a message that says so, and writes once the lock is gone.
    void lockedDatabaseFailsAfterAShortStatedWait()
    {
        QTemporaryDir dir;
        const QString path = newDatabaseFile(dir);
        // Both connections open the same file; holder will take the write lock and writer will run
        // into it.
        auto holder = openFile(path);
        auto writer = openFile(path, 1);
        RecordingWaitIndicator waits;

        // The INSERT inside holder's open transaction keeps the write lock held until
        // holder->commit() further down.
        holder->begin(true);
        holder->execute(QStringLiteral("INSERT INTO pagos (id, nota) VALUES (2, 'del otro')"));
        QElapsedTimer clock;
        clock.start();
        try {
            // If the commit succeeded the test fails; the expected path is a DbError from the
            // blocked write, after which writer must have no transaction open.
            Transaction tx(*writer);
            writer->execute(QStringLiteral("INSERT INTO pagos (id, nota) VALUES (3, 'mío')"));
            tx.commit();
            QFAIL("the write went through another connection's lock");
        } catch (const DbError& error) {
            QCOMPARE(error.failure(), DbFailure::Locked);
            QVERIFY2(error.description().contains(QStringLiteral("Otro usuario está guardando")),
                     qPrintable(error.description()));
            QVERIFY(error.description().contains(QStringLiteral("1 segundo ")));
            QVERIFY(error.description().contains(QStringLiteral("vuelva a intentarlo")));
            QVERIFY(error.detail().contains(QStringLiteral("locked")));
        }
        // About one second of busy wait, with 100 ms of slack below and a generous upper bound for
        // slow machines.
        QVERIFY(clock.elapsed() >= 900);
        QVERIFY2(clock.elapsed() < 6000, "the wait was not short");
        // Exactly one wait indicator is started for the blocked write, and it has stopped by the
        // time the error arrives.
        QCOMPARE(waits.started(), 1);
        QVERIFY(!waits.active());
        QVERIFY(!writer->inTransaction());

        holder->commit();
        // With holder's lock released the same write goes through: 'previo', 'del otro' and 'mío'
        // make 3 rows.
        writer->execute(QStringLiteral("INSERT INTO pagos (id, nota) VALUES (3, 'mío')"));
        QCOMPARE(rowsIn(*writer), 3);
    }

    void readOnlyDatabaseExplainsItself_data()
    {
        QTest::addColumn<bool>("fileMode");
        QTest::newRow("file without write permission") << true;
        QTest::newRow("database that refuses writes") << false;
    }

    void readOnlyDatabaseExplainsItself()
    {
        QFETCH(bool, fileMode);
        QTemporaryDir dir;
        const QString path = newDatabaseFile(dir);
        if (fileMode) {
            // Root ignores the missing write bit, so the UPDATE would succeed and the case would
            // fail for the wrong reason.
            if (geteuid() == 0)
                QSKIP("the superuser writes files without write permission");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        }
        auto db = openFile(path);
        if (!fileMode)
            db->executeBatch(QStringLiteral("PRAGMA query_only = 1"));
        QCOMPARE(rowsIn(*db), 1); // reading still works
        try {
            db->execute(QStringLiteral("UPDATE pagos SET nota = 'x'"));
            QFAIL("a read-only database took a write");
        } catch (const DbError& error) {
            QCOMPARE(error.failure(), DbFailure::ReadOnly);
            QVERIFY(error.description().contains(QStringLiteral("solo se puede leer")));
            QVERIFY(error.description().contains(QStringLiteral("permiso de escritura")));
        }
    }

    void vanishedFileExplainsItself()
    {
        QTemporaryDir dir;
        const QString path = newDatabaseFile(dir);
        auto db = openFile(path);
        // The file is deleted while the connection is still open; the next write must report the
        // file as missing, not as a generic error.
        QVERIFY(QFile::remove(path));
        try {
            db->execute(QStringLiteral("INSERT INTO pagos (id, nota) VALUES (5, 'x')"));
            QFAIL("a write to a deleted file succeeded");
        } catch (const DbError& error) {
            QCOMPARE(error.failure(), DbFailure::Missing);
            QVERIFY(error.description().contains(QStringLiteral("se movió o se borró")));
        }

        // A fresh open of the same path must also fail as Missing, and the message names both the
        // path and config.ini.
        Database again(ConnectionSettings::sqliteFile(path));
        try {
            again.open();
            QFAIL("a missing file opened");
        } catch (const DbError& error) {
            QCOMPARE(error.failure(), DbFailure::Missing);
            QVERIFY(error.description().contains(path));
            QVERIFY(error.description().contains(QStringLiteral("config.ini")));
        }
    }

    // A full disk in the middle of a transaction: the message says so and none of the
    // transaction's rows remain.
    void fullDiskLeavesNothingHalfWritten()
    {
        QTemporaryDir dir;
        const QString path = newDatabaseFile(dir);
        auto db = openFile(path);
        // Caps the database at two pages beyond its current size, so the 400-character notes fill
        // it long before id 1000 and SQLite reports a full database.
        const int pages = db->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        db->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
        int inserted = 0;
        try {
            Transaction tx(*db);
            for (int id = 10; id < 1000; ++id) {
                db->execute(QStringLiteral("INSERT INTO pagos (id, nota) VALUES (?, ?)"),
                            {id, QString(400, QLatin1Char('x'))});
                ++inserted;
            }
            tx.commit();
            QFAIL("the database never filled up");
        } catch (const DbError& error) {
            QCOMPARE(error.failure(), DbFailure::DiskFull);
            QVERIFY(error.description().contains(QStringLiteral("disco")));
            QVERIFY(error.description().contains(QStringLiteral("Libere espacio")));
        }
        // Some rows were inserted before the failure, so a count of 1 proves the whole transaction
        // was rolled back, not that nothing was written.
        QVERIFY(inserted > 0);
        QCOMPARE(rowsIn(*db), 1);
        QVERIFY(!db->inTransaction());
    }

    // A broken link is reopened once: a read runs again, a write is never sent twice.
    void lostConnectionIsReopenedOnce_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("reopenFails");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("statements");
        QTest::addColumn<QString>("message");
        // Failures 1 on a read: the read fails, the link is reopened, and the repeat succeeds,
        // giving 2 statements.
        QTest::newRow("read after a drop") << false << 1 << false << true << 2 << QString();
        // Failures 2: the repeat fails too, giving 2 statements and an error saying the connection
        // could not be restored.
        QTest::newRow("read dropped twice")
            << false << 2 << false << false << 2 << QStringLiteral("no se pudo restablecer");
        // A write is never repeated: 1 statement. The link is still reopened, and the message says
        // the connection was restored so the user can try again.
        QTest::newRow("write after a drop")
            << true << 1 << false << false << 1 << QStringLiteral("Ya se restableció");
        // reopenFails makes the one reopen throw, so the read is not repeated (1 statement), yet
        // opens still reaches 2.
        QTest::newRow("server still away")
            << false << 1 << true << false << 1 << QStringLiteral("no se pudo restablecer");
    }

    void lostConnectionIsReopenedOnce()
    {
        QFETCH(bool, write);
        QFETCH(int, failures);
        QFETCH(bool, reopenFails);
        QFETCH(bool, succeeds);
        QFETCH(int, statements);
        QFETCH(QString, message);

        // A reference is kept before ownership moves into Database so the test can script and
        // inspect the backend afterward.
        auto owned = std::make_unique<BreakingBackend>();
        BreakingBackend& backend = *owned;
        Database db(ConnectionSettings{}, std::move(owned));
        db.open();
        RecordingWaitIndicator waits;
        // Set only after db.open(), so the first open always succeeds and counts as opens == 1.
        backend.failuresLeft = failures;
        backend.reopenFails = reopenFails;
        try {
            if (write)
                db.execute(QStringLiteral("UPDATE pagos SET nota = ?"), {QStringLiteral("x")});
            else
                QCOMPARE(db.scalar(QStringLiteral("SELECT 7")).toInt(), 7);
            QVERIFY(succeeds);
        } catch (const DbError& error) {
            QVERIFY2(!succeeds, qPrintable(error.description()));
            QCOMPARE(error.failure(), DbFailure::ConnectionLost);
            QVERIFY2(error.description().contains(message), qPrintable(error.description()));
            QVERIFY(error.description().contains(QStringLiteral("conexión con el servidor")));
            // The raw driver prefix must not leak into the user's message.
            QVERIFY(!error.description().contains(QStringLiteral("FreeTDS")));
        }
        QCOMPARE(backend.opens, 2); // the first open and exactly one reopening
        QCOMPARE(backend.statements, statements);
        QCOMPARE(waits.started(), 1);
        QVERIFY(!waits.active());
    }

    // Inside a transaction a dropped statement is not repeated: the UPDATE and the failing SELECT
    // make 2 statements. The link is still reopened once (opens 2), and the transaction is over
    // afterward.
    void lostConnectionInsideATransactionIsNotRetried()
    {
        auto owned = std::make_unique<BreakingBackend>();
        BreakingBackend& backend = *owned;
        Database db(ConnectionSettings{}, std::move(owned));
        db.open();
        Transaction tx(db);
        db.execute(QStringLiteral("UPDATE pagos SET nota = 'a'"));
        backend.failuresLeft = 1;
        QVERIFY_THROWS_EXCEPTION(DbError, db.scalar(QStringLiteral("SELECT 7")));
        QVERIFY(!db.inTransaction());
        QCOMPARE(backend.statements, 2);
        QCOMPARE(backend.opens, 2);
    }

    void driverTextsAreClassified_data()
    {
        QTest::addColumn<QString>("nativeCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("failure");
        // Stores the expected failure as int so the data column has a plain type QTest can fetch
        // and compare.
        const auto row = [](const char* name, const char* code, const char* text, DbFailure f) {
            QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(text) << int(f);
        };
        row("link failure", "08S01",
            "[Microsoft][ODBC Driver 18 for SQL Server]Communication link failure",
            DbFailure::ConnectionLost);
        row("FreeTDS write", "20006", "[FreeTDS][SQL Server]Write to the server failed",
            DbFailure::ConnectionLost);
        row("TCP reset", "10054",
            "TCP Provider: An existing connection was forcibly closed by the remote host.",
            DbFailure::ConnectionLost);
        row("lock timeout", "1222", "[SQL Server]Lock request time out period exceeded.",
            DbFailure::Locked);
        row("deadlock", "1205",
            "Transaction (Process ID 52) was deadlocked on lock resources with another process",
            DbFailure::Locked);
        row("read-only database", "3906",
            "Failed to update database \"nomina\" because the database is read-only.",
            DbFailure::ReadOnly);
        row("full filegroup", "1105",
            "Could not allocate space for object 'dbo.pagos' in database 'nomina' because the "
            "'PRIMARY' filegroup is full.",
            DbFailure::DiskFull);
        row("full log", "9002", "The transaction log for database 'nomina' is full.",
            DbFailure::DiskFull);
        // Both native code and text must point at a known failure; plain SQL errors stay General.
        row("syntax", "102", "Incorrect syntax near 'FROM'.", DbFailure::General);
        // The message text contains 1222, the lock timeout code, inside a column name, yet the row
        // must stay General, so the native code decides and stray digits in the text do not.
        row("unknown column", "207", "Invalid column name 'x1222'.", DbFailure::General);
    }

    void driverTextsAreClassified()
    {
        QFETCH(QString, nativeCode);
        QFETCH(QString, text);
        QFETCH(int, failure);
        // odbcFailure sorts an ODBC native code plus driver text into a DbFailure.
        QCOMPARE(int(odbcFailure(nativeCode, text)), failure);
    }

    void sqliteCodesAreClassified()
    {
        QCOMPARE(sqliteFailure(SQLITE_BUSY), DbFailure::Locked);
        QCOMPARE(sqliteFailure(SQLITE_READONLY), DbFailure::ReadOnly);
        // SQLITE_READONLY_DBMOVED is an extended form of SQLITE_READONLY but must map to Missing,
        // so extended codes are told apart before their primary code.
        QCOMPARE(sqliteFailure(SQLITE_READONLY_DBMOVED), DbFailure::Missing);
        QCOMPARE(sqliteFailure(SQLITE_FULL), DbFailure::DiskFull);
        // A primary-key violation is an ordinary data error, not one of the special failures.
        QCOMPARE(sqliteFailure(SQLITE_CONSTRAINT_PRIMARYKEY), DbFailure::General);
    }

    // The failure reaches the user through the program-wide handler as its Spanish message.
    void guardedHandlerShowsTheMessage()
    {
        RecordingMessageService boxes;
        // guard wraps the lambda in a callable that is invoked at once by the trailing (); the
        // handler catches the DbError and shows exactly one message, the fixed text for DiskFull.
        guard([] {
            throw dbFailureError(DbFailure::DiskFull, QStringLiteral("database or disk is full"));
        })();
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages().first().text, dbFailureMessage(DbFailure::DiskFull));
        QVERIFY(!boxes.messages().first().text.contains(QStringLiteral("database or disk")));
    }
};

QTEST_MAIN(DbFailuresTest)
#include "tst_dbfailures.moc"
