#pragma once

#include <QString>

namespace quor {

class Database;

// The console's access profile: one letter per folder page (A for page 1 to J for page 10)
// and R for the report panel. A letter missing from the profile disables what it names.
class AccessProfile
{
public:
    AccessProfile() = default;
    explicit AccessProfile(QString functions) : m_functions(std::move(functions)) {}

    // Reads the functions of the supervisor portal's profile, joined with "," after each;
    // an empty function counts as "Z".
    static AccessProfile load(Database& db);

    const QString& functions() const { return m_functions; }

    static QChar pageLetter(int page); // page 1 to 10
    bool pageEnabled(int page) const;
    bool reportsEnabled() const;

private:
    QString m_functions;
};

} // namespace quor
