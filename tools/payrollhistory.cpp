/*
 * Writes the generated employees' histories: social security notices, vacation history, course
 * enrolments, savings-fund, housing and payroll loans, yearly receipts, the kardex of incidences,
 * and the time clock with its supervisor corrections. Each method walks m_people, draws every
 * value from the shared seeded m_random, and queues rows in BulkInsert buffers that it flushes at
 * its end. Dates are taken from m_options.today and from the pay periods m_calendar hands out, so
 * the people and the calendar must be ready first. All draws come from one generator, so adding,
 * removing or reordering a draw changes every value produced after it.
 */
#include "data/database.h"
#include "tools/bulkinsert.h"
#include "tools/payrollgenerator.h"

#include <QSet>
#include <cmath>

namespace quor::gen {

namespace {

// Company key written into every row of these tables.
constexpr int Empresa = 1;

// Days-kind concepts measure their quantity in days, the others in hours.
bool isDaysKind(int conc)
{
    return (conc >= 108 && conc <= 111) || conc == 133 || conc == 9 || conc == 30;
}

} // namespace

void PayrollGenerator::writeSocialSecurity()
{
    BulkInsert avisos(m_db, QStringLiteral("avisos_imss"),
                      {"empresa", "codigo", "ayo_operacion", "mes_operacion", "serial", "fch_mov",
                       "mov", "origen", "sueldoant", "sueldo", "saldiaint", "mot_baja"});
    // Leaving reasons, drawn only for people who are no longer active.
    static const char* const reasons[] = {"RENUNCIA VOLUNTARIA", "TERMINO DE CONTRATO",
                                          "ABANDONO DE EMPLEO", "RESCISION DE CONTRATO"};
    // One counter for the whole table, not per person, so serials keep rising across all
    // employees.
    int serial = 0;
    for (const Person& p : std::as_const(m_people)) {
        // Defined inside the loop so it captures the current person. It also derives the
        // integrated daily wage from the new wage and his factor.
        auto add = [&](const QDate& date, const char* mov, const char* origen, double before,
                       double wage, const QVariant& reason = QVariant()) {
            avisos.add({Empresa, p.codigo, date.year(), date.month(), ++serial, date,
                        QString::fromLatin1(mov), QString::fromLatin1(origen), before, wage,
                        money(wage * p.factor), reason});
        };
        // Wages before the yearly raises of the last years of service.
        const int raises = qMin(3, yearsOfService(p, m_options.today));
        // Rebuilds the hiring wage by undoing up to three 5 % raises. With years of service 5,
        // raises is 3, so wage is about sueldo / 1.157625, e.g. 420 → about 362.81. With years 0
        // only the hiring notice is written.
        double wage = money(p.sueldo / std::pow(1.05, raises));
        add(p.fchalta, "A", "NO", 0.0, wage);
        const QDate lastRaise = QDate(m_options.today.year(), 2, 1);
        for (int r = raises; r >= 1; --r) {
            // r counts down, so notices come out in date order: 1 February two years back, then
            // one year back, then this year.
            const QDate when = lastRaise.addYears(-(r - 1));
            // The month-start notice repeats the wage; it never reaches the wage list.
            add(QDate(when.year(), 1, 1), "IM", "NO", wage, wage);
            // The last raise lands exactly on p.sueldo, so repeated rounding cannot leave the
            // final notice off the wage stored for the person.
            const double raised = r == 1 ? p.sueldo : money(wage * 1.05);
            add(when, "MS", "NO", wage, raised);
            // An occasional second wage notice two months later, repeating the raised wage with a
            // different origin.
            if (m_random.chance(0.3))
                add(when.addMonths(2), "MS", "VA", raised, raised);
            wage = raised;
        }
        // Leaving notice, written last so it follows every wage change.
        if (!p.active)
            add(p.fchbaja, "B", "NO", p.sueldo, p.sueldo,
                QString::fromLatin1(m_random.pick(reasons)));
    }
    avisos.flush();
}

void PayrollGenerator::writeVacations()
{
    BulkInsert vacaciones(m_db, QStringLiteral("hist_vac"),
                          {"empresa", "codigo", "Dias_tab", "dias_disfr", "festivos", "descansos",
                           "Prima_Vac", "Prima_V_Im", "Prima_V_Ds", "disfrute"});
    for (const Person& p : std::as_const(m_people)) {
        const int years = yearsOfService(p, m_options.today);
        // Covers at most the last three service years. For years 5, y runs 3, 4, 5; for years 0
        // the loop does not run.
        for (int y = qMax(1, years - 2); y <= years; ++y) {
            const QDate anniversary = p.fchantigua.addYears(y);
            QDate enjoyed = anniversary.addDays(m_random.between(10, 200));
            // Keeps the enjoyment date in the past when the anniversary plus the draw reaches
            // today.
            if (enjoyed >= m_options.today)
                enjoyed = m_options.today.addDays(-m_random.between(1, 20));
            const int granted = vacationDays(y);
            // Days taken range from half the granted days up to all of them. The premium is 25 %
            // of the pay for those days, also stored as days, e.g. taken 10 gives 2.5.
            const int taken = m_random.between(granted / 2, granted);
            vacaciones.add({Empresa, p.codigo, granted, taken, m_random.between(0, 1),
                            m_random.between(1, 2), 25.0, money(p.sueldo * taken * 0.25),
                            taken * 0.25, enjoyed});
        }
    }
    vacaciones.flush();
}

void PayrollGenerator::writeCourses()
{
    BulkInsert inscritos(m_db, QStringLiteral("capa_empleadoprogramacion"),
                         {"empresa", "idprogramacion", "codigo", "calificacion"});
    for (const Person& p : std::as_const(m_people)) {
        // Zero to three enrolments per person.
        const int count = m_random.between(0, 3);
        const int first = m_random.between(1, 40);
        for (int c = 0; c < count; ++c)
            inscritos.add({Empresa, (first - 1 + c * 13) % 40 + 1, p.codigo,
                           m_random.between(60, 100) / 10.0});
    }
    inscritos.flush();
}

void PayrollGenerator::writeLoans()
{
    BulkInsert fondo(
        m_db, QStringLiteral("prestamos_de_fondo"),
        {"empresa", "codigo", "fecha", "credito", "abono", "saldo", "numcredito", "referencia"});
    BulkInsert infonavit(m_db, QStringLiteral("infonavit"),
                         {"empresa", "codigo", "tipo_cred", "numcredito", "descuento",
                          "amortizacion_cedula", "amortizacion_retenido", "amortizacion_sigmes",
                          "fecha", "fch_otorga", "fch_Termino"});
    BulkInsert deducciones(m_db, QStringLiteral("deducciones"),
                           {"empresa", "codigo", "ayo_operacion", "periodo", "mes_operacion",
                            "num_conc", "fchinicio", "fch_pago", "numeroinc", "num_cr", "credito",
                            "plazo", "descuento", "saldo"});
    // One counter numbers both the savings-fund loans (FA-00001 style, five digits zero-padded)
    // and the payroll credits (CR…), so the two series never repeat a number between them.
    int loanNumber = 0;
    for (const Person& p : std::as_const(m_people)) {
        if (m_random.chance(0.3)) {
            const int loans = m_random.between(1, 2);
            for (int l = 0; l < loans; ++l) {
                // Credits are multiples of 500 from 2000 to 15000. The amount paid is a random
                // fraction of the credit, and the balance is what remains.
                const double credit = m_random.between(4, 30) * 500.0;
                const double paid = money(credit * m_random.unit());
                fondo.add({Empresa, p.codigo, m_options.today.addDays(-m_random.between(20, 540)),
                           credit, paid, money(credit - paid),
                           QStringLiteral("FA-%1").arg(++loanNumber, 5, 10, QLatin1Char('0')),
                           QStringLiteral("PRESTAMO FONDO DE AHORRO")});
            }
        }
        if (m_random.chance(0.15)) {
            // The payroll stores the credit type as its code: 1 percentage, 2 fixed
            // instalment, 3 multiples of the minimum wage.
            const int kind = m_random.below(3);
            // Kind 0 stores 20 as the discount and derives the monthly amount from the integrated
            // wage: sdi 500 gives 500 × 30.4 × 0.2 = 3040. Kind 1 uses the drawn amount as is.
            // Kind 2 gives 25.5 × 3.5 = 89.25.
            const double discount =
                kind == 0 ? 20.0 : (kind == 1 ? m_random.between(800, 2500) : 25.5);
            const double monthly =
                money(kind == 0 ? p.sdi * 30.4 * 0.2 : discount * (kind == 1 ? 1 : 3.5));
            const QDate granted = p.fchalta.addDays(m_random.between(60, 900));
            // The credit is drawn on every pass but written only when its grant date is already
            // past, so the random sequence advances the same way either way. The schedule and
            // next-month amounts are two months' worth, and the amount retained is 90 to 100 % of
            // that.
            if (granted < m_options.today)
                infonavit.add(
                    {Empresa, p.codigo, QString::number(kind + 1),
                     QStringLiteral("14") + QString::number(m_random.between(10000000, 99999999)),
                     discount, monthly * 2, money(monthly * 2 * m_random.between(0.9, 1.0)),
                     monthly * 2, granted.addDays(15), granted, QVariant()});
        }
        if (m_random.chance(0.3)) {
            // Closed periods of his payroll type since the start of this year. Without one there
            // is nothing to hang a deduction on. The continue only skips this block, since it is
            // the loop's last.
            const QList<const PayPeriod*> periods =
                m_calendar.closedSince(p.tiponom, m_options.today.year());
            if (periods.isEmpty())
                continue;
            const int count = m_random.between(1, 2);
            for (int d = 0; d < count; ++d) {
                const PayPeriod* start = periods[m_random.below(int(periods.size()))];
                const int conc = m_random.between(150, 153);
                const double credit = m_random.between(2, 20) * 500.0;
                const int term = m_random.between(6, 26);
                // Even instalments. E.g. credit 6000 over 12 gives 500, and 5 paid leaves 3500.
                // qMax keeps the balance at zero or above when instalments times paid exceed the
                // credit.
                const double discount = money(credit / term);
                const int paid = qMin(term, m_random.between(1, term));
                deducciones.add({Empresa, p.codigo, start->ayo, start->periodo, start->mes, conc,
                                 start->inicio, start->pago, paid,
                                 QStringLiteral("CR%1").arg(++loanNumber), credit, term, discount,
                                 money(qMax(0.0, credit - discount * paid))});
            }
        }
    }
    fondo.flush();
    infonavit.flush();
    deducciones.flush();
}

void PayrollGenerator::writeReceipts()
{
    BulkInsert recibos(m_db, QStringLiteral("nomina1_anual"),
                       {"empresa", "codigo", "tiponom", "ayo_operacion", "periodo", "mes",
                        "fchinicio", "fchcierre", "dias_pagar", "tot_sueldo", "tot_percep",
                        "tot_deducc", "tot_ispt", "tot_imss", "neto"});
    const int fromYear = m_options.today.year() - 1;
    // Both lists are fetched once and shared by all people. Any payroll type other than Weekly
    // uses the fortnightly list.
    const QList<const PayPeriod*> weekly =
        m_calendar.closedSince(PayrollCalendar::Weekly, fromYear);
    const QList<const PayPeriod*> fortnightly =
        m_calendar.closedSince(PayrollCalendar::Fortnightly, fromYear);
    for (const Person& p : std::as_const(m_people)) {
        const auto& periods = p.tiponom == PayrollCalendar::Weekly ? weekly : fortnightly;
        for (const PayPeriod* period : periods) {
            // Skips periods that closed before hiring, and for former employees periods that began
            // after the leaving date.
            if (period->cierre < p.fchalta || (!p.active && period->inicio > p.fchbaja))
                continue;
            // Inclusive day count: a period from Monday to Sunday gives 6 + 1 = 7 days.
            const int days = int(period->inicio.daysTo(period->cierre)) + 1;
            const double salary = money(p.sueldo * days);
            // Perceptions add up to 15 % to the salary. Deductions are tax at 6–12 %, social
            // security at 2.75 %, and sometimes up to 5 % more. E.g. 3000 perceptions with 6 % tax
            // and no extra gives 180 + 82.5 = 262.5, netting 2737.5.
            const double perceptions = money(salary * (1.0 + m_random.between(0.0, 0.15)));
            const double tax = money(perceptions * m_random.between(0.06, 0.12));
            const double social = money(perceptions * 0.0275);
            const double other =
                m_random.chance(0.3) ? money(perceptions * m_random.between(0.0, 0.05)) : 0.0;
            const double deductions = money(tax + social + other);
            recibos.add({Empresa, p.codigo, p.tiponom, period->ayo, period->periodo, period->mes,
                         period->inicioIso, period->cierreIso, days, salary, perceptions,
                         deductions, tax, social, money(perceptions - deductions)});
        }
    }
    recibos.flush();
}

void PayrollGenerator::writeKardex()
{
    BulkInsert kardex(m_db, QStringLiteral("kardex_anual"),
                      {"empresa", "codigo", "tiponom", "ayo_operacion", "periodo", "mes",
                       "num_conc", "dias", "horas", "importe", "justificar", "fch_inicio",
                       "fch_cierre"});
    static const char* const justifications[] = {"F", "F", "P", "S", "T", ""};
    for (const Person& p : std::as_const(m_people)) {
        for (int year = m_options.today.year() - 1; year <= m_options.today.year(); ++year) {
            QList<const PayPeriod*> periods;
            // closedSince can return periods of later years as well, so each year keeps only its
            // own periods that start on or after the hiring date.
            for (const PayPeriod* period : m_calendar.closedSince(p.tiponom, year))
                if (period->ayo == year && period->inicio >= p.fchalta)
                    periods.append(period);
            if (periods.isEmpty())
                continue;
            // Places an incidence on a random day of a random period. The end date spans the days
            // minus one, and hour-only entries start and end on the same day.
            auto entry = [&](int conc, double days, double hours, double amount,
                             const QString& justify) {
                const PayPeriod* period = periods[m_random.below(int(periods.size()))];
                const int length = int(period->inicio.daysTo(period->cierre)) + 1;
                const QDate start = period->inicio.addDays(m_random.below(length));
                const QDate end = start.addDays(qMax(0, int(days) - 1));
                kardex.add({Empresa, p.codigo, p.tiponom, period->ayo, period->periodo, period->mes,
                            conc, days, hours, money(amount), justify, start, end});
            };
            const int absences = m_random.between(0, 3);
            for (int a = 0; a < absences; ++a) {
                static const int concepts[] = {107, 108, 108, 108, 109, 111, 110};
                // Drawing from the first six entries leaves 110 to women only. The repeated 108
                // makes it the most frequent concept.
                int conc = concepts[m_random.below(p.female ? 7 : 6)];
                const int days =
                    conc == 109 || conc == 110 ? m_random.between(1, 7) : m_random.between(1, 2);
                const QString justify =
                    conc == 108 ? QString::fromLatin1(m_random.pick(justifications)) : QString();
                entry(conc, days, 0.0, p.sueldo * days, justify);
            }
            const int overtime = m_random.between(0, 4);
            for (int o = 0; o < overtime; ++o) {
                const int conc = m_random.between(10, 13);
                const double hours = m_random.between(2, 18) / 2.0;
                // The hourly rate is sueldo / 8, paid triple for concept 12 and double otherwise.
                // With sueldo 400, 4 hours of concept 12 give 50 × 4 × 3 = 600. Hours run from 1
                // to 9 in half steps.
                entry(conc, 0.0, hours, p.sueldo / 8.0 * hours * (conc == 12 ? 3 : 2), QString());
            }
            if (m_random.chance(0.6)) {
                // Six days' pay, followed by an amountless-days entry worth 25 % of those six
                // days.
                entry(20, 6.0, 0.0, p.sueldo * 6, QString());
                entry(21, 0.0, 0.0, p.sueldo * 6 * 0.25, QString());
            }
        }
    }
    kardex.flush();
}

void PayrollGenerator::writeClock()
{
    BulkInsert original(m_db, QStringLiteral("relojoriginal"),
                        {"idoriginal", "empresa", "codigo", "marca", "Nu_conc", "fecha", "dias",
                         "horas", "incap_ref", "factor", "obs", "base100", "periodo", "TipoNom",
                         "ayo_operacion", "importado", "tipo"});
    BulkInsert nomina(m_db, QStringLiteral("relojnom"),
                      {"idoriginal", "empresa", "codigo", "marca", "nu_conc", "fecha", "dias",
                       "horas", "importe", "factor", "tipo", "periodo", "tiponom",
                       "ayo_operacion"});
    BulkInsert correcciones(m_db, QStringLiteral("relojSuper"),
                            {"idoriginal", "nu_conc", "tipo", "interpretar", "yarevisosup",
                             "diassuperv", "horassuperv", "observaciones"});
    static const char* const absenceKinds[] = {"F", "F", "F", "P", "S", "T"};
    static const char* const permissionKinds[] = {"M", "D", "P", "C"};
    int id = 0;

    for (const Person& p : std::as_const(m_people)) {
        // Only active people get clock incidences, and only in the previous and active periods of
        // their payroll type.
        if (!p.active)
            continue;
        const PayPeriod* periods[] = {m_calendar.previous(p.tiponom), m_calendar.active(p.tiponom)};
        for (const PayPeriod* period : periods) {
            // The calendar may have no such period, and a period that closed before hiring is
            // skipped.
            if (!period || period->cierre < p.fchalta)
                continue;
            if (m_random.chance(0.35))
                continue; // a clean period: no incidence at all
            const int length = int(period->inicio.daysTo(period->cierre)) + 1;
            // Repeated offsets are dropped rather than redrawn, so a period holds one incidence
            // per day at most and may end with fewer than count.
            QSet<int> usedDays;
            const int count = m_random.between(1, 4);
            for (int n = 0; n < count; ++n) {
                const int offset = m_random.below(length);
                if (usedDays.contains(offset))
                    continue;
                usedDays.insert(offset);
                const QDate date = period->inicio.addDays(offset);

                int conc = 0;
                QString kind;
                // Factor 100 means paid at the plain rate; 25 and 200 mark the Sunday premium and
                // double pay.
                double days = 0, hours = 0, factor = 100.0, amount = 0; // factor in per cent
                QVariant reference;
                if (date.dayOfWeek() == 7) {
                    if (m_random.chance(0.6)) {
                        conc = 9; // Sunday premium
                        days = 1;
                        factor = 25.0;
                        amount = p.sueldo * 0.25;
                    } else {
                        conc = 10; // work on the rest day
                        hours = 8;
                        factor = 200.0;
                        amount = p.sueldo * 2;
                    }
                } else {
                    // Weekday buckets out of 100: 108 at 25, lateness at 25, overtime at 28, 109
                    // at 8, 133 at 7, paid leave at 4 and 111 at 3. Concepts 133 and 107 leave the
                    // amount at zero.
                    const int draw = m_random.below(100);
                    if (draw < 25) {
                        conc = 108;
                        kind = QString::fromLatin1(m_random.pick(absenceKinds));
                        days = 1;
                        amount = p.sueldo;
                    } else if (draw < 50) {
                        conc = 120; // lateness, in hours
                        // Lateness comes in quarter hours from 0.25 to 1.5.
                        hours = m_random.between(1, 6) * 0.25;
                        amount = p.sueldo / 8.0 * hours;
                    } else if (draw < 78) {
                        conc = 11; // overtime
                        // Overtime comes in half hours from 1 to 4, at double the hourly rate.
                        hours = m_random.between(2, 8) * 0.5;
                        factor = 200.0;
                        amount = p.sueldo / 8.0 * hours * 2;
                    } else if (draw < 86) {
                        conc = 109;
                        days = 1;
                        // Only 109 and 111 carry a reference, which goes into incap_ref.
                        reference = QStringLiteral("IE%1").arg(m_random.between(100000, 999999));
                        amount = p.sueldo;
                    } else if (draw < 93) {
                        conc = 133;
                        kind = QString::fromLatin1(m_random.pick(permissionKinds));
                        days = 1;
                    } else if (draw < 97) {
                        conc = 107; // paid leave, in hours
                        hours = m_random.between(2, 8);
                    } else {
                        conc = 111;
                        days = 1;
                        reference = QStringLiteral("RT%1").arg(m_random.between(100000, 999999));
                        amount = p.sueldo;
                    }
                }
                // A few duplicated punches are marked as errors and never shown.
                const QString mark =
                    m_random.chance(0.03) ? QStringLiteral("ER") : QStringLiteral("RL");
                // The same id ties the raw punch, its payroll copy and any supervisor correction
                // together. It counts across all people, starting at 1.
                ++id;
                // The raw row keeps the incidence without an amount; the payroll copy below adds
                // the amount through money().
                original.add({id, Empresa, p.codigo, mark, conc, date, days, hours, reference,
                              factor, QVariant(), 0, period->periodo, p.tiponom, period->ayo,
                              QStringLiteral("S"), kind});
                nomina.add({id, Empresa, p.codigo, mark, conc, date, days, hours, money(amount),
                            factor, kind, period->periodo, p.tiponom, period->ayo});

                // Some incidences were already reviewed by the supervisor.
                if (mark == QLatin1String("RL") && m_random.chance(0.1)) {
                    // The note carries the supervisor's number as text, 0 when the person reports
                    // to no one.
                    const QString note = QString::number(p.supervisor);
                    // Here the supervisor adds concept 133 of kind C for one day to an incidence
                    // of concept 108.
                    if (conc == 108 && m_random.chance(0.3)) {
                        correcciones.add(
                            {id, 133, QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("S"),
                             1.0, 0.0, QStringLiteral("Agrego el concepto el supervidor ") + note});
                    } else if (isDaysKind(conc)) {
                        // Days-kind concepts get their days either cleared or confirmed as they
                        // were.
                        correcciones.add({id, 0, QVariant(), QStringLiteral("S"),
                                          QStringLiteral("S"), m_random.chance(0.5) ? 0.0 : days,
                                          0.0, note});
                    } else {
                        // Hour concepts get half their hours, e.g. 8 hours of rest-day work become
                        // 4.
                        correcciones.add({id, 0, QVariant(), QStringLiteral("S"),
                                          QStringLiteral("S"), 0.0, hours / 2.0, note});
                    }
                }
            }
        }
    }
    // Raw punches are flushed before the rows that refer to them by id.
    original.flush();
    nomina.flush();
    correcciones.flush();
}

} // namespace quor::gen
