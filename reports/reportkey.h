#pragma once

#include <QString>

namespace quor {

class Database;

// Issues the key that marks the rows one print stages for its template (rhreportes,
// tmpAccesoKorvex). The key is claimed by its row in tmpAccesoKorvex for the company: a
// random candidate is written only when no staged row uses it, and read back; when another
// workstation wrote the same candidate at the same moment both see two rows and draw again.
// The key is numeric text of at most eleven digits, so it reads as "llave=" + key and as the
// kardex procedures' numeric @llave.
QString allocateReportKey(Database& db, const QString& empresa);

// Removes the claim of a key once its print no longer needs it.
void releaseReportKey(Database& db, const QString& key);

} // namespace quor
