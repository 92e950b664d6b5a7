#pragma once

#include "report_engine/engine/datasets.h"
#include "report_engine/engine/reportbuilder.h"
#include "report_engine/engine/reporttemplate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace frh {

// The state of one report between InitSyst and CloseSyst: registered data sets, the template,
// variables, properties and connections, and the last prepared report.
class Engine
{
public:
    static Engine& instance(); // created on first use, dropped by destroy()
    static void destroy();

    // Data sets.
    void addUserDataSet(const QString& name, const QString& fields, int32_t callbacks);
    bool removeDataSet(const QString& name);
    void clearDataSets();
    // "name|field;field;" per registered data set, one per line.
    QString dataSetList() const;
    QStringList dataSetNames() const;
    QStringList fieldsOf(const QString& dataSet) const;

    // Template.
    bool loadFromFile(const QString& path);
    bool loadFromString(const QString& text);
    // Takes a template text as it stands, without reporting its problems.
    void setTemplateText(const QString& text);
    // The first problem of a template text, with its line; empty when it parses.
    QString templateProblem(const QString& text) const;
    bool saveToFile(const QString& path);
    // Where a new report will be saved; nothing is read.
    void setFileName(const QString& path);
    const QString& templateText() const { return m_text; }
    const QString& templatePath() const { return m_path; }
    QString templateName() const;

    // Properties, connections and variables.
    void setProperty(const QString& object, const QString& property, const QVariant& value);
    QVariant property(const QString& object, const QString& property) const;
    void setConnection(const QString& component, const QString& connection);
    void addVariable(const QString& category, const QString& name, const QVariant& value);
    void setVariable(const QString& name, const QVariant& value);
    QVariant variable(const QString& name) const;
    void deleteVariable(const QString& name);
    void deleteCategory(const QString& category);
    // Upper-case name -> value as printed (text literals without their quotes); the last
    // value given for a name wins.
    QHash<QString, QVariant> variableValues() const;
    QStringList variableNames() const;

    // Building and showing.
    bool prepare();
    // Lays out a template text without reporting problems (designer preview); problem tells
    // what went wrong.
    std::shared_ptr<PreparedReport> prepareText(const QString& text, QString* problem);
    std::shared_ptr<PreparedReport> prepared() const { return m_prepared; }
    int showReport();
    int showPrepared();
    int designReport();
    int print(bool showDialog);
    // Prints a prepared report through the platform's print dialog (none in silent mode).
    int printReport(const PreparedReport& report, bool showDialog);
    bool exportTo(const QString& path);
    // Writes a prepared report in the format of the file's extension (pdf, png, xlsx, csv);
    // false with the reason when the extension is not one of them or the file is not written.
    static bool writeExport(const PreparedReport& report, const QString& path, QString* problem);
    // The save dialog's choices, and a typed name completed with the chosen format's extension.
    static QString exportFilters();
    static QString exportPath(const QString& typed, const QString& chosenFilter);

    bool silent = false;
    int copies = 1;
    QString title;
    QStringList errors;

    // The host failed while the engine ran its code: the current build is abandoned.
    void noteHostFailure() { m_hostFailed = true; }

    // Errors go to the host's error path (with the template and line), or to a box of the
    // engine's own when no host listens.
    void reportError(int subcode, int line, const QString& problem);
    int messageBox(const QString& text, const QString& title, int icon);
    QString describe(int line, const QString& problem) const;

private:
    struct Variable
    {
        QString category;
        QString name;
        QVariant value;
    };
    std::shared_ptr<PreparedReport> build(const std::shared_ptr<ReportTemplate>& layout, int* line,
                                          QString* problem, int* subcode);

    std::vector<std::unique_ptr<UserDataSet>> m_userDataSets;
    QString m_text;
    QString m_path;
    std::shared_ptr<ReportTemplate> m_layout;
    std::vector<TemplateError> m_parseErrors;
    QHash<QString, QHash<QString, QVariant>> m_properties;
    QHash<QString, QString> m_connections;
    QList<Variable> m_variables;
    std::shared_ptr<PreparedReport> m_prepared;
    bool m_hostFailed = false;
};

} // namespace frh
