/*
 * Forwards the personal data sheet print to a report catalogue built with no company or worker
 * given.
 */
#include "console/particulars.h"

#include "app/appcontext.h"
#include "data/database.h"
#include "data/recordset.h"
#include "framework/messageservice.h"
#include "reports/reportcatalogue.h"

namespace quor {

bool FR_ParticularsEmployees(Database& db, const QVariant& idcatalogo)
{
    return ReportCatalogue::forWorker(db, {}, {}).FR_ParticularsEmployees(idcatalogo);
}

} // namespace quor
