#pragma once

#include "console/pages/consolepage.h"
#include "console/receipts.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quor {

class ArrayBrowse;
class DatePicker;
class TPrincipal;

// The "Recibos" page: the selected worker's payroll receipts, all of them ("Todos") or the
// periods within a date range, the worker's payroll name, and two printouts: every receipt
// listed, or the selected one.
class TabRecibos : public QWidget
{
    Q_OBJECT
public:
    explicit TabRecibos(PageWorker worker, QWidget* parent = nullptr);

    // Fills page 8 of the console and loads it on every page change and worker selection.
    static TabRecibos* install(TPrincipal& console);

    void CargaRecibos(const std::optional<DateRange>& range = std::nullopt);
    void chkTodosChange();
    void btnBuscarRecibosClick();
    void btnRecibosClick();
    void btnRecibHonClick();

    // The range of the pickers, or none while "Todos" is ticked.
    std::optional<DateRange> chosenRange() const;

    QLabel* lblTipoNom = nullptr;
    QCheckBox* chkTodos = nullptr;
    DatePicker* dtpInicio = nullptr;
    DatePicker* dtpCierre = nullptr;
    QPushButton* btnBuscarRecibos = nullptr;
    ArrayBrowse* arrayREcibos = nullptr;
    QPushButton* btnRecibos = nullptr;
    QPushButton* btnRecibHon = nullptr;

private:
    PageWorker m_worker;
};

} // namespace quor
