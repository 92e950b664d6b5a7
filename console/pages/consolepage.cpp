/*
 * Ties the page widgets to the console. PageWorker gives them live access to the company and the
 * selected code, fillConsolePage places their content, and installConsolePages builds each extra
 * page in turn.
 */
#include "console/pages/consolepage.h"

#include "app/appcontext.h"
#include "console/pages/tabausentismos.h"
#include "console/pages/tabcursos.h"
#include "console/pages/tabcv.h"
#include "console/pages/tabimss.h"
#include "console/pages/tabprestamos.h"
#include "console/pages/tabrecibos.h"
#include "console/pages/tabtextra.h"
#include "console/pages/tabvacaciones.h"
#include "console/particulars.h"
#include "console/tprincipal.h"
#include "framework/errorhandler.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quor {

// The lambdas read the console when called, so a page always sees the current selection. They keep
// a raw pointer, so the console must outlive them.
PageWorker PageWorker::of(TPrincipal& console)
{
    TPrincipal* owner = &console;
    return {[owner] { return owner->empresa; }, [owner] { return owner->lblCodigo->text(); }};
}

void fillConsolePage(TPrincipal& console, int index, QWidget* content)
{
    QWidget* page = console.page(index);
    content->setParent(page);
    // The page gets a zero-margin layout here, so each index can be filled only once; Qt refuses a
    // second layout on a widget that already has one.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

void installConsolePages(TPrincipal& console)
{
    TabIMSS::install(console);
    TabCursos::install(console);
    TabCV::install(console);
    TabVacaciones::install(console);
    TabPrestamos::install(console);
    TabRecibos::install(console);
    TabAusentismos::install(console);
    TabTExtra::install(console);
}

} // namespace quor
