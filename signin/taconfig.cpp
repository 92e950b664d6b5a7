/*
 * Builds and runs the connection configuration dialog. CreateForm lays out the controls and wires
 * their signals. FormInitialize fills them from the setup stored in config.ini, and motorChanged
 * enables only the fields the chosen engine uses. shownSetup gathers the fields into a
 * ConnectionSetup, which Probar opens a database with and Aceptar saves. The
 * Windows-authentication box writes its value the moment it is clicked. The file chooser and the
 * closing notice are hooks for the login and the tests.
 */
#include "signin/taconfig.h"

#include "data/database.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "framework/resources.h"
#include "framework/waitcursor.h"
#include "signin/connectionfailure.h"
#include "signin/shrinktofit.h"
#include "signin/signinwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quor {

namespace {

// A function-local static, so the chooser exists before its first use. While it is empty,
// btnArchivoClick falls back to the standard file dialog.
TAConfig::FileChooser& fileChooser()
{
    static TAConfig::FileChooser chooser;
    return chooser;
}

// The combo's two items; FormInitialize looks the stored engine up among them by its upper-cased
// text.
const QString SqlServer = QStringLiteral("SQLSERVER");
const QString Sqlite = QStringLiteral("SQLITE");

} // namespace

// The controls must exist before FormInitialize fills them, which is why CreateForm runs first.
TAConfig::TAConfig(QWidget* parent) : QDialog(parent)
{
    CreateForm();
    FormInitialize();
}

// One chooser is shared by every dialog, so it must be set before btnArchivo is clicked.
void TAConfig::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void TAConfig::CreateForm()
{
    setObjectName(QStringLiteral("TAConfig"));
    setWindowTitle(QStringLiteral("Configuración"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(442, 312);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    paintWhite(this);
    setWindowIcon(resourceIcon(QStringLiteral("PortalSupervisor")));

    oGroupBox1 = new QGroupBox(this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(92, 16, 262, 230);

    oLabel5 = addLabel(oGroupBox1, "oLabel5", QStringLiteral("Motor"), {7, 27, 97, 14});
    cmbMotor = new QComboBox(oGroupBox1);
    cmbMotor->setObjectName(QStringLiteral("cmbMotor"));
    cmbMotor->setGeometry(112, 24, 118, 20);
    // Index 0 is SQLSERVER and index 1 is SQLITE; an engine not in this list is appended later as
    // a third item.
    cmbMotor->addItems({SqlServer, Sqlite});
    cmbMotor->setToolTip(
        QStringLiteral("SQLSERVER: un servidor SQL Server. SQLITE: un archivo de base de datos."));

    oLabel4 =
        addLabel(oGroupBox1, "oLabel4", QStringLiteral("Nombre del Servidor"), {7, 55, 97, 14});
    txtServidor = addEntry(oGroupBox1, "txtServidor", {112, 52, 118, 20});
    oLabel1 = addLabel(oGroupBox1, "oLabel1", QStringLiteral("Base de Datos"), {7, 83, 97, 14});
    txtBD = addEntry(oGroupBox1, "txtBD", {112, 80, 94, 20});
    btnArchivo = addButton(oGroupBox1, "btnArchivo", QStringLiteral("..."), {208, 80, 22, 20});
    btnArchivo->setToolTip(QStringLiteral("Elegir el archivo de la base de datos"));
    oLabel2 = addLabel(oGroupBox1, "oLabel2", QStringLiteral("Usuario BD"), {7, 111, 97, 14});
    txtUsuario = addEntry(oGroupBox1, "txtUsuario", {112, 108, 118, 20});
    oLabel3 = addLabel(oGroupBox1, "oLabel3", QStringLiteral("Password BD"), {7, 139, 97, 14});
    txtPassword = addEntry(oGroupBox1, "txtPassword", {112, 136, 118, 20});
    txtPassword->setEchoMode(QLineEdit::Password);

    chkAutentificacion = new QCheckBox(QStringLiteral("Autentificación de Windows"), oGroupBox1);
    chkAutentificacion->setObjectName(QStringLiteral("chkAutentificacion"));
    chkAutentificacion->setGeometry(48, 168, 162, 18);
    // Called only once all six captions exist, because the shared size is the minimum over all of
    // them.
    shrinkToFit({oLabel5, oLabel4, oLabel1, oLabel2, oLabel3, chkAutentificacion});

    btnProbar =
        addButton(oGroupBox1, "btnProbar", QStringLiteral("Probar conexión"), {64, 194, 134, 26});
    btnAceptar = addButton(this, "btnAceptar", QStringLiteral("Aceptar"), {104, 260, 110, 30},
                           QStringLiteral("correcto"));
    btnSalir = addButton(this, "btnSalir", QStringLiteral("Salir"), {236, 260, 110, 30},
                         QStringLiteral("puertasalida"));
    // With autoDefault off, Return in an entry does not press whichever button last had the focus.
    for (QPushButton* button : {btnArchivo, btnProbar, btnAceptar, btnSalir})
        button->setAutoDefault(false);

    // clicked, not toggled: the file follows the user's clicks, not the initial fill.
    connect(chkAutentificacion, &QCheckBox::clicked, this,
            guard([this] { chkAutentificacionClick(); }));
    // Fires on the user's choices and on programmatic index changes alike, so the enabled fields
    // follow the combo.
    connect(cmbMotor, &QComboBox::currentIndexChanged, this, [this] { motorChanged(); });
    connect(btnArchivo, &QPushButton::clicked, this, guard([this] { btnArchivoClick(); }));
    connect(btnProbar, &QPushButton::clicked, this, guard([this] { btnProbarClick(); }));
    connect(btnAceptar, &QPushButton::clicked, this, guard([this] { btnAceptarClick(); }));
    connect(btnSalir, &QPushButton::clicked, this, guard([this] { btnSalirClick(); }));
}

void TAConfig::FormInitialize()
{
    move(300, 250);
    const ConnectionSetup setup = ConnectionSetup::read(ProfileFile::config());
    // An engine this program does not know is shown as stored, so that nothing is changed
    // behind the user's back; the login names it as the fault.
    int index = cmbMotor->findText(setup.motor.toUpper());
    // For example, a stored "sqlite" matches SQLITE at index 1, while a stored "xyz" finds nothing
    // and is added and selected exactly as written.
    if (index < 0) {
        cmbMotor->addItem(setup.motor);
        index = cmbMotor->count() - 1;
    }
    cmbMotor->setCurrentIndex(index);
    txtServidor->setText(setup.server);
    txtBD->setText(setup.database);
    txtUsuario->setText(setup.user);
    txtPassword->setText(setup.password);
    chkAutentificacion->setChecked(setup.windowsAuthentication);
    // setCurrentIndex emits no signal when the index is already the current 0, so the
    // engine-dependent fields are set here explicitly.
    motorChanged();
}

ConnectionSetup TAConfig::shownSetup() const
{
    // The texts are taken exactly as typed; nothing is trimmed here.
    ConnectionSetup setup;
    setup.motor = cmbMotor->currentText();
    setup.server = txtServidor->text();
    setup.database = txtBD->text();
    setup.user = txtUsuario->text();
    setup.password = txtPassword->text();
    setup.windowsAuthentication = chkAutentificacion->isChecked();
    return setup;
}

void TAConfig::motorChanged()
{
    // What isSqlite says about the shown values decides which set is usable: the server fields, or
    // the file button.
    const bool sqlite = shownSetup().isSqlite();
    for (QWidget* serverOnly : std::initializer_list<QWidget*>{
             oLabel4, txtServidor, oLabel2, txtUsuario, oLabel3, txtPassword, chkAutentificacion})
        serverOnly->setEnabled(!sqlite);
    btnArchivo->setEnabled(sqlite);
    txtBD->setToolTip(sqlite ? QStringLiteral("Archivo de la base de datos (SQLite)")
                             : QStringLiteral("Nombre de la base de datos en el servidor"));
}

void TAConfig::btnArchivoClick()
{
    // Both the chooser's start and the stored form of the chosen file are relative to the working
    // folder. For example, "data/nomina.db" starts the chooser at that file under the working
    // folder, while an absolute entry is kept as it is.
    const QString folder = QDir::currentPath();
    const QString start = QDir(folder).absoluteFilePath(txtBD->text().trimmed());
    const QString chosen =
        fileChooser() ? fileChooser()(this, start)
                      : QFileDialog::getOpenFileName(
                            this, QStringLiteral("Archivo de la base de datos"), start,
                            QStringLiteral("Bases de datos SQLite (*.db *.sqlite *.sqlite3);;"
                                           "Todos los archivos (*)"));
    // A cancelled chooser returns empty and leaves the entry unchanged. Otherwise storedFilePath
    // turns the choice into the form stored for the working folder.
    if (!chosen.isEmpty())
        txtBD->setText(ConnectionSetup::storedFilePath(chosen, folder));
}

void TAConfig::btnProbarClick()
{
    // Tests the values as they stand in the fields, whether they have been saved or not.
    const ConnectionSetup setup = shownSetup();
    const QString folder = QDir::currentPath();
    const ProfileFile file = ProfileFile::config();
    const QString title = QStringLiteral("Probar conexión");
    try {
        // The wait cursor and the test Database both end with the try block, so the cursor is
        // restored before either message box appears.
        WaitCursor wait;
        Database db(setup.settings(file, folder));
        db.open();
    } catch (const std::exception& error) {
        // Uses the same failure text builder as the login, fed with the shown values, the error
        // and the trimmed password.
        msgStop(ConnectionFailure::message(setup.shownConnection(file, folder), error,
                                           setup.password.trimmed()),
                title);
        return;
    }
    msgInfo(QStringLiteral("La conexión se estableció correctamente."), title);
}

// Written straight to config.ini on every click, independently of Aceptar, so Salir does not undo
// it.
void TAConfig::chkAutentificacionClick()
{
    ConnectionSetup::writeWindowsAuthentication(ProfileFile::config(),
                                                chkAutentificacion->isChecked());
}

void TAConfig::btnAceptarClick()
{
    // A failed save is only reported; the dialog still closes as accepted afterwards.
    if (!shownSetup().save(ProfileFile::config(), QDir::currentPath()))
        msgInfo(QStringLiteral("Los valores no pudieron ser actualizados."));
    accept();
}

QString TAConfig::closingText(bool saved)
{
    return saved ? QStringLiteral("La configuración quedó guardada. El programa se cerrará "
                                  "ahora: ábralo de nuevo para conectarse con los nuevos valores.")
                 : QStringLiteral("La configuración no se cambió. El programa se cerrará ahora: "
                                  "ábralo de nuevo para intentar otra vez la conexión.");
}

// The base done() hides the dialog first, so the closing notice appears after it. Aceptar gives
// Accepted and the saved text. Salir, Escape and any other reject give the unchanged text.
void TAConfig::done(int result)
{
    QDialog::done(result);
    if (closesProgram)
        msgInfo(closingText(result == QDialog::Accepted));
}

void TAConfig::btnSalirClick()
{
    reject();
}

} // namespace quor
