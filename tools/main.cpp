// quor-gendb: writes a demo payroll database for the supervisor portal, or prints the demo
// supervisor's sign-in data of one already written.
#include "data/dberror.h"
#include "tools/gendb.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <limits>

// Parses the command line, then either prints the sign-in data of an existing database or
// generates a new one and prints its data. It exits with 0 on success, 2 on usage errors (missing
// --out, invalid values), and 1 on an existing file or a DbError.
int main(int argc, char* argv[])
{
    // Portraits are painted with QtGui; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quor-gendb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Genera una base de datos de nómina de demostración (SQLite)."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Archivo de salida."),
                                 QStringLiteral("archivo"));
    // The defaults are text; every numeric option goes through the number() checks below, defaults
    // included.
    const QCommandLineOption employees(QStringLiteral("employees"),
                                       QStringLiteral("Número de empleados (60)."),
                                       QStringLiteral("n"), QStringLiteral("60"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Semilla (1)."),
                                  QStringLiteral("s"), QStringLiteral("1"));
    const QCommandLineOption supervisors(QStringLiteral("supervisors"),
                                         QStringLiteral("Número de supervisores (automático)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption supervisorEmployees(
        QStringLiteral("supervisor-employees"),
        QStringLiteral("Trabajadores del supervisor de demostración (automático)."),
        QStringLiteral("n"), QStringLiteral("0"));
    // The demo's current pay week is the one holding the reference date: today, unless a
    // fixed date is asked for (tests, reproducible screenshots).
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("Fecha de referencia yyyy-mm-dd (hoy)."),
                                   QStringLiteral("fecha"));
    const QCommandLineOption noPhotos(QStringLiteral("no-photos"),
                                      QStringLiteral("No escribir fotografías."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Reemplazar el archivo si ya existe."));
    const QCommandLineOption printCredentials(
        QStringLiteral("print-credentials"),
        QStringLiteral("Mostrar los datos de acceso del supervisor de demostración."));
    parser.addOptions({out, employees, seed, supervisors, supervisorEmployees, today, noPhotos,
                       force, printCredentials});
    // process() handles --help and rejects unknown options itself, exiting before the code below
    // runs.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream outStream(stdout);
    const QString path = parser.value(out);
    if (path.isEmpty()) {
        err << "Falta --out ARCHIVO.\n";
        return 2;
    }

    // Writes four lines to stdout; the supervisor's own employee code is not printed.
    auto print = [&](const quor::gen::Credentials& c) {
        outStream << "Supervisor: " << c.supervisor << "\n"
                  << "Password: " << c.password << "\n"
                  << "Empresa: " << c.empresa << "\n"
                  << "Nombre: " << c.nombre << "\n";
    };

    try {
        // With --print-credentials every generation option is ignored and only the existing file
        // is read.
        if (parser.isSet(printCredentials)) {
            print(quor::gen::readCredentials(path));
            return 0;
        }
        quor::gen::GeneratorOptions options;
        // Each value is checked on its own, so that the message names the one at fault.
        QString invalid;
        constexpr qint64 IntMax = std::numeric_limits<int>::max();
        // Reading the text as a 64-bit number catches values beyond int before the cast; the value
        // is returned even when invalid, and only the first invalid option's message is kept.
        // Example: --employees 2 gives "Valor no válido para --employees: «2» (un entero desde
        // 3)."
        auto number = [&](const QCommandLineOption& option, qint64 lowest, qint64 highest,
                          const QString& wanted) {
            bool good = false;
            const QString text = parser.value(option);
            const qint64 value = text.trimmed().toLongLong(&good);
            if ((!good || value < lowest || value > highest) && invalid.isEmpty()) {
                invalid = QStringLiteral("Valor no válido para --%1: «%2» (%3).")
                              .arg(option.names().constFirst(), text, wanted);
            }
            return value;
        };
        const QString automatic = QStringLiteral("un entero desde 0; 0 es automático");
        options.employees = int(number(employees, 3, IntMax, QStringLiteral("un entero desde 3")));
        // The quint32 maximum fits in qint64, so the whole seed range 0..4294967295 is accepted.
        options.seed = quint32(number(seed, 0, std::numeric_limits<quint32>::max(),
                                      QStringLiteral("un entero desde 0")));
        options.supervisors = int(number(supervisors, 0, IntMax, automatic));
        options.supervisorEmployees = int(number(supervisorEmployees, 0, IntMax, automatic));
        // Without --today the current date is used; a --today text that is not an ISO date gives
        // an invalid QDate, which is caught just below.
        options.today = parser.isSet(today) ? QDate::fromString(parser.value(today), Qt::ISODate)
                                            : QDate::currentDate();
        if (!options.today.isValid() && invalid.isEmpty())
            invalid = QStringLiteral("Valor no válido para --today: «%1» (una fecha "
                                     "aaaa-mm-dd).")
                          .arg(parser.value(today));
        options.photos = !parser.isSet(noPhotos);
        // Every option has been read before this point, but only the first invalid one is
        // reported.
        if (!invalid.isEmpty()) {
            err << invalid << "\n";
            return 2;
        }
        // The existing file is removed first when --force is given; without --force the tool stops
        // with exit code 1.
        if (QFile::exists(path)) {
            if (!parser.isSet(force)) {
                err << "Ya existe " << path << " (use --force para reemplazarlo).\n";
                return 1;
            }
            if (!QFile::remove(path)) {
                err << "No se pudo borrar " << path << ".\n";
                return 1;
            }
        }
        QElapsedTimer timer;
        timer.start();
        const quor::gen::Credentials c = quor::gen::generate(path, options);
        // The summary goes to stderr, leaving stdout with only the credential lines from print.
        err << "Generados " << options.employees << " empleados en " << timer.elapsed()
            << " ms: " << path << "\n";
        print(c);
        return 0;
    } catch (const quor::DbError& e) {
        err << e.description() << "\n";
        return 1;
    }
}
