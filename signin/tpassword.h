#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quor {

class Database;

// The dialog in which the signed-in supervisor stores a new password. It deletes itself
// when closed; create it with new and show it.
class TPassword : public QDialog
{
    Q_OBJECT
public:
    // supervisor: the supervisor code; empresa: the company he signed in to.
    TPassword(QWidget* parent, Database& cnx, const QString& empresa, const QString& supervisor);

    void btnGuardarClick();
    void btnSalirClick();

    QGroupBox* oGroupBox1 = nullptr;
    QLabel* lbl = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* oLabel2 = nullptr;
    QLineEdit* txtConfirmar = nullptr;
    QPushButton* btnGuardar = nullptr;
    QPushButton* btnSalir = nullptr;

private:
    void CreateForm();

    Database& m_cnx;
    QString m_empresa;
    QString m_supervisor;
};

} // namespace quor
