#pragma once

#include "signin/connectionsetup.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quor {

// The configuration dialog: edits the connection values of section CONFIG in config.ini (the
// engine, and the server or the SQLite database file) and can try them out. It only writes
// the file; the program uses the values on its next start.
class TAConfig : public QDialog
{
    Q_OBJECT
public:
    // Asks for an SQLite database file, starting at the given path; empty when cancelled.
    // Replaced in tests so that nothing blocks.
    using FileChooser = std::function<QString(QWidget* parent, const QString& start)>;

    // Works on config.ini and "SuperV.dll" of the working folder.
    explicit TAConfig(QWidget* parent = nullptr);

    static void setFileChooser(FileChooser chooser);

    // Set by the login, which closes when the dialog opens: when the dialog closes the user
    // is told that the program ends now and why.
    bool closesProgram = false;
    static QString closingText(bool saved);

    void done(int result) override;

    void FormInitialize();
    void chkAutentificacionClick();
    void btnAceptarClick();
    void btnSalirClick();
    // Opens a connection with the values shown and says whether it worked, and if not why.
    void btnProbarClick();
    // Lets the user pick the SQLite database file.
    void btnArchivoClick();

    QGroupBox* oGroupBox1 = nullptr;
    QLabel* oLabel5 = nullptr;
    QComboBox* cmbMotor = nullptr;
    QLabel* oLabel4 = nullptr;
    QLineEdit* txtServidor = nullptr;
    QLabel* oLabel1 = nullptr;
    QLineEdit* txtBD = nullptr;
    QPushButton* btnArchivo = nullptr;
    QLabel* oLabel2 = nullptr;
    QLineEdit* txtUsuario = nullptr;
    QLabel* oLabel3 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkAutentificacion = nullptr;
    QPushButton* btnProbar = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnSalir = nullptr;

private:
    void CreateForm();
    // The values as the dialog shows them.
    ConnectionSetup shownSetup() const;
    // Server, user, password and Windows authentication mean nothing for an SQLite file.
    void motorChanged();
};

} // namespace quor
