/*
 * Reads what the console needs from a company at start: its clock settings and the variables
 * handed to reports. load calls loadClockSettings first, which reads relojCfg and, when the
 * company has no row, inserts defaults inside a transaction and reads again. load then reads the
 * company row and, if it exists, fills the twelve report variables, several of them published
 * under two names.
 */
#include "console/companyloader.h"

#include "console/consolestatements.h"
#include "data/database.h"
#include "data/sqlkey.h"

namespace quor {

namespace {

bool beginsWithN(const Field& field)
{
    // Leading spaces are trimmed, so " N" counts; an empty field does not start with N and so
    // reads as enabled.
    return field.trimmed().startsWith(QLatin1Char('N'));
}

} // namespace

std::optional<ClockSettings> CompanyLoader::readClockSettings(const QVariant& company)
{
    Recordset rs = m_db.query(clockSettingsStatement(), {company});
    if (rs.eof())
        return std::nullopt;
    ClockSettings settings;
    settings.lSugerir = !beginsWithN(rs.field(0));
    settings.amountsEnabled = !beginsWithN(rs.field(1));
    // interpretarTE is stored one above the digit used: the default 1 gives "0".
    settings.lTe = QString::number(rs.field(2).toInt() - 1);
    settings.nConcRet = rs.field(3).toInt();
    return settings;
}

std::optional<ClockSettings> CompanyLoader::loadClockSettings(const QString& empresa)
{
    const QVariant company = sqlKey(empresa);
    // The common case returns here without opening the transaction.
    if (auto settings = readClockSettings(company))
        return settings;
    {
        // Checked again under the write lock so that two consoles starting together
        // create the row once.
        Transaction tx(m_db);
        const QVariant existing = m_db.scalar(
            QStringLiteral("SELECT empresa FROM relojCfg WHERE empresa = ?"), {company});
        // The company is bound to both empresa and empresareloj, with 120 for Concretardos and 1
        // for the other three columns.
        if (existing.isNull()) {
            m_db.execute(
                QStringLiteral("INSERT INTO relojCfg (empresa, Concretardos, empresareloj, "
                               "interpretarTE, TipoEnlace, TipoArchivo) "
                               "VALUES (?, 120, ?, 1, 1, 1)"),
                {company, company});
        }
        // Commits even when nothing was inserted, ending the transaction.
        tx.commit();
    }
    return readClockSettings(company);
}

CompanyData CompanyLoader::load(const QString& empresa)
{
    CompanyData data;
    data.clock = loadClockSettings(empresa);

    Recordset rs = m_db.query(companyStatement(), {sqlKey(empresa)});
    // With no company row, the clock settings are still returned, with hasCompany false and no
    // variables.
    if (rs.eof())
        return data;
    data.hasCompany = true;
    // These three are read once because each is published under two variable names.
    const QVariant name = rs.value(QStringLiteral("nombre_empresa"));
    const QVariant rfc = rs.value(QStringLiteral("rfc_empresa"));
    const QVariant registro = rs.value(QStringLiteral("registro_patronal"));
    data.companyName = rs.field(QStringLiteral("nombre_empresa")).trimmed();
    data.variables = {
        {QStringLiteral("Nombre.Empresa"), name},
        {QStringLiteral("R.F.C.Empresa"), rfc},
        {QStringLiteral("Registro.Patronal"), registro},
        {QStringLiteral("Domicilio.Empresa"), rs.value(QStringLiteral("direccion_empresa"))},
        {QStringLiteral("Poblacion.Empresa"), rs.value(QStringLiteral("poblacion_empresa"))},
        {QStringLiteral("Representante.Legal"), rs.value(QStringLiteral("representante_legal"))},
        {QStringLiteral("Puesto.Representante.Legal"),
         rs.value(QStringLiteral("puesto_representante"))},
        {QStringLiteral("Logotipo.Empresa"), rs.value(QStringLiteral("logoreportes"))},
        {QStringLiteral("LLave"), 0},
        {QStringLiteral("Nombre_Empresa"), name},
        {QStringLiteral("RFC_Empresa"), rfc},
        {QStringLiteral("RegPat_Empresa"), registro},
    };
    return data;
}

} // namespace quor
