/*
 * Runs LoginService::ValidaEmpleado against the supervisors that addSupervisors seeds into a new
 * Fixture in each test. Each call returns a LoginCheck whose code, message kind, text and title
 * are compared. The profile's VARIABLES/Empresa entry and the employee row count are also checked,
 * to see what the call changed. Table rows cover accepted passwords and tax ids, rejected
 * credentials, missing or misconfigured supervisors and hostile text. Separate tests cover a
 * profile that cannot be written, the box shown by showMessage and the company a rejected check
 * reports.
 */
#include "signin/loginservice.h"

#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "signinfixture.h"

#include <QtTest>

using namespace quor;
using quor::testing::Fixture;

class LoginServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void validaEmpleado_data()
    {
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind"); // -1: no box
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");

        // Sentinel for rows that expect no box; validaEmpleado tests it with kind < 0 and then
        // only checks that the message text is empty.
        const int none = -1;
        const int info = int(MessageService::Kind::Information);
        const int stop = int(MessageService::Kind::Stop);
        const QString wrong =
            QStringLiteral("El codigo del supervisor o el password no son correctos.");
        const QString missing = QStringLiteral("No existe el supervisor favor de revisar");
        const QString missingTitle = QStringLiteral("No existe el supervisor");
        const QString invalidCompany =
            QStringLiteral("El número de empresa debe contener solo dígitos.");

        QTest::newRow("right password") << "6669"
                                        << "secreto"
                                        << "1" << 2 << none << ""
                                        << "";
        QTest::newRow("blanks around code and company") << " 6669 "
                                                        << "secreto"
                                                        << " 1" << 2 << none << ""
                                                        << "";
        // The tax id is rfcalfa, rfcnum and rfchomo of employee 100 joined: "MOLA" + "710312" +
        // "KP4".
        QTest::newRow("tax id") << "6669"
                                << "MOLA710312KP4"
                                << "1" << 2 << none << ""
                                << "";
        QTest::newRow("tax id is not trimmed") << "6669"
                                               << "MOLA710312KP4 "
                                               << "1" << 1 << info << wrong << "";
        QTest::newRow("password is not trimmed") << "6669"
                                                 << "secreto "
                                                 << "1" << 1 << info << wrong << "";
        QTest::newRow("wrong password") << "6669"
                                        << "Secreto"
                                        << "1" << 1 << info << wrong << "";
        // The stored, transformed form of the right password is refused when typed, so it does not
        // work as a password.
        QTest::newRow("stored form is not the password")
            << "6669" << EncriptaPWD("secreto") << "1" << 1 << info << wrong << "";
        // In company 2, supervisor 6669 leads to an employee 100 whose password is "d'Arcy", so
        // "secreto" fails there.
        QTest::newRow("password of the other company") << "6669"
                                                       << "secreto"
                                                       << "2" << 1 << info << wrong << "";
        // The apostrophe has to reach the comparison unchanged for this password to be accepted.
        QTest::newRow("quote in password") << "6669"
                                           << "d'Arcy"
                                           << "2" << 2 << none << ""
                                           << "";
        // Supervisor code 6669 leads to employee 100, so the password of the employee numbered
        // 6669 is refused.
        QTest::newRow("record of employee 6669 is not his") << "6669"
                                                            << "otro"
                                                            << "1" << 1 << info << wrong << "";
        QTest::newRow("unknown supervisor") << "1234"
                                            << "secreto"
                                            << "1" << 4 << stop << missing << missingTitle;
        // Company 9 has no rows, so it gives the same result as an unknown supervisor code.
        QTest::newRow("unknown company") << "6669"
                                         << "secreto"
                                         << "9" << 4 << stop << missing << missingTitle;
        // Supervisor 7000 names employee 200, whose record exists only in company 2, so the link
        // cannot be followed in company 1.
        QTest::newRow("employee row in another company")
            << "7000"
            << "abc"
            << "1" << 4 << stop << "Si existe el supervisor pero no tiene configurado el empleado"
            << "Error en configuración";
        // Code 3 is for a supervisor whose credentials match but who has no rows in llaves.
        QTest::newRow("no workers")
            << "8000"
            << "abc"
            << "1" << 3 << stop << "Favor de asignarle trabajadores al supervisor 8000"
            << "Supervisor sin trabajadores asignados";
        // Employee 400 has a null password, and an empty typed password must not match it.
        QTest::newRow("null password matches no empty text") << "9000"
                                                             << ""
                                                             << "1" << 1 << info << wrong << "";
        // rfcnum is null and rfchomo is empty, so even the one complete part ("ABCD") is not
        // accepted as a tax id.
        QTest::newRow("incomplete tax id matches nothing") << "9000"
                                                           << "ABCD"
                                                           << "1" << 1 << info << wrong << "";
        // A company that is not all digits is refused with code 4 and its own title, before any
        // credential check.
        QTest::newRow("hostile company or")
            << "6669"
            << "secreto"
            << "1 or 1=1" << 4 << stop << invalidCompany << "Empresa no válida";
        QTest::newRow("hostile company delete")
            << "6669"
            << "secreto"
            << "1; delete from empleados" << 4 << stop << invalidCompany << "Empresa no válida";
        // Unlike the company, a supervisor code with extra text gets no validation message; it is
        // simply not found.
        QTest::newRow("hostile supervisor") << "6669 or 1=1"
                                            << "secreto"
                                            << "1" << 4 << stop << missing << missingTitle;
        QTest::newRow("hostile password") << "6669"
                                          << "' or '1'='1"
                                          << "1" << 1 << info << wrong << "";
        QTest::newRow("non-numeric company")
            << "6669"
            << "secreto"
            << "uno" << 4 << stop << invalidCompany << "Empresa no válida";
    }
    void validaEmpleado()
    {
        QFETCH(QString, supervisor);
        QFETCH(QString, password);
        QFETCH(QString, empresa);
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, title);

        Fixture f;
        quor::testing::addSupervisors(f);
        const ProfileFile ini = ProfileFile::config();
        // Seeds a previous company so that a rejected attempt can be seen to leave it in place.
        ini.writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"),
                        QStringLiteral("previa"));
        // Counted before the call and compared afterwards, so the hostile rows prove the table
        // kept its rows.
        const int employees =
            f.db().scalar(QStringLiteral("SELECT count(*) FROM empleados")).toInt();

        const LoginCheck check =
            LoginService(f.db()).ValidaEmpleado(supervisor, password, empresa, ini);
        QCOMPARE(check.code, code);
        if (kind < 0) {
            QVERIFY(check.messageText.isEmpty());
        } else {
            QCOMPARE(int(check.messageKind), kind);
            QCOMPARE(check.messageText, text);
            QCOMPARE(check.messageTitle, title);
        }
        // The company as typed is stored only when the password was accepted (a profile
        // read drops the blanks around a value).
        const QString stored =
            ini.readString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"));
        // accepted() holds for the code-2 rows only. Those rows store the company without its
        // blanks, so " 1" reads back as "1".
        QCOMPARE(stored, check.accepted() ? empresa.trimmed() : QStringLiteral("previa"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM empleados")).toInt(),
                 employees);
    }

    // An accepted login whose company cannot be written keeps code Accepted and reports the
    // failure only through companySaved.
    void companyThatCannotBeStoredIsReported()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        // A folder in the file's place: no write can succeed, whoever runs the test.
        QVERIFY(QDir(f.dir()).mkdir(QStringLiteral("bloqueado.ini")));
        const ProfileFile blocked(QDir(f.dir()).filePath(QStringLiteral("bloqueado.ini")));
        LoginCheck check = LoginService(f.db()).ValidaEmpleado(
            QStringLiteral("6669"), QStringLiteral("secreto"), QStringLiteral("1"), blocked);
        QCOMPARE(check.code, int(LoginCheck::Accepted));
        QVERIFY(!check.companySaved);

        // The same input against the writable config profile saves. This shows the failure above
        // comes from the blocked path.
        check =
            LoginService(f.db()).ValidaEmpleado(QStringLiteral("6669"), QStringLiteral("secreto"),
                                                QStringLiteral("1"), ProfileFile::config());
        QCOMPARE(check.code, int(LoginCheck::Accepted));
        QVERIFY(check.companySaved);
    }

    void showsTheBoxOfTheOutcome()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        // The test reads back, through boxes, the message that showMessage displays for the
        // returned check.
        RecordingMessageService boxes;
        LoginService(f.db())
            .ValidaEmpleado(QStringLiteral("8000"), QStringLiteral("abc"), QStringLiteral("1"),
                            ProfileFile::config())
            .showMessage();
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].kind, MessageService::Kind::Stop);
        QCOMPARE(boxes.messages()[0].title,
                 QStringLiteral("Supervisor sin trabajadores asignados"));
    }

    // Password "x" is rejected (code 1), yet the check still reports company 2, the company of the
    // employee record it found.
    void reportsTheCompanyOfTheEmployeeRecord()
    {
        Fixture f;
        quor::testing::addSupervisors(f);
        const auto check =
            LoginService(f.db()).ValidaEmpleado(QStringLiteral("6669"), QStringLiteral("x"),
                                                QStringLiteral("2"), ProfileFile::config());
        QCOMPARE(check.code, 1);
        QCOMPARE(check.empresa, QStringLiteral("2"));
    }
};

// Uses an application object without a GUI, unlike the EncriptaPWD test, which runs with none.
QTEST_GUILESS_MAIN(LoginServiceTest)
#include "tst_loginservice.moc"
