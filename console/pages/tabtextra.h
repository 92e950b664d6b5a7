#pragma once

#include "console/overtime.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;

namespace quor {

class ArrayBrowse;
class DatePicker;
class TPrincipal;

// The "Historial Tiempo Extra" page: the selected worker's overtime from the yearly kardex,
// all of it ("Todos") or within a date range, and its printout.
class TabTExtra : public QWidget
{
    Q_OBJECT
public:
    // Where the page finds the company and the selected worker's code.
    struct Worker
    {
        std::function<QString()> empresa;
        std::function<QString()> codigo;
    };

    TabTExtra(Worker worker, QWidget* parent = nullptr);

    // Fills page 10 of the console and loads it on every page change and worker selection.
    static TabTExtra* install(TPrincipal& console);

    void CargaTiempoExtra(const std::optional<DateRange>& range = std::nullopt);
    void chkTiempoEChange();
    void btnBuscarTEClick();
    void btnImprimirTEClick();

    // The range of the pickers, or none while "Todos" is ticked.
    std::optional<DateRange> chosenRange() const;

    QCheckBox* chkTiempoE = nullptr;
    DatePicker* dtpInicioTE = nullptr;
    DatePicker* dtpCierreTE = nullptr;
    QPushButton* btnBuscarTE = nullptr;
    ArrayBrowse* arrayTE = nullptr;
    QPushButton* btnImprimirTE = nullptr;

private:
    Worker m_worker;
};

} // namespace quor
