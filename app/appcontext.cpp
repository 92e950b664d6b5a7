/*
 * Holds the one process-wide AppContext and guards access to its shared connection, keeping the
 * shared recordset bound to whichever connection was last set.
 */
#include "app/appcontext.h"

namespace quor {

AppContext& AppContext::instance()
{
    static AppContext context;
    return context;
}

Database& AppContext::db() const
{
    if (!oOdbc || !oOdbc->isOpen())
        throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    return *oOdbc;
}

void AppContext::setConnection(std::shared_ptr<Database> connection)
{
    oOdbc = std::move(connection);
    // A null connection leaves a default recordset bound to nothing.
    oRs = oOdbc ? Recordset(*oOdbc) : Recordset();
}

void AppContext::reset()
{
    aVariables_Gral.clear();
    oRs = Recordset();
    oAdo.reset();
    oOdbc.reset();
    oConexion = mdlConexion();
    connectionString.clear();
}

} // namespace quor
