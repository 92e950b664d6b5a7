/*
 * Exercises the TPassword password dialog and the PasswordChange service behind it against a
 * scratch database from Fixture, seeded by addSupervisors. Dialog tests type into the widgets,
 * click a button, then check the recorded messages, whether the dialog was destroyed, and the
 * stored value. Service tests call save directly with company, supervisor, password and
 * confirmation. Login checks go through LoginService, so a saved password is shown to be accepted
 * at sign-in.
 */
#include "signin/loginservice.h"
#include "signin/passwordchange.h"
#include "signin/tpassword.h"

#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "signinfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace quor;
using quor::testing::Fixture;

namespace {

// Reads the stored, already transformed password of one employee row, picked by company and
// employee code.
QString storedPassword(Fixture& f, int empresa, int codigo)
{
    return f.db()
        .scalar(
            QStringLiteral("SELECT password_empleado FROM empleados WHERE empresa=? AND codigo=?"),
            {empresa, codigo})
        .toString();
}

// Returns the raw code from LoginService so callers can compare it with a LoginCheck value; the
// arguments go in as supervisor, password, company.
int login(Fixture& f, const QString& supervisor, const QString& password, const QString& empresa)
{
    return LoginService(f.db())
        .ValidaEmpleado(supervisor, password, empresa, ProfileFile::config())
        .code;
}

} // namespace

class TPasswordTest : public QObject
{
    Q_OBJECT
private slots:
    void layout()
    {
        Fixture f;
        // The dialog is never shown here, so geometry reflects the constructor's fixed layout.
        QPointer<TPassword> dialog = new TPassword(nullptr, f.db(), "1", "6669");
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Guardar Password"));
        QCOMPARE(dialog->size(), QSize(306, 146));
        QCOMPARE(dialog->txtPassword->geometry(), QRect(132, 16, 118, 20));
        QCOMPARE(dialog->txtConfirmar->geometry(), QRect(132, 45, 118, 20));
        QCOMPARE(dialog->txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog->txtConfirmar->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog->btnGuardar->text(), QStringLiteral("Guardar"));
        QCOMPARE(dialog->btnSalir->geometry(), QRect(176, 100, 90, 30));
        delete dialog;
    }

    void newPasswordReplacesTheOldOneAtLogin()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        // The test reads the dialog's messages back from this recorder.
        RecordingMessageService boxes;
        QPointer<TPassword> dialog = new TPassword(nullptr, f.db(), "1", "6669");
        dialog->show();
        // The padded entry still matches the unpadded confirmation, so blanks are dropped before
        // the two are compared and before saving.
        QTest::keyClicks(dialog->txtPassword, "  nuevo ");
        QTest::keyClicks(dialog->txtConfirmar, "nuevo");
        QTest::mouseClick(dialog->btnGuardar, Qt::LeftButton);

        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Information);
        // The guard turns null only once the dialog is destroyed; QTRY_VERIFY keeps processing
        // events until then or its timeout.
        QTRY_VERIFY(dialog.isNull()); // closed and deleted
        // Stored on his own record (employee 100), without the blanks.
        QCOMPARE(storedPassword(f, 1, 100), EncriptaPWD("nuevo"));
        // The rows for code 6669 in company 1 and code 100 in company 2 keep their seeded values,
        // so the write touched only the one target row.
        QCOMPARE(storedPassword(f, 1, 6669), EncriptaPWD("otro"));
        QCOMPARE(storedPassword(f, 2, 100), EncriptaPWD("d'Arcy"));
        QCOMPARE(login(f, "6669", "nuevo", "1"), int(LoginCheck::Accepted));
        // The previous password no longer opens the account.
        QCOMPARE(login(f, "6669", "secreto", "1"), int(LoginCheck::WrongCredentials));
    }

    void storesTheTransformation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // This row pins a literal result instead of calling EncriptaPWD, so the transformation
        // itself is checked, not just agreement with itself.
        QTest::newRow("abc") << "abc"
                             << "jjm";
        QTest::newRow("quote") << "O'Brien" << EncriptaPWD("O'Brien");
        QTest::newRow("accents and euro") << "Año€ñ" << EncriptaPWD("Año€ñ");
    }
    void storesTheTransformation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        quor::testing::addSupervisors(f);
        // Supervisor 8000 is expected to store onto employee 300 in company 1.
        const auto result = PasswordChange(f.db()).save("1", "8000", typed, typed);
        QVERIFY(result.saved);
        QCOMPARE(storedPassword(f, 1, 300), stored);
    }

    void refusedPasswords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << PasswordChange::emptyPasswordText();
        QTest::newRow("blanks only") << "   " << PasswordChange::emptyPasswordText();
        // Only the refused characters are listed, each quoted in typed order; the digits pass and
        // are left out.
        QTest::newRow("cyrillic")
            << "пароль12"
            << "El password no puede llevar estos caracteres: «п», «а», «р», «о», «л», «ь».\r"
               "Use letras (con o sin acento), números y signos del teclado español.";
        // The repeated character appears once in the message, and the escaped sequence is named as
        // a single character.
        QTest::newRow("each character once, a pair as one")
            << QString::fromUtf8("clave✓✓\xF0\x9F\x94\x91")
            << PasswordChange::refusedCharactersText({"✓", QString::fromUtf8("\xF0\x9F\x94\x91")});
    }
    void refusedPasswords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        Fixture f;
        quor::testing::addSupervisors(f);
        const auto result = PasswordChange(f.db()).save("1", "6669", typed, typed);
        QVERIFY(!result.saved);
        QCOMPARE(result.messageText, text);
        // A refused password leaves the seeded value in place.
        QCOMPARE(storedPassword(f, 1, 100), EncriptaPWD("secreto"));
    }

    void lookalikePasswordsStayApart()
    {
        // Before, both were stored as the transformation of "??????12" and each opened the
        // other's door.
        Fixture f;
        quor::testing::addSupervisors(f);
        // The Cyrillic password is refused outright rather than stored in a lossy form.
        QVERIFY(!PasswordChange(f.db()).save("1", "6669", "пароль12", "пароль12").saved);
        // Literal question marks are ordinary characters and are accepted.
        QVERIFY(PasswordChange(f.db()).save("1", "6669", "??????12", "??????12").saved);
        QCOMPARE(login(f, "6669", "??????12", "1"), int(LoginCheck::Accepted));
        QCOMPARE(storedPassword(f, 1, 100), EncriptaPWD("??????12"));
    }

    void mismatchKeepsTheDialogOpen()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        RecordingMessageService boxes;
        QPointer<TPassword> dialog = new TPassword(nullptr, f.db(), "1", "6669");
        dialog->show();
        QTest::keyClicks(dialog->txtPassword, "nuevo");
        QTest::keyClicks(dialog->txtConfirmar, "nueva");
        QTest::mouseClick(dialog->btnGuardar, Qt::LeftButton);
        // A mismatch gives exactly this one message and leaves the dialog visible for another try.
        QCOMPARE(boxes.texts(), QStringList{"Las contraseñas no coinciden."});
        QVERIFY(!dialog.isNull() && dialog->isVisible());
        QCOMPARE(storedPassword(f, 1, 100), EncriptaPWD("secreto"));
        delete dialog;
    }

    void salirWritesNothing()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        RecordingMessageService boxes;
        QPointer<TPassword> dialog = new TPassword(nullptr, f.db(), "1", "6669");
        dialog->show();
        QTest::keyClicks(dialog->txtPassword, "nuevo");
        QTest::keyClicks(dialog->txtConfirmar, "nuevo");
        QTest::mouseClick(dialog->btnSalir, Qt::LeftButton);
        // Salir destroys the dialog with no message and no write.
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(storedPassword(f, 1, 100), EncriptaPWD("secreto"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown supervisor") << "1"
                                            << "1234"
                                            << "No existe el supervisor favor de revisar";
        QTest::newRow("employee record elsewhere")
            << "1"
            << "7000"
            << "Si existe el supervisor pero no tiene configurado el empleado";
        // A company value that is not all digits is refused before any query runs, with its own
        // message.
        QTest::newRow("hostile company") << "1 or 1=1"
                                         << "6669"
                                         << "El número de empresa debe contener solo dígitos.";
    }
    void refusals()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, supervisor);
        QFETCH(QString, text);
        Fixture f;
        quor::testing::addSupervisors(f);
        // Snapshot of every employee row, ordered, so that any write by a refused save shows up as
        // a difference.
        const auto before = f.db().query("SELECT empresa, codigo, password_empleado FROM empleados"
                                         " ORDER BY empresa, codigo");
        const auto result = PasswordChange(f.db()).save(empresa, supervisor, "x", "x");
        QVERIFY(!result.saved);
        // Each refusal in the table is reported as a Stop message.
        QCOMPARE(result.messageKind, MessageService::Kind::Stop);
        QCOMPARE(result.messageText, text);
        const auto after = f.db().query("SELECT empresa, codigo, password_empleado FROM empleados"
                                        " ORDER BY empresa, codigo");
        QCOMPARE(after.resultSet()->allRows(), before.resultSet()->allRows());
    }
};

QTEST_MAIN(TPasswordTest)
#include "tst_tpassword.moc"
