#pragma once

#include "console/absences.h"
#include "console/pages/consolepage.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QPushButton;

namespace quor {

class ArrayBrowse;
class DatePicker;
class TPrincipal;

// The "Ausentismo" page: the selected worker's absences from the yearly kardex, all of them
// ("Todos") or within a date range, and the printout of his absenteeism of one year.
class TabAusentismos : public QWidget
{
    Q_OBJECT
public:
    explicit TabAusentismos(PageWorker worker, QWidget* parent = nullptr);

    // Fills page 9 of the console, loads it on every page change and worker selection, and
    // answers the report list's "Ausentismo anual del trabajador".
    static TabAusentismos* install(TPrincipal& console);

    void CargaAusentismos(const std::optional<DateRange>& range = std::nullopt);
    void chkTodosAChange();
    void btnBuscarAClick();
    // The year of the start-date picker, whatever "Todos" says.
    void btnAusentismosClick();

    std::optional<DateRange> chosenRange() const;

    QCheckBox* chkTodosA = nullptr;
    DatePicker* dtpInicioA = nullptr;
    DatePicker* dtpCierreA = nullptr;
    QPushButton* btnBuscarA = nullptr;
    ArrayBrowse* arrayAusentismos = nullptr;
    QPushButton* btnAusentismos = nullptr;

private:
    PageWorker m_worker;
};

} // namespace quor
