#pragma once

#include <QVariant>

namespace quor {

class Database;

// Prints the personal data sheet of the applicant-catalogue entry ("A_ParticularsEmployees.Fr3",
// data set "Contratos") with the general variables; with no data, or no catalogue entry, a
// stop box says so. True when printed.
bool FR_ParticularsEmployees(Database& db, const QVariant& idcatalogo);

} // namespace quor
