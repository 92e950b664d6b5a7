/*
 * Writes supervisor actions to the bitacoraSupervisor table and reads one employee's week back.
 * record turns absent values into SQL nulls and cuts texts to fixed lengths. weekOf selects rows
 * by their dia column, or by fecha for rows with no dia, newest first. The workstation name is
 * kept process-wide and read from the host name on first use unless setWorkstation sets it.
 */
#include "prepayroll/audittrail.h"

#include "data/database.h"
#include "data/sqlkey.h"

#include <QSysInfo>
#include <cmath>

namespace quor {

namespace {

QString& workstationName()
{
    // An empty name, including one passed to setWorkstation, makes the next workstation() call
    // read the host name again.
    static QString name;
    return name;
}

QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QString AuditTrail::workstation()
{
    QString& name = workstationName();
    if (name.isEmpty())
        name = QSysInfo::machineHostName().left(64);
    return name;
}

void AuditTrail::setWorkstation(const QString& name)
{
    workstationName() = name;
}

bool AuditTrail::reasonWanted(double authorised, double reported, double stored)
{
    constexpr double Epsilon = 1e-6;
    // True only when the authorised amount is below the reported one and also differs from the
    // stored one. Authorised 6, reported 8, stored 8 asks for a reason. Stored 6 does not, and
    // neither does authorised 8.
    return authorised < reported - Epsilon && std::abs(authorised - stored) > Epsilon;
}

QString AuditTrail::quantityText(double value)
{
    // Rounds to four decimals, then drops trailing zeros and a bare point. 2.5 gives "2.5000" and
    // then "2.5". A value of -0.00001 gives "-0.0000", is cut to "-0", and is returned as "0".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void AuditTrail::record(Database& db, const AuditEntry& entry)
{
    // A day that is not valid, a clockId of zero or less and a negative conceptNo become null.
    // before and after keep 60 characters and the trimmed reason keeps 250; any of them left empty
    // is stored as null.
    db.execute(QStringLiteral("INSERT INTO bitacoraSupervisor (empresa, supervisor, estacion,"
                              " codigo, dia, idoriginal, accion, concepto, anterior, nuevo, motivo)"
                              " VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
               {sqlKey(entry.empresa), entry.supervisor.trimmed(), workstation(),
                sqlKey(entry.employeeCode), entry.day.isValid() ? QVariant(entry.day) : QVariant(),
                entry.clockId > 0 ? QVariant(entry.clockId) : QVariant(), entry.action,
                entry.conceptNo >= 0 ? QVariant(entry.conceptNo) : QVariant(),
                orNull(entry.before.left(60)), orNull(entry.after.left(60)),
                orNull(entry.reason.trimmed().left(250))});
}

QList<AuditRecord> AuditTrail::weekOf(Database& db, const QString& empresa,
                                      const QString& employeeCode, const QDate& firstDay)
{
    QList<AuditRecord> rows;
    if (!firstDay.isValid())
        return rows;
    const QDate end = firstDay.addDays(7); // the day after the last: dates with a time fit
    Recordset rs = db.query(
        QStringLiteral("SELECT fecha, supervisor, estacion, dia, accion, concepto, anterior,"
                       " nuevo, motivo FROM bitacoraSupervisor"
                       " WHERE empresa=? AND codigo=? AND ((dia >= ? AND dia < ?)"
                       " OR (dia IS NULL AND fecha >= ? AND fecha < ?))"
                       " ORDER BY fecha DESC, idbitacora DESC"),
        {sqlKey(empresa), sqlKey(employeeCode), firstDay, end, firstDay, end});
    for (; !rs.eof(); rs.moveNext()) {
        AuditRecord r;
        r.when = rs.value(0).toDateTime();
        r.supervisor = rs.value(1).toString().trimmed();
        r.workstation = rs.value(2).toString().trimmed();
        r.day = rs.value(3).toDate();
        r.action = rs.value(4).toString().trimmed();
        // conceptNo stays a QVariant, so a null concept column is not turned into 0.
        r.conceptNo = rs.value(5);
        r.before = rs.value(6).toString().trimmed();
        r.after = rs.value(7).toString().trimmed();
        r.reason = rs.value(8).toString().trimmed();
        rows << r;
    }
    return rows;
}

} // namespace quor
