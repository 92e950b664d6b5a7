/*
 * Loads the four parts of an employee's résumé held in the applicant tables and describes their
 * columns for display. Each Carga method pairs its statement with the shared loadList. loadList
 * queries only for a numeric code, binds code before company, converts each record with the given
 * row function and pads an empty result with one row of blanks sized to the list. Experience
 * reformats its two dates, while the other lists keep every column as trimmed text.
 * PrintPrintaformRequest passes the pairs on to the worker report catalogue.
 */
#include "console/curriculum.h"

#include "app/appcontext.h"
#include "console/courses.h"
#include "console/rowprint.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "reports/reportcatalogue.h"

namespace quor {

namespace {

// Runs a list statement bound to code and company; each row through toRow.
template <typename ToRow>
QList<QStringList> loadList(Database& db, const QString& sql, const QString& empresa,
                            const QString& codigo, int columns, ToRow toRow)
{
    QList<QStringList> rows;
    if (isEmployeeCode(codigo)) {
        // Code is bound before company, the order every statement here uses in its WHERE clause.
        Recordset rs = db.query(sql, {sqlKey(codigo), sqlKey(empresa)});
        rows.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext())
            rows.append(toRow(rs));
    }
    // Covers both a non-numeric code and a query with no rows; for example, columns 3 gives three
    // empty texts.
    if (rows.isEmpty())
        rows.append(emptyRow(columns));
    return rows;
}

// Takes every selected column in order, so the row holds as many texts as the statement selects.
QStringList texts(const Recordset& rs)
{
    QStringList row;
    row.reserve(rs.fieldCount());
    for (int column = 0; column < rs.fieldCount(); ++column)
        row << rs.field(column).trimmed();
    return row;
}

} // namespace

QString Curriculum::experienceStatement()
{
    return QStringLiteral(
        "SELECT e.fchinicio, e.fchtermino, e.empresa, e.domicilio, e.telefono, e.puesto,"
        " e.ult_sueldo, e.separacion, e.jefe, e.pto_jefe, e.informes, e.pri_sueldo"
        " FROM rhcatalogo AS c, rhsolicita AS s, rhempleos AS e"
        " WHERE c.codigo = ? AND c.empresa = ? AND s.idcatalogo = c.idcatalogo"
        " AND s.idsolicitudes = e.idsolicitudes ORDER BY e.fchinicio");
}

QList<QStringList> Curriculum::CargaExperiencia(Database& db, const QString& empresa,
                                                const QString& codigo)
{
    // The twelve blanks match the twelve selected columns; after texts fills the row, its first
    // two entries are replaced by formatted dates.
    return loadList(db, experienceStatement(), empresa, codigo, 12, [](const Recordset& rs) {
        QStringList row = texts(rs);
        row[0] = formatDate(rs.field(0).toDate());
        row[1] = formatDate(rs.field(1).toDate());
        return row;
    });
}

QString Curriculum::languageStatement()
{
    return QStringLiteral("SELECT ci.rhidioma FROM rhcatalogo AS c, rhsolicita AS s,"
                          " rhidioma AS i, rhcat_idio AS ci"
                          " WHERE c.codigo = ? AND c.empresa = ? AND s.idcatalogo = c.idcatalogo"
                          " AND s.idsolicitudes = i.idsolicitudes"
                          " AND i.idcat_idio = ci.idcat_idio");
}

QList<QStringList> Curriculum::CargaIdiomas(Database& db, const QString& empresa,
                                            const QString& codigo)
{
    // The function texts serves directly as the row converter, since it takes a Recordset and
    // returns the row.
    return loadList(db, languageStatement(), empresa, codigo, 1, texts);
}

QString Curriculum::skillStatement()
{
    return QStringLiteral("SELECT e.descripcion, t.tipocon FROM rhcatalogo AS c,"
                          " rh_relconcat AS r, rh_conocimiento AS e, rh_tiposcon AS t"
                          " WHERE c.codigo = ? AND c.empresa = ? AND c.idcatalogo = r.idcatalogo"
                          " AND r.id_conocimiento = e.id_conocimiento AND e.idtipo = t.idtipo"
                          " ORDER BY e.descripcion");
}

QList<QStringList> Curriculum::CargaHabilidades(Database& db, const QString& empresa,
                                                const QString& codigo)
{
    // Two blanks for the two selected columns, description and knowledge type.
    return loadList(db, skillStatement(), empresa, codigo, 2, texts);
}

QString Curriculum::educationStatement()
{
    return QStringLiteral(
        "SELECT n.nivel, ca.carrera, es.escuela FROM rhcatalogo AS c, rhsolicita AS s,"
        " rhestudios AS e, rhnivel AS n, rhescuelas AS es, rhcarreras AS ca"
        " WHERE c.codigo = ? AND c.empresa = ? AND s.idcatalogo = c.idcatalogo"
        " AND s.idsolicitudes = e.idsolicitudes AND e.idnivel = n.idnivel"
        " AND e.idescuela = es.idescuela AND e.idcarreras = ca.idcarreras"
        " ORDER BY ca.carrera");
}

QList<QStringList> Curriculum::CargaEducacion(Database& db, const QString& empresa,
                                              const QString& codigo)
{
    // Three blanks for level, career and school.
    return loadList(db, educationStatement(), empresa, codigo, 3, texts);
}

QStringList Curriculum::experienceHeaders()
{
    return {
        QStringLiteral("Fecha Inicio"),  QStringLiteral("Fecha Termino"), QStringLiteral("Empresa"),
        QStringLiteral("Domicilio"),     QStringLiteral("Telefono"),      QStringLiteral("Puesto"),
        QStringLiteral("Ultimo Sueldo"), QStringLiteral("Separación"),    QStringLiteral("Jefe"),
        QStringLiteral("Puesto Jefe"),   QStringLiteral("Informes"),      QStringLiteral("Sueldo")};
}

QList<int> Curriculum::experienceWidths()
{
    // Twelve widths, one per experience header in the same order.
    return {80, 89, 121, 119, 104, 86, 92, 83, 58, 90, 80, 72};
}

QStringList Curriculum::languageHeaders()
{
    return {QStringLiteral("Idioma")};
}

QList<int> Curriculum::languageWidths()
{
    return {140};
}

QStringList Curriculum::skillHeaders()
{
    return {QStringLiteral("Habilidad"), QStringLiteral("Tipo")};
}

QList<int> Curriculum::skillWidths()
{
    return {133, 82};
}

QStringList Curriculum::educationHeaders()
{
    return {QStringLiteral("Nivel"), QStringLiteral("Carrera"), QStringLiteral("Escuela")};
}

QList<int> Curriculum::educationWidths()
{
    return {81, 128, 77};
}

bool PrintPrintaformRequest(Database& db, const QString& empresa,
                            const QList<QPair<QVariant, QVariant>>& pairs)
{
    // Builds the company's worker catalogue with an empty second argument and leaves the staging
    // and the printing to its method.
    return ReportCatalogue::forWorker(db, empresa, {}).PrintPrintaformRequest(pairs);
}

} // namespace quor
