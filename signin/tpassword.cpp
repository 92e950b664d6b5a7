#include "signin/tpassword.h"

#include "framework/errorhandler.h"
#include "signin/passwordchange.h"
#include "signin/selectallonentry.h"
#include "signin/shrinktofit.h"
#include "signin/signinimages.h"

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
    setWindowIcon(signinIcon(QStringLiteral("PortalSupervisor")));

    oGroupBox1 = new QGroupBox(this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(8, 4, 286, 86);

    lbl = new QLabel(QStringLiteral("Nuevo Password"), oGroupBox1);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setGeometry(36, 19, 82, 14);
    oLabel2 = new QLabel(QStringLiteral("Confirmar Password"), oGroupBox1);
    oLabel2->setObjectName(QStringLiteral("oLabel2"));
    oLabel2->setGeometry(24, 48, 94, 14);
    shrinkToFit({lbl, oLabel2});

    auto passwordEdit = [this](const char* name, QRect bounds) {
        auto* edit = new QLineEdit(oGroupBox1);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(bounds);
        edit->setFont(QFont(QStringLiteral("Tahoma"), 8));
        edit->setEchoMode(QLineEdit::Password);
        selectAllOnEntry(edit);
        return edit;
    };
    txtPassword = passwordEdit("txtPassword", {132, 16, 118, 20});
    txtConfirmar = passwordEdit("txtConfirmar", {132, 45, 118, 20});

    btnGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    btnGuardar->setGeometry(44, 100, 90, 30);
    setBitmap(btnGuardar, QStringLiteral("correcto"));
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setGeometry(176, 100, 90, 30);
    btnGuardar->setAutoDefault(false);
    btnSalir->setAutoDefault(false);

    connect(btnGuardar, &QPushButton::clicked, this, guard([this] { btnGuardarClick(); }));
    connect(btnSalir, &QPushButton::clicked, this, guard([this] { btnSalirClick(); }));
}

void TPassword::btnGuardarClick()
{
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
