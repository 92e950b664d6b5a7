/*
 * Builds and runs the queries behind the console's loan pages: savings-fund loans, the
 * housing-fund credit, and other loans and deductions, plus the items of the concept and period
 * choosers. Each list load first checks the worker code with isEmployeeCode. It then binds its
 * keys and optional filters in the same order its statement appends placeholders, and turns each
 * row into trimmed texts. A list that ends empty gets one placeholder row, so the grid is never
 * blank. The chooser items feed back into OtherLoansFilter through conceptOfItem and periodOfItem.
 */
#include "console/loans.h"

#include "app/appcontext.h"
#include "console/rowprint.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "reports/reportcatalogue.h"

namespace quor {

namespace {

// This is the last item of both chooser lists; conceptOfItem maps it to no filter.
const QString kAllItems = QStringLiteral("TODOS");

// A loan column is null when the employee has no joined loan, and it then shows as a formatted
// zero instead of an empty text.
QString amount(const Field& field)
{
    return field.isNull() ? displayText(0.0) : field.trimmed();
}

} // namespace

QString SavingsFundLoans::statement(bool withRange)
{
    QString sql = QStringLiteral(
        "SELECT e.codigo, concat(e.nombre, ' ', e.ap_paterno, ' ', e.ap_materno)"
        " AS nombreempleado, p.fecha, p.credito, p.abono, p.saldo, p.numcredito, p.referencia"
        " FROM empleados AS e"
        " LEFT JOIN prestamos_de_fondo AS p ON e.codigo = p.codigo AND e.empresa = p.empresa");
    // The range narrows the joined loans, never the employee.
    if (withRange)
        sql += QStringLiteral(" AND p.fecha >= ? AND p.fecha < ?");
    // The company and code placeholders come after the range ones, because the range sits in the
    // ON clause before this WHERE.
    sql += QStringLiteral(" WHERE e.empresa = ? AND e.codigo = ? ORDER BY p.codigo, p.credito");
    return sql;
}

QList<QStringList> SavingsFundLoans::load(Database& db, const QString& empresa,
                                          const QString& codigo,
                                          const std::optional<DateRange>& range)
{
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    QVariantList params;
    // Binds in placeholder order: range bounds, then company, then code.
    if (range)
        params << range->bounds();
    params << sqlKey(empresa) << sqlKey(codigo);
    Recordset rs = db.query(statement(range.has_value()), params);

    QList<QStringList> rows;
    // Reserves at least one slot, since a placeholder row may be appended below.
    rows.reserve(std::max(1, rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        // Reorders the selected columns so the six shown ones come first: numcredito cut to eight
        // characters, the untrimmed referencia, credit, payments and balance, and the operation
        // date. The name and codigo follow.
        rows.append({rs.field(6).trimmed().left(8), rs.field(7).toString(), amount(rs.field(3)),
                     amount(rs.field(4)), amount(rs.field(5)), formatDate(rs.field(2).toDate()),
                     rs.field(1).trimmed(), rs.field(0).trimmed()});
    }
    // This is reached only for a code with no employee row, since the outer join gives at least
    // one row per existing employee.
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

// Holds six entries, fewer than the eight of a data row, so code that reads the name or codigo
// column must check the row length.
QStringList SavingsFundLoans::placeholderRow()
{
    return emptyRow(kShownColumns);
}

QStringList SavingsFundLoans::headers()
{
    return {QStringLiteral("No. Credito"),   QStringLiteral("Referencia"),
            QStringLiteral("Credito total"), QStringLiteral("Abonos"),
            QStringLiteral("Saldo Actual"),  QStringLiteral("Fecha de Operacion")};
}

// Gives one width per header, in the same order.
QList<int> SavingsFundLoans::widths()
{
    return {86, 177, 119, 106, 82, 115};
}

QString HousingCredit::statement()
{
    return QStringLiteral(
        "SELECT tipo_cred, numcredito, descuento, amortizacion_cedula, amortizacion_retenido,"
        " amortizacion_sigmes, fecha, fch_otorga, fch_Termino FROM infonavit"
        " WHERE empresa = ? AND codigo = ?");
}

// Only the first character after trimming counts: "12" gives "PORCENTAJE", and an empty or unknown
// code gives an empty text.
QString HousingCredit::creditTypeName(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.startsWith(u'1'))
        return QStringLiteral("PORCENTAJE");
    if (trimmed.startsWith(u'2'))
        return QStringLiteral("CUOTA FIJA");
    if (trimmed.startsWith(u'3'))
        return QStringLiteral("VSMDF");
    return {};
}

// Reads only the first row; a non-employee code or no row gives std::nullopt. The credit number is
// cut to ten characters, and each date goes through formatDate.
std::optional<HousingCredit> HousingCredit::load(Database& db, const QString& empresa,
                                                 const QString& codigo)
{
    if (!isEmployeeCode(codigo))
        return std::nullopt;
    Recordset rs = db.query(statement(), {sqlKey(empresa), sqlKey(codigo)});
    if (rs.eof())
        return std::nullopt;
    return HousingCredit{creditTypeName(rs.field(0).toString()),
                         rs.field(1).trimmed().left(10),
                         rs.field(2).trimmed(),
                         rs.field(3).trimmed(),
                         rs.field(4).trimmed(),
                         rs.field(5).trimmed(),
                         formatDate(rs.field(6).toDate()),
                         formatDate(rs.field(7).toDate()),
                         formatDate(rs.field(8).toDate())};
}

// Takes the text before the first " - ", so "105 - PRESTAMO PERSONAL" gives 105; an item whose
// leading part is not a number gives std::nullopt.
std::optional<int> OtherLoansFilter::conceptOfItem(const QString& item)
{
    if (item == kAllItems)
        return std::nullopt;
    bool ok = false;
    const int number = item.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<int> OtherLoansFilter::periodOfItem(const QString& item)
{
    bool ok = false;
    const int number = item.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QString OtherLoans::statement(const OtherLoansFilter& filter)
{
    QString sql = QStringLiteral(
        "SELECT d.periodo, d.mes_operacion, d.num_conc, c.concepto, d.fchinicio, d.fch_pago,"
        " d.numeroinc, d.num_cr, d.credito, d.plazo, d.descuento, d.saldo, e.codigo,"
        " concat(rtrim(e.ap_paterno), ' ', rtrim(e.ap_materno), ' ', rtrim(e.nombre))"
        " AS nombreempleado"
        " FROM deducciones AS d"
        " LEFT JOIN conceptos AS c ON d.empresa = c.empresa AND d.num_conc = c.num_conc"
        " LEFT JOIN empleados AS e ON d.empresa = e.empresa AND d.codigo = e.codigo"
        " WHERE d.empresa = ? AND d.codigo = ? AND c.num_conc >= 100 AND c.num_conc <= 199");
    // The filters are appended as period, concept, then start range. load pushes its parameters in
    // exactly this order, so changing one without the other misbinds them.
    if (filter.period)
        sql += QStringLiteral(" AND d.periodo = ?");
    if (filter.conceptNumber)
        sql += QStringLiteral(" AND d.num_conc = ?");
    if (filter.startRange)
        sql += QStringLiteral(" AND d.fchinicio >= ? AND d.fchinicio < ?");
    sql += QStringLiteral(" ORDER BY d.periodo, d.ayo_operacion");
    return sql;
}

QList<QStringList> OtherLoans::load(Database& db, const QString& empresa, const QString& codigo,
                                    const OtherLoansFilter& filter)
{
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    QVariantList params{sqlKey(empresa), sqlKey(codigo)};
    if (filter.period)
        params << *filter.period;
    if (filter.conceptNumber)
        params << *filter.conceptNumber;
    if (filter.startRange)
        params << filter.startRange->bounds();
    Recordset rs = db.query(statement(filter), params);

    QList<QStringList> rows;
    rows.reserve(std::max(1, rs.recordCount()));
    // All fourteen columns are kept in select order and trimmed, unlike the savings rows, which
    // are reordered.
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        row.reserve(kColumnCount);
        for (int column = 0; column < kColumnCount; ++column)
            row << rs.field(column).trimmed();
        rows.append(row);
    }
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

QStringList OtherLoans::placeholderRow()
{
    return emptyRow(kShownColumns);
}

QStringList OtherLoans::headers()
{
    return {
        QStringLiteral("Periodo"),    QStringLiteral("Mes"),        QStringLiteral("Num. Concepto"),
        QStringLiteral("Concepto"),   QStringLiteral("Inicio"),     QStringLiteral("Pago"),
        QStringLiteral("Referencia"), QStringLiteral("Referencia"), QStringLiteral("Credito"),
        QStringLiteral("Plazo"),      QStringLiteral("Descuento"),  QStringLiteral("Saldo")};
}

QList<int> OtherLoans::widths()
{
    return {80, 80, 80, 150, 80, 80, 100, 100, 100, 70, 80, 100};
}

QStringList OtherLoans::conceptItems(Database& db, const QString& empresa)
{
    QStringList items;
    // Each item is the trimmed number, " - " and the untrimmed name, which is the form
    // conceptOfItem parses back.
    Recordset rs = db.query(QStringLiteral("SELECT num_conc, concepto FROM conceptos"
                                           " WHERE empresa = ? AND num_conc >= 100"
                                           " AND num_conc <= 199 ORDER BY num_conc"),
                            {sqlKey(empresa)});
    for (; !rs.eof(); rs.moveNext())
        items << rs.field(0).trimmed() + QStringLiteral(" - ") + rs.field(1).toString();
    items << kAllItems;
    return items;
}

QStringList OtherLoans::periodItems(Database& db, const QString& empresa, const QString& codigo)
{
    QStringList items;
    if (isEmployeeCode(codigo)) {
        Recordset rs = db.query(
            QStringLiteral("SELECT DISTINCT p.periodo FROM periodos AS p, llaves AS ll"
                           " WHERE p.tiponom = ll.tiponom AND ll.empresa = ? AND ll.codigo = ?"
                           " AND p.empresa = ll.empresa AND p.estatus <> ''"
                           " ORDER BY p.periodo"),
            {sqlKey(empresa), sqlKey(codigo)});
        for (; !rs.eof(); rs.moveNext())
            items << rs.field(0).trimmed();
    }
    items << kAllItems;
    return items;
}

bool printHousingFundLetter(Database& db, const QString& empresa, const QString& codigo)
{
    return ReportCatalogue::forWorker(db, empresa, codigo).PrintConstacias(codigo, 2);
}

} // namespace quor
