#pragma once

// The console's report catalogue: the items of the report list and the print routines behind
// them and behind the print buttons of the console pages. The console hands it its context
// (what the worker, supervisor and pre-payroll controls show at the moment of printing) and
// the actions of the pages that print their own lists; the catalogue does the rest.

#include "reports/generafastreports.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

namespace quor {

class Database;
class PrnPermisos;

// Read when a print starts, never kept: the console's controls.
struct CatalogueContext
{
    std::function<Database&()> database;    // empty: the application's shared connection
    std::function<QString()> empresa;       // company as typed at login
    std::function<QString()> codigo;        // selected worker (lblCodigo), "0" or empty: none
    std::function<QString()> supervisor;    // lblSCodigo
    std::function<QVariant()> idcatalogo;   // the worker's applicant file
    std::function<QString()> tipoNom;       // current payroll type (txtTipoNom)
    std::function<QString()> year;          // pre-payroll year (oCombobox2)
    std::function<QString()> period;        // pre-payroll period, number first (oCombobox3)
    std::function<QString()> periodCaption; // payroll and period shown on the pre-payroll tab
};

// A piece of WHERE clause (" AND ai.fch_mov >= ?") and the values of its markers.
struct BoundCondition
{
    QString text;
    QVariantList params;
};

class ReportCatalogue
{
public:
    explicit ReportCatalogue(CatalogueContext context = {});

    // A catalogue for one worker, outside the console.
    static ReportCatalogue forWorker(Database& db, const QString& empresa, const QString& codigo);

    // The report list's items, in the order the console shows them.
    static QStringList items();

    // An item printed by a console page (its list as shown, or its own button).
    void setPageAction(const QString& item, std::function<void()> action);
    // Shows the permission dialog; the console replaces it in tests. Default: modal exec.
    void setDialogRunner(std::function<int(PrnPermisos&)> runner);

    // Prints the item with this caption; an unknown or empty caption does nothing.
    void btnGenerarClick(const QString& item);
    // The pre-payroll page's "Imprimir Prenómina".
    bool BtnBmp1Click();

    // kind 1 work certificate, 2 housing-fund letter, 3 vacation record; any other prints
    // nothing.
    bool PrintConstacias(const QString& codigo, int kind);
    bool FR_ParticularsEmployees(const QVariant& idcatalogo);
    // Stages the pairs under a fresh key for the application form's own query.
    bool PrintPrintaformRequest(const QList<QPair<QVariant, QVariant>>& pairs, bool flag = false);
    bool PrintKardex_FastReport(const QVariant& idcatalogo, const QString& afiliacion,
                                const QString& codigo, const QString& flag = {});
    bool PrenominaFast();
    bool Movtos_Imss(const BoundCondition& condition = {});
    // The selected worker's loans and deductions.
    bool GeneraReporte(const QString& path = {});
    void openPermissions(const QString& item);

    // The social-security movements with a condition appended to the WHERE clause.
    static QString movementsStatement(const QString& condition);
    static QString kardexPeriodText(const QDate& today);

private:
    Database& db() const;
    QString text(const std::function<QString()>& getter) const;
    QString codigo() const { return text(m_context.codigo); }
    QString empresa() const { return text(m_context.empresa); }
    bool hasWorker() const;

    CatalogueContext m_context;
    QHash<QString, std::function<void()>> m_pageActions;
    std::function<int(PrnPermisos&)> m_runDialog;
};

} // namespace quor
