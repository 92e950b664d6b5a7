#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace quor {

// One routine of the call chain that led to a report error, innermost first.
struct ReportCallFrame
{
    QString routine;
    int line = 0;
};

// A failure around the report engine: the library could not be loaded, an entry point is
// missing, the template is wrong or a host callback failed. Subsystem and subcode are kept
// as values because the message shows "???" for ones that are not text / not numbers.
class ReportError : public std::runtime_error
{
public:
    ReportError(int genCode, int severity, QVariant subsystem, QVariant subcode,
                QVariant description, QString fileName = {}, QString operation = {});

    int genCode = 0;
    int severity = 2; // above 1: error, otherwise warning
    QVariant subsystem;
    QVariant subcode;
    QVariant description;
    QString fileName;
    QString operation;
    QList<ReportCallFrame> callStack; // innermost first; ends at the first empty routine name
    bool canRetry = false;
    bool canDefault = false;

    // The same text FrNotifyError shows (without the title).
    QString message() const;
    QString title() const;
    int icon() const; // 16 stop, 48 exclamation

    // A std::exception raised by host code (a data-set callback, a query) as a report error.
    static ReportError fromException(const std::exception& error, const QString& operation);
};

// The handler that receives report errors raised while the engine runs host code. Outside
// a guarded call this is the program-wide handler; guarded calls put FrNotifyError in place.
using ReportErrorHandler = std::function<void(const ReportError&)>;
ReportErrorHandler currentReportErrorHandler();
ReportErrorHandler setReportErrorHandler(ReportErrorHandler handler); // returns the previous

} // namespace quor
