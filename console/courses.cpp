/*
 * Lists and prints one employee's training courses. isEmployeeCode gates the query on a numeric
 * code. load binds company, code and, optionally, the start-date bounds to the SQL from statement.
 * It reads each record by column name into eleven trimmed texts with dates formatted, and falls
 * back to one empty row when nothing matches. headers and widths cover only the first seven
 * columns the page shows, and printCourses passes the rows to the shared row printer with this
 * list's template and title.
 */
#include "console/courses.h"

#include "console/rowprint.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"

namespace quor {

bool isEmployeeCode(const QString& codigo)
{
    // The check rests on sqlKey turning a whole-number text into a LongLong; any other text, such
    // as the caption, comes back as another type.
    return sqlKey(codigo).typeId() == QMetaType::LongLong;
}

QString CourseList::statement(bool withStartRange)
{
    QString sql = QStringLiteral(
        "SELECT cp.idprogramacion, cc.clave, cc.nombre AS nombrecurso, cp.finicial, cp.ffinal,"
        " cp.tothoras, ci.nombre AS nombreinstructor, cp.idlugar, cep.calificacion, cep.codigo,"
        " concat(rtrim(e.ap_paterno), ' ', rtrim(e.ap_materno), ' ', rtrim(e.nombre))"
        " AS nombreempleado"
        " FROM capa_programacion AS cp"
        " LEFT JOIN capa_curso AS cc ON cp.empresa = cc.empresa AND cp.idcurso = cc.idcurso"
        " LEFT JOIN capa_instructor AS ci"
        " ON cp.empresa = ci.empresa AND cp.idInstructor = ci.idInstructor"
        " LEFT JOIN capa_empleadoprogramacion AS cep"
        " ON cp.empresa = cep.empresa AND cp.idprogramacion = cep.idprogramacion"
        " LEFT JOIN empleados AS e ON cep.empresa = e.empresa AND cep.codigo = e.codigo"
        " WHERE cep.empresa = ? AND cep.codigo = ?");
    // The upper bound is the day after the last one, so a start stored with a time of day on
    // the last day is still inside.
    if (withStartRange)
        sql += QStringLiteral(" AND cp.finicial >= ? AND cp.finicial < ?");
    return sql;
}

QList<QStringList> CourseList::load(Database& db, const QString& empresa, const QString& codigo,
                                    const std::optional<DateRange>& startRange)
{
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    QVariantList params{sqlKey(empresa), sqlKey(codigo)};
    if (startRange)
        params << startRange->bounds();
    Recordset rs = db.query(statement(startRange.has_value()), params);

    QList<QStringList> rows;
    // At least one slot is reserved because a placeholder is appended when nothing is read.
    rows.reserve(std::max(1, rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        // Columns are read by name, so the row order is set here rather than by the SELECT list:
        // clave and nombrecurso come first even though idprogramacion is selected first.
        auto text = [&rs](const char* name) { return rs.field(QLatin1String(name)).trimmed(); };
        auto date = [&rs](const char* name) {
            return formatDate(rs.field(QLatin1String(name)).toDate());
        };
        rows.append({text("clave"), text("nombrecurso"), date("finicial"), date("ffinal"),
                     text("calificacion"), text("idlugar"), text("tothoras"),
                     text("idprogramacion"), text("nombreinstructor"), text("codigo"),
                     text("nombreempleado")});
    }
    // No course found: one row of eleven empty texts keeps the list non-empty.
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

QStringList CourseList::placeholderRow()
{
    return emptyRow(kColumnCount);
}

QStringList CourseList::headers()
{
    return {QStringLiteral("Clave"),        QStringLiteral("Curso"),
            QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Fin"),
            QStringLiteral("Calificación"), QStringLiteral("Lugar"),
            QStringLiteral("Duración")};
}

QList<int> CourseList::widths()
{
    // Seven widths, matching headers and kShownColumns; the four trailing columns have none.
    return {67, 214, 81, 89, 94, 80, 63};
}

bool printCourses(const QList<QStringList>& rows)
{
    return printListedRows(CourseList::reportName(), CourseList::reportTitle(), rows);
}

} // namespace quor
