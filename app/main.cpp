#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorSupervisor"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QuorSupervisor"));
    window.show();
    return app.exec();
}
