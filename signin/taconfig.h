#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quor {

// The configuration dialog: edits the connection values of section CONFIG in config.ini.
// It only writes the file; the program uses the values on its next start.
class TAConfig : public QDialog
{
    Q_OBJECT
public:
    // Works on config.ini and "SuperV.dll" of the working folder.
    explicit TAConfig(QWidget* parent = nullptr);

    void FormInitialize();
    void chkAutentificacionClick();
    void btnAceptarClick();
    void btnSalirClick();

    QGroupBox* oGroupBox1 = nullptr;
    QLabel* oLabel4 = nullptr;
    QLineEdit* txtServidor = nullptr;
    QLabel* oLabel1 = nullptr;
    QLineEdit* txtBD = nullptr;
    QLabel* oLabel2 = nullptr;
    QLineEdit* txtUsuario = nullptr;
    QLabel* oLabel3 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkAutentificacion = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnSalir = nullptr;

private:
    void CreateForm();
};

} // namespace quor
