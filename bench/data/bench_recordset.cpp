// Reads 100,000 rows through the recordset layer and through the raw SQLite API, in one
// run, and prints the ratio of the two times. Both read the same columns into the same Qt
// values and parse the stored dates with the same routine.
#include "bench/support/benchsupport.h"
#include "data/database.h"
#include "data/textform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace quor;

namespace {

constexpr int Rows = 100000;
constexpr int Rounds = 15;

void fill(Database& db)
{
    db.executeBatch(QStringLiteral(
        "CREATE TABLE relojnom (idoriginal INTEGER PRIMARY KEY, codigo INTEGER, nombre VARCHAR(40),"
        " fecha DATE, horas DECIMAL(18,2), importe DECIMAL(18,2));"));
    Transaction tx(db);
    for (int i = 1; i <= Rows; ++i) {
        db.execute(QStringLiteral("INSERT INTO relojnom VALUES (?, ?, ?, ?, ?, ?)"),
                   {i, i % 2000, QStringLiteral("Trabajador %1").arg(i),
                    QDate(2026, 1, 1).addDays(i % 365), (i % 9) * 1.5, i * 0.25});
    }
    tx.commit();
}

const QString Select = QStringLiteral(
    "SELECT idoriginal, codigo, nombre, fecha, horas, importe FROM relojnom WHERE idoriginal > ?");

// The layer: open, walk every row, read every field.
double throughRecordset(Database& db)
{
    double checksum = 0;
    Recordset rs(db);
    rs.open(Select, {0});
    while (!rs.eof()) {
        checksum += rs.field(0).toInt() + rs.field(1).toInt() + rs.field(2).toString().size() +
                    rs.field(3).toDate().day() + rs.field(4).toDouble() + rs.field(5).toDouble();
        rs.moveNext();
    }
    rs.close();
    return checksum;
}

// The same read with sqlite3 calls, converting values as a caller would need them.
double throughRawSqlite(sqlite3* db)
{
    double checksum = 0;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = Select.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, 0);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2));
        const QDate date = isoDate(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                   sqlite3_column_bytes(st, 3));
        checksum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 1) + name.size() +
                    date.day() + sqlite3_column_double(st, 4) + sqlite3_column_double(st, 5);
    }
    sqlite3_finalize(st);
    return checksum;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    QFile(path).open(QIODevice::WriteOnly);

    Database db(ConnectionSettings::sqliteFile(path));
    db.open();
    fill(db);

    sqlite3* rawDb = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &rawDb,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);

    // Warm both paths once, then alternate rounds of each.
    const double expected = throughRawSqlite(rawDb);
    if (throughRecordset(db) != expected) {
        std::fprintf(stderr, "the two reads disagree\n");
        return 1;
    }
    QList<double> layer;
    QList<double> raw;
    for (int round = 0; round < Rounds; ++round) {
        layer << bench::cpuMs([&] { throughRecordset(db); });
        raw << bench::cpuMs([&] { throughRawSqlite(rawDb); });
    }
    sqlite3_close(rawDb);

    bench::printMethod("recordset read of 100,000 rows", "CPU time", Rounds);
    bench::printTimes("recordset", layer);
    bench::printTimes("raw SQLite", raw);
    std::printf("RATIO recordset_read_100k %.2f\n", bench::median(layer) / bench::median(raw));
    return 0;
}
