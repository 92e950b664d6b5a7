/*
 * Tests the sqlcorpus tool in three steps: literalsOf pulling SQL string literals out of C++ text,
 * covered deciding whether a literal's text is found inside the gathered statements, and build
 * assembling the whole corpus. build runs twice, once over the real source tree named by
 * QUOR_SOURCE_DIR and once over a temporary tree holding report templates. Each data-driven slot
 * gets its rows from the matching *_data slot, which QTest runs first.
 */
#include "data/database.h"
#include "data/sqliteprocedures.h"
#include "signin/schemaupdater.h"
#include "tools/sqlcorpus/sqlcorpus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quor;
using namespace quor::sqlcorpus;

// Each private slot is one test; QTest pairs each slot named x with x_data and runs x once per row
// that x_data adds.
class TstSqlCorpus : public QObject
{
    Q_OBJECT

private slots:
    void literals_data();
    void literals();
    void coverage_data();
    void coverage();
    void sourceTree();
    void templateQueries();
};

void TstSqlCorpus::literals_data()
{
    QTest::addColumn<QString>("source");
    // Each found literal as "line|kind|text", kind s(tatement), f(ragment) or k (skipped).
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("adjacent literals joined")
        << QStringLiteral("int x;\nq(QStringLiteral(\"SELECT a FROM t\"\n    \" WHERE b = ?\"));")
        << QStringList{QStringLiteral("2|s|SELECT a FROM t WHERE b = ?")};
    QTest::newRow("clause fragment")
        << QStringLiteral("sql += QStringLiteral(\" AND h.d >= ? AND h.d < ?\");")
        << QStringList{QStringLiteral("1|f| AND h.d >= ? AND h.d < ?")};
    // Words that only begin with the letters of a keyword (ORD..., ori..., From...) are expected
    // to yield nothing.
    QTest::newRow("words that begin like a clause")
        << QStringLiteral("t(\"ORDINARIO\"); u(\"orientation\"); v(\"Fromage\");") << QStringList{};
    // The mark directly above the literal keeps it in the list, flagged as skipped, rather than
    // dropping it.
    QTest::newRow("skip mark above")
        << QStringLiteral(
               "// sql-corpus: skip (sqlite)\nx(\"CREATE TABLE IF NOT EXISTS t (a INT)\");")
        << QStringList{QStringLiteral("2|k|CREATE TABLE IF NOT EXISTS t (a INT)")};
    QTest::newRow("skip mark too far above")
        << QStringLiteral("// sql-corpus: skip\n\n\n\n\nx(\"DELETE FROM t WHERE a = ?\");")
        << QStringList{QStringLiteral("6|s|DELETE FROM t WHERE a = ?")};
    // A keyword alone, or a user message that happens to start like one, is expected to give no
    // literal.
    QTest::newRow("user texts are no SQL")
        << QStringLiteral("msg(\"Seleccione un empleado\"); t(\"SELECT\"); u(\"Updated\");")
        << QStringList{};
    // The char literal holding a double quote must not open a string, and the escaped quotes come
    // back as plain quotes in the text.
    QTest::newRow("escaped quote and char literal")
        << QStringLiteral("c = '\"'; s(\"UPDATE t SET a = \\\"x\\\"\");")
        << QStringList{QStringLiteral("1|s|UPDATE t SET a = \"x\"")};
}

void TstSqlCorpus::literals()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const Literal& literal : literalsOf(source, QStringLiteral("f.cpp"))) {
        QVERIFY(literal.origin.startsWith(QStringLiteral("f.cpp:")));
        // skipped is checked first, so a skipped fragment is reported as k, not f.
        const QString kind = literal.skipped    ? QStringLiteral("k")
                             : literal.fragment ? QStringLiteral("f")
                                                : QStringLiteral("s");
        // "f.cpp:" is 6 characters, so mid(6) keeps only the line number, e.g. "f.cpp:2" gives
        // "2".
        found << literal.origin.mid(6) + QLatin1Char('|') + kind + QLatin1Char('|') + literal.text;
    }
    QCOMPARE(found, expected);
}

void TstSqlCorpus::coverage_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("covered");
    QTest::newRow("fragment inside") << QStringLiteral(" AND month(%1) = ?") << true;
    QTest::newRow("fragment absent") << QStringLiteral(" AND year(%1) = ?") << false;
    // The pieces around %1 must appear in this order; the statement has WHERE before ORDER BY, so
    // " ORDER BY a" then " WHERE b" is not found.
    QTest::newRow("parts out of order") << QStringLiteral(" ORDER BY a%1 WHERE b") << false;
    QTest::newRow("whole statement") << QStringLiteral("SELECT a FROM t WHERE b = ?") << true;
}

void TstSqlCorpus::coverage()
{
    QFETCH(QString, literal);
    QFETCH(bool, covered);
    // " AND month(%1) = ?" is expected to match "AND month(t.d) = ?" in the second statement, with
    // %1 standing for t.d; " AND year(" appears nowhere.
    const QList<Entry> statements{
        {QStringLiteral("one"), QStringLiteral("SELECT x FROM u")},
        {QStringLiteral("two"),
         QStringLiteral("SELECT a FROM t WHERE b = ? AND month(t.d) = ? ORDER BY a")}};
    // Every row builds a Literal with the same origin and flags, so only the text decides the
    // outcome.
    QCOMPARE(
        sqlcorpus::covered(Literal{QStringLiteral("f.cpp:1"), literal, true, false}, statements),
        covered);
}

// The product's own tree: every SQL literal reaches the corpus, with the schema update's
// batches and a call of each procedure as the ODBC path forms it.
void TstSqlCorpus::sourceTree()
{
    const QString sourceDir = qEnvironmentVariable("QUOR_SOURCE_DIR");
    // Without QUOR_SOURCE_DIR the test fails here instead of scanning some other tree.
    QVERIFY(!sourceDir.isEmpty());
    QStringList uncovered;
    const QList<Entry> corpus = build(sourceDir, &uncovered);
    // Any uncovered literal fails the test, and the failure message lists them one per line.
    QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered.join(QLatin1Char('\n'))));

    QFile script(sourceDir + QStringLiteral("/sql/sqlserver/SupervV16.Sql"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // The script is decoded and split with SchemaUpdater's own functions, so every batch must
    // reach the corpus exactly as the updater sends it; more than five batches shows that the
    // split really happened.
    const QStringList batches =
        SchemaUpdater::splitBatches(SchemaUpdater::decodeScript(script.readAll()));
    QVERIFY(batches.size() > 5);
    QStringList texts;
    QStringList origins;
    for (const Entry& entry : corpus) {
        texts << entry.text;
        origins << entry.origin;
    }
    for (const QString& batch : batches)
        QVERIFY2(texts.contains(batch), qPrintable(batch));
    QVERIFY(texts.contains(QStringLiteral("SET NOCOUNT ON; EXEC dbo.ExtraerPeriodo ?,?,?,?")));
    // One "EXEC dbo." text per procedure signature: neither a missing call nor an extra one
    // passes.
    QCOMPARE(qsizetype(texts.filter(QStringLiteral("EXEC dbo.")).size()),
             SqliteProcedures::signatures().size());
    // removeDuplicates returns how many entries it dropped, so 0 means every origin is unique.
    QCOMPARE(origins.removeDuplicates(), 0);
    // The embedded engine's branches stay out.
    QVERIFY(texts.filter(QStringLiteral("IF NOT EXISTS ActualizaDB")).isEmpty());
}

// A template's query goes in as the engine sends it, unfiltered and with each filter column
// bound; a template that does not parse is reported, so the corpus cannot silently miss it.
void TstSqlCorpus::templateQueries()
{
    QTemporaryDir source;
    QVERIFY(source.isValid());
    QVERIFY(QDir(source.path()).mkpath(QStringLiteral("FReports")));
    // A failing QVERIFY inside the lambda returns only from the lambda, so the test runs on and
    // fails at the later comparisons.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(source.filePath(QStringLiteral("FReports/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The {filter} placeholder gives two entries: "1=1" for the unfiltered query and "llave = ?"
    // with the filter column bound.
    write(QStringLiteral("Lista.fr3"),
          "report title=\"Lista\"\n"
          "query name=rh connection=ADODatabase1 filter=llave "
          "sql=\"select titulo from rhreportes where {filter} order by renglon\"\n");
    write(QStringLiteral("Rota.fr3"), "report title=\"Rota\"\nband nada height=5\n");

    QStringList problems;
    QHash<QString, QString> byOrigin;
    for (const Entry& entry : build(source.path(), &problems))
        byOrigin.insert(entry.origin, entry.text);
    QCOMPARE(byOrigin.value(QStringLiteral("FReports/Lista.fr3:2 query rh")),
             QStringLiteral("select titulo from rhreportes where 1=1 order by renglon"));
    QCOMPARE(byOrigin.value(QStringLiteral("FReports/Lista.fr3:2 query rh filter llave")),
             QStringLiteral("select titulo from rhreportes where llave = ? order by renglon"));
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.front().startsWith(
                 QStringLiteral("FReports/Rota.fr3:2: the template does not parse")),
             qPrintable(problems.front()));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TstSqlCorpus)
#include "tst_sqlcorpus.moc"
