#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quor {

class Database;

// One worker of the supervisor's list.
struct WorkerRow
{
    QString codigo;
    QString nombre;
    QString paterno;
    QString materno;
    QDate inicio;  // contract start; null when empty
    QDate termino; // contract end; null when empty or the blank date 01/01/1900

    // The texts of the list's six columns (dates as dd/mm/yyyy, a missing date blank).
    QStringList columns() const;
};

// The filter of the worker list (the console's Ver).
enum class WorkerFilter { All = 0, WithIncidences = 1, WithoutIncidences = 2 };

// What the list asks for: the supervisor, the company and the payroll type's active period.
struct WorkerQuery
{
    QString supervisor;
    QString empresa;
    int period = 0;
    int year = 0;
    int payrollType = 0;
    WorkerFilter filter = WorkerFilter::All;
};

class WorkerList
{
public:
    static QList<WorkerRow> load(Database& db, const WorkerQuery& query);

    // The worker's contract as the worker panel shows it.
    static QString contractText(const QDate& inicio, const QDate& termino);

    // A worker code formatted as a whole number, or the trimmed text when it is not one.
    static QString codeText(const QVariant& value);

    // The caption naming a filter.
    static QString filterCaption(WorkerFilter filter);

    static QStringList headers();
    static QList<int> widths();
};

} // namespace quor
