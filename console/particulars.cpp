#include "console/particulars.h"

#include "app/appcontext.h"
#include "data/database.h"
#include "data/recordset.h"
#include "framework/messageservice.h"
#include "reports/generafastreports.h"

namespace quor {

bool FR_ParticularsEmployees(Database& db, const QVariant& idcatalogo)
{
    Recordset rs;
    // A worker without an applicant file has no sheet; nothing is asked for him.
    if (!idcatalogo.isNull() && idcatalogo.toLongLong() != 0)
        rs = db.call(QStringLiteral("RRHHGetParticularsEmployees"), {idcatalogo.toLongLong()});
    if (rs.recordCount() == 0) {
        msgStop(QStringLiteral("No se encontro ninguna coincidencia"),
                QStringLiteral("No existe informacion a imprimir"));
        return false;
    }
    const bool printed = GeneraFastReports(
        QStringLiteral("A_ParticularsEmployees.Fr3"), {},
        ReportSource::named({{QStringLiteral("Contratos"), &rs}}), false, app().aVariables_Gral);
    rs.close();
    return printed;
}

} // namespace quor
