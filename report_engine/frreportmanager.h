#pragma once

#include "report_engine/hostservices.h"
#include "report_engine/reporterror.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class QLibrary;

namespace quor {

class frReportManager;

// Entry addresses of a set of forwarding methods, looked up by name in the loaded library;
// the calls themselves are driven by the tables in frreportmanager.cpp.
class frForwarder
{
public:
    virtual ~frForwarder() = default;

    // Calls a forwarding method by name with the arguments as given (missing ones take the
    // table's defaults). Throws ReportError for an unknown method or an entry the library
    // does not export.
    QVariant call(const QString& method, const QVariantList& args = {});
    bool hasEntry(const QString& entry) const { return m_entries.value(entry) != 0; }

protected:
    void resolve(QLibrary* library, const char* const* entries, int count);
    virtual const void* table(int& count) const = 0;
    quintptr entryAddress(const QString& entry) const { return m_entries.value(entry); }
    QHash<QString, quintptr> m_entries;
    friend class frReportManager;
};

class frOptions : public frForwarder
{
public:
    explicit frOptions(frReportManager* manager) : frManager(manager) {}
    frReportManager* frManager;
};

class frPrintOptions : public frOptions
{
public:
    explicit frPrintOptions(frReportManager* manager);
    int SetCopies(int n) { return call(QStringLiteral("SetCopies"), {n}).toInt(); }
    bool SetShowDialog(bool show) { return call(QStringLiteral("SetShowDialog"), {show}).toBool(); }

protected:
    const void* table(int& count) const override;
};

class frPreviewOptions : public frOptions
{
public:
    explicit frPreviewOptions(frReportManager* manager);

protected:
    const void* table(int& count) const override;
};

class frEngineOptions : public frOptions
{
public:
    explicit frEngineOptions(frReportManager* manager);
    frEngineOptions& SetSilentMode(bool silent)
    {
        call(QStringLiteral("SetSilentMode"), {silent});
        return *this;
    }

protected:
    const void* table(int& count) const override;
};

class frReportOptions : public frOptions
{
public:
    explicit frReportOptions(frReportManager* manager);

protected:
    const void* table(int& count) const override;
};

// The bridge to the report engine library: loads it, hands it the host services, forwards
// every engine operation and reports the errors that happen while the engine runs host code.
// One manager per report; the library is loaded by New and freed by DestroyFR.
class frReportManager : public frForwarder
{
public:
    frReportManager();
    ~frReportManager() override;
    frReportManager(const frReportManager&) = delete;
    frReportManager& operator=(const frReportManager&) = delete;

    // The library beside the program (platform name), unless an override is set (tests).
    static QString defaultLibraryPath();
    static void setLibraryOverride(const QString& path);

    // Loads the library (when none is loaded) and prepares it; throws ReportError
    // "Can not load FRH library" when it cannot be loaded.
    frReportManager& New(const QString& library = {}, bool flag = false);
    frReportManager& DestroyFR();
    static bool isLoaded();
    bool isReady() const { return m_ready; }

    // Guarded calls: errors of host code during them reach FrNotifyError.
    frReportManager& ShowReport(int n = 0);
    bool PrepareReport(int n = 0);
    frReportManager& ShowPreparedReport();
    frReportManager& DesignReport();
    bool Print(bool showDialog = false);
    bool FrNotifyError(const ReportError& error);

    // The forwards the program uses, typed.
    bool LoadLangRes(const QString& file) { return fwdBool("LoadLangRes", {file}); }
    bool LoadFromFile(const QString& file) { return fwdBool("LoadFromFile", {file}); }
    bool LoadFromString(const QString& text) { return fwdBool("LoadFromString", {text}); }
    bool SetProperty(const QString& object, const QString& property, const QVariant& value)
    {
        return fwdBool("SetProperty", {object, property, value});
    }
    QVariant GetProperty(const QString& object, const QString& property)
    {
        return call(QStringLiteral("GetProperty"), {object, property});
    }
    bool SetADOConnectStr(const QString& component, const QString& connection)
    {
        return fwdBool("SetADOConnectStr", {component, connection});
    }
    frReportManager& AddVariable(const QString& category, const QString& name,
                                 const QVariant& value)
    {
        call(QStringLiteral("AddVariable"), {category, name, value});
        return *this;
    }
    QVariant GetVariable(const QString& name)
    {
        return call(QStringLiteral("GetVariable"), {name});
    }
    bool SetUserDataSet(const QString& name, const QString& fields, ReportCallback goTop,
                        ReportCallback skip, ReportCallback skipBack, ReportCallback eof,
                        ReportCallback value);
    frReportManager& ClearDataSets()
    {
        call(QStringLiteral("ClearDataSets"));
        return *this;
    }
    frReportManager& DoExport(const QString& file)
    {
        call(QStringLiteral("DoExport"), {file});
        return *this;
    }
    QString GetGlobalDSList() { return call(QStringLiteral("GetGlobalDSList")).toString(); }
    QVariant GetErrors() { return call(QStringLiteral("GetErrors")); }

    std::unique_ptr<frPrintOptions> PrintOptions;
    std::unique_ptr<frPreviewOptions> PreviewOptions;
    std::unique_ptr<frEngineOptions> EngineOptions;
    std::unique_ptr<frReportOptions> ReportOptions;

    static QLibrary* frSystHandle(); // the loaded library, shared by every manager; null when none

protected:
    const void* table(int& count) const override;

private:
    bool fwdBool(const char* method, const QVariantList& args)
    {
        return call(QString::fromLatin1(method), args).toBool();
    }
    void PrepareCalls();
    int32_t guardedCall(const char* entry, const QString& shape, const QVariantList& args);
    int32_t callEntry(const char* entry, const QString& shape, const QVariantList& args);

    ReportErrorHandler bSaveError;
    bool m_ready = false;
};

} // namespace quor
