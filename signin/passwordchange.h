#pragma once

#include "signin/loginservice.h"

#include <QString>
#include <QStringList>

namespace quor {

class Database;

// Stores a supervisor's new password, transformed as the login compares it, on his own
// employee record: the one his supervisor row names, which is the record the login reads.
class PasswordChange
{
public:
    explicit PasswordChange(Database& db);

    struct Outcome : PendingMessage
    {
        bool saved = false;
    };

    // The two entries are compared and stored without leading and trailing blanks. An empty
    // password, or one with characters outside Windows-1252, is refused.
    Outcome save(const QString& empresa, const QString& supervisor, const QString& newPassword,
                 const QString& confirmation) const;

    // The refusals' texts.
    static QString emptyPasswordText();
    static QString refusedCharactersText(const QStringList& characters);

private:
    Database& m_db;
};

} // namespace quor
