/*
 * Builds the fixed-size password dialog and passes the two typed passwords, with the company and
 * supervisor given at construction, to PasswordChange, which decides whether they are stored. The
 * dialog shows the outcome's message and closes with accept only when the save succeeded, so a
 * refused save leaves the fields open for another try, while Salir closes it with reject.
 * WA_DeleteOnClose makes the widget free itself on close, and m_cnx is held by reference, so the
 * Database must outlive the dialog.
 */
#include "signin/tpassword.h"

#include "framework/errorhandler.h"
#include "framework/resources.h"
#include "signin/passwordchange.h"
#include "signin/shrinktofit.h"
#include "signin/signinwidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quor {

TPassword::TPassword(QWidget* parent, Database& cnx, const QString& empresa,
                     const QString& supervisor)
    : QDialog(parent), m_cnx(cnx), m_empresa(empresa), m_supervisor(supervisor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    CreateForm();
}

void TPassword::CreateForm()
{
    setObjectName(QStringLiteral("TPassword"));
    setWindowTitle(QStringLiteral("Guardar Password"));
    setFixedSize(306, 146);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setWindowIcon(resourceIcon(QStringLiteral("PortalSupervisor")));

    oGroupBox1 = new QGroupBox(this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(8, 4, 286, 86);

    lbl = addLabel(oGroupBox1, "lbl", QStringLiteral("Nuevo Password"), {36, 19, 82, 14});
    oLabel2 =
        addLabel(oGroupBox1, "oLabel2", QStringLiteral("Confirmar Password"), {24, 48, 94, 14});
    shrinkToFit({lbl, oLabel2});

    auto passwordEdit = [this](const char* name, QRect bounds) {
        QLineEdit* edit = addEntry(oGroupBox1, name, bounds);
        edit->setFont(QFont(QStringLiteral("Tahoma"), 8));
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    };
    txtPassword = passwordEdit("txtPassword", {132, 16, 118, 20});
    txtConfirmar = passwordEdit("txtConfirmar", {132, 45, 118, 20});

    btnGuardar = addButton(this, "btnGuardar", QStringLiteral("Guardar"), {44, 100, 90, 30},
                           QStringLiteral("correcto"));
    btnSalir = addButton(this, "btnSalir", QStringLiteral("Salir"), {176, 100, 90, 30});
    // Neither button becomes the dialog's default when focused, so pressing Enter in a password
    // field does not save or close by itself.
    btnGuardar->setAutoDefault(false);
    btnSalir->setAutoDefault(false);

    connect(btnGuardar, &QPushButton::clicked, this, guard([this] { btnGuardarClick(); }));
    connect(btnSalir, &QPushButton::clicked, this, guard([this] { btnSalirClick(); }));
}

void TPassword::btnGuardarClick()
{
    // A fresh PasswordChange is built on each click over the shared connection. Its outcome
    // carries both the message to show and the saved flag that decides whether the dialog closes.
    const PasswordChange::Outcome result = PasswordChange(m_cnx).save(
        m_empresa, m_supervisor, txtPassword->text(), txtConfirmar->text());
    result.showMessage();
    if (result.saved)
        accept();
}

void TPassword::btnSalirClick()
{
    reject();
}

} // namespace quor
