#include "data/procedurebodies.h"
#include "data/sqliteprocedures.h"

namespace quor {

void registerEnlaceReloj()
{
    SqliteProcedures::add(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"), 8,
                          [](Database&, const QVariantList&) { return Recordset(); });
}

} // namespace quor
