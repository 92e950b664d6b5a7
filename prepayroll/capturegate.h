#pragma once

#include <QString>
#include <QVariant>

namespace quor {

class Database;
class Recordset;

// The supervisor's correction of one clock record (relojSuper) as a console last saw it.
// A write compares it with the row as it is at the moment of writing, so that a change made
// by another console in between is never overwritten unseen.
struct CorrectionState
{
    bool exists = false;
    int nuConc = 0;
    QString tipo;
    double dias = 0;
    double horas = 0;
    QString observaciones;

    bool sameAs(const CorrectionState& other) const;
    // The supervisor code that the last writer left in the remarks, or empty when the
    // remarks do not tell.
    QString changedBy() const;

    // The row as it is now.
    static CorrectionState read(Database& db, qint64 id);
    // From columns nu_conc, tipo, diassuperv, horassuperv, observaciones of a row whose
    // presence is told by exists.
    static CorrectionState fromColumns(bool exists, const QVariant& nuConc, const QVariant& tipo,
                                       const QVariant& dias, const QVariant& horas,
                                       const QVariant& observaciones);
};

// The pay period a write belongs to, and the company whose clock settings open the capture.
struct CapturePeriod
{
    QString empresa;
    QString captureCompany; // the company typed at login (its relojCfg row holds the switch)
    int payrollType = 0;
    int year = 0;
    int period = 0;
};

// Whether the capture may write now: the company's capture switch (relojCfg.autorizacaptura)
// and the period's status are read again inside the write's transaction, as either may have
// changed since the worker was selected.
class CaptureGate
{
public:
    enum class State { Open, CaptureClosed, PeriodClosed };

    static State check(Database& db, const CapturePeriod& period);
    static QString message(State state);
    // The message told when another console changed the record first.
    static QString conflictMessage(const QString& changedBy);
};

} // namespace quor
