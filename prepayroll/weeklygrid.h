#pragma once

#include <QDate>
#include <QGroupBox>
#include <QString>

namespace quor {

// The current pay period the week belongs to (the console's aTipoNominas) and the values
// every statement of the grid needs.
struct PrenominaContext {
    QString empresa;        // company number as text
    QString supervisor;     // supervisor code shown in the console header
    QString employeeCode;   // selected worker's code (lblCodigo)
    QDate periodStart;      // aTipoNominas entry 1
    QDate periodClose;      // aTipoNominas entry 2
    QString payrollType;    // aTipoNominas entry 3 (the type code as text)
    int operationYear = 0;  // aTipoNominas entry 4
    QString periodText;     // aTipoNominas entry 5: the period number formatted "999"
    QString periodNumber;   // first three characters of the period combo (oCombobox3)
    bool lSugerir = true;   // company clock setting: pre-fill the authorised fields
    QString lTe;            // overtime interpretation digit
    int nConcRet = 0;       // concept number for late arrivals
};

// The weekly incidence grid: the frame oGroupBox20 of the pre-payroll page with its seven
// day rows of absences and payments. The console owns the period selection and hands the
// grid its context; the grid loads, stores and reloads the week itself.
class WeeklyGrid : public QGroupBox
{
    Q_OBJECT
public:
    explicit WeeklyGrid(QWidget* parent = nullptr);
    ~WeeklyGrid() override;

    // Sets the context and loads the week that begins on firstDay (Dia1Semana), i.e. SEMANA.
    void showWeek(const PrenominaContext& context, const QDate& firstDay);
    // Reloads the week shown (SEMANA on the current Dia1Semana).
    void reload();

    QDate firstDay() const; // Dia1Semana
    const PrenominaContext& context() const;

    // Editability chosen by the period status (closed periods are read-only) and the
    // suggest mode: amount fields are enabled exactly when enableAmounts is true.
    void setPeriodEditable(bool editable, bool enableAmounts);
    // The company load's switch for the fourteen amount fields (relojCfg.SupModimportes).
    void setAmountsEnabled(bool enabled);

signals:
    // The print button (BtnBmp1Click): the console prints the period's incidences.
    void printRequested();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace quor
