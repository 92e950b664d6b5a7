#pragma once

#include <QString>
#include <QStringList>

namespace quor {

class Database;

// The data of the schedule window: the company's work schedules and the supervisor's
// active employees per schedule, and the move of employees to another schedule.
class Schedules
{
public:
    Schedules(Database& db, QString empresa, QString supervisor)
        : m_db(db), m_empresa(std::move(empresa)), m_supervisor(std::move(supervisor))
    {
    }

    // "999.-name" per schedule of the company; the schedule number is the first three
    // characters.
    QStringList scheduleItems() const;
    // "99999999  full name" per active employee of this supervisor on the schedule; the
    // code is the first eight characters. Schedule 0 lists those without a schedule.
    QStringList employeeItems(int schedule) const;

    // The tree item of the workers whose schedule is empty; as a schedule it reads as 0.
    static QString unassignedItemText() { return QStringLiteral("Sin horario"); }

    // Moves the employees (codes as the items carry them) to the schedule. Only this
    // supervisor's employees change; returns how many keys were changed.
    int move(const QStringList& employeeCodes, int schedule);

    // The active employees of one schedule (0: none); binds company, supervisor and, for a
    // schedule, its number.
    static QString employeesStatement(int schedule);
    // Moves count employees; binds schedule, company, supervisor and the codes.
    static QString moveStatement(qsizetype count);
    // The schedules of count employees; binds company, supervisor and the codes.
    static QString currentStatement(qsizetype count);

    static QString scheduleItemText(int schedule, const QString& name);
    static QString employeeItemText(const QVariant& code, const QString& fullName);
    static int scheduleOf(const QString& item) { return item.left(3).trimmed().toInt(); }
    static QString codeOf(const QString& item) { return item.left(8).trimmed(); }

private:
    Database& m_db;
    QString m_empresa;
    QString m_supervisor;
};

} // namespace quor
