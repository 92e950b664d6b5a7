/*
 * Runs the worker reports offered by a catalogue page. A CatalogueContext supplies getters for the
 * connection, company, worker, period and other page values; forWorker builds one from fixed
 * values. btnGenerarClick sends an item name first to a registered page action, and only then to a
 * built-in routine. Each routine fetches its data through stored procedures or queries, refuses
 * with a message when nothing usable comes back, and prints through GeneraFastReports with named
 * data sets. The permissions items open a PrnPermisos dialog through a replaceable runner.
 */
#include "reports/reportcatalogue.h"

#include "app/appcontext.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "framework/messageservice.h"
#include "reports/prnpermisos.h"
#include "reports/reportkey.h"

#include <QDate>

namespace quor {

namespace {

const QString kNoPerson = QStringLiteral("No se encontro a ninguna persona en la lista.");
const QString kNoMatch = QStringLiteral("No se encontro ninguna coincidencia");
const QString kNothingToPrint = QStringLiteral("No existe informacion a imprimir");

// Prints named recordsets with the general variables; the caller's sets stay open.
bool printNamed(const QString& report, QList<NamedRecordset> sets,
                const GeneralVariables& variables)
{
    // Named sets go to AssignArrayDataSource, which copies them but does not close them.
    return GeneraFastReports(report, {}, ReportSource::named(std::move(sets)), false, variables);
}

} // namespace

ReportCatalogue::ReportCatalogue(CatalogueContext context) : m_context(std::move(context))
{
    // The default runner shows the dialog modally. setDialogRunner replaces it, so that no window
    // has to open.
    m_runDialog = [](PrnPermisos& dialog) { return dialog.exec(); };
}

ReportCatalogue ReportCatalogue::forWorker(Database& db, const QString& empresa,
                                           const QString& codigo)
{
    CatalogueContext context;
    // db is captured by reference and must outlive the catalogue; empresa and codigo are captured
    // as values.
    context.database = [&db]() -> Database& { return db; };
    context.empresa = [empresa] { return empresa; };
    context.codigo = [codigo] { return codigo; };
    return ReportCatalogue(std::move(context));
}

QStringList ReportCatalogue::items()
{
    // Items without a branch in btnGenerarClick do something only when a page action is registered
    // for them.
    return {QStringLiteral("Carta Infonavit"),
            QStringLiteral("Constancia de Trabajo"),
            QStringLiteral("Constancia de Vacaciones"),
            QStringLiteral("Curriculum"),
            QStringLiteral("Cursos del Trabajador"),
            QStringLiteral("Información Gral."),
            QStringLiteral("Kardex"),
            QStringLiteral("Prestamos"),
            QStringLiteral("Reporte de Mvtos."),
            QStringLiteral("Vacaciones Disfrutadas"),
            QStringLiteral("Ausentismo anual del trabajador"),
            QStringLiteral("Prenomina"),
            QStringLiteral("Permisos de ausentismos"),
            QStringLiteral("Autorizaciones de tiempo extra")};
}

void ReportCatalogue::setPageAction(const QString& item, std::function<void()> action)
{
    m_pageActions.insert(item, std::move(action));
}

void ReportCatalogue::setDialogRunner(std::function<int(PrnPermisos&)> runner)
{
    m_runDialog = std::move(runner);
}

Database& ReportCatalogue::db() const
{
    return m_context.database ? m_context.database() : app().db();
}

QString ReportCatalogue::text(const std::function<QString()>& getter) const
{
    // A missing getter gives an empty string; present values are trimmed.
    return getter ? getter().trimmed() : QString();
}

bool ReportCatalogue::hasWorker() const
{
    // A worker counts as present when the key of the code converts to a number above zero.
    return sqlKey(codigo()).toLongLong() > 0;
}

void ReportCatalogue::btnGenerarClick(const QString& item)
{
    // A page action registered for an item wins over the built-in routine of the same name.
    if (const auto action = m_pageActions.constFind(item); action != m_pageActions.constEnd()) {
        (*action)();
        return;
    }
    // Letter kinds: 2 is the Infonavit letter, 1 proof of employment and 3 the holiday record,
    // matching the switch in PrintConstacias.
    if (item == QStringLiteral("Carta Infonavit"))
        PrintConstacias(codigo(), 2);
    else if (item == QStringLiteral("Constancia de Trabajo"))
        PrintConstacias(codigo(), 1);
    else if (item == QStringLiteral("Constancia de Vacaciones"))
        PrintConstacias(codigo(), 3);
    else if (item == QStringLiteral("Curriculum")) {
        const QVariant catalogue = m_context.idcatalogo ? m_context.idcatalogo() : QVariant();
        QList<QPair<QVariant, QVariant>> pairs;
        // A null or zero catalogue id leaves the list empty, and PrintPrintaformRequest then only
        // shows the no-person message.
        if (!catalogue.isNull() && catalogue.toLongLong() != 0)
            pairs.append({catalogue, catalogue});
        PrintPrintaformRequest(pairs, false);
    } else if (item == QStringLiteral("Información Gral."))
        FR_ParticularsEmployees(m_context.idcatalogo ? m_context.idcatalogo() : QVariant());
    else if (item == QStringLiteral("Kardex"))
        PrintKardex_FastReport(m_context.idcatalogo ? m_context.idcatalogo() : QVariant(), {},
                               codigo(), QStringLiteral("S"));
    else if (item == QStringLiteral("Prestamos"))
        GeneraReporte();
    else if (item == QStringLiteral("Reporte de Mvtos."))
        Movtos_Imss();
    else if (item == QStringLiteral("Prenomina"))
        PrenominaFast();
    else if (item == QStringLiteral("Permisos de ausentismos") ||
             item == QStringLiteral("Autorizaciones de tiempo extra"))
        openPermissions(item);
}

// Same path as the Prenomina item.
bool ReportCatalogue::BtnBmp1Click()
{
    return PrenominaFast();
}

bool ReportCatalogue::PrintConstacias(const QString& codigo, int kind)
{
    Recordset rs;
    // Without a worker code no procedure is called.
    if (sqlKey(codigo).toLongLong() > 0)
        rs = db().call(QStringLiteral("RRHHGetProofEmployment"),
                       {sqlKey(empresa()), sqlKey(codigo)});
    // The empty check comes before the kind check, so an unknown kind with a found worker returns
    // false with no message.
    if (rs.recordCount() == 0) {
        msgStop(kNoPerson, kNothingToPrint);
        return false;
    }
    QString report;
    switch (kind) {
    case 1:
        report = QStringLiteral("F_ProofEmployment.Fr3");
        break;
    case 2:
        report = QStringLiteral("F_INFONAVITEmployersLetter.Fr3");
        break;
    case 3:
        report = QStringLiteral("F_HolidayRecord.Fr3");
        break;
    default:
        return false;
    }
    // The named set stays open during the print and is closed here afterwards.
    const bool printed =
        printNamed(report, {{QStringLiteral("Datos"), &rs}}, app().aVariables_Gral);
    rs.close();
    return printed;
}

bool ReportCatalogue::FR_ParticularsEmployees(const QVariant& idcatalogo)
{
    Recordset rs;
    // A worker without an applicant file has no sheet; nothing is asked for him.
    if (!idcatalogo.isNull() && idcatalogo.toLongLong() != 0)
        rs = db().call(QStringLiteral("RRHHGetParticularsEmployees"), {idcatalogo.toLongLong()});
    if (rs.recordCount() == 0) {
        msgStop(kNoMatch, kNothingToPrint);
        return false;
    }
    // The template reads this sheet from the data set named "Contratos".
    const bool printed = printNamed(QStringLiteral("A_ParticularsEmployees.Fr3"),
                                    {{QStringLiteral("Contratos"), &rs}}, app().aVariables_Gral);
    rs.close();
    return printed;
}

bool ReportCatalogue::PrintPrintaformRequest(const QList<QPair<QVariant, QVariant>>& pairs, bool)
{
    Database& database = db();
    // The key tags the rows staged in rhreportes. The template's own query reads them through the
    // filter "llave=<key>", which GeneraFastReports sets when the flag is "S".
    const QString key = allocateReportKey(database, empresa());
    // Deletes the staged rows and frees the key. It runs on the normal path and, before
    // rethrowing, on any exception.
    auto unstage = [&database, &key] {
        database.execute(QStringLiteral("DELETE FROM rhreportes WHERE llave = ?"), {key});
        releaseReportKey(database, key);
    };
    bool printed = false;
    try {
        // Inserts one row per pair, with the company key and the pair's two values in campo01 and
        // campo02.
        for (const auto& [first, second] : pairs)
            database.execute(QStringLiteral("INSERT INTO rhreportes (llave, empresa, campo01,"
                                            " campo02) VALUES (?, ?, ?, ?)"),
                             {key, sqlKey(empresa()), first, second});
        // An empty list stages nothing; the message is shown and unstage still runs.
        if (pairs.isEmpty())
            msgStop(kNoPerson, kNothingToPrint);
        else
            printed = GeneraFastReports(QStringLiteral("A_PrintaformRequest.Fr3"), {}, {}, false,
                                        app().aVariables_Gral, QStringLiteral("S"),
                                        QStringLiteral("rhreportes"), key, app().connectionString);
    } catch (...) {
        unstage(); // the staged rows never outlive the print
        throw;
    }
    unstage();
    return printed;
}

QString ReportCatalogue::kardexPeriodText(const QDate& today)
{
    static const char* const months[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                           "Mayo",       "Junio",   "Julio",     "Agosto",
                                           "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Trace: a date in March gives "desde Enero del <year> hasta Marzo del <year>". %2 is filled
    // twice with the same year.
    const QString year = QString::number(today.year());
    return QStringLiteral("El reporte se genero desde %1 del %2 hasta %3 del %2")
        .arg(QLatin1String(months[0]), year, QLatin1String(months[today.month() - 1]));
}

bool ReportCatalogue::PrintKardex_FastReport(const QVariant& idcatalogo, const QString& afiliacion,
                                             const QString& codigo, const QString&)
{
    Database& database = db();
    // The key names the company for the kardex procedures; its row stays, as they may read
    // it again while the preview pages.
    const QString key = allocateReportKey(database, empresa());
    // Yes gives 1 and No gives 0 for Imprime.Detalle.
    const int detail =
        msgYesNo(QStringLiteral("¿ Deseas imprimir el detalle de las percepciones y deducciones ?"))
            ? 1
            : 0;
    const QDate today = QDate::currentDate();
    // A reference to the program-wide list, so the three entries appended here stay in it after
    // the report.
    GeneralVariables& variables = app().aVariables_Gral;
    variables.append({QStringLiteral("PeriodoDelReporte"), kardexPeriodText(today)});
    variables.append({QStringLiteral("Imprime.Detalle"), detail});
    variables.append({QStringLiteral("Imprime.Sueldos"), 1});

    // The key as a number, passed as the first argument of every kardex procedure.
    const qlonglong k = key.toLongLong();
    const QVariant c = sqlKey(codigo);
    const int m2 = today.month();
    const int y = today.year();
    // The four kardex calls share key, affiliation, 1, current month, current year twice and
    // worker; only the two text flags differ.
    auto kardex = [&](const char* filtro, const char* detalle) {
        return database.call(QStringLiteral("KorvexKardexGetKardexEmployee"),
                             {k, afiliacion, 1, m2, y, y, QString::fromLatin1(filtro),
                              QString::fromLatin1(detalle), c});
    };
    Recordset d1 = database.call(QStringLiteral("KorvexKardexGetEmployeeData"), {k, afiliacion, c});
    Recordset d2 = database.call(QStringLiteral("KorvexKardexGetImssNotifications"),
                                 {k, afiliacion, 1, m2, y, y, c});
    Recordset d3 =
        database.call(QStringLiteral("KorvexKardexGetEmployeeLanguages"), {k, afiliacion, c});
    Recordset d4 = database.call(QStringLiteral("KorvexKardexGetEmployeeEducationalLevel"),
                                 {k, afiliacion, c});
    Recordset d5 =
        database.call(QStringLiteral("KorvexKardexGetEmployeeCoursesTaken"), {k, afiliacion, c});
    Recordset d6 = kardex("T", "Det");
    // Fetched in this order but registered as Datos10, after Datos9.
    Recordset d10 = kardex("T", "Tot");
    Recordset d7 = kardex("V", "Det");
    Recordset d8 = kardex("A", "Det");
    // A null catalogue id is passed as 0.
    Recordset d9 = database.call(
        QStringLiteral("RRHHGetProcurementRequirementsEmployees"),
        {k, idcatalogo.isNull() ? QVariant(0) : idcatalogo, 0, 0, QString(), QString()});
    // A kardex without its employee is an empty sheet: refused like the pre-payroll list.
    if (d1.recordCount() == 0) {
        msgStop(QStringLiteral("El Reporte no puede ser generado, no se encontro información."),
                QStringLiteral("Atención!!!"));
        return false;
    }
    // Ten data sets, Datos1 to Datos10. The recordsets are not closed here and go out of scope on
    // return.
    return printNamed(QStringLiteral("H_Kardex.Fr3"),
                      {{QStringLiteral("Datos1"), &d1},
                       {QStringLiteral("Datos2"), &d2},
                       {QStringLiteral("Datos3"), &d3},
                       {QStringLiteral("Datos4"), &d4},
                       {QStringLiteral("Datos5"), &d5},
                       {QStringLiteral("Datos6"), &d6},
                       {QStringLiteral("Datos7"), &d7},
                       {QStringLiteral("Datos8"), &d8},
                       {QStringLiteral("Datos9"), &d9},
                       {QStringLiteral("Datos10"), &d10}},
                      variables);
}

bool ReportCatalogue::PrenominaFast()
{
    // The period is the first three characters of its text, trimmed: "05 Primera" gives "05".
    const QString period = text(m_context.period).left(3).trimmed();
    Recordset rs =
        db().call(QStringLiteral("EnlaceReloj_B_Incidencias"),
                  {sqlKey(empresa()), sqlKey(text(m_context.tipoNom)), sqlKey(period),
                   sqlKey(text(m_context.year)), 120.0, 2, 3, sqlKey(text(m_context.supervisor))});
    // Appended to the program-wide list before the record check, so these entries stay even when
    // the report is refused.
    GeneralVariables& variables = app().aVariables_Gral;
    variables.append({QStringLiteral("Encabezado"),
                      QStringLiteral("Incidencias de ") + text(m_context.periodCaption)});
    variables.append({QStringLiteral("Tipo"), QStringLiteral("1")});
    variables.append({QStringLiteral("Salto_Pagina"), QStringLiteral("0")});
    if (rs.recordCount() == 0) {
        msgStop(QStringLiteral("El Reporte no puede ser generado, no se encontro información."),
                QStringLiteral("Atención!!!"));
        return false;
    }
    const bool printed =
        printNamed(QStringLiteral("Incidencias.fr3"), {{QStringLiteral("Datos"), &rs}}, variables);
    rs.close();
    return printed;
}

QString ReportCatalogue::movementsStatement(const QString& condition)
{
    // The statement binds two placeholders, company then code. condition is spliced in before
    // ORDER BY, so it must start with its own AND and bring its parameters, which are bound after
    // those two. The LEFT JOIN gives a worker without notices one row with null notice columns.
    return QStringLiteral(
               "SELECT e.codigo,"
               " concat(rtrim(e.ap_paterno), ' ', rtrim(e.ap_materno), ' ', rtrim(e.nombre))"
               " AS nombreempleado, ai.fch_mov, ai.mov,"
               " CASE ai.mov WHEN 'IM' THEN 'INICIO DE MES' WHEN 'A' THEN 'ALTA'"
               " WHEN 'B' THEN 'BAJA' WHEN 'RI' THEN 'REINGRESO'"
               " WHEN 'MS' THEN 'MODIFICACION DE SALARIO' ELSE '' END AS movimiento,"
               " ai.sueldo, ai.saldiaint, coalesce(ai.mot_baja, '') AS baja"
               " FROM empleados AS e"
               " LEFT JOIN avisos_imss AS ai ON e.empresa = ai.empresa AND e.codigo = ai.codigo"
               " WHERE e.empresa = ? AND e.codigo = ?") +
           condition + QStringLiteral(" ORDER BY ai.ayo_operacion, ai.mes_operacion, ai.serial");
}

bool ReportCatalogue::Movtos_Imss(const BoundCondition& condition)
{
    // Opened only when a worker is set.
    Recordset rs(db());
    if (hasWorker())
        rs.open(movementsStatement(condition.text),
                QVariantList{sqlKey(empresa()), sqlKey(codigo())} + condition.params);
    app().aVariables_Gral.append(
        {QStringLiteral("TITULO"), QStringLiteral("MOVIMIENTOS DEL IMSS")});
    // A worker without notices joins no movement: his only row is empty.
    bool anyMovement = false;
    // Stops at the first row with a non-blank mov (column 3) or a non-null fch_mov (column 2).
    // Where the cursor is left does not matter, as copyRecordset moves back to the first record.
    for (rs.moveFirst(); !rs.eof() && !anyMovement; rs.moveNext())
        anyMovement = !rs.field(3).trimmed().isEmpty() || !rs.field(2).isNull();
    if (!anyMovement) {
        msgStop(kNoMatch, kNothingToPrint);
        return false;
    }
    const bool printed = printNamed(QStringLiteral("MovtosImss.Fr3"),
                                    {{QStringLiteral("Datos"), &rs}}, app().aVariables_Gral);
    rs.close();
    return printed;
}

bool ReportCatalogue::GeneraReporte(const QString&)
{
    if (!hasWorker()) {
        msgInfo(QStringLiteral("Debe indicar un empleado."));
        return false;
    }
    Database& database = db();
    // The same company and code pair binds all three statements.
    const QVariantList key{sqlKey(empresa()), sqlKey(codigo())};
    Recordset worker = database.call(QStringLiteral("RRHHGetProofEmployment"), key);
    Recordset fund =
        database.query(QStringLiteral("SELECT numcredito, referencia, credito, abono, saldo, fecha"
                                      " FROM prestamos_de_fondo WHERE empresa = ? AND codigo = ?"
                                      " ORDER BY fecha, numcredito"),
                       key);
    // Only deduction concepts 100 to 199 are read.
    Recordset deductions = database.query(
        QStringLiteral("SELECT d.periodo, d.mes_operacion, d.num_conc, c.concepto, d.fchinicio,"
                       " d.credito, d.plazo, d.descuento, d.saldo"
                       " FROM deducciones AS d"
                       " LEFT JOIN conceptos AS c ON d.empresa = c.empresa"
                       " AND d.num_conc = c.num_conc"
                       " WHERE d.empresa = ? AND d.codigo = ? AND d.num_conc >= 100"
                       " AND d.num_conc <= 199 ORDER BY d.fchinicio, d.num_conc"),
        key);
    // Refused when the worker is unknown, or when both the fund and the deductions are empty;
    // either list alone is enough to print.
    if (worker.recordCount() == 0 || (fund.recordCount() == 0 && deductions.recordCount() == 0)) {
        msgStop(kNoMatch, kNothingToPrint);
        return false;
    }
    return printNamed(QStringLiteral("PrestamosTrabajador.fr3"),
                      {{QStringLiteral("Datos"), &worker},
                       {QStringLiteral("Fondo"), &fund},
                       {QStringLiteral("Deducciones"), &deductions}},
                      app().aVariables_Gral);
}

void ReportCatalogue::openPermissions(const QString& item)
{
    PrnPermisos dialog;
    dialog.creporte = item;
    // Each value goes through sqlKey, then toInt; text that does not convert gives 0, and a zero
    // nCod makes the dialog refuse a single-worker print.
    dialog.nSuper = sqlKey(text(m_context.supervisor)).toInt();
    dialog.Ayo_op = sqlKey(text(m_context.year)).toInt();
    // Only the first three characters of the period text, as in PrenominaFast.
    dialog.Per = sqlKey(text(m_context.period).left(3)).toInt();
    dialog.Tnom = sqlKey(text(m_context.tipoNom)).toInt();
    dialog.emp = sqlKey(empresa()).toInt();
    dialog.nCod = sqlKey(codigo()).toInt();
    // The dialog gets the same connection getter; an empty one means the shared connection in
    // both.
    dialog.database = m_context.database;
    // Called after creporte is set, so the title matches the item.
    dialog.FormInitialize();
    // The runner's result is not used.
    m_runDialog(dialog);
}

} // namespace quor
