/*
 * Runs the supervisor login window. On the first show the window centres itself. Once it is on
 * screen, FormInitialize resets the shared application context, sends an unconfigured database to
 * the configuration dialog, and otherwise opens the connection and stores it in the context.
 * Entrar checks the three fields, validates the employee through LoginService, runs the schema
 * update, ensures the 'PS' access profile and opens the console before the login closes.
 * Configurar replaces the login with the configuration dialog. Static hooks let tests replace the
 * console and the modal dialogs.
 */
#include "signin/tlogin.h"

#include "app/appcontext.h"
#include "data/connectionconfig.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "framework/resources.h"
#include "framework/waitcursor.h"
#include "signin/connectionfailure.h"
#include "signin/loginservice.h"
#include "signin/schemaupdater.h"
#include "signin/shrinktofit.h"
#include "signin/signinwidgets.h"
#include "signin/taconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>

namespace quor {

namespace {

// Empty by default, in which case createConsole builds a plain main window.
TLogin::ConsoleFactory& consoleFactory()
{
    static TLogin::ConsoleFactory factory;
    return factory;
}

TLogin::ModalRunner& modalRunner()
{
    static TLogin::ModalRunner runner;
    return runner;
}

// The login's modal dialogs go through here, so that a test runner can answer them instead of exec
// blocking.
int runModal(QDialog& dialog)
{
    return modalRunner() ? modalRunner()(dialog) : dialog.exec();
}

QFont sansSerif(int points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"), points);
    font.setBold(bold);
    return font;
}

} // namespace

// Qt::Window keeps the widget a top-level window even when it is given a parent.
TLogin::TLogin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    CreateForm();
}

void TLogin::setConsoleFactory(ConsoleFactory factory)
{
    consoleFactory() = std::move(factory);
}

void TLogin::setModalRunner(ModalRunner runner)
{
    modalRunner() = std::move(runner);
}

void TLogin::CreateForm()
{
    setObjectName(QStringLiteral("TLogin"));
    setWindowTitle(QStringLiteral("QUOR - PORTAL DEL SUPERVISOR"));
    // No system menu and no close box: the window is left through its buttons only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(343, 423);
    setFont(sansSerif(8));
    paintWhite(this);
    setWindowIcon(resourceIcon(QStringLiteral("PortalSupervisor")));

    oGroupBox1 = new QGroupBox(this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    oGroupBox1->setGeometry(12, 8, 322, 258);

    oImage1 = new QLabel(oGroupBox1);
    oImage1->setObjectName(QStringLiteral("oImage1"));
    oImage1->setGeometry(60, 16, 194, 198);
    oImage1->setFrameShape(QFrame::NoFrame);
    oImage1->setAlignment(Qt::AlignCenter);
    oImage1->setPixmap(resourcePixmap(QStringLiteral("supervisor")));

    lblEmpresa = new QLabel(QStringLiteral("empresa"), oGroupBox1);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblEmpresa->setGeometry(36, 228, 71, 21);
    lblEmpresa->setFont(sansSerif(12, true));
    lblEmpresa->setAlignment(Qt::AlignCenter);
    QPalette navy = lblEmpresa->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    lblEmpresa->setPalette(navy);
    // Fitted to the placeholder caption here, and fitted again in connectDatabase once the real
    // database name is set.
    shrinkToFit(lblEmpresa);

    grpUsuarios = new QGroupBox(this);
    grpUsuarios->setObjectName(QStringLiteral("grpUsuarios"));
    grpUsuarios->setGeometry(12, 268, 322, 98);

    // Labels in the user group use ten points instead of the window's eight.
    auto label = [this](const char* name, const QString& text, const QRect& bounds) {
        QLabel* l = addLabel(grpUsuarios, name, text, bounds);
        l->setFont(sansSerif(10));
        return l;
    };

    oLabel1 = label("oLabel1", QStringLiteral("Codigo de Supervisor"), {4, 16, 132, 17});
    txtUsuario = addEntry(grpUsuarios, "txtUsuario", {140, 12, 170, 20});
    txtUsuario->setFont(sansSerif(10));
    // Only digits can be typed. An empty entry still passes the validator and is caught by
    // btnEntrarClick.
    txtUsuario->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtUsuario));
    txtUsuario->setToolTip(
        QStringLiteral("Escriba el usuario que le fue asignado para utilizar el sistema."));

    oLabel2 = label("oLabel2", QStringLiteral("Password"), {4, 40, 61, 17});
    txtPassword = addEntry(grpUsuarios, "txtPassword", {140, 40, 170, 20});
    txtPassword->setFont(QFont(QStringLiteral("Tahoma"), 10));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 207; }"));
    txtPassword->setToolTip(QStringLiteral("Escriba el password."));

    oLabel3 = label("oLabel3", QStringLiteral("Empresa :"), {4, 64, 62, 17});
    QPalette black = oLabel3->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    oLabel3->setPalette(black);
    txtEmpresa = addEntry(grpUsuarios, "txtEmpresa", {140, 68, 170, 20});
    // Called after all three captions exist, so that they share the smallest size any one of them
    // needs.
    shrinkToFit({oLabel1, oLabel2, oLabel3});

    auto button = [this](const char* name, const QString& caption, QRect bounds,
                         const QString& bitmap) {
        QPushButton* b = addButton(this, name, caption, bounds, bitmap);
        b->setFont(sansSerif(10));
        return b;
    };
    btnEntrar = button("btnEntrar", QStringLiteral("Entrar"), {12, 376, 106, 34},
                       QStringLiteral("correcto"));
    btnEntrar->setToolTip(QStringLiteral(
        "Escriba el usuario y el password  y presione Entrar para acceder al sistema."));
    btnConfigurar = button("btnConfigurar", QStringLiteral("Configurar"), {120, 376, 106, 34},
                           QStringLiteral("config"));
    btnSalir = button("btnSalir", QStringLiteral("Salir"), {228, 376, 106, 34},
                      QStringLiteral("puertasalida"));
    btnSalir->setCursor(Qt::PointingHandCursor);
    btnSalir->setToolTip(QStringLiteral("Salir del sistema."));

    // A status line under the buttons, empty until a connection is attempted.
    lblEstado = addLabel(this, "lblEstado", QString(), {12, 410, 322, 13});
    lblEstado->setAlignment(Qt::AlignCenter);

    // Return in any field signs in, as Entrar does (nothing while Entrar is disabled).
    for (QLineEdit* field : {txtUsuario, txtPassword, txtEmpresa})
        connect(field, &QLineEdit::returnPressed, btnEntrar, &QPushButton::click);
    connect(btnEntrar, &QPushButton::clicked, this, guard([this] { btnEntrarClick(); }));
    connect(btnConfigurar, &QPushButton::clicked, this, guard([this] { btnConfigurarClick(); }));
    connect(btnSalir, &QPushButton::clicked, this, guard([this] { btnSalirClick(); }));
}

void TLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring and the deferred initialisation happen on the first show only. m_initialized is set
    // inside FormInitialize, so a second show before it runs schedules it again, and
    // FormInitialize's own check absorbs that.
    if (m_initialized)
        return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // frameGeometry includes the title bar, so the whole window, not just its client area, is
        // centred on the screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // After the window is on screen, so that a dialog opened from here has it to stand on.
    QTimer::singleShot(0, this, guard([this] { FormInitialize(); }));
}

void TLogin::FormInitialize()
{
    if (m_initialized)
        return;
    // Set before anything can fail or open a dialog, so the initialisation never runs twice, even
    // after an exception.
    m_initialized = true;

    AppContext& context = app();
    // Drops any previous connection and data source, so that nothing below sees a stale one.
    // connectDatabase sets them again only on success.
    context.setConnection(nullptr);
    context.oAdo.reset();
    context.oConexion = mdlConexion();
    context.connectionString.clear();

    const ProfileFile ini = ProfileFile::config();
    // The stored company name is cleared on every start, before any connection is tried.
    ini.writeString(QStringLiteral("VARIABLES"), QStringLiteral("NombreEmpresa"), QString());

    // A database setting of "master" counts as not configured: the user configures first, and the
    // program ends with the dialog.
    if (ini.readString(QStringLiteral("CONFIG"), QStringLiteral("BD")) == QLatin1String("master")) {
        TAConfig dialog(this);
        dialog.closesProgram = true;
        // Modal, so the login stays behind the dialog until it ends, and closes afterwards.
        runModal(dialog);
        close();
        return;
    }
    // On failure the message has already been shown and the window stays open, so the user can
    // still press Configurar.
    if (!connectDatabase())
        return;

    // A database that is not a payroll database fails its first query: let the user
    // correct the settings instead.
    try {
        app().db().scalar(QStringLiteral("SELECT count(*) FROM empresas"));
    } catch (const std::exception&) {
        // Any exception, not only a database error, leads to the configuration dialog, which also
        // closes the login.
        btnConfigurarClick();
    }
}

bool TLogin::connectDatabase()
{
    AppContext& context = app();
    const ConnectionConfig config = ConnectionConfig::read(ProfileFile::config());
    if (!config.isComplete()) {
        msgStop(QStringLiteral("La configuración grabada es incorrecta, \rfavor de configurar "
                               "correctamente"),
                QStringLiteral("Fallo en de configuración"));
        return false;
    }
    ConnectionSettings settings;
    try {
        // settings() can refuse the stored values with DbError, for example an engine that the
        // configuration dialog left stored as it was. Its description becomes the message.
        settings = config.settings();
    } catch (const DbError& error) {
        msgStop(error.description(), QStringLiteral("Fallo en de configuración"));
        return false;
    }

    QString shown; // the primary connection text as messages show it
    if (settings.engine == Engine::Sqlite) {
        // The SQLite file is made absolute against the working folder, so the database, the
        // connection string and the shown name all use one path; for example, "nomina.db" becomes
        // nomina.db inside the working folder.
        settings.database = QFileInfo(config.database.trimmed()).absoluteFilePath();
        context.connectionString =
            QStringLiteral("Provider=SQLITE;Data Source=") + settings.database;
        shown = context.connectionString;
    } else {
        // shown is used only by the failure message; the context keeps the report connection
        // string for the rest of the program.
        shown = config.maskedPrimaryConnectionString();
        context.connectionString = config.reportConnectionString();
    }
    // For SQLite the header shows the file name without its last extension ("nomina.db" gives
    // "nomina"); for a server it shows the stored database name.
    lblEmpresa->setText(settings.engine == Engine::Sqlite
                            ? QFileInfo(settings.database).completeBaseName()
                            : config.database.trimmed());
    shrinkToFit(lblEmpresa);

    // Copied before the connection is tried, so the context holds the attempted values even when
    // opening fails.
    context.oConexion.cServidor = config.server;
    context.oConexion.cBaseDeDatos =
        settings.engine == Engine::Sqlite ? settings.database : config.database;
    context.oConexion.cUsuario = config.user;
    context.oConexion.cPassword = config.password;
    context.oConexion.lAutowin = config.autoWin;

    const QString target = settings.engine == Engine::Sqlite
                               ? QFileInfo(settings.database).fileName()
                               : settings.server;
    try {
        // A slow or silent server holds the window thread for up to LoginTimeout seconds:
        // the window is painted first and says what it waits for.
        showStatus(QStringLiteral("Conectando con %1...").arg(target));
        WaitCursor wait;
        // Both the Database and the Conecta data source must open before either is stored in the
        // context. A failure leaves the context as FormInitialize cleared it.
        auto db = std::make_shared<Database>(settings);
        db->open();
        auto dataSource = context.oConexion.Conecta(settings);
        context.setConnection(db);
        context.oAdo = dataSource;
        lblEstado->clear();
    } catch (const std::exception& error) {
        // After a failure the status line still names the target, while lblEmpresa already shows
        // the configured database.
        lblEstado->setText(QStringLiteral("Sin conexión con %1.").arg(target));
        // The text names the connection and the driver's cause; the password never shows.
        msgStop(ConnectionFailure::message(shown, error, config.password.trimmed()),
                QStringLiteral("Error en la conexión"));
        return false;
    }
    return true;
}

int TLogin::ValidaEmpleado()
{
    // LoginService makes the decision; this method only copies its company and saved flag into the
    // window and shows its pending message.
    const LoginCheck check = LoginService(app().db())
                                 .ValidaEmpleado(txtUsuario->text(), txtPassword->text(),
                                                 txtEmpresa->text(), ProfileFile::config());
    EMPRESA = check.empresa;
    m_companySaved = check.companySaved;
    // Shown here for accepted and refused results alike, once the check has ended.
    check.showMessage();
    return check.code;
}

void TLogin::btnEntrarClick()
{
    // Each field is checked after trimming, in the order user, password, company; the first empty
    // field stops the sign-in with its own message.
    if (txtUsuario->text().trimmed().isEmpty()) {
        msgInfo(QStringLiteral("Debe indicar el codigo de empleado."));
        return;
    }
    if (txtPassword->text().trimmed().isEmpty()) {
        msgInfo(QStringLiteral(" Debe indicar el password del empleado, \r"));
        return;
    }
    if (txtEmpresa->text().trimmed().isEmpty()) {
        msgInfo(QStringLiteral(" Debe indicar número de empresa."));
        return;
    }
    // Any code other than Accepted stops here; the check's message, if it had one, has already
    // been shown.
    if (ValidaEmpleado() != LoginCheck::Accepted)
        return;
    // The sign-in goes on; the user is only told that the company was not stored.
    if (!m_companySaved)
        msgInfo(LoginService::companyNotSavedText(txtEmpresa->text()));

    // Runs on the open database once the login is accepted. A DbError from the update propagates
    // and stops the sign-in before the console opens.
    EjecutaCGI(app().db(), QDir::currentPath());
    ensureAccessProfile();

    // Disabled while the console is built, so Return in a field cannot start a second one. It is
    // enabled again only if building throws.
    btnEntrar->setEnabled(false);
    QWidget* console = nullptr;
    try {
        console = createConsole(txtUsuario->text(), txtEmpresa->text());
    } catch (...) {
        btnEntrar->setEnabled(true);
        throw;
    }
    // Shown before the login closes, so that closing the login does not leave the application
    // without a visible window, which under Qt's default quit-on-last-window rule would end it.
    console->show();
    close();
}

void TLogin::ensureAccessProfile()
{
    // The console's pages follow the 'PS' profile; a database without it gets the standard one.
    // A failure here is reported but does not keep the supervisor out.
    try {
        Database& db = app().db();
        const QVariant count =
            db.scalar(QStringLiteral("SELECT count(*) FROM perfiles WHERE sistema=?"),
                      {QStringLiteral("PS")});
        // toInt gives 0 for an empty or non-numeric result, so such a result also creates the
        // profile.
        if (count.toInt() <= 0)
            db.call(QStringLiteral("P_Supervisor_CreaPerfil"));
    } catch (const std::exception& error) {
        // Reported instead of propagated, so Entrar goes on to the console.
        ErrorHandler::report(error);
    }
}

QWidget* TLogin::createConsole(const QString& usuario, const QString& empresa)
{
    if (consoleFactory()) {
        // A factory that returns null falls back to the default window.
        if (QWidget* console = consoleFactory()(usuario, empresa))
            return console;
    }
    auto* window = new QMainWindow;
    // The default console deletes itself when closed, as nothing else owns it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("TPrincipal"));
    window->setWindowTitle(QStringLiteral("Portal del Supervisor"));
    window->setWindowIcon(resourceIcon(QStringLiteral("PortalSupervisor")));
    window->resize(800, 600);
    return window;
}

void TLogin::showStatus(const QString& text)
{
    lblEstado->setText(text);
    // Let the window be mapped and exposed, then paint it now: the wait that follows blocks
    // the window thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TLogin::btnConfigurarClick()
{
    // Parentless and deleted on close, so it outlives the login, which closes right after.
    // closesProgram makes it announce the program's end when it closes.
    auto* dialog = new TAConfig;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->closesProgram = true;
    dialog->show();
    // The dialog is already visible when the login closes, so the program keeps running until the
    // dialog ends.
    close();
}

void TLogin::btnSalirClick()
{
    close();
}

} // namespace quor
