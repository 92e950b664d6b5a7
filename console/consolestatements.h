#pragma once

#include <QString>

namespace quor {

// The statements the console runs, in one place so that measurements run exactly the same SQL.

// Function letters of the supervisor portal's profile; binds the system name.
inline QString profileStatement()
{
    return QStringLiteral("SELECT b.funcion FROM perfiles AS a LEFT JOIN perfil_funcion AS b "
                          "ON a.idperfil = b.idperfil WHERE a.sistema = ?");
}

// Clock settings of a company; binds the company.
inline QString clockSettingsStatement()
{
    return QStringLiteral("SELECT SugerirReloj, SupModimportes, interpretarTE, "
                          "Concretardos FROM relojCfg WHERE empresa = ?");
}

// The company row handed to reports; binds the company.
inline QString companyStatement()
{
    return QStringLiteral(
        "SELECT nombre_empresa, registro_patronal, rfc_empresa, direccion_empresa, "
        "poblacion_empresa, representante_legal, puesto_representante, "
        "logoreportes FROM empresas AS a LEFT JOIN rhindicacng AS b "
        "ON a.empresa = b.empresa WHERE a.empresa = ?");
}

// A worker's personnel record, 37 columns; binds code and company.
inline QString detailStatement()
{
    return QStringLiteral(
        "SELECT e.nombre, e.ap_paterno, e.ap_materno, e.rfcalfa, e.rfcnum, e.rfchomo, "
        "e.curp, e.afiliacion, e.digvera, t.ocupacion, t.actividad, e.tiposal, ll.tiponom, "
        "n.nomina, e.tipo_emp, ll.centro, c.nomdepto, ll.horario, hc.nombre, e.fchalta, "
        "e.fchantigua, ll.banco, b.nombre, e.cta_bco_no, de.email, de.domicilio, "
        "de.colonia, de.poblacion, de.codpostal, de.telefono, de.umf, e.fchnac, e.edonac, "
        "de.nacional, de.edocivil, e.fchnac, rhcat.idcatalogo "
        "FROM empleados AS e "
        "LEFT JOIN llaves AS ll ON e.codigo = ll.codigo AND e.empresa = ll.empresa "
        "LEFT JOIN rhcatalogo AS rhcat ON e.codigo = rhcat.codigo "
        "AND e.empresa = rhcat.empresa "
        "LEFT JOIN centros AS c ON ll.empresa = c.empresa AND ll.centro = c.centro "
        "LEFT JOIN tabulador AS t ON ll.empresa = t.empresa AND ll.ocupacion = t.ocupacion "
        "LEFT JOIN datosemps AS de ON e.codigo = de.codigo AND e.empresa = de.empresa "
        "LEFT JOIN bancos AS b ON ll.banco = b.banco "
        "LEFT JOIN nominas AS n ON ll.empresa = n.empresa AND ll.tiponom = n.tiponom "
        "LEFT JOIN horarios_catalogo AS hc ON ll.empresa = hc.empresa "
        "AND ll.horario = hc.horario "
        "WHERE e.codigo = ? AND e.empresa = ?");
}

// The names of a worker's parents; binds code and company.
inline QString parentsStatement()
{
    return QStringLiteral("SELECT p.nombre AS padre, m.nombre AS madre FROM rhcatalogo AS c "
                          "LEFT JOIN rhfamiliar AS p ON c.idcatalogo = p.idcatalogo "
                          "AND p.idparentesco = 1 "
                          "LEFT JOIN rhfamiliar AS m ON c.idcatalogo = m.idcatalogo "
                          "AND m.idparentesco = 2 "
                          "WHERE c.codigo = ? AND c.empresa = ?");
}

// The stored photo name; binds company and code.
inline QString photoStatement()
{
    return QStringLiteral("SELECT foto FROM datosemps WHERE empresa = ? AND codigo = ?");
}

// The supervisor's name; binds supervisor and company.
inline QString supervisorNameStatement()
{
    return QStringLiteral("SELECT nombre FROM supervisores WHERE supervisor = ? AND empresa = ?");
}

} // namespace quor
