#pragma once

#include "prepayroll/weeklygrid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace quor {

class Database;

// What authorising one worker's week came to.
struct ApprovalResult
{
    enum class Kind {
        Authorised, // fields stored, one recalculation
        Nothing,    // every field of the week was already authorised (or there was none)
        Skipped,    // closed period, capture off or changed by another console: nothing stored
        Failed,     // a quantity that cannot be stored, or a database failure: nothing stored
    };
    Kind kind = Kind::Nothing;
    int fields = 0;
    QString reason; // why it was skipped or failed
};

// Totals of authorising several workers' weeks.
struct ApprovalSummary
{
    int authorised = 0; // workers
    int fields = 0;
    int nothing = 0;
    int skipped = 0;
    int failed = 0;
    bool cancelled = false;
    QStringList notes; // "code: reason" per worker skipped or failed

    void add(const QString& employeeCode, const ApprovalResult& result);
    // The text the supervisor is shown when the run ends.
    QString text() const;
};

// "Autorizar semana como reportada": every field of a worker's week that has no correction
// yet takes what the clock reported. The fields go through IncidenceStore (with its capture,
// period and concurrency checks and audit rows) inside one transaction with one
// recalculation, so the week is authorised whole or not at all.
class WeekApproval
{
public:
    explicit WeekApproval(Database& db) : m_db(db) {}

    // Database failures propagate (nothing stored).
    ApprovalResult approve(const PrenominaContext& context, const QDate& firstDay);

    // Several workers of the same period and week: context gives everything but the worker.
    // progress(done, total) is called before each worker; returning false cancels before it.
    // A failure of one worker is counted and the others go on.
    ApprovalSummary approveMany(const PrenominaContext& context, const QDate& firstDay,
                                const QStringList& employeeCodes,
                                const std::function<bool(int, int)>& progress = {});

    static QString actionCaption() { return QStringLiteral("Autorizar semana como reportada"); }

private:
    Database& m_db;
};

} // namespace quor
