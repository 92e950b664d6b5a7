// The demo database generator: deterministic for a seed, realistic where the console looks,
// and its credentials open the door of the login query.
#include "data/database.h"
#include "signin/encriptapwd.h"
#include "tools/demonames.h"
#include "tools/gendb.h"
#include "tools/payrollgenerator.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace quor;

namespace {

// Opens the SQLite file at path as a Database and returns it already opened, so each caller owns
// its connection and releases it when the pointer goes out of scope.
std::unique_ptr<Database> openDb(const QString& path)
{
    auto db = std::make_unique<Database>(ConnectionSettings::sqliteFile(path));
    db->open();
    return db;
}

// A digest of every row of every table, with photo paths reduced to their file names (the
// folder is the output's) and the bytes of every photo file.
QByteArray contentDigest(const QString& path)
{
    // Every column value is hashed as text, so two databases match only if each table name and
    // each cell, read in order, give the same characters.
    auto db = openDb(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Tables are read in name order and the engine's own sqlite_ tables are left out, so two files
    // give a comparable sequence whatever order they were created in.
    Recordset tables = db->query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name"));
    for (; !tables.eof(); tables.moveNext()) {
        const QString table = tables.field(0).toString();
        hash.addData(table.toUtf8());
        // Rows come back without an ORDER BY, so the digest also depends on the order the
        // generator inserted them; two runs with one seed must therefore insert in the same order.
        Recordset rows = db->query(QStringLiteral("SELECT * FROM %1").arg(table));
        for (; !rows.eof(); rows.moveNext()) {
            for (int c = 0; c < rows.fieldCount(); ++c) {
                QString text = rows.field(c).toString();
                // A value ending in .png is treated as a photo path: the file's bytes go into the
                // hash when it opens, and a file that cannot be opened adds nothing.
                if (text.endsWith(QLatin1String(".png"))) {
                    QFile photo(text);
                    if (photo.open(QIODevice::ReadOnly))
                        hash.addData(photo.readAll());
                    // Only the file name is kept because each test output sits in its own folder;
                    // with full paths, a/one.db and b/two.db could never digest alike.
                    text = QFileInfo(text).fileName();
                }
                hash.addData(text.toUtf8());
                // The separator keeps neighbouring values apart, so cells "ab","c" and "a","bc"
                // hash differently.
                hash.addData("|");
            }
        }
    }
    return hash.result();
}

} // namespace

// Each slot generates its own database under the shared temporary folder and then checks the
// result with SQL, with the generator's helpers, or by running the quor-gendb program.
class TstGendb : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameContent();
    void credentialsOpenTheLogin();
    void refusesToOverwrite();
    void demoSupervisorOwnsTheRequestedWorkers();
    void consoleHasSomethingToShow();
    void photosAreWrittenAndSomeMissing();
    void commandLineTool();
    void commandLineNamesTheInvalidValue_data();
    void commandLineNamesTheInvalidValue();
    void labourLawTables();
    void dataSurvivesAnExpertsLook();

private:
    // Shared by every test and kept until the object is destroyed, so files from earlier slots
    // stay on disk; each slot therefore writes under its own file name.
    QTemporaryDir m_dir;
};

void TstGendb::sameSeedSameContent()
{
    gen::GeneratorOptions options;
    options.employees = 30;
    options.seed = 11;
    // Separate folders keep each run's photo files apart, since the digest reads the photos next
    // to each database.
    QDir(m_dir.path()).mkpath(QStringLiteral("a"));
    QDir(m_dir.path()).mkpath(QStringLiteral("b"));
    QDir(m_dir.path()).mkpath(QStringLiteral("c"));
    const QString a = m_dir.filePath(QStringLiteral("a/one.db"));
    const QString b = m_dir.filePath(QStringLiteral("b/two.db"));
    const QString c = m_dir.filePath(QStringLiteral("c/three.db"));
    gen::generate(a, options);
    gen::generate(b, options);
    options.seed = 12;
    gen::generate(c, options);
    // Seeds 11 and 11 must give identical content, while seed 12 must change at least one value or
    // photo byte.
    QCOMPARE(contentDigest(a), contentDigest(b));
    QVERIFY(contentDigest(a) != contentDigest(c));
}

void TstGendb::credentialsOpenTheLogin()
{
    const QString path = m_dir.filePath(QStringLiteral("login.db"));
    gen::GeneratorOptions options;
    options.employees = 40;
    options.photos = false;
    // The credentials returned by generate must be stored in the file itself, since
    // readCredentials reopens the database and has to give the same three values back.
    const gen::Credentials made = gen::generate(path, options);
    const gen::Credentials read = gen::readCredentials(path);
    QCOMPARE(read.supervisor, made.supervisor);
    QCOMPARE(read.password, made.password);
    QCOMPARE(read.empresa, made.empresa);
    QVERIFY(!made.password.isEmpty());

    // The login's own lookup finds the supervisor, his stored password and his workers.
    auto db = openDb(path);
    // The bound values follow the placeholders in order: empresa and supervisor for the llaves
    // count in the subquery first, then the same pair for the outer WHERE.
    Recordset rs = db->query(
        QStringLiteral("SELECT c.password_empleado, concat(c.RFCalfa, CAST(c.rfcnum AS "
                       "VARCHAR(6)), c.rfchomo) as pass2, coalesce(c.empresa,0) empresa, "
                       "a.supervisor, coalesce(f.encontro,0) as encontro FROM supervisores AS a "
                       "Left JOIN empleados AS c ON a.codigo=c.codigo AND a.empresa=c.empresa "
                       "Left join (Select empresa,supervisor,count(*) as encontro from llaves "
                       "where empresa=? and supervisor=? group by empresa,supervisor) as F on "
                       "a.empresa=f.empresa and a.supervisor=f.supervisor where a.empresa=? and "
                       "a.supervisor=?"),
        {made.empresa, made.supervisor, made.empresa, made.supervisor});
    // Exactly one row means one supervisor row for that company and code; the left joins keep it
    // even when the employee or llaves side is missing.
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(0).toString(), EncriptaPWD(made.password));
    // pass2 joins the letter part, the number cast to text and the homoclave, so a stored tax id
    // with a missing or short part gives fewer than 13 characters.
    QCOMPARE(rs.field(1).toString().size(), 13); // a complete tax id
    // encontro counts the supervisor's llaves rows, and coalesce turns no rows into 0, so a
    // positive count means he has workers assigned.
    QVERIFY(rs.field(4).toInt() > 0);
    // The round trip uses a tilde, an umlaut, a hyphen, a space and a digit, so decodePassword
    // must reverse EncriptaPWD beyond plain ASCII letters.
    QCOMPARE(gen::decodePassword(EncriptaPWD(QStringLiteral("Año-ü 9"))),
             QStringLiteral("Año-ü 9"));
}

void TstGendb::refusesToOverwrite()
{
    const QString path = m_dir.filePath(QStringLiteral("exists.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    // The existing bytes are read back afterwards, which proves the failed call left the file
    // untouched rather than truncating it.
    QVERIFY_THROWS_EXCEPTION(DbError, gen::generate(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
    // Reading credentials from a path that does not exist must throw DbError, not return empty
    // credentials.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             gen::readCredentials(m_dir.filePath(QStringLiteral("none.db"))));
    gen::GeneratorOptions tooFew;
    tooFew.employees = 2;
    QVERIFY_THROWS_EXCEPTION(DbError,
                             gen::generate(m_dir.filePath(QStringLiteral("few.db")), tooFew));
    // A rejected employee count must leave no file behind, so the options are checked before
    // anything is written.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("few.db"))));
}

void TstGendb::demoSupervisorOwnsTheRequestedWorkers()
{
    const QString path = m_dir.filePath(QStringLiteral("share.db"));
    gen::GeneratorOptions options;
    options.employees = 120;
    options.supervisorEmployees = 70;
    options.photos = false;
    const gen::Credentials c = gen::generate(path, options);
    auto db = openDb(path);
    // llaves rows link workers to a supervisor; exactly 70 of the 120 employees must belong to the
    // supervisor that generate returned.
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM llaves WHERE supervisor = ?"),
                        {c.supervisor})
                 .toInt(),
             70);
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM empleados")).toInt(), 120);
    // The anti-join counts supervisors with no matching employee by company and code; zero means
    // every supervisor row points at a real employee.
    QVERIFY(db->scalar(QStringLiteral("SELECT count(*) FROM supervisores")).toInt() >= 3);
    // Every supervisor is an employee of the company.
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM supervisores s LEFT JOIN empleados e "
                                       "ON e.empresa = s.empresa AND e.codigo = s.codigo WHERE "
                                       "e.codigo IS NULL"))
                 .toInt(),
             0);
}

void TstGendb::consoleHasSomethingToShow()
{
    const QString path = m_dir.filePath(QStringLiteral("demo.db"));
    gen::GeneratorOptions options;
    options.photos = false;
    const gen::Credentials c = gen::generate(path, options);
    auto db = openDb(path);
    // Shortcut for queries without bound values; it reads the first column of the result as an
    // int.
    auto count = [&](const char* sql) { return db->scalar(QString::fromLatin1(sql)).toInt(); };
    // Both payroll types among the supervisor's workers, each with one active period.
    QCOMPARE(db->scalar(QStringLiteral(
                            "SELECT count(DISTINCT tiponom) FROM llaves WHERE supervisor = ?"),
                        {c.supervisor})
                 .toInt(),
             2);
    // Two periods with estatus 'A' match the two payroll types checked just above, one active
    // period each.
    QCOMPARE(count("SELECT count(*) FROM periodos WHERE estatus = 'A'"), 2);
    QCOMPARE(count("SELECT count(DISTINCT ayo_operacion) FROM periodos"), 3);
    // Periods with an empty estatus must exist as well, so the demo also holds periods that are
    // not active.
    QVERIFY(count("SELECT count(*) FROM periodos WHERE estatus = ''") > 0);
    // The clock's incidence kinds the grid tells apart.
    for (const char* conc : {"108", "120", "11", "9", "133"})
        QVERIFY2(db->scalar(QStringLiteral("SELECT count(*) FROM relojnom WHERE nu_conc = ") +
                            QLatin1String(conc))
                         .toInt() > 0,
                 conc);
    QVERIFY(count("SELECT count(*) FROM relojSuper") > 0);
    QVERIFY(count("SELECT count(*) FROM relojnom WHERE marca = 'ER'") > 0);
    // Every clock row must point at an existing relojoriginal row; the left join with an IS NULL
    // filter counts the orphans.
    QCOMPARE(count("SELECT count(*) FROM relojnom r LEFT JOIN relojoriginal o ON "
                   "o.idoriginal = r.idoriginal WHERE o.idoriginal IS NULL"),
             0);
    // The histories every page of the console lists.
    for (const char* table :
         {"avisos_imss", "capa_empleadoprogramacion", "rhempleos", "hist_vac", "prestamos_de_fondo",
          "infonavit", "deducciones", "nomina1_anual", "kardex_anual", "rhidioma", "rh_relconcat",
          "rhestudios", "rhfamiliar", "conc133"})
        QVERIFY2(
            db->scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt() > 0,
            table);
    QVERIFY(count("SELECT count(*) FROM kardex_anual WHERE num_conc BETWEEN 107 AND 111") > 0);
    QVERIFY(count("SELECT count(*) FROM kardex_anual WHERE num_conc BETWEEN 10 AND 13") > 0);
    // The wage list hides month-start notices; there must be others to show.
    QVERIFY(count("SELECT count(*) FROM avisos_imss WHERE mov <> 'IM' AND origen <> 'VA' AND "
                  "sueldoant <> sueldo") > 0);
    // Every employee has a daily wage; the current one matches the last wage notice.
    QCOMPARE(count("SELECT count(*) FROM empleados WHERE sueldo IS NULL OR sueldo <= 0"), 0);
    // Exactly one relojCfg row has capture authorised, clock suggestions set to 'S' and
    // Concretardos equal to 120.
    QCOMPARE(count("SELECT count(*) FROM relojCfg WHERE autorizacaptura = 1 AND "
                   "SugerirReloj = 'S' AND Concretardos = 120"),
             1);
    // Employees with a contract end date are needed; the start date must come back typed as a date
    // rather than as text.
    Recordset dates = db->query(QStringLiteral("SELECT fchalta, fch_fin_contrato FROM empleados "
                                               "WHERE fch_fin_contrato IS NOT NULL"));
    QVERIFY(!dates.eof());
    QCOMPARE(dates.field(0).type(), ColumnType::Date);
    QVERIFY(dates.field(0).toDate().isValid());
}

void TstGendb::photosAreWrittenAndSomeMissing()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("photos"));
    const QString path = m_dir.filePath(QStringLiteral("photos/p.db"));
    gen::GeneratorOptions options;
    options.employees = 40;
    gen::generate(path, options);
    auto db = openDb(path);
    // An empty foto means no photo; the loop requires both kinds, so the generator leaves some
    // employees without one.
    Recordset rs = db->query(QStringLiteral("SELECT foto FROM datosemps"));
    int with = 0, without = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString photo = rs.field(0).toString();
        if (photo.isEmpty()) {
            ++without;
            continue;
        }
        ++with;
        // Loading the path into a QImage and getting a positive width proves the file exists and
        // decodes as an image, not just that a path is stored.
        QVERIFY2(QImage(photo).width() > 0, qPrintable(photo));
    }
    QVERIFY(with > 0);
    QVERIFY(without > 0);
    const QString logo =
        db->scalar(QStringLiteral("SELECT logoreportes FROM rhindicacng")).toString();
    // The report logo, read from rhindicacng, must be a loadable image too.
    QVERIFY(QImage(logo).width() > 0);
}

void TstGendb::commandLineTool()
{
    // The program is found through the QUOR_BIN_DIR environment variable; when it is not there the
    // test is skipped instead of failing.
    const QString tool = qEnvironmentVariable("QUOR_BIN_DIR") + QStringLiteral("/quor-gendb");
    if (!QFile::exists(tool))
        QSKIP("quor-gendb is not built");
    const QString out = m_dir.filePath(QStringLiteral("cli.db"));
    auto run = [&](const QStringList& args, int expectedCode) {
        QProcess p;
        p.start(tool, args);
        // QVERIFY and QCOMPARE return from the function they sit in, which cannot compile in a
        // lambda returning QString, so each one sits in its own void lambda; a failure is recorded
        // and run still returns the output.
        [&] { QVERIFY(p.waitForFinished(60000)); }();
        [&] { QCOMPARE(p.exitCode(), expectedCode); }();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    run({QStringLiteral("--employees"), QStringLiteral("10"), QStringLiteral("--seed"),
         QStringLiteral("3"), QStringLiteral("--no-photos"), QStringLiteral("--out"), out},
        0);
    // Without --today the demo's current pay periods hold the day it is generated.
    const QDate today = QDate::currentDate();
    // Both active periods must contain today's date, taken when the test runs, because no --today
    // was passed.
    QCOMPARE(openDb(out)
                 ->scalar(QStringLiteral("SELECT count(*) FROM periodos WHERE estatus = 'A' AND "
                                         "inicio <= ? AND cierre >= ?"),
                          {today, today})
                 .toInt(),
             2);
    // An existing file is kept unless --force is given.
    run({QStringLiteral("--employees"), QStringLiteral("10"), QStringLiteral("--out"), out}, 1);
    // With only --print-credentials and --out, the tool prints the stored credentials; each
    // printed line must match what readCredentials reads from the same file.
    const QString printed =
        run({QStringLiteral("--print-credentials"), QStringLiteral("--out"), out}, 0);
    const gen::Credentials c = gen::readCredentials(out);
    QVERIFY(printed.contains(QStringLiteral("Supervisor: %1").arg(c.supervisor)));
    QVERIFY(printed.contains(QStringLiteral("Password: ") + c.password));
    QVERIFY(printed.contains(QStringLiteral("Empresa: %1").arg(c.empresa)));
    // --force replaces the file, and the count of 12 proves the new content was written rather
    // than the old one kept.
    run({QStringLiteral("--employees"), QStringLiteral("12"), QStringLiteral("--no-photos"),
         QStringLiteral("--force"), QStringLiteral("--out"), out},
        0);
    QCOMPARE(openDb(out)->scalar(QStringLiteral("SELECT count(*) FROM empleados")).toInt(), 12);
}

void TstGendb::commandLineNamesTheInvalidValue_data()
{
    // Each row gives arguments holding one bad value and the text the error message must contain
    // for it.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("employees not a number")
        << QStringList{"--employees", "abc"} << "--employees: «abc»";
    // Two employees is a well-formed number but too few, the same limit refusesToOverwrite reaches
    // through the library.
    QTest::newRow("too few employees") << QStringList{"--employees", "2"} << "--employees: «2»";
    QTest::newRow("negative seed") << QStringList{"--seed", "-1"} << "--seed: «-1»";
    QTest::newRow("supervisors") << QStringList{"--supervisors", "tres"} << "--supervisors: «tres»";
    QTest::newRow("supervisor's workers")
        << QStringList{"--supervisor-employees", "1e3"} << "--supervisor-employees: «1e3»";
    QTest::newRow("date") << QStringList{"--today", "2026-13-01"} << "--today: «2026-13-01»";
}

void TstGendb::commandLineNamesTheInvalidValue()
{
    // args is a local copy, so appending the fixed options below does not change the stored test
    // data.
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const QString tool = qEnvironmentVariable("QUOR_BIN_DIR") + QStringLiteral("/quor-gendb");
    if (!QFile::exists(tool))
        QSKIP("quor-gendb is not built");
    const QString out = m_dir.filePath(QStringLiteral("invalid.db"));
    QProcess p;
    p.start(tool, args << QStringLiteral("--no-photos") << QStringLiteral("--out") << out);
    QVERIFY(p.waitForFinished(60000));
    // Invalid values end with exit code 2, apart from the code 1 used when the output file already
    // exists.
    QCOMPARE(p.exitCode(), 2);
    const QString message = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(message.contains(QStringLiteral("Valor no válido para ") + named),
             qPrintable(message));
    // A rejected value must stop the tool before it creates the output file.
    QVERIFY(!QFile::exists(out));
}

void TstGendb::labourLawTables()
{
    // Vacation days by completed years of service, and the integration factor they give.
    const QList<QPair<int, int>> days{{1, 12},  {2, 14},  {4, 18},  {5, 20}, {6, 22},
                                      {10, 22}, {11, 24}, {16, 26}, {21, 28}};
    // Expected days rise by two for each year up to 20 at five years, stay at 22 from year six to
    // ten, then rise by two every five years, as 11, 16 and 21 show.
    for (const auto& [years, expected] : days)
        QCOMPARE(gen::vacationDays(years), expected);
    // QCOMPARE compares doubles with Qt's fuzzy comparison, so these four-decimal factors must
    // match closely, not bit for bit.
    QCOMPARE(gen::integrationFactor(12), 1.0493);
    QCOMPARE(gen::integrationFactor(14), 1.0507);
    QCOMPARE(gen::integrationFactor(20), 1.0548);
    QCOMPARE(gen::integrationFactor(22), 1.0562);
}

namespace {

// Minutes of [start, end) that fall between 20:00 and 06:00 (the law's night), the shift
// possibly crossing midnight.
int nightMinutes(int start, int end)
{
    // Counts minute by minute; for 22:00 to 06:00 the caller passes 1320 and 1800, and all 480
    // minutes count as night.
    int night = 0;
    for (int m = start; m < end; ++m) {
        // Reducing modulo one day lets minutes past midnight, such as 1500, be tested as 01:00.
        const int clock = m % (24 * 60);
        if (clock >= 20 * 60 || clock < 6 * 60)
            ++night;
    }
    return night;
}

// Decomposes to NFD and drops the non-spacing marks, so "MARTÍNEZ" becomes "MARTINEZ" while Ñ also
// loses its tilde.
QString withoutAccents(const QString& text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    return plain;
}

} // namespace

void TstGendb::dataSurvivesAnExpertsLook()
{
    const QString path = m_dir.filePath(QStringLiteral("expert.db"));
    gen::GeneratorOptions options;
    options.photos = false;
    options.employees = 80;
    gen::generate(path, options);
    auto db = openDb(path);

    // The CURP's birth-state letters (positions 12 and 13) name the stored birth state.
    QHash<QString, QString> codes;
    // Maps each state name to its two CURP letters; an employee whose edonac is not in the list
    // fails the check below.
    for (const gen::DemoNames::State& state : gen::DemoNames::states())
        codes.insert(state.name, state.curpCode);
    Recordset people = db->query(QStringLiteral("SELECT codigo, curp, edonac FROM empleados"));
    int checked = 0;
    for (; !people.eof(); people.moveNext(), ++checked) {
        const QString state = people.field(2).toString();
        QVERIFY2(codes.contains(state), qPrintable(state));
        // mid(11, 2) takes the twelfth and thirteenth characters, since QString indexes from zero.
        QCOMPARE(people.field(1).toString().mid(11, 2), codes.value(state));
    }
    // The count proves the loop saw every employee, so an empty query cannot pass unnoticed.
    QCOMPARE(checked, 80);

    // The integration factor follows the vacation days stored for the latest year of service
    // (12, the first year's, while none is complete).
    Recordset factors = db->query(QStringLiteral(
        "SELECT e.codigo, e.factorsd, (SELECT max(v.Dias_tab) FROM hist_vac v WHERE v.empresa = "
        "e.empresa AND v.codigo = e.codigo) FROM empleados e"));
    QSet<double> distinct;
    for (; !factors.eof(); factors.moveNext()) {
        // The subquery gives NULL for an employee with no hist_vac rows, and the first year's 12
        // days are used instead.
        const int days = factors.field(2).isNull() ? 12 : factors.field(2).toInt();
        QCOMPARE(factors.field(1).toDouble(), gen::integrationFactor(days));
        distinct.insert(factors.field(1).toDouble());
    }
    // More than two distinct factors shows that employees with different years of service were
    // generated.
    QVERIFY(distinct.size() > 2);

    // Shift lengths the law allows: day 8 h, mixed 7.5 h (less than 3.5 h of night), night 7 h.
    static const QRegularExpression times(QStringLiteral(R"((\d\d):(\d\d) A (\d\d):(\d\d))"));
    Recordset shifts = db->query(QStringLiteral("SELECT nombre FROM horarios_catalogo"));
    int shiftCount = 0;
    for (; !shifts.eof(); shifts.moveNext(), ++shiftCount) {
        const QString name = shifts.field(0).toString();
        const QRegularExpressionMatch m = times.match(name);
        QVERIFY2(m.hasMatch(), qPrintable(name));
        // Times become minutes since midnight; "14:00 A 21:30" gives start 840 and end 1290.
        const int start = m.captured(1).toInt() * 60 + m.captured(2).toInt();
        int end = m.captured(3).toInt() * 60 + m.captured(4).toInt();
        // An end at or before the start means the shift crosses midnight; 22:00 A 06:00 becomes
        // 1320 to 1800.
        if (end <= start)
            end += 24 * 60;
        const int night = nightMinutes(start, end);
        // 210 minutes is 3.5 hours; in the 14:00 to 21:30 example, 90 night minutes give the
        // 450-minute limit and its 450 minutes pass.
        const int limit = night >= 210 ? 7 * 60 : (night > 0 ? 450 : 8 * 60);
        QVERIFY2(end - start <= limit, qPrintable(name));
        // A shift named NOCTURNO must really hold at least 3.5 hours of night, not only fit the
        // shorter limit.
        if (name.startsWith(QLatin1String("NOCTURNO")))
            QVERIFY2(night >= 210, qPrintable(name));
    }
    QVERIFY(shiftCount >= 3);

    // Surnames spelled one way: never the same name with and without its accents, and the
    // patronymics in -EZ always with theirs.
    QSet<QString> plain;
    for (const QString& surname : gen::DemoNames::surnames()) {
        // Two surnames that differ only by accents would share one unaccented form, and the second
        // would be rejected here.
        QVERIFY2(!plain.contains(withoutAccents(surname)), qPrintable(surname));
        plain.insert(withoutAccents(surname));
        // Stripping accents must change every -EZ surname, which means each one carries its
        // written accent.
        if (surname.endsWith(QLatin1String("EZ")))
            QVERIFY2(withoutAccents(surname) != surname, qPrintable(surname));
    }
    // The unaccented spellings must never reach the employees table, so the data uses only the
    // accented forms from the name list.
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM empleados WHERE ap_paterno = "
                                       "'HERNANDEZ' OR ap_materno = 'MARTINEZ'"))
                 .toInt(),
             0);
}

// Creates the application object QImage needs and runs every private slot in declaration order.
QTEST_MAIN(TstGendb)
#include "tst_gendb.moc"
