#pragma once

#include "console/courses.h"

#include <QWidget>
#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;

namespace quor {

class ArrayBrowse;
class DatePicker;
class TPrincipal;

// The "Cursos" page: the selected worker's training courses, all of them or those that
// started within a date range, and their printout.
class TabCursos : public QWidget
{
    Q_OBJECT
public:
    // Where the page finds the company and the selected worker's code.
    struct Worker
    {
        std::function<QString()> empresa;
        std::function<QString()> codigo;
    };

    TabCursos(Worker worker, QWidget* parent = nullptr);

    // Fills page 4 of the console, loads it on every page change and worker selection, and
    // answers the report list's "Cursos del Trabajador".
    static TabCursos* install(TPrincipal& console);

    void CargaCursos(const std::optional<DateRange>& startRange = std::nullopt);
    void btnFiltroCursosClick();
    void btnTodasCClick();
    void btnImprimirCursosClick();

    DatePicker* dtpDe = nullptr;
    DatePicker* dtpA = nullptr;
    QPushButton* btnFiltroCursos = nullptr;
    QPushButton* btnTodasC = nullptr;
    ArrayBrowse* arrayCursos = nullptr;
    QPushButton* btnImprimirCursos = nullptr;

private:
    Worker m_worker;
};

} // namespace quor
