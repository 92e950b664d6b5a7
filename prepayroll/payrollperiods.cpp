/*
 * Builds the SQL for a supervisor's payroll types, for the periods of one payroll type and for the
 * company's capture switch, and turns their rows into the structures the pre-payroll page shows.
 * PayrollTypeTable keeps one slot per type code 1 to 6 plus the selector items and the rejected
 * codes; load() clears all three before filling them. The caption and item texts built here are
 * read back by position: codeOfItem reads the first character, periodNumberOfItem the first three
 * and yearOfPeriodItem the third " / " section. The loaders take only the first row of the stored
 * procedures' results and report an empty result through `found`.
 */
#include "prepayroll/payrollperiods.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"

namespace quor {

namespace {

// A null field gives an empty string instead of the field's text; any other value is trimmed.
QString dateText(const Field& field)
{
    return field.isNull() ? QString() : field.toString().trimmed();
}

// The company's active and closed periods (not those yet to open), with their payroll's name.
const char* const PeriodSelect =
    "SELECT 0 AS codigo, CAST(k.mes AS CHAR(2)) AS mes, k.periodo, k.tiponom, "
    "k.ayo_operacion, n.nomina FROM periodos AS k "
    "LEFT JOIN nominas AS n ON k.empresa = n.empresa AND k.tiponom = n.tiponom "
    "WHERE k.empresa = ? AND k.estatus <> '' ";

} // namespace

QString payrollTypesStatement()
{
    // Binds supervisor and then company, both inside the subquery. Because both joins are LEFT
    // JOINs, a type with no active period still gives one row with null period columns, and a type
    // with several active periods gives one row each.
    return QStringLiteral(
        "SELECT DISTINCT concat(CAST(a.tiponom AS VARCHAR(1)), ' .- ', rtrim(b.nomina)) AS "
        "cbonomina, a.tiponom, b.nomina, c.periodo, c.ayo_operacion, c.inicio, c.cierre, "
        "c.pago, c.dias_anticipados "
        // The supervisor's few payroll types first, from the keys index alone, and only then
        // their names and periods: not one join per worker of his.
        "FROM (SELECT DISTINCT empresa, tiponom FROM llaves WHERE supervisor = ? AND empresa = ?) "
        "AS a "
        "LEFT JOIN nominas AS b ON a.empresa = b.empresa AND a.tiponom = b.tiponom "
        "LEFT JOIN periodos AS c ON a.tiponom = c.tiponom AND a.empresa = c.empresa "
        "AND c.estatus = 'A' "
        "ORDER BY a.tiponom, c.ayo_operacion, c.periodo");
}

QString periodsOfTypeStatement()
{
    // PeriodSelect ends in a space, so the appended text can start with AND; binds company and
    // then type. The `n.uso = 'S'` test drops periods whose payroll has no nominas row or is not
    // in use.
    return QLatin1String(PeriodSelect) +
           QStringLiteral("AND k.tiponom = ? AND n.uso = 'S' "
                          "ORDER BY k.tiponom, k.ayo_operacion, k.periodo");
}

QString periodsOfTypeInYearStatement()
{
    // The same binds as periodsOfTypeStatement, with the operation year bound third.
    return QLatin1String(PeriodSelect) +
           QStringLiteral("AND k.tiponom = ? AND n.uso = 'S' AND k.ayo_operacion = ? "
                          "ORDER BY k.tiponom, k.ayo_operacion, k.periodo");
}

QString captureStatement()
{
    // A null switch reads as 0, so it counts as not authorised; a company with no row at all is
    // handled by captureAuthorised.
    return QStringLiteral("SELECT coalesce(autorizacaptura, 0) AS "
                          "autorizacaptura FROM relojCfg WHERE empresa = ?");
}

void PayrollTypeTable::clear()
{
    // Resetting every slot means entry() for a code the latest load did not return gives a default
    // slot with code 0, not stale data.
    m_entries.fill(PayrollTypeEntry{});
    m_items.clear();
    m_rejected.clear();
}

void PayrollTypeTable::load(Database& db, const QString& supervisor, const QString& empresa)
{
    clear();
    // The values are bound in the order of the statement's two placeholders.
    Recordset rs = db.query(payrollTypesStatement(), {sqlKey(supervisor), sqlKey(empresa)});
    for (; !rs.eof(); rs.moveNext()) {
        const int code = rs.field(QStringLiteral("tiponom")).toInt();
        // For example, rows with code 0 or 7 have no slot; each such code is recorded once however
        // many rows carry it.
        if (code < 1 || code > TypeCount) {
            if (!m_rejected.contains(code))
                m_rejected.append(code);
            continue;
        }
        // A type with several active periods keeps the last one, as the selector lists each.
        PayrollTypeEntry& e = m_entries[code - 1];
        e.code = code;
        e.name = rs.field(QStringLiteral("nomina")).trimmed();
        e.start = rs.field(QStringLiteral("inicio")).toDate();
        e.close = rs.field(QStringLiteral("cierre")).toDate();
        e.payment = rs.field(QStringLiteral("pago")).toDate();
        e.period = rs.field(QStringLiteral("periodo")).toInt();
        e.year = rs.field(QStringLiteral("ayo_operacion")).toInt();
        e.daysInAdvance = rs.field(QStringLiteral("dias_anticipados")).value();
        m_items.append(rs.field(QStringLiteral("cbonomina")).toString());
    }
}

const PayrollTypeEntry* PayrollTypeTable::entry(int code) const
{
    // A code in range always gets a slot pointer, even when load found no row for it, so callers
    // check the slot's code.
    if (code < 1 || code > TypeCount)
        return nullptr;
    return &m_entries[code - 1];
}

int PayrollTypeTable::codeOfItem(const QString& item)
{
    // The selector item starts with tiponom cast to one character, so "3 .- name" gives 3; an
    // empty item, or one starting with a non-digit, gives 0.
    if (item.isEmpty() || !item.at(0).isDigit())
        return 0;
    return item.at(0).digitValue();
}

QString periodCaption(const PayrollTypeEntry& entry)
{
    return QStringLiteral("Periodo número: ") + padLeft(QString::number(entry.period), 2) +
           QStringLiteral(" ") + QStringLiteral("Del ") + formatDate(entry.start) +
           QStringLiteral(" al ") + formatDate(entry.close) + QStringLiteral(" Pago :") +
           formatDate(entry.payment);
}

QString periodItem(int period, const QString& payrollName, int year)
{
    // Period 7 with name " X " gives "007 / X / " followed by the year; the fixed three digits let
    // periodNumberOfItem take left(3).
    return padLeft(QString::number(period), 3, QLatin1Char('0')) + QStringLiteral(" / ") +
           payrollName.trimmed() + QStringLiteral(" / ") + QString::number(year);
}

int yearOfPeriodItem(const QString& item)
{
    // Section 2 is the text after the second " / "; an item with fewer sections gives an empty
    // string, which toInt turns into 0.
    return item.section(QStringLiteral(" / "), 2, 2).trimmed().toInt();
}

PeriodChoices loadPeriodsOfType(Database& db, const QString& empresa, const QString& payrollType)
{
    PeriodChoices choices;
    Recordset rs = db.query(periodsOfTypeStatement(), {sqlKey(empresa), sqlKey(payrollType)});
    // Rows come ordered by type, year and period, so each year appears as one run and one
    // comparison with the previous year adds it once.
    int lastYear = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // These positions follow PeriodSelect's column order: 2 is periodo, 4 is ayo_operacion and
        // 5 is nomina.
        const int year = rs.field(4).toInt();
        if (year != lastYear) {
            choices.years.append(QString::number(year));
            lastYear = year;
        }
        choices.periods.append(periodItem(rs.field(2).toInt(), rs.field(5).toString(), year));
    }
    return choices;
}

QStringList loadPeriodsOfTypeIn(Database& db, const QString& empresa, const QString& payrollType,
                                const QString& year)
{
    QStringList items;
    Recordset rs = db.query(periodsOfTypeInYearStatement(),
                            {sqlKey(empresa), sqlKey(payrollType), sqlKey(year)});
    for (; !rs.eof(); rs.moveNext())
        items.append(periodItem(rs.field(2).toInt(), rs.field(5).toString(), rs.field(4).toInt()));
    return items;
}

ActivePeriod loadActivePeriod(Database& db, const QString& empresa, const QString& payrollType)
{
    ActivePeriod active;
    Recordset rs =
        db.call(QStringLiteral("ExtraerPeriodoactivo"), {sqlKey(empresa), sqlKey(payrollType)});
    // With no row, `found` stays false and the other members keep their defaults.
    if (rs.eof())
        return active;
    active.found = true;
    active.period = rs.field(0).toInt();
    active.year = rs.field(2).toInt();
    active.start = rs.field(5).toDate();
    active.close = rs.field(6).toDate();
    active.payment = rs.field(7).toDate();
    return active;
}

QString activePeriodCaption(const QString& payrollType, const QString& payrollName,
                            const ActivePeriod& period)
{
    return QStringLiteral("Nómina/periodo actual :") + padLeft(payrollType, 1) +
           QStringLiteral(".- ") + payrollName + QStringLiteral("/ Periodo no. ") +
           formatPicture(period.period, QStringLiteral("999")) + QStringLiteral(" inicio :") +
           formatDate(period.start) + QStringLiteral(" termino: ") + formatDate(period.close) +
           QStringLiteral(" pago:") + formatDate(period.payment);
}

CurrentPeriod currentPeriodOf(const ActivePeriod& period, const QString& payrollType)
{
    // The period number becomes text through the "999" picture, as in the captions.
    return CurrentPeriod{period.start, period.close, payrollType, period.year,
                         formatPicture(period.period, QStringLiteral("999"))};
}

ChosenPeriod loadChosenPeriod(Database& db, const QString& empresa, const QString& payrollType,
                              const QString& period, const QString& year)
{
    ChosenPeriod chosen;
    Recordset rs = db.call(QStringLiteral("ExtraerPeriodo"),
                           {sqlKey(empresa), sqlKey(payrollType), sqlKey(period), sqlKey(year)});
    if (rs.eof())
        return chosen;
    chosen.found = true;
    chosen.period = rs.field(0).toInt();
    chosen.payrollType = rs.field(1).trimmed();
    chosen.payrollName = rs.field(2).trimmed();
    chosen.status = rs.field(3).trimmed();
    chosen.startText = dateText(rs.field(4));
    chosen.closeText = dateText(rs.field(5));
    chosen.paymentText = dateText(rs.field(6));
    chosen.firstDay = rs.field(7).toDate();
    // The first dates come by position as text and as a date, while start and close are read by
    // column name.
    chosen.start = rs.field(QStringLiteral("inicio")).toDate();
    chosen.close = rs.field(QStringLiteral("cierre")).toDate();
    return chosen;
}

QString chosenPeriodCaption(const ChosenPeriod& period)
{
    // Only a status starting with 'A' reads as active; any other status, including an empty one,
    // is captioned as closed.
    const QString state = period.status.startsWith(QLatin1Char('A')) ? QStringLiteral("ACTIVO")
                                                                     : QStringLiteral("CERRADO");
    return QStringLiteral("Nómina/periodo ") + state + QStringLiteral(" :") +
           padLeft(period.payrollType, 1) + QStringLiteral(".- ") + period.payrollName +
           QStringLiteral("/ Periodo no. ") + formatPicture(period.period, QStringLiteral("999")) +
           QStringLiteral(" inicio :") + period.startText + QStringLiteral(" termino: ") +
           period.closeText + QStringLiteral(" pago:") + period.paymentText;
}

QString periodNumberOfItem(const QString& item)
{
    // The inverse of periodItem: "007 / X / year" gives "007", and an item whose first three
    // characters are blank gives an empty string.
    const QString number = item.left(3);
    return number.trimmed().isEmpty() ? QString() : number;
}

GridEditability editabilityFor(const ChosenPeriod& period, bool lSugerir)
{
    // A closed period allows no editing at all; an open one is editable, and amounts are typed
    // only when lSugerir is false.
    if (period.isClosed())
        return {false, false};
    return {true, !lSugerir};
}

bool captureAuthorised(Database& db, const QString& empresaSuper)
{
    Recordset rs = db.query(captureStatement(), {sqlKey(empresaSuper)});
    // A company without a relojCfg row is treated as authorised.
    if (rs.eof())
        return true;
    // The coalesced column is 0 for a null switch, and that reads as false.
    return rs.field(0).toBool();
}

QString captureClosedNotice()
{
    return QStringLiteral(
        "El tiempo limite de captura para la prenomina ha expirado, si le falto capturar o "
        "modificar alguna incidenca favor de reportarla al personal de nominas.");
}

} // namespace quor
