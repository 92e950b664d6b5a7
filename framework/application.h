#pragma once

#include <QApplication>

namespace quor {

// The program's QApplication. Every event handler catches its own failures (guard(), or a
// try block that reports through ErrorHandler): Qt does not support exceptions travelling
// through its event dispatch. One that escapes all the same is not caught here, after Qt's
// frames: it ends the program through the last-resort handler, which logs it and shows it.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) noexcept override;
};

} // namespace quor
