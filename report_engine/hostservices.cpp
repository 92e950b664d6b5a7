/*
 * Keeps the single host-side state that the report engine reaches through C-linkage service
 * functions: nested exchange scopes, public values, named callbacks and a table of numbered value
 * handles. registerServices passes each service's address to the library's InitEngine entry. From
 * then on the engine reads and writes variables, builds values and arrays, and runs callbacks by
 * handle. Plain values cross as kind letters and UTF-8 texts through frhvalue, while arrays and
 * callbacks cross as handles that the engine must release. Callback failures and engine-raised
 * errors become ReportError and go to the error sink or to the current report error handler.
 */
#include "report_engine/hostservices.h"

#include "framework/messageservice.h"
#include "report_engine/frhvalue.h"
#include "report_engine/frsystabi.h"
#include "report_engine/reporterror.h"

#include <QDate>
#include <QDateTime>
#include <cstring>
#include <vector>

namespace quor {

namespace {

// state() creates one process-wide instance on first use, and every service and every ReportHost
// or ExchangeScope call shares it.
struct HostState
{
    std::vector<QHash<QString, QVariant>> scopes; // innermost last
    QHash<QString, QVariant> publics;
    QHash<QString, ReportCallback> functions;
    // Maps handle numbers to values; an entry lives until the engine calls the release service,
    // and liveHandles counts what is left.
    QHash<int32_t, QVariant> handles;
    int32_t nextHandle = 1;
    // When set, errors raised by the engine go here instead of to the current report error
    // handler.
    std::function<void(int, int, const QString&, const QString&)> errorSink;
};

HostState& state()
{
    static HostState host;
    return host;
}

int32_t newHandle(const QVariant& value)
{
    HostState& host = state();
    // Keeps handles positive, so 0 stays free as the failure answer of services such as svcEval
    // and svcVarRetain.
    if (host.nextHandle <= 0)
        host.nextHandle = 1;
    const int32_t handle = host.nextHandle++;
    host.handles.insert(handle, value);
    return handle;
}

QVariant handleValue(int32_t handle)
{
    // An unknown or released handle yields an invalid QVariant, which kindOf reports as 'U'.
    return state().handles.value(handle);
}

char kindOf(const QVariant& value)
{
    // A null QDate still counts as a date, so an empty date travels as kind 'D' rather than as
    // null.
    if (!value.isValid() || value.isNull())
        return value.typeId() == QMetaType::QDate ? 'D' : 'U';
    // Callbacks and lists are recognised here, before frhvalue::kindOfType sees the value.
    if (value.canConvert<ReportCallback>() && value.userType() == qMetaTypeId<ReportCallback>())
        return 'B';
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return 'A';
    return frhvalue::kindOfType(value);
}

QString textOf(const QVariant& value, char kind)
{
    // Nulls, arrays and callbacks travel by handle, not as text.
    if (kind == 'U' || kind == 'A' || kind == 'B')
        return {};
    return frhvalue::encode(value, kind);
}

// kind is the kind letter as an int32, for example 'C'; a null text pointer decodes as an empty
// text.
QVariant valueFrom(int32_t kind, const char* utf8)
{
    if (kind == 'A')
        return QVariantList(); // the elements follow through the array services
    return frhvalue::decode(kind, QString::fromUtf8(utf8 ? utf8 : ""));
}

// Writes at most size-1 bytes plus a terminator and returns the full UTF-8 length, so the engine
// can detect truncation and retry; for example "hello" with size 4 leaves "hel" and returns 5.
// With a null buffer or a size of 0 or less, only the length is returned.
int32_t copyOut(const QString& text, char* buffer, int32_t size)
{
    const QByteArray utf8 = text.toUtf8();
    if (buffer && size > 0) {
        const int32_t n = std::min<int32_t>(int32_t(utf8.size()), size - 1);
        std::memcpy(buffer, utf8.constData(), size_t(n));
        buffer[n] = '\0';
    }
    return int32_t(utf8.size());
}

// Searches the scopes from the innermost outward and then the publics, so an exchange variable
// hides a public of the same name; the pointer is valid only until that hash changes.
QVariant* findVariable(const QString& name)
{
    HostState& host = state();
    for (auto scope = host.scopes.rbegin(); scope != host.scopes.rend(); ++scope) {
        auto found = scope->find(name);
        if (found != scope->end())
            return &found.value();
    }
    auto found = host.publics.find(name);
    return found != host.publics.end() ? &found.value() : nullptr;
}

// A QStringList becomes a list of QString variants; anything else goes through QVariant::toList.
QVariantList listOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList) {
        QVariantList list;
        for (const QString& text : value.toStringList())
            list.append(text);
        return list;
    }
    return value.toList();
}

void reportFailure(const std::exception& error, const QString& operation)
{
    currentReportErrorHandler()(ReportError::fromException(error, operation));
}

// Runs a callback; false when it failed (the failure has been reported).
bool runCallback(int32_t handle, const QVariantList& args, QVariant& result)
{
    // A handle that does not hold a ReportCallback (unknown, released or another kind) is reported
    // as an FRH data error, and nothing is thrown back across the C boundary.
    const QVariant callback = handleValue(handle);
    if (callback.userType() != qMetaTypeId<ReportCallback>()) {
        reportFailure(ReportError(0, 2, QStringLiteral("FRH"), FRH_ERR_DATA,
                                  QStringLiteral("El valor entregado al motor no es una función")),
                      {});
        return false;
    }
    // Exceptions of every type are caught below and reported, so none escapes into engine code.
    try {
        result = callback.value<ReportCallback>()(args);
        return true;
    } catch (const std::exception& error) {
        reportFailure(error, QStringLiteral("callback"));
    } catch (...) {
        reportFailure(std::runtime_error("Error desconocido."), QStringLiteral("callback"));
    }
    return false;
}

// The services themselves: plain functions with C linkage shapes.
extern "C" {

static void svcValueRelease(int32_t handle)
{
    state().handles.remove(handle);
}

static int32_t svcValueKind(int32_t handle)
{
    return kindOf(handleValue(handle));
}

static int32_t svcValueText(int32_t handle, char* buffer, int32_t size)
{
    const QVariant value = handleValue(handle);
    return copyOut(textOf(value, kindOf(value)), buffer, size);
}

static int32_t svcValueNew(int32_t kind, const char* text)
{
    return newHandle(valueFrom(kind, text));
}

static int32_t svcArrayLength(int32_t handle)
{
    return int32_t(listOf(handleValue(handle)).size());
}

static int32_t svcArrayElement(int32_t handle, int32_t index)
{
    const QVariantList list = listOf(handleValue(handle));
    // Indexes are 1-based; an out-of-range index still yields a fresh handle, to a null value,
    // which the engine must release.
    if (index < 1 || index > list.size())
        return newHandle(QVariant());
    return newHandle(list.at(index - 1));
}

static int32_t svcArrayNew()
{
    return newHandle(QVariantList());
}

static int32_t svcArrayAppend(int32_t array, int32_t element)
{
    auto found = state().handles.find(array);
    // Answers 0 for an unknown array handle; otherwise the stored value is replaced by the
    // extended list, which turns a string list into a variant list.
    if (found == state().handles.end())
        return 0;
    QVariantList list = listOf(found.value());
    list.append(handleValue(element));
    found.value() = list;
    return int32_t(list.size());
}

static int32_t svcEval(int32_t callback, int32_t argc, const int32_t* argv)
{
    QVariantList args;
    // A null argv is treated as no arguments, whatever argc says.
    for (int32_t i = 0; i < argc && argv; ++i)
        args.append(handleValue(argv[i]));
    QVariant result;
    if (!runCallback(callback, args, result))
        return 0;
    return newHandle(result);
}

// The new handle holds a copy of the variable's value as it is at this moment.
static int32_t svcVarRetain(const char* name)
{
    const QVariant* value = findVariable(QString::fromUtf8(name ? name : ""));
    return value ? newHandle(*value) : 0;
}

// Answers -1 when the name is in no scope and no public; otherwise it sets the kind letter and
// answers the text length that copyOut gives.
static int32_t svcVarRead(const char* name, int32_t* kind, char* buffer, int32_t size)
{
    const QVariant* value = findVariable(QString::fromUtf8(name ? name : ""));
    if (!value)
        return -1;
    const char k = kindOf(*value);
    if (kind)
        *kind = k;
    return copyOut(textOf(*value, k), buffer, size);
}

// Overwrites the innermost visible variable of that name; a name found nowhere becomes a new
// public value, not an exchange variable. It always answers 1.
static int32_t svcVarWrite(const char* name, int32_t kind, const char* text)
{
    const QString key = QString::fromUtf8(name ? name : "");
    if (QVariant* value = findVariable(key))
        *value = valueFrom(kind, text);
    else
        state().publics.insert(key, valueFrom(kind, text));
    return 1;
}

static int32_t svcVarExists(const char* name)
{
    return findVariable(QString::fromUtf8(name ? name : "")) ? 1 : 0;
}

// Passes the single text argument, if any, to the callback; -2 means the failure has already been
// reported, so the engine need not raise it again.
static int32_t svcEvalToText(int32_t callback, const char* arg, int32_t* kind, char* buffer,
                             int32_t size)
{
    QVariantList args;
    if (arg)
        args.append(QString::fromUtf8(arg));
    QVariant result;
    if (!runCallback(callback, args, result))
        return -2;
    const char k = kindOf(result);
    if (kind)
        *kind = k;
    return copyOut(textOf(result, k), buffer, size);
}

static int32_t svcEvalToLogical(int32_t callback)
{
    QVariant result;
    if (!runCallback(callback, {}, result))
        return -2;
    return result.toBool() ? 1 : 0;
}

static void svcRaiseError(int32_t severity, int32_t subcode, const char* description,
                          const char* file)
{
    const QString text = QString::fromUtf8(description ? description : "");
    const QString path = QString::fromUtf8(file ? file : "");
    // A sink that is set takes precedence; the default handler is used only when no sink is set.
    if (state().errorSink) {
        state().errorSink(severity, subcode, text, path);
        return;
    }
    currentReportErrorHandler()(
        ReportError(0, severity, QStringLiteral("FRH"), subcode, text, path));
}

static int32_t svcMessageBox(const char* text, const char* title, int32_t icon)
{
    const QString message = QString::fromUtf8(text ? text : "");
    const QString caption = QString::fromUtf8(title ? title : "");
    // Icon 32 asks a yes/no question and answers 6 or 7; any other icon only shows the message, as
    // a stop message for 16, and answers 1.
    if (icon == 32)
        return msgYesNo(message, caption) ? 6 : 7; // IDYES / IDNO
    if (icon == 16)
        msgStop(message, caption);
    else
        msgInfo(message, caption);
    return 1;
}

static int32_t svcFindFunction(const char* name)
{
    // Names match without regard to case because registerFunction stores them upper-cased; each
    // successful lookup creates a new handle that the engine must release.
    const auto found = state().functions.find(QString::fromUtf8(name ? name : "").toUpper());
    if (found == state().functions.end())
        return 0;
    return newHandle(QVariant::fromValue(found.value()));
}

} // extern "C"

} // namespace

void ReportHost::registerServices(InitEngineFn initEngine)
{
    if (!initEngine)
        return;
    // Each service goes over as its address in an intptr_t, keyed by its FrhServiceNumber.
    const auto give = [&](int32_t number, auto function) {
        initEngine(number, reinterpret_cast<intptr_t>(function));
    };
    give(FRH_VALUE_RELEASE, &svcValueRelease);
    give(FRH_VALUE_KIND, &svcValueKind);
    give(FRH_VALUE_TEXT, &svcValueText);
    give(FRH_VALUE_NEW, &svcValueNew);
    give(FRH_ARRAY_LENGTH, &svcArrayLength);
    give(FRH_ARRAY_ELEMENT, &svcArrayElement);
    give(FRH_ARRAY_NEW, &svcArrayNew);
    give(FRH_ARRAY_APPEND, &svcArrayAppend);
    give(FRH_EVAL, &svcEval);
    give(FRH_VAR_RETAIN, &svcVarRetain);
    give(FRH_VAR_READ, &svcVarRead);
    give(FRH_VAR_WRITE, &svcVarWrite);
    give(FRH_VAR_EXISTS, &svcVarExists);
    give(FRH_EVAL_TO_TEXT, &svcEvalToText);
    give(FRH_EVAL_TO_LOGICAL, &svcEvalToLogical);
    give(FRH_RAISE_ERROR, &svcRaiseError);
    give(FRH_MESSAGE_BOX, &svcMessageBox);
    give(FRH_FIND_FUNCTION, &svcFindFunction);
    // Sent last, after every service, so the engine knows the handing-over is complete.
    initEngine(FRH_SERVICES_DONE, 1);
}

void ReportHost::setPublic(const QString& name, const QVariant& value)
{
    state().publics.insert(name, value);
}

void ReportHost::releasePublic(const QString& name)
{
    state().publics.remove(name);
}

QVariant ReportHost::publicValue(const QString& name)
{
    return state().publics.value(name);
}

// Upper-casing the key means a later registration under any case replaces an earlier one.
void ReportHost::registerFunction(const QString& name, ReportCallback function)
{
    state().functions.insert(name.toUpper(), std::move(function));
}

int ReportHost::liveHandles()
{
    return int(state().handles.size());
}

void ReportHost::setEngineErrorSink(
    std::function<void(int, int, const QString&, const QString&)> sink)
{
    state().errorSink = std::move(sink);
}

// Construction pushes a scope and destruction pops the last one, so scopes must end in the reverse
// order of their creation.
ExchangeScope::ExchangeScope()
{
    state().scopes.emplace_back();
}

ExchangeScope::~ExchangeScope()
{
    state().scopes.pop_back();
}

// Writes into the innermost scope, which is this object's own scope only while no newer
// ExchangeScope is alive.
void ExchangeScope::declare(const QString& name, const QVariant& value)
{
    state().scopes.back().insert(name, value);
}

QVariant ExchangeScope::value(const QString& name) const
{
    return state().scopes.back().value(name);
}

} // namespace quor
