#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace quor::gen {

// One pay period of the generated payroll.
struct PayPeriod
{
    int tiponom = 0;
    int ayo = 0;     // operation year
    int periodo = 0; // number within the year
    int mes = 0;
    QDate inicio;
    QDate cierre;
    QDate pago;
    QString estatus; // "C" closed, "A" active, "" not yet open
    // The dates as the database stores them, formatted once for the many rows that repeat them.
    QString inicioIso, cierreIso;
};

// The pay periods of the weekly (1) and fortnightly (2) payrolls over the operation years
// that end with the reference date's year. The period that holds the reference date is the
// active one; earlier periods are closed and later ones not yet open.
class PayrollCalendar
{
public:
    static constexpr int Weekly = 1;
    static constexpr int Fortnightly = 2;

    PayrollCalendar(const QDate& today, int years);

    const QList<PayPeriod>& periods() const { return m_periods; }
    const PayPeriod* active(int tiponom) const;
    // The closed period just before the active one, or nullptr.
    const PayPeriod* previous(int tiponom) const;
    // Closed periods of a type whose operation year is at least fromYear.
    QList<const PayPeriod*> closedSince(int tiponom, int fromYear) const;

private:
    void addWeekly(int year, const QDate& today);
    void addFortnightly(int year, const QDate& today);
    static QString statusFor(const QDate& inicio, const QDate& cierre, const QDate& today);

    QList<PayPeriod> m_periods;
};

} // namespace quor::gen
