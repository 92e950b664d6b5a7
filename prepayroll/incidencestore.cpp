#include "prepayroll/incidencestore.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "prepayroll/conceptclass.h"

namespace quor {

std::optional<double> IncidenceStore::storedForm(double quantity, const QString& picture)
{
    if (!(quantity >= 0))
        return std::nullopt;
    const QString text = formatPicture(quantity, picture);
    if (text.contains(QLatin1Char('*')))
        return std::nullopt;
    return text.trimmed().toDouble();
}

QString IncidenceStore::refusalMessage()
{
    return QStringLiteral("La cantidad autorizada debe ser de 0 a 999.99; no se guardó.");
}

bool IncidenceStore::hasCorrection(qint64 id)
{
    return m_db.query(QStringLiteral("SELECT idoriginal FROM relojSuper WHERE idoriginal=?"), {id})
               .recordCount() > 0;
}

IncidenceStore::Outcome IncidenceStore::storeAbsence(const PrenominaContext& context, qint64 id,
                                                     const QString& conceptText, double quantity)
{
    if (id == 0)
        return Outcome::NoRecord;
    const int conceptNo = conceptclass::codeOf(conceptText);
    const bool days = conceptclass::isDaysKindAbsence(conceptNo);
    // Days are kept with two decimals, hours with four.
    const auto value =
        storedForm(quantity, days ? QStringLiteral("999.99") : QStringLiteral("999.9999"));
    if (!value)
        return Outcome::Refused;

    // The correction and the recalculation succeed or fail together.
    Transaction tx(m_db);
    if (hasCorrection(id)) {
        m_db.execute(days ? QStringLiteral("UPDATE relojSuper SET interpretar='S', yarevisosup='S',"
                                           " horassuperv=0, Diassuperv=?, observaciones=?"
                                           " WHERE idoriginal=?")
                          : QStringLiteral("UPDATE relojSuper SET interpretar='S', yarevisosup='S',"
                                           " Diassuperv=0, horassuperv=?, observaciones=?"
                                           " WHERE idoriginal=?"),
                     {*value, context.supervisor, id});
    } else {
        m_db.execute(days ? QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,interpretar,"
                                           "yarevisosup,horassuperv,Diassuperv,observaciones)"
                                           " VALUES (?,?,'S','S',0,?,?)")
                          : QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,interpretar,"
                                           "yarevisosup,Diassuperv,horassuperv,observaciones)"
                                           " VALUES (?,?,'S','S',0,?,?)"),
                     {id, conceptNo, *value, context.supervisor});
    }
    recalculate(context);
    tx.commit();
    return Outcome::Stored;
}

IncidenceStore::Outcome IncidenceStore::storePayment(const PrenominaContext& context, qint64 id,
                                                     const QString& conceptText, double quantity)
{
    if (id == 0)
        return Outcome::NoRecord;
    const bool daysKind = conceptclass::isDaysKindPayment(conceptclass::codeOf(conceptText));
    const auto value = storedForm(quantity, QStringLiteral("999.99"));
    if (!value)
        return Outcome::Refused;
    const double days = daysKind ? *value : 0.0;

    Transaction tx(m_db);
    if (hasCorrection(id)) {
        m_db.execute(QStringLiteral("UPDATE relojSuper SET interpretar='S', yarevisosup='S',"
                                    " Diassuperv=?, horassuperv=?, observaciones=?"
                                    " WHERE idoriginal=?"),
                     {days, *value, context.supervisor, id});
    } else {
        // Concept 0: the clock's conceptNo stays in force.
        m_db.execute(QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,interpretar,"
                                    "yarevisosup,Diassuperv,horassuperv,observaciones)"
                                    " VALUES (?,0,'S','S',?,?,?)"),
                     {id, days, *value, context.supervisor});
    }
    recalculate(context);
    tx.commit();
    return Outcome::Stored;
}

void IncidenceStore::recalculate(const PrenominaContext& context)
{
    m_db.call(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"),
              {sqlKey(context.empresa), context.periodNumber.trimmed().toInt(),
               context.payrollType.trimmed().toInt(), context.operationYear,
               sqlKey(context.employeeCode), context.lTe.trimmed().toInt(), context.nConcRet,
               context.nConcRet});
}

} // namespace quor
