#include "fuzz/fuzzcheck.h"

#include <QGuiApplication>
#include <cstdlib>

namespace fuzz {

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    // Destroyed at exit, before the leak check runs: the font database lets go of fontconfig.
    std::atexit([] { delete QCoreApplication::instance(); });
}

} // namespace fuzz
