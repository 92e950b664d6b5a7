/*
 * Builds the curriculum page: four lists for education, skills, languages and work experience,
 * each in its own group box, plus a print button. install puts it on console page 5 and makes
 * CargaCV that page's loader. CargaCV fills all four lists from Curriculum using the company and
 * worker code read when it runs. The print button passes the applicant-catalogue key, read through
 * a callback at click time, to PrintPrintaformRequest.
 */
#include "console/pages/tabcv.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/errorhandler.h"

#include <QGroupBox>
#include <QPushButton>

namespace quor {

namespace {

// One column per header with the width at the same index, so widths must be at least as long as
// headers; a 10-pixel record selector and optional sorting, which only the languages list turns
// off.
ArrayBrowse* listIn(QGroupBox* box, const char* name, const QRect& bounds,
                    const QStringList& headers, const QList<int>& widths, bool sorting)
{
    auto* list = place(new ArrayBrowse(box), name, bounds);
    QList<BrowseColumn> columns;
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    list->setColumns(columns);
    list->setRecordSelectorWidth(10);
    list->setSortingEnabled(sorting);
    return list;
}

} // namespace

// catalogue is kept as a function, so the key is read when printing, after any change of worker.
TabCV::TabCV(PageWorker worker, std::function<QVariant()> catalogue, QWidget* parent)
    : QWidget(parent), m_worker(std::move(worker)), m_catalogue(std::move(catalogue))
{
    setObjectName(QStringLiteral("TabCVContent"));

    auto* education =
        place(new QGroupBox(QStringLiteral("Educación"), this), "oGroupBox7", {8, 8, 326, 106});
    arrayEducacion = listIn(education, "arrayEducacion", {8, 16, 306, 82},
                            Curriculum::educationHeaders(), Curriculum::educationWidths(), true);
    auto* skills =
        place(new QGroupBox(QStringLiteral("Habilidades"), this), "oGroupBox8", {332, 8, 254, 106});
    arrayHabilidades = listIn(skills, "arrayHabilidades", {8, 16, 238, 82},
                              Curriculum::skillHeaders(), Curriculum::skillWidths(), true);
    auto* languages =
        place(new QGroupBox(QStringLiteral("Idiomas"), this), "oGroupBox9", {584, 8, 174, 106});
    arrayIdioma = listIn(languages, "arrayIdioma", {8, 16, 162, 78}, Curriculum::languageHeaders(),
                         Curriculum::languageWidths(), false);
    auto* jobs =
        place(new QGroupBox(QStringLiteral("Experiencia"), this), "oGroupBox6", {4, 116, 750, 186});
    arrayExperiencia =
        listIn(jobs, "arrayExperiencia", {8, 20, 738, 162}, Curriculum::experienceHeaders(),
               Curriculum::experienceWidths(), true);

    btnImprimeCV = place(new QPushButton(QStringLiteral("Imprimir CV"), this), "btnImprimeCV",
                         {320, 304, 250, 30});
    connect(btnImprimeCV, &QPushButton::clicked, this, guard([this] { btnImprimeCVClick(); }));
}

TabCV* TabCV::install(TPrincipal& console)
{
    TPrincipal* owner = &console;
    // idcatalogo is read from the console on each print, not once here.
    auto* tab = new TabCV(PageWorker::of(console), [owner] { return owner->idcatalogo; });
    fillConsolePage(console, 5, tab);
    console.setPageLoader(5, [tab] { tab->CargaCV(); });
    return tab;
}

void TabCV::CargaCV()
{
    Database& db = app().db();
    const QString empresa = m_worker.empresa();
    const QString codigo = m_worker.codigo();
    // Each list's rows are replaced as a whole, so nothing carries over from the previously
    // selected worker.
    arrayExperiencia->setRows(Curriculum::CargaExperiencia(db, empresa, codigo));
    arrayIdioma->setRows(Curriculum::CargaIdiomas(db, empresa, codigo));
    arrayHabilidades->setRows(Curriculum::CargaHabilidades(db, empresa, codigo));
    arrayEducacion->setRows(Curriculum::CargaEducacion(db, empresa, codigo));
}

void TabCV::btnImprimeCVClick()
{
    // A worker without an applicant file has no form to print.
    const QVariant catalogue = m_catalogue();
    QList<QPair<QVariant, QVariant>> pairs;
    // A null or 0 key leaves pairs empty and the request is still made with no form named; a key
    // of 57 gives the single pair (57, 57), the key as both members.
    if (!catalogue.isNull() && catalogue.toLongLong() != 0)
        pairs.append({catalogue, catalogue});
    PrintPrintaformRequest(app().db(), m_worker.empresa(), pairs);
}

} // namespace quor
