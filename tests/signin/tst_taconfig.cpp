/*
 * Tests TAConfig, the connection-settings dialog, and the ConnectionSetup helper that it saves
 * through. Most tests seed the CONFIG section of config.ini through ProfileFile and then build the
 * dialog, which reads those values when it is created. They drive it with simulated clicks and
 * read the profile or file back to see what Aceptar, Salir, Probar conexión and the authentication
 * check box wrote. The file also covers three more things: copying SuperV.dll over Superv.sql on
 * save, storing database paths relative to the working folder, and checking that the demo's SQLite
 * settings survive a save and still let TLogin connect.
 */
#include "signin/connectionsetup.h"
#include "signin/taconfig.h"
#include "signin/tlogin.h"

#include "app/appcontext.h"

#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "tests/support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace quor;
using quor::testing::Fixture;

namespace {

// Reads through the shared config profile; the round-trip test shows that such a read drops
// surrounding blanks.
QString config(const QString& key)
{
    return ProfileFile::config().readString(QStringLiteral("CONFIG"), key);
}

// Tests call this before building the dialog, because the dialog takes its field values from
// CONFIG when it is constructed.
void setConfig(const QString& key, const QString& value)
{
    ProfileFile::config().writeString(QStringLiteral("CONFIG"), key, value);
}

// Gives empty bytes for a missing or unopenable file, so a content check then fails instead of
// aborting.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates so that the new bytes replace any earlier content entirely.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TAConfigTest : public QObject
{
    Q_OBJECT
private slots:
    // Pins the window size, title, position and pixel geometry of the main controls, and checks
    // the password field's echo mode.
    void layout()
    {
        Fixture f;
        TAConfig dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Configuración"));
        QCOMPARE(dialog.size(), QSize(442, 312));
        QCOMPARE(dialog.oGroupBox1->geometry(), QRect(92, 16, 262, 230));
        QCOMPARE(dialog.cmbMotor->geometry(), QRect(112, 24, 118, 20));
        QCOMPARE(dialog.txtServidor->geometry(), QRect(112, 52, 118, 20));
        QCOMPARE(dialog.txtBD->geometry(), QRect(112, 80, 94, 20));
        QCOMPARE(dialog.btnArchivo->geometry(), QRect(208, 80, 22, 20));
        QCOMPARE(dialog.txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.chkAutentificacion->text(), QStringLiteral("Autentificación de Windows"));
        QCOMPARE(dialog.btnProbar->text(), QStringLiteral("Probar conexión"));
        QCOMPARE(dialog.btnAceptar->geometry(), QRect(104, 260, 110, 30));
        QCOMPARE(dialog.btnSalir->geometry(), QRect(236, 260, 110, 30));
        QCOMPARE(dialog.pos(), QPoint(300, 250));
        // Each caption's preferred width must fit the width it was given, so no text is clipped
        // whatever font is installed.
        for (QWidget* caption : std::initializer_list<QWidget*>{
                 dialog.oLabel5, dialog.oLabel4, dialog.oLabel1, dialog.oLabel2, dialog.oLabel3,
                 dialog.chkAutentificacion, dialog.btnProbar})
            QVERIFY(caption->sizeHint().width() <= caption->width());
        // Nothing overlaps: each control lies below the one before it.
        const QList<QWidget*> column{
            dialog.cmbMotor,    dialog.txtServidor,        dialog.txtBD,    dialog.txtUsuario,
            dialog.txtPassword, dialog.chkAutentificacion, dialog.btnProbar};
        // Starts at 1 because each control is compared with the one above it.
        for (qsizetype i = 1; i < column.size(); ++i)
            QVERIFY(column[i]->geometry().top() > column[i - 1]->geometry().bottom());
        // The group box must end above the Aceptar button.
        QVERIFY(dialog.oGroupBox1->geometry().bottom() < dialog.btnAceptar->geometry().top());
    }

    void acceptingTheDemoSettingsKeepsTheDemoWorking()
    {
        // The demo's config.ini: an SQLite file and no server at all.
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TAConfig dialog;
        // Fixture::writeConfig stores an SQLite engine and the database path. With SQLite the
        // server, user and password fields are disabled and only the file button is enabled.
        QCOMPARE(dialog.cmbMotor->currentText(), QStringLiteral("SQLITE"));
        QCOMPARE(dialog.txtBD->text(), f.databasePath());
        QVERIFY(!dialog.txtServidor->isEnabled());
        QVERIFY(!dialog.txtUsuario->isEnabled());
        QVERIFY(!dialog.txtPassword->isEnabled());
        QVERIFY(dialog.btnArchivo->isEnabled());
        dialog.show();
        // Accepting unchanged values must show no box and keep MOTOR and BD as they were.
        QTest::mouseClick(dialog.btnAceptar, Qt::LeftButton);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(config("MOTOR"), QStringLiteral("SQLITE"));
        QCOMPARE(config("BD"), f.databasePath());

        // The next start connects as before.
        TLogin login;
        login.show();
        // The login initialises only after it is shown, so the check is polled.
        QTRY_VERIFY(login.isInitialized());
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(app().oOdbc && app().oOdbc->isOpen());
        // Drops the shared connection so that later tests start without one.
        app().reset();
    }

    void engineIsShownAndEdited()
    {
        Fixture f;
        RecordingMessageService boxes;
        setConfig("Server", "servidor");
        TAConfig dialog;
        // No MOTOR stored: the login's default.
        QCOMPARE(dialog.cmbMotor->currentText(), QStringLiteral("SQLSERVER"));
        QVERIFY(dialog.txtServidor->isEnabled());
        QVERIFY(!dialog.btnArchivo->isEnabled());

        dialog.cmbMotor->setCurrentText(QStringLiteral("SQLITE"));
        QVERIFY(!dialog.txtServidor->isEnabled());
        // The chooser is static, so this lambda stands in for the file dialog for every dialog
        // until it is cleared below. It returns an empty string unless it is started inside the
        // fixture folder.
        TAConfig::setFileChooser([&f](QWidget*, const QString& start) {
            // The chooser starts where BD points.
            return start.startsWith(f.dir()) ? QDir(f.dir()).filePath("datos/nomina.db")
                                             : QString();
        });
        QTest::mouseClick(dialog.btnArchivo, Qt::LeftButton);
        TAConfig::setFileChooser({});
        // A file inside the working folder is stored relative to it.
        QCOMPARE(dialog.txtBD->text(), QStringLiteral("datos/nomina.db"));
        dialog.show();
        QTest::mouseClick(dialog.btnAceptar, Qt::LeftButton);
        QCOMPARE(config("MOTOR"), QStringLiteral("SQLITE"));
        QCOMPARE(config("BD"), QStringLiteral("datos/nomina.db"));
        // The Server value stored beforehand survives the save, even though its field was disabled
        // while SQLite was chosen.
        QCOMPARE(config("Server"), QStringLiteral("servidor"));

        // A new dialog reads back the engine just stored, and switching back to SQLSERVER is saved
        // too.
        TAConfig again;
        QCOMPARE(again.cmbMotor->currentText(), QStringLiteral("SQLITE"));
        again.cmbMotor->setCurrentText(QStringLiteral("SQLSERVER"));
        again.show();
        QTest::mouseClick(again.btnAceptar, Qt::LeftButton);
        QCOMPARE(config("MOTOR"), QStringLiteral("SQLSERVER"));
    }

    // A chosen path inside the base folder, or below it, is stored relative to it; any other path
    // stays absolute. "/trabajo2" shares the base's leading text but is not inside it, so the test
    // is by folder, not by text prefix.
    void storedFilePaths_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("in the folder") << "/trabajo/nomina.db"
                                       << "nomina.db";
        QTest::newRow("below the folder") << "/trabajo/datos/nomina.db"
                                          << "datos/nomina.db";
        QTest::newRow("elsewhere") << "/otra/nomina.db"
                                   << "/otra/nomina.db";
        QTest::newRow("sibling with a common prefix") << "/trabajo2/nomina.db"
                                                      << "/trabajo2/nomina.db";
    }
    void storedFilePaths()
    {
        QFETCH(QString, chosen);
        // QTEST compares against the "stored" column of the current row.
        QTEST(ConnectionSetup::storedFilePath(chosen, "/trabajo"), "stored");
    }

    // Probar conexión tries the values now in the fields. Success gives an information box titled
    // after the button.
    void testsTheConnection()
    {
        Fixture f;
        f.writeConfig();
        RecordingMessageService boxes;
        TAConfig dialog;
        QTest::mouseClick(dialog.btnProbar, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{"La conexión se estableció correctamente."});
        QCOMPARE(boxes.messages()[0].title, QStringLiteral("Probar conexión"));

        // What is shown is tried, not what is stored; nothing is written.
        boxes.clear();
        dialog.txtBD->setText(QStringLiteral("no-existe.db"));
        // Pointing the field at a missing file gives exactly one Stop box, whose text includes the
        // cause.
        QTest::mouseClick(dialog.btnProbar, Qt::LeftButton);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Stop);
        QVERIFY2(boxes.messages()[0].text.contains("Causa: No existe el archivo de base de datos"),
                 qPrintable(boxes.messages()[0].text));
        // The failed attempt must not create a file at that path, and the stored BD must stay
        // unchanged.
        QVERIFY(!QFile::exists(QDir(f.dir()).filePath("no-existe.db")));
        QCOMPARE(config("BD"), f.databasePath());
    }

    void roundTripThroughConfigIni()
    {
        Fixture f;
        RecordingMessageService boxes;
        // The padding here and on PWD shows that the dialog displays the stored values trimmed.
        setConfig("Server", "  servidor  ");
        setConfig("BD", "nomina");
        setConfig("ID", "usuario");
        setConfig("PWD", " clave ");
        setConfig("AutoWin", ".T.");
        // SuperV.dll holds the newer script and Superv.sql an older one; after Aceptar, Superv.sql
        // must hold SuperV.dll's bytes.
        writeAll(QDir(f.dir()).filePath("SuperV.dll"), "script nuevo");
        writeAll(QDir(f.dir()).filePath("Superv.sql"), "script viejo");

        TAConfig dialog;
        QCOMPARE(dialog.txtServidor->text(), QStringLiteral("servidor"));
        QCOMPARE(dialog.txtBD->text(), QStringLiteral("nomina"));
        QCOMPARE(dialog.txtUsuario->text(), QStringLiteral("usuario"));
        QCOMPARE(dialog.txtPassword->text(), QStringLiteral("clave"));
        QVERIFY(dialog.chkAutentificacion->isChecked());

        dialog.txtServidor->setText(QStringLiteral(" otro "));
        dialog.txtPassword->setText(QStringLiteral("O'Brien"));
        dialog.show();
        QTest::mouseClick(dialog.btnAceptar, Qt::LeftButton);

        // Aceptar hides the dialog with the Accepted result and shows no box.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(boxes.messages().isEmpty());
        // Stored as typed, not trimmed (a profile read drops the blanks again).
        QVERIFY(readAll(QDir(f.dir()).filePath("config.ini")).contains("Server= otro "));
        QCOMPARE(config("Server"), QStringLiteral("otro"));
        QCOMPARE(config("BD"), QStringLiteral("nomina"));
        QCOMPARE(config("ID"), QStringLiteral("usuario"));
        // A password with a quote is stored and read back unchanged.
        QCOMPARE(config("PWD"), QStringLiteral("O'Brien"));
        QCOMPARE(config("AutoWin"), QStringLiteral(".T."));
        QCOMPARE(readAll(QDir(f.dir()).filePath("Superv.sql")), QByteArray("script nuevo"));

        // What was stored is what the dialog shows next time.
        TAConfig again;
        QCOMPARE(again.txtServidor->text(), QStringLiteral("otro"));
        QCOMPARE(again.txtPassword->text(), QStringLiteral("O'Brien"));
        QVERIFY(again.chkAutentificacion->isChecked());
    }

    // Only the exact text ".T." ticks the box. Aceptar then rewrites AutoWin as ".T." or ".F.", so
    // any other stored value comes back as ".F.".
    void onlyExactTrueTicksTheBox_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow(".T.") << ".T." << true;
        QTest::newRow("t") << "t" << false;
        QTest::newRow(".t.") << ".t." << false;
        QTest::newRow("missing") << "" << false;
    }
    void onlyExactTrueTicksTheBox()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        Fixture f;
        RecordingMessageService boxes;
        // The "missing" row leaves AutoWin unwritten rather than writing an empty value.
        if (!stored.isEmpty())
            setConfig("AutoWin", stored);
        TAConfig dialog;
        QCOMPARE(dialog.chkAutentificacion->isChecked(), ticked);
        dialog.show();
        QTest::mouseClick(dialog.btnAceptar, Qt::LeftButton);
        QCOMPARE(config("AutoWin"), ticked ? QStringLiteral(".T.") : QStringLiteral(".F."));
    }

    // Each click on the box writes AutoWin at once, without Aceptar.
    void checkBoxWritesAtOnceAndSalirWritesNothingElse()
    {
        Fixture f;
        setConfig("Server", "servidor");
        setConfig("AutoWin", ".F.");
        TAConfig dialog;
        dialog.show();
        dialog.txtServidor->setText(QStringLiteral("cambiado"));
        QTest::mouseClick(dialog.chkAutentificacion, Qt::LeftButton);
        QCOMPARE(config("AutoWin"), QStringLiteral(".T."));
        QTest::mouseClick(dialog.chkAutentificacion, Qt::LeftButton);
        QCOMPARE(config("AutoWin"), QStringLiteral(".F."));
        // The third click ticks the box again, so the ".T." found after Salir shows that Salir
        // undoes none of the box's writes.
        QTest::mouseClick(dialog.chkAutentificacion, Qt::LeftButton);

        // Salir hides the dialog as Rejected and drops the edited server text; closesProgram stays
        // false.
        QTest::mouseClick(dialog.btnSalir, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(config("Server"), QStringLiteral("servidor"));
        QVERIFY(!dialog.closesProgram);
        QCOMPARE(config("AutoWin"), QStringLiteral(".T."));
    }

    // Saving with no SuperV.dll present still succeeds and creates no Superv.sql. The box was
    // never ticked, so AutoWin is written as ".F.".
    void missingScriptCopyIsIgnored()
    {
        Fixture f;
        RecordingMessageService boxes;
        ConnectionSetup setup;
        setup.server = QStringLiteral("s");
        QVERIFY(setup.save(ProfileFile::config(), f.dir()));
        QVERIFY(!QFile::exists(QDir(f.dir()).filePath("Superv.sql")));
        QCOMPARE(config("AutoWin"), QStringLiteral(".F."));
    }

    // A directory named Superv.sql makes the copy fail. The failure shows one box, and the dialog
    // still closes.
    void failedWriteIsReportedAndStopsTheRest()
    {
        Fixture f;
        RecordingMessageService boxes;
        setConfig("AutoWin", ".T.");
        writeAll(QDir(f.dir()).filePath("SuperV.dll"), "script");
        // A folder where the copy must go: the copy cannot replace it.
        QVERIFY(QDir(f.dir()).mkdir("Superv.sql"));

        TAConfig dialog;
        dialog.txtServidor->setText(QStringLiteral("nuevo"));
        dialog.chkAutentificacion->setChecked(false);
        dialog.show();
        QTest::mouseClick(dialog.btnAceptar, Qt::LeftButton);

        QCOMPARE(boxes.texts(), QStringList{"Los valores no pudieron ser actualizados."});
        QVERIFY(!dialog.isVisible());
        // Written before the failure: kept; after it: skipped.
        QCOMPARE(config("Server"), QStringLiteral("nuevo"));
        QCOMPARE(config("AutoWin"), QStringLiteral(".T."));
    }
};

QTEST_MAIN(TAConfigTest)
#include "tst_taconfig.moc"
