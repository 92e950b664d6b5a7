/*
 * Authorises a worker's week as the clock reported it, and tallies the outcomes of doing so for
 * many workers. approve() loads the week through WeekLoader, collects each absence and payment
 * cell that has a clock row but no supervisor correction, and stores them through IncidenceStore
 * inside one transaction. Recalculation is switched off for each store and run once at the end,
 * before commit. approveMany() copies the context for each worker, turns exceptions into Failed
 * results and feeds every result into ApprovalSummary.
 */
#include "prepayroll/weekapproval.h"

#include "data/database.h"
#include "prepayroll/conceptclass.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/weekloader.h"

namespace quor {

void ApprovalSummary::add(const QString& employeeCode, const ApprovalResult& result)
{
    // Authorised and Nothing return early, so only skipped and failed workers leave a note; for
    // example, code " 12 " gives "12: reason".
    switch (result.kind) {
    case ApprovalResult::Kind::Authorised:
        ++authorised;
        fields += result.fields;
        return;
    case ApprovalResult::Kind::Nothing:
        ++nothing;
        return;
    case ApprovalResult::Kind::Skipped:
        ++skipped;
        break;
    case ApprovalResult::Kind::Failed:
        ++failed;
        break;
    }
    notes << employeeCode.trimmed() + QStringLiteral(": ") + result.reason;
}

QString ApprovalSummary::text() const
{
    // The arguments fill %1 to %5 in the order of the text: workers, fields, nothing, skipped,
    // failed.
    QString text = QStringLiteral("Autorizados: %1 trabajadores (%2 campos).\n"
                                  "Sin nada por autorizar: %3.\nOmitidos: %4.\nCon error: %5.")
                       .arg(authorised)
                       .arg(fields)
                       .arg(nothing)
                       .arg(skipped)
                       .arg(failed);
    if (cancelled)
        text += QStringLiteral("\nSe canceló antes de terminar.");
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    return text;
}

ApprovalResult WeekApproval::approve(const PrenominaContext& context, const QDate& firstDay)
{
    const WeekView view = WeekLoader(m_db).load(context, firstDay);
    struct Pending
    {
        bool absence;
        // Points into `view`, which lives until the function returns.
        const IncidenceCell* cell;
    };
    QList<Pending> pending;
    for (int k = 0; k < 7; ++k) {
        // An id of 0 marks a day without a clock row; `loaded.exists` marks an existing
        // correction, which is left as it is.
        if (view.absences[k].id != 0 && !view.absences[k].loaded.exists)
            pending.append({true, &view.absences[k]});
        if (view.payments[k].id != 0 && !view.payments[k].loaded.exists)
            pending.append({false, &view.payments[k]});
    }
    ApprovalResult result;
    // With nothing pending the result stays Nothing, and no transaction is opened.
    if (pending.isEmpty())
        return result;

    // Leaving without commit rolls back every field: a week is authorised whole or not at all.
    Transaction tx(m_db);
    IncidenceStore store(m_db);
    // Each store would otherwise recalculate, so it is deferred to one call after all the fields.
    store.setRecalculateEachStore(false);
    for (const Pending& p : pending) {
        const IncidenceCell& cell = *p.cell;
        const auto outcome = p.absence ? store.storeAbsence(context, cell.id, cell.conceptName,
                                                            cell.reported, cell.loaded)
                                       : store.storePayment(context, cell.id, cell.conceptName,
                                                            cell.reported, cell.loaded);
        switch (outcome) {
        case IncidenceStore::Outcome::Stored:
            ++result.fields;
            break;
        case IncidenceStore::Outcome::NoRecord:
        // These store nothing and are not counted in the fields.
        case IncidenceStore::Outcome::Unchanged:
            break;
        case IncidenceStore::Outcome::Conflict:
        case IncidenceStore::Outcome::CaptureClosed:
        case IncidenceStore::Outcome::PeriodClosed: {
            const int code = conceptclass::codeOf(cell.conceptName);
            // The first such outcome ends the week; fields is reset because the uncommitted
            // transaction discards the stores made before it. The message depends on whether the
            // cell's concept is days-kind for its class.
            result.kind = ApprovalResult::Kind::Skipped;
            result.fields = 0;
            result.reason =
                store.messageFor(outcome, p.absence ? conceptclass::isDaysKindAbsence(code)
                                                    : conceptclass::isDaysKindPayment(code));
            return result;
        }
        case IncidenceStore::Outcome::Refused:
        case IncidenceStore::Outcome::OutOfRange: {
            const int code = conceptclass::codeOf(cell.conceptName);
            result.kind = ApprovalResult::Kind::Failed;
            result.fields = 0;
            result.reason =
                store.messageFor(outcome, p.absence ? conceptclass::isDaysKindAbsence(code)
                                                    : conceptclass::isDaysKindPayment(code));
            return result;
        }
        }
    }
    // If every pending field came back NoRecord or Unchanged, the result is still Nothing,
    // returned without recalculating or committing.
    if (result.fields == 0)
        return result;
    store.recalculate(context);
    tx.commit();
    result.kind = ApprovalResult::Kind::Authorised;
    return result;
}

ApprovalSummary WeekApproval::approveMany(const PrenominaContext& context, const QDate& firstDay,
                                          const QStringList& employeeCodes,
                                          const std::function<bool(int, int)>& progress)
{
    ApprovalSummary summary;
    const int total = int(employeeCodes.size());
    for (int i = 0; i < total; ++i) {
        // progress gets the count of workers done; a false answer stops the run, and the remaining
        // workers are counted in no total.
        if (progress && !progress(i, total)) {
            summary.cancelled = true;
            break;
        }
        // A copy per worker, so that only the employee code differs from the shared context.
        PrenominaContext worker = context;
        worker.employeeCode = employeeCodes.at(i);
        ApprovalResult result;
        try {
            result = approve(worker, firstDay);
        } catch (const DbError& error) {
            result.kind = ApprovalResult::Kind::Failed;
            result.reason = error.description();
        } catch (const std::exception& error) {
            result.kind = ApprovalResult::Kind::Failed;
            result.reason = QString::fromUtf8(error.what());
        }
        summary.add(worker.employeeCode, result);
    }
    // A final call such as (3, 3) reports completion, but only when the run was not cancelled.
    if (progress && !summary.cancelled)
        progress(total, total);
    return summary;
}

} // namespace quor
