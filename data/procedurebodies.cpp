#include "data/procedurebodies.h"
#include "data/sqliteprocedures.h"

namespace quor {

void registerPayrollProcedures()
{
    registerEnlaceReloj();
}

} // namespace quor
