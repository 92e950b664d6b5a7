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
//     (the grid shows them as "reported");
//   - the amount follows the record's current values: the supervisor's concept when he set
//     one (not 0), else the clock's; his days and hours when he stored a correction, else
//     the clock's;
//   - the quantity's value is days x daily wage for days-kind concepts (absences 108-111
//     and 133, payments 9 and 30), else hours x daily wage / 8 (an eight-hour day);
//   - how the value reaches the pay is the concept's, from the catalogue (conceptos):
//     efecto 'P' pays value x factor / 100, 'D' deducts value x factor / 100 (stored as a
//     positive amount), 'N' neither pays nor deducts (paid leave such as 107 and 133). A
//     concept missing from the catalogue, or without efecto, moves nothing; a missing
//     factor counts as 100. relojnom.factor holds the factor applied;
//   - the concept number's range never decides the treatment, and neither does the factor
//     of the clock record: a Sunday premium set through the concept change on a record
//     that the clock reported as overtime pays the premium's factor, not the overtime's;
//   - amounts are rounded to cents. The daily wage is empleados.sueldo.
// The overtime interpretation and the lateness concepts are part of the call's signature
// for the payroll's other link modes; this rebuild does not need them.
bool isDaysKind(int conceptNo)
{
    if (conceptNo > 100 && conceptNo < 200)
        return (conceptNo >= 108 && conceptNo <= 111) || conceptNo == 133;
    return conceptNo == 9 || conceptNo == 30;
}

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// The amount an incidence moves, by the treatment of its concept.
double amountOf(const QString& efecto, const QVariant& factor, double value)
{
    if (efecto != QLatin1String("P") && efecto != QLatin1String("D"))
        return 0;
    const double percent = factor.isNull() ? 100.0 : factor.toDouble();
    return cents(value * percent / 100.0);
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
                       " c.factor, a.tipo, b.idoriginal, b.nu_conc, b.diassuperv, b.horassuperv,"
                       " c.efecto"
                       " FROM relojoriginal AS a"
                       " LEFT JOIN relojSuper AS b ON a.idoriginal=b.idoriginal"
                       " LEFT JOIN conceptos AS c ON c.empresa=a.empresa AND c.num_conc="
                       "CASE WHEN b.nu_conc IS NULL OR b.nu_conc=0 THEN a.Nu_conc"
                       " ELSE b.nu_conc END"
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
        const double value = isDaysKind(conceptNo) ? days * wage : hours * wage / 8.0;
        const QString efecto = rs.field(12).toString().trimmed().toUpper();
        const double amount = amountOf(efecto, rs.field(6).value(), value);
        const double factor = rs.field(6).isNull() ? 100.0 : rs.field(6).toDouble();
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
