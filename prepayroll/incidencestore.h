#pragma once

#include "prepayroll/weeklygrid.h"

#include <QString>
#include <optional>

namespace quor {

class Database;

// Stores the supervisor's authorised quantity of one day's absence or payment as his
// correction (relojSuper) and recalculates the employee's period.
class IncidenceStore
{
public:
    enum class Outcome {
        NoRecord, // no clock record that day: nothing stored
        Refused,  // the quantity does not fit the stored form: nothing stored
        Stored,
    };

    explicit IncidenceStore(Database& db) : m_db(db) {}

    // The absence of a day: days for the days-kind concepts, else hours. conceptText is the
    // grid's concept text (its first three characters are the concept number).
    Outcome storeAbsence(const PrenominaContext& context, qint64 id, const QString& conceptText,
                         double quantity);
    // The payment of a day: the correction keeps the clock's concept (0); days-kind payments
    // store the quantity as days and as hours.
    Outcome storePayment(const PrenominaContext& context, qint64 id, const QString& conceptText,
                         double quantity);

    // The recalculation of the employee's period (EnlacerelojTiempoExtraXTrabajador).
    void recalculate(const PrenominaContext& context);

    // The value a quantity keeps once laid out with a picture such as "999.99", or nothing
    // when it does not fit (1,000 or more) or is negative.
    static std::optional<double> storedForm(double quantity, const QString& picture);
    // The message shown when a quantity is refused.
    static QString refusalMessage();

private:
    bool hasCorrection(qint64 id);

    Database& m_db;
};

} // namespace quor
