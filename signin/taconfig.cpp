#include "signin/taconfig.h"

#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "signin/connectionsetup.h"
#include "signin/selectallonentry.h"
#include "signin/shrinktofit.h"
#include "signin/signinimages.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quor {

TAConfig::TAConfig(QWidget* parent) : QDialog(parent)
{
    CreateForm();
    FormInitialize();
}

void TAConfig::CreateForm()
{
    setObjectName(QStringLiteral("TAConfig"));
    setWindowTitle(QStringLiteral("Configuración"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(442, 256);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWindowIcon(signinIcon(QStringLiteral("PortalSupervisor")));

    oGroupBox1 = new QGroupBox(this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(92, 16, 262, 174);

    auto label = [this](const char* name, const QString& text, QRect bounds) {
        auto* l = new QLabel(text, oGroupBox1);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(bounds);
        return l;
    };
    auto edit = [this](const char* name, QRect bounds) {
        auto* e = new QLineEdit(oGroupBox1);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(bounds);
        selectAllOnEntry(e);
        return e;
    };
    oLabel4 = label("oLabel4", QStringLiteral("Nombre del Servidor"), {7, 27, 97, 14});
    txtServidor = edit("txtServidor", {112, 24, 118, 20});
    oLabel1 = label("oLabel1", QStringLiteral("Base de Datos"), {7, 56, 71, 14});
    txtBD = edit("txtBD", {112, 52, 118, 20});
    oLabel2 = label("oLabel2", QStringLiteral("Usuario BD"), {7, 83, 55, 14});
    txtUsuario = edit("txtUsuario", {112, 80, 118, 20});
    oLabel3 = label("oLabel3", QStringLiteral("Password BD"), {7, 111, 65, 14});
    txtPassword = edit("txtPassword", {112, 108, 118, 20});
    txtPassword->setEchoMode(QLineEdit::Password);

    chkAutentificacion = new QCheckBox(QStringLiteral("Autentificación de Windows"), oGroupBox1);
    chkAutentificacion->setObjectName(QStringLiteral("chkAutentificacion"));
    chkAutentificacion->setGeometry(48, 140, 162, 18);
    shrinkToFit({oLabel4, oLabel1, oLabel2, oLabel3, chkAutentificacion});

    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setGeometry(104, 204, 110, 30);
    setBitmap(btnAceptar, QStringLiteral("correcto"));
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setGeometry(236, 204, 110, 30);
    setBitmap(btnSalir, QStringLiteral("puertasalida"));
    btnAceptar->setAutoDefault(false);
    btnSalir->setAutoDefault(false);

    // clicked, not toggled: the file follows the user's clicks, not the initial fill.
    connect(chkAutentificacion, &QCheckBox::clicked, this,
            guard([this] { chkAutentificacionClick(); }));
    connect(btnAceptar, &QPushButton::clicked, this, guard([this] { btnAceptarClick(); }));
    connect(btnSalir, &QPushButton::clicked, this, guard([this] { btnSalirClick(); }));
}

void TAConfig::FormInitialize()
{
    move(300, 250);
    const ConnectionSetup setup = ConnectionSetup::read(ProfileFile::config());
    txtServidor->setText(setup.server);
    txtBD->setText(setup.database);
    txtUsuario->setText(setup.user);
    txtPassword->setText(setup.password);
    chkAutentificacion->setChecked(setup.windowsAuthentication);
}

void TAConfig::chkAutentificacionClick()
{
    ConnectionSetup::writeWindowsAuthentication(ProfileFile::config(),
                                                chkAutentificacion->isChecked());
}

void TAConfig::btnAceptarClick()
{
    ConnectionSetup setup;
    setup.server = txtServidor->text();
    setup.database = txtBD->text();
    setup.user = txtUsuario->text();
    setup.password = txtPassword->text();
    setup.windowsAuthentication = chkAutentificacion->isChecked();
    if (!setup.save(ProfileFile::config(), QDir::currentPath()))
        msgInfo(QStringLiteral("Los valores no pudieron ser actualizados."));
    accept();
}

void TAConfig::btnSalirClick()
{
    reject();
}

} // namespace quor
