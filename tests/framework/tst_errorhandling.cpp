#include "framework/application.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

using namespace quor;

namespace {

const QEvent::Type ThrowingEvent = QEvent::Type(QEvent::User + 1);

// Fails on the custom event, counts every event it gets.
class FailingReceiver : public QObject
{
public:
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
    void notifyReportsAndAbandonsTheEvent();
    void notifyKeepsWindowsOpenAfterAFailingClick();
    void notifyKeepsTheLoopRunning();
};

void TestErrorHandling::guardReportsAndReturns()
{
    RecordingMessageService recorder;
    bool after = false;
    auto handler = guard([&] {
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
    QCOMPARE(recorder.texts().last(), QStringLiteral("Error desconocido."));
}

void TestErrorHandling::guardPassesArgumentsAndStaysQuietOnSuccess()
{
    RecordingMessageService recorder;
    int received = 0;
    QPushButton button;
    button.setCheckable(true);
    QObject::connect(&button, &QPushButton::toggled, &button,
                     guard([&](bool checked) { received = checked ? 1 : -1; }));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::toggled, &button, guard([&] { ++clicks; }));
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
    guard([] { throw 42; })();
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("Error desconocido.")}));
    QCOMPARE(recorder.messages().first().kind, MessageService::Kind::Stop);
}

void TestErrorHandling::notifyReportsAndAbandonsTheEvent()
{
    QVERIFY(qobject_cast<Application*>(QCoreApplication::instance()));
    RecordingMessageService recorder;
    FailingReceiver receiver;
    QEvent failing(ThrowingEvent);
    QVERIFY(!QCoreApplication::sendEvent(&receiver, &failing));
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("No se pudo leer la tabla empleados.")}));
    QCOMPARE(recorder.messages().first().kind, MessageService::Kind::Stop);

    // The receiver goes on receiving.
    QEvent ordinary(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &ordinary);
    QCOMPARE(receiver.handled, 1);
}

void TestErrorHandling::notifyKeepsWindowsOpenAfterAFailingClick()
{
    RecordingMessageService recorder;
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Entrar"), &window);
    int clicks = 0;
    // Connected without guard on purpose: the application is the last resort.
    QObject::connect(button, &QPushButton::clicked, button, [&] {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("Consulta fallida");
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("Consulta fallida")}));
    QVERIFY(window.isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 2); // the button still works
    QCOMPARE(recorder.messages().size(), 1);
}

void TestErrorHandling::notifyKeepsTheLoopRunning()
{
    RecordingMessageService recorder;
    FailingReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(ThrowingEvent));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(recorder.messages().size(), 1);
    QCOMPARE(receiver.handled, 1); // the event after the failure was still delivered
}

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    TestErrorHandling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorhandling.moc"
