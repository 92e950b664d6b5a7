#pragma once

#include "signin/pendingmessage.h"

#include <QString>

namespace quor {

class Database;
class ProfileFile;

// What the credential check decided and the box the login shows for it.
struct LoginCheck : PendingMessage
{
    // The check's result codes.
    enum Code {
        WrongCredentials = 1, // code or password wrong
        Accepted = 2,         // accepted, the supervisor has workers assigned
        NoWorkers = 3,        // accepted, but no workers assigned
        NotFound = 4,         // no such supervisor, or no employee record of his
    };

    int code = NotFound;
    QString empresa; // company of the supervisor's own employee record ("0" when none)
    // False when the accepted company could not be stored in config.ini (read-only folder);
    // the sign-in goes on with the typed company all the same.
    bool companySaved = true;

    bool accepted() const { return code == Accepted || code == NoWorkers; }
};

// Checks a supervisor's code, password and company against the payroll database.
// Every value is bound; text that is not a number never reaches a statement.
class LoginService
{
public:
    explicit LoginService(Database& db);

    // On acceptance the typed company is stored as VARIABLES Empresa of the profile (for other
    // programs of the working folder; this one hands the company on itself).
    LoginCheck ValidaEmpleado(const QString& supervisor, const QString& password,
                              const QString& empresa, const ProfileFile& profile) const;

    // A typed code or company number as the integer the tables key on; false when the
    // text (blanks trimmed) is not made of digits only.
    static bool parseKey(const QString& text, qlonglong& key);

    // The texts the login shows.
    static QString wrongCredentialsText();
    static QString invalidCompanyText();
    // The notice for a company that could not be stored in config.ini.
    static QString companyNotSavedText(const QString& empresa);

private:
    Database& m_db;
};

} // namespace quor
