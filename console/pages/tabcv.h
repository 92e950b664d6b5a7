#pragma once

#include "console/curriculum.h"
#include "console/pages/consolepage.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class QPushButton;

namespace quor {

class ArrayBrowse;
class TPrincipal;

// The "Currículo" page: the selected worker's studies, skills, languages and previous jobs
// from the applicant file, and the printout of his applicant form.
class TabCV : public QWidget
{
    Q_OBJECT
public:
    // catalogue: the selected worker's applicant-catalogue key (null or 0 when he has none).
    TabCV(PageWorker worker, std::function<QVariant()> catalogue, QWidget* parent = nullptr);

    // Fills page 5 of the console and loads it on every page change and worker selection.
    static TabCV* install(TPrincipal& console);

    void CargaCV();
    void btnImprimeCVClick();

    ArrayBrowse* arrayEducacion = nullptr;
    ArrayBrowse* arrayHabilidades = nullptr;
    ArrayBrowse* arrayIdioma = nullptr;
    ArrayBrowse* arrayExperiencia = nullptr;
    QPushButton* btnImprimeCV = nullptr;

private:
    PageWorker m_worker;
    std::function<QVariant()> m_catalogue;
};

} // namespace quor
