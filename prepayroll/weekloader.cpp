/*
 * Loads seven days of one worker's clock incidences, starting at firstDay, with the supervisor's
 * corrections laid over the clock's values. One cached SQL text joins relojnom with relojSuper,
 * the concept catalogue and conc133. load() binds the context's period, worker, company, type and
 * year, then fills a WeekView with day labels, previous/next flags and at most one absence cell
 * and one payment cell per day.
 */
#include "prepayroll/weekloader.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "prepayroll/conceptclass.h"

namespace quor {

namespace {

// The name of a concept: the sub-kinds of 108 have their own names, 133's come from
// conc133 by the record's letter, the rest from the concept catalogue.
QString conceptNameCase(const QString& rec, const QString& sub, const QString& cat)
{
    // %1 is the incidence row's alias, %2 the conc133 alias and %3 the catalogue alias; each is
    // repeated in every WHEN.
    return QStringLiteral(
               "CASE WHEN %1.nu_conc=108 AND %1.tipo='P' THEN 'PERMISO SIN GOCE DE SUELDO'"
               " WHEN %1.nu_conc=108 AND %1.tipo='S' THEN 'SUSPENCION DICIPLINARIA'"
               " WHEN %1.nu_conc=108 AND %1.tipo='T' THEN 'DESCUENTO PARO TECNICO'"
               " WHEN %1.nu_conc=133 THEN %2.descripcion ELSE %3.concepto END")
        .arg(rec, sub, cat);
}

} // namespace

QString WeekLoader::weekQuery()
{
    // The supervisor's concept and quantities replace the clock's where he set them; a
    // correction with concept 0 keeps the clock's concept.
    static const QString sql =
        QStringLiteral(
            "SELECT a.idoriginal,"
            " CASE coalesce(b.nu_conc,999) WHEN 0 THEN a.nu_conc WHEN 999 THEN a.nu_conc"
            " ELSE b.nu_conc END AS num_conc,"
            " a.fecha,"
            " CASE coalesce(b.diassuperv,999) WHEN 999 THEN a.dias ELSE b.diassuperv END AS dias,"
            " CASE coalesce(b.horassuperv,999) WHEN 999 THEN a.horas ELSE b.horassuperv END AS "
            "horas,"
            " (SELECT sum(r.importe) FROM relojnom AS r WHERE r.idoriginal=a.idoriginal) AS "
            "importe,"
            " CASE coalesce(b.nu_conc,999) WHEN 999 THEN %1 WHEN 0 THEN %1 ELSE %2 END AS concepto,"
            " b.diassuperv, a.dias AS diasok, a.horas AS horasok, a.importe AS importeok,"
            " b.idoriginal, b.nu_conc, b.tipo, b.horassuperv, b.observaciones"
            " FROM relojnom AS a"
            " LEFT JOIN relojSuper AS b ON a.idoriginal=b.idoriginal"
            " LEFT JOIN conceptos AS c ON a.empresa=c.empresa AND a.nu_conc=c.num_conc"
            " LEFT JOIN conceptos AS d ON a.empresa=d.empresa AND b.nu_conc=d.num_conc"
            " LEFT JOIN conc133 AS p ON a.empresa=p.empresa AND a.nu_conc=p.num_conc AND "
            "a.tipo=p.Marca"
            " LEFT JOIN conc133 AS o ON a.empresa=o.empresa AND a.nu_conc=o.num_conc AND "
            "b.tipo=o.Marca"
            " WHERE a.marca<>'ER' AND a.periodo=? AND a.codigo=? AND a.empresa=? AND a.tiponom=?"
            " AND a.ayo_operacion=? AND a.fecha>=? AND a.fecha<?"
            " ORDER BY a.fecha, a.idoriginal")
            .arg(conceptNameCase(QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("c")),
                 conceptNameCase(QStringLiteral("b"), QStringLiteral("o"), QStringLiteral("d")));
    return sql;
}

QVariantList WeekLoader::weekParameters(const PrenominaContext& context, const QDate& firstDay)
{
    // In the order of the placeholders; the end bound firstDay+7 is exclusive, so `a.fecha<?`
    // keeps exactly seven days.
    return {context.periodNumber.trimmed().toInt(),
            sqlKey(context.employeeCode),
            sqlKey(context.empresa),
            context.payrollType.trimmed().toInt(),
            context.operationYear,
            firstDay,
            firstDay.addDays(7)};
}

QString WeekLoader::dayLabel(const QDate& date)
{
    static const char* const names[] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                        "Viernes", "Sábado", "Domingo"};
    // dayOfWeek runs from 1 for Monday, hence the minus one; the 3rd of a month falling on a
    // Wednesday gives "03.- Miércoles".
    return padLeft(QString::number(date.day()), 2, QLatin1Char('0')) + QStringLiteral(".- ") +
           QString::fromUtf8(names[date.dayOfWeek() - 1]);
}

WeekView WeekLoader::load(const PrenominaContext& context, const QDate& firstDay) const
{
    WeekView view;
    view.firstDay = firstDay;
    // Previous is offered when the week starts after the period's start, and next when its last
    // day, firstDay+6, is before the period's close.
    view.showPrevious = firstDay > context.periodStart;
    view.showNext = firstDay.addDays(6) < context.periodClose;
    for (int k = 0; k < 7; ++k)
        view.dayLabels[k] = dayLabel(firstDay.addDays(k));

    Recordset rs = m_db.query(weekQuery(), weekParameters(context, firstDay));
    // Rows come by date and id: a later incidence of the same day and class replaces an
    // earlier one on screen, as only one row per day and class fits the grid.
    for (; !rs.eof(); rs.moveNext()) {
        const QDate date = rs.field(2).toDate();
        const qint64 day = firstDay.daysTo(date);
        // Only offsets 0 to 6 address the seven slots; any other date is skipped.
        if (day < 0 || day > 6)
            continue;
        const int code = rs.field(1).toInt();
        const QString name = rs.field(6).toString();
        IncidenceCell cell;
        cell.id = rs.field(0).value().toLongLong();
        // Code 5 is formatted with the "999" picture and then followed by its name, or by "No
        // existe el concepto" when the joins found no name.
        cell.conceptName = formatPicture(code, QStringLiteral("999")) + QLatin1Char(' ') +
                           (name.isEmpty() ? QStringLiteral("No existe el concepto") : name);
        cell.amount = rs.field(5).toDouble();
        cell.loaded =
            CorrectionState::fromColumns(!rs.field(11).isNull(), rs.value(12), rs.value(13),
                                         rs.value(7), rs.value(14), rs.value(15));
        const bool absence = conceptclass::isAbsence(code);
        const bool days =
            absence ? conceptclass::isDaysKindAbsence(code) : conceptclass::isDaysKindPayment(code);
        // Columns 3 and 4 already hold the supervisor's days or hours where he set them; the
        // concept's class decides which of the two is used.
        cell.stored = days ? rs.field(3).toDouble() : rs.field(4).toDouble();
        // With lSugerir, the authorised quantity starts as the stored one.
        if (context.lSugerir)
            cell.authorised = cell.stored;
        if (absence) {
            // An absence shows the clock's own days or hours from columns 8 and 9 as reported.
            cell.reported = days ? rs.field(8).toDouble() : rs.field(9).toDouble();
            view.absences[day] = cell;
        } else {
            // An hour payment shows the corrected hours as reported, as it always has.
            cell.reported = days ? rs.field(8).toDouble() : rs.field(4).toDouble();
            view.payments[day] = cell;
        }
    }
    return view;
}

} // namespace quor
