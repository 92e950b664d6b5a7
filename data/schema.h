#pragma once

#include <QString>

namespace quor {

class Database;

// The embedded payroll database's schema (tables, indexes) as shipped in sql/sqlite.
QString sqliteSchemaScript();

// Creates a new SQLite payroll database at path with the full schema and no rows.
// Throws DbError when the file already exists or cannot be created.
void createSqliteDatabase(const QString& path);

} // namespace quor
