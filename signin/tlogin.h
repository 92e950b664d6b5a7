#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quor {

// The first window of the program: connects with the settings of config.ini, checks the
// supervisor's code, password and company, brings the schema up to date and hands over to
// the console, closing itself.
class TLogin : public QWidget
{
    Q_OBJECT
public:
    // Creates the console for the signed-in supervisor (code and company as typed).
    using ConsoleFactory =
        std::function<QWidget*(const QString& objUsuario, const QString& empresaSuper)>;
    // Runs a dialog modally and returns its result (replaced in tests so nothing blocks).
    using ModalRunner = std::function<int(QDialog& dialog)>;

    explicit TLogin(QWidget* parent = nullptr);

    // Without a factory an empty main window titled "Portal del Supervisor" is opened.
    static void setConsoleFactory(ConsoleFactory factory);
    static void setModalRunner(ModalRunner runner);

    // Connection set-up; runs once, when the window is first shown.
    void FormInitialize();
    bool isInitialized() const { return m_initialized; }

    void btnEntrarClick();
    void btnConfigurarClick();
    void btnSalirClick();
    // The credential check with its messages; returns the result code (1 to 4).
    int ValidaEmpleado();

    QString TIPO;    // kept for the form's callers; not used
    QString EMPRESA; // the company of the supervisor's employee record, set by the check

    QGroupBox* oGroupBox1 = nullptr;
    QLabel* oImage1 = nullptr;
    QLabel* lblEmpresa = nullptr;
    QGroupBox* grpUsuarios = nullptr;
    QLabel* oLabel1 = nullptr;
    QLineEdit* txtUsuario = nullptr;
    QLabel* oLabel2 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* oLabel3 = nullptr;
    QLineEdit* txtEmpresa = nullptr;
    QPushButton* btnEntrar = nullptr;
    QPushButton* btnConfigurar = nullptr;
    QPushButton* btnSalir = nullptr;
    QLabel* lblEstado = nullptr; // what the window is doing ("Conectando con ...")

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateForm();
    // Shows the text in the status line and paints the window at once, before a wait.
    void showStatus(const QString& text);
    bool connectDatabase();
    void ensureAccessProfile();
    QWidget* createConsole(const QString& usuario, const QString& empresa);

    bool m_initialized = false;
    bool m_companySaved = true; // the last check could store the company in config.ini
};

} // namespace quor
