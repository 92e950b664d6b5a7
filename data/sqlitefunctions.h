#pragma once

struct sqlite3;

namespace quor {

// Registers on a SQLite connection the Transact-SQL functions that the program's SQL text
// uses and SQLite lacks, with SQL Server's behaviour on the values the program passes:
// concat (NULL as empty text), year, month, day (of a date or date-time text),
// getdate (current local date and time), len (length without trailing blanks),
// datediff(part, start, end) for day/month/year, and str(number[, width]).
void registerTsqlFunctions(sqlite3* db);

} // namespace quor
