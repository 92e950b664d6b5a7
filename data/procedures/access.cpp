#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

// The letters of the console pages (A to J) and R for the report panel.
const char* const SupervisorFunctions[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "R"};

// Creates the supervisor portal's access profile 'PS' with every function letter, unless a
// 'PS' profile already exists. Returns no rows.
Recordset createSupervisorProfile(Database& db, const QVariantList&)
{
    Transaction tx(db);
    const int existing =
        db.scalar(QStringLiteral("SELECT count(*) FROM perfiles WHERE sistema = 'PS'")).toInt();
    if (existing == 0) {
        const qlonglong id =
            db.scalar(QStringLiteral("SELECT coalesce(max(idperfil), 0) + 1 FROM perfiles"))
                .toLongLong();
        db.execute(QStringLiteral("INSERT INTO perfiles (idperfil, sistema, nombre) "
                                  "VALUES (?, 'PS', 'PORTAL DEL SUPERVISOR')"),
                   {id});
        for (const char* letter : SupervisorFunctions)
            db.execute(
                QStringLiteral("INSERT INTO perfil_funcion (idperfil, funcion) VALUES (?, ?)"),
                {id, QString::fromLatin1(letter)});
    }
    tx.commit();
    return Recordset();
}

} // namespace

void registerAccessProcedures()
{
    SqliteProcedures::add(QStringLiteral("P_Supervisor_CreaPerfil"), 0, createSupervisorProfile);
}

} // namespace quor
