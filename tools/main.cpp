// quor-gendb: writes a demo payroll database for the supervisor portal, or prints the demo
// supervisor's sign-in data of one already written.
#include "data/dberror.h"
#include "tools/gendb.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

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
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("Fecha de referencia yyyy-mm-dd (2026-12-14)."),
                                   QStringLiteral("fecha"), QStringLiteral("2026-12-14"));
    const QCommandLineOption noPhotos(QStringLiteral("no-photos"),
                                      QStringLiteral("No escribir fotografías."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Reemplazar el archivo si ya existe."));
    const QCommandLineOption printCredentials(
        QStringLiteral("print-credentials"),
        QStringLiteral("Mostrar los datos de acceso del supervisor de demostración."));
    parser.addOptions({out, employees, seed, supervisors, supervisorEmployees, today, noPhotos,
                       force, printCredentials});
    parser.process(app);

    QTextStream err(stderr);
    QTextStream outStream(stdout);
    const QString path = parser.value(out);
    if (path.isEmpty()) {
        err << "Falta --out ARCHIVO.\n";
        return 2;
    }

    auto print = [&](const quor::gen::Credentials& c) {
        outStream << "Supervisor: " << c.supervisor << "\n"
                  << "Password: " << c.password << "\n"
                  << "Empresa: " << c.empresa << "\n"
                  << "Nombre: " << c.nombre << "\n";
    };

    try {
        if (parser.isSet(printCredentials)) {
            print(quor::gen::readCredentials(path));
            return 0;
        }
        quor::gen::GeneratorOptions options;
        bool ok = true;
        auto number = [&](const QCommandLineOption& option) {
            bool good = false;
            const int value = parser.value(option).toInt(&good);
            ok = ok && good;
            return value;
        };
        options.employees = number(employees);
        options.seed = quint32(parser.value(seed).toUInt(&ok));
        options.supervisors = number(supervisors);
        options.supervisorEmployees = number(supervisorEmployees);
        options.today = QDate::fromString(parser.value(today), Qt::ISODate);
        options.photos = !parser.isSet(noPhotos);
        if (!ok || !options.today.isValid()) {
            err << "Opción con un valor no válido.\n";
            return 2;
        }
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
        err << "Generados " << options.employees << " empleados en " << timer.elapsed()
            << " ms: " << path << "\n";
        print(c);
        return 0;
    } catch (const quor::DbError& e) {
        err << e.description() << "\n";
        return 1;
    }
}
