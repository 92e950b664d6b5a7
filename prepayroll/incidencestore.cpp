/*
 * Turns a supervisor's authorised quantity for one day into a relojSuper correction, after a chain
 * of checks where any one can stop it with an Outcome. storeAbsence and storePayment pick days or
 * hours from the concept number and hand over to store. store checks the quantity's form and range
 * and skips unchanged values. Then, in one transaction, it checks the capture gate, rereads the
 * correction against the loaded one, updates or inserts it, writes the audit row and, unless
 * turned off, recalculates. m_found carries the correction last seen from store to audit and
 * messageFor.
 */
#include "prepayroll/incidencestore.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "prepayroll/audittrail.h"
#include "prepayroll/conceptclass.h"
#include "prepayroll/quantitytext.h"

#include <cmath>

namespace quor {

namespace {

// Days are kept with two decimals, hours with four (the precision of the columns), so that
// what the clock reported (0.625 hours) is stored as it came.
const QString DaysPicture = QStringLiteral("999.99");
const QString HoursPicture = QStringLiteral("999.9999");

// The tolerance is far below the hours picture's step of 0.0001, so values that came back through
// the stored form compare equal.
bool same(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

std::optional<double> IncidenceStore::storedForm(double quantity, const QString& picture)
{
    // The negated test also refuses NaN, which fails every comparison.
    if (!(quantity >= 0))
        return std::nullopt;
    const QString text = formatPicture(quantity, picture);
    // An asterisk in the laid-out text is taken as a value too large for the picture.
    if (text.contains(QLatin1Char('*')))
        return std::nullopt;
    return text.trimmed().toDouble();
}

QString IncidenceStore::refusalMessage()
{
    return QStringLiteral("La cantidad autorizada debe ser de 0 a 999.99; no se guardó.");
}

CapturePeriod IncidenceStore::periodOf(const PrenominaContext& context)
{
    CapturePeriod period;
    period.empresa = context.empresa;
    period.captureCompany = context.captureCompany;
    // The context keeps payroll type and period as text; a text that is not a number becomes 0.
    period.payrollType = context.payrollType.trimmed().toInt();
    period.year = context.operationYear;
    period.period = context.periodNumber.trimmed().toInt();
    return period;
}

QString IncidenceStore::messageFor(Outcome outcome, bool daysKind) const
{
    switch (outcome) {
    case Outcome::Refused:
        return refusalMessage();
    case Outcome::OutOfRange:
        return quantitytext::outOfRangeMessage(daysKind);
    case Outcome::Conflict:
        // After a Conflict, m_found holds the correction reread inside the transaction, so the
        // message names who changed it.
        return CaptureGate::conflictMessage(m_found.changedBy());
    case Outcome::CaptureClosed:
        return CaptureGate::message(CaptureGate::State::CaptureClosed);
    case Outcome::PeriodClosed:
        return CaptureGate::message(CaptureGate::State::PeriodClosed);
    case Outcome::NoRecord:
    case Outcome::Unchanged:
    case Outcome::Stored:
        break;
    }
    return QString();
}

IncidenceStore::Outcome IncidenceStore::storeAbsence(const PrenominaContext& context, qint64 id,
                                                     const QString& conceptText, double quantity,
                                                     const CorrectionState& loaded)
{
    const bool days = conceptclass::isDaysKindAbsence(conceptclass::codeOf(conceptText));
    return store(context, id, true, days, quantity, loaded);
}

IncidenceStore::Outcome IncidenceStore::storePayment(const PrenominaContext& context, qint64 id,
                                                     const QString& conceptText, double quantity,
                                                     const CorrectionState& loaded)
{
    const bool days = conceptclass::isDaysKindPayment(conceptclass::codeOf(conceptText));
    return store(context, id, false, days, quantity, loaded);
}

IncidenceStore::Outcome IncidenceStore::store(const PrenominaContext& context, qint64 id,
                                              bool absence, bool daysKind, double quantity,
                                              const CorrectionState& loaded)
{
    // Set before any early return, so that messageFor and found() describe the loaded correction
    // whenever nothing was reread.
    m_found = loaded;
    if (id == 0)
        return Outcome::NoRecord;
    const auto value = storedForm(quantity, daysKind ? DaysPicture : HoursPicture);
    if (!value)
        return Outcome::Refused;
    if (!quantitytext::withinDay(*value, daysKind))
        return Outcome::OutOfRange;
    // An absence counts days or hours; a days-kind payment counts both.
    const double days = daysKind ? *value : 0.0;
    // Worked cases: absence 108 with 1 gives days 1 and hours 0; payment 9 with 1 gives days 1 and
    // hours 1; an hours-kind concept with 2.5 gives days 0 and hours 2.5.
    const double hours = daysKind && absence ? 0.0 : *value;
    // Compared before the transaction opens, so a value that changes nothing takes no lock and
    // writes no audit row.
    if (loaded.exists && same(loaded.dias, days) && same(loaded.horas, hours))
        return Outcome::Unchanged;

    // The checks, the correction and the recalculation are one unit of work under the write
    // lock: what is checked is what is written over.
    Transaction tx(m_db);
    switch (CaptureGate::check(m_db, periodOf(context))) {
    case CaptureGate::State::CaptureClosed:
        // These returns, like the Conflict returns below, leave before tx.commit() is reached.
        return Outcome::CaptureClosed;
    case CaptureGate::State::PeriodClosed:
        return Outcome::PeriodClosed;
    case CaptureGate::State::Open:
        break;
    }
    // Reread inside the transaction: a correction that another console made, changed or removed
    // since the week was loaded fails sameAs and stops the store.
    m_found = CorrectionState::read(m_db, id);
    if (!m_found.sameAs(loaded))
        return Outcome::Conflict;

    if (m_found.exists) {
        m_db.execute(QStringLiteral("UPDATE relojSuper SET interpretar='S', yarevisosup='S',"
                                    " Diassuperv=?, horassuperv=?, observaciones=?"
                                    " WHERE idoriginal=?"),
                     {days, hours, context.supervisor, id});
    } else if (absence) {
        // The clock's concept and sub-kind stay those of the correction.
        const int inserted = m_db.execute(
            QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,tipo,interpretar,"
                           "yarevisosup,Diassuperv,horassuperv,observaciones)"
                           " SELECT idoriginal, Nu_conc, tipo, 'S', 'S', ?, ?, ?"
                           " FROM relojoriginal WHERE idoriginal=?"),
            {days, hours, context.supervisor, id});
        if (inserted != 1)
            return Outcome::Conflict; // the clock record is gone
    } else {
        // Concept 0: the clock's concept stays in force.
        m_db.execute(QStringLiteral("INSERT INTO relojSuper(idoriginal,nu_conc,interpretar,"
                                    "yarevisosup,Diassuperv,horassuperv,observaciones)"
                                    " VALUES (?,0,'S','S',?,?,?)"),
                     {id, days, hours, context.supervisor});
    }
    // Runs after the write, but it takes the value before from m_found, the correction as checked
    // before that write.
    audit(context, id, daysKind, *value);
    // When this is off, the caller recalculates once after several stores.
    if (m_recalculateEach)
        recalculate(context);
    tx.commit();
    return Outcome::Stored;
}

void IncidenceStore::audit(const PrenominaContext& context, qint64 id, bool daysKind,
                           double quantity)
{
    // The value in force before: the correction as checked before the write (m_found), else
    // what the clock reported.
    AuditEntry entry;
    entry.empresa = context.empresa;
    entry.supervisor = context.supervisor;
    entry.employeeCode = context.employeeCode;
    entry.clockId = id;
    entry.action = AuditTrail::authorised();
    entry.after = AuditTrail::quantityText(quantity);
    entry.reason = m_reason;
    Recordset rs = m_db.query(QStringLiteral("SELECT a.fecha, a.Nu_conc, a.dias, a.horas, b.nu_conc"
                                             " FROM relojoriginal AS a LEFT JOIN relojSuper AS b"
                                             " ON a.idoriginal=b.idoriginal WHERE a.idoriginal=?"),
                              {id});
    if (!rs.eof()) {
        entry.day = rs.value(0).toDate();
        // Uses the correction's concept when it is non-zero, else the clock's. A payment
        // correction stores 0, so its audit row shows the clock's concept.
        entry.conceptNo = rs.value(4).toInt() != 0 ? rs.value(4).toInt() : rs.value(1).toInt();
        if (!m_found.exists)
            entry.before = AuditTrail::quantityText(rs.value(daysKind ? 2 : 3).toDouble());
    }
    // Set outside the eof test, so an existing correction gives the value before even when the
    // clock row is not found.
    if (m_found.exists)
        entry.before = AuditTrail::quantityText(daysKind ? m_found.dias : m_found.horas);
    AuditTrail::record(m_db, entry);
}

void IncidenceStore::recalculate(const PrenominaContext& context)
{
    // The company and employee code go through sqlKey, and the numeric texts are trimmed and read
    // as numbers. nConcRet fills two of the eight arguments.
    m_db.call(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"),
              {sqlKey(context.empresa), context.periodNumber.trimmed().toInt(),
               context.payrollType.trimmed().toInt(), context.operationYear,
               sqlKey(context.employeeCode), context.lTe.trimmed().toInt(), context.nConcRet,
               context.nConcRet});
}

} // namespace quor
