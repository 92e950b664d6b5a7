/*
 * Fills a Fixture with the rows the console tests rely on, using the constants and period start
 * from the header. seed writes one company with its report logo setting, and the supervisor's row
 * linked to his own employee record. That record holds the password passed through EncriptaPWD. It
 * also writes a weekly payroll, two periods of 2026, three workers tied to the supervisor through
 * llaves, and one clock incidence for worker 101. The profile rows are optional, and
 * writeCompanyToConfig writes the fixture's config.ini before adding the company to it.
 */
#include "tests/console/consoledata.h"

#include "framework/profilefile.h"
#include "signin/encriptapwd.h"

#include <QDir>

namespace quor::testing {

void ConsoleData::seedProfile(Fixture& fx, const QStringList& functions)
{
    // The profile always gets id 1 and system PS. Each function letter becomes its own
    // perfil_funcion row, so a repeated letter gives a repeated row and an empty list leaves the
    // profile with no functions.
    fx.insert(QStringLiteral("perfiles"), {{QStringLiteral("idperfil"), 1},
                                           {QStringLiteral("sistema"), QStringLiteral("PS")},
                                           {QStringLiteral("nombre"), QStringLiteral("Portal")}});
    for (const QString& f : functions)
        fx.insert(QStringLiteral("perfil_funcion"),
                  {{QStringLiteral("idperfil"), 1}, {QStringLiteral("funcion"), f}});
}

void ConsoleData::writeCompanyToConfig(Fixture& fx, const QString& empresa)
{
    // writeConfig runs first so that config.ini exists in the fixture directory. ProfileFile then
    // writes the company under section VARIABLES, key Empresa.
    fx.writeConfig();
    ProfileFile(QDir(fx.dir()).filePath(QStringLiteral("config.ini")))
        .writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"), empresa);
}

void ConsoleData::seed(Fixture& fx, bool withProfile)
{
    // The default profile grants letters A to J and R. Passing false leaves out every profile row,
    // so a test can seed a different set through seedProfile.
    if (withProfile)
        seedProfile(fx, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                         QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                         QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"),
                         QStringLiteral("J"), QStringLiteral("R")});
    fx.insert(QStringLiteral("empresas"),
              {{QStringLiteral("empresa"), kEmpresa},
               {QStringLiteral("nombre_empresa"), QStringLiteral("INDUSTRIAS DEL NORTE")},
               {QStringLiteral("rfc_empresa"), QStringLiteral("INO800101AB1")},
               {QStringLiteral("registro_patronal"), QStringLiteral("Y1234567890")},
               {QStringLiteral("direccion_empresa"), QStringLiteral("AV. JUAREZ 100")},
               {QStringLiteral("poblacion_empresa"), QStringLiteral("MONTERREY")},
               {QStringLiteral("representante_legal"), QStringLiteral("LUIS PEREZ")},
               {QStringLiteral("puesto_representante"), QStringLiteral("DIRECTOR")}});
    fx.insert(QStringLiteral("rhindicacng"),
              {{QStringLiteral("empresa"), kEmpresa},
               {QStringLiteral("logoreportes"), QStringLiteral("logo.bmp")}});
    // The codigo column ties supervisor 6669 to employee record 500, which is inserted next.
    fx.insert(QStringLiteral("supervisores"),
              {{QStringLiteral("empresa"), kEmpresa},
               {QStringLiteral("supervisor"), kSupervisor},
               {QStringLiteral("codigo"), kSupervisorRecord},
               {QStringLiteral("nombre"), QStringLiteral("MARIO LOPEZ ALVA")}});
    // The supervisor's own employee row stores "secreto" only as EncriptaPWD's result, never as
    // plain text.
    fx.insert(QStringLiteral("empleados"),
              {{QStringLiteral("empresa"), kEmpresa},
               {QStringLiteral("codigo"), kSupervisorRecord},
               {QStringLiteral("nombre"), QStringLiteral("MARIO")},
               {QStringLiteral("ap_paterno"), QStringLiteral("LOPEZ")},
               {QStringLiteral("ap_materno"), QStringLiteral("ALVA")},
               {QStringLiteral("rfcalfa"), QStringLiteral("LOAM")},
               {QStringLiteral("rfcnum"), QStringLiteral("710312")},
               {QStringLiteral("rfchomo"), QStringLiteral("KP4")},
               {QStringLiteral("password_empleado"), EncriptaPWD(QStringLiteral("secreto"))}});
    // The payroll name is stored with a trailing space.
    fx.insert(QStringLiteral("nominas"), {{QStringLiteral("empresa"), kEmpresa},
                                          {QStringLiteral("tiponom"), 1},
                                          {QStringLiteral("nomina"), QStringLiteral("SEMANAL ")},
                                          {QStringLiteral("uso"), QStringLiteral("S")}});
    // Each period spans seven days: cierre is start plus 6 and pago is start plus 5. For period 7,
    // starting 06/04/2026, that gives a close on 12/04 and payment on 11/04. Every period is month
    // 4 of 2026, with zero days paid in advance.
    auto period = [&](int number, const QString& status, const QDate& start) {
        fx.insert(QStringLiteral("periodos"), {{QStringLiteral("empresa"), kEmpresa},
                                               {QStringLiteral("tiponom"), 1},
                                               {QStringLiteral("ayo_operacion"), 2026},
                                               {QStringLiteral("periodo"), number},
                                               {QStringLiteral("mes"), 4},
                                               {QStringLiteral("estatus"), status},
                                               {QStringLiteral("inicio"), start},
                                               {QStringLiteral("cierre"), start.addDays(6)},
                                               {QStringLiteral("pago"), start.addDays(5)},
                                               {QStringLiteral("dias_anticipados"), 0}});
    };
    // Period 6, status C, starts 30/03/2026, one week before the active period 7, status A, yet
    // both are labelled month 4.
    period(6, QStringLiteral("C"), periodStart().addDays(-7));
    period(7, QStringLiteral("A"), periodStart());

    // Each worker gets an employee row and a llaves row under kSupervisor with payroll type 1. The
    // contract dates are QVariant so that a null can be inserted.
    auto worker = [&](int code, const QString& nombre, const QString& paterno,
                      const QString& materno, const QVariant& inicio, const QVariant& fin) {
        fx.insert(QStringLiteral("empleados"), {{QStringLiteral("empresa"), kEmpresa},
                                                {QStringLiteral("codigo"), code},
                                                {QStringLiteral("nombre"), nombre},
                                                {QStringLiteral("ap_paterno"), paterno},
                                                {QStringLiteral("ap_materno"), materno},
                                                {QStringLiteral("tiposal"), 0},
                                                {QStringLiteral("tipo_emp"), 1},
                                                {QStringLiteral("fchalta"), QDate(2020, 2, 1)},
                                                {QStringLiteral("fchnac"), QDate(1990, 5, 17)},
                                                {QStringLiteral("fch_ini_contrato"), inicio},
                                                {QStringLiteral("fch_fin_contrato"), fin}});
        fx.insert(QStringLiteral("llaves"), {{QStringLiteral("empresa"), kEmpresa},
                                             {QStringLiteral("codigo"), code},
                                             {QStringLiteral("supervisor"), kSupervisor},
                                             {QStringLiteral("tiponom"), 1}});
    };
    // Worker 101 has a name with a trailing space and a contract from 01/01/2026 to 30/06/2026
    // that covers period 7. Worker 102 has an end date of 01/01/1900 and an apostrophe in the
    // surname. Worker 103 has no contract dates at all.
    worker(101, QStringLiteral("ANA "), QStringLiteral("GARZA"), QStringLiteral("RIOS"),
           QDate(2026, 1, 1), QDate(2026, 6, 30));
    worker(102, QStringLiteral("BRUNO"), QStringLiteral("O'NEIL"), QStringLiteral("SOTO"),
           QDate(2020, 2, 1), QDate(1900, 1, 1));
    worker(103, QStringLiteral("CARLA"), QStringLiteral("ZAMORA"), QStringLiteral("VEGA"),
           QVariant(), QVariant());

    // A single clock entry with mark RL for worker 101, dated 07/04/2026 (periodStart plus one
    // day) and booked to period 7 of payroll type 1 in 2026, counting one day with no hours and no
    // amount.
    fx.insert(QStringLiteral("relojnom"), {{QStringLiteral("idoriginal"), 9001},
                                           {QStringLiteral("empresa"), kEmpresa},
                                           {QStringLiteral("codigo"), 101},
                                           {QStringLiteral("marca"), QStringLiteral("RL")},
                                           {QStringLiteral("nu_conc"), 101},
                                           {QStringLiteral("fecha"), periodStart().addDays(1)},
                                           {QStringLiteral("dias"), 1},
                                           {QStringLiteral("horas"), 0},
                                           {QStringLiteral("importe"), 0},
                                           {QStringLiteral("periodo"), 7},
                                           {QStringLiteral("tiponom"), 1},
                                           {QStringLiteral("ayo_operacion"), 2026}});
}

} // namespace quor::testing
