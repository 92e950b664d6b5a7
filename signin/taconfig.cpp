#include "signin/taconfig.h"

#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "framework/resources.h"
#include "signin/connectionsetup.h"
#include "signin/shrinktofit.h"
#include "signin/signinwidgets.h"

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
    paintWhite(this);
    setWindowIcon(resourceIcon(QStringLiteral("PortalSupervisor")));

    oGroupBox1 = new QGroupBox(this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(92, 16, 262, 174);

    oLabel4 =
        addLabel(oGroupBox1, "oLabel4", QStringLiteral("Nombre del Servidor"), {7, 27, 97, 14});
    txtServidor = addEntry(oGroupBox1, "txtServidor", {112, 24, 118, 20});
    oLabel1 = addLabel(oGroupBox1, "oLabel1", QStringLiteral("Base de Datos"), {7, 56, 71, 14});
    txtBD = addEntry(oGroupBox1, "txtBD", {112, 52, 118, 20});
    oLabel2 = addLabel(oGroupBox1, "oLabel2", QStringLiteral("Usuario BD"), {7, 83, 55, 14});
    txtUsuario = addEntry(oGroupBox1, "txtUsuario", {112, 80, 118, 20});
    oLabel3 = addLabel(oGroupBox1, "oLabel3", QStringLiteral("Password BD"), {7, 111, 65, 14});
    txtPassword = addEntry(oGroupBox1, "txtPassword", {112, 108, 118, 20});
    txtPassword->setEchoMode(QLineEdit::Password);

    chkAutentificacion = new QCheckBox(QStringLiteral("Autentificación de Windows"), oGroupBox1);
    chkAutentificacion->setObjectName(QStringLiteral("chkAutentificacion"));
    chkAutentificacion->setGeometry(48, 140, 162, 18);
    shrinkToFit({oLabel4, oLabel1, oLabel2, oLabel3, chkAutentificacion});

    btnAceptar = addButton(this, "btnAceptar", QStringLiteral("Aceptar"), {104, 204, 110, 30},
                           QStringLiteral("correcto"));
    btnSalir = addButton(this, "btnSalir", QStringLiteral("Salir"), {236, 204, 110, 30},
                         QStringLiteral("puertasalida"));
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
