#pragma once

#include "data/dberror.h"

namespace quor {

// The Spanish message of a failure the user can act on: what happened and what to do.
// waitedSeconds is how long the program waited for a lock before giving up (Locked only);
// reconnected tells whether a lost connection was opened again (ConnectionLost only).
QString dbFailureMessage(DbFailure failure, int waitedSeconds = 0, bool reconnected = false);

// A DbError for failure: the user's message for the kinds above, engineText itself for General.
DbError dbFailureError(DbFailure failure, const QString& engineText, const QString& statement = {},
                       int waitedSeconds = 0, bool reconnected = false);

// The failure an SQLite extended result code stands for.
DbFailure sqliteFailure(int extendedCode);

// The failure an ODBC error stands for, from its native code / SQLSTATE and its text
// (SQL Server through any ODBC driver).
DbFailure odbcFailure(const QString& nativeCode, const QString& text);

} // namespace quor
