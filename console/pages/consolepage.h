#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quor {

class TPrincipal;

// Where a page finds the company and the selected worker's code.
struct PageWorker
{
    std::function<QString()> empresa;
    std::function<QString()> codigo;

    // The console's company and the code in its worker header.
    static PageWorker of(TPrincipal& console);
};

// Puts a page's content into the console's folder page index (1 to 10), filling it.
void fillConsolePage(TPrincipal& console, int index, QWidget* content);

// Builds the pages the console does not build itself and registers their loaders.
void installConsolePages(TPrincipal& console);

} // namespace quor
