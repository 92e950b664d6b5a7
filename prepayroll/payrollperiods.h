#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace quor {

class Database;

// One payroll type of the supervisor's workers with its active period (aTipoNominasX row).
struct PayrollTypeEntry
{
    int code = 0;
    QString name;
    QDate start;
    QDate close;
    QDate payment;
    int period = 0;
    int year = 0;
    QVariant daysInAdvance;
};

// The supervisor's payroll types, one slot per type code 1 to 6 (aTipoNominasX), and the
// items of the payroll-type selector, one per row of the query.
class PayrollTypeTable
{
public:
    static constexpr int TypeCount = 6;

    // Empties every slot and the selector items.
    void clear();
    // Loads the payroll types of the workers assigned to the supervisor in the company.
    // Rows whose type code lies outside 1 to 6 have no slot: they are left out of the
    // selector and reported by rejectedCodes().
    void load(Database& db, const QString& supervisor, const QString& empresa);

    // The slot of a type code, or nullptr for a code outside 1 to 6.
    const PayrollTypeEntry* entry(int code) const;
    const QStringList& items() const { return m_items; }
    const QList<int>& rejectedCodes() const { return m_rejected; }

    // The type code a selector item names (its first character), 0 when it names none.
    static int codeOfItem(const QString& item);

private:
    std::array<PayrollTypeEntry, TypeCount> m_entries{};
    QStringList m_items;
    QList<int> m_rejected;
};

// The active period text beside the payroll-type selector (oPeriodo).
QString periodCaption(const PayrollTypeEntry& entry);

// The selected pay period the weekly grid works on (aTipoNominas).
struct CurrentPeriod
{
    QDate start;
    QDate close;
    QString payrollType;
    int year = 0;
    QString periodText; // period number formatted "999"
};

// Years and period items of the pre-payroll page's combos.
struct PeriodChoices
{
    QStringList years;
    QStringList periods;
};

// An item of the period combo: the number zero-padded to three, the payroll name and the
// year, joined by " / ". Periods of several years share a list, so the item tells its year.
QString periodItem(int period, const QString& payrollName, int year);
// The year of a period item; 0 when it names none.
int yearOfPeriodItem(const QString& item);

// The periods of one payroll type in use, grouped by year (CARGAPERIODOS).
PeriodChoices loadPeriodsOfType(Database& db, const QString& empresa, const QString& payrollType);
// The periods of one payroll type in use in one year (the year and month combos' handlers):
// another payroll type's periods are never offered.
QStringList loadPeriodsOfTypeIn(Database& db, const QString& empresa, const QString& payrollType,
                                const QString& year);

// The active period of a payroll type (ExtraerPeriodoactivo).
struct ActivePeriod
{
    bool found = false;
    int period = 0;
    int year = 0;
    QDate start;
    QDate close;
    QDate payment;
};
ActivePeriod loadActivePeriod(Database& db, const QString& empresa, const QString& payrollType);
// The caption of oLabel102 for the active period.
QString activePeriodCaption(const QString& payrollType, const QString& payrollName,
                            const ActivePeriod& period);
CurrentPeriod currentPeriodOf(const ActivePeriod& period, const QString& payrollType);

// One period chosen on the page (ExtraerPeriodo).
struct ChosenPeriod
{
    bool found = false;
    int period = 0;
    QString payrollType;
    QString payrollName;
    QString status;
    QString startText;
    QString closeText;
    QString paymentText;
    QDate firstDay;
    QDate start;
    QDate close;

    bool isClosed() const { return status.startsWith(QLatin1Char('C')); }
};
ChosenPeriod loadChosenPeriod(Database& db, const QString& empresa, const QString& payrollType,
                              const QString& period, const QString& year);
QString chosenPeriodCaption(const ChosenPeriod& period);

// The period number of a period item: its first three characters, or empty when blank.
QString periodNumberOfItem(const QString& item);

// What the grid may edit for a period: closed periods are read-only; the amounts are
// typed only when the clock does not suggest the quantities.
struct GridEditability
{
    bool editable = true;
    bool amounts = false;
};
GridEditability editabilityFor(const ChosenPeriod& period, bool lSugerir);

// Whether the company lets supervisors capture incidences now (relojCfg.autorizacaptura);
// a company without clock settings is open.
bool captureAuthorised(Database& db, const QString& empresaSuper);

// The statements run here, for measurements that run exactly the same SQL: the payroll types
// (binds supervisor, company), the periods of a type (company, type), of a type in a year
// (company, type, year) and the capture switch (company).
QString payrollTypesStatement();
QString periodsOfTypeStatement();
QString periodsOfTypeInYearStatement();
QString captureStatement();

// The notice shown instead of the grid when the capture is closed.
QString captureClosedNotice();

} // namespace quor
