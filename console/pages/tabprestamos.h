#pragma once

#include "console/loans.h"
#include "console/pages/consolepage.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quor {

class ArrayBrowse;
class DatePicker;
class TPrincipal;

// The "Prestamos y/o Deducciones" page: an inner folder with the selected worker's loans from
// the savings fund, his housing-fund credit and his other loans and deductions, each with its
// printout.
class TabPrestamos : public QWidget
{
    Q_OBJECT
public:
    explicit TabPrestamos(PageWorker worker, QWidget* parent = nullptr);

    // Fills page 7 of the console, loads it on every page change and worker selection, puts
    // the concept selector on the console's frame and fills the choosers once the console
    // has started.
    static TabPrestamos* install(TPrincipal& console);

    // What a page change or a selection loads: the savings-fund loans unfiltered, the
    // housing credit, and the third page again with its last filter once it was searched.
    void load();

    void CargaPrestamoFondo(const std::optional<DateRange>& range = std::nullopt);
    void brnFiltraPClick();
    void btnTodasPClick();
    void btnPrestamosClick();

    void CargaInfonavit();
    void LimpiaInfonavit();
    void btnImprimirInfonavitClick();

    void CargaOtrosPrestamos(const OtherLoansFilter& filter);
    void ButtonPrestDedTodasClick();
    void ButtonPresDedXFechasClick();
    // Reloads the third page with the period and concept chosen, by start dates when the
    // last search was by dates.
    void CargaFiltroOP();
    void btnPrestamosDedClick();

    void CargaConceptosOP();
    void CargaPeriodosOP();

    // The concept selector of the console's frame (oCombobox4) follows cmbConceptoOP.
    void attachFrameConcepts(QComboBox* frameCombo);

    QTabWidget* oFolder2 = nullptr;
    DatePicker* dtpDEP = nullptr;
    DatePicker* dtpAP = nullptr;
    QPushButton* brnFiltraP = nullptr;
    QPushButton* btnTodasP = nullptr;
    ArrayBrowse* arrayFondo = nullptr;
    QPushButton* btnPrestamos = nullptr;

    QLineEdit* txtTipoCredito = nullptr;
    QLineEdit* txtNumCredito = nullptr;
    QLineEdit* txtDescuento = nullptr;
    QLineEdit* txtACedula = nullptr;
    QLineEdit* txtASiguiente = nullptr;
    QLineEdit* txtARetenido = nullptr;
    QLineEdit* txtFecha = nullptr;
    QLineEdit* txtFechaO = nullptr;
    QLineEdit* txtFechaT = nullptr;
    QPushButton* btnImprimirInfonavit = nullptr;

    DatePicker* dtpDelOP = nullptr;
    DatePicker* dtpAlOP = nullptr;
    QComboBox* cmbConceptoOP = nullptr;
    QPushButton* oButtonPresDedXFechas = nullptr;
    QPushButton* oButtonPrestDedTodas = nullptr;
    QGroupBox* oGroupBox17 = nullptr;
    QComboBox* cmbPeriodoOP = nullptr;
    ArrayBrowse* arrayOtrosPrestamos = nullptr;
    QPushButton* btnPrestamosDed = nullptr;

private:
    OtherLoansFilter otherLoansFilter(bool byDates) const;

    PageWorker m_worker;
    QComboBox* m_frameConcepts = nullptr;
    bool m_otherLoansSearched = false;
    bool m_otherLoansByDates = false;
};

} // namespace quor
