#pragma once

#include <QString>
#include <stdexcept>

namespace quor {

// What went wrong with the database, as far as the user can act on it.
enum class DbFailure {
    General,        // anything else: the engine's own text is shown
    Locked,         // another user holds the data being written
    ReadOnly,       // the database may be read but not written
    Missing,        // the database file is not there (never was, or vanished)
    DiskFull,       // no room left to write
    ConnectionLost, // the link to the server broke
};

// A failure of the database layer. description() is what the user sees: for the failures
// listed above it says in Spanish what happened and what to do; detail() keeps the engine's
// own text and statement() the statement that failed, for diagnosis.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description, const QString& statement = {})
        : DbError(DbFailure::General, description, description, statement)
    {
    }
    DbError(DbFailure failure, const QString& description, const QString& detail,
            const QString& statement = {})
        : std::runtime_error(description.toStdString()), m_failure(failure),
          m_description(description), m_detail(detail), m_statement(statement)
    {
    }

    DbFailure failure() const { return m_failure; }
    const QString& description() const { return m_description; }
    const QString& detail() const { return m_detail; }
    const QString& statement() const { return m_statement; }

private:
    DbFailure m_failure;
    QString m_description;
    QString m_detail;
    QString m_statement;
};

} // namespace quor
