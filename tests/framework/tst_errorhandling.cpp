/*
 * Tests that wrapping a slot with guard turns any exception into one Stop message from the
 * installed message service, after which the call returns. The tests also check that guard leaves
 * no override cursor, forwards signal arguments and keeps widgets working. RecordingMessageService
 * collects the messages each test checks. The last test runs this same executable again as a child
 * process with QUOR_UNGUARDED_SCENARIO set. main sees the variable and runs runUnguardedScenario
 * instead of the suite, where an unguarded throw from a click or an event override must log, print
 * a box through PrintingMessageService and end the child with EXIT_FAILURE before exec returns.
 */
#include "framework/application.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cstdio>
#include <stdexcept>

using namespace quor;

namespace {

// The first user event type; FailingReceiver throws on it, so the child can fail inside an event()
// override and not only in a slot.
const QEvent::Type ThrowingEvent = QEvent::Type(QEvent::User + 1);

// Fails on the custom event, counts every event it gets.
class FailingReceiver : public QObject
{
public:
    // The throw comes before the increment, so the failing event is never counted.
    int handled = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == ThrowingEvent)
            throw std::runtime_error("No se pudo leer la tabla empleados.");
        ++handled;
        return QObject::event(event);
    }
};

} // namespace

class TestErrorHandling : public QObject
{
    Q_OBJECT

private slots:
    void guardReportsAndReturns();
    void guardPassesArgumentsAndStaysQuietOnSuccess();
    void guardReportsUnknownFailures();
    void guardedClickKeepsWindowsOpen();
    void unguardedFailureIsLoggedShownAndEndsTheProgram_data();
    void unguardedFailureIsLoggedShownAndEndsTheProgram();
};

void TestErrorHandling::guardReportsAndReturns()
{
    RecordingMessageService recorder;
    bool after = false;
    // guard returns a callable that wraps the lambda; nothing runs until handler() is called.
    auto handler = guard([&] {
        // The busy cursor is set before the throw; the check at the end shows that the guarded
        // failure does not leave it behind.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        throw std::runtime_error("Fallo de conexion");
        after = true; // never reached
    });
    handler();
    QVERIFY(!after);
    QCOMPARE(recorder.messages().size(), 1);
    QCOMPARE(recorder.messages().first().kind, MessageService::Kind::Stop);
    QCOMPARE(recorder.messages().first().text, QStringLiteral("Fallo de conexion"));
    QCOMPARE(recorder.messages().first().title, QStringLiteral("Error"));
    QVERIFY(!QApplication::overrideCursor()); // no busy cursor left behind

    // An exception without a text still says something.
    guard([] { throw std::runtime_error("  "); })();
    // Text that is only blanks is reported with the fixed fallback text.
    QCOMPARE(recorder.texts().last(), QStringLiteral("Error desconocido."));
}

void TestErrorHandling::guardPassesArgumentsAndStaysQuietOnSuccess()
{
    RecordingMessageService recorder;
    int received = 0;
    QPushButton button;
    button.setCheckable(true);
    // The wrapped slot keeps its parameter, so toggled's bool reaches it; the next connection
    // shows that a lambda taking no arguments also fits toggled.
    QObject::connect(&button, &QPushButton::toggled, &button,
                     guard([&](bool checked) { received = checked ? 1 : -1; }));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::toggled, &button, guard([&] { ++clicks; }));
    // The first toggle checks the button (true gives 1) and the second unchecks it (false gives
    // -1).
    button.toggle();
    QCOMPARE(received, 1);
    QCOMPARE(clicks, 1);
    button.toggle();
    QCOMPARE(received, -1);
    QVERIFY(recorder.messages().isEmpty());
}

void TestErrorHandling::guardReportsUnknownFailures()
{
    RecordingMessageService recorder;
    // A thrown int is not a std::exception, yet it still yields the fallback text as a Stop
    // message.
    guard([] { throw 42; })();
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("Error desconocido.")}));
    QCOMPARE(recorder.messages().first().kind, MessageService::Kind::Stop);
}

void TestErrorHandling::guardedClickKeepsWindowsOpen()
{
    RecordingMessageService recorder;
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Entrar"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, button, guard([&] {
                         ++clicks;
                         // Only the first click throws, so the second click shows the connection
                         // survived the failure.
                         if (clicks == 1)
                             throw std::runtime_error("Consulta fallida");
                     }));
    window.show();
    // mouseClick needs the window on screen before it can deliver the click.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("Consulta fallida")}));
    QVERIFY(window.isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 2); // the button still works
    QCOMPARE(recorder.messages().size(), 1);
}

// A failure that no handler caught never travels through Qt's event loop: the program logs
// it, shows it and ends. Run in a child process, which is what ends.
void TestErrorHandling::unguardedFailureIsLoggedShownAndEndsTheProgram_data()
{
    // scenario picks what the child does; description is the exception text that both of its
    // outputs must contain.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("description");
    QTest::newRow("click") << "click"
                           << "Consulta fallida";
    QTest::newRow("event override") << "event"
                                    << "No se pudo leer la tabla empleados.";
}

void TestErrorHandling::unguardedFailureIsLoggedShownAndEndsTheProgram()
{
    QFETCH(QString, scenario);
    QFETCH(QString, description);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // main switches to runUnguardedScenario when this variable is non-empty.
    environment.insert(QStringLiteral("QUOR_UNGUARDED_SCENARIO"), scenario);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Bounded at 60 s; the child's own 2 s timer would exit with 0 if the failure did not end it
    // first.
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Only the failure path exits with EXIT_FAILURE; the timer or a return from
    // runUnguardedScenario would give 0.
    QCOMPARE(child.exitCode(), EXIT_FAILURE);
    // PrintingMessageService prefixes every box with "BOX ", so the last-resort text for
    // description must appear on standard output.
    QVERIFY2(out.contains(QStringLiteral("BOX ") + ErrorHandler::lastResortText(description)),
             qPrintable(out));
    QVERIFY2(err.contains(QStringLiteral("error no controlado")) && err.contains(description),
             qPrintable(err));
    // AFTER is printed only if exec returns, which would mean the failure did not end the program.
    QVERIFY2(!out.contains(QStringLiteral("AFTER")), "the program went on after the failure");
    QVERIFY2(!err.contains(QStringLiteral("Qt has caught an exception")), qPrintable(err));
}

namespace {

// The child's side: boxes go to standard output so the parent can read them.
class PrintingMessageService : public MessageService
{
public:
    void information(const QString& text, const QString&) override { print(text); }
    void stop(const QString& text, const QString&) override { print(text); }
    // Answers yes at once, so no question can block the child.
    bool yesNo(const QString& text, const QString&, bool) override
    {
        print(text);
        return true;
    }

private:
    static void print(const QString& text)
    {
        // Flushed right away so lines printed just before the process ends still reach the parent.
        std::fputs(qUtf8Printable(QStringLiteral("BOX ") + text + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }
};

int runUnguardedScenario(const QString& scenario)
{
    PrintingMessageService boxes;
    // Boxes shown from here on, including the last-resort one, go to standard output.
    MessageService::install(&boxes);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Entrar"), &window);
    // Connected without guard on purpose: this is the fault the last resort is for.
    QObject::connect(button, &QPushButton::clicked, button,
                     [] { throw std::runtime_error("Consulta fallida"); });
    FailingReceiver receiver;
    // A zero-delay timer fires only once exec is running, so the throw happens inside the event
    // loop.
    QTimer::singleShot(0, [&] {
        if (scenario == QLatin1String("click"))
            button->click();
        else
            QCoreApplication::postEvent(&receiver, new QEvent(ThrowingEvent));
    });
    // Exits with 0 after 2 s if nothing ended the program, which the parent then reports as a
    // failure.
    QTimer::singleShot(2000, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    std::puts("AFTER");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Application is built before either branch, so the child runs under the same setup as the
    // tests.
    Application application(argc, argv);
    const QString scenario = qEnvironmentVariable("QUOR_UNGUARDED_SCENARIO");
    if (!scenario.isEmpty())
        return runUnguardedScenario(scenario);
    TestErrorHandling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorhandling.moc"
