// Writes the corpus of statements the program can send to SQL Server, and checks that every
// SQL literal of the sources is in it.
//   quor-sqlcorpus SOURCE_DIR CORPUS [OBJECTS]   writes the corpus (and the database's
//                                                procedure names); exit 1 if a literal is left out
#include "data/sqliteprocedures.h"
#include "tools/sqlcorpus/sqlcorpus.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (args.size() < 3 || args.size() > 4) {
        err << "usage: quor-sqlcorpus SOURCE_DIR CORPUS [OBJECTS]\n";
        return 2;
    }
    QStringList uncovered;
    const QList<quor::sqlcorpus::Entry> corpus = quor::sqlcorpus::build(args[1], &uncovered);
    QFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << "quor-sqlcorpus: cannot write " << args[2] << '\n';
        return 2;
    }
    file.write(quor::sqlcorpus::format(corpus).toUtf8());
    file.close();
    if (args.size() == 4) {
        QFile objects(args[3]);
        if (!objects.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "quor-sqlcorpus: cannot write " << args[3] << '\n';
            return 2;
        }
        for (const auto& procedure : quor::SqliteProcedures::signatures())
            objects.write(procedure.name.toUtf8() + '\n');
    }
    out << "quor-sqlcorpus: " << corpus.size() << " statements written to " << args[2] << '\n';
    for (const QString& literal : std::as_const(uncovered))
        out << "not in the corpus (make it enumerable in tools/sqlcorpus): " << literal << '\n';
    return uncovered.isEmpty() ? 0 : 1;
}
