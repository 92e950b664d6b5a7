#pragma once

#include "console/courses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quor {

class Database;

// Loans from the savings fund of one employee, by credit. A row holds eight texts: credit
// number (eight characters at most), reference, total credit, payments, balance, operation
// date, full name (given names first) and codigo; the page shows the first six.
//
// The employee is read with his loans joined to him, so an existing employee always gives a
// row: with no loan (in the range) its amounts are zero and its texts empty.
class SavingsFundLoans
{
public:
    static constexpr int kColumnCount = 8;
    static constexpr int kShownColumns = 6;

    // Operation dates within the range narrow the loans (both ends included).
    static QString statement(bool withRange);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& range = std::nullopt);
    static QStringList placeholderRow(); // six empty texts

    static QStringList headers();
    static QList<int> widths();

    static QString reportName() { return QStringLiteral("PrestamosAhorro.fr3"); }
    static QString reportTitle() { return QStringLiteral("PRESTAMOS DE FONDO DE AHORRO"); }
};

// The housing-fund (Infonavit) credit of one employee, as its page shows it.
struct HousingCredit
{
    QString tipoCredito; // "PORCENTAJE", "CUOTA FIJA", "VSMDF", or empty for another code
    QString numCredito;
    QString descuento;
    QString amortizacionCedula;
    QString amortizacionRetenido;
    QString amortizacionSiguiente;
    QString fecha;
    QString fechaOtorgamiento;
    QString fechaTermino;

    static QString statement();
    // None when the employee has no credit.
    static std::optional<HousingCredit> load(Database& db, const QString& empresa,
                                             const QString& codigo);
    // The credit-type name for the stored code (its first character decides).
    static QString creditTypeName(const QString& code);
};

// How the list of other loans and deductions is narrowed.
struct OtherLoansFilter
{
    std::optional<int> conceptNumber;
    std::optional<int> period;
    std::optional<DateRange> startRange; // start dates, both ends included

    // The concept of a chooser item ("105 - PRESTAMO PERSONAL"); none for "TODOS".
    static std::optional<int> conceptOfItem(const QString& item);
    // The period of a chooser item; none for "TODOS".
    static std::optional<int> periodOfItem(const QString& item);
};

// Other loans and deductions of one employee: the payroll's deductions of concepts 100 to
// 199, by period. A row holds fourteen texts: period, month, concept number and name, start
// and payment dates, two references, credit, term, deduction, balance, codigo and full name
// (surnames first); the page shows the first twelve.
class OtherLoans
{
public:
    static constexpr int kColumnCount = 14;
    static constexpr int kShownColumns = 12;

    static QString statement(const OtherLoansFilter& filter);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const OtherLoansFilter& filter = {});
    static QStringList placeholderRow(); // twelve empty texts

    static QStringList headers();
    static QList<int> widths();

    // The chooser items: "<number> - <name>" per concept of 100 to 199, then "TODOS".
    static QStringList conceptItems(Database& db, const QString& empresa);
    // The periods of the employee's payroll type, then "TODOS".
    static QStringList periodItems(Database& db, const QString& empresa, const QString& codigo);

    static QString reportName() { return QStringLiteral("PrestamosDed.fr3"); }
    static QString reportTitle() { return QStringLiteral("PRESTAMOS Y DEDUCCIONES VARIAS"); }
};

// Prints the housing-fund letter of the employee ("F_INFONAVITEmployersLetter.Fr3", data set
// "Datos" from the payroll's employment data) with the general variables; with no data a
// stop box says there is nothing to print. True when printed.
bool printHousingFundLetter(Database& db, const QString& empresa, const QString& codigo);

} // namespace quor
