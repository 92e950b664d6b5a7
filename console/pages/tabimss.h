#pragma once

#include "console/pages/consolepage.h"
#include "console/socialsecurity.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quor {

class ArrayBrowse;
class TPrincipal;

// The " Imss" page: the selected worker's daily wage, integration factor and integrated daily
// wage, and his social-security notices that changed the wage, narrowed to a month, a
// bimester or a year, with their printout.
class TabIMSS : public QWidget
{
    Q_OBJECT
public:
    explicit TabIMSS(PageWorker worker, QWidget* parent = nullptr);

    // Fills page 3 of the console, loads it on every page change and worker selection, and
    // answers the report list's "Reporte de Mvtos.".
    static TabIMSS* install(TPrincipal& console);

    // The unfiltered list and the header: what a page change or a selection shows.
    void CargaIMSS();
    void CargaEncabezado();
    void CargaMvtoImss(const MovementFilter& filter = {});
    // The list narrowed by the three choosers.
    void CargaFiltro();
    void btnImprimirClick();

    MovementFilter chosenFilter() const;

    QLineEdit* txtCuotaDiaria = nullptr;
    QLineEdit* txtFactor = nullptr;
    QLineEdit* txtSDI = nullptr;
    QComboBox* cmbMes = nullptr;
    QComboBox* cmbBimestre = nullptr;
    QComboBox* cmbYear = nullptr;
    ArrayBrowse* arrayMovIMSS = nullptr;
    QPushButton* btnImprimir = nullptr;

private:
    PageWorker m_worker;
};

} // namespace quor
