#pragma once

#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <memory>

namespace quor {

class CambiaConcepto;
class DayRow;
class Database;

// The current pay period the week belongs to (the console's aTipoNominas) and the values
// every statement of the grid needs.
struct PrenominaContext
{
    QString empresa;        // company number as text
    QString captureCompany; // company typed at login, whose clock settings open the capture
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

    // Stores every authorised field typed in and not yet stored; run before the week, the
    // worker or the period changes and before the console closes, so nothing typed is lost.
    void commitPending();
    bool hasPendingInput() const;

    // Dia1Semana moved by a week (ClicAnterior / CliscSiguiente), then SEMANA, after storing
    // what was typed.
    void ClicAnterior();
    void CliscSiguiente();

    // Per day k (1 to 7): store the authorised quantity of the absence / payment
    // (changedesc / changepago), copy the reported quantity and store it (clicbtnaus /
    // clicbtnpag), open the concept change (CambiaAus / CambiaPag).
    void changedesc(int day);
    void changepago(int day);
    void clicbtnaus(int day);
    void clicbtnpag(int day);
    void CambiaAus(int day);
    void CambiaPag(int day);

    // Clock record ids of the absence / payment shown on day k (aDed / aPer); 0 = none.
    qint64 absenceId(int day) const;
    qint64 paymentId(int day) const;
    DayRow* dayRow(int day) const;

    // How the concept change dialog is shown: modally by default; tests put a function in
    // its place that fills and saves (or cancels) the dialog without an event loop.
    using DialogRunner = std::function<void(CambiaConcepto&)>;
    static void setConceptDialogRunner(DialogRunner runner);

    // "Historial de cambios" of the worker's week shown; tests replace how it is shown.
    void showHistory();
    using HistoryRunner = std::function<void(QDialog&)>;
    static void setHistoryDialogRunner(HistoryRunner runner);

    // "Autorizar semana como reportada" for the worker shown, after storing what was typed;
    // the outcome is told and the week reloaded.
    void approveWeek();

    // Whether a lower quantity than the clock's asks for a reason (off for the rest of the
    // console's life once the supervisor says so).
    bool asksReason() const;
    void setAsksReason(bool on);

    // The connection the grid works on; the shared one unless set.
    void setDatabase(Database* db);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

signals:
    // The print button (BtnBmp1Click): the console prints the period's incidences.
    void printRequested();

private:
    void storeDay(int day, bool absence);
    void storeTyped(int day, bool absence);
    void changeConcept(int day, bool absence);
    void reportAndShowStored(const std::exception& error);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace quor
