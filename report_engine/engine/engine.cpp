/*
 * Keeps one report's state in a process-wide Engine and turns it into output. The template text is
 * parsed into a layout. build() joins that layout with the registered data sets, the template's
 * queries run on their connections, and the variables. The result is kept as the prepared report,
 * which print() and exportTo() reuse. Registering data sets, setting the template, properties,
 * connections or variables drops the prepared report. Errors go through reportError(), which first
 * offers them to the host and otherwise shows or logs a message.
 */
#include "report_engine/engine/engine.h"

#include "report_engine/engine/designerwindow.h"
#include "report_engine/engine/hostapi.h"
#include "report_engine/engine/langres.h"
#include "report_engine/engine/pagerenderer.h"
#include "report_engine/engine/previewdialog.h"
#include "report_engine/engine/tableexport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

namespace frh {

namespace {

// A function-local static, so the engine is made on the first instance() call; after destroy(),
// the next instance() makes a fresh one.
std::unique_ptr<Engine>& slot()
{
    static std::unique_ptr<Engine> engine;
    return engine;
}

// Text variables arrive as string literals: 'text'.
QVariant literalValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Only a matching pair of quotes is stripped: 'abc' gives abc and "x" gives x, while 'abc" or
    // a lone quote stays as it is.
    if (text.size() >= 2 && ((text.startsWith(u'\'') && text.endsWith(u'\'')) ||
                             (text.startsWith(u'"') && text.endsWith(u'"'))))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

Engine& Engine::instance()
{
    if (!slot())
        slot() = std::make_unique<Engine>();
    return *slot();
}

void Engine::destroy()
{
    slot().reset();
}

void Engine::addUserDataSet(const QString& name, const QString& fields, int32_t callbacks)
{
    // Replacing by name, case-insensitively, keeps names unique; the new set goes to the end of
    // the list.
    removeDataSet(name);
    m_userDataSets.push_back(std::make_unique<UserDataSet>(name, fields, callbacks));
    m_prepared.reset();
}

bool Engine::removeDataSet(const QString& name)
{
    for (auto it = m_userDataSets.begin(); it != m_userDataSets.end(); ++it) {
        // Only the first match is erased, which is enough because addUserDataSet never leaves two
        // sets with one name.
        if ((*it)->name().compare(name, Qt::CaseInsensitive) == 0) {
            m_prepared.reset();
            m_userDataSets.erase(it);
            return true;
        }
    }
    return false;
}

void Engine::clearDataSets()
{
    m_prepared.reset();
    m_userDataSets.clear();
}

QString Engine::dataSetList() const
{
    QStringList lines;
    // A set Clients with fields Id and Name gives Clients|Id;Name; because every field is followed
    // by a semicolon.
    for (const auto& data : m_userDataSets) {
        QString fields;
        for (const QString& field : data->fields())
            fields += field + u';';
        lines.append(data->name() + u'|' + fields);
    }
    return lines.join(u'\n');
}

QStringList Engine::dataSetNames() const
{
    QStringList names;
    for (const auto& data : m_userDataSets)
        names.append(data->name());
    // Query names come from the parsed layout, so they are listed only while the current template
    // parses.
    if (m_layout)
        for (const QueryDeclaration& query : m_layout->queries)
            names.append(query.name);
    return names;
}

QStringList Engine::fieldsOf(const QString& dataSet) const
{
    for (const auto& data : m_userDataSets)
        if (data->name().compare(dataSet, Qt::CaseInsensitive) == 0)
            return data->fields();
    return {};
}

QString Engine::templateName() const
{
    return m_path.isEmpty() ? QStringLiteral("(nuevo reporte)") : QFileInfo(m_path).fileName();
}

QString Engine::describe(int line, const QString& problem) const
{
    // A line of 0 or less means the problem has no line, so the line part is left out.
    if (line > 0)
        return QStringLiteral("Plantilla \"%1\", línea %2: %3")
            .arg(templateName())
            .arg(line)
            .arg(problem);
    return QStringLiteral("Plantilla \"%1\": %2").arg(templateName(), problem);
}

void Engine::reportError(int subcode, int line, const QString& problem)
{
    // The text is kept in errors even when the host takes the error.
    const QString text = describe(line, problem);
    errors.append(text);
    // A true answer means the host handled the error, so no box is shown.
    if (HostApi::instance().raiseError(2, subcode, text, m_path))
        return;
    messageBox(text, lang("error.title", "Error en el reporte"), 16);
}

int Engine::messageBox(const QString& text, const QString& caption, int icon)
{
    // A negative answer means the host shows no boxes; any other answer is returned as it is.
    const int answer = HostApi::instance().messageBox(text, caption, icon);
    if (answer >= 0)
        return answer;
    // Silent mode, or a program without a widget application, only logs the message and answers 1.
    if (silent || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
        return 1;
    }
    // Icon 32 asks yes or no and answers 6 for yes and 7 otherwise; icon 16 shows a critical box
    // and any other icon a warning, both answering 1.
    if (icon == 32)
        return QMessageBox::question(nullptr, caption, text) == QMessageBox::Yes ? 6 : 7;
    if (icon == 16)
        QMessageBox::critical(nullptr, caption, text);
    else
        QMessageBox::warning(nullptr, caption, text);
    return 1;
}

void Engine::setTemplateText(const QString& text)
{
    m_text = text;
    m_parseErrors.clear();
    m_layout = parseTemplate(text, m_parseErrors);
    m_prepared.reset();
    // With any parse error, m_text and m_parseErrors are kept but prepare() has no layout to build
    // until the text is replaced.
    if (!m_parseErrors.empty())
        m_layout.reset(); // the text stays for the designer; nothing is built from it
}

QString Engine::templateProblem(const QString& text) const
{
    std::vector<TemplateError> errors;
    // Parses without touching the engine's state; only the first error is described.
    parseTemplate(text, errors);
    return errors.empty() ? QString() : describe(errors.front().line, errors.front().problem);
}

bool Engine::loadFromString(const QString& text)
{
    setTemplateText(text);
    if (!m_parseErrors.empty()) {
        // The first problem is the one to fix; the others often follow from it.
        const TemplateError& first = m_parseErrors.front();
        QString problem = first.problem;
        // Three errors give the first one's text plus a note counting 2 more.
        if (m_parseErrors.size() > 1)
            problem += QStringLiteral(" (y %1 problema(s) más)").arg(m_parseErrors.size() - 1);
        reportError(FRH_ERR_TEMPLATE, first.line, problem);
        return false;
    }
    return true;
}

bool Engine::loadFromFile(const QString& path)
{
    QFile file(path);
    // The path is taken even when reading fails, so the error message names the file.
    m_path = QFileInfo(path).absoluteFilePath();
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A failed read drops the text and layout of any earlier template.
        m_text.clear();
        m_layout.reset();
        reportError(FRH_ERR_FILE, 0,
                    QStringLiteral("no se pudo leer el archivo: ") + file.errorString());
        return false;
    }
    return loadFromString(decodeTemplate(file.readAll()));
}

bool Engine::saveToFile(const QString& path)
{
    // The folder is created first; QSaveFile replaces the target only on commit(), so a failed
    // write leaves any old file as it was.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(m_text.toUtf8()) < 0 ||
        !file.commit()) {
        reportError(FRH_ERR_FILE, 0, QStringLiteral("no se pudo guardar \"%1\"").arg(path));
        return false;
    }
    // The path changes only after a successful save.
    m_path = QFileInfo(path).absoluteFilePath();
    return true;
}

void Engine::setProperty(const QString& object, const QString& property, const QVariant& value)
{
    // Both keys are lower-cased, so property() ignores case.
    m_properties[object.toLower()].insert(property.toLower(), value);
    m_prepared.reset();
}

QVariant Engine::property(const QString& object, const QString& property) const
{
    return m_properties.value(object.toLower()).value(property.toLower());
}

void Engine::setConnection(const QString& component, const QString& connection)
{
    m_connections.insert(component.toLower(), connection);
    m_prepared.reset();
}

void Engine::addVariable(const QString& category, const QString& name, const QVariant& value)
{
    // Appends even when the name exists; variable() and variableValues() then take the last one
    // given.
    m_variables.append({category, name, value});
    m_prepared.reset();
}

void Engine::setVariable(const QString& name, const QVariant& value)
{
    bool found = false;
    // Every variable with this name is updated, not just the first; an unknown name is added with
    // no category.
    for (Variable& variable : m_variables) {
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0) {
            variable.value = value;
            found = true;
        }
    }
    if (!found)
        m_variables.append({QString(), name, value});
    m_prepared.reset();
}

QVariant Engine::variable(const QString& name) const
{
    // Searching from the end makes the last variable added under a name win, as in
    // variableValues().
    for (auto it = m_variables.crbegin(); it != m_variables.crend(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it->value;
    return {};
}

void Engine::deleteVariable(const QString& name)
{
    m_variables.removeIf(
        [&](const Variable& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void Engine::deleteCategory(const QString& category)
{
    m_variables.removeIf(
        [&](const Variable& v) { return v.category.compare(category, Qt::CaseInsensitive) == 0; });
}

QHash<QString, QVariant> Engine::variableValues() const
{
    QHash<QString, QVariant> values;
    for (const Variable& variable : m_variables)
        values.insert(variable.name.toUpper(), literalValue(variable.value));
    return values;
}

QStringList Engine::variableNames() const
{
    QStringList names;
    for (const Variable& variable : m_variables)
        if (!names.contains(variable.name, Qt::CaseInsensitive))
            names.append(variable.name);
    return names;
}

std::shared_ptr<PreparedReport> Engine::build(const std::shared_ptr<ReportTemplate>& layout,
                                              int* line, QString* problem, int* subcode)
{
    *subcode = FRH_ERR_TEMPLATE;
    QHash<QString, DataSet*> dataSets;
    for (const auto& data : m_userDataSets)
        dataSets.insert(data->name().toLower(), data.get());

    // The query data sets are owned here, so they are freed when build() returns.
    std::vector<std::unique_ptr<QueryDataSet>> queries;
    for (const QueryDeclaration& declaration : layout->queries) {
        QString connection = m_connections.value(declaration.connection.toLower());
        // When exactly one connection is registered, a query that names none uses it; a query that
        // names an unregistered component gets none.
        if (connection.isEmpty() && declaration.connection.isEmpty() && m_connections.size() == 1)
            connection = m_connections.cbegin().value();
        if (connection.isEmpty()) {
            *line = declaration.line;
            *problem = QStringLiteral("la consulta \"%1\" no tiene conexión a la base de datos")
                           .arg(declaration.name);
            return nullptr;
        }
        auto query = std::make_unique<QueryDataSet>(declaration.name);
        // A query's filter is the property named filter, set on an object with the query's name.
        const QString filter = property(declaration.name, QStringLiteral("filter")).toString();
        if (!query->load(connection, declaration.sql, filter, declaration.filterable)) {
            *line = declaration.line;
            *subcode = FRH_ERR_QUERY;
            *problem = QStringLiteral("la consulta \"%1\" falló: %2")
                           .arg(declaration.name, query->error());
            return nullptr;
        }
        dataSets.insert(declaration.name.toLower(), query.get());
        queries.push_back(std::move(query));
    }

    // Cleared before building; noteHostFailure() sets it during the build.
    m_hostFailed = false;
    ReportBuilder builder(layout, dataSets, variableValues());
    auto report = builder.build();
    // When the builder reports a host failure, line and problem stay unset, so prepare() shows no
    // message.
    if (!report && !builder.hostFailed()) {
        *line = builder.error().line;
        *problem = builder.error().problem;
    }
    if (m_hostFailed) {
        // The host has reported its failure; the report is abandoned without a second message.
        report.reset();
        problem->clear();
    }
    // The prepared report shares its layout; printReport() reads the layout's title.
    if (report)
        report->layout = layout;
    return report;
}

bool Engine::prepare()
{
    // The previous result is dropped first, so after a failed prepare there is nothing left to
    // print or export.
    m_prepared.reset();
    if (!m_layout) {
        // A message is given here only when neither a text nor a path was ever set.
        if (m_text.isEmpty() && m_path.isEmpty())
            reportError(FRH_ERR_TEMPLATE, 0, QStringLiteral("no se cargó ninguna plantilla"));
        return false; // a template that did not load has been reported already
    }
    int line = 0, subcode = 0;
    QString problem;
    m_prepared = build(m_layout, &line, &problem, &subcode);
    if (!m_prepared && !problem.isEmpty())
        reportError(subcode, line, problem);
    return m_prepared != nullptr;
}

std::shared_ptr<PreparedReport> Engine::prepareText(const QString& text, QString* problem)
{
    std::vector<TemplateError> parseErrors;
    const auto layout = parseTemplate(text, parseErrors);
    if (!parseErrors.empty()) {
        *problem = describe(parseErrors.front().line, parseErrors.front().problem);
        return nullptr;
    }
    int line = 0, subcode = 0;
    QString reason;
    auto report = build(layout, &line, &reason, &subcode);
    if (!report)
        *problem = reason.isEmpty() ? QStringLiteral("El programa no pudo entregar los datos.")
                                    : describe(line, reason);
    return report;
}

int Engine::showReport()
{
    // Always prepares again, unlike print() and exportTo(), which reuse a prepared report.
    if (!prepare())
        return 0;
    return showPrepared();
}

int Engine::showPrepared()
{
    if (!m_prepared)
        return 0;
    // In silent mode the report counts as shown without opening the preview.
    if (silent)
        return 1;
    PreviewDialog dialog(*this, m_prepared);
    dialog.exec();
    return 1;
}

int Engine::designReport()
{
    if (silent)
        return 1;
    // With no layout and no text, the designer starts from an empty template built from the data
    // set names.
    if (!m_layout && m_text.isEmpty())
        m_text = emptyTemplateText(dataSetNames());
    DesignerWindow designer(*this);
    designer.exec();
    return 1;
}

int Engine::print(bool showDialog)
{
    if (!m_prepared && !prepare())
        return 0;
    return printReport(*m_prepared, showDialog);
}

int Engine::printReport(const PreparedReport& report, bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.layout->title.isEmpty() ? title : report.layout->title);
    // At least one copy, even when copies is 0 or negative.
    printer.setCopyCount(std::max(1, copies));
    PageRenderer renderer(report);
    printer.setPageLayout(renderer.pageLayout());
    printer.setFullPage(true);
    int from = 0, to = 0;
    if (showDialog && !silent) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        // The dialog offers pages 1 up to the report's page count.
        dialog.setMinMax(1, int(report.pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        // from and to stay 0 unless the dialog returns a page range.
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage();
            to = printer.toPage();
        }
    }
    return renderer.paintAll(printer, from, to) ? 1 : 0;
}

void Engine::setFileName(const QString& path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

namespace {

const QStringList& exportSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("pdf"), QStringLiteral("png"),
                                         QStringLiteral("xlsx"), QStringLiteral("csv")};
    return suffixes;
}

bool exportable(const QString& path)
{
    // The suffix is compared in lower case, so report.PDF counts as pdf.
    return exportSuffixes().contains(QFileInfo(path).suffix().toLower());
}

QString unknownFormat(const QString& path)
{
    return QStringLiteral("no se puede exportar a \"%1\": el formato se elige por la extensión "
                          "del archivo, que debe ser .pdf, .png, .xlsx o .csv")
        .arg(QFileInfo(path).fileName());
}

} // namespace

bool Engine::writeExport(const PreparedReport& report, const QString& path, QString* problem)
{
    if (!exportable(path)) {
        *problem = unknownFormat(path);
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return writePdf(report, path, problem);
    if (suffix == QLatin1String("png"))
        return writePng(report, path, 150, nullptr, problem);
    if (suffix == QLatin1String("xlsx"))
        return TableExport::writeXlsx(report, path, problem);
    return TableExport::writeCsv(report, path, problem);
}

QString Engine::exportFilters()
{
    return QStringLiteral("PDF (*.pdf);;Imágenes PNG (*.png);;Libro de Excel (*.xlsx);;"
                          "Texto separado por comas CSV (*.csv)");
}

QString Engine::exportPath(const QString& typed, const QString& chosenFilter)
{
    // A typed name "out" with the Excel filter gives out.xlsx; an empty name, or one with a known
    // suffix, is returned unchanged; with no matching filter, .pdf is added.
    if (typed.isEmpty() || exportable(typed))
        return typed;
    for (const QString& suffix : exportSuffixes())
        if (chosenFilter.contains(QStringLiteral("*.") + suffix))
            return typed + u'.' + suffix;
    return typed + QStringLiteral(".pdf");
}

bool Engine::exportTo(const QString& path)
{
    // The format is the file's extension; an unknown one writes nothing.
    if (!exportable(path)) {
        // Checked before preparing, so an unknown extension never starts a build.
        reportError(FRH_ERR_FILE, 0, unknownFormat(path));
        return false;
    }
    // Reuses the prepared report when there is one.
    if (!m_prepared && !prepare())
        return false;
    QString problem;
    if (!writeExport(*m_prepared, path, &problem)) {
        reportError(FRH_ERR_FILE, 0, problem);
        return false;
    }
    return true;
}

} // namespace frh
