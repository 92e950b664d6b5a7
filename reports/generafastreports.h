#pragma once

// Report generation: every printout of the program goes through GeneraFastReports, which
// hands rows and variables to the report engine and shows its preview (or its designer).
//
// Typical use from a print handler:
//
//   // rows taken from a browse: data set "Datos 1", fields "Dato001;Dato002;..."
//   app().aVariables_Gral.append({"TITULO", "CURSOS POR TRABAJADOR"});
//   GeneraFastReports("Cursos.fr3", rows, {}, false, app().aVariables_Gral);
//
//   // a query: data set "Datos", fields "<column in lower case>.NNN" ("codigo.007")
//   Recordset rs(app().db());
//   rs.open(sql, params);
//   GeneraFastReports("TiempoExtra.fr3", {}, ReportSource::named({{"Datos", &rs}}), false,
//                     app().aVariables_Gral);
//
//   // a template that reads table rhreportes itself, narrowed to the staged rows
//   GeneraFastReports("A_PrintaformRequest.Fr3", {}, {}, false, vars, "S", "rhreportes", key,
//                     app().connectionString);
//
// Templates live in "FReports/" under the working folder, or else beside the program.
// A missing template asks whether to create one (Yes opens the designer); a call without
// rows and without source shows "No paso datos a imprimir", unless the filter flag is "S" (the
// template's own query reads the rows). When the engine library cannot
// be loaded, GeneraFastReports throws quor::ReportError ("Can not load FRH library"): call it
// from a guard()ed handler, which reports it. Errors inside the engine (a broken template, a
// failing query) are shown by the engine's error path and never end the program.

#include "app/appcontext.h"
#include "data/recordset.h"
#include "report_engine/frreportmanager.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace quor {

// Rows to print: one list of values per row, in column order.
using ReportRows = QList<QVariantList>;

// A recordset handed to the engine under a data-set name.
struct NamedRecordset
{
    QString name;
    Recordset* recordset = nullptr;
};

// The third argument of GeneraFastReports: one recordset (data set "Datos", closed after the
// copy) or named recordsets (left open; the caller closes them).
struct ReportSource
{
    Recordset* recordset = nullptr;
    QList<NamedRecordset> pairs;

    static ReportSource single(Recordset& recordset) { return {&recordset, {}}; }
    static ReportSource named(QList<NamedRecordset> pairs) { return {nullptr, std::move(pairs)}; }
    bool isEmpty() const { return !recordset && pairs.isEmpty(); }
};

// Builds the report: registers the data, loads "FReports/<report>", passes the variables in
// list order (texts trimmed and quoted) and shows the preview, or the designer when design
// is true. True when the report was shown or designed; false when cancelled or without data.
bool GeneraFastReports(const QString& report, const ReportRows& rows = {},
                       const ReportSource& source = {}, bool design = false,
                       const GeneralVariables& variables = {}, const QString& filterFlag = {},
                       const QString& object = {}, const QString& key = {},
                       const QString& connection = {});

// Registers rows as a user data set. names empty: fields "Dato001;..." from the first row;
// otherwise "<name>.NNN;" per name.
bool AssignDataArray(frReportManager& manager, const ReportRows& rows,
                     const QStringList& names = {},
                     const QString& dataSetName = QStringLiteral("Datos"));
// A single recordset goes to "Datos" and is closed; named ones go to AssignArrayDataSource.
bool AssignDataSource(frReportManager& manager, const ReportSource& source);
bool AssignArrayDataSource(frReportManager& manager, const QList<NamedRecordset>& pairs);

// Case of a column name: without mode all lower case; with mode, the first letter (and,
// when mode is true, every letter after a blank) upper case, the rest lower case.
QString ChangeUpper(const QString& text, std::optional<bool> mode = std::nullopt);

// A field's value with the empty replacements for nulls: 0 for integer and numeric columns,
// "" for text, an empty date for dates; other nulls stay null.
QVariant AdoValType(const Field& field);

// The field list AssignDataArray registers (exposed for the report windows and tests).
QString dataArrayFieldList(const ReportRows& rows, const QStringList& names);
// Copies a recordset from its first record into rows, with the lower-cased column names (also
// when it has no record).
void copyRecordset(Recordset& recordset, ReportRows& rows, QStringList& names);

// The template file for a report name: "FReports/<report>" under the working folder, else
// beside the program; the working-folder path when neither exists.
QString reportTemplatePath(const QString& report);

// What GeneraFastReports does once the engine holds the data: show the preview or the
// designer. Tests and batch jobs replace it so that no window opens.
using ReportPresenter = std::function<void(frReportManager& manager, bool design)>;
void setReportPresenter(ReportPresenter presenter); // empty restores the windows
ReportPresenter reportPresenter();

} // namespace quor
