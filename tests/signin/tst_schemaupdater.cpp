/*
 * Checks the update-script runner in two ways: the pure helpers (CRC-32, splitting on GO lines,
 * decoding the script text) are called directly, and EjecutaCGI is run against a fixture database
 * and working folder. Each run test writes the script into the fixture folder, calls EjecutaCGI
 * and then reads back three things: the ActualizaDB table, the tables the script touched, and the
 * boxes a RecordingMessageService captured. Together the tests pin down the rules of a run. A
 * script runs only when its CRC is not yet recorded. A failing batch rolls back the whole run and
 * throws DbError. The return value is the number of scripts loaded.
 */
#include "signin/schemaupdater.h"

#include "framework/messageservice.h"
#include "tests/support/fixture.h"

#include <QtTest>

using namespace quor;
using quor::testing::Fixture;

namespace {

// Truncates the file so that a shorter rewrite leaves no tail of the earlier text, which would
// change the length and CRC the updater records. A failed QVERIFY here returns only from this
// helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The default name is the updater's own script name, so a call without a name writes the file the
// updater looks for.
QString scriptPath(const Fixture& f, const QString& name = SchemaUpdater::scriptName())
{
    return QDir(f.dir()).filePath(name);
}

// Takes the first column of the first row and converts it to int; it is meant for count(*)
// queries.
int count(Fixture& f, const QString& sql)
{
    return f.db().scalar(sql).toInt();
}

// The table name is put into the query text as given, so it must be a plain name chosen by the
// test.
bool tableExists(Fixture& f, const QString& name)
{
    return count(f, QStringLiteral(
                        "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='%1'")
                        .arg(name)) > 0;
}

// Uses CRLF lines, three spellings of the separator (one padded with blanks) and a blank line
// between two separators. Split, it gives three batches: the CREATE and two INSERTs, because the
// blank-only batch is dropped. A run therefore leaves two rows in notas.
const QByteArray FirstScript = "CREATE TABLE IF NOT EXISTS notas (n INTEGER, texto VARCHAR(20))\r\n"
                               "go\r\n"
                               "INSERT INTO notas VALUES (1, 'uno')\r\n"
                               "   GO   \r\n"
                               "\r\n"
                               "Go\r\n"
                               "INSERT INTO notas VALUES (2, 'dos')\r\n";

} // namespace

class SchemaUpdaterTest : public QObject
{
    Q_OBJECT
private slots:
    // 0xCBF43926 is the standard CRC-32 check value for "123456789", and empty input must give 0.
    void crcIsZlibs()
    {
        QCOMPARE(SchemaUpdater::crc32Of(QByteArray("123456789")), quint32(0xCBF43926));
        QCOMPARE(SchemaUpdater::crc32Of(QByteArray()), quint32(0));
    }

    // Every expected batch ends each kept line with CRLF, whatever ending the input used. A
    // separator is a line that, once trimmed, is "go" in any case, optionally followed by a count
    // and/or a "--" comment.
    void splitsBatches_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("batches");
        // With no separator the whole text is one batch, and the last line gets a CRLF even though
        // the input had none.
        QTest::newRow("no separator")
            << "SELECT 1\nSELECT 2" << QStringList{"SELECT 1\r\nSELECT 2\r\n"};
        QTest::newRow("go in any case with blanks") << "A\n  go  \nB\r\nGo\r\nC\ngO\n"
                                                    << QStringList{"A\r\n", "B\r\n", "C\r\n"};
        // Batches that hold nothing, or only blank lines, are never emitted.
        QTest::newRow("consecutive separators send nothing between")
            << "A\nGO\nGO\n\n   \nGO\nB" << QStringList{"A\r\n", "B\r\n"};
        QTest::newRow("only separators and blanks") << "GO\n\n go\n" << QStringList{};
        QTest::newRow("lines are trimmed") << "  A  \n\tB\t" << QStringList{"A\r\nB\r\n"};
        QTest::newRow("blank lines inside a batch stay")
            << "A\n\nB\nGO" << QStringList{"A\r\n\r\nB\r\n"};
        // "go;" and the words starting with go are not separators, so all five lines stay one
        // batch, which the final GO closes.
        QTest::newRow("words that begin with go are SQL")
            << "UPDATE puestos SET nombre='x'\ngobernador = 1\nGOCE\nGOTO fin\ngo;\nGO"
            << QStringList{"UPDATE puestos SET nombre='x'\r\ngobernador = 1\r\nGOCE\r\nGOTO "
                           "fin\r\ngo;\r\n"};
        // Trace: "go 3" sends A three times, "GO 1" sends B once and "Go\t2" sends C twice; the
        // tab counts as a blank before the count.
        QTest::newRow("a count repeats the batch")
            << "A\n go 3 \nB\nGO 1\nC\nGo\t2"
            << QStringList{"A\r\n", "A\r\n", "A\r\n", "B\r\n", "C\r\n", "C\r\n"};
        // A count of 0 is treated like 1. A "--" comment may follow either GO alone or GO with a
        // count.
        QTest::newRow("a count of zero sends once, a comment may follow")
            << "A\nGO 0\nB\nGO -- fin del bloque\nC\nGO 2 -- dos veces"
            << QStringList{"A\r\n", "B\r\n", "C\r\n", "C\r\n"};
        // A count that is not a whole number makes the line ordinary SQL, so both GO lines stay
        // inside the single batch.
        QTest::newRow("not a count") << "A\nGO x\nGO 2x" << QStringList{"A\r\nGO x\r\nGO 2x\r\n"};
        QTest::newRow("long lines are cut at 850")
            << QString(900, QLatin1Char('x'))
            << QStringList{QString(850, QLatin1Char('x')) + "\r\n"};
        // 849 y's plus "  z" is 852 characters. Cut at 850, it keeps 849 y's and one blank;
        // trimming then removes the blank, so the z is lost.
        QTest::newRow("cut before trimming")
            << QString(849, QLatin1Char('y')) + "  z"
            << QStringList{QString(849, QLatin1Char('y')) + "\r\n"};
    }
    void splitsBatches()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, batches);
        QCOMPARE(SchemaUpdater::splitBatches(script), batches);
    }

    // Valid UTF-8 is read as UTF-8. "a\xf1o \x80" is not valid UTF-8, so the whole text is read as
    // Windows-1252, where those two bytes give ñ and €.
    void decodesUtf8OrWindows1252()
    {
        QCOMPARE(SchemaUpdater::decodeScript(QByteArray("a\xc3\xb1o")), QString::fromUtf8("año"));
        QCOMPARE(SchemaUpdater::decodeScript(QByteArray("a\xf1o \x80")),
                 QString::fromUtf8("año €"));
    }

    void firstRunRecordsTheScript()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f), FirstScript);
        const QDateTime modified = QFileInfo(scriptPath(f)).lastModified();

        // The return value 1 means one script was loaded.
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        QCOMPARE(count(f, "SELECT count(*) FROM notas"), 2);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Information);
        QCOMPARE(boxes.messages()[0].text,
                 QStringLiteral("Se Actualizo su base de datos (se cargaron   1 archivos)"));
        QCOMPARE(boxes.messages()[0].title, QStringLiteral("Atencion"));

        Recordset rs = f.db().query("SELECT Script,Fecha,Hora,Longitud,CheckSum FROM ActualizaDB");
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.field(0).toString(), QStringLiteral("SupervV16.Sql"));
        QCOMPARE(rs.field(1).toDate(), modified.date());
        QCOMPARE(rs.field(2).toString(), modified.time().toString("hh:mm:ss"));
        QCOMPARE(qint64(rs.field(3).toDouble()), qint64(FirstScript.size()));
        QCOMPARE(quint32(rs.field(4).toDouble()), SchemaUpdater::crc32Of(FirstScript));
    }

    void unchangedScriptIsSkippedSilently()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f), FirstScript);
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        // Clears the recorder so that only the boxes from the second call are checked.
        boxes.clear();

        // The same bytes give the same CRC, so the second call returns 0, shows nothing and
        // changes neither table.
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 0);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(count(f, "SELECT count(*) FROM notas"), 2);
        QCOMPARE(count(f, "SELECT count(*) FROM ActualizaDB"), 1);
    }

    void changedScriptRunsAgainWithASecondRow()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f), FirstScript);
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);

        // The appended batch is separated by a GO, so the changed script has four batches and a
        // different CRC.
        const QByteArray changed = FirstScript + "GO\r\nINSERT INTO notas VALUES (3, 'tres')\r\n";
        writeFile(scriptPath(f), changed);
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        // The whole script runs again, not only the added part: 2 rows from the first run plus 1,
        // 2 and 3 from this run makes 5. CREATE TABLE IF NOT EXISTS lets the first batch run a
        // second time.
        QCOMPARE(count(f, "SELECT count(*) FROM notas"), 5);
        QCOMPARE(count(f, "SELECT count(*) FROM ActualizaDB"), 2);
        // Picks the CheckSum that is not the first script's. The CRC is bound as qint64 so that a
        // value above 2^31 compares as the same positive number.
        QCOMPARE(quint32(f.db()
                             .scalar("SELECT max(CheckSum) FROM ActualizaDB WHERE CheckSum <> ?",
                                     {qint64(SchemaUpdater::crc32Of(FirstScript))})
                             .toDouble()),
                 SchemaUpdater::crc32Of(changed));
        // Back to the first text: its CRC is recorded, so nothing runs.
        writeFile(scriptPath(f), FirstScript);
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 0);
    }

    // The third of three batches fails. Everything runs in one transaction, so the table made by
    // the first batch and the row from the second are both gone. No ActualizaDB row is written,
    // and the error reaches the caller as a DbError instead of a box.
    void failingBatchLeavesNothingOfTheRun()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f), "CREATE TABLE parcial (a INTEGER)\nGO\n"
                                 "INSERT INTO parcial VALUES (1)\nGO\n"
                                 "INSERT INTO no_existe VALUES (1)\nGO\n");
        QVERIFY_THROWS_EXCEPTION(DbError, EjecutaCGI(f.db(), f.dir()));
        // The transaction is closed even though the run ended by throwing.
        QVERIFY(!f.db().inTransaction());
        QVERIFY(!tableExists(f, "parcial"));
        QCOMPARE(count(f, "SELECT count(*) FROM ActualizaDB"), 0);
        QVERIFY(boxes.messages().isEmpty());

        // Mended, it runs from the start.
        writeFile(scriptPath(f), "CREATE TABLE parcial (a INTEGER)\nGO\n"
                                 "INSERT INTO parcial VALUES (1)\nGO\n");
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        QCOMPARE(count(f, "SELECT count(*) FROM parcial"), 1);
        QCOMPARE(count(f, "SELECT count(*) FROM ActualizaDB"), 1);
    }

    // Runs SchemaUpdater directly rather than through EjecutaCGI. The DbError description must
    // carry both the script name and the driver's words, which name the missing table.
    void failureNamesTheScriptAndTheCause()
    {
        Fixture f;
        writeFile(scriptPath(f), "INSERT INTO no_existe VALUES (1)\n");
        try {
            SchemaUpdater(f.db(), f.dir()).run();
            QFAIL("the failing batch was not reported");
        } catch (const DbError& error) {
            QVERIFY(error.description().contains(QStringLiteral("SupervV16.Sql")));
            QVERIFY(error.description().contains(QStringLiteral("no_existe")));
        }
    }

    // A script with no batches still counts as loaded and is recorded, so the next call finds its
    // CRC and returns 0.
    void scriptWithEmptyBatchesStillCounts()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f), "GO\n\nGO\n");
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        QCOMPARE(count(f, "SELECT count(*) FROM ActualizaDB"), 1);
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 0);
    }

    // Both files hold SQL that would throw if run, so getting 0 without an exception shows that
    // neither name is taken as the update script.
    void onlyTheUpdateScriptRuns()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f, "Superv.sql"), "INSERT INTO no_existe VALUES (1)\n");
        writeFile(scriptPath(f, "otro.sql"), "INSERT INTO no_existe VALUES (1)\n");
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 0);
        // The name matches without regard to case.
        writeFile(scriptPath(f, "supervv16.SQL"), FirstScript);
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        // The Script column keeps the name as spelled on disk, not the canonical one.
        QCOMPARE(f.db().scalar("SELECT Script FROM ActualizaDB").toString(),
                 QStringLiteral("supervv16.SQL"));
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 0);
    }

    // The \xf1 byte is not valid UTF-8, so the script is decoded as Windows-1252 and the stored
    // value reads back as año.
    void windows1252ScriptKeepsItsAccents()
    {
        Fixture f;
        RecordingMessageService boxes;
        writeFile(scriptPath(f),
                  "CREATE TABLE t (s VARCHAR(10))\nGO\nINSERT INTO t VALUES ('a\xf1o')\n");
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 1);
        QCOMPARE(f.db().scalar("SELECT s FROM t").toString(), QString::fromUtf8("año"));
    }

    // Even with no script, the updater leaves its ActualizaDB table in place.
    void noScriptNoRun()
    {
        Fixture f;
        RecordingMessageService boxes;
        QCOMPARE(EjecutaCGI(f.db(), f.dir()), 0);
        QVERIFY(boxes.messages().isEmpty());
        QVERIFY(tableExists(f, "ActualizaDB"));
    }
};

QTEST_MAIN(SchemaUpdaterTest)
#include "tst_schemaupdater.moc"
