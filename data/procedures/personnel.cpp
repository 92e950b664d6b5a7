#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

using procedures::EmployeeFullName;
using procedures::EmployeeTaxId;
using procedures::intArg;
using procedures::textArg;

// RRHHGetProofEmployment (empresa, codigo): what the work certificate, the housing-fund letter
// and the vacation record print about one employee; one row. Columns: 0 codigo,
// 1 nombreempleado, 2 nombre, 3 ap_paterno, 4 ap_materno, 5 rfc, 6 curp, 7 afiliacion,
// 8 fchalta, 9 fchantigua, 10 puesto, 11 departamento, 12 nomina, 13 sueldo, 14 saldiaint,
// 15 numcredito, 16 tipo_cred, 17 descuento (housing credit), 18 dias_tab, 19 dias_disfr,
// 20 dias_pendientes (vacation days granted, enjoyed, left), 21 nombre_empresa,
// 22 rfc_empresa, 23 registro_patronal, 24 direccion_empresa, 25 poblacion_empresa,
// 26 representante_legal, 27 puesto_representante.
Recordset proofOfEmployment(Database& db, const QVariantList& args)
{
    return db.query(
        QStringLiteral(
            "SELECT e.codigo, %1 AS nombreempleado, e.nombre, e.ap_paterno, e.ap_materno, "
            "%2 AS rfc, e.curp, e.afiliacion, e.fchalta, e.fchantigua, t.actividad AS puesto, "
            "c.nomdepto AS departamento, n.nomina, e.sueldo, e.saldiaint, "
            "i.numcredito, i.tipo_cred, i.descuento, "
            "coalesce(v.dias_tab, 0) AS dias_tab, coalesce(v.dias_disfr, 0) AS dias_disfr, "
            "coalesce(v.dias_tab, 0) - coalesce(v.dias_disfr, 0) AS dias_pendientes, "
            "em.nombre_empresa, em.rfc_empresa, em.registro_patronal, em.direccion_empresa, "
            "em.poblacion_empresa, em.representante_legal, em.puesto_representante "
            "FROM empleados AS e "
            "LEFT JOIN empresas AS em ON em.empresa = e.empresa "
            "LEFT JOIN llaves AS ll ON ll.empresa = e.empresa AND ll.codigo = e.codigo "
            "LEFT JOIN tabulador AS t ON t.empresa = ll.empresa AND t.ocupacion = ll.ocupacion "
            "LEFT JOIN centros AS c ON c.empresa = ll.empresa AND c.centro = ll.centro "
            "LEFT JOIN nominas AS n ON n.empresa = ll.empresa AND n.tiponom = ll.tiponom "
            "LEFT JOIN (SELECT empresa, codigo, max(numcredito) AS numcredito, "
            "max(tipo_cred) AS tipo_cred, max(descuento) AS descuento FROM infonavit "
            "GROUP BY empresa, codigo) AS i ON i.empresa = e.empresa AND i.codigo = e.codigo "
            "LEFT JOIN (SELECT empresa, codigo, sum(Dias_tab) AS dias_tab, "
            "sum(dias_disfr) AS dias_disfr FROM hist_vac GROUP BY empresa, codigo) AS v "
            "ON v.empresa = e.empresa AND v.codigo = e.codigo "
            "WHERE e.empresa = ? AND e.codigo = ?")
            .arg(QLatin1String(EmployeeFullName), QLatin1String(EmployeeTaxId)),
        {intArg(args, 0), intArg(args, 1)});
}

// RRHHGetParticularsEmployees (idcatalogo): the personal data sheet of the employee whose
// applicant file is idcatalogo; one row. Columns: 0 idcatalogo, 1 codigo, 2 nombreempleado,
// 3 nombre, 4 ap_paterno, 5 ap_materno, 6 rfc, 7 curp, 8 afiliacion, 9 fchnac, 10 edonac,
// 11 nacional, 12 edocivil, 13 domicilio, 14 colonia, 15 poblacion, 16 codpostal, 17 telefono,
// 18 email, 19 puesto, 20 departamento, 21 fchalta, 22 fch_ini_contrato, 23 fch_fin_contrato,
// 24 sueldo, 25 padre, 26 madre, 27 nombre_empresa.
Recordset particulars(Database& db, const QVariantList& args)
{
    return db.query(
        QStringLiteral(
            "SELECT r.idcatalogo, e.codigo, %1 AS nombreempleado, e.nombre, e.ap_paterno, "
            "e.ap_materno, %2 AS rfc, e.curp, e.afiliacion, e.fchnac, e.edonac, d.nacional, "
            "d.edocivil, d.domicilio, d.colonia, d.poblacion, d.codpostal, d.telefono, d.email, "
            "t.actividad AS puesto, "
            "c.nomdepto AS departamento, e.fchalta, e.fch_ini_contrato, e.fch_fin_contrato, "
            "e.sueldo, "
            "(SELECT f.nombre FROM rhfamiliar AS f WHERE f.idcatalogo = r.idcatalogo "
            "AND f.idparentesco = 1) AS padre, "
            "(SELECT f.nombre FROM rhfamiliar AS f WHERE f.idcatalogo = r.idcatalogo "
            "AND f.idparentesco = 2) AS madre, em.nombre_empresa "
            "FROM rhcatalogo AS r "
            "JOIN empleados AS e ON e.empresa = r.empresa AND e.codigo = r.codigo "
            "LEFT JOIN empresas AS em ON em.empresa = e.empresa "
            "LEFT JOIN datosemps AS d ON d.empresa = e.empresa AND d.codigo = e.codigo "
            "LEFT JOIN llaves AS ll ON ll.empresa = e.empresa AND ll.codigo = e.codigo "
            "LEFT JOIN tabulador AS t ON t.empresa = ll.empresa AND t.ocupacion = ll.ocupacion "
            "LEFT JOIN centros AS c ON c.empresa = ll.empresa AND c.centro = ll.centro "
            "WHERE r.idcatalogo = ?")
            .arg(QLatin1String(EmployeeFullName), QLatin1String(EmployeeTaxId)),
        {intArg(args, 0)});
}

// RRHHGetProcurementRequirementsEmployees (key, idcatalogo, idRequisito, idRegistro,
// delivered, afiliacion): the hiring requirements (documents) and whether the employee
// delivered each. idRequisito / idRegistro 0 mean any; delivered 'S' or 'N' keeps only those,
// empty keeps all; with idcatalogo 0 the applicant file is found by the social-security
// number. The key is not needed here. Columns: 0 idcatalogo, 1 idRequisito, 2 requisito,
// 3 entregado ('S'/'N'), 4 fecha (of delivery), 5 idRegistro.
Recordset hiringRequirements(Database& db, const QVariantList& args)
{
    qlonglong catalogue = intArg(args, 1);
    const qlonglong requirement = intArg(args, 2);
    const qlonglong registration = intArg(args, 3);
    const QString delivered = textArg(args, 4).toUpper();
    const QString afiliacion = textArg(args, 5);
    if (catalogue == 0 && !afiliacion.isEmpty())
        catalogue = db.scalar(QStringLiteral("SELECT min(r.idcatalogo) FROM rhcatalogo AS r "
                                             "JOIN empleados AS e ON e.empresa = r.empresa "
                                             "AND e.codigo = r.codigo WHERE e.afiliacion = ?"),
                              {afiliacion})
                        .toLongLong();

    QString sql =
        QStringLiteral("SELECT ? AS idcatalogo, q.idRequisito, q.descripcion AS requisito, "
                       "CASE WHEN coalesce(x.entregado, 0) = 1 THEN 'S' ELSE 'N' END AS entregado, "
                       "x.fecha, x.idRegistro "
                       "FROM rhrequisitos AS q LEFT JOIN rhrequisitosemp AS x "
                       "ON x.idRequisito = q.idRequisito AND x.idcatalogo = ? "
                       "WHERE (? = 0 OR q.idRequisito = ?) AND (? = 0 OR x.idRegistro = ?)");
    QVariantList params{catalogue, catalogue, requirement, requirement, registration, registration};
    if (delivered == QLatin1String("S"))
        sql += QStringLiteral(" AND coalesce(x.entregado, 0) = 1");
    else if (delivered == QLatin1String("N"))
        sql += QStringLiteral(" AND coalesce(x.entregado, 0) = 0");
    sql += QStringLiteral(" ORDER BY q.idRequisito");
    return db.query(sql, params);
}

} // namespace

void registerPersonnelProcedures()
{
    SqliteProcedures::add(QStringLiteral("RRHHGetProofEmployment"), 2, proofOfEmployment);
    SqliteProcedures::add(QStringLiteral("RRHHGetParticularsEmployees"), 1, particulars);
    SqliteProcedures::add(QStringLiteral("RRHHGetProcurementRequirementsEmployees"), 6,
                          hiringRequirements);
}

} // namespace quor
