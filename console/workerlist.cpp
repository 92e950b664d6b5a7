/*
 * Loads a supervisor's worker list through a stored procedure and turns each record into a
 * WorkerRow. It also gives the texts the console shows around that list: the contract line, the
 * filter caption, the headers and the widths. Dates are read into QDate, and the payroll's blank
 * end date becomes a null date. That null date is what makes contractText report a permanent
 * contract.
 */
#include "console/workerlist.h"

#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"

namespace quor {

namespace {

// The payroll system writes 01/01/1900 for "no end date".
QDate contractEnd(const Field& field)
{
    const QDate date = field.toDate();
    // Mapping the blank date to a null QDate lets columns() leave it empty and lets contractText
    // treat it as having no end.
    return date == QDate(1900, 1, 1) ? QDate() : date;
}

} // namespace

QStringList WorkerRow::columns() const
{
    // Six texts in the same order as headers().
    return {codigo, nombre, paterno, materno, formatDate(inicio), formatDate(termino)};
}

QString WorkerList::codeText(const QVariant& value)
{
    // A null code shows as empty text.
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A numeric value that is not a string loses its fraction, so 1234.0 gives "1234". A string
    // such as "0012" is only trimmed, which keeps its leading zeros.
    if (ok && value.typeId() != QMetaType::QString)
        return QString::number(qlonglong(number));
    return value.toString().trimmed();
}

QList<WorkerRow> WorkerList::load(Database& db, const WorkerQuery& query)
{
    // The procedure gets six arguments in this order, with the filter passed as its integer value
    // (0, 1 or 2).
    Recordset rs = db.call(QStringLiteral("Supervisor_Extrae_Trabajadores"),
                           {sqlKey(query.supervisor), sqlKey(query.empresa), query.period,
                            query.year, query.payrollType, int(query.filter)});
    QList<WorkerRow> rows;
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        WorkerRow row;
        row.codigo = codeText(rs.value(0));
        row.nombre = rs.field(1).trimmed();
        row.paterno = rs.field(2).trimmed();
        row.materno = rs.field(3).trimmed();
        row.inicio = rs.field(4).toDate();
        row.termino = contractEnd(rs.field(5));
        rows.append(row);
    }
    return rows;
}

QString WorkerList::contractText(const QDate& inicio, const QDate& termino)
{
    // A missing start or end date means a permanent contract, and that includes an end date read
    // as 01/01/1900.
    if (!inicio.isValid() || !termino.isValid())
        return QStringLiteral("Contrato permanente");
    // The line break puts the two dates on a line of their own under the label.
    return QStringLiteral("Contrato del: \n") + formatDate(inicio) + QStringLiteral(" al ") +
           formatDate(termino);
}

QString WorkerList::filterCaption(WorkerFilter filter)
{
    switch (filter) {
    case WorkerFilter::WithIncidences:
        return QStringLiteral("VER TRABAJADORES CON INCIDENCIAS");
    case WorkerFilter::WithoutIncidences:
        return QStringLiteral("VER TRABAJADORES SIN INCIDENCIAS");
    // All, and any value outside the enum, fall through to the caption for every worker.
    case WorkerFilter::All:
        break;
    }
    return QStringLiteral("VER TODOS LOS TRABAJADORES");
}

QStringList WorkerList::headers()
{
    return {QStringLiteral("Codigo"),  QStringLiteral("Nombre"),     QStringLiteral("Paterno"),
            QStringLiteral("Materno"), QStringLiteral("Fch inicio"), QStringLiteral("Fch Termino")};
}

QList<int> WorkerList::widths()
{
    // Six widths, matching the six headers in order.
    return {78, 159, 142, 174, 81, 80};
}

} // namespace quor
