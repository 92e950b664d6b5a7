/*
 * Builds a demo SQLite payroll database and reads its sign-in data back. generate validates the
 * options, creates the file, and runs PayrollGenerator inside one transaction with durability
 * turned down; it then restores the journal mode and runs ANALYZE. On any failure the file is
 * removed. readCredentials opens an existing file, takes the first supervisor, and recovers the
 * password with decodePassword, checking it by encrypting it again with EncriptaPWD.
 */
#include "tools/gendb.h"
#include "data/database.h"
#include "data/schema.h"
#include "signin/encriptapwd.h"
#include "tools/payrollgenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quor::gen {

namespace {

void validate(const GeneratorOptions& options)
{
    // The bounds checked here: at least 3 employees, a valid reference date, and 1 to 20 years of
    // periods.
    if (options.employees < 3)
        throw DbError(QStringLiteral("Se necesitan al menos 3 empleados."));
    if (!options.today.isValid())
        throw DbError(QStringLiteral("La fecha de referencia no es válida."));
    if (options.years < 1 || options.years > 20)
        throw DbError(QStringLiteral("Los años de periodos deben estar entre 1 y 20."));
}

} // namespace

Credentials generate(const QString& path, const GeneratorOptions& options)
{
    validate(options);
    createSqliteDatabase(path);
    // The photo folder is "fotos" beside the database file, made absolute so it does not depend on
    // the working directory.
    const QString photoFolder = QFileInfo(path).absoluteDir().filePath(QStringLiteral("fotos"));
    try {
        // The folder is created inside the try, so failing to create it also removes the database
        // file just created.
        if (options.photos && !QDir().mkpath(photoFolder))
            throw DbError(QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(photoFolder));
        Database db(ConnectionSettings::sqliteFile(path));
        db.open();
        // The file is new and private until we return: durability per statement buys nothing.
        db.executeBatch(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;"));
        Credentials credentials;
        {
            // If run() throws, commit is never reached and the transaction is left uncommitted as
            // it goes out of scope.
            Transaction tx(db);
            PayrollGenerator generator(db, options, photoFolder);
            credentials = generator.run();
            tx.commit();
        }
        // After the commit, the journal goes back to the usual rollback mode, and ANALYZE records
        // statistics for the query planner.
        db.executeBatch(QStringLiteral("PRAGMA journal_mode = DELETE; ANALYZE;"));
        db.close();
        return credentials;
    } catch (...) {
        // db lives inside the try block, so it has already been destroyed, and its connection with
        // it, when the file is removed here; the error is then rethrown unchanged.
        QFile::remove(path);
        throw;
    }
}

QString decodePassword(const QString& stored)
{
    QString clear;
    for (int i = 0; i < stored.size(); ++i) {
        const int position = i + 1;
        // For the character at position p, the stored code is lowered by 10 and raised by p % 3;
        // adding 256 before % 256 keeps the result in 0..255. Example: stored code 75 at p = 1
        // gives 66; stored code 5 at p = 3 gives (5 - 10 + 0 + 256) % 256 = 251.
        const int code = (windows1252Code(stored[i]) - 10 + position % 3 + 256) % 256;
        clear += fromWindows1252(code);
    }
    return clear;
}

Credentials readCredentials(const QString& path)
{
    if (!QFileInfo::exists(path))
        throw DbError(QStringLiteral("No existe el archivo \"%1\".").arg(path));
    Database db(ConnectionSettings::sqliteFile(path));
    db.open();
    // The LEFT JOIN keeps a supervisor even without a matching employee row; ordering by company,
    // then supervisor code, with LIMIT 1 picks the lowest company's lowest supervisor.
    Recordset rs = db.query(
        QStringLiteral("SELECT s.supervisor, s.empresa, s.codigo, s.nombre, e.password_empleado "
                       "FROM supervisores AS s LEFT JOIN empleados AS e "
                       "ON e.empresa = s.empresa AND e.codigo = s.codigo "
                       "ORDER BY s.empresa, s.supervisor LIMIT 1"));
    if (rs.eof())
        throw DbError(QStringLiteral("La base de datos \"%1\" no tiene supervisores.").arg(path));
    Credentials c;
    c.supervisor = rs.field(0).toInt();
    c.empresa = rs.field(1).toInt();
    c.codigo = rs.field(2).toInt();
    c.nombre = rs.field(3).trimmed();
    const QString stored = rs.field(4).toString();
    c.password = decodePassword(stored);
    // Encrypting the decoded text again must reproduce the stored value; otherwise the password
    // could not be recovered and this is reported as an error.
    if (EncriptaPWD(c.password) != stored)
        throw DbError(QStringLiteral("La contraseña del supervisor %1 no pudo recuperarse.")
                          .arg(c.supervisor));
    return c;
}

} // namespace quor::gen
