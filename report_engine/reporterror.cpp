/*
 * Builds report errors whose what() text is their first message line, formats them for display,
 * and keeps the process-wide handler that report failures are sent to. fromException turns any
 * exception into a ReportError. currentReportErrorHandler falls back to ErrorHandler::report when
 * no handler has been set.
 */
#include "report_engine/reporterror.h"

#include "framework/errorhandler.h"

namespace quor {

namespace {

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

// "subsystem/subcode  description: file" - the first line of every report error message.
std::string firstLine(const QVariant& subsystem, const QVariant& subcode,
                      const QVariant& description, const QString& fileName,
                      const QString& operation)
{
    // For subsystem "FRH", subcode 2102, description "x" and file "a.frx" the text is "FRH/2102
    // x: a.frx"; the operation is appended only when no file name is given.
    QString text = isText(subsystem) ? subsystem.toString() : QStringLiteral("???");
    text += isNumber(subcode) ? QStringLiteral("/") + QString::number(subcode.toLongLong())
                              : QStringLiteral("/???");
    if (isText(description))
        text += QStringLiteral("  ") + description.toString();
    if (!fileName.isEmpty())
        text += QStringLiteral(": ") + fileName;
    else if (!operation.isEmpty())
        text += QStringLiteral(": ") + operation;
    return text.toStdString();
}

ReportErrorHandler& handlerSlot()
{
    static ReportErrorHandler handler;
    return handler;
}

} // namespace

// The what() text is computed once here, from the values as they are passed in.
ReportError::ReportError(int genCode_, int severity_, QVariant subsystem_, QVariant subcode_,
                         QVariant description_, QString fileName_, QString operation_)
    : std::runtime_error(firstLine(subsystem_, subcode_, description_, fileName_, operation_)),
      genCode(genCode_), severity(severity_), subsystem(std::move(subsystem_)),
      subcode(std::move(subcode_)), description(std::move(description_)),
      fileName(std::move(fileName_)), operation(std::move(operation_))
{
}

QString ReportError::message() const
{
    QString text = QString::fromStdString(what());
    text += QStringLiteral("\r\n\r\n");
    // Frames are listed up to the first one with an empty routine, which ends the stack.
    for (const ReportCallFrame& frame : callStack) {
        if (frame.routine.isEmpty())
            break;
        text += QStringLiteral("Called from %1(%2)  \r\n").arg(frame.routine).arg(frame.line);
    }
    return text;
}

QString ReportError::title() const
{
    // A severity above 1 is an error and 1 or less is a warning; icon() draws the same line.
    return severity > 1 ? QStringLiteral("[x]Mirel Error") : QStringLiteral("[x]Mirel Warning");
}

int ReportError::icon() const
{
    return severity > 1 ? 16 : 48;
}

ReportError ReportError::fromException(const std::exception& error, const QString& operation)
{
    // A ReportError is returned as a copy, keeping its codes and call stack; any other exception
    // becomes a severity-2 QUOR/2104 error that carries its what() text.
    if (const auto* report = dynamic_cast<const ReportError*>(&error))
        return *report;
    ReportError converted(0, 2, QStringLiteral("QUOR"), 2104, QString::fromUtf8(error.what()),
                          QString(), operation);
    return converted;
}

ReportErrorHandler currentReportErrorHandler()
{
    // Returns a copy, so a handler installed while this one runs does not affect the current call.
    ReportErrorHandler handler = handlerSlot();
    if (!handler)
        handler = [](const ReportError& error) { ErrorHandler::report(error); };
    return handler;
}

ReportErrorHandler setReportErrorHandler(ReportErrorHandler handler)
{
    // Returns the previous handler so a caller can restore it; setting an empty handler brings
    // back the ErrorHandler default.
    ReportErrorHandler previous = handlerSlot();
    handlerSlot() = std::move(handler);
    return previous;
}

} // namespace quor
