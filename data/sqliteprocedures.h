#pragma once

#include "data/recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace quor {

class Database;

// The bodies of the payroll database's stored procedures for the embedded SQLite engine.
// Database::call() on SQLite looks the procedure up here (name without regard to case).
class SqliteProcedures
{
public:
    using Body = std::function<Recordset(Database& db, const QVariantList& args)>;

    // Runs a procedure; throws DbError for an unknown name or a wrong argument count.
    static Recordset call(Database& db, const QString& name, const QVariantList& args);

    // Registers (or replaces) a body; argumentCount -1 accepts any count.
    static void add(const QString& name, int argumentCount, Body body);
    static bool contains(const QString& name);
    static QStringList names();

    struct Signature
    {
        QString name; // as registered
        int argumentCount = -1;
    };
    // Every registered procedure, by name.
    static QList<Signature> signatures();
};

} // namespace quor
