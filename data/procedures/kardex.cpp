#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

using procedures::EmployeeFullName;
using procedures::EmployeeTaxId;
using procedures::intArg;
using procedures::textArg;

// Whom a kardex call is about. The report key was issued for one company (tmpAccesoKorvex);
// the employee is found by social-security number when one is given, else by code.
struct KardexSubject
{
    QVariant empresa; // null when the key is unknown: every query then returns no rows
    qlonglong codigo = 0;
};

KardexSubject subject(Database& db, const QVariantList& args, int codigoIndex)
{
    KardexSubject s;
    s.empresa =
        db.scalar(QStringLiteral("SELECT min(empresa) FROM tmpAccesoKorvex WHERE llave = ?"),
                  {intArg(args, 0)});
    s.codigo = intArg(args, codigoIndex);
    const QString afiliacion = textArg(args, 1);
    if (!s.empresa.isNull() && !afiliacion.isEmpty()) {
        const QVariant found =
            db.scalar(QStringLiteral(
                          "SELECT min(codigo) FROM empleados WHERE empresa = ? AND afiliacion = ?"),
                      {s.empresa, afiliacion});
        if (!found.isNull())
            s.codigo = found.toLongLong();
    }
    return s;
}

// Months are compared as year * 100 + month.
QVariantList monthRange(const QVariantList& args)
{
    return {intArg(args, 4) * 100 + intArg(args, 2), intArg(args, 5) * 100 + intArg(args, 3)};
}

// KorvexKardexGetEmployeeData (llave, afiliacion, codigo): the employee's header; one row.
// Columns: 0 codigo, 1 nombreempleado, 2 nombre, 3 ap_paterno, 4 ap_materno, 5 rfc, 6 curp,
// 7 afiliacion, 8 fchnac, 9 fchalta, 10 fchantigua, 11 puesto, 12 departamento, 13 nomina,
// 14 horario, 15 sueldo, 16 saldiaint, 17 domicilio, 18 colonia, 19 poblacion, 20 telefono,
// 21 foto, 22 nombre_empresa.
Recordset employeeData(Database& db, const QVariantList& args)
{
    const KardexSubject s = subject(db, args, 2);
    return db.query(
        QStringLiteral(
            "SELECT e.codigo, %1 AS nombreempleado, e.nombre, e.ap_paterno, e.ap_materno, "
            "%2 AS rfc, e.curp, e.afiliacion, e.fchnac, e.fchalta, e.fchantigua, "
            "t.actividad AS puesto, "
            "c.nomdepto AS departamento, n.nomina, h.nombre AS horario, e.sueldo, e.saldiaint, "
            "d.domicilio, d.colonia, d.poblacion, d.telefono, d.foto, em.nombre_empresa "
            "FROM empleados AS e "
            "LEFT JOIN empresas AS em ON em.empresa = e.empresa "
            "LEFT JOIN datosemps AS d ON d.empresa = e.empresa AND d.codigo = e.codigo "
            "LEFT JOIN llaves AS ll ON ll.empresa = e.empresa AND ll.codigo = e.codigo "
            "LEFT JOIN tabulador AS t ON t.empresa = ll.empresa AND t.ocupacion = ll.ocupacion "
            "LEFT JOIN centros AS c ON c.empresa = ll.empresa AND c.centro = ll.centro "
            "LEFT JOIN nominas AS n ON n.empresa = ll.empresa AND n.tiponom = ll.tiponom "
            "LEFT JOIN horarios_catalogo AS h ON h.empresa = ll.empresa AND h.horario = ll.horario "
            "WHERE e.empresa = ? AND e.codigo = ?")
            .arg(QLatin1String(EmployeeFullName), QLatin1String(EmployeeTaxId)),
        {s.empresa, s.codigo});
}

// KorvexKardexGetImssNotifications (llave, afiliacion, mes_ini, mes_fin, ayo_ini, ayo_fin,
// codigo): the social-security notices of the month range, in filing order. Columns:
// 0 codigo, 1 fch_mov, 2 mov, 3 movimiento, 4 sueldoant, 5 sueldo, 6 saldiaint, 7 mot_baja,
// 8 ayo_operacion, 9 mes_operacion.
Recordset imssNotifications(Database& db, const QVariantList& args)
{
    const KardexSubject s = subject(db, args, 6);
    return db.query(
        QStringLiteral("SELECT a.codigo, a.fch_mov, a.mov, "
                       "CASE a.mov WHEN 'IM' THEN 'INICIO DE MES' WHEN 'A' THEN 'ALTA' "
                       "WHEN 'B' THEN 'BAJA' WHEN 'RI' THEN 'REINGRESO' "
                       "WHEN 'MS' THEN 'MODIFICACION DE SALARIO' ELSE '' END AS movimiento, "
                       "a.sueldoant, a.sueldo, a.saldiaint, coalesce(a.mot_baja, '') AS mot_baja, "
                       "a.ayo_operacion, a.mes_operacion "
                       "FROM avisos_imss AS a WHERE a.empresa = ? AND a.codigo = ? "
                       "AND a.ayo_operacion * 100 + a.mes_operacion BETWEEN ? AND ? "
                       "ORDER BY a.ayo_operacion, a.mes_operacion, a.serial"),
        QVariantList{s.empresa, s.codigo} + monthRange(args));
}

// KorvexKardexGetEmployeeLanguages (llave, afiliacion, codigo): languages of the employee's
// applications. Columns: 0 idioma, 1 porcentaje.
Recordset languages(Database& db, const QVariantList& args)
{
    const KardexSubject s = subject(db, args, 2);
    return db.query(
        QStringLiteral("SELECT ci.rhidioma AS idioma, i.porcentaje "
                       "FROM rhcatalogo AS c JOIN rhsolicita AS s ON s.idcatalogo = c.idcatalogo "
                       "JOIN rhidioma AS i ON i.idsolicitudes = s.idsolicitudes "
                       "JOIN rhcat_idio AS ci ON ci.idcat_idio = i.idcat_idio "
                       "WHERE c.empresa = ? AND c.codigo = ? ORDER BY ci.rhidioma"),
        {s.empresa, s.codigo});
}

// KorvexKardexGetEmployeeEducationalLevel (llave, afiliacion, codigo): studies. Columns:
// 0 nivel, 1 carrera, 2 escuela.
Recordset education(Database& db, const QVariantList& args)
{
    const KardexSubject s = subject(db, args, 2);
    return db.query(
        QStringLiteral("SELECT n.nivel, ca.carrera, es.escuela "
                       "FROM rhcatalogo AS c JOIN rhsolicita AS s ON s.idcatalogo = c.idcatalogo "
                       "JOIN rhestudios AS e ON e.idsolicitudes = s.idsolicitudes "
                       "LEFT JOIN rhnivel AS n ON n.idnivel = e.idnivel "
                       "LEFT JOIN rhescuelas AS es ON es.idescuela = e.idescuela "
                       "LEFT JOIN rhcarreras AS ca ON ca.idcarreras = e.idcarreras "
                       "WHERE c.empresa = ? AND c.codigo = ? ORDER BY e.idnivel"),
        {s.empresa, s.codigo});
}

// KorvexKardexGetEmployeeCoursesTaken (llave, afiliacion, codigo): courses, by start date.
// Columns: 0 clave, 1 nombrecurso, 2 finicial, 3 ffinal, 4 tothoras, 5 calificacion,
// 6 nombreinstructor.
Recordset courses(Database& db, const QVariantList& args)
{
    const KardexSubject s = subject(db, args, 2);
    return db.query(
        QStringLiteral(
            "SELECT cc.clave, cc.nombre AS nombrecurso, cp.finicial, cp.ffinal, cp.tothoras, "
            "cep.calificacion, ci.nombre AS nombreinstructor "
            "FROM capa_empleadoprogramacion AS cep "
            "JOIN capa_programacion AS cp ON cp.empresa = cep.empresa "
            "AND cp.idprogramacion = cep.idprogramacion "
            "LEFT JOIN capa_curso AS cc ON cc.empresa = cp.empresa AND cc.idcurso = cp.idcurso "
            "LEFT JOIN capa_instructor AS ci ON ci.empresa = cp.empresa "
            "AND ci.idInstructor = cp.idInstructor "
            "WHERE cep.empresa = ? AND cep.codigo = ? ORDER BY cp.finicial"),
        {s.empresa, s.codigo});
}

// KorvexKardexGetKardexEmployee (llave, afiliacion, mes_ini, mes_fin, ayo_ini, ayo_fin,
// Filtro, detalle, codigo): the yearly kardex of the month range. Filtro 'V' keeps vacations
// (concepts 20 and 21), 'A' absences (101 to 199), anything else every concept.
// detalle 'Tot': one row per concept with columns 0 num_conc, 1 concepto, 2 dias, 3 horas,
// 4 importe, 5 veces. Otherwise one row per entry: 0 ayo_operacion, 1 periodo, 2 mes,
// 3 fch_inicio, 4 num_conc, 5 concepto, 6 dias, 7 horas, 8 importe, 9 justificar.
Recordset kardex(Database& db, const QVariantList& args)
{
    const KardexSubject s = subject(db, args, 8);
    const QString filter = textArg(args, 6).toUpper();
    const bool totals = textArg(args, 7).compare(QLatin1String("Tot"), Qt::CaseInsensitive) == 0;

    QString where = QStringLiteral("WHERE k.empresa = ? AND k.codigo = ? "
                                   "AND k.ayo_operacion * 100 + k.mes BETWEEN ? AND ?");
    if (filter == QLatin1String("V"))
        where += QStringLiteral(" AND k.num_conc IN (20, 21)");
    else if (filter == QLatin1String("A"))
        where += QStringLiteral(" AND k.num_conc BETWEEN 101 AND 199");
    const QString from = QStringLiteral("FROM kardex_anual AS k LEFT JOIN conceptos AS c "
                                        "ON c.empresa = k.empresa AND c.num_conc = k.num_conc ");
    const QString sql =
        totals ? QStringLiteral("SELECT k.num_conc, c.concepto, sum(k.dias) AS dias, "
                                "sum(k.horas) AS horas, sum(k.importe) AS importe, "
                                "count(*) AS veces ") +
                     from + where +
                     QStringLiteral(" GROUP BY k.num_conc, c.concepto "
                                    "ORDER BY k.num_conc")
               : QStringLiteral("SELECT k.ayo_operacion, k.periodo, k.mes, k.fch_inicio, "
                                "k.num_conc, c.concepto, k.dias, k.horas, k.importe, "
                                "k.justificar ") +
                     from + where +
                     QStringLiteral(" ORDER BY k.ayo_operacion, k.periodo, k.fch_inicio, "
                                    "k.num_conc");
    return db.query(sql, QVariantList{s.empresa, s.codigo} + monthRange(args));
}

} // namespace

void registerKardexProcedures()
{
    SqliteProcedures::add(QStringLiteral("KorvexKardexGetEmployeeData"), 3, employeeData);
    SqliteProcedures::add(QStringLiteral("KorvexKardexGetImssNotifications"), 7, imssNotifications);
    SqliteProcedures::add(QStringLiteral("KorvexKardexGetEmployeeLanguages"), 3, languages);
    SqliteProcedures::add(QStringLiteral("KorvexKardexGetEmployeeEducationalLevel"), 3, education);
    SqliteProcedures::add(QStringLiteral("KorvexKardexGetEmployeeCoursesTaken"), 3, courses);
    SqliteProcedures::add(QStringLiteral("KorvexKardexGetKardexEmployee"), 9, kardex);
}

} // namespace quor
