#pragma once

#include "console/pages/consolepage.h"
#include "console/vacations.h"

#include <QWidget>
#include <optional>

class QPushButton;
class QTabWidget;

namespace quor {

class ArrayBrowse;
class DatePicker;
class TPrincipal;

// The "Vacaciones" page: the selected worker's vacations taken, all of them or those enjoyed
// within a date range, and their printout.
class TabVacaciones : public QWidget
{
    Q_OBJECT
public:
    explicit TabVacaciones(PageWorker worker, QWidget* parent = nullptr);

    // Fills page 6 of the console, loads it on every page change and worker selection, and
    // answers the report list's "Vacaciones Disfrutadas".
    static TabVacaciones* install(TPrincipal& console);

    void CargaVacaciones(const std::optional<DateRange>& enjoyedRange = std::nullopt);
    void btnFiltrarVClick();
    void btnTodasVClick();
    void btnImprimirVacDisClick();

    DatePicker* dtpDeV = nullptr;
    DatePicker* dtpAV = nullptr;
    QPushButton* btnFiltrarV = nullptr;
    QPushButton* btnTodasV = nullptr;
    QTabWidget* oFolder3 = nullptr;
    ArrayBrowse* arrayVacaciones = nullptr;
    QPushButton* btnImprimirVacDis = nullptr;

private:
    PageWorker m_worker;
};

} // namespace quor
