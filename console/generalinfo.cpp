/*
 * Reads one worker's personnel record, parents' names and photo name through the database, and
 * turns the record into per-box texts for the general-information page. loadDetail runs the detail
 * statement and copies the name parts. It then appends one (object name, text) pair per box, using
 * the static helpers for type names, postal code and age; the page later asks box() for each
 * object name. Every query binds the worker's code and company as positional keys, so each
 * parameter list has to follow its own statement's placeholders.
 */
#include "console/generalinfo.h"

#include "console/consolestatements.h"
#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"

namespace quor {

// A linear scan in fill order, where the first pair with the name wins. An empty or unmatched name
// gives std::nullopt, the same answer as a box the load skipped.
std::optional<QString> GeneralInfo::box(const QString& objectName) const
{
    for (const auto& [name, text] : boxes) {
        if (name == objectName)
            return text;
    }
    return std::nullopt;
}

// Matches exactly after trimming: " 1 " gives "VARIABLE", while "01" or an empty code gives
// std::nullopt.
std::optional<QString> GeneralInfoLoader::salaryTypeName(const QString& code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("0"))
        return QStringLiteral("FIJO");
    if (c == QLatin1String("1"))
        return QStringLiteral("VARIABLE");
    if (c == QLatin1String("2"))
        return QStringLiteral("DESTAJO");
    return std::nullopt;
}

// Follows the same exact-match rule as salaryTypeName, for the codes 1 to 3.
std::optional<QString> GeneralInfoLoader::employeeTypeName(const QString& code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("1"))
        return QStringLiteral("ORDINARIO");
    if (c == QLatin1String("2"))
        return QStringLiteral("EVENTUAL/URBANO/AJENO A LA INDUSTRIA DE LA CONSTRUCCION");
    if (c == QLatin1String("3"))
        return QStringLiteral("DE LA INDUSTRIA DE LA CONSTRUCCION");
    return std::nullopt;
}

// For example, " 12345-678 " trims to "12345-678" and ends as "12345", while "123" is padded with
// spaces to nine characters and ends as "123" followed by two spaces.
QString GeneralInfoLoader::postalCode(const QString& text)
{
    // The nine-character picture first, then the box's own five characters.
    return text.trimmed().left(9).leftJustified(9).left(5);
}

// Subtracts the years only, so a birth late in one year and a today early in the next give "1". An
// invalid birth date gives an empty text.
QString GeneralInfoLoader::age(const QDate& birth, const QDate& today)
{
    if (!birth.isValid())
        return {};
    return QString::number(today.year() - birth.year());
}

GeneralInfo GeneralInfoLoader::loadDetail(const QString& empresa, const QString& codigo,
                                          const QDate& today)
{
    GeneralInfo info;
    Recordset rs = m_db.query(detailStatement(), {sqlKey(codigo), sqlKey(empresa)});
    // With no row, found stays false and boxes stays empty, so every box() call answers
    // std::nullopt.
    if (rs.eof())
        return info;

    info.found = true;
    // Only idcatalogo is read by name; every other value is read by position, so the statement's
    // column order decides which box gets which column.
    info.idcatalogo = rs.value(QStringLiteral("idcatalogo"));
    info.nombre = rs.field(0).trimmed();
    info.paterno = rs.field(1).trimmed();
    info.materno = rs.field(2).trimmed();

    auto text = [&](int column) { return rs.field(column).trimmed(); };
    auto date = [&](int column) { return formatDate(rs.field(column).toDate()); };
    auto put = [&](const char* name, const QString& value) {
        info.boxes.append({QLatin1String(name), value});
    };
    // Skips the box when the code has no name, so the page keeps the text it already showed there.
    auto putName = [&](const char* name, const std::optional<QString>& value) {
        if (value)
            put(name, *value);
    };

    put("txtNombre", text(0));
    put("txtPaterno", text(1));
    put("txtMaterno", text(2));
    put("txtRFCAlfa", text(3));
    put("txtRFCNum", text(4));
    put("txtHomo", text(5));
    put("txtCURP", text(6));
    put("txtNumAfil", text(7));
    put("txtDV", text(8));
    put("txtOcup", text(9));
    put("txtPuesto", text(10));
    put("txtTipoSal", text(11));
    putName("txtNtiposal", salaryTypeName(text(11)));
    put("txtTipoNom", text(12));
    put("txtNtipoNom", text(13));
    put("txtTipoEmp", text(14));
    putName("txtNtipoEmp", employeeTypeName(text(14)));
    put("txtCentro", text(15));
    put("txtNombreCentro", text(16));
    put("txtHorario", text(17));
    put("txtNHorario", text(18));
    put("txtFchALta", date(19));
    put("txtFchAnt", date(20));
    put("txtBanco", text(21));
    put("txtNombreBanco", text(22));
    put("txtCuenta", text(23));
    put("txtEmail", text(24));
    put("txtDomicilio", text(25));
    put("txtColonia", text(26));
    put("txtPoblacion", text(27));
    put("txtCP", postalCode(text(28)));
    put("txtTel", text(29));
    put("txtUMF", text(30));
    put("txtFechaNac", date(31));
    put("txtEdoNac", text(32));
    put("txtNaci", text(33));
    put("txtEdoCivil", text(34));
    // Column 35 goes through age() rather than date(), so the box shows a year count, or an empty
    // text when the date is invalid.
    put("txtEdad", age(rs.field(35).toDate(), today));
    return info;
}

std::optional<ParentNames> GeneralInfoLoader::loadParents(const QString& empresa,
                                                          const QString& codigo)
{
    Recordset rs = m_db.query(parentsStatement(), {sqlKey(codigo), sqlKey(empresa)});
    if (rs.eof())
        return std::nullopt;
    return ParentNames{rs.field(QStringLiteral("padre")).trimmed(),
                       rs.field(QStringLiteral("madre")).trimmed()};
}

std::optional<QString> GeneralInfoLoader::loadPhotoName(const QString& empresa,
                                                        const QString& codigo)
{
    Recordset rs = m_db.query(photoStatement(), {sqlKey(empresa), sqlKey(codigo)});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).trimmed();
}

} // namespace quor
