/*
 * Builds the weekly and fortnightly pay periods for the run of years ending with the reference
 * date's year, and answers lookups over them. The constructor fills one list year by year, weekly
 * before fortnightly, so each type's periods stay in date order. The lookups scan that list and
 * return pointers into it, which stay valid while the calendar is unchanged.
 */
#include "tools/payrollcalendar.h"

namespace quor::gen {

PayrollCalendar::PayrollCalendar(const QDate& today, int years)
{
    // With years 3 and a date in 2024 this covers 2022 to 2024; a years value below 1 adds
    // nothing.
    for (int year = today.year() - years + 1; year <= today.year(); ++year) {
        addWeekly(year, today);
        addFortnightly(year, today);
    }
}

QString PayrollCalendar::statusFor(const QDate& inicio, const QDate& cierre, const QDate& today)
{
    // A period ending on the reference date is still active, since a cierre equal to today is not
    // less than it.
    if (cierre < today)
        return QStringLiteral("C");
    if (inicio <= today)
        return QStringLiteral("A");
    return QString(); // not yet open: kept out of the period lists
}

// Weekly periods follow the ISO weeks: Monday to Sunday, numbered within the year that holds
// their Thursday, paid on Saturday.
void PayrollCalendar::addWeekly(int year, const QDate& today)
{
    const QDate jan4(year, 1, 4);
    // The Monday of the week holding 4 January starts week 1; in 2021, 4 January is itself a
    // Monday.
    QDate monday = jan4.addDays(1 - jan4.dayOfWeek());
    // Weeks continue while their Thursday stays in the year, which gives 52 or 53 periods; the
    // Thursday also fixes mes.
    for (int number = 1; monday.addDays(3).year() == year; ++number, monday = monday.addDays(7)) {
        PayPeriod p;
        p.tiponom = Weekly;
        p.ayo = year;
        p.periodo = number;
        p.mes = monday.addDays(3).month();
        p.inicio = monday;
        p.cierre = monday.addDays(6);
        p.pago = monday.addDays(5);
        p.estatus = statusFor(p.inicio, p.cierre, today);
        p.inicioIso = p.inicio.toString(Qt::ISODate);
        p.cierreIso = p.cierre.toString(Qt::ISODate);
        m_periods.append(p);
    }
}

// Fortnightly periods: the 1st to the 15th and the 16th to the month's end, paid on the last
// day.
void PayrollCalendar::addFortnightly(int year, const QDate& today)
{
    for (int month = 1; month <= 12; ++month) {
        for (int half = 0; half < 2; ++half) {
            PayPeriod p;
            p.tiponom = Fortnightly;
            p.ayo = year;
            // The second half of March, for example, is period (3 − 1) × 2 + 1 + 1 = 6.
            p.periodo = (month - 1) * 2 + half + 1;
            p.mes = month;
            p.inicio = QDate(year, month, half == 0 ? 1 : 16);
            p.cierre =
                half == 0 ? QDate(year, month, 15) : QDate(year, month, 1).addMonths(1).addDays(-1);
            p.pago = p.cierre;
            p.estatus = statusFor(p.inicio, p.cierre, today);
            p.inicioIso = p.inicio.toString(Qt::ISODate);
            p.cierreIso = p.cierre.toString(Qt::ISODate);
            m_periods.append(p);
        }
    }
}

const PayPeriod* PayrollCalendar::active(int tiponom) const
{
    for (const PayPeriod& p : m_periods)
        if (p.tiponom == tiponom && p.estatus == QLatin1String("A"))
            return &p;
    return nullptr;
}

// Each type's periods are in date order, so the last closed match is the latest one.
const PayPeriod* PayrollCalendar::previous(int tiponom) const
{
    const PayPeriod* last = nullptr;
    for (const PayPeriod& p : m_periods)
        if (p.tiponom == tiponom && p.estatus == QLatin1String("C"))
            last = &p;
    return last;
}

QList<const PayPeriod*> PayrollCalendar::closedSince(int tiponom, int fromYear) const
{
    QList<const PayPeriod*> result;
    for (const PayPeriod& p : m_periods)
        if (p.tiponom == tiponom && p.ayo >= fromYear && p.estatus == QLatin1String("C"))
            result.append(&p);
    return result;
}

} // namespace quor::gen
