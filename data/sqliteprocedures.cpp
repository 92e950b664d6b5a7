/*
 * Keeps a process-wide table of stored-procedure bodies keyed by trimmed, lower-cased name, and
 * fills it with the payroll bodies on the first lookup. Lookups go through registry(), which loads
 * the table once. add() writes the raw table directly, so the loading function can register bodies
 * without re-entering the once flag.
 */
#include "data/sqliteprocedures.h"
#include "data/database.h"
#include "data/procedurebodies.h"

#include <QHash>
#include <algorithm>
#include <mutex>

namespace quor {

namespace {

struct Entry
{
    QString name; // as registered: the server's spelling
    int argumentCount = -1;
    SqliteProcedures::Body body;
};

QHash<QString, Entry>& entries()
{
    static QHash<QString, Entry> table;
    return table;
}

// The table with the payroll bodies loaded (on first use).
QHash<QString, Entry>& registry()
{
    static std::once_flag loaded;
    std::call_once(loaded, [] { registerPayrollProcedures(); });
    return entries();
}

} // namespace

Recordset SqliteProcedures::call(Database& db, const QString& name, const QVariantList& args)
{
    // The name is trimmed and lower-cased as add() stores it, so surrounding blanks and capital
    // letters do not matter.
    const auto it = registry().constFind(name.trimmed().toLower());
    if (it == registry().constEnd())
        throw DbError(QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(name));
    // A registered count of -1 skips this check.
    if (it->argumentCount >= 0 && it->argumentCount != args.size())
        throw DbError(QStringLiteral("El procedimiento '%1' espera %2 argumentos y recibió %3.")
                          .arg(name)
                          .arg(it->argumentCount)
                          .arg(args.size()));
    return it->body(db, args).withDatabase(db);
}

void SqliteProcedures::add(const QString& name, int argumentCount, Body body)
{
    // A second add with the same name replaces the earlier body.
    entries().insert(name.trimmed().toLower(),
                     Entry{name.trimmed(), argumentCount, std::move(body)});
}

bool SqliteProcedures::contains(const QString& name)
{
    return registry().contains(name.trimmed().toLower());
}

QStringList SqliteProcedures::names()
{
    // Returns the lower-cased keys in no set order; signatures() gives the registered spellings,
    // sorted.
    return registry().keys();
}

QList<SqliteProcedures::Signature> SqliteProcedures::signatures()
{
    QList<Signature> list;
    for (const Entry& entry : std::as_const(registry()))
        list.append({entry.name, entry.argumentCount});
    // Sorted by the registered spelling, comparing case-sensitively.
    std::sort(list.begin(), list.end(),
              [](const Signature& a, const Signature& b) { return a.name < b.name; });
    return list;
}

} // namespace quor
