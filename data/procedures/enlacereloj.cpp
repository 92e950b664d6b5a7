#include "data/database.h"
#include "data/procedurebodies.h"
#include "data/sqliteprocedures.h"

#include <cmath>

namespace quor {

namespace {

// EnlacerelojTiempoExtraXTrabajador(empresa, periodo, tiponom, ayo_operacion, codigo,
//                                   interpretarTE, concepto de retardos, concepto de retardos)
//
// Rebuilds the employee's incidences of the period (relojnom) from his clock records
// (relojoriginal) and the supervisor's corrections (relojSuper):
//   - one relojnom row per clock record, keeping the clock's own concept, days and hours
//     (the grid shows them as "reported") and its factor;
//   - the amount follows the record's current values: the supervisor's concept when he set
//     one (not 0), else the clock's; his days and hours when he stored a correction, else
//     the clock's;
//   - the quantity's value is days x daily wage for days-kind concepts (absences 108-111
//     and 133, payments 9 and 30), else hours x daily wage / 8 (an eight-hour day);
//   - an absence (101-199) is a deduction of that value; a payment is paid at the
//     record's factor: value x factor / 100 (100 = single time, 200 = double, 25 = the
//     Sunday premium's quarter day);
//   - amounts are rounded to cents. The daily wage is empleados.sueldo.
// The overtime interpretation and the lateness concepts are part of the call's signature
// for the payroll's other link modes; this rebuild does not need them.
bool isAbsence(int conceptNo)
{
    return conceptNo > 100 && conceptNo < 200;
}

bool isDaysKind(int conceptNo)
{
    if (isAbsence(conceptNo))
        return (conceptNo >= 108 && conceptNo <= 111) || conceptNo == 133;
    return conceptNo == 9 || conceptNo == 30;
}

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

Recordset enlaceReloj(Database& db, const QVariantList& args)
{
    const QVariant empresa = args.value(0);
    const QVariant periodo = args.value(1);
    const QVariant tiponom = args.value(2);
    const QVariant ayo = args.value(3);
    const QVariant codigo = args.value(4);

    Transaction tx(db);
    const double wage =
        db.scalar(QStringLiteral("SELECT sueldo FROM empleados WHERE empresa=? AND codigo=?"),
                  {empresa, codigo})
            .toDouble();

    db.execute(QStringLiteral("DELETE FROM relojnom WHERE empresa=? AND codigo=? AND periodo=?"
                              " AND tiponom=? AND ayo_operacion=?"),
               {empresa, codigo, periodo, tiponom, ayo});

    Recordset rs = db.query(
        QStringLiteral("SELECT a.idoriginal, a.marca, a.Nu_conc, a.fecha, a.dias, a.horas,"
                       " a.factor, a.tipo, b.idoriginal, b.nu_conc, b.diassuperv, b.horassuperv"
                       " FROM relojoriginal AS a"
                       " LEFT JOIN relojSuper AS b ON a.idoriginal=b.idoriginal"
                       " WHERE a.empresa=? AND a.codigo=? AND a.periodo=? AND a.TipoNom=?"
                       " AND a.ayo_operacion=?"),
        {empresa, codigo, periodo, tiponom, ayo});
    for (; !rs.eof(); rs.moveNext()) {
        const bool corrected = !rs.field(8).isNull();
        const int clockConcept = rs.field(2).toInt();
        const int superConcept = rs.field(9).toInt();
        const int conceptNo = corrected && superConcept != 0 ? superConcept : clockConcept;
        const double days =
            corrected && !rs.field(10).isNull() ? rs.field(10).toDouble() : rs.field(4).toDouble();
        const double hours =
            corrected && !rs.field(11).isNull() ? rs.field(11).toDouble() : rs.field(5).toDouble();
        const double factor = rs.field(6).toDouble();
        const double value = isDaysKind(conceptNo) ? days * wage : hours * wage / 8.0;
        const double amount = cents(isAbsence(conceptNo) ? value : value * factor / 100.0);
        db.execute(QStringLiteral("INSERT INTO relojnom (idoriginal, empresa, codigo, marca,"
                                  " nu_conc, fecha, dias, horas, importe, factor, tipo, periodo,"
                                  " tiponom, ayo_operacion)"
                                  " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {rs.field(0).value(), empresa, codigo, rs.field(1).value(), rs.field(2).value(),
                    rs.field(3).value(), rs.field(4).value(), rs.field(5).value(), amount, factor,
                    rs.field(7).value(), periodo, tiponom, ayo});
    }
    tx.commit();
    return Recordset();
}

} // namespace

void registerEnlaceReloj()
{
    SqliteProcedures::add(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"), 8, enlaceReloj);
}

} // namespace quor
