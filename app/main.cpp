#include "app/appcontext.h"
#include "app/startup.h"
#include "console/tprincipal.h"
#include "framework/application.h"
#include "framework/resources.h"
#include "signin/tlogin.h"

namespace {

// The first window of the program: the sign-in window.
QWidget* createFirstWindow()
{
    auto* window = new quor::TLogin;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    // Window coordinates are logical pixels; fractional screen scales are honoured as they are.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    quor::Application application(argc, argv);

    quor::applyDateConventions();
    quor::installSpanishTranslations();
    quor::applyFontConventions();
    QApplication::setApplicationName(quor::applicationTitle());

    quor::app().aVariables_Gral.clear(); // the general variables exist, empty, from the start

    quor::SingleInstanceGuard guard(quor::applicationTitle());
    if (!guard.tryAcquire())
        return 0; // another instance runs: this start ends without a word

    QApplication::setWindowIcon(quor::resourceIcon(QStringLiteral("PortalSupervisor")));

    // A supervisor accepted by the login carries on in the console.
    quor::TLogin::setConsoleFactory([](const QString& usuario, const QString& empresa) {
        return static_cast<QWidget*>(quor::TPrincipal::open(usuario, empresa));
    });
    createFirstWindow()->show();
    return application.exec();
}
