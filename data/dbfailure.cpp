/*
 * Turns engine errors into the DbError the user sees. sqliteFailure reads an SQLite extended
 * result code, and odbcFailure reads the native code and text of an ODBC error; each gives a
 * DbFailure kind. dbFailureError then builds the error, taking the Spanish message from
 * dbFailureMessage for every kind but General, which keeps the engine's own text. The text checks
 * match either case-insensitive substrings or whole alphanumeric tokens.
 */
#include "data/dbfailure.h"

#include <QRegularExpression>
#include <initializer_list>
#include <sqlite3.h>

namespace quor {

namespace {

// A case-insensitive substring test, so a phrase matches anywhere in the text, even inside a
// longer word.
bool containsAny(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// True when one of the codes stands alone in the native code or the text ("[1222]", "08S01").
bool hasCode(const QString& nativeCode, const QString& text,
             std::initializer_list<const char*> codes)
{
    // Static, so the pattern is compiled once; any run of non-alphanumeric characters splits the
    // text, so brackets, parentheses, colons and spaces all separate tokens.
    static const QRegularExpression separators(QStringLiteral("[^0-9A-Za-z]+"));
    // Both inputs become one token list, and a code must equal a whole token: with code 1222,
    // "(1222)" matches but "12220" does not.
    const QStringList tokens = (nativeCode + QLatin1Char(' ') + text).split(separators);
    for (const char* code : codes) {
        if (tokens.contains(QLatin1String(code), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString dbFailureMessage(DbFailure failure, int waitedSeconds, bool reconnected)
{
    switch (failure) {
    case DbFailure::Locked:
        // The wait is named only when one was made: 1 gives "segundo", 3 gives "segundos", and 0
        // or less falls through to the message without a time.
        if (waitedSeconds > 0)
            return QStringLiteral("Otro usuario está guardando cambios en la base de datos y se "
                                  "esperó %1 %2 a que terminara, sin éxito. Esta operación no se "
                                  "realizó: espere unos momentos y vuelva a intentarlo.")
                .arg(waitedSeconds)
                .arg(waitedSeconds == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
        return QStringLiteral("Otro usuario está guardando cambios en los mismos datos. Esta "
                              "operación no se realizó: espere unos momentos y vuelva a "
                              "intentarlo.");
    case DbFailure::ReadOnly:
        return QStringLiteral("La base de datos solo se puede leer: no admite cambios (el archivo "
                              "o su carpeta son de solo lectura, o el servidor la tiene en modo "
                              "de solo lectura). Esta operación no se realizó. Pida al "
                              "administrador permiso de escritura y vuelva a intentarlo.");
    case DbFailure::Missing:
        return QStringLiteral("No se encuentra la base de datos: el archivo se movió o se borró, o "
                              "el servidor ya no la tiene. Esta operación no se realizó. Revise "
                              "la clave BD de config.ini o pida al administrador que la "
                              "restaure, y vuelva a entrar al programa.");
    case DbFailure::DiskFull:
        return QStringLiteral("El disco donde está la base de datos está lleno. Esta operación no "
                              "se guardó. Libere espacio en ese disco (o avise al administrador) "
                              "y vuelva a intentarlo.");
    case DbFailure::ConnectionLost:
        // The user is told the link is back only when the caller says the reconnection succeeded.
        if (reconnected)
            return QStringLiteral("Se perdió la conexión con el servidor de la base de datos. Ya "
                                  "se restableció, pero esta operación no se completó: vuelva a "
                                  "intentarla.");
        return QStringLiteral("Se perdió la conexión con el servidor de la base de datos y no se "
                              "pudo restablecer. Revise la red o que el servidor esté encendido y "
                              "vuelva a intentarlo; si sigue igual, cierre el programa y vuelva "
                              "a entrar.");
    case DbFailure::General:
        break;
    }
    // General has no message of its own and yields an empty string; dbFailureError never asks for
    // it.
    return {};
}

DbError dbFailureError(DbFailure failure, const QString& engineText, const QString& statement,
                       int waitedSeconds, bool reconnected)
{
    // General goes through the one-text constructor, so the engine's text becomes both description
    // and detail.
    if (failure == DbFailure::General)
        return DbError(engineText, statement);
    return DbError(failure, dbFailureMessage(failure, waitedSeconds, reconnected), engineText,
                   statement);
}

DbFailure sqliteFailure(int extendedCode)
{
    // The low byte of an extended code is its primary code, so every extended variant of BUSY,
    // LOCKED, READONLY, FULL or CANTOPEN lands on its case.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFailure::Locked;
    case SQLITE_READONLY:
        // The file was renamed or deleted under an open connection.
        return extendedCode == SQLITE_READONLY_DBMOVED ? DbFailure::Missing : DbFailure::ReadOnly;
    case SQLITE_FULL:
        return DbFailure::DiskFull;
    case SQLITE_CANTOPEN:
        return DbFailure::Missing;
    default:
        return DbFailure::General;
    }
}

DbFailure odbcFailure(const QString& nativeCode, const QString& text)
{
    // SQLSTATE class 08 and the drivers' own words for a broken link.
    if (hasCode(nativeCode, text,
                {"08S01", "08003", "08007", "10053", "10054", "20006", "20047"}) ||
        containsAny(text, {"communication link failure", "connection is broken",
                           "write to the server failed", "read from the server failed",
                           "server closed the connection", "connection reset", "dbprocess is dead",
                           "tcp provider", "connection failure", "no connection to the server"}))
        return DbFailure::ConnectionLost;
    // The checks run in order and the first match wins: a text that names both a broken link and a
    // deadlock counts as ConnectionLost.
    if (hasCode(nativeCode, text, {"1222", "1205", "40001"}) ||
        containsAny(text, {"lock request time out", "deadlock", "database is locked"}))
        return DbFailure::Locked;
    if (hasCode(nativeCode, text, {"3906"}) ||
        containsAny(text, {"read-only", "readonly database"}))
        return DbFailure::ReadOnly;
    if (hasCode(nativeCode, text, {"1101", "1105", "9002"}) ||
        containsAny(text, {"disk is full", "could not allocate space", " is full"}))
        return DbFailure::DiskFull;
    // Anything unrecognised stays General, so the engine's own text reaches the user.
    return DbFailure::General;
}

} // namespace quor
