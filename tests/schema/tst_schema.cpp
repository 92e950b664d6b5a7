// The embedded payroll database: every table and column the program names exists, the
// program's statements run on it, and every stored procedure answers with the columns its
// callers read by position.
#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "tests/support/fixture.h"
#include "tools/gendb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quor;

// Qt Test runs each private slot below as one test, in the order declared. initTestCase builds one
// generated database that every test using db() shares. The tests that need known rows, or that
// write, build their own empty testing::Fixture instead. The shared database is only read, apart
// from the kardex key rows. Those are inserted under distinct keys (12345678901, 777 and 778), so
// the tests that add them do not collide.
class TstSchema : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before every other test. If a check here fails, Qt Test skips the rest of the
    // suite, so no test runs against a half-built database.
    void initTestCase();
    // Qt Test calls this first. It then runs tableHasColumns once for each row added here, with
    // the row's values available through QFETCH.
    void tableHasColumns_data();
    void tableHasColumns();
    // Adds one row per program statement. The bool column tells the test whether an empty result
    // counts as a failure.
    void programStatementRuns_data();
    void programStatementRuns();
    void programWritesRun();
    void procedureAnswers();
    void procedureArgumentsReadAsNumbers();
    void workerListFilterSplitsTheWorkers();
    void profileProcedureCreatesEveryLetterOnce();
    void activePeriodIsTheOneHoldingTheReferenceDate();
    void periodGivesReadyTextAndDates();
    void kardexNeedsAKnownReportKey();
    void kardexFiltersAndTotals();
    void incidenceListFollowsSupervisorCorrections();
    void requirementsFilterByDelivery();
    void receiptDetailBalancesWithTotals();
    void updateScriptsRunTwice();

private:
    // Dereferences m_db without a check. It is only valid after initTestCase has created and
    // opened the database.
    Database& db() { return *m_db; }
    // Returns the lowest code of an active employee who reports to the demo supervisor on payroll
    // type tiponom. Most callers use the default weekly type, 1.
    int firstWorker(int tiponom = 1);

    // Declared before m_db, so it is destroyed after it. Members are destroyed in reverse order,
    // so the database is closed before the temporary directory and its file are removed.
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    // Holds what the generator returns. The tests read only empresa and supervisor from it, as the
    // company and supervisor the seeded rows are built around.
    gen::Credentials m_demo;
};

void TstSchema::initTestCase()
{
    // QVERIFY returns from the function on failure, so an unusable temporary directory stops the
    // setup before anything is generated into it.
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("payroll.db"));
    gen::GeneratorOptions options;
    // The size and seed are fixed. Later tests assert exact results of the generated data, such as
    // period 51 and eight requirements, and assume the same data on every run.
    options.employees = 30;
    options.seed = 7;
    // The generator writes the whole database file at path. It must finish before the Database
    // below opens that file.
    m_demo = gen::generate(path, options);
    m_db = std::make_unique<Database>(ConnectionSettings::sqliteFile(path));
    // Opening here, once, lets every later test query db() directly.
    m_db->open();
}

int TstSchema::firstWorker(int tiponom)
{
    // The join to empleados with activo = 'S' skips inactive employees, and min() makes the pick
    // stable between calls. workerListFilterSplitsTheWorkers counts with the same filter.
    return db()
        .scalar(QStringLiteral("SELECT min(ll.codigo) FROM llaves ll JOIN empleados e "
                               "ON e.empresa = ll.empresa AND e.codigo = ll.codigo "
                               "WHERE ll.supervisor = ? AND ll.tiponom = ? AND e.activo = 'S'"),
                {m_demo.supervisor, tiponom})
        .toInt();
}

void TstSchema::tableHasColumns_data()
{
    // Both columns are strings. The column list is comma-separated without spaces, because
    // tableHasColumns splits on ',' and compares each name exactly.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // The columns the program's statements name, table by table.
    const QList<QPair<const char*, const char*>> tables = {
        {"empleados", "empresa,codigo,nombre,ap_paterno,ap_materno,rfcalfa,rfcnum,rfchomo,curp,"
                      "afiliacion,digvera,tiposal,tipo_emp,fchalta,fchantigua,fchnac,edonac,"
                      "cta_bco_no,sueldo,factorsd,saldiaint,password_empleado,activo"},
        {"datosemps", "empresa,codigo,email,domicilio,colonia,poblacion,codpostal,telefono,umf,"
                      "nacional,edocivil,foto"},
        {"llaves", "empresa,codigo,supervisor,tiponom,centro,ocupacion,horario,banco"},
        {"supervisores", "empresa,supervisor,codigo,nombre"},
        {"empresas", "empresa,nombre_empresa,registro_patronal,rfc_empresa,direccion_empresa,"
                     "poblacion_empresa,representante_legal,puesto_representante"},
        {"rhindicacng", "empresa,logoreportes"},
        {"centros", "empresa,centro,nomdepto"},
        {"bancos", "banco,nombre"},
        {"tabulador", "empresa,ocupacion,actividad"},
        {"horarios_catalogo", "empresa,horario,nombre"},
        {"perfiles", "idperfil,sistema"},
        {"perfil_funcion", "idperfil,funcion"},
        {"nominas", "empresa,tiponom,nomina,uso"},
        {"periodos", "empresa,tiponom,periodo,ayo_operacion,mes,estatus,inicio,cierre,pago,"
                     "dias_anticipados"},
        {"conceptos", "empresa,num_conc,concepto"},
        {"conc133", "empresa,num_conc,marca,descripcion"},
        {"nomina1_anual", "empresa,codigo,mes,periodo,ayo_operacion,fchinicio,fchcierre,"
                          "dias_pagar,tot_sueldo,tot_percep,tot_deducc,tot_ispt,tot_imss,neto"},
        {"deducciones", "empresa,codigo,periodo,mes_operacion,ayo_operacion,num_conc,fchinicio,"
                        "fch_pago,numeroinc,num_cr,credito,plazo,descuento,saldo"},
        {"prestamos_de_fondo", "empresa,codigo,fecha,credito,abono,saldo,numcredito,referencia"},
        {"infonavit", "empresa,codigo,tipo_cred,numcredito,descuento,amortizacion_cedula,"
                      "amortizacion_retenido,amortizacion_sigmes,fecha,fch_otorga,fch_termino"},
        {"avisos_imss", "empresa,codigo,fch_mov,mov,saldiaint,mot_baja,origen,sueldoant,sueldo,"
                        "ayo_operacion,mes_operacion,serial"},
        {"hist_vac", "empresa,codigo,dias_tab,dias_disfr,festivos,descansos,prima_vac,"
                     "prima_v_im,prima_v_ds,disfrute"},
        {"kardex_anual", "empresa,codigo,periodo,mes,dias,num_conc,justificar,fch_inicio,"
                         "fch_cierre,horas,ayo_operacion"},
        {"relojcfg", "empresa,sugerirreloj,supmodimportes,interpretarte,concretardos,"
                     "empresareloj,tipoenlace,tipoarchivo,autorizacaptura"},
        {"relojnom", "idoriginal,empresa,codigo,marca,nu_conc,fecha,dias,horas,importe,tipo,"
                     "periodo,tiponom,ayo_operacion"},
        {"relojsuper", "idoriginal,nu_conc,tipo,interpretar,yarevisosup,diassuperv,horassuperv,"
                       "observaciones"},
        {"relojoriginal", "idoriginal,empresa,codigo,marca,nu_conc,fecha,dias,horas,incap_ref,"
                          "factor,obs,base100,periodo,tiponom,ayo_operacion,importado,tipo"},
        {"capa_programacion", "empresa,idprogramacion,idcurso,idinstructor,finicial,ffinal,"
                              "tothoras,idlugar"},
        {"capa_curso", "empresa,idcurso,clave,nombre"},
        {"capa_instructor", "empresa,idinstructor,nombre"},
        {"capa_empleadoprogramacion", "empresa,idprogramacion,codigo,calificacion"},
        {"rhcatalogo", "idcatalogo,empresa,codigo"},
        {"rhfamiliar", "idcatalogo,idparentesco,nombre"},
        {"rhsolicita", "idsolicitudes,idcatalogo"},
        {"rhempleos", "idsolicitudes,fchinicio,fchtermino,empresa,domicilio,telefono,puesto,"
                      "ult_sueldo,separacion,jefe,pto_jefe,informes,pri_sueldo"},
        {"rh_relconcat", "idcatalogo,id_conocimiento"},
        {"rh_conocimiento", "id_conocimiento,descripcion,idtipo"},
        {"rh_tiposcon", "idtipo,tipocon"},
        {"rhestudios", "idsolicitudes,idnivel,idescuela,idcarreras"},
        {"rhnivel", "idnivel,nivel"},
        {"rhescuelas", "idescuela,escuela"},
        {"rhcarreras", "idcarreras,carrera"},
        {"rhidioma", "idsolicitudes,idcat_idio"},
        {"rhcat_idio", "idcat_idio,rhidioma"},
        {"actualizadb", "script,fecha,hora,longitud,checksum"},
        {"rhreportes", "llave,empresa,campo01,campo02"},
        {"tmpaccesokorvex", "llave,empresa"},
    };
    // The row is named after its table, so a failure report says which table's row failed.
    for (const auto& t : tables)
        QTest::newRow(t.first) << QString::fromLatin1(t.first) << QString::fromLatin1(t.second);
}

void TstSchema::tableHasColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // The schema check runs on a fresh fixture, not on the generated database. A table created
    // only by the generator would not count.
    testing::Fixture fixture; // the empty schema, as a new database gets it
    Recordset info =
        fixture.db().query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QStringList present;
    // Names are lowercased because SQLite keeps the case a CREATE statement used. For example, a
    // column declared as SugerirReloj comes back as "SugerirReloj" and only matches the expected
    // "sugerirreloj" after toLower().
    for (; !info.eof(); info.moveNext())
        present << info.field(0).toString().toLower();
    // Checked separately so that a missing table is reported as such, rather than as a failure on
    // its first column.
    QVERIFY2(!present.isEmpty(), qPrintable(QStringLiteral("no table ") + table));
    // Each expected column is checked on its own, and the message names it as table.column.
    // QVERIFY2 stops at the first missing one.
    for (const QString& column : columns.split(QLatin1Char(',')))
        QVERIFY2(present.contains(column), qPrintable(table + QLatin1Char('.') + column));
}

void TstSchema::programStatementRuns_data()
{
    // Holds the statement text with :e, :s and :c markers still in place. programStatementRuns
    // turns these into positional parameters.
    QTest::addColumn<QString>("sql");
    // Company- and supervisor-keyed statements must return rows from the generated data.
    // Employee-keyed ones only have to run, because the chosen worker may have no history in a
    // given table.
    QTest::addColumn<bool>("expectRows");
    // The program's statements in the dialect both engines accept; ?1 is the company, ?2 the
    // employee or supervisor, as each statement binds them.
    const QList<QPair<const char*, const char*>> statements = {
        {"login",
         "SELECT c.password_empleado, concat(c.RFCalfa, CAST(c.rfcnum AS VARCHAR(6)), c.rfchomo) "
         "as pass2, coalesce(c.empresa,0) empresa, a.supervisor, coalesce(f.encontro,0) as "
         "encontro FROM supervisores AS a Left JOIN empleados AS c ON a.codigo=c.codigo AND "
         "a.empresa=c.empresa Left join (Select empresa,supervisor,count(*) as encontro from "
         "llaves where empresa=:e and supervisor=:s group by empresa,supervisor) as F on "
         "a.empresa=f.empresa and a.supervisor=f.supervisor where a.empresa=:e and "
         "a.supervisor=:s"},
        {"profile", "SELECT b.funcion FROM perfiles AS a LEFT JOIN perfil_funcion AS b on "
                    "a.idperfil=b.idperfil WHERE a.sistema='PS'"},
        {"clock settings", "Select SugerirReloj,SupModimportes,interpretarTE,Concretardos from "
                           "relojCfg where empresa=:e"},
        {"company", "Select nombre_empresa,registro_patronal,rfc_empresa,direccion_empresa,"
                    "poblacion_empresa,representante_legal,puesto_representante,logoreportes "
                    "from empresas as a left join rhindicacng as b on a.empresa=b.empresa where "
                    "a.empresa=:e"},
        {"supervisor name", "Select NOMBRE from SUPERVISORES where SUPERVISOR=:s and empresa=:e"},
        {"payroll types",
         "SELECT DISTINCT(concat(CAST(a.tiponom AS VARCHAR(1)),' .- ',rtrim(b.nomina))) as "
         "cbonomina,a.tiponom,b.nomina,c.periodo,c.ayo_operacion,c.inicio,c.cierre,c.pago,"
         "c.dias_anticipados FROM llaves AS a LEFT JOIN Nominas AS b ON a.empresa=b.empresa AND "
         "a.tiponom=b.tiponom LEFT JOIN Periodos AS c ON a.tiponom=c.tiponom AND "
         "a.empresa=c.empresa AND c.estatus='A' WHERE a.supervisor=:s AND a.empresa=:e"},
        {"periods", "Select 0 as codigo,cast(k.mes as char(2)) as mes, k.periodo,k.tiponom,"
                    "k.ayo_operacion,n.nomina from periodos as k Left join nominas as n on "
                    "k.empresa=n.empresa and k.tiponom=n.tiponom Where k.empresa=:e and "
                    "estatus<>'' and k.tiponom=1 AND n.uso='S' Order by k.tiponom,"
                    "k.ayo_operacion,k.periodo"},
        {"capture switch",
         "SELECT coalesce(autorizacaptura,0) AS autorizacaptura FROM relojCfg where empresa=:e"},
        {"workers", "select e.codigo, e.nombre, e.ap_paterno, e.ap_materno from empleados e, "
                    "llaves ll where e.empresa=:e and e.empresa=ll.empresa and "
                    "e.codigo=ll.codigo and ll.supervisor=:s"},
        {"schedules", "Select horario,nombre from horarios_catalogo where empresa=:e"},
        {"absence concepts", "Select concat(ltrim(str(num_conc)), ' - ', concepto) from conceptos "
                             "where empresa=:e and num_conc >=100 and num_conc <=199 order by "
                             "num_conc"},
        {"next clock id", "Select coalesce(max(idoriginal),0)+1 from relojoriginal"},
        {"sub-kinds", "Select * from conc133 Where empresa=:e"},
    };
    // These statements depend only on the company and the supervisor, so the seeded data must give
    // each of them at least one row.
    for (const auto& s : statements)
        QTest::newRow(s.first) << QString::fromLatin1(s.second) << true;

    // Statements keyed by one employee (:c) with the filters the pages add.
    const QList<QPair<const char*, const char*>> employeeStatements = {
        {"general information",
         "select e.nombre, e.ap_paterno, e.ap_materno , e.rfcalfa, e.rfcnum, e.rfchomo, e.curp, "
         "e.afiliacion, e.digvera, t.ocupacion, t.actividad, e.tiposal, ll.tiponom, n.nomina, "
         "e.tipo_emp,ll.centro, c.nomdepto, ll.horario, hc.nombre, e.fchalta, e.fchantigua, "
         "ll.banco, b.nombre, e.cta_bco_no, de.email, de.domicilio, de.colonia, de.poblacion, "
         "de.codpostal, de.telefono, de.umf, e.fchnac, e.edonac, de.nacional, de.edocivil, "
         "e.fchnac,rhcat.idcatalogo FROM empleados as e left join llaves as ll on "
         "e.codigo=ll.codigo and e.empresa=ll.empresa left join rhcatalogo as rhcat on "
         "e.codigo=rhcat.codigo and e.empresa=rhcat.empresa left join centros as c on "
         "ll.empresa=c.empresa and ll.centro=c.centro left join tabulador as t on "
         "ll.empresa=t.empresa and ll.ocupacion=t.ocupacion left join datosemps as de on "
         "e.codigo=de.codigo and e.empresa=de.empresa left join bancos as b on ll.banco=b.banco "
         "left join nominas as n on ll.empresa=n.empresa and ll.tiponom=n.tiponom left join "
         "horarios_catalogo as hc on ll.empresa=hc.empresa and ll.horario=hc.horario where "
         "e.codigo=:c and e.empresa=:e"},
        {"parents", "select p.nombre as padre, m.nombre as madre from rhcatalogo c left join "
                    "rhfamiliar as p on c.idcatalogo = p.idcatalogo and 1 =p.idparentesco left "
                    "join rhfamiliar as m on c.idcatalogo = m.idcatalogo and 2= m.idparentesco "
                    "where c.codigo=:c and c.empresa=:e"},
        {"wages",
         "select sueldo, factorsd, saldiaint from empleados where empresa=:e and codigo=:c"},
        {"wage notices", "select fch_mov, mov, saldiaint, mot_baja from avisos_imss where "
                         "mov<>'IM' and origen<>'VA' and sueldoant<>sueldo and empresa=:e and "
                         "codigo=:c and year(fch_mov) >= 2000 order by fch_mov DESC"},
        {"notices report",
         "Select e.codigo,concat(rtrim(e.ap_paterno),' ',rtrim(e.ap_materno),' ',rtrim(e.nombre)) "
         "as nombreempleado,ai.fch_mov,ai.mov, case ai.mov when 'IM' then 'INICIO DE MES' else '' "
         "END as movimiento,ai.sueldo,ai.saldiaint,coalesce(ai.mot_baja,'') as baja from "
         "empleados as e left join avisos_imss as ai on e.empresa=ai.empresa and "
         "e.codigo=ai.codigo Where e.empresa=:e and e.codigo=:c and month(fch_mov) in (1,2,3,4,5,"
         "6,7,8,9,10,11,12) Order by ayo_operacion ,mes_operacion ,serial"},
        {"courses",
         "Select cp.idprogramacion,cc.clave,cc.nombre as nombrecurso,cp.finicial as finicial,"
         "cp.ffinal as ffinal,cp.tothoras,ci.nombre as nombreinstructor,cp.idlugar,"
         "cep.calificacion,cep.codigo, concat(rtrim(e.ap_paterno),' ',rtrim(e.nombre)) as "
         "nombreempleado from capa_programacion as cp left join Capa_curso as cc on "
         "cp.empresa=cc.empresa and cp.idcurso=cc.idcurso left join capa_instructor as ci on "
         "cp.empresa=ci.empresa and cp.idInstructor=ci.idInstructor left join "
         "capa_EmpleadoProgramacion as cep on cp.empresa=cep.empresa and "
         "cp.idprogramacion=cep.idprogramacion left join empleados as e on cep.empresa=e.empresa "
         "and cep.codigo=e.codigo Where cep.empresa=:e and cep.codigo=:c and cp.finicial between "
         "'2000-01-01' and '2100-01-01'"},
        {"former jobs", "Select e.fchinicio, e.fchtermino, e.EMPRESA, E. DOMICILIO, E.TELEFONO, "
                        "E.PUESTO, e.ult_sueldo, e.separacion, e.jefe, e.pto_jefe, e.informes,"
                        "e.pri_sueldo from rhcatalogo c, rhsolicita s, rhempleos e where "
                        "c.codigo=:c and c.empresa=:e and s.idcatalogo = c.idcatalogo and "
                        "s.idsolicitudes = e.idsolicitudes ORDER BY e.fchinicio"},
        {"languages", "select ci.rhidioma from rhcatalogo c, rhsolicita s, rhidioma i, rhcat_idio "
                      "ci where c.codigo=:c and c.empresa=:e and s.idcatalogo = c.idcatalogo and "
                      "s.idsolicitudes = i.idsolicitudes and i.idcat_idio = ci.idcat_idio"},
        {"skills", "Select e.descripcion, t.tipocon from rhcatalogo c, rh_relconcat r, "
                   "rh_conocimiento e, rh_tiposcon t where c.codigo=:c and c.empresa=:e and "
                   "c.idcatalogo=r.idcatalogo and r.id_conocimiento=e.id_conocimiento and "
                   "e.idtipo=t.idtipo ORDER BY E.DESCRIPCION"},
        {"education", "Select n.nivel, ca.carrera, es.escuela from rhcatalogo c, rhsolicita s, "
                      "rhestudios E, rhnivel N,rhescuelas es, rhcarreras ca where c.codigo=:c and "
                      "c.empresa=:e and s.idcatalogo = c.idcatalogo and s.idsolicitudes = "
                      "e.idsolicitudes and e.idnivel=n.idnivel and e.idescuela=es.idescuela and "
                      "e.idcarreras=ca.idcarreras order by cA.carrera"},
        {"vacations",
         "Select h.Dias_tab, coalesce(h.dias_disfr,0), coalesce(h.festivos,0),"
         "coalesce(h.descansos,0), coalesce(h.Dias_tab - H.Dias_disfr,0), h.Prima_Vac, "
         "H.Prima_V_Im, H.Prima_V_Ds, h.disfrute,m.codigo,concat(rtrim(m.ap_paterno),' ',"
         "rtrim(m.nombre)) as nombreempleado from empresas e, empleados m, hist_vac h where "
         "m.codigo=:c and e.empresa=:e and m.codigo = h.codigo and e.empresa = h.empresa and "
         "e.empresa = m.empresa and h.disfrute between '2000-01-01' and '2100-01-01' order by "
         "h.disfrute"},
        {"savings loans",
         "SELECT empleados.codigo, concat(empleados.nombre,' ',empleados.ap_paterno) as "
         "nombreempleado, coalesce(prestamos_de_fondo.fecha,'') as fecha, "
         "coalesce(prestamos_de_fondo.credito,0) as credito, coalesce(prestamos_de_fondo.abono,0) "
         "as abono, coalesce(prestamos_de_fondo.saldo,0) as saldo, "
         "coalesce(prestamos_de_fondo.numcredito,'') as numcredito, "
         "coalesce(prestamos_de_fondo.referencia,'') as referencia FROM empleados empleados LEFT "
         "JOIN prestamos_de_fondo prestamos_de_fondo ON empleados.codigo = "
         "prestamos_de_fondo.codigo AND empleados.empresa = prestamos_de_fondo.empresa and "
         "prestamos_de_fondo.fecha between '2000-01-01' and '2100-01-01' WHERE "
         "empleados.empresa = :e and empleados.codigo= :c ORDER BY prestamos_de_fondo.codigo "
         "ASC, prestamos_de_fondo.credito ASC"},
        {"housing credit", "Select tipo_cred, numcredito, descuento, amortizacion_cedula, "
                           "amortizacion_retenido, amortizacion_sigmes, fecha, fch_otorga, "
                           "fch_Termino from infonavit where empresa=:e and codigo=:c"},
        {"other loans",
         "Select d.periodo,d.mes_operacion, d.num_conc, c.concepto, d.fchinicio,d.fch_pago, "
         "d.numeroinc, d.num_cr,d.credito, d.plazo, d.descuento, d.saldo,e.codigo,"
         "concat(rtrim(e.ap_paterno),' ',rtrim(e.nombre)) from deducciones d Left join conceptos "
         "as c on d.empresa=c.empresa and d.num_conc=c.num_conc left join empleados as e on "
         "d.empresa=e.empresa and d.codigo=e.codigo where d.empresa=:e and d.codigo=:c and "
         "c.num_conc >=100 and c.num_conc <=199 and d.fchinicio between '2000-01-01' and "
         "'2100-01-01' order by d.periodo, d.ayo_operacion"},
        {"loan periods", "Select periodo from periodos p , llaves ll where p.tiponom = ll.tiponom "
                         "and ll.empresa=:e and ll.codigo=:c and p.empresa=ll.empresa and "
                         "p.estatus<>'' order by p.periodo"},
        {"receipts",
         "Select nom1.mes, nom1.periodo, nom1.fchinicio, nom1.fchcierre, nom1.dias_pagar, "
         "nom1.tot_sueldo, nom1.tot_percep, nom1.tot_deducc, nom1.tot_ispt, nom1.tot_imss, "
         "nom1.neto,nom1.fchinicio,nom1.fchcierre, nom1.codigo,concat(rtrim(em.ap_paterno),' ',"
         "rtrim(em.nombre)) as nombreempleado from nomina1_anual as nom1 left join empleados as "
         "em on nom1.empresa=em.empresa and nom1.codigo=em.codigo where nom1.empresa=:e and "
         "nom1.codigo=:c and nom1.fchinicio>='2000-01-01' and nom1.fchcierre<='2100-01-01' order "
         "by ayo_operacion,periodo"},
        {"absences", "Select k.periodo, k.mes, k.dias, k.num_conc, c.concepto, k.justificar, "
                     "k.fch_inicio from kardex_anual k, conceptos c where k.empresa=:e and "
                     "k.codigo=:c and c.num_conc=k.num_conc and k.num_conc between 101 and 199 "
                     "and c.empresa=k.empresa and fch_inicio>='2000-01-01' and "
                     "fch_cierre<='2100-01-01' order by k.periodo, k.mes"},
        {"overtime",
         "Select k.periodo, k.mes, k.num_conc, c.concepto, k.horas, k.fch_inicio as fecha, "
         "k.codigo,concat(rtrim(e.ap_paterno),' ',rtrim(e.nombre)) as nombre from kardex_anual "
         "as k Left join conceptos as c on k.empresa=c.empresa and k.num_conc=c.num_conc left "
         "join empleados as e on k.empresa=e.empresa and k.codigo=e.codigo where k.empresa=:e "
         "and k.codigo=:c and k.num_conc between 10 and 13 and fch_inicio>='2000-01-01' and "
         "fch_cierre<='2100-01-01' order by k.ayo_operacion desc,k.periodo desc, k.mes"},
        {"week",
         "Select a.idoriginal,case coalesce(b.nu_conc,999 ) when 0 then a.nu_conc when 999 then "
         "a.nu_conc else b.nu_conc end as num_conc,a.fecha, Case coalesce(b.diassuperv,999) When "
         "999 then a.dias Else b.diassuperv end as dias, Case coalesce(b.horassuperv,999) When "
         "999 then a.horas Else b.horassuperv end as horas, (Select Sum(r.importe) from relojnom "
         "as r Where r.idoriginal=a.idoriginal) as importe, case coalesce(b.nu_conc,999) when 999 "
         "then case when a.nu_conc=108 and a.tipo='P' then 'PERMISO SIN GOCE DE SUELDO' when "
         "a.nu_conc=133 then p.descripcion ELSE c.CONCEPTO end else case when b.nu_conc=133 then "
         "o.descripcion ELSE d.CONCEPTO end end as concepto ,b.diassuperv, a.dias as diasok,"
         "a.horas as horasok,a.importe as importeok from relojnom as a left join relojSuper as b "
         "on a.idoriginal=b.idoriginal left join conceptos as c on a.empresa=c.empresa and "
         "a.nu_conc=c.num_conc left join conceptos as d on a.empresa=d.empresa and "
         "b.nu_conc=d.num_conc left join conc133 as p on a.empresa=p.empresa and "
         "a.nu_conc=p.num_conc and a.tipo=p.Marca left join conc133 as o on a.empresa=o.empresa "
         "and a.nu_conc=o.num_conc and b.tipo=o.Marca Where a.marca<>'ER' and a.codigo=:c and "
         "a.empresa=:e"},
        {"schedule workers",
         "Select a.codigo,concat(rtrim(a.ap_paterno),' ',rtrim(a.nombre)) as nombre from "
         "empleados as a left join llaves as b on a.codigo=b.codigo and a.empresa=b.empresa Where "
         "a.empresa=:e and a.activo='S' and b.supervisor=:s and b.codigo=:c"},
    };
    // Marked false: for these rows the test checks only that the statement is accepted and
    // executes on this engine.
    for (const auto& s : employeeStatements)
        QTest::newRow(s.first) << QString::fromLatin1(s.second) << false;
}

// Run once per row of programStatementRuns_data, against the shared generated database.
void TstSchema::programStatementRuns()
{
    QFETCH(QString, sql);
    QFETCH(bool, expectRows);
    // Bind by position in order of appearance, as the program does.
    static const QRegularExpression marker(QStringLiteral(":([esc])"));
    QVariantList params;
    // Every occurrence gets its own parameter, in the order it appears in the text. The login
    // statement, for example, names :e, :s, :e, :s and so binds four values in that order.
    for (auto it = marker.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        // :e binds the demo company and :s the demo supervisor. Anything else, which can only be
        // :c, binds firstWorker(). That function runs its query again for each :c but returns the
        // same code each time.
        params << (name == QLatin1String("e")   ? QVariant(m_demo.empresa)
                   : name == QLatin1String("s") ? QVariant(m_demo.supervisor)
                                                : QVariant(firstWorker()));
    }
    // The markers are replaced only after all values have been collected. Each ? then sits where
    // its marker was, and the list lines up with it position by position.
    sql.replace(marker, QStringLiteral("?"));
    Recordset rs = db().query(sql, params);
    // With expectRows false, only the statement's acceptance and execution are tested.
    if (expectRows)
        QVERIFY(rs.recordCount() > 0);
}

// Uses its own empty fixture, so these writes never touch the generated database the other tests
// read.
void TstSchema::programWritesRun()
{
    // The statements that write, with their values bound, on an empty database.
    testing::Fixture f;
    Database& d = f.db();
    // IF NOT EXISTS makes this a no-op when the fixture already has ActualizaDB, which
    // tableHasColumns expects it to have as actualizadb. The statement still has to be accepted as
    // written.
    d.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ActualizaDB (Script VARCHAR(100), "
                             "Fecha DATETIME, Hora VARCHAR(20), Longitud NUMERIC(10,0), "
                             "CheckSum NUMERIC(15,0))"));
    // The checksum is larger than the largest 32-bit signed integer. The read-back below needs it
    // to survive the NUMERIC(15,0) column exactly.
    d.execute(QStringLiteral("INSERT INTO ActualizaDB (Script,Fecha,Hora,Longitud,CheckSum) "
                             "VALUES (?,?,?,?,?)"),
              {QStringLiteral("SupervV16.Sql"), QDate(2026, 12, 1), QStringLiteral("10:20:30"),
               1234, 4294967295.0});
    // The test requires Fecha to come back convertible to the same QDate that was bound, not as
    // unreadable text.
    QCOMPARE(d.scalar(QStringLiteral("SELECT Fecha FROM ActualizaDB")).toDate(),
             QDate(2026, 12, 1));
    QCOMPARE(d.scalar(QStringLiteral("SELECT CheckSum FROM ActualizaDB")).toDouble(), 4294967295.0);

    // Only key columns are set; every other column takes the fixture's default. The llaves row
    // gives the later horario update something to change.
    f.insert(QStringLiteral("empleados"), {{"empresa", 1}, {"codigo", 7}, {"activo", "S"}});
    f.insert(QStringLiteral("llaves"),
             {{"empresa", 1}, {"codigo", 7}, {"supervisor", 3}, {"horario", 1}});
    // The password contains a non-ASCII letter and an apostrophe. Bound as a parameter, it must
    // reach the row unchanged, and execute must report exactly one affected row.
    QCOMPARE(d.execute(QStringLiteral(
                           "update empleados set password_empleado=? where codigo=? and empresa=?"),
                       {QStringLiteral("ñ'x"), 7, 1}),
             1);
    // Mixes literal values (120 and the 1s) with bound ones in a single INSERT. It expects one row
    // written.
    QCOMPARE(
        d.execute(QStringLiteral("insert into relojCfg(empresa,Concretardos,empresareloj,"
                                 "interpretarTE,TipoEnlace,TipoArchivo) values (?,120,?,1,1,1)"),
                  {1, 1}),
        1);
    // The INSERT did not set autorizacaptura, so coalesce(..., 0) has to yield 0 whether the
    // column is NULL or defaults to 0.
    QVERIFY(d.query(QStringLiteral("SELECT coalesce(autorizacaptura,0) AS autorizacaptura FROM "
                                   "relojCfg where empresa=?"),
                    {1})
                .field(0)
                .toInt() == 0);
    // On an empty relojoriginal, max(idoriginal) is NULL, coalesce makes it 0, and + 1 gives 1.
    // That is the id the next checks expect.
    const int id =
        d.scalar(QStringLiteral("Select coalesce(max(idoriginal),0)+1 from relojoriginal")).toInt();
    QCOMPARE(id, 1);
    // Twelve placeholders sit among the literals 'SP', 0, null, 0 and 'N', and the list holds
    // twelve values in the same order. The ":3" inside the observation is a bound value, not SQL
    // text, so nothing treats it as a marker.
    d.execute(QStringLiteral("insert into relojoriginal (idoriginal, empresa, codigo, marca, "
                             "Nu_conc, fecha, dias, horas, incap_ref, factor, obs, base100, "
                             "periodo, TipoNom, ayo_operacion, importado, tipo) Values (?, ?, ?,"
                             "'SP', ?, ?, 0, ?, null, ?,?, 0,?, ?, ?, 'N', ?)"),
              {id, 1, 7, 133, QDate(2026, 12, 15), 0.0, 1.0,
               QStringLiteral("Lo agrego el supervisor :3"), 51, 1, 2026, QStringLiteral("M")});
    // Creates the supervisor's correction for the same idoriginal. The following updates need this
    // row to exist.
    d.execute(
        QStringLiteral("insert into relojSuper(idoriginal,nu_conc,interpretar,yarevisosup,"
                       "Diassuperv,horassuperv,observaciones, tipo) values (?,?,'S','S',?,?,?,?)"),
        {id, 133, 1.0, 0.0, QStringLiteral("Agrego el concepto el supervidor 3"),
         QStringLiteral("M")});
    // concat(rTrim(observaciones), ?) appends to the stored note instead of replacing it. The
    // engine must accept concat and rTrim as the program writes them.
    d.execute(QStringLiteral("Update relojSuper Set tipo=?,nu_conc=?,Diassuperv=?, horassuperv=?,"
                             "observaciones=concat(rTrim(observaciones),?) Where idoriginal=?"),
              {QStringLiteral("D"), 133, 2.0, 0.0,
               QStringLiteral(" Cambio el concepto el supervisor 3"), id});
    // Overwrites observaciones with "3" and sets diassuperv to 1.5. That fractional value is what
    // the read-back checks.
    d.execute(
        QStringLiteral("Update relojSuper SET interpretar='S', yarevisosup='S', horassuperv=0,"
                       "Diassuperv=?, observaciones=? Where idoriginal=?"),
        {1.5, QStringLiteral("3"), id});
    Recordset sup = d.query(QStringLiteral("SELECT diassuperv, horassuperv, tipo FROM relojSuper"));
    // The column must come back typed as Decimal. That keeps 1.5 days exact, which is why it can
    // be compared with QCOMPARE.
    QCOMPARE(sup.field(0).type(), ColumnType::Decimal);
    QCOMPARE(sup.field(0).toDouble(), 1.5);
    // "in (?)" with one bound value must match the single llaves row for code 7 and report one row
    // updated.
    QCOMPARE(
        d.execute(QStringLiteral("Update llaves set horario=? where empresa=? and codigo in (?)"),
                  {2, 1, 7}),
        1);
    // The key is text. The DELETE below must find the row by that same text and report exactly one
    // row removed.
    d.execute(
        QStringLiteral("insert into rhreportes (llave,empresa,campo01,campo02) values (?,?,?,?)"),
        {QStringLiteral("20261214103000"), 1, 7, 12});
    QCOMPARE(d.execute(QStringLiteral("Delete from rhreportes where llave=?"),
                       {QStringLiteral("20261214103000")}),
             1);
    // The key is inserted as text. The lookup below binds a 64-bit integer, so the test requires
    // the key column to match numbers against the stored value.
    d.execute(QStringLiteral("INSERT INTO tmpAccesoKorvex(llave,empresa) VALUES (?,?)"),
              {QStringLiteral("20261214103"), 1});
    QCOMPARE(d.scalar(QStringLiteral("SELECT empresa FROM tmpAccesoKorvex WHERE llave = ?"),
                      {qlonglong(20261214103LL)})
                 .toInt(),
             1);
}

// Checks each stored procedure's leading column names, by position, against what its callers read.
// It also checks whether rows come back on the generated data.
void TstSchema::procedureAnswers()
{
    // The rows depend on the generated data, so the table is built here rather than in _data.
    const int worker = firstWorker();
    // The catalogue id of the chosen worker. RRHHGetParticularsEmployees and the requirements
    // procedure are keyed by it rather than by employee code.
    const int catalogue =
        db().scalar(QStringLiteral("SELECT idcatalogo FROM rhcatalogo WHERE codigo = ?"), {worker})
            .toInt();
    // Arguments are company and payroll type. Field 0 is the period and field 2 the year, the same
    // order the ExtraerPeriodoactivo case below expects.
    Recordset active = db().call(QStringLiteral("ExtraerPeriodoactivo"), {m_demo.empresa, 1});
    QCOMPARE(active.recordCount(), 1);
    const int periodo = active.field(0).toInt();
    const int ayo = active.field(2).toInt();
    // Registers key 12345678901 for the demo company. The kardex procedures return nothing for an
    // unknown key, as kardexNeedsAKnownReportKey shows. The value exceeds 32 bits, hence
    // qlonglong.
    db().execute(QStringLiteral("INSERT INTO tmpAccesoKorvex (llave, empresa) VALUES (?, ?)"),
                 {qlonglong(12345678901LL), m_demo.empresa});
    const qlonglong key = 12345678901LL;

    // One procedure call. args are passed by position. columns lists the names expected at the
    // front of the result. rows says whether the call must return at least one row.
    struct Case
    {
        const char* name;
        QVariantList args;
        QStringList columns;
        bool rows;
    };
    // Only leading columns are compared, so a procedure may return more columns after them. rows
    // is false where the worker may legitimately have no entries, such as courses or receipt
    // detail for the previous period.
    const QList<Case> cases = {
        {"Supervisor_Extrae_Trabajadores",
         {m_demo.supervisor, m_demo.empresa, periodo, ayo, 1, 0},
         {"codigo", "nombre", "ap_paterno", "ap_materno", "fch_ini_contrato", "fch_fin_contrato"},
         true},
        {"ExtraerPeriodoactivo",
         {m_demo.empresa, 2},
         {"periodo", "tiponom", "ayo_operacion", "mes", "estatus", "inicio", "cierre", "pago"},
         true},
        {"ExtraerPeriodo",
         {m_demo.empresa, 1, periodo, ayo},
         {"periodo", "tiponom", "nomina", "estatus", "finicio", "fcierre", "fpago", "dia1",
          "inicio", "cierre"},
         true},
        {"GetAbsentimsForYear",
         {m_demo.empresa, worker, ayo},
         {"codigo", "nombreempleado", "ayo_operacion", "periodo", "mes", "fch_inicio"},
         false},
        {"EnlaceReloj_B_Incidencias",
         {m_demo.empresa, 1, periodo, ayo, 120.0, 2, 3, m_demo.supervisor},
         {"codigo", "nombreempleado", "centro", "nomdepto", "fecha", "num_conc", "concepto", "dias",
          "horas", "importe"},
         true},
        {"RRHHGetProofEmployment",
         {m_demo.empresa, worker},
         {"codigo", "nombreempleado", "nombre", "ap_paterno", "ap_materno", "rfc"},
         true},
        {"RRHHGetParticularsEmployees",
         {catalogue},
         {"idcatalogo", "codigo", "nombreempleado"},
         true},
        {"KorvexKardexGetEmployeeData",
         {key, QString(), worker},
         {"codigo", "nombreempleado"},
         true},
        {"KorvexKardexGetImssNotifications",
         {key, QString(), 1, 12, ayo - 20, ayo, worker},
         {"codigo", "fch_mov", "mov", "movimiento"},
         true},
        {"KorvexKardexGetEmployeeLanguages", {key, QString(), worker}, {"idioma"}, true},
        {"KorvexKardexGetEmployeeEducationalLevel",
         {key, QString(), worker},
         {"nivel", "carrera", "escuela"},
         true},
        {"KorvexKardexGetEmployeeCoursesTaken",
         {key, QString(), worker},
         {"clave", "nombrecurso", "finicial", "ffinal"},
         false},
        {"KorvexKardexGetKardexEmployee",
         {key, QString(), 1, 12, ayo - 1, ayo, QStringLiteral("T"), QStringLiteral("Det"), worker},
         {"ayo_operacion", "periodo", "mes", "fch_inicio", "num_conc", "concepto"},
         false},
        {"RRHHGetProcurementRequirementsEmployees",
         {key, catalogue, 0, 0, QString(), QString()},
         {"idcatalogo", "idRequisito", "requisito", "entregado"},
         true},
        {"KorvexObtenDetalleRecibosFunU",
         {QString(), m_demo.empresa, worker, 1, ayo, periodo - 1},
         {"clave", "concepto", "tipo", "importe"},
         false},
    };
    // Each case runs in turn. QVERIFY2 returns from the test at the first failure, so later cases
    // are not tried once one fails.
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        Recordset rs = db().call(name, c.args);
        // Checking the field count first keeps columns().at(i) below within range.
        QVERIFY2(rs.fieldCount() >= c.columns.size(), c.name);
        // Names are compared ignoring case, so "idRequisito" and "IDREQUISITO" both pass. The
        // message gives the position and the name actually returned.
        for (int i = 0; i < c.columns.size(); ++i)
            QVERIFY2(
                rs.columns().at(i).compare(c.columns.at(i), Qt::CaseInsensitive) == 0,
                qPrintable(name + QStringLiteral(": column %1 is ").arg(i) + rs.columns().at(i)));
        // Only cases marked rows must return data; the others pass on an empty result with the
        // right columns.
        if (c.rows)
            QVERIFY2(rs.recordCount() > 0, c.name);
    }
    // A right-aligned number as text reads like the number.
    QCOMPARE(db().call(QStringLiteral("ExtraerPeriodoactivo"),
                       {QStringLiteral("         1"), QStringLiteral("         1")})
                 .recordCount(),
             1);
    // Wrong argument counts are refused.
    QVERIFY_THROWS_EXCEPTION(DbError, db().call(QStringLiteral("ExtraerPeriodo"), {1, 1}));
}

// intArg and textArg read procedure arguments by index. These checks pin down how text, decimals,
// nulls and out-of-range indexes convert.
void TstSchema::procedureArgumentsReadAsNumbers()
{
    using procedures::intArg;
    // The list has six entries: an int, padded numeric text, decimal text, a double, a null
    // QVariant and non-numeric text.
    const QVariantList args{
        5,          QStringLiteral("        12"), QStringLiteral("120.00"), 120.0,
        QVariant(), QStringLiteral("abc")};
    QCOMPARE(intArg(args, 0), 5);
    // Padding is ignored, so "        12" gives 12.
    QCOMPARE(intArg(args, 1), 12);
    // Decimal text gives its integer part: "120.00" becomes 120, the same as the double 120.0
    // below.
    QCOMPARE(intArg(args, 2), 120);
    QCOMPARE(intArg(args, 3), 120);
    // A null argument and non-numeric text both give 0 instead of failing.
    QCOMPARE(intArg(args, 4), 0);
    QCOMPARE(intArg(args, 5), 0);
    // Index 9 is beyond the six-entry list and also gives 0, so a short argument list reads as
    // zeros.
    QCOMPARE(intArg(args, 9), 0);
    // textArg trims surrounding spaces, so the filter letter "  T " compares as "T".
    QCOMPARE(procedures::textArg({QStringLiteral("  T ")}, 0), QStringLiteral("T"));
}

// The sixth argument of Supervisor_Extrae_Trabajadores selects a worker list. 0 gives every
// worker, 1 those with clock entries in the period and 2 those without.
void TstSchema::workerListFilterSplitsTheWorkers()
{
    Recordset active = db().call(QStringLiteral("ExtraerPeriodoactivo"), {m_demo.empresa, 1});
    const int periodo = active.field(0).toInt();
    const int ayo = active.field(2).toInt();
    // Collects the worker codes the procedure returns for one value of the sixth argument, for the
    // active weekly period and its year.
    auto codes = [&](int ver) {
        QSet<int> set;
        Recordset rs = db().call(QStringLiteral("Supervisor_Extrae_Trabajadores"),
                                 {m_demo.supervisor, m_demo.empresa, periodo, ayo, 1, ver});
        for (; !rs.eof(); rs.moveNext())
            set.insert(rs.field(0).toInt());
        return set;
    };
    // The three lists are fetched independently, so the set checks below compare separate calls.
    const QSet<int> all = codes(0), with = codes(1), without = codes(2);
    QVERIFY(!with.isEmpty());
    QVERIFY(!without.isEmpty());
    // The two filtered lists must not overlap, and together they must make up the unfiltered list
    // exactly. No worker can be missing from both or listed in both.
    QVERIFY(!with.intersects(without));
    QCOMPARE(with + without, all);
    // Each worker in the "with" list must have at least one relojnom row for the active weekly
    // period and year, which is what being in that list requires.
    for (int code : with)
        QVERIFY(db().scalar(QStringLiteral("SELECT count(*) FROM relojnom WHERE codigo = ? AND "
                                           "periodo = ? AND ayo_operacion = ? AND tiponom = 1"),
                            {code, periodo, ayo})
                    .toInt() > 0);
    // Every worker listed reports to the supervisor and is on the weekly payroll.
    const int expected =
        db().scalar(QStringLiteral("SELECT count(*) FROM llaves ll JOIN empleados e ON "
                                   "e.empresa = ll.empresa AND e.codigo = ll.codigo WHERE "
                                   "ll.supervisor = ? AND ll.tiponom = 1 AND e.activo = 'S'"),
                    {m_demo.supervisor})
            .toInt();
    // Set size counts distinct codes. The unfiltered list must therefore name exactly as many
    // workers as the active weekly workers under the supervisor in llaves.
    QCOMPARE(all.size(), expected);
}

// Runs on a fresh fixture so that the profile rows come only from the procedure.
void TstSchema::profileProcedureCreatesEveryLetterOnce()
{
    testing::Fixture fixture;
    fixture.db().call(QStringLiteral("P_Supervisor_CreaPerfil"));
    // Called a second time on purpose. A repeated call must not add a second profile or duplicate
    // its functions.
    fixture.db().call(QStringLiteral("P_Supervisor_CreaPerfil"));
    QCOMPARE(fixture.db()
                 .scalar(QStringLiteral("SELECT count(*) FROM perfiles WHERE sistema='PS'"))
                 .toInt(),
             1);
    Recordset rs = fixture.db().query(QStringLiteral(
        "SELECT b.funcion FROM perfiles AS a LEFT JOIN perfil_funcion AS b ON a.idperfil = "
        "b.idperfil WHERE a.sistema = 'PS' ORDER BY b.funcion"));
    QStringList letters;
    for (; !rs.eof(); rs.moveNext())
        letters << rs.field(0).toString();
    // The functions are sorted and joined into one string. An exact match means each expected
    // letter appears once and no extra or repeated letter was added by the second call.
    QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFGHIJR"));
}

void TstSchema::activePeriodIsTheOneHoldingTheReferenceDate()
{
    // A fixed reference day rather than the current date, so the checks give the same result
    // whenever they run.
    const QDate today(2026, 12, 14);
    // Payroll types 1 and 2 both need exactly one active period around the reference day.
    for (int tiponom : {1, 2}) {
        Recordset rs = db().call(QStringLiteral("ExtraerPeriodoactivo"), {m_demo.empresa, tiponom});
        QCOMPARE(rs.recordCount(), 1);
        // Field 4 is estatus and fields 5 and 6 are the start and close. The period must be marked
        // 'A' and its start and close must bracket the reference day.
        QCOMPARE(rs.field(4).toString(), QStringLiteral("A"));
        QVERIFY(rs.field(5).toDate() <= today);
        QVERIFY(rs.field(6).toDate() >= today);
        // The start must come back typed as a date, so that callers can compare it without parsing
        // text.
        QCOMPARE(rs.field(5).type(), ColumnType::Date);
    }
    // The weekly period of 14/12/2026 is week 51, Monday to Sunday, paid on Saturday.
    Recordset weekly = db().call(QStringLiteral("ExtraerPeriodoactivo"), {m_demo.empresa, 1});
    // Field 7 is the pay date; the expected week is spelled out in the comment above.
    QCOMPARE(weekly.field(0).toInt(), 51);
    QCOMPARE(weekly.field(5).toDate(), QDate(2026, 12, 14));
    QCOMPARE(weekly.field(6).toDate(), QDate(2026, 12, 20));
    QCOMPARE(weekly.field(7).toDate(), QDate(2026, 12, 19));
    // Nothing for a payroll type without periods.
    QCOMPARE(db().call(QStringLiteral("ExtraerPeriodoactivo"), {m_demo.empresa, 3}).recordCount(),
             0);
}

// ExtraerPeriodo is called with company, payroll type, period and year. It returns display text
// and real dates for one period.
void TstSchema::periodGivesReadyTextAndDates()
{
    Recordset rs = db().call(QStringLiteral("ExtraerPeriodo"), {m_demo.empresa, 2, 23, 2026});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(0).toInt(), 23);
    // Field 2 carries the payroll type's name.
    QCOMPARE(rs.field(2).toString(), QStringLiteral("QUINCENAL"));
    QCOMPARE(rs.field(3).toString(), QStringLiteral("A"));
    // Fields 4 to 6 are the start, close and pay dates already formatted as day/month/year text,
    // ready to show.
    QCOMPARE(rs.field(4).toString(), QStringLiteral("01/12/2026"));
    QCOMPARE(rs.field(5).toString(), QStringLiteral("15/12/2026"));
    QCOMPARE(rs.field(6).toString(), QStringLiteral("15/12/2026"));
    // Field 7 comes back as a date. So do the columns named inicio and cierre, which are read by
    // name to check that those names resolve.
    QCOMPARE(rs.field(7).toDate(), QDate(2026, 12, 1));
    QCOMPARE(rs.field(QStringLiteral("inicio")).toDate(), QDate(2026, 12, 1));
    QCOMPARE(rs.field(QStringLiteral("cierre")).toDate(), QDate(2026, 12, 15));
    // Period 22 of the same type is closed and must report estatus 'C'.
    Recordset closed = db().call(QStringLiteral("ExtraerPeriodo"), {m_demo.empresa, 2, 22, 2026});
    QCOMPARE(closed.field(3).toString(), QStringLiteral("C"));
    // A period that does not exist gives an empty result rather than an error.
    QCOMPARE(
        db().call(QStringLiteral("ExtraerPeriodo"), {m_demo.empresa, 2, 99, 2026}).recordCount(),
        0);
}

// A kardex procedure must return nothing for a key absent from the key table, even when the worker
// code is valid.
void TstSchema::kardexNeedsAKnownReportKey()
{
    const int worker = firstWorker();
    QCOMPARE(db().call(QStringLiteral("KorvexKardexGetEmployeeData"), {999, QString(), worker})
                 .recordCount(),
             0);
    // Registers key 777 for the demo company. This is separate from the keys other tests insert
    // into the shared database.
    db().execute(QStringLiteral("INSERT INTO tmpAccesoKorvex (llave, empresa) VALUES (?, ?)"),
                 {777, m_demo.empresa});
    // The social-security number, when given, finds the employee whatever the code says.
    const QString nss =
        db().scalar(QStringLiteral("SELECT afiliacion FROM empleados WHERE codigo = ?"), {worker})
            .toString();
    // The worker code is given as 0, so only the afiliacion can identify the employee. Exactly one
    // row must come back, for the right worker.
    Recordset rs = db().call(QStringLiteral("KorvexKardexGetEmployeeData"), {777, nss, 0});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(0).toInt(), worker);
}

// Checks the filter letter and the detail/total switch of KorvexKardexGetKardexEmployee on the
// generated data.
void TstSchema::kardexFiltersAndTotals()
{
    db().execute(QStringLiteral("INSERT INTO tmpAccesoKorvex (llave, empresa) VALUES (?, ?)"),
                 {778, m_demo.empresa});
    // Picks the worker with the most concept 101–199 entries in that year, breaking ties by the
    // lowest code. That makes the absence checks below as likely as possible to have rows.
    const int worker =
        db().scalar(QStringLiteral("SELECT codigo FROM kardex_anual WHERE num_conc BETWEEN 101 AND "
                                   "199 AND ayo_operacion = 2026 GROUP BY codigo ORDER BY count(*) "
                                   "DESC, codigo LIMIT 1"))
            .toInt();
    // If no kardex rows match, the scalar reads as 0 and the test stops here rather than calling
    // for code 0.
    QVERIFY(worker > 0);
    // The arguments are key 778, an empty afiliacion, months 1 to 12, the same year as start and
    // end, the filter letter, the detail mode and the worker.
    auto call = [&](const char* filter, const char* detail) {
        return db().call(QStringLiteral("KorvexKardexGetKardexEmployee"),
                         {778, QString(), 1, 12, 2026, 2026, QString::fromLatin1(filter),
                          QString::fromLatin1(detail), worker});
    };
    Recordset all = call("T", "Det");
    Recordset absences = call("A", "Det");
    QVERIFY(absences.recordCount() > 0);
    // The 'A' filter narrows the 'T' list, so it can never return more rows.
    QVERIFY(all.recordCount() >= absences.recordCount());
    for (; !absences.eof(); absences.moveNext()) {
        // Field 4 is the concept and field 0 the year. Every absence row must carry a concept from
        // 101 to 199 and the requested year.
        QVERIFY(absences.field(4).toInt() > 100 && absences.field(4).toInt() < 200);
        QCOMPARE(absences.field(0).toInt(), 2026);
    }
    // The 'V' rows may be empty for this worker, in which case the loop checks nothing. Any row it
    // does return must be concept 20 or 21.
    for (Recordset v = call("V", "Det"); !v.eof(); v.moveNext())
        QVERIFY(v.field(4).toInt() == 20 || v.field(4).toInt() == 21);
    // "Tot" switches to one row per concept. num_conc comes first, and veces holds the number of
    // detail entries for that concept.
    Recordset totals = call("T", "Tot");
    QCOMPARE(totals.columns().first(), QStringLiteral("num_conc"));
    int entries = 0;
    for (; !totals.eof(); totals.moveNext())
        entries += totals.field(QStringLiteral("veces")).toInt();
    // The counts must add up to the detail rows. For example, concepts with 4 and 3 entries give
    // veces 4 and 3, a total of 7, so 'T' with "Det" must also return 7 rows.
    QCOMPARE(entries, all.recordCount());
}

// Builds a small known data set in an empty fixture, so the effect of each supervisor correction
// can be checked exactly.
void TstSchema::incidenceListFollowsSupervisorCorrections()
{
    testing::Fixture f;
    // The surname contains an apostrophe, so the built name must survive a quote inside the data.
    f.insert(QStringLiteral("empleados"), {{"empresa", 1},
                                           {"codigo", 5},
                                           {"nombre", "ANA"},
                                           {"ap_paterno", "D'ANGELO"},
                                           {"ap_materno", "RUIZ"}});
    f.insert(QStringLiteral("llaves"),
             {{"empresa", 1}, {"codigo", 5}, {"supervisor", 9}, {"tiponom", 1}});
    f.insert(QStringLiteral("conceptos"),
             {{"empresa", 1}, {"num_conc", 108}, {"concepto", "FALTA INJUSTIFICADA"}});
    f.insert(QStringLiteral("conceptos"),
             {{"empresa", 1}, {"num_conc", 11}, {"concepto", "TIEMPO EXTRA"}});
    f.insert(QStringLiteral("conc133"), {{"empresa", 1},
                                         {"num_conc", 133},
                                         {"Marca", "M"},
                                         {"descripcion", "PERMISO POR MATRIMONIO"}});
    // Adds one relojnom entry for employee 5 in weekly period 51 of the year. Only the id,
    // concept, date, days, hours and mark vary between entries.
    auto clock = [&](int id, int conc, const QDate& date, double days, double hours,
                     const char* mark) {
        f.insert(QStringLiteral("relojnom"), {{"idoriginal", id},
                                              {"empresa", 1},
                                              {"codigo", 5},
                                              {"marca", mark},
                                              {"nu_conc", conc},
                                              {"fecha", date},
                                              {"dias", days},
                                              {"horas", hours},
                                              {"importe", 100.0},
                                              {"periodo", 51},
                                              {"tiponom", 1},
                                              {"ayo_operacion", 2026}});
    };
    clock(1, 108, QDate(2026, 12, 15), 1, 0, "RL");
    clock(2, 11, QDate(2026, 12, 16), 0, 3, "RL");
    // The third entry carries mark 'ER'. It must not appear in the results, which is why two rows
    // are expected and not three.
    clock(3, 108, QDate(2026, 12, 17), 1, 0, "ER");
    // The correction on entry 1 changes concept 108 to 133 with tipo 'M'. The concept text must
    // then come from conc133's 'M' row, not from conceptos.
    f.insert(QStringLiteral("relojSuper"), {{"idoriginal", 1},
                                            {"nu_conc", 133},
                                            {"tipo", "M"},
                                            {"diassuperv", 1.0},
                                            {"horassuperv", 0.0}});
    // The correction on entry 2 leaves the concept at 0 and changes only the hours. Concept 0
    // means the clock's own concept stays.
    f.insert(QStringLiteral("relojSuper"),
             {{"idoriginal", 2}, {"nu_conc", 0}, {"diassuperv", 0.0}, {"horassuperv", 1.5}});
    // Arguments are company 1, weekly payroll, period 51, the year, 120.0, the tipo under test, 1
    // and the supervisor.
    auto call = [&](int tipo, int supervisor) {
        return f.db().call(QStringLiteral("EnlaceReloj_B_Incidencias"),
                           {1, 1, 51, 2026, 120.0, tipo, 1, supervisor});
    };
    Recordset rs = call(2, 9);
    QCOMPARE(rs.recordCount(), 2); // the error mark stays out
    // Fields 5 and 6 are the concept and its text. The corrected entry must show 133 and conc133's
    // description.
    QCOMPARE(rs.field(5).toInt(), 133);
    QCOMPARE(rs.field(6).toString(), QStringLiteral("PERMISO POR MATRIMONIO"));
    // Field 1 is built as paternal surname, maternal surname and first name separated by single
    // spaces.
    QCOMPARE(rs.field(1).toString(), QStringLiteral("D'ANGELO RUIZ ANA"));
    QCOMPARE(rs.field(12).toString(), QStringLiteral("S"));
    rs.moveNext();
    QCOMPARE(rs.field(5).toInt(), 11); // concept 0 keeps the clock's concept
    // Field 8 is the hours. The corrected 1.5 replaces the clock's 3.
    QCOMPARE(rs.field(8).toDouble(), 1.5);
    // With tipo 1 or 3, one of the two entries is returned; with tipo 2, both. This test does not
    // pin down which entry each tipo keeps.
    QCOMPARE(call(1, 9).recordCount(), 1);
    QCOMPARE(call(3, 9).recordCount(), 1);
    // Supervisor 8 has no workers, so nothing comes back. Supervisor 0 applies no supervisor
    // filter and returns both entries.
    QCOMPARE(call(2, 8).recordCount(), 0);
    QCOMPARE(call(2, 0).recordCount(), 2);
}

void TstSchema::requirementsFilterByDelivery()
{
    // The requirements procedure is keyed by the first worker's catalogue id.
    const int catalogue =
        db().scalar(QStringLiteral("SELECT idcatalogo FROM rhcatalogo WHERE codigo = ?"),
                    {firstWorker()})
            .toInt();
    // Counts rows with the fifth argument as the delivery filter. Empty text means no filter.
    auto count = [&](const QString& delivered) {
        return db()
            .call(QStringLiteral("RRHHGetProcurementRequirementsEmployees"),
                  {1, catalogue, 0, 0, delivered, QString()})
            .recordCount();
    };
    const int all = count(QString());
    QCOMPARE(all, 8); // one row per requirement of the catalogue
    // Every requirement is either delivered ('S') or not ('N'). The two filtered counts must
    // therefore add up to the unfiltered one, with no row missing from both or in both.
    QCOMPARE(count(QStringLiteral("S")) + count(QStringLiteral("N")), all);
    // With 3 as the third argument, exactly one requirement row must come back.
    QCOMPARE(db().call(QStringLiteral("RRHHGetProcurementRequirementsEmployees"),
                       {1, catalogue, 3, 0, QString(), QString()})
                 .recordCount(),
             1);
}

// Takes the first receipt in the yearly payroll table, ordered by code, year and period, so the
// same receipt is picked on every run.
void TstSchema::receiptDetailBalancesWithTotals()
{
    Recordset receipt = db().query(QStringLiteral(
        "SELECT codigo, tiponom, ayo_operacion, periodo, tot_percep, tot_deducc FROM "
        "nomina1_anual ORDER BY codigo, ayo_operacion, periodo LIMIT 1"));
    QVERIFY(!receipt.eof());
    // Adds up field 3, the amount, over the detail rows of one kind, called with that receipt's
    // code, payroll type, year and period.
    auto sum = [&](const QString& kind) {
        double total = 0;
        Recordset rs = db().call(QStringLiteral("KorvexObtenDetalleRecibosFunU"),
                                 {kind, m_demo.empresa, receipt.value(0), receipt.value(1),
                                  receipt.value(2), receipt.value(3)});
        for (; !rs.eof(); rs.moveNext()) {
            // QCOMPARE returns from the function it is in, and sum must return a double. Wrapping
            // it in an immediately called lambda gives it a function returning void. On failure
            // only the lambda returns, but Qt Test still marks the test failed.
            if (!kind.isEmpty())
                [&] { QCOMPARE(rs.field(2).toString(), kind); }();
            total += rs.field(3).toDouble();
        }
        return total;
    };
    // The tolerance is half a cent, to absorb floating-point rounding. The 'P' lines must add up
    // to tot_percep and the 'D' lines to tot_deducc.
    QVERIFY(qAbs(sum(QStringLiteral("P")) - receipt.field(4).toDouble()) < 0.005);
    QVERIFY(qAbs(sum(QStringLiteral("D")) - receipt.field(5).toDouble()) < 0.005);
}

// Runs the SQLite update script twice on a fresh fixture, so it must work both on a database that
// lacks its tables and on one that already has them.
void TstSchema::updateScriptsRunTwice()
{
    // The test needs QUOR_SOURCE_DIR to point at the source tree. Without it, the first check
    // fails before any file is opened.
    const QString source = qEnvironmentVariable("QUOR_SOURCE_DIR");
    QVERIFY(!source.isEmpty());
    QFile file(source + QStringLiteral("/sql/sqlite/SupervV16.Sql"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // Lines holding only GO, in any case and with surrounding spaces, separate the batches.
    // MultilineOption makes ^ and $ match at each line.
    static const QRegularExpression go(QStringLiteral(R"(^\s*GO\s*$)"),
                                       QRegularExpression::MultilineOption |
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList batches = script.split(go, Qt::SkipEmptyParts);
    // More than one batch shows that the separator was found. If it were not, the whole script
    // would run as one batch.
    QVERIFY(batches.size() > 1);
    testing::Fixture f;
    // An older database without the work tables gets them; a current one is left as it is.
    f.db().executeBatch(QStringLiteral(
        "DROP TABLE rhreportes; DROP TABLE tmpAccesoKorvex; DROP TABLE bitacoraSupervisor;"));
    // The second run meets every object already present and must still succeed. A whitespace-only
    // batch is skipped, because SkipEmptyParts only drops parts of zero length.
    for (int run = 0; run < 2; ++run)
        for (const QString& batch : batches)
            if (!batch.trimmed().isEmpty())
                f.db().executeBatch(batch);
    // These inserts succeed only if the script recreated rhreportes and tmpAccesoKorvex.
    f.db().execute(QStringLiteral("INSERT INTO rhreportes (llave, empresa, campo01, campo02) "
                                  "VALUES ('K1', 1, 2, 3)"));
    f.db().execute(QStringLiteral("INSERT INTO tmpAccesoKorvex (llave, empresa) VALUES (1, 1)"));
    // The audit table numbers its rows and stamps them with the server's time.
    f.db().execute(
        QStringLiteral("INSERT INTO bitacoraSupervisor (empresa, codigo) VALUES (1, 7)"));
    // Only empresa and codigo are given. The first row must receive id 1, and fecha must be filled
    // with a valid date and time.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT idbitacora FROM bitacoraSupervisor")).toInt(), 1);
    QVERIFY(f.db()
                .scalar(QStringLiteral("SELECT fecha FROM bitacoraSupervisor"))
                .toDateTime()
                .isValid());

    // The sqlserver script is not executed here. It is only checked to have several GO-separated
    // batches and to name both tables.
    QFile server(source + QStringLiteral("/sql/sqlserver/SupervV16.Sql"));
    QVERIFY(server.open(QIODevice::ReadOnly));
    const QString tsql = QString::fromUtf8(server.readAll());
    QVERIFY(tsql.split(go, Qt::SkipEmptyParts).size() > 1);
    QVERIFY(tsql.contains(QStringLiteral("tmpAccesoKorvex")));
    QVERIFY(tsql.contains(QStringLiteral("CREATE TABLE dbo.bitacoraSupervisor")));
}

// QTEST_MAIN supplies main(), which creates a TstSchema and runs its slots. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSchema)
#include "tst_schema.moc"
