#pragma once

#include "prepayroll/capturegate.h"
#include "prepayroll/weeklygrid.h"

#include <QString>
#include <optional>

namespace quor {

class Database;

// Stores the supervisor's authorised quantity of one day's absence or payment as his
// correction (relojSuper) and recalculates the employee's period. A store writes only when
// the quantity changes what is stored, only while the capture is open and the period is not
// closed, and only when nobody changed the correction since the week was loaded.
class IncidenceStore
{
public:
    enum class Outcome {
        NoRecord,      // no clock record that day: nothing stored
        Refused,       // the quantity does not fit the stored form: nothing stored
        OutOfRange,    // more than one day, or 24 hours, on one day: nothing stored
        Unchanged,     // the correction already holds this quantity: nothing written
        Conflict,      // another console changed the correction first: nothing stored
        CaptureClosed, // the company's capture switch is off: nothing stored
        PeriodClosed,  // the period was closed: nothing stored
        Stored,
    };

    explicit IncidenceStore(Database& db) : m_db(db) {}

    // The absence of a day: days for the days-kind concepts, else hours. conceptText is the
    // grid's concept text (its first three characters are the concept number); loaded is
    // the correction as the week was loaded. A new correction keeps the clock's concept and
    // sub-kind.
    Outcome storeAbsence(const PrenominaContext& context, qint64 id, const QString& conceptText,
                         double quantity, const CorrectionState& loaded);
    // The payment of a day: the correction keeps the clock's concept (0); days-kind payments
    // store the quantity as days and as hours.
    Outcome storePayment(const PrenominaContext& context, qint64 id, const QString& conceptText,
                         double quantity, const CorrectionState& loaded);

    // The reason the supervisor gave for the next stores, kept in their audit rows.
    void setReason(const QString& reason) { m_reason = reason; }
    // Off: the stores leave the recalculation to the caller, who stores several quantities in
    // one transaction of his own and recalculates once.
    void setRecalculateEachStore(bool on) { m_recalculateEach = on; }

    // The recalculation of the employee's period (EnlacerelojTiempoExtraXTrabajador).
    void recalculate(const PrenominaContext& context);

    // The correction as the last store found it (after a Conflict: the other console's).
    const CorrectionState& found() const { return m_found; }
    // What the supervisor is told for an outcome that stored nothing (empty for Stored,
    // Unchanged and NoRecord).
    QString messageFor(Outcome outcome, bool daysKind) const;

    // The value a quantity keeps once laid out with a picture such as "999.99", or nothing
    // when it does not fit (1,000 or more) or is negative.
    static std::optional<double> storedForm(double quantity, const QString& picture);
    // The message shown when a quantity is refused.
    static QString refusalMessage();
    // The pay period of a context, for the capture checks.
    static CapturePeriod periodOf(const PrenominaContext& context);

private:
    Outcome store(const PrenominaContext& context, qint64 id, bool absence, bool daysKind,
                  double quantity, const CorrectionState& loaded);

    void audit(const PrenominaContext& context, qint64 id, bool daysKind, double quantity);

    Database& m_db;
    CorrectionState m_found;
    QString m_reason;
    bool m_recalculateEach = true;
};

} // namespace quor
