/*
 * Serves the schedule window for one company and supervisor over a shared Database. Item texts put
 * the schedule number and the employee code in fixed-width prefixes, which scheduleOf and codeOf
 * read back. The statements use one placeholder per bound value, and move() runs them in slices
 * inside a single transaction, writing an audit entry for each worker whose schedule changes.
 */
#include "prepayroll/schedules.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "prepayroll/audittrail.h"

namespace quor {

QString Schedules::scheduleItemText(int schedule, const QString& name)
{
    // The "999" picture puts the number in the first three characters, which is what scheduleOf
    // reads.
    return formatPicture(schedule, QStringLiteral("999")) + QStringLiteral(".-") + name;
}

QString Schedules::employeeItemText(const QVariant& code, const QString& fullName)
{
    // The code is padded to eight characters so that codeOf's left(8) recovers it; two spaces then
    // separate the name.
    return padLeft(code.toString().trimmed(), 8) + QStringLiteral("  ") + fullName;
}

QStringList Schedules::scheduleItems() const
{
    QStringList items;
    Recordset rs =
        m_db.query(QStringLiteral("SELECT horario, nombre FROM horarios_catalogo WHERE empresa=?"
                                  " ORDER BY horario"),
                   {sqlKey(m_empresa)});
    for (; !rs.eof(); rs.moveNext())
        items << scheduleItemText(rs.field(0).toInt(), rs.field(1).toString());
    return items;
}

QString Schedules::employeesStatement(int schedule)
{
    // Schedule 0 matches a null or zero horario and adds no placeholder, so callers bind two
    // values for it and three for any other schedule.
    return QStringLiteral("SELECT a.codigo, concat(rtrim(a.ap_paterno),' ',rtrim(a.ap_materno),' ',"
                          "rtrim(a.nombre)) AS nombre"
                          " FROM empleados AS a"
                          " LEFT JOIN llaves AS b ON a.codigo=b.codigo AND a.empresa=b.empresa"
                          " WHERE a.empresa=? AND a.activo='S' AND b.supervisor=? AND %1"
                          " ORDER BY a.codigo")
        .arg(schedule == 0 ? QStringLiteral("(b.horario IS NULL OR b.horario=0)")
                           : QStringLiteral("b.horario=?"));
}

QString Schedules::moveStatement(qsizetype count)
{
    // One mark per code: a count of 3 gives "IN (?,?,?)". move() never calls this with 0, because
    // it returns early on an empty list and its slices are never empty.
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("UPDATE llaves SET horario=? WHERE empresa=?"
                          " AND supervisor=? AND codigo IN (%1)")
        .arg(marks.join(QLatin1Char(',')));
}

QString Schedules::currentStatement(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT codigo, coalesce(horario,0) FROM llaves WHERE empresa=?"
                          " AND supervisor=? AND codigo IN (%1)")
        .arg(marks.join(QLatin1Char(',')));
}

QStringList Schedules::employeeItems(int schedule) const
{
    QStringList items;
    Recordset rs =
        m_db.query(employeesStatement(schedule),
                   schedule == 0 ? QVariantList{sqlKey(m_empresa), sqlKey(m_supervisor)}
                                 : QVariantList{sqlKey(m_empresa), sqlKey(m_supervisor), schedule});
    for (; !rs.eof(); rs.moveNext())
        items << employeeItemText(rs.field(0).value(), rs.field(1).toString());
    return items;
}

int Schedules::move(const QStringList& employeeCodes, int schedule)
{
    // An empty list returns 0 without opening a transaction.
    if (employeeCodes.isEmpty())
        return 0;
    // In slices, as SQL Server takes at most about 2,100 parameters per statement; all of
    // them in one transaction so that a failure moves nobody.
    constexpr int Slice = 500;
    int changed = 0;
    Transaction tx(m_db);
    // For example, 1,200 codes run as slices of 500, 500 and 200, each with one read and one
    // update.
    for (qsizetype from = 0; from < employeeCodes.size(); from += Slice) {
        const QStringList slice = employeeCodes.mid(from, Slice);
        QVariantList keys{sqlKey(m_empresa), sqlKey(m_supervisor)};
        for (const QString& code : slice)
            keys << sqlKey(code);
        // The schedules before the move, for the audit of each worker whose schedule changes.
        QList<std::pair<QString, int>> before;
        // Read before the update so that the old schedules are still there; a code with no llaves
        // row for this supervisor returns no row and gets no audit entry.
        Recordset rs = m_db.query(currentStatement(slice.size()), keys);
        for (; !rs.eof(); rs.moveNext())
            before.append({rs.field(0).toString().trimmed(), rs.field(1).toInt()});
        // The schedule goes first to match the `horario=?` placeholder; `changed` sums the counts
        // that execute reports for each slice.
        changed += m_db.execute(moveStatement(slice.size()), QVariantList{schedule} + keys);
        for (const auto& [code, old] : before) {
            // Workers already on the target schedule are updated but not audited.
            if (old == schedule)
                continue;
            AuditEntry entry;
            entry.empresa = m_empresa;
            entry.supervisor = m_supervisor;
            entry.employeeCode = code;
            entry.action = AuditTrail::scheduleMoved();
            entry.before = QString::number(old);
            entry.after = QString::number(schedule);
            AuditTrail::record(m_db, entry);
        }
    }
    // Reached only after every slice's update and audit entries have succeeded.
    tx.commit();
    return changed;
}

} // namespace quor
