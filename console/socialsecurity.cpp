/*
 * Supplies the social-security page with the employee's wage header and with the notices that
 * changed his wage, filtered by the page's month, bimester and year choosers. fromChoices turns
 * the choosers' texts into one MovementFilter. condition gives the SQL fragment and parameters
 * gives its bound values, in matching order. statement, printStatement and Movtos_Imss place that
 * fragment after the company and code conditions. The tables of month and bimester names map the
 * choosers' items to month numbers.
 */
#include "console/socialsecurity.h"

#include "app/appcontext.h"
#include "console/courses.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "reports/reportcatalogue.h"

namespace quor {

namespace {

const QString kAll = QStringLiteral("Todos");

} // namespace

MovementFilter MovementFilter::fromChoices(const QString& month, const QString& bimester,
                                           const QString& year)
{
    MovementFilter filter;
    if (month != kAll) {
        // For example, "Marzo" gives "03", which becomes Month 3. An unknown name gives an empty
        // text, toInt gives 0, and the filter stays as it was.
        if (const int number = SocialSecurityMoves::NumeroMes(month).toInt(); number > 0)
            filter = {Kind::Month, number, 0};
    }
    // Each later chooser overwrites the filter instead of merging with it, and that is how the
    // precedence between them is kept.
    if (bimester != kAll) {
        // For example, "Marzo-Abril" gives "3,4", and its first section makes month 3. An unknown
        // item gives "0", so the month is 0.
        const int first = SocialSecurityMoves::ObtenBimestre(bimester).section(u',', 0, 0).toInt();
        // An unknown item lists nothing, as a month 0 would.
        filter = {Kind::Bimester, first, 0};
    }
    // A year filter leaves the month at 0, and only the year feeds its bounds.
    if (year != kAll)
        filter = {Kind::Year, 0, year.toInt()};
    return filter;
}

QString MovementFilter::condition(const QString& column) const
{
    switch (kind) {
    case Kind::Month:
        // The column name is spliced into the text, while the month itself is always bound as a
        // value.
        return QStringLiteral(" AND month(%1) = ?").arg(column);
    case Kind::Bimester:
        // Two placeholders are written here: the bimester's first month and the one after it.
        return QStringLiteral(" AND month(%1) IN (?, ?)").arg(column);
    case Kind::Year:
        // A range on the date itself: no function on the column.
        return QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(column);
    case Kind::None:
        break;
    }
    return {};
}

QVariantList MovementFilter::parameters() const
{
    switch (kind) {
    case Kind::Month:
        return {month};
    case Kind::Bimester:
        // Month 0 binds (0, 0), which no date matches. Otherwise the first month 5, for example,
        // binds (5, 6).
        return {month, month == 0 ? 0 : month + 1};
    case Kind::Year:
        // Year Y binds 1 January of Y and 1 January of Y+1. The exclusive upper bound keeps any
        // time of day on 31 December inside the year.
        return {QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    case Kind::None:
        break;
    }
    return {};
}

QStringList SocialSecurityMoves::monthNames()
{
    return {QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
            QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
            QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
            QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
}

QStringList SocialSecurityMoves::bimesterNames()
{
    return {QStringLiteral("Enero-Febrero"),      QStringLiteral("Marzo-Abril"),
            QStringLiteral("Mayo-Junio"),         QStringLiteral("Julio-Agosto"),
            QStringLiteral("Septiembre-Octubre"), QStringLiteral("Noviembre-Diciembre")};
}

QStringList SocialSecurityMoves::yearItems()
{
    QStringList years;
    // A fixed span of forty-one items that does not depend on the current date.
    for (int year = 1990; year <= 2030; ++year)
        years << QString::number(year);
    return years;
}

QString SocialSecurityMoves::NumeroMes(const QString& month)
{
    const int index = monthNames().indexOf(month);
    // Padded to two digits: "Septiembre" sits at index 8 and gives "09".
    return index < 0 ? QString() : QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString SocialSecurityMoves::ObtenBimestre(const QString& bimester)
{
    const int index = bimesterNames().indexOf(bimester);
    // Index i gives months 2i+1 and 2i+2, so "Mayo-Junio" at index 2 gives "5,6".
    return index < 0 ? QStringLiteral("0")
                     : QStringLiteral("%1,%2").arg(2 * index + 1).arg(2 * index + 2);
}

QString SocialSecurityMoves::headerStatement()
{
    return QStringLiteral(
        "SELECT sueldo, factorsd, saldiaint FROM empleados WHERE empresa = ? AND codigo = ?");
}

std::optional<WageHeader> SocialSecurityMoves::loadHeader(Database& db, const QString& empresa,
                                                          const QString& codigo)
{
    // A rejected code returns none before any query is run, the same as a missing record.
    if (!isEmployeeCode(codigo))
        return std::nullopt;
    Recordset rs = db.query(headerStatement(), {sqlKey(empresa), sqlKey(codigo)});
    if (rs.eof())
        return std::nullopt;
    // The daily wage and the SDI are shown as stored (trimmed); only the factor is converted to a
    // number and formatted through the picture.
    return WageHeader{rs.field(0).trimmed(),
                      formatPicture(rs.field(1).toDouble(), QStringLiteral("99999.9999")).trimmed(),
                      rs.field(2).trimmed()};
}

QString SocialSecurityMoves::statement(const MovementFilter& filter)
{
    // Read through the notices' (empresa, codigo) index.
    return QStringLiteral("SELECT fch_mov, mov, saldiaint, mot_baja FROM avisos_imss"
                          " WHERE empresa = ? AND codigo = ? AND mov <> 'IM' AND origen <> 'VA'"
                          " AND sueldoant <> sueldo") +
           filter.condition(QStringLiteral("fch_mov")) + QStringLiteral(" ORDER BY fch_mov DESC");
}

QList<QStringList> SocialSecurityMoves::load(Database& db, const QString& empresa,
                                             const QString& codigo, const MovementFilter& filter)
{
    // A rejected code gives an empty list with no query.
    if (!isEmployeeCode(codigo))
        return {};
    // The filter's values follow the company and code, in the same order that its condition adds
    // placeholders after theirs.
    Recordset rs = db.query(statement(filter),
                            QVariantList{sqlKey(empresa), sqlKey(codigo)} + filter.parameters());
    QList<QStringList> rows;
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        rows.append({formatDate(rs.field(0).toDate()), rs.field(1).trimmed(), rs.field(2).trimmed(),
                     rs.field(3).trimmed()});
    return rows;
}

QStringList SocialSecurityMoves::headers()
{
    return {QStringLiteral("Fecha Movimiento"), QStringLiteral("Movimiento"),
            QStringLiteral("Salario Diario Integrado"), QStringLiteral("Motivo Baja")};
}

QList<int> SocialSecurityMoves::widths()
{
    return {139, 200, 142, 165};
}

QString SocialSecurityMoves::printStatement(const MovementFilter& filter)
{
    // Gives the catalogue's print statement the same filter, written against its "ai" alias.
    return ReportCatalogue::movementsStatement(filter.condition(QStringLiteral("ai.fch_mov")));
}

bool Movtos_Imss(Database& db, const QString& empresa, const QString& codigo,
                 const MovementFilter& filter)
{
    // The printout receives both the condition and its values, so it is narrowed the same way the
    // page's list is.
    return ReportCatalogue::forWorker(db, empresa, codigo)
        .Movtos_Imss({filter.condition(QStringLiteral("ai.fch_mov")), filter.parameters()});
}

} // namespace quor
