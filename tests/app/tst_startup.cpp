/*
 * Tests the start-up conventions from app/startup.h: two-digit years read with a 1950 pivot, a
 * Spanish locale with dd/MM/yyyy date edits, the per-user single-instance lock file, and Spanish
 * texts on Qt's standard buttons. The same binary also serves as a lock holder. When main gets
 * --hold and a title, it acquires the guard, prints "held" and sleeps, so startHolder can watch a
 * lock owned by another process and then kill it like a crash. initTestCase applies the date
 * conventions before any test. The relaunch test needs QUOR_BIN_DIR to point at the built program.
 */
#include "app/startup.h"
#include "data/textform.h"
#include "framework/datepicker.h"

#include <QDateEdit>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QUuid>
#include <QtTest>
#include <cstdio>
#include <cstring>

using namespace quor;

namespace {

QString uniqueTitle()
{
    // A fresh UUID in the title keeps each test's lock file apart from other tests and from a
    // running copy of the program.
    return QStringLiteral("QuorSupervisorTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Runs this test binary as a second process that takes the guard and waits to be killed.
bool startHolder(QProcess& holder, const QString& title)
{
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), title});
    if (!holder.waitForStarted(10000))
        return false;
    // Success needs the child both to start and to print "held". A child that fails to acquire the
    // guard exits with 3 without printing, so this then returns false.
    return holder.waitForReadyRead(10000) && holder.readAll().contains("held");
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void datesReadWithThe1950Epoch_data();
    void datesReadWithThe1950Epoch();
    void dateEditsShowDayMonthYear();
    void guardAllowsOneHolder();
    void guardBlocksAnotherProcessAndReclaimsACrashedOne();
    void secondProgramStartEndsSilently();
    void standardDialogsSpeakSpanish();
};

void TestStartup::initTestCase()
{
    applyDateConventions();
}

void TestStartup::datesReadWithThe1950Epoch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // Two-digit years below 50 fall in the 2000s and those from 50 up in the 1900s, so "01/02/49"
    // is 1 February 2049 and "01/02/50" is 1 February 1950. A four-digit year is taken as written.
    QTest::newRow("49 is 2049") << "01/02/49" << QDate(2049, 2, 1);
    QTest::newRow("50 is 1950") << "01/02/50" << QDate(1950, 2, 1);
    QTest::newRow("00 is 2000") << "31/12/00" << QDate(2000, 12, 31);
    QTest::newRow("99 is 1999") << "31/12/99" << QDate(1999, 12, 31);
    QTest::newRow("four digits") << "29/02/2024" << QDate(2024, 2, 29);
}

void TestStartup::datesReadWithThe1950Epoch()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(parseDate(text), date);
    // The formatted text always has a four-digit year, so a date read from "01/02/49" comes back
    // as "01/02/2049".
    QCOMPARE(formatDate(date), date.toString(QStringLiteral("dd/MM/yyyy")));
}

void TestStartup::dateEditsShowDayMonthYear()
{
    // Expects the default locale to be Spanish after initTestCase, with a long date format that
    // spells out the month.
    QCOMPARE(QLocale().language(), QLocale::Spanish);
    QCOMPARE(QLocale().dateFormat(QLocale::LongFormat).contains(QLatin1String("MMMM")), true);

    QWidget window;
    auto* plain = new QDateEdit(QDate(2024, 3, 5), &window);
    auto* chosen = new QDateEdit(QDate(2024, 3, 5), &window);
    chosen->setDisplayFormat(QStringLiteral("yyyy"));
    auto* picker = new DatePicker(QDate(2024, 3, 5), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(plain->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(plain->text(), QStringLiteral("05/03/2024"));
    QCOMPARE(chosen->displayFormat(), QStringLiteral("yyyy")); // an owner's choice stays
    QCOMPARE(picker->text(), QStringLiteral("05/03/2024"));
    QVERIFY(picker->calendarPopup());
}

void TestStartup::guardAllowsOneHolder()
{
    const QString title = uniqueTitle();
    const QString path = SingleInstanceGuard::lockFilePathFor(title);
    // The lock file sits directly in the temporary directory, and its name holds the title and the
    // home folder's name, so users whose home folders differ in name get different files.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QVERIFY(QFileInfo(path).fileName().startsWith(title + QLatin1Char('-')));
    QVERIFY(QFileInfo(path).fileName().contains(QFileInfo(QDir::homePath()).fileName()));

    {
        SingleInstanceGuard first(title);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.isHeld());
        QVERIFY(first.tryAcquire()); // asking again keeps it
        QVERIFY(QFile::exists(path));

        SingleInstanceGuard second(title);
        QVERIFY(!second.tryAcquire());
        QVERIFY(!second.isHeld());

        SingleInstanceGuard otherTitle(uniqueTitle());
        QVERIFY(otherTitle.tryAcquire());
    }
    QVERIFY(!QFile::exists(path)); // released with its holder

    SingleInstanceGuard next(title);
    QVERIFY(next.tryAcquire());
}

void TestStartup::guardBlocksAnotherProcessAndReclaimsACrashedOne()
{
    const QString title = uniqueTitle();
    QProcess holder;
    QVERIFY(startHolder(holder, title));

    SingleInstanceGuard blocked(title);
    QVERIFY(!blocked.tryAcquire());

    holder.kill(); // no chance to remove its lock file, as in a crash
    QVERIFY(holder.waitForFinished(10000));
    // The stale file is still there after the kill, so the successful acquire below shows the
    // guard does not treat the file's mere existence as a held lock.
    QVERIFY(QFile::exists(SingleInstanceGuard::lockFilePathFor(title)));

    SingleInstanceGuard after(title);
    QVERIFY(after.tryAcquire());
}

void TestStartup::secondProgramStartEndsSilently()
{
    const QString program =
        qEnvironmentVariable("QUOR_BIN_DIR") + QStringLiteral("/QuorSupervisor");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString lock = SingleInstanceGuard::lockFilePathFor(applicationTitle());
    {
        // The probe takes and releases the real program's lock inside this scope. If another copy
        // already holds it, the test is skipped rather than failed.
        SingleInstanceGuard probe(applicationTitle());
        if (!probe.tryAcquire())
            QSKIP("QuorSupervisor is already running for this user");
    }

    QProcess first;
    first.setWorkingDirectory(work.path());
    first.start(program, {});
    QVERIFY(first.waitForStarted(10000));
    // Waits until the first instance has created its lock file, so the second start is sure to
    // meet a held guard.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);

    QProcess second;
    second.setWorkingDirectory(work.path());
    second.start(program, {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The second start must end normally, with code 0 and nothing on standard output.
    QCOMPARE(second.readAllStandardOutput(), QByteArray());

    QCOMPARE(first.state(), QProcess::Running); // the first instance goes on
    first.kill();
    QVERIFY(first.waitForFinished(10000));
}

// Qt's own buttons (message boxes, print and file dialogs) read in Spanish.
void TestStartup::standardDialogsSpeakSpanish()
{
    QVERIFY(installSpanishTranslations());
    QMessageBox box(QMessageBox::Question, QStringLiteral("Prueba"), QStringLiteral("¿Seguro?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sí"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("No"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
}

int main(int argc, char* argv[])
{
    // Holder mode, started by startHolder. It returns 3 if the guard is already taken, otherwise
    // it announces "held" and keeps the lock until it is killed.
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        QCoreApplication holderApplication(argc, argv);
        SingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]));
        if (!guard.tryAcquire())
            return 3;
        std::puts("held");
        // Standard output to a pipe is buffered, so without this flush waitForReadyRead in the
        // parent could time out.
        std::fflush(stdout);
        QThread::sleep(60); // killed by the test long before
        return 0;
    }
    // A full QApplication is needed here because the tests create widgets and message boxes.
    QApplication application(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
