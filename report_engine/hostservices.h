#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace quor {

// A piece of host code the engine runs: a user-data-set callback or a registered function.
using ReportCallback = std::function<QVariant(const QVariantList& args)>;

// The values the report engine reaches through the host services: per-call exchange
// variables (TMP_PARAM, TMP_RESULT ...), the program's public report values, value handles
// and callbacks. Single-threaded, like every call into the engine.
class ReportHost
{
public:
    // Registers every host service with the library's InitEngine entry (may be null).
    using InitEngineFn = int32_t (*)(int32_t, intptr_t);
    static void registerServices(InitEngineFn initEngine);

    // Public named values the templates may read (nValueRelation, nRegistros).
    static void setPublic(const QString& name, const QVariant& value);
    static void releasePublic(const QString& name);
    static QVariant publicValue(const QString& name);

    // Functions the engine can find by name (FRH_FIND_FUNCTION).
    static void registerFunction(const QString& name, ReportCallback function);

    // Number of live value handles (tests check that the engine releases what it takes).
    static int liveHandles();

    // Where failures of host code and errors raised by the engine go: the manager that
    // holds the library points this at its FrNotifyError.
    static void setEngineErrorSink(
        std::function<void(int severity, int subcode, const QString& text, const QString& file)>
            sink);
};

// Declares exchange variables private to one bridge call; they vanish when it returns.
class ExchangeScope
{
public:
    ExchangeScope();
    ~ExchangeScope();
    ExchangeScope(const ExchangeScope&) = delete;
    ExchangeScope& operator=(const ExchangeScope&) = delete;

    void declare(const QString& name, const QVariant& value = {});
    QVariant value(const QString& name) const;
};

} // namespace quor

Q_DECLARE_METATYPE(quor::ReportCallback)
