/*
 * Tests how ConnectionConfig reads the ini profile and builds connection strings, how maskPassword
 * hides passwords in them, and how Database behaves over ODBC. Config reading is checked against a
 * missing file, loosely typed values and login time-outs. String building is compared for SQL and
 * Windows authentication across the primary, report and mdlConexion data-source strings, plus the
 * ODBC string. Two cases open real connections through the QODBC driver and skip when it is
 * absent. One points at a local socket that never answers; the other runs statements through an
 * SQLite ODBC driver.
 */
#include "data/connectionconfig.h"
#include "data/database.h"
#include "framework/profilefile.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quor;

class ConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    // With no file on disk, read falls back to the built-in login values, no time-out, SQL
    // authentication and the SQL Server engine.
    void missingConfigGivesTheLoginDefaults()
    {
        QTemporaryDir dir;
        const ConnectionConfig c =
            ConnectionConfig::read(ProfileFile(dir.filePath(QStringLiteral("config.ini"))));
        QCOMPARE(c.server, QStringLiteral("(local)"));
        QCOMPARE(c.database, QStringLiteral("divaruzavuro"));
        QCOMPARE(c.user, QStringLiteral("sa"));
        QCOMPARE(c.password, QStringLiteral("wuzo"));
        QCOMPARE(c.timeout, 0.0);
        QVERIFY(!c.autoWin);
        QCOMPARE(c.engine(), Engine::SqlServer);
        QCOMPARE(c.primaryConnectionString(),
                 QStringLiteral("provider=SQLOLEDB; OLE DB Services = -2; server=(local);"
                                "database=divaruzavuro;uid=sa;pwd=wuzo"));
    }

    void configValuesAreReadTyped()
    {
        QTemporaryDir dir;
        const ProfileFile ini(dir.filePath(QStringLiteral("config.ini")));
        QFile file(ini.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The keys come in mixed case with CRLF line ends, and the section name is lowercase here
        // while another test writes CONFIG. The database path is padded with spaces that
        // settings() must trim. A non-numeric Timeout reads as 0, and AUTOWIN=t counts as true.
        file.write("[config]\r\nmotor=sqlite\r\nbd= /tmp/x.db \r\nTimeout=abc\r\nAUTOWIN=t\r\n");
        file.close();
        const ConnectionConfig c = ConnectionConfig::read(ini);
        QCOMPARE(c.engine(), Engine::Sqlite);
        QCOMPARE(c.timeout, 0.0);
        QVERIFY(c.autoWin);
        QCOMPARE(c.settings().database, QStringLiteral("/tmp/x.db"));
    }

    void connectionStrings_data()
    {
        // Each row gives the authentication mode, a password and the three strings expected; the
        // test body sets the server with spaces around it.
        QTest::addColumn<bool>("autoWin");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("dataSource");
        // The primary and report strings trim both server and password, while the data-source
        // string keeps the spaces around both.
        QTest::newRow("sql authentication")
            << false << " secreto "
            << "provider=SQLOLEDB; OLE DB Services = -2; "
               "server=srv;database=nomina;uid=sa;pwd=secreto"
            << "Provider=SQLOLEDB.1;Password=secreto;Persist Security Info=True;User ID=sa;"
               "Initial Catalog=nomina;Data Source=srv;Use Procedure for Prepare=1;"
               "Auto Translate=True;Packet Size=4096;Workstation ID=DIVARUZAVURO;"
               "Use Encryption for Data=False;Tag with column collation when possible=False"
            << "provider=SQLOLEDB;OLE DB Services= -2;server= srv ;database=nomina;uid=sa;"
               "pwd= secreto ;";
        // An empty password still writes the pwd key, with nothing after it.
        QTest::newRow("empty password ends with pwd=")
            << false << ""
            << "provider=SQLOLEDB; OLE DB Services = -2; server=srv;database=nomina;uid=sa;pwd="
            << "Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=sa;"
               "Initial Catalog=nomina;Data Source=srv;Use Procedure for Prepare=1;"
               "Auto Translate=True;Packet Size=4096;Workstation ID=DIVARUZAVURO;"
               "Use Encryption for Data=False;Tag with column collation when possible=False"
            << "provider=SQLOLEDB;OLE DB Services= -2;server= srv ;database=nomina;uid=sa;pwd=;";
        // With Windows authentication the user and password are left out, even though a password
        // is set.
        QTest::newRow("windows authentication has no user or password")
            << true << "secreto"
            << "provider=SQLOLEDB; OLE DB Services = -2; server=srv;database=nomina; "
               "Trusted_Connection=yes"
            << "PROVIDER=SQLOLEDB; OLE DB Services = -2; SERVER=srv; DATABASE=nomina; "
               "Trusted_Connection=yes"
            << "Provider=SQLOLEDB;OLE DB Services=-2;Server= srv "
               ";database=nomina;Trusted_Connection=yes";
    }
    void connectionStrings()
    {
        QFETCH(bool, autoWin);
        QFETCH(QString, password);
        // The default config supplies the user sa, which the mdlConexion copy reuses below.
        ConnectionConfig c;
        c.server = QStringLiteral(" srv ");
        c.database = QStringLiteral("nomina");
        c.password = password;
        c.autoWin = autoWin;
        QTEST(c.primaryConnectionString(), "primary");
        QTEST(c.reportConnectionString(), "report");
        // mdlConexion builds its own data-source string from the same inputs, including the
        // untrimmed server taken from c.
        mdlConexion m;
        m.cServidor = c.server;
        m.cBaseDeDatos = c.database;
        m.cUsuario = c.user;
        m.cPassword = password;
        m.lAutowin = autoWin;
        QTEST(m.connectionString(), "dataSource");
        // Only with Windows authentication must the ODBC string carry neither a UID nor a PWD key.
        if (autoWin) {
            QVERIFY(!c.settings().odbcConnectionString().contains(QLatin1String("PWD")));
            QVERIFY(!c.settings().odbcConnectionString().contains(QLatin1String("UID")));
        }
    }

    void passwordsAreMasked_data()
    {
        // Masking replaces the whole password value with four asterisks, whether it is bare,
        // braced with escaped braces, or quoted with semicolons inside, and leaves text without a
        // password key untouched.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("primary") << "server=s;uid=sa;pwd=wuzo"
                                 << "server=s;uid=sa;pwd=****";
        QTest::newRow("report") << "Provider=SQLOLEDB.1;Password=wuzo;User ID=sa"
                                << "Provider=SQLOLEDB.1;Password=****;User ID=sa";
        QTest::newRow("odbc braces") << "UID=sa;PWD={a;b};TDS_Version=7.4"
                                     << "UID=sa;PWD=****;TDS_Version=7.4";
        // Trace: in {a}}b}};c} each }} is an escaped brace, so the value runs to the lone } before
        // ;TDS_Version, and all of it becomes ****.
        QTest::newRow("odbc braces with an escaped brace")
            << "UID=sa;PWD={a}};b}};c};TDS_Version=7.4"
            << "UID=sa;PWD=****;TDS_Version=7.4";
        // In 'x;y''z' the doubled quote stays inside the value, so neither it nor the semicolon
        // ends the password early.
        QTest::newRow("single quotes with a semicolon") << "server=s;pwd='x;y''z';database=d"
                                                        << "server=s;pwd=****;database=d";
        QTest::newRow("double quotes with a semicolon") << "Password=\"p;q\";User ID=sa"
                                                        << "Password=****;User ID=sa";
        QTest::newRow("no password") << "server=s; Trusted_Connection=yes"
                                     << "server=s; Trusted_Connection=yes";
    }
    void passwordsAreMasked()
    {
        QFETCH(QString, text);
        QTEST(maskPassword(text), "expected");
    }

    void loginTimeoutFromConfig_data()
    {
        // An empty stored string means the key is not written. Missing, zero, negative and
        // non-numeric values all give 15 seconds.
        QTest::addColumn<QString>("stored"); // empty: no key
        QTest::addColumn<int>("seconds");
        QTest::newRow("missing") << QString() << 15;
        QTest::newRow("thirty") << "30" << 30;
        QTest::newRow("zero would wait for ever") << "0" << 15;
        QTest::newRow("negative") << "-5" << 15;
        QTest::newRow("not a number") << "abc" << 15;
    }
    void loginTimeoutFromConfig()
    {
        QFETCH(QString, stored);
        QFETCH(int, seconds);
        QTemporaryDir dir;
        const ProfileFile ini(dir.filePath(QStringLiteral("config.ini")));
        // A SERVER key is written first, so the file and its CONFIG section exist even in the
        // missing-key row.
        ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("SERVER"), QStringLiteral("s"));
        if (!stored.isEmpty())
            ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("LoginTimeout"), stored);
        const ConnectionConfig config = ConnectionConfig::read(ini);
        QCOMPARE(config.loginTimeout, seconds);
        // The time-out has to carry over from the config into the ConnectionSettings built from
        // it.
        QCOMPARE(config.settings().loginTimeout, seconds);
    }

    void odbcPasswordIsOneValue()
    {
        ConnectionSettings settings;
        settings.server = QStringLiteral("srv");
        settings.database = QStringLiteral("nomina");
        settings.user = QStringLiteral("sa");
        // The password holds both a closing brace and a semicolon; the ODBC string must brace it
        // and double the brace so it stays one value.
        settings.password = QStringLiteral("a}b;c");
        settings.odbcDriver = QStringLiteral("FreeTDS");
        const QString text = settings.odbcConnectionString();
        QVERIFY2(text.contains(QLatin1String(";PWD={a}}b;c};")), qPrintable(text));
        // No lowercase b may remain anywhere, which holds only if the mask covered the whole
        // braced value.
        QCOMPARE(maskPassword(text).count(QLatin1Char('b')), 0);
    }

    void unreachableServerFailsWithinSeconds()
    {
        // A port that accepts connections and never answers: without a login time-out the
        // driver would wait for ever.
        const int silent = socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(silent >= 0);
        // The value-initialised address has port 0, so bind on loopback lets the system choose a
        // free port, and getsockname reads the chosen one back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QVERIFY(bind(silent, reinterpret_cast<sockaddr*>(&address), length) == 0);
        // With listen the kernel completes the TCP handshake, so the client connects but never
        // gets a reply.
        QVERIFY(listen(silent, 4) == 0);
        QVERIFY(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        // The guard closes the socket on each later exit, including a failed check or the skip
        // below.
        const auto closeSocket = qScopeGuard([silent] { ::close(silent); });
        ConnectionSettings s;
        s.engine = Engine::SqlServer;
        // The server is given as host,port, the form that carries the chosen port.
        s.server = QStringLiteral("127.0.0.1,%1").arg(ntohs(address.sin_port));
        s.database = QStringLiteral("nomina");
        s.user = QStringLiteral("sa");
        s.password = QStringLiteral("secreto");
        s.odbcDriver = QStringLiteral("FreeTDS");
        // A two-second login time-out, while the elapsed check below allows up to 15 seconds.
        s.loginTimeout = 2;
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("the QODBC driver is not installed");
        Database db(s);
        QElapsedTimer clock;
        clock.start();
        try {
            db.open();
            QFAIL("a silent server was taken for a database");
        } catch (const DbError& e) {
            // The error text must not contain the password, although it was part of the connection
            // settings.
            QVERIFY(!e.description().contains(QLatin1String("secreto")));
        }
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    }

    // The ODBC engine, exercised without a server through the SQLite ODBC driver.
    void odbcEngineRunsStatements()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("the QODBC driver is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("odbc.db"));
        // Creates an empty file so the driver opens an existing database.
        QFile(path).open(QIODevice::WriteOnly);
        ConnectionSettings s;
        s.engine = Engine::SqlServer;
        // The engine stays SqlServer while the ODBC driver name selects SQLite3, so the ODBC path
        // runs against a local file.
        s.odbcDriver = QStringLiteral("SQLite3");
        s.database = path;
        Database db(s);
        db.open();
        db.execute(QStringLiteral("CREATE TABLE t (codigo INTEGER, nombre VARCHAR(20))"));
        // execute returns the number of affected rows, 1 here, and the quote in the bound name
        // needs no escaping.
        QCOMPARE(db.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"),
                            {1, QStringLiteral("O'Brien")}),
                 1);
        db.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {2, QVariant()});
        Recordset rs = db.query(
            QStringLiteral("SELECT codigo, nombre FROM t WHERE codigo >= ? ORDER BY codigo"), {1});
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.field(QStringLiteral("nombre")).toString(), QStringLiteral("O'Brien"));
        rs.moveNext();
        QVERIFY(rs.field(1).isNull());
        {
            // The transaction leaves scope without commit, so the DELETE is rolled back and both
            // rows remain.
            Transaction tx(db);
            db.execute(QStringLiteral("DELETE FROM t"));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
        // A statement against a missing table surfaces as DbError, not as an empty result.
        QVERIFY_THROWS_EXCEPTION(DbError, db.query(QStringLiteral("SELECT * FROM missing_table")));
        db.close();
    }
};

QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
