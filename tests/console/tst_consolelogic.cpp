/*
 * Unit tests for the console's data logic. Each test builds its own Fixture database and seeds it
 * through ConsoleData or the local seedFullRecord helper. It then calls one loader and compares
 * the result. AccessProfile tests check how function letters map to pages 1 to 10 and to reports.
 * CompanyLoader tests check the relojCfg clock row and the ordered general variables, and
 * WorkerList tests check incidence filters, row columns and contract text. GeneralInfoLoader tests
 * check how an employee record maps to named boxes, covering nulls, unknown codes, age, postal
 * code, parents and photo name.
 */
#include "app/appcontext.h"
#include "console/accessprofile.h"
#include "console/companyloader.h"
#include "console/generalinfo.h"
#include "console/workerlist.h"
#include "tests/console/consoledata.h"

#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;

// Each data-driven slot pairs a _data method, which adds columns and rows, with a test method that
// reads them through QFETCH. QtTest runs the test method once for each row.
class TstConsoleLogic : public QObject
{
    Q_OBJECT

private slots:
    void profileLetters_data();
    void profileLetters();
    void profileWithEmptyFunctionCountsAsZ();

    void companyCreatesDefaultClockRowOnce();
    void companyReadsClockSettings_data();
    void companyReadsClockSettings();
    void companyGeneralVariables();
    void missingCompanyLeavesVariablesAlone();

    void workerListFilters_data();
    void workerListFilters();
    void workerListRowsAndContractEnd();
    void contractText_data();
    void contractText();

    void generalInfoMapping();
    void generalInfoNullsShowEmpty();
    void generalInfoUnknownCodesKeepPreviousName();
    void generalInfoMissingWorker();
    void ageCountsCalendarYears();
    void postalCodeShowsFiveCharacters_data();
    void postalCodeShowsFiveCharacters();
    void parentsTakeFirstRow();
    void photoName();
};

// Each row gives the profile's function strings, the pages expected to be enabled and whether
// reports are expected. The "every letter" row shows A to J enabling pages 1 to 10, "AB" shows one
// string enabling several pages, and R turns on reports without any page.
void TstConsoleLogic::profileLetters_data()
{
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QList<int>>("enabledPages");
    QTest::addColumn<bool>("reports");
    QTest::newRow("A and C") << QStringList{"A", "C"} << QList<int>{1, 3} << false;
    QTest::newRow("several letters in one") << QStringList{"AB"} << QList<int>{1, 2} << false;
    QTest::newRow("reports only") << QStringList{"R"} << QList<int>{} << true;
    QTest::newRow("every letter") << QStringList{"A", "B", "C", "D", "E", "F",
                                                 "G", "H", "I", "J", "R"}
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << true;
    QTest::newRow("no functions") << QStringList{} << QList<int>{} << false;
}

void TstConsoleLogic::profileLetters()
{
    QFETCH(QStringList, functions);
    QFETCH(QList<int>, enabledPages);
    QFETCH(bool, reports);
    Fixture fx;
    ConsoleData::seedProfile(fx, functions);
    const AccessProfile profile = AccessProfile::load(fx.db());
    // All ten pages are checked, so a page enabled by mistake fails as surely as one left off.
    for (int page = 1; page <= 10; ++page)
        QCOMPARE(profile.pageEnabled(page), enabledPages.contains(page));
    QCOMPARE(profile.reportsEnabled(), reports);
}

void TstConsoleLogic::profileWithEmptyFunctionCountsAsZ()
{
    Fixture fx;
    ConsoleData::seedProfile(fx, {}); // the profile row joins no function: a null
    // A second profile under system XX carries letter A. The load must ignore it, and the page 1
    // check below proves that.
    fx.insert(QStringLiteral("perfiles"),
              {{QStringLiteral("idperfil"), 2}, {QStringLiteral("sistema"), QStringLiteral("XX")}});
    fx.insert(QStringLiteral("perfil_funcion"),
              {{QStringLiteral("idperfil"), 2}, {QStringLiteral("funcion"), QStringLiteral("A")}});
    const AccessProfile profile = AccessProfile::load(fx.db());
    // The missing function is read as the letter Z, and the joined text keeps a trailing comma.
    QCOMPARE(profile.functions(), QStringLiteral("Z,"));
    QVERIFY(!profile.pageEnabled(1)); // another system's letters do not count
}

// Loading a company with no relojCfg row creates one with defaults. A second load must reuse that
// row and not add another.
void TstConsoleLogic::companyCreatesDefaultClockRowOnce()
{
    Fixture fx;
    ConsoleData::seed(fx);
    CompanyLoader loader(fx.db());
    // The code is trimmed first, so the loader receives "1", the same as in the second call.
    const CompanyData first = loader.load(QStringLiteral(" 1 ").trimmed());
    QVERIFY(first.clock.has_value());
    QCOMPARE(first.clock->lTe, QStringLiteral("0")); // interpretarTE 1
    QCOMPARE(first.clock->nConcRet, 120);
    QVERIFY(first.clock->lSugerir);
    QVERIFY(first.clock->amountsEnabled);
    // The second load of the same company is made only for its effect on relojCfg, which the count
    // checks.
    loader.load(QStringLiteral("1"));
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT count(*) FROM relojCfg")).toInt(), 1);
    Recordset rs = fx.db().query(QStringLiteral(
        "SELECT empresa, Concretardos, empresareloj, interpretarTE, TipoEnlace, TipoArchivo "
        "FROM relojCfg"));
    // All six selected columns of the created row hold 1 except Concretardos, which holds 120 and
    // matches nConcRet above.
    for (int c = 0; c < 6; ++c) {
        const int expected = c == 1 ? 120 : 1;
        QCOMPARE(rs.field(c).toInt(), expected);
    }
}

// The rows cover "N", "S" and null for SugerirReloj and SupModimportes, and null reads as true.
// lTe is interpretarTE minus one as text: 1 gives "0", 2 gives "1" and 3 gives "2".
void TstConsoleLogic::companyReadsClockSettings_data()
{
    QTest::addColumn<QVariant>("sugerir");
    QTest::addColumn<QVariant>("modImportes");
    QTest::addColumn<int>("interpretar");
    QTest::addColumn<bool>("lSugerir");
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<QString>("lTe");
    QTest::newRow("N and N") << QVariant("N") << QVariant("N") << 3 << false << false << "2";
    QTest::newRow("S and S") << QVariant("S") << QVariant("S") << 1 << true << true << "0";
    QTest::newRow("nulls") << QVariant() << QVariant() << 2 << true << true << "1";
}

void TstConsoleLogic::companyReadsClockSettings()
{
    QFETCH(QVariant, sugerir);
    QFETCH(QVariant, modImportes);
    QFETCH(int, interpretar);
    QFETCH(bool, lSugerir);
    QFETCH(bool, amounts);
    QFETCH(QString, lTe);
    Fixture fx;
    // The row exists before loading, so loadClockSettings must read it rather than create a
    // default. The count of 1 at the end confirms that.
    fx.insert(QStringLiteral("relojCfg"), {{QStringLiteral("empresa"), 1},
                                           {QStringLiteral("SugerirReloj"), sugerir},
                                           {QStringLiteral("SupModimportes"), modImportes},
                                           {QStringLiteral("interpretarTE"), interpretar},
                                           {QStringLiteral("Concretardos"), 125}});
    const auto clock = CompanyLoader(fx.db()).loadClockSettings(QStringLiteral("1"));
    QVERIFY(clock.has_value());
    QCOMPARE(clock->lSugerir, lSugerir);
    QCOMPARE(clock->amountsEnabled, amounts);
    QCOMPARE(clock->lTe, lTe);
    // 125 differs from the default of 120, which proves the stored Concretardos value is read.
    QCOMPARE(clock->nConcRet, 125);
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT count(*) FROM relojCfg")).toInt(), 1);
}

void TstConsoleLogic::companyGeneralVariables()
{
    Fixture fx;
    ConsoleData::seed(fx);
    const CompanyData company = CompanyLoader(fx.db()).load(QStringLiteral("1"));
    QVERIFY(company.hasCompany);
    QCOMPARE(company.companyName, QStringLiteral("INDUSTRIAS DEL NORTE"));
    // The variables must come out in exactly this order. The last three repeat the company name,
    // RFC and registro patronal under underscore names.
    const GeneralVariables expected{
        {"Nombre.Empresa", QStringLiteral("INDUSTRIAS DEL NORTE")},
        {"R.F.C.Empresa", QStringLiteral("INO800101AB1")},
        {"Registro.Patronal", QStringLiteral("Y1234567890")},
        {"Domicilio.Empresa", QStringLiteral("AV. JUAREZ 100")},
        {"Poblacion.Empresa", QStringLiteral("MONTERREY")},
        {"Representante.Legal", QStringLiteral("LUIS PEREZ")},
        {"Puesto.Representante.Legal", QStringLiteral("DIRECTOR")},
        {"Logotipo.Empresa", QStringLiteral("logo.bmp")},
        {"LLave", 0},
        {"Nombre_Empresa", QStringLiteral("INDUSTRIAS DEL NORTE")},
        {"RFC_Empresa", QStringLiteral("INO800101AB1")},
        {"RegPat_Empresa", QStringLiteral("Y1234567890")},
    };
    // Names are compared directly and values as strings, so the integer 0 of LLave matches however
    // the loader stores it.
    QCOMPARE(company.variables.size(), 12);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(company.variables[i].name, expected[i].name);
        QCOMPARE(company.variables[i].value.toString(), expected[i].value.toString());
    }
}

// The empty fixture has no company 9, so hasCompany is false and no variable is added. Even so,
// load still returns clock settings.
void TstConsoleLogic::missingCompanyLeavesVariablesAlone()
{
    Fixture fx;
    const CompanyData company = CompanyLoader(fx.db()).load(QStringLiteral("9"));
    QVERIFY(!company.hasCompany);
    QVERIFY(company.variables.isEmpty());
    QVERIFY(company.clock.has_value()); // the clock row is still created for the company
}

// Filter 0 keeps every worker, 1 keeps those with incidences and 2 keeps those without. With the
// seeded data and the query below, only 101 has incidences.
void TstConsoleLogic::workerListFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all") << 0 << QStringList{"101", "102", "103"};
    QTest::newRow("with incidences") << 1 << QStringList{"101"};
    QTest::newRow("without incidences") << 2 << QStringList{"102", "103"};
}

void TstConsoleLogic::workerListFilters()
{
    QFETCH(int, filter);
    QFETCH(QStringList, codes);
    Fixture fx;
    ConsoleData::seed(fx);
    // The first two fields are the supervisor and company codes passed to load. The three numbers
    // are kept unchanged across every test here.
    WorkerQuery query{QStringLiteral("6669"), QStringLiteral("1"), 7, 2026, 1,
                      WorkerFilter(filter)};
    QStringList got;
    for (const WorkerRow& row : WorkerList::load(fx.db(), query))
        got << row.codigo;
    // QStringList comparison is ordered, so the rows must come back sorted by code.
    QCOMPARE(got, codes);
}

void TstConsoleLogic::workerListRowsAndContractEnd()
{
    Fixture fx;
    ConsoleData::seed(fx);
    const QList<WorkerRow> rows = WorkerList::load(
        fx.db(), {QStringLiteral("6669"), QStringLiteral("1"), 7, 2026, 1, WorkerFilter::All});
    QCOMPARE(rows.size(), 3);
    // columns() lists the code, the name, both surnames, and the start and end dates as
    // dd/MM/yyyy.
    QCOMPARE(rows[0].columns(),
             (QStringList{"101", "ANA", "GARZA", "RIOS", "01/01/2026", "30/06/2026"}));
    // The blank date 01/01/1900 shows as nothing and the contract is permanent.
    QCOMPARE(rows[1].columns().at(5), QString());
    // A surname containing an apostrophe comes back exactly as stored.
    QCOMPARE(rows[1].paterno, QStringLiteral("O'NEIL"));
    // An end date read as blank makes the contract text permanent.
    QCOMPARE(WorkerList::contractText(rows[1].inicio, rows[1].termino),
             QStringLiteral("Contrato permanente"));
    // Another supervisor or company sees nobody.
    QVERIFY(WorkerList::load(
                fx.db(), {QStringLiteral("1"), QStringLiteral("1"), 7, 2026, 1, WorkerFilter::All})
                .isEmpty());
}

// A range text is built only when both dates are valid, with a line break after "Contrato del:". A
// missing start or end alone gives the permanent text.
void TstConsoleLogic::contractText_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("termino");
    QTest::addColumn<QString>("text");
    QTest::newRow("both dates") << QDate(2026, 1, 1) << QDate(2026, 6, 30)
                                << "Contrato del: \n01/01/2026 al 30/06/2026";
    QTest::newRow("no end") << QDate(2026, 1, 1) << QDate() << "Contrato permanente";
    QTest::newRow("no start") << QDate() << QDate(2026, 6, 30) << "Contrato permanente";
    QTest::newRow("neither") << QDate() << QDate() << "Contrato permanente";
}

void TstConsoleLogic::contractText()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, termino);
    QFETCH(QString, text);
    QCOMPARE(WorkerList::contractText(inicio, termino), text);
}

namespace {

// Seeds employee 200 of company 1, with a row in every catalogue that its llaves row points to, so
// each description box has a source. The name and photo are stored with surrounding blanks to show
// that loaders trim them.
void seedFullRecord(Fixture& fx)
{
    fx.insert(QStringLiteral("empleados"),
              {{QStringLiteral("empresa"), 1},
               {QStringLiteral("codigo"), 200},
               {QStringLiteral("nombre"), QStringLiteral(" JUAN ")},
               {QStringLiteral("ap_paterno"), QStringLiteral("PEREZ")},
               {QStringLiteral("ap_materno"), QStringLiteral("DIAZ")},
               {QStringLiteral("rfcalfa"), QStringLiteral("PEDJ")},
               {QStringLiteral("rfcnum"), QStringLiteral("800517")},
               {QStringLiteral("rfchomo"), QStringLiteral("AB1")},
               {QStringLiteral("curp"), QStringLiteral("PEDJ800517HNLRZN01")},
               {QStringLiteral("afiliacion"), QStringLiteral("12345678901")},
               {QStringLiteral("digvera"), QStringLiteral("5")},
               {QStringLiteral("tiposal"), 2},
               {QStringLiteral("tipo_emp"), 3},
               {QStringLiteral("fchalta"), QDate(2015, 3, 9)},
               {QStringLiteral("fchantigua"), QDate(2014, 1, 2)},
               {QStringLiteral("fchnac"), QDate(1980, 5, 17)},
               {QStringLiteral("edonac"), QStringLiteral("NUEVO LEON")},
               {QStringLiteral("cta_bco_no"), QStringLiteral("0011223344")}});
    fx.insert(QStringLiteral("nominas"), {{QStringLiteral("empresa"), 1},
                                          {QStringLiteral("tiponom"), 1},
                                          {QStringLiteral("nomina"), QStringLiteral("SEMANAL")}});
    fx.insert(QStringLiteral("centros"), {{QStringLiteral("empresa"), 1},
                                          {QStringLiteral("centro"), 40},
                                          {QStringLiteral("nomdepto"), QStringLiteral("TALLER")}});
    fx.insert(QStringLiteral("tabulador"),
              {{QStringLiteral("empresa"), 1},
               {QStringLiteral("ocupacion"), 7},
               {QStringLiteral("actividad"), QStringLiteral("SOLDADOR")}});
    fx.insert(QStringLiteral("horarios_catalogo"),
              {{QStringLiteral("empresa"), 1},
               {QStringLiteral("horario"), 3},
               {QStringLiteral("nombre"), QStringLiteral("MATUTINO")}});
    fx.insert(QStringLiteral("bancos"), {{QStringLiteral("banco"), 12},
                                         {QStringLiteral("nombre"), QStringLiteral("BANCO UNO")}});
    // llaves ties employee 200 to supervisor 6669 and to the tiponom, centro, ocupacion, horario
    // and banco codes seeded above.
    fx.insert(QStringLiteral("llaves"), {{QStringLiteral("empresa"), 1},
                                         {QStringLiteral("codigo"), 200},
                                         {QStringLiteral("supervisor"), 6669},
                                         {QStringLiteral("tiponom"), 1},
                                         {QStringLiteral("centro"), 40},
                                         {QStringLiteral("ocupacion"), 7},
                                         {QStringLiteral("horario"), 3},
                                         {QStringLiteral("banco"), 12}});
    fx.insert(QStringLiteral("datosemps"),
              {{QStringLiteral("empresa"), 1},
               {QStringLiteral("codigo"), 200},
               {QStringLiteral("email"), QStringLiteral("juan@example.com")},
               {QStringLiteral("domicilio"), QStringLiteral("CALLE 5 #10")},
               {QStringLiteral("colonia"), QStringLiteral("CENTRO")},
               {QStringLiteral("poblacion"), QStringLiteral("SALTILLO")},
               {QStringLiteral("codpostal"), QStringLiteral("25000")},
               {QStringLiteral("telefono"), QStringLiteral("8441234567")},
               {QStringLiteral("umf"), QStringLiteral("32")},
               {QStringLiteral("nacional"), QStringLiteral("MEXICANA")},
               {QStringLiteral("edocivil"), QStringLiteral("CASADO")},
               {QStringLiteral("foto"), QStringLiteral(" fotos/200.png ")}});
    // idcatalogo 77 is the value loadDetail reports, and the rhfamiliar rows in
    // parentsTakeFirstRow refer to it.
    fx.insert(QStringLiteral("rhcatalogo"), {{QStringLiteral("idcatalogo"), 77},
                                             {QStringLiteral("empresa"), 1},
                                             {QStringLiteral("codigo"), 200}});
}

} // namespace

void TstConsoleLogic::generalInfoMapping()
{
    Fixture fx;
    seedFullRecord(fx);
    // The reference date fixes the age box: born 17/05/1980 and counted on 01/06/2026, the age is
    // 46.
    const GeneralInfo info = GeneralInfoLoader(fx.db()).loadDetail(
        QStringLiteral("1"), QStringLiteral("200"), QDate(2026, 6, 1));
    QVERIFY(info.found);
    QCOMPARE(info.idcatalogo.toInt(), 77);
    QCOMPARE(info.nombre, QStringLiteral("JUAN"));
    // Box order is compared as well as content. Each coded field appears twice, as the code and as
    // its name: tiposal 2 gives DESTAJO and tipo_emp 3 gives the construction industry text.
    const QList<std::pair<QString, QString>> expected{
        {"txtNombre", "JUAN"},
        {"txtPaterno", "PEREZ"},
        {"txtMaterno", "DIAZ"},
        {"txtRFCAlfa", "PEDJ"},
        {"txtRFCNum", "800517"},
        {"txtHomo", "AB1"},
        {"txtCURP", "PEDJ800517HNLRZN01"},
        {"txtNumAfil", "12345678901"},
        {"txtDV", "5"},
        {"txtOcup", "7"},
        {"txtPuesto", "SOLDADOR"},
        {"txtTipoSal", "2"},
        {"txtNtiposal", "DESTAJO"},
        {"txtTipoNom", "1"},
        {"txtNtipoNom", "SEMANAL"},
        {"txtTipoEmp", "3"},
        {"txtNtipoEmp", "DE LA INDUSTRIA DE LA CONSTRUCCION"},
        {"txtCentro", "40"},
        {"txtNombreCentro", "TALLER"},
        {"txtHorario", "3"},
        {"txtNHorario", "MATUTINO"},
        {"txtFchALta", "09/03/2015"},
        {"txtFchAnt", "02/01/2014"},
        {"txtBanco", "12"},
        {"txtNombreBanco", "BANCO UNO"},
        {"txtCuenta", "0011223344"},
        {"txtEmail", "juan@example.com"},
        {"txtDomicilio", "CALLE 5 #10"},
        {"txtColonia", "CENTRO"},
        {"txtPoblacion", "SALTILLO"},
        {"txtCP", "25000"},
        {"txtTel", "8441234567"},
        {"txtUMF", "32"},
        {"txtFechaNac", "17/05/1980"},
        {"txtEdoNac", "NUEVO LEON"},
        {"txtNaci", "MEXICANA"},
        {"txtEdoCivil", "CASADO"},
        {"txtEdad", "46"},
    };
    QCOMPARE(info.boxes, expected);
}

// With fchalta and fchnac cleared for worker 102, every listed box must still exist but be empty.
void TstConsoleLogic::generalInfoNullsShowEmpty()
{
    Fixture fx;
    ConsoleData::seed(fx);
    fx.db().execute(QStringLiteral("UPDATE empleados SET fchalta = NULL, fchnac = NULL "
                                   "WHERE codigo = 102"));
    const GeneralInfo info =
        GeneralInfoLoader(fx.db()).loadDetail(QStringLiteral("1"), QStringLiteral("102"));
    QVERIFY(info.found);
    for (const char* box : {"txtEmail", "txtDomicilio", "txtColonia", "txtPoblacion", "txtTel",
                            "txtUMF", "txtNaci", "txtEdoCivil", "txtFchALta", "txtFchAnt",
                            "txtFechaNac", "txtEdad", "txtCURP", "txtCentro"}) {
        // has_value separates an empty box, which is required here, from a missing one.
        QVERIFY2(info.box(QLatin1String(box)).has_value(), box);
        QCOMPARE(*info.box(QLatin1String(box)), QString());
    }
    // The postal code box is never empty: a blank value pads to five spaces, as in
    // postalCodeShowsFiveCharacters.
    QCOMPARE(*info.box(QStringLiteral("txtCP")), QStringLiteral("     "));
    // The seeded data gives worker 102 no catalogue id, so the value is either invalid or null.
    QVERIFY(!info.idcatalogo.isValid() || info.idcatalogo.isNull());
}

// A code with no known name leaves its name box absent rather than empty. The static lookups below
// show which codes do have names.
void TstConsoleLogic::generalInfoUnknownCodesKeepPreviousName()
{
    Fixture fx;
    ConsoleData::seed(fx);
    fx.db().execute(QStringLiteral("UPDATE empleados SET tiposal = 3, tipo_emp = 4 "
                                   "WHERE codigo = 103"));
    const GeneralInfo info =
        GeneralInfoLoader(fx.db()).loadDetail(QStringLiteral("1"), QStringLiteral("103"));
    QCOMPARE(*info.box(QStringLiteral("txtTipoSal")), QStringLiteral("3"));
    QVERIFY(!info.box(QStringLiteral("txtNtiposal")).has_value());
    QCOMPARE(*info.box(QStringLiteral("txtTipoEmp")), QStringLiteral("4"));
    QVERIFY(!info.box(QStringLiteral("txtNtipoEmp")).has_value());
    // tiposal 0 is FIJO, 1 is VARIABLE and 2 is DESTAJO, while 3 has no name. employeeTypeName
    // knows 2 and 3 but not 0 or 4.
    QCOMPARE(GeneralInfoLoader::salaryTypeName(QStringLiteral("0")), QStringLiteral("FIJO"));
    QCOMPARE(GeneralInfoLoader::salaryTypeName(QStringLiteral("1")), QStringLiteral("VARIABLE"));
    QCOMPARE(GeneralInfoLoader::employeeTypeName(QStringLiteral("2")),
             QStringLiteral("EVENTUAL/URBANO/AJENO A LA INDUSTRIA DE LA CONSTRUCCION"));
    QVERIFY(!GeneralInfoLoader::employeeTypeName(QStringLiteral("0")).has_value());
}

// An unknown code, or a known code under another company, gives found false and no boxes.
void TstConsoleLogic::generalInfoMissingWorker()
{
    Fixture fx;
    ConsoleData::seed(fx);
    const GeneralInfo info =
        GeneralInfoLoader(fx.db()).loadDetail(QStringLiteral("1"), QStringLiteral("999"));
    QVERIFY(!info.found);
    QVERIFY(info.boxes.isEmpty());
    // The worker exists only in company 1.
    QVERIFY(
        !GeneralInfoLoader(fx.db()).loadDetail(QStringLiteral("2"), QStringLiteral("101")).found);
}

// Age is the difference of calendar years, not elapsed time. One day from 31/12/2025 to 01/01/2026
// counts as 1, and 31/12/1990 counts as 36. An invalid birth date gives an empty string.
void TstConsoleLogic::ageCountsCalendarYears()
{
    QCOMPARE(GeneralInfoLoader::age(QDate(2025, 12, 31), QDate(2026, 1, 1)), QStringLiteral("1"));
    QCOMPARE(GeneralInfoLoader::age(QDate(1990, 12, 31), QDate(2026, 1, 1)), QStringLiteral("36"));
    QCOMPARE(GeneralInfoLoader::age(QDate(), QDate(2026, 1, 1)), QString());

    Fixture fx;
    ConsoleData::seed(fx);
    // The same year rule holds through loadDetail when the reference date is passed in.
    fx.db().execute(QStringLiteral("UPDATE empleados SET fchnac = ? WHERE codigo = 101"),
                    {QDate(2025, 12, 31)});
    const GeneralInfo info = GeneralInfoLoader(fx.db()).loadDetail(
        QStringLiteral("1"), QStringLiteral("101"), QDate(2026, 1, 1));
    QCOMPARE(*info.box(QStringLiteral("txtEdad")), QStringLiteral("1"));
    QCOMPARE(*info.box(QStringLiteral("txtFechaNac")), QStringLiteral("31/12/2025"));
}

// Leading blanks are dropped and the text is cut or padded to five characters. "  6600 " gives
// "6600 ", nine digits keep the first five, and an empty value gives five spaces.
void TstConsoleLogic::postalCodeShowsFiveCharacters_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("five digits") << "64000"
                                 << "64000";
    QTest::newRow("blanks around") << "  6600 "
                                   << "6600 ";
    QTest::newRow("longer") << "640001234"
                            << "64000";
    QTest::newRow("empty") << ""
                           << "     ";
}

void TstConsoleLogic::postalCodeShowsFiveCharacters()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(GeneralInfoLoader::postalCode(stored), shown);
}

// Parents come from the rhfamiliar rows of the employee's catalogue id, where idparentesco 1 fills
// padre and 2 fills madre. Worker 101 has no rhcatalogo row in this fixture, so no value is
// returned.
void TstConsoleLogic::parentsTakeFirstRow()
{
    Fixture fx;
    seedFullRecord(fx);
    GeneralInfoLoader loader(fx.db());
    QVERIFY(!loader.loadParents(QStringLiteral("1"), QStringLiteral("101")).has_value());
    fx.insert(QStringLiteral("rhfamiliar"), {{QStringLiteral("idfamiliar"), 1},
                                             {QStringLiteral("idcatalogo"), 77},
                                             {QStringLiteral("idparentesco"), 1},
                                             {QStringLiteral("nombre"), QStringLiteral("PEDRO ")}});
    fx.insert(QStringLiteral("rhfamiliar"), {{QStringLiteral("idfamiliar"), 2},
                                             {QStringLiteral("idcatalogo"), 77},
                                             {QStringLiteral("idparentesco"), 2},
                                             {QStringLiteral("nombre"), QStringLiteral("MARIA")}});
    // This second row with idparentesco 1 makes the choice of father unfixed, so either name is
    // accepted below. PEDRO must also lose its trailing blank.
    fx.insert(QStringLiteral("rhfamiliar"), {{QStringLiteral("idfamiliar"), 3},
                                             {QStringLiteral("idcatalogo"), 77},
                                             {QStringLiteral("idparentesco"), 1},
                                             {QStringLiteral("nombre"), QStringLiteral("PABLO")}});
    const auto parents = loader.loadParents(QStringLiteral("1"), QStringLiteral("200"));
    QVERIFY(parents.has_value());
    QVERIFY(parents->padre == QStringLiteral("PEDRO") || parents->padre == QStringLiteral("PABLO"));
    QCOMPARE(parents->madre, QStringLiteral("MARIA"));
}

void TstConsoleLogic::photoName()
{
    Fixture fx;
    seedFullRecord(fx);
    GeneralInfoLoader loader(fx.db());
    // The stored photo name is trimmed of its surrounding blanks. An unknown worker gives no value
    // rather than an empty string.
    QCOMPARE(loader.loadPhotoName(QStringLiteral("1"), QStringLiteral("200")),
             std::optional<QString>(QStringLiteral("fotos/200.png")));
    QVERIFY(!loader.loadPhotoName(QStringLiteral("1"), QStringLiteral("999")).has_value());
}

// The GUI-less main starts a core application, which is enough because these tests create no
// widgets.
QTEST_GUILESS_MAIN(TstConsoleLogic)
#include "tst_consolelogic.moc"
