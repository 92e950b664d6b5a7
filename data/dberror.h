#pragma once

#include <QString>
#include <stdexcept>

namespace quor {

// A failure of the database layer: the engine's own description plus the statement that
// failed. What the user sees is description(); the statement is kept for diagnosis.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description, const QString& statement = {})
        : std::runtime_error(description.toStdString()), m_description(description),
          m_statement(statement)
    {
    }

    const QString& description() const { return m_description; }
    const QString& statement() const { return m_statement; }

private:
    QString m_description;
    QString m_statement;
};

} // namespace quor
