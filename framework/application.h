#pragma once

#include <QApplication>

namespace quor {

// The program's QApplication. A failure that escapes an event handler unguarded is reported
// through the program-wide error handler and that event is abandoned: the windows stay open
// and the program goes on, instead of Qt terminating on an exception in its event loop.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quor
