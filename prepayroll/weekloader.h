#pragma once

#include "prepayroll/capturegate.h"
#include "prepayroll/weeklygrid.h"

#include <QDate>
#include <QString>
#include <array>

namespace quor {

class Database;

// One day's incidence of one class (absence or payment) as the grid shows it.
struct IncidenceCell
{
    qint64 id = 0;                             // clock record id (idoriginal); 0 = none that day
    QString conceptName = QStringLiteral(" "); // "999 name"; one blank when empty
    double reported = 0;    // the clock's (or, for hour payments, the corrected) quantity
    double authorised = 0;  // pre-filled only in suggest mode
    double amount = 0;      // sum of the record's amounts
    double stored = 0;      // the quantity in force (the correction's, else the clock's)
    CorrectionState loaded; // the supervisor's correction as it was loaded
};

// The seven days beginning on firstDay, ready to be put on screen.
struct WeekView
{
    QDate firstDay;
    bool showPrevious = false; // "< Anterior"
    bool showNext = false;     // "Siguiente >"
    std::array<QString, 7> dayLabels;
    std::array<IncidenceCell, 7> absences;
    std::array<IncidenceCell, 7> payments;
};

// Reads one week of an employee's clock incidences with the supervisor's corrections.
class WeekLoader
{
public:
    explicit WeekLoader(Database& db) : m_db(db) {}

    WeekView load(const PrenominaContext& context, const QDate& firstDay) const;

    // "dd.- Weekday" for a date: the weekday follows the date itself.
    static QString dayLabel(const QDate& date);
    // The week query's text (kept public so that measurements run exactly the same SQL).
    static QString weekQuery();
    static QVariantList weekParameters(const PrenominaContext& context, const QDate& firstDay);

private:
    Database& m_db;
};

} // namespace quor
