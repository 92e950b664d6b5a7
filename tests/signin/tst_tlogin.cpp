/*
 * Drives the sign-in window TLogin from start to finish against a fixture database and config.ini.
 * Showing the window starts its set-up: it reads CONFIG, connects, publishes the connection
 * through app(), and reports configuration or connection failures in Stop boxes. Entrar then
 * checks the typed code, password and company, runs the update script, and hands over either to a
 * main window or to a widget built by an injectable console factory. init clears the static hooks
 * and cleanup closes stray windows and resets app(), so each test starts with no connection and no
 * leftover dialogs. RecordingMessageService captures the boxes instead of showing them.
 */
#include "signin/connectionfailure.h"
#include "signin/loginservice.h"
#include "signin/taconfig.h"
#include "signin/tlogin.h"

#include "app/appcontext.h"
#include "data/sqliteprocedures.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "framework/waitcursor.h"
#include "signinfixture.h"
#include "tools/gendb.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace quor;
using quor::testing::Fixture;

namespace {

// Reads any section, since the sign-in also writes to VARIABLES.
QString config(const QString& section, const QString& key)
{
    return ProfileFile::config().readString(section, key);
}

void setConfig(const QString& key, const QString& value)
{
    ProfileFile::config().writeString(QStringLiteral("CONFIG"), key, value);
}

// Top-level windows of a kind that are on screen (the login's successors).
template <typename T> QList<T*> visibleWindows()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // qobject_cast matches the class or a subclass, and hidden windows are skipped because
        // closed windows may linger until they are deleted.
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found << t;
    }
    return found;
}

// Closes every visible top-level window except the login.
void closeOtherWindows()
{
    // A configuration dialog left open says, as it closes, that the program ends.
    RecordingMessageService closingNotices;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<TLogin*>(w) && w->isVisible())
            w->close();
    }
    // Windows marked WA_DeleteOnClose are destroyed here rather than at some later turn of the
    // event loop, before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The profile row that tests expecting a full sign-in insert; the profile-creation test leaves it
// out on purpose.
void addProfile(Fixture& f)
{
    f.insert(QStringLiteral("perfiles"),
             {{QStringLiteral("idperfil"), 1},
              {QStringLiteral("sistema"), QStringLiteral("PS")},
              {QStringLiteral("nombre"), QStringLiteral("Supervisor")}});
}

// The login sets itself up after it is shown; QTRY_VERIFY keeps running the event loop until the
// set-up finishes or the default timeout runs out.
void openLogin(TLogin& login)
{
    login.show();
    QTRY_VERIFY(login.isInitialized());
}

// keyClicks types through each field's validator, so the code field keeps only digits.
void typeCredentials(TLogin& login, const QString& code, const QString& password,
                     const QString& company)
{
    QTest::keyClicks(login.txtUsuario, code);
    QTest::keyClicks(login.txtPassword, password);
    QTest::keyClicks(login.txtEmpresa, company);
}

} // namespace

class TLoginTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test. The factories below capture test locals by reference, so a hook left
    // from an earlier test would refer to destroyed variables.
    void init()
    {
        TLogin::setConsoleFactory({});
        TLogin::setModalRunner({});
    }
    // Runs after each test, even a failed one, so no window or connection carries over.
    void cleanup()
    {
        closeOtherWindows();
        app().reset();
    }

    void layout()
    {
        Fixture f;
        TLogin login;
        QCOMPARE(login.windowTitle(), QStringLiteral("QUOR - PORTAL DEL SUPERVISOR"));
        QCOMPARE(login.size(), QSize(343, 423));
        // The window has neither a close button nor a system menu, so Salir is the only way out.
        QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(login.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(login.oGroupBox1->geometry(), QRect(12, 8, 322, 258));
        QCOMPARE(login.oImage1->geometry(), QRect(60, 16, 194, 198));
        QCOMPARE(login.lblEmpresa->geometry(), QRect(36, 228, 71, 21));
        QVERIFY(login.lblEmpresa->font().bold());
        // 12 points, made smaller only when the caption would not fit.
        QCOMPARE(login.lblEmpresa->property("designedPointSize").toDouble(), 12.0);
        QCOMPARE(login.grpUsuarios->geometry(), QRect(12, 268, 322, 98));
        QCOMPARE(login.oLabel1->text(), QStringLiteral("Codigo de Supervisor"));
        QCOMPARE(login.txtUsuario->geometry(), QRect(140, 12, 170, 20));
        QCOMPARE(
            login.txtUsuario->toolTip(),
            QStringLiteral("Escriba el usuario que le fue asignado para utilizar el sistema."));
        QCOMPARE(login.txtPassword->geometry(), QRect(140, 40, 170, 20));
        QCOMPARE(login.txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(login.txtPassword->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(login.txtPassword->toolTip(), QStringLiteral("Escriba el password."));
        QCOMPARE(login.oLabel3->text(), QStringLiteral("Empresa :"));
        QCOMPARE(login.txtEmpresa->geometry(), QRect(140, 68, 170, 20));
        QCOMPARE(login.btnEntrar->geometry(), QRect(12, 376, 106, 34));
        QCOMPARE(login.btnEntrar->toolTip(),
                 QStringLiteral("Escriba el usuario y el password  y presione Entrar para acceder "
                                "al sistema."));
        QCOMPARE(login.btnConfigurar->geometry(), QRect(120, 376, 106, 34));
        QCOMPARE(login.btnSalir->geometry(), QRect(228, 376, 106, 34));
        QCOMPARE(login.btnSalir->toolTip(), QStringLiteral("Salir del sistema."));
        QCOMPARE(login.btnSalir->cursor().shape(), Qt::PointingHandCursor);
        // Captions fit their bounds whatever font stands in for the original one.
        for (QLabel* label : {login.oLabel1, login.oLabel2, login.oLabel3, login.lblEmpresa})
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        // The code takes digits only.
        QTest::keyClicks(login.txtUsuario, "66a6-9");
        QCOMPARE(login.txtUsuario->text(), QStringLiteral("6669"));
    }

    void entrySelectsTheWholeText()
    {
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        // Focus changes made by Tab are only carried out in the active window.
        QApplication::setActiveWindow(&login);
        login.txtEmpresa->setText(QStringLiteral("12"));
        login.txtUsuario->setFocus();
        QTest::keyClick(&login, Qt::Key_Tab); // password
        QTest::keyClick(&login, Qt::Key_Tab); // company
        QTRY_COMPARE(QApplication::focusWidget(), login.txtEmpresa);
        // Entering the company field by Tab selects all of its text, so typing "3" replaces "12".
        QTRY_COMPARE(login.txtEmpresa->selectedText(), QStringLiteral("12"));
        QTest::keyClicks(login.txtEmpresa, "3");
        QCOMPARE(login.txtEmpresa->text(), QStringLiteral("3"));
    }

    void opensTheSharedConnection()
    {
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        // The old company name is seeded to show that connecting clears it.
        ProfileFile::config().writeString("VARIABLES", "NombreEmpresa", "vieja");
        TLogin login;
        openLogin(login);
        QVERIFY(boxes.messages().isEmpty());
        // Both shared connections must be open, and the SQLite connection string names the fixture
        // database.
        QVERIFY(app().oOdbc && app().oOdbc->isOpen());
        QVERIFY(app().oAdo && app().oAdo->isOpen());
        QCOMPARE(app().oOdbc->engine(), Engine::Sqlite);
        QCOMPARE(app().connectionString,
                 QStringLiteral("Provider=SQLITE;Data Source=") + f.databasePath());
        QCOMPARE(app().oConexion.cBaseDeDatos, f.databasePath());
        QCOMPARE(config("VARIABLES", "NombreEmpresa"), QString());
        QVERIFY(login.isVisible());
    }

    void signsInAndOpensTheMainWindow()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        addProfile(f);
        f.writeConfig();
        RecordingMessageService boxes;
        // Allocated with new and WA_DeleteOnClose and watched by a QPointer, which becomes null
        // when the login deletes itself after handing over. The deletion is deferred, hence
        // QTRY_VERIFY below.
        QPointer<TLogin> login = new TLogin;
        login->setAttribute(Qt::WA_DeleteOnClose);
        openLogin(*login);

        typeCredentials(*login, "6669", "secreto", "1");
        QTest::mouseClick(login->btnEntrar, Qt::LeftButton);

        QVERIFY(boxes.messages().isEmpty());
        const auto windows = visibleWindows<QMainWindow>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->windowTitle(), QStringLiteral("Portal del Supervisor"));
        QVERIFY(windows[0]->testAttribute(Qt::WA_DeleteOnClose));
        QTRY_VERIFY(login.isNull());
        // The typed company is saved under VARIABLES/Empresa.
        QCOMPARE(config("VARIABLES", "Empresa"), QStringLiteral("1"));
    }

    void signsInOnTheDemoDatabase()
    {
        Fixture f;
        const QString path = QDir(f.dir()).filePath("demo.db");
        gen::GeneratorOptions options;
        options.employees = 12;
        options.photos = false;
        // gen::generate builds a database of 12 employees without photos and returns the
        // credentials it created.
        const gen::Credentials demo = gen::generate(path, options);
        ProfileFile::config().writeString("CONFIG", "MOTOR", "SQLITE");
        // BD is a bare file name, which the login resolves against the working folder.
        ProfileFile::config().writeString("CONFIG", "BD", "demo.db");
        // The program's own update script runs at the first sign-in.
        const QString script =
            qEnvironmentVariable("QUOR_SOURCE_DIR") + "/sql/sqlite/SupervV16.Sql";
        // If QUOR_SOURCE_DIR is unset, the path starts at /sql and the copy fails the test.
        QVERIFY(QFile::copy(script, QDir(f.dir()).filePath("SupervV16.Sql")));

        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        // The company caption shows the name read from the generated database before anyone signs
        // in.
        QCOMPARE(login.lblEmpresa->text(), QStringLiteral("demo"));
        typeCredentials(login, QString::number(demo.supervisor), demo.password,
                        QString::number(demo.empresa));
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);
        // The only box is the update report from the first sign-in.
        QCOMPARE(boxes.texts(),
                 QStringList{"Se Actualizo su base de datos (se cargaron   1 archivos)"});
        QCOMPARE(visibleWindows<QMainWindow>().size(), 1);
        QVERIFY(!login.isVisible());
    }

    void handsOverToTheConsoleFactory()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        addProfile(f);
        f.writeConfig();
        RecordingMessageService boxes;
        QString usuario, empresa;
        // With a factory set, Entrar builds the factory's widget instead of a main window and
        // passes the code and company exactly as typed. The widget closes with WA_DeleteOnClose,
        // so cleanup's close destroys it.
        TLogin::setConsoleFactory([&](const QString& u, const QString& e) {
            usuario = u;
            empresa = e;
            auto* console = new QWidget;
            console->setAttribute(Qt::WA_DeleteOnClose);
            console->setObjectName("consola");
            return console;
        });
        TLogin login;
        openLogin(login);
        // The tax id works as a password too; code and company go on as typed.
        typeCredentials(login, "6669", "MOLA710312KP4", " 1");
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);
        QCOMPARE(usuario, QStringLiteral("6669"));
        // The leading blank reaches the factory, while login.EMPRESA holds the trimmed company.
        QCOMPARE(empresa, QStringLiteral(" 1"));
        QVERIFY(!login.isVisible());
        // After the handover the login is hidden and Entrar is disabled.
        QVERIFY(!login.btnEntrar->isEnabled());
        QVERIFY(visibleWindows<QMainWindow>().isEmpty());
        QCOMPARE(login.EMPRESA, QStringLiteral("1"));
    }

    void connectingShowsWhatItWaitsFor()
    {
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        // What the window shows at the moment the wait cursor goes on.
        struct Seen : WaitIndicator
        {
            TLogin* login = nullptr;
            QStringList statuses;
            bool visible = false;
            void begin() override
            {
                statuses << login->lblEstado->text();
                visible = login->lblEstado->isVisible();
            }
            void end() override {}
        } seen;
        seen.login = &login;
        WaitIndicator::install(&seen);
        openLogin(login);
        // Uninstalled before seen, a local, goes out of scope.
        WaitIndicator::install(nullptr);
        QCOMPARE(seen.statuses.value(0),
                 "Conectando con " + QFileInfo(f.databasePath()).fileName() + "...");
        QVERIFY(seen.visible);
        QVERIFY(login.lblEstado->text().isEmpty()); // connected: nothing to say
        // The status label must lie inside the window and must not cover Entrar.
        QVERIFY(login.rect().contains(login.lblEstado->geometry()));
        QVERIFY(!login.lblEstado->geometry().intersects(login.btnEntrar->geometry()));
    }

    void failedConnectionLeavesAStatus()
    {
        Fixture f;
        setConfig("MOTOR", "SQLITE");
        setConfig("BD", "no-existe.db");
        RecordingMessageService boxes;
        // At least one wait began and none is still active, so the wait cursor is removed after a
        // failed connection too.
        RecordingWaitIndicator waits;
        TLogin login;
        openLogin(login);
        QVERIFY(waits.started() >= 1);
        QVERIFY(!waits.active());
        // The status names only the file, not the full path.
        QCOMPARE(login.lblEstado->text(), QStringLiteral("Sin conexión con no-existe.db."));
    }

    void returnInAnyFieldSignsIn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("code") << "txtUsuario";
        QTest::newRow("password") << "txtPassword";
        QTest::newRow("company") << "txtEmpresa";
    }
    void returnInAnyFieldSignsIn()
    {
        QFETCH(QString, field);
        Fixture f;
        quor::testing::addSupervisors(f);
        addProfile(f);
        f.writeConfig();
        RecordingMessageService boxes;
        int consoles = 0;
        TLogin::setConsoleFactory([&](const QString&, const QString&) {
            ++consoles;
            auto* console = new QWidget;
            console->setAttribute(Qt::WA_DeleteOnClose);
            return console;
        });
        TLogin login;
        openLogin(login);
        // The line edits' object names equal their member names, which is what findChild looks up.
        auto* edit = login.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        // An incomplete form answers as Entrar does.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"Debe indicar el codigo de empleado."});
        typeCredentials(login, "6669", "secreto", "1");
        QTest::keyClick(edit, Qt::Key_Return);
        // Return after a complete form hands over exactly once.
        QCOMPARE(consoles, 1);
        QVERIFY(!login.isVisible());
        // A second Return once signed in opens nothing more.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(consoles, 1);
    }

    void configurationSaysTheProgramCloses_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Aceptar") << true;
        QTest::newRow("Salir") << false;
    }
    void configurationSaysTheProgramCloses()
    {
        QFETCH(bool, accept);
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        // Configurar shows TAConfig with no box yet. Whichever button then closes it, a single
        // notice follows, and both wordings say that the program closes.
        QTest::mouseClick(login.btnConfigurar, Qt::LeftButton);
        const auto dialogs = visibleWindows<TAConfig>();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(boxes.messages().isEmpty());
        QTest::mouseClick(accept ? dialogs[0]->btnAceptar : dialogs[0]->btnSalir, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{TAConfig::closingText(accept)});
        QVERIFY(boxes.texts()[0].contains("se cerrará"));
    }

    // Turning config.ini into a folder after connecting makes saving the company fail. The sign-in
    // still goes ahead, after one notice that names the company and config.ini.
    void unwritableConfigStillOpensTheTypedCompany()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        addProfile(f);
        f.writeConfig();
        RecordingMessageService boxes;
        QString empresa;
        TLogin::setConsoleFactory([&](const QString&, const QString& e) {
            empresa = e;
            auto* console = new QWidget;
            console->setAttribute(Qt::WA_DeleteOnClose);
            return console;
        });
        TLogin login;
        openLogin(login);
        // The working folder turns unwritable for config.ini after the connection was made.
        const QString ini = QDir(f.dir()).filePath("config.ini");
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir(f.dir()).mkdir("config.ini"));

        typeCredentials(login, "6669", "secreto", "1");
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{LoginService::companyNotSavedText("1")});
        QVERIFY(boxes.texts()[0].contains("config.ini"));
        QCOMPARE(empresa, QStringLiteral("1"));
        QVERIFY(!login.isVisible());
    }

    // Each row must give exactly one box with exactly this text, including the leading blanks and
    // the trailing carriage return. Three blanks count as no password and a single blank as no
    // company.
    void refusalsShowTheirMessages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("text");
        QTest::newRow("no code") << ""
                                 << "secreto"
                                 << "1"
                                 << "Debe indicar el codigo de empleado.";
        QTest::newRow("blank password") << "6669"
                                        << "   "
                                        << "1"
                                        << " Debe indicar el password del empleado, \r";
        QTest::newRow("no company") << "6669"
                                    << "secreto"
                                    << " "
                                    << " Debe indicar número de empresa.";
        QTest::newRow("wrong password")
            << "6669"
            << "malo"
            << "1"
            << "El codigo del supervisor o el password no son correctos.";
        QTest::newRow("unknown supervisor") << "1234"
                                            << "secreto"
                                            << "1"
                                            << "No existe el supervisor favor de revisar";
        QTest::newRow("no workers") << "8000"
                                    << "abc"
                                    << "1"
                                    << "Favor de asignarle trabajadores al supervisor 8000";
        // A company with anything but digits is refused before any query; the check on empleados
        // below shows that no rows went.
        QTest::newRow("hostile company") << "6669"
                                         << "secreto"
                                         << "1; delete from empleados"
                                         << "El número de empresa debe contener solo dígitos.";
    }
    void refusalsShowTheirMessages()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, company);
        QFETCH(QString, text);
        Fixture f;
        quor::testing::addSupervisors(f);
        addProfile(f);
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        typeCredentials(login, code, password, company);
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);
        // After any refusal the login stays visible with Entrar enabled, and no main window opens.
        QCOMPARE(boxes.texts(), QStringList{text});
        QVERIFY(login.isVisible());
        QVERIFY(login.btnEntrar->isEnabled());
        QVERIFY(visibleWindows<QMainWindow>().isEmpty());
        QVERIFY(f.db().scalar("SELECT count(*) FROM empleados").toInt() > 0);
    }

    // No profile row is inserted here. Signing in must run the update script once, shown by one
    // ActualizaDB row and the report box, and must leave a PS profile, which here comes from the
    // registered procedure.
    void signInRunsTheUpdateScriptAndCreatesTheProfile()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        f.writeConfig();
        const QString creator = QStringLiteral("P_Supervisor_CreaPerfil");
        // The procedure registry outlives a single test in the process, so the procedure is added
        // only if it is not there yet.
        if (!SqliteProcedures::contains(creator)) {
            // Stands in for the payroll database's own procedure.
            SqliteProcedures::add(creator, 0, [](Database& db, const QVariantList&) {
                db.execute(
                    "INSERT INTO perfiles (idperfil, sistema, nombre) VALUES (99, 'PS', 'x')");
                return Recordset();
            });
        }
        QFile script(QDir(f.dir()).filePath("SupervV16.Sql"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("CREATE TABLE IF NOT EXISTS marca (a INTEGER)\nGO\n");
        script.close();

        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        typeCredentials(login, "6669", "secreto", "1");
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);

        QCOMPARE(boxes.texts(),
                 QStringList{"Se Actualizo su base de datos (se cargaron   1 archivos)"});
        QCOMPARE(f.db().scalar("SELECT count(*) FROM ActualizaDB").toInt(), 1);
        QCOMPARE(f.db().scalar("SELECT count(*) FROM perfiles WHERE sistema='PS'").toInt() > 0,
                 true);
        QCOMPARE(visibleWindows<QMainWindow>().size(), 1);
    }

    // The script fails on its only batch, so the updater's DbError is raised during Entrar.
    void failingUpdateKeepsTheLogin()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        addProfile(f);
        f.writeConfig();
        QFile script(QDir(f.dir()).filePath("SupervV16.Sql"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("INSERT INTO no_existe VALUES (1)\n");
        script.close();

        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        typeCredentials(login, "6669", "secreto", "1");
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);
        // Reported once, by the program-wide handler; the login stays for another try.
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Stop);
        QVERIFY(boxes.messages()[0].text.contains("SupervV16.Sql"));
        QVERIFY(login.isVisible());
        QVERIFY(login.btnEntrar->isEnabled());
        QVERIFY(visibleWindows<QMainWindow>().isEmpty());
    }

    // The passwords use semicolons, quotes and braces, which delimit or quote values in connection
    // strings. pieces lists every fragment between them, so hiding that stopped at one of these
    // marks would still show the rest.
    void connectionErrorHidesThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("pieces"); // parts of it that must not show either
        QTest::newRow("plain") << "Secreto99" << QStringList{"Secreto99"};
        QTest::newRow("semicolon") << "Zorro71;Gato82" << QStringList{"Zorro71", "Gato82"};
        QTest::newRow("quotes") << "Tigre'Leon;\"Puma\"" << QStringList{"Tigre", "Leon", "Puma"};
        QTest::newRow("braces") << "{Oso}};Lobo}" << QStringList{"Oso", "Lobo"};
        QTest::newRow("closing brace")
            << "Halcon}Aguila;Buho" << QStringList{"Halcon", "Aguila", "Buho"};
    }
    void connectionErrorHidesThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, pieces);
        Fixture f;
        setConfig("MOTOR", "SQLSERVER");
        setConfig("SERVER", "127.0.0.1");
        setConfig("BD", "nomina");
        setConfig("ID", "sa");
        setConfig("PWD", password);
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        QCOMPARE(boxes.messages().size(), 1);
        const auto& box = boxes.messages()[0];
        QCOMPARE(box.kind, MessageService::Kind::Stop);
        QCOMPARE(box.title, QStringLiteral("Error en la conexión"));
        // The fixed text, then the connection on a paragraph of its own (nothing runs into
        // "correctas"), then the driver's cause.
        const QString connection = "provider=SQLOLEDB; OLE DB Services = -2; "
                                   "server=127.0.0.1;database=nomina;uid=sa;pwd=****";
        // The password is shown as **** whatever its length, and each part of the text is set
        // apart by "\r\r".
        QVERIFY2(box.text.startsWith(ConnectionFailure::headline() +
                                     ".\r\rConexión: " + connection + "\r\rCausa: "),
                 qPrintable(box.text));
        // "Causa: " is 7 characters at index p; a size above p + 8 means at least 2 characters of
        // cause follow it.
        QVERIFY(box.text.size() > box.text.indexOf("Causa: ") + 8);
        for (const QString& piece : pieces)
            QVERIFY2(!box.text.contains(piece), qPrintable(piece + " in " + box.text));
        // No connection is published after the failure.
        QVERIFY(!app().oOdbc);
        QVERIFY(login.isVisible());

        // Entrar without a connection fails in the program-wide handler; nothing opens.
        boxes.clear();
        typeCredentials(login, "6669", "secreto", "1");
        QTest::mouseClick(login.btnEntrar, Qt::LeftButton);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Stop);
        QVERIFY(login.isVisible());
    }

    void missingDatabaseFileIsAConnectionError()
    {
        Fixture f;
        setConfig("MOTOR", "SQLITE");
        setConfig("BD", "no-existe.db");
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].title, QStringLiteral("Error en la conexión"));
        const QString path = QDir(f.dir()).filePath("no-existe.db");
        const QString text = boxes.messages()[0].text;
        // The relative BD is resolved to the full path in the fixture folder, and that path
        // appears in both the connection and the cause.
        QVERIFY2(text.contains(".\r\rConexión: Provider=SQLITE;Data Source=" + path + "\r\r"),
                 qPrintable(text));
        // The cause: the file is not there.
        QVERIFY2(text.contains("\r\rCausa: No existe el archivo de base de datos \"" + path + "\""),
                 qPrintable(text));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!app().oOdbc);
    }

    void causeNamesWhatTheDriverSaid()
    {
        // A recognised failure keeps the driver's own words after its explanation, with the
        // password taken out of them.
        const DbError refused(DbFailure::Missing, "No se encuentra la base de datos.",
                              "[FreeTDS] Login failed for user 'sa' (pwd=Clave;123)");
        // A recognised failure gives its explanation, then "\r", then the driver's words with
        // every part of the password removed, including the parts on either side of the ';'.
        const QString cause = ConnectionFailure::cause(refused, "Clave;123");
        QVERIFY2(cause.startsWith("No se encuentra la base de datos.\r[FreeTDS] Login failed"),
                 qPrintable(cause));
        QVERIFY(!cause.contains("Clave") && !cause.contains("123"));
        // An unrecognised error is returned as its message alone.
        QCOMPARE(ConnectionFailure::cause(DbError("Unknown host machine name."), "x"),
                 QStringLiteral("Unknown host machine name."));
    }

    void configurationErrors_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        const QString incomplete = QStringLiteral(
            "La configuración grabada es incorrecta, \rfavor de configurar correctamente");
        QTest::newRow("empty engine") << "MOTOR"
                                      << "" << incomplete;
        // A server engine needs a server; an SQLite file needs none (see signsInOnTheDemo...).
        QTest::newRow("empty server") << "SERVER"
                                      << "" << incomplete;
        QTest::newRow("empty database") << "BD"
                                        << "" << incomplete;
        QTest::newRow("empty provider") << "PROVIDER"
                                        << "" << incomplete;
        // An empty expected text means only that the box must name the unknown value.
        QTest::newRow("unknown engine") << "MOTOR"
                                        << "ORACLE"
                                        << "";
    }
    void configurationErrors()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, text);
        Fixture f;
        f.writeConfig();
        // The fixture's SQLite settings need no server, so the engine is switched for the empty
        // server to count as an error.
        if (key == QLatin1String("SERVER"))
            setConfig("MOTOR", "SQLSERVER");
        setConfig(key, value);
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Stop);
        QCOMPARE(boxes.messages()[0].title, QStringLiteral("Fallo en de configuración"));
        if (text.isEmpty())
            QVERIFY(boxes.messages()[0].text.contains(value));
        else
            QCOMPARE(boxes.messages()[0].text, text);
        QVERIFY(!app().oOdbc);
        QVERIFY(login.isVisible());
    }

    void masterOpensTheConfigurationDialog()
    {
        Fixture f;
        setConfig("BD", "master");
        RecordingMessageService boxes;
        int shown = 0;
        // The runner stands in for showing a modal dialog. It counts every dialog and answers
        // Rejected only for a TAConfig that displays "master", and -1 otherwise.
        TLogin::setModalRunner([&](QDialog& dialog) {
            ++shown;
            if (!qobject_cast<TAConfig*>(&dialog))
                return -1;
            auto* config = static_cast<TAConfig*>(&dialog);
            // The dialog shows what is stored.
            return config->txtBD->text() == QLatin1String("master") ? int(QDialog::Rejected) : -1;
        });
        TLogin login;
        openLogin(login);
        // BD "master" opens exactly one configuration dialog instead of connecting. After the
        // rejection the login is hidden, with no connection and no box.
        QCOMPARE(shown, 1);
        QVERIFY(!login.isVisible());
        QVERIFY(!app().oOdbc);
        QVERIFY(boxes.messages().isEmpty());
    }

    void configurarOpensTheDialogAndClosesTheLogin()
    {
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        // Configurar hides the login and leaves one non-modal TAConfig open.
        QTest::mouseClick(login.btnConfigurar, Qt::LeftButton);
        QVERIFY(!login.isVisible());
        const auto dialogs = visibleWindows<TAConfig>();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(!dialogs[0]->isModal());
    }

    void databaseWithoutPayrollTablesLeadsToConfiguration()
    {
        Fixture f;
        // Without the empresas table the database is taken as unusable, so the login hides and
        // opens TAConfig.
        f.db().executeBatch("DROP TABLE empresas");
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        QVERIFY(!login.isVisible());
        QCOMPARE(visibleWindows<TAConfig>().size(), 1);
    }

    void salirClosesTheLogin()
    {
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TLogin login;
        openLogin(login);
        // Salir hides the login and opens no main window.
        QTest::mouseClick(login.btnSalir, Qt::LeftButton);
        QVERIFY(!login.isVisible());
        QVERIFY(visibleWindows<QMainWindow>().isEmpty());
    }
};

QTEST_MAIN(TLoginTest)
#include "tst_tlogin.moc"
