/*
 * Fills a payroll database with a made-up company and its staff. run calls the write steps in a
 * fixed order: company, catalogues and pay periods first, then the people that makePeople draws in
 * memory, then the tables that refer to them, and finally a stored procedure. Every random value
 * comes from one seeded generator, consumed in program order. The keys shared between tables
 * (company, occupations, departments, banks, catalogue ids) agree because the constants and tables
 * here are written to both sides.
 */
#include "tools/payrollgenerator.h"
#include "data/database.h"
#include "signin/encriptapwd.h"
#include "tools/avatarpainter.h"
#include "tools/bulkinsert.h"
#include "tools/demonames.h"

#include <QDir>
#include <cmath>

namespace quor::gen {

namespace {

// The single company key, put on every company-scoped row and returned in the credentials.
constexpr int Empresa = 1;
// Employee codes run consecutively from here in the order makePeople creates people, so the first
// person, whose data fills the demo login, has code 1001.
constexpr int FirstEmployeeCode = 1001;
// Supervisor numbers count up from here for the leading people; the demo login uses the first of
// them.
constexpr int FirstSupervisorNumber = 101;
// The demo supervisor's password. writePeople passes it through EncriptaPWD, and run returns it in
// the credentials.
const QString DemoPassword = QStringLiteral("demo1234");

// Ties an occupation to its usual department and study level. makePeople takes centro from it and
// writeApplicantFiles takes nivel, both by matching ocupacion.
struct Job
{
    int ocupacion;
    const char* actividad;
    int centro;
    int nivel; // usual study level (rhnivel)
};

// Occupations of the job catalogue with the department they usually work in.
const Job Jobs[] = {{1, "OPERADOR DE PRODUCCION", 10, 2},
                    {2, "AYUDANTE GENERAL", 10, 1},
                    {3, "MECANICO INDUSTRIAL", 20, 4},
                    {4, "ELECTRICISTA", 20, 4},
                    {5, "ALMACENISTA", 30, 3},
                    {6, "INSPECTOR DE CALIDAD", 40, 3},
                    {7, "AUXILIAR ADMINISTRATIVO", 50, 5},
                    {8, "SUPERVISOR DE PRODUCCION", 10, 5},
                    {9, "CHOFER", 30, 2},
                    {10, "VIGILANTE", 50, 2},
                    {11, "ANALISTA DE NOMINAS", 60, 5}};

// Weights of the worker occupations (the supervisor job 8 is given, not drawn).
const int WorkerJobs[] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 4, 5, 5, 6, 6, 7, 9, 10, 11};

// The bank keys a person may draw; each one matches a row written to bancos in writeCatalogues.
const int Banks[] = {2, 12, 14, 21, 72, 44};

QString asciiUpper(const QString& text)
{
    // Canonical decomposition splits an accented letter into its base letter and a combining mark.
    // The marks are dropped and the rest upper-cased, so "José" gives "JOSE" and "Ñ" gives "N".
    QString s = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : s) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.toUpper();
    }
    return out;
}

QString firstInternalConsonant(const QString& word)
{
    static const QString vowels = QStringLiteral("AEIOU");
    const QString w = asciiUpper(word);
    // Scans the unaccented, upper-case word from its second character for the first letter other
    // than A, E, I, O or U. "Ana" gives N; a word with no such letter gives X, and so does an N
    // when the original word holds an upper-case Ñ (U+00D1).
    for (int i = 1; i < w.size(); ++i)
        if (w[i].isLetter() && !vowels.contains(w[i]))
            return w[i] == QLatin1Char('N') && word.contains(QChar(0x00D1)) ? QStringLiteral("X")
                                                                            : QString(w[i]);
    return QStringLiteral("X");
}

// The letters of the tax id: first letter and first inner vowel of the first surname, first
// letter of the second surname and of the given name.
QString rfcLetters(const QString& paterno, const QString& materno, const QString& nombre)
{
    static const QString vowels = QStringLiteral("AEIOU");
    // Apostrophes and spaces are removed before the vowel search, so a compound surname counts as
    // one word.
    const QString p = asciiUpper(paterno).remove(QLatin1Char('\'')).remove(QLatin1Char(' '));
    QString vowel = QStringLiteral("X");
    // The search starts at the second letter because the first letter is taken separately; X stays
    // when no later vowel exists.
    for (int i = 1; i < p.size(); ++i)
        if (vowels.contains(p[i])) {
            vowel = p[i];
            break;
        }
    QString name = asciiUpper(nombre);
    // A leading MARIA or JOSE followed by another name is skipped: "MARIA ELENA" contributes E,
    // while a lone "MARIA" keeps M.
    if (name.startsWith(QLatin1String("MARIA ")) || name.startsWith(QLatin1String("JOSE ")))
        name = name.section(QLatin1Char(' '), 1);
    // Pérez, Ruiz, María Elena gives P, E, R, E. An empty paterno gives X, and an empty materno
    // adds nothing, leaving three letters.
    return QString(p.isEmpty() ? QChar('X') : p[0]) + vowel + asciiUpper(materno).left(1) +
           name.left(1);
}

// Check digit of a social-security number (Luhn).
QString luhnDigit(const QString& digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        // Weights alternate 1, 2, 1, … from the leftmost digit, and a product above 9 loses 9. For
        // "1234": 1 + 4 + 3 + 8 = 16, so the digit is (10 − 6) % 10 = 4. The outer % 10 turns a
        // sum ending in 0 into 0 rather than 10.
        int d = digits[i].digitValue() * (i % 2 == 0 ? 1 : 2);
        sum += d > 9 ? d - 9 : d;
    }
    return QString::number((10 - sum % 10) % 10);
}

// Returns count decimal digits as text, leading zeros kept, using one below(10) draw per digit.
QString digits(SeededRandom& random, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar('0' + random.below(10));
    return s;
}

QVariant nullable(const QDate& date)
{
    // An invalid date, such as the fchbaja of a person never given one, becomes a null QVariant,
    // so the column is written as NULL.
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace

int vacationDays(int years)
{
    // Gives no days before a full year; 12, 14, 16, 18 and 20 days for years 1 to 5; then 2 more
    // for each further block of five years, so years 6–10 give 22 and years 11–15 give 24.
    if (years <= 0)
        return 0;
    if (years <= 5)
        return 10 + 2 * years;
    return 20 + 2 * ((years - 1) / 5);
}

double integrationFactor(int vacationDays)
{
    constexpr double ChristmasBonusDays = 15;
    constexpr double VacationPremium = 0.25;
    // One year's pay plus 15 bonus days plus a 25 % premium on the vacation days, spread over 365
    // days. With 12 vacation days: (365 + 15 + 3) / 365 = 1.04932, which rounds to 1.0493.
    const double factor = (365 + ChristmasBonusDays + vacationDays * VacationPremium) / 365;
    return std::round(factor * 10000.0) / 10000.0;
}

// The calendar is built once here, so writePeriods and the later steps share its periods. The
// random generator starts from options.seed before any draw.
PayrollGenerator::PayrollGenerator(Database& db, const GeneratorOptions& options,
                                   const QString& photoFolder)
    : m_db(db), m_options(options), m_photoFolder(photoFolder), m_random(options.seed),
      m_calendar(options.today, options.years)
{
}

double PayrollGenerator::money(double value)
{
    // Rounds to cents: 1234.567 becomes 1234.57.
    return std::round(value * 100.0) / 100.0;
}

int PayrollGenerator::yearsOfService(const Person& p, const QDate& at) const
{
    int years = at.year() - p.fchantigua.year();
    // The anniversary day is capped at 28 so that the date exists in every month and year; a start
    // on 31 May or 29 February counts its anniversary on the 28th. A start of 2020-05-31 measured
    // at 2024-05-29 gives 4 years.
    if (QDate(at.year(), p.fchantigua.month(), qMin(p.fchantigua.day(), 28)) > at)
        --years;
    // A start date after at would count negative years and is held at 0.
    return qMax(0, years);
}

Credentials PayrollGenerator::run()
{
    // makePeople only fills memory. It must run before writePhotos, which sets each person's foto,
    // and before writePeople, which writes it. The stored procedure runs after every row exists.
    writeCompany();
    writeCatalogues();
    writePeriods();
    makePeople();
    writePhotos();
    writePeople();
    writeApplicantFiles();
    writeSocialSecurity();
    writeVacations();
    writeCourses();
    writeLoans();
    writeReceipts();
    writeKardex();
    writeClock();
    m_db.call(QStringLiteral("P_Supervisor_CreaPerfil"));

    // Needs at least one person. The first person is supervisor 101 whenever makePeople creates
    // supervisors, which it does unless a single employee is requested.
    const Person& demo = m_people.first();
    Credentials c;
    c.supervisor = m_demoSupervisor;
    c.password = m_demoPassword;
    c.empresa = Empresa;
    c.codigo = demo.codigo;
    c.nombre = demo.nombre + QLatin1Char(' ') + demo.paterno + QLatin1Char(' ') + demo.materno;
    return c;
}

void PayrollGenerator::writeCompany()
{
    // The logo file is made only when photos are on; otherwise rhindicacng gets NULL while
    // m_companyLogo stays empty.
    if (m_options.photos) {
        m_companyLogo = m_photoFolder + QStringLiteral("/logo_empresa.png");
        AvatarPainter::writeLogo(m_companyLogo);
    }
    m_db.execute(QStringLiteral("INSERT INTO empresas (empresa, nombre_empresa, rfc_empresa, "
                                "registro_patronal, direccion_empresa, poblacion_empresa, "
                                "representante_legal, puesto_representante) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Empresa, QStringLiteral("MANUFACTURAS DEL BAJÍO, S.A. DE C.V."),
                  QStringLiteral("MBA950315K72"), QStringLiteral("A1234567102"),
                  QStringLiteral("AV. INDUSTRIAL 1450, PARQUE INDUSTRIAL LEÓN"),
                  QStringLiteral("LEÓN, GTO."), QStringLiteral("LIC. JORGE ALBERTO MENDOZA RUIZ"),
                  QStringLiteral("DIRECTOR GENERAL")});
    m_db.execute(QStringLiteral("INSERT INTO rhindicacng (empresa, logoreportes) VALUES (?, ?)"),
                 {Empresa, m_companyLogo.isEmpty() ? QVariant() : QVariant(m_companyLogo)});
    m_db.execute(QStringLiteral("INSERT INTO relojCfg (empresa, empresareloj, SugerirReloj, "
                                "SupModimportes, interpretarTE, Concretardos, TipoEnlace, "
                                "TipoArchivo, autorizacaptura) VALUES (?, ?, 'S', 'N', 1, 120, 1, "
                                "1, 1)"),
                 {Empresa, Empresa});
}

void PayrollGenerator::writeCatalogues()
{
    // Types 1 and 2 match PayrollCalendar's Weekly and Fortnightly and carry uso S; type 3 is
    // marked N and gets no periods.
    BulkInsert nominas(m_db, QStringLiteral("nominas"), {"empresa", "tiponom", "nomina", "uso"});
    nominas.add({Empresa, 1, QStringLiteral("SEMANAL"), QStringLiteral("S")});
    nominas.add({Empresa, 2, QStringLiteral("QUINCENAL"), QStringLiteral("S")});
    nominas.add({Empresa, 3, QStringLiteral("ESPECIAL"), QStringLiteral("N")});
    nominas.flush();

    // Each concept with how its incidences reach the pay (efecto: P pays, D deducts, N
    // neither) and the per cent of the quantity's value: the Sunday premium pays a quarter
    // day, overtime and rest-day work double, paid leave (107, the permissions of 133) is
    // neither paid again nor deducted.
    struct Concept
    {
        int number;
        const char* name;
        const char* efecto;
        double factor;
    };
    static const Concept concepts[] = {{1, "SUELDO", "P", 100},
                                       {2, "SEPTIMO DIA", "P", 100},
                                       {9, "PRIMA DOMINICAL", "P", 25},
                                       {10, "LABORES EN DIA DE DESCANSO", "P", 200},
                                       {11, "TIEMPO EXTRA", "P", 200},
                                       {12, "TIEMPO EXTRA TRIPLE", "P", 300},
                                       {13, "TIEMPO EXTRA EXENTO", "P", 200},
                                       {20, "VACACIONES", "P", 100},
                                       {21, "PRIMA VACACIONAL", "P", 25},
                                       {30, "DIA FESTIVO LABORADO", "P", 200},
                                       {40, "PREMIO DE ASISTENCIA", "P", 100},
                                       {41, "PREMIO DE PUNTUALIDAD", "P", 100},
                                       {101, "FALTA POR RETARDOS", "D", 100},
                                       {107, "PERMISO CON GOCE DE SUELDO", "N", 0},
                                       {108, "FALTA INJUSTIFICADA", "D", 100},
                                       {109, "INC. ENFERMEDAD GRAL", "D", 100},
                                       {110, "INC. POR MATERNIDAD", "D", 100},
                                       {111, "INCAPACIDAD POR RT", "D", 100},
                                       {120, "RETARDO/SALIDA ANTES", "D", 100},
                                       {133, "PERMISOS ESPECIALES", "N", 0},
                                       {150, "PRESTAMO PERSONAL", "D", 100},
                                       {151, "CREDITO FONACOT", "D", 100},
                                       {152, "PENSION ALIMENTICIA", "D", 100},
                                       {153, "DESCUENTO POR UNIFORMES", "D", 100},
                                       {201, "I.S.P.T.", "D", 100},
                                       {202, "I.M.S.S.", "D", 100},
                                       {210, "FONDO DE AHORRO", "D", 100},
                                       {211, "PRESTAMO FONDO DE AHORRO", "D", 100},
                                       {220, "CREDITO INFONAVIT", "D", 100}};
    BulkInsert conceptos(m_db, QStringLiteral("conceptos"),
                         {"empresa", "num_conc", "concepto", "efecto", "factor"});
    for (const Concept& c : concepts)
        conceptos.add({Empresa, c.number, QString::fromLatin1(c.name),
                       QString::fromLatin1(c.efecto), c.factor});
    conceptos.flush();

    // Four subtypes of concept 133, told apart by their Marca letter.
    BulkInsert conc133(m_db, QStringLiteral("conc133"),
                       {"empresa", "num_conc", "Marca", "descripcion"});
    conc133.add({Empresa, 133, QStringLiteral("M"), QStringLiteral("PERMISO POR MATRIMONIO")});
    conc133.add({Empresa, 133, QStringLiteral("D"), QStringLiteral("PERMISO POR DEFUNCION")});
    conc133.add({Empresa, 133, QStringLiteral("P"), QStringLiteral("PERMISO POR PATERNIDAD")});
    conc133.add({Empresa, 133, QStringLiteral("C"), QStringLiteral("PERMISO POR CAPACITACION")});
    conc133.flush();

    // These department keys are the centro values in Jobs and the two given to supervisors.
    BulkInsert centros(m_db, QStringLiteral("centros"), {"empresa", "centro", "nomdepto"});
    centros.add({Empresa, 10, QStringLiteral("PRODUCCION")});
    centros.add({Empresa, 20, QStringLiteral("MANTENIMIENTO")});
    centros.add({Empresa, 30, QStringLiteral("ALMACEN Y EMBARQUES")});
    centros.add({Empresa, 40, QStringLiteral("CONTROL DE CALIDAD")});
    centros.add({Empresa, 50, QStringLiteral("ADMINISTRACION")});
    centros.add({Empresa, 60, QStringLiteral("RECURSOS HUMANOS")});
    centros.flush();

    BulkInsert tabulador(m_db, QStringLiteral("tabulador"), {"empresa", "ocupacion", "actividad"});
    for (const Job& j : Jobs)
        tabulador.add({Empresa, j.ocupacion, QString::fromLatin1(j.actividad)});
    tabulador.flush();

    BulkInsert horarios(m_db, QStringLiteral("horarios_catalogo"),
                        {"empresa", "horario", "nombre"});
    // Shift lengths within the Federal Labour Law (art. 61): a day shift at most 8 hours, a
    // mixed one (less than three and a half hours after 20:00) 7.5, a night shift 7.
    horarios.add({Empresa, 1, QStringLiteral("MATUTINO 07:00 A 15:00")});
    horarios.add({Empresa, 2, QStringLiteral("VESPERTINO 14:30 A 22:00")});
    horarios.add({Empresa, 3, QStringLiteral("NOCTURNO 22:00 A 05:00")});
    horarios.add({Empresa, 4, QStringLiteral("DIURNO 08:00 A 16:00")});
    horarios.add({Empresa, 5, QStringLiteral("ADMINISTRATIVO 09:00 A 17:00")});
    horarios.flush();

    BulkInsert bancos(m_db, QStringLiteral("bancos"), {"banco", "nombre"});
    bancos.add({2, QStringLiteral("BANAMEX")});
    bancos.add({12, QStringLiteral("BBVA MEXICO")});
    bancos.add({14, QStringLiteral("SANTANDER")});
    bancos.add({21, QStringLiteral("HSBC")});
    bancos.add({44, QStringLiteral("SCOTIABANK")});
    bancos.add({72, QStringLiteral("BANORTE")});
    bancos.flush();

    // Applicant-file catalogues.
    BulkInsert tipos(m_db, QStringLiteral("rh_tiposcon"), {"idtipo", "tipocon"});
    tipos.add({1, QStringLiteral("COMPUTACION")});
    tipos.add({2, QStringLiteral("MAQUINARIA Y EQUIPO")});
    tipos.add({3, QStringLiteral("OFICIOS")});
    tipos.add({4, QStringLiteral("ADMINISTRACION")});
    tipos.flush();
    static const QList<QPair<int, const char*>> knowledge = {
        {1, "PAQUETERIA OFFICE"}, {1, "HOJA DE CALCULO AVANZADA"},
        {2, "MONTACARGAS"},       {2, "TORNO"},
        {2, "SOLDADURA"},         {2, "INYECTORAS DE PLASTICO"},
        {3, "ELECTRICIDAD"},      {3, "PLOMERIA"},
        {3, "PINTURA"},           {4, "NOMINAS"},
        {4, "INVENTARIOS"},       {4, "ATENCION A CLIENTES"}};
    BulkInsert conocimiento(m_db, QStringLiteral("rh_conocimiento"),
                            {"id_conocimiento", "descripcion", "idtipo"});
    // Knowledge ids are the list positions 1 to 12, the range writeApplicantFiles draws from.
    for (int i = 0; i < knowledge.size(); ++i)
        conocimiento.add({i + 1, QString::fromLatin1(knowledge[i].second), knowledge[i].first});
    conocimiento.flush();

    BulkInsert niveles(m_db, QStringLiteral("rhnivel"), {"idnivel", "nivel"});
    const char* const levels[] = {"PRIMARIA",        "SECUNDARIA",   "PREPARATORIA",
                                  "CARRERA TECNICA", "LICENCIATURA", "MAESTRIA"};
    // Levels 1–6 are the idnivel values used by Jobs.nivel and writeApplicantFiles, which clamps
    // to this range.
    for (int i = 0; i < 6; ++i)
        niveles.add({i + 1, QString::fromLatin1(levels[i])});
    niveles.flush();
    BulkInsert escuelas(m_db, QStringLiteral("rhescuelas"), {"idescuela", "escuela"});
    const char* const schools[] = {"ESC. PRIMARIA BENITO JUAREZ",
                                   "ESC. SECUNDARIA TECNICA 12",
                                   "CBTIS 139",
                                   "CONALEP LEON II",
                                   "UNIVERSIDAD DE GUANAJUATO",
                                   "INSTITUTO TECNOLOGICO DE LEON",
                                   "UNIVERSIDAD DE LA SALLE BAJIO"};
    for (int i = 0; i < 7; ++i)
        escuelas.add({i + 1, QString::fromUtf8(schools[i])});
    escuelas.flush();
    BulkInsert carreras(m_db, QStringLiteral("rhcarreras"), {"idcarreras", "carrera"});
    const char* const careers[] = {
        "EDUCACION BASICA",      "BACHILLERATO GENERAL", "TECNICO EN MANTENIMIENTO INDUSTRIAL",
        "INGENIERIA INDUSTRIAL", "CONTADURIA PUBLICA",   "ADMINISTRACION DE EMPRESAS",
        "INGENIERIA MECATRONICA"};
    for (int i = 0; i < 7; ++i)
        carreras.add({i + 1, QString::fromLatin1(careers[i])});
    carreras.flush();
    BulkInsert idiomas(m_db, QStringLiteral("rhcat_idio"), {"idcat_idio", "rhidioma"});
    idiomas.add({1, QStringLiteral("ESPAÑOL")});
    idiomas.add({2, QStringLiteral("INGLES")});
    idiomas.add({3, QStringLiteral("FRANCES")});
    idiomas.add({4, QStringLiteral("ALEMAN")});
    idiomas.flush();
    BulkInsert requisitos(m_db, QStringLiteral("rhrequisitos"), {"idRequisito", "descripcion"});
    const char* const requirements[] = {"ACTA DE NACIMIENTO",
                                        "CURP",
                                        "COMPROBANTE DE DOMICILIO",
                                        "IDENTIFICACION OFICIAL",
                                        "COMPROBANTE DE ESTUDIOS",
                                        "CARTAS DE RECOMENDACION",
                                        "CONSTANCIA DE SITUACION FISCAL",
                                        "NUMERO DE SEGURIDAD SOCIAL"};
    // Requirement ids 1–8; writeApplicantFiles walks all eight for each person.
    for (int i = 0; i < 8; ++i)
        requisitos.add({i + 1, QString::fromLatin1(requirements[i])});
    requisitos.flush();

    // Training catalogues and the scheduled sessions.
    BulkInsert cursos(m_db, QStringLiteral("capa_curso"),
                      {"empresa", "idcurso", "clave", "nombre"});
    const char* const courses[][2] = {{"SEG-01", "SEGURIDAD E HIGIENE INDUSTRIAL"},
                                      {"SEG-02", "USO DE EXTINTORES"},
                                      {"SEG-03", "PRIMEROS AUXILIOS"},
                                      {"CAL-01", "CONTROL ESTADISTICO DEL PROCESO"},
                                      {"CAL-02", "NORMA ISO 9001"},
                                      {"PRO-01", "MANUFACTURA ESBELTA"},
                                      {"PRO-02", "5S EN EL AREA DE TRABAJO"},
                                      {"MAN-01", "MANTENIMIENTO PREVENTIVO"},
                                      {"MAN-02", "NEUMATICA BASICA"},
                                      {"ADM-01", "EXCEL INTERMEDIO"},
                                      {"ADM-02", "ATENCION AL CLIENTE"},
                                      {"DHO-01", "TRABAJO EN EQUIPO"}};
    // The 12 courses and 6 instructors below are the ranges each session draws from.
    for (int i = 0; i < 12; ++i)
        cursos.add({Empresa, i + 1, QString::fromLatin1(courses[i][0]),
                    QString::fromLatin1(courses[i][1])});
    cursos.flush();
    BulkInsert instructores(m_db, QStringLiteral("capa_instructor"),
                            {"empresa", "idInstructor", "nombre"});
    const char* const instructors[] = {"ING. ROBERTO SALAS MEJIA",  "LIC. ANA LAURA TOVAR RIOS",
                                       "ING. MARCO ANTONIO LARA",   "DRA. SILVIA ESPINOSA CRUZ",
                                       "C.P. RAMON OCHOA D'ACOSTA", "ING. PATRICIA NUÑEZ VELA"};
    // Decoded as UTF-8 because one of these names holds a non-ASCII letter.
    for (int i = 0; i < 6; ++i)
        instructores.add({Empresa, i + 1, QString::fromUtf8(instructors[i])});
    instructores.flush();

    BulkInsert sesiones(m_db, QStringLiteral("capa_programacion"),
                        {"empresa", "idprogramacion", "idcurso", "idInstructor", "idlugar",
                         "finicial", "ffinal", "tothoras"});
    // Sessions are spread from 15 January of the first operation year to a week before today.
    const QDate first = QDate(m_options.today.year() - m_options.years + 1, 1, 15);
    const int span = int(first.daysTo(m_options.today.addDays(-7)));
    for (int i = 0; i < 40; ++i) {
        // Session i starts at i/40 of the span plus 0–6 days. With a span of 1000 days, session 10
        // starts 250 to 256 days in.
        const QDate start = first.addDays(qint64(span) * i / 40 + m_random.below(7));
        // A session runs from start to start plus between(0, 4) days and is booked for 4 hours per
        // day plus 0–4 extra hours.
        const int days = m_random.between(0, 4);
        sesiones.add({Empresa, i + 1, m_random.between(1, 12), m_random.between(1, 6),
                      m_random.between(1, 4), start, start.addDays(days),
                      (days + 1) * 4.0 + m_random.below(5)});
    }
    sesiones.flush();
}

void PayrollGenerator::writePeriods()
{
    BulkInsert periodos(m_db, QStringLiteral("periodos"),
                        {"empresa", "tiponom", "ayo_operacion", "periodo", "mes", "estatus",
                         "inicio", "cierre", "pago", "dias_anticipados"});
    // Every calendar period is written, including future ones with an empty estatus; none is paid
    // ahead.
    for (const PayPeriod& p : m_calendar.periods())
        periodos.add({Empresa, p.tiponom, p.ayo, p.periodo, p.mes, p.estatus, p.inicio, p.cierre,
                      p.pago, 0});
    periodos.flush();
}

Person PayrollGenerator::makePerson(int codigo)
{
    const QDate& today = m_options.today;
    Person p;
    p.codigo = codigo;
    // A 40 % chance of a woman, which picks the given-name list and later the CURP's sex letter.
    p.female = m_random.chance(0.4);
    p.nombre = m_random.pick(p.female ? DemoNames::femaleNames() : DemoNames::maleNames());
    p.paterno = m_random.pick(DemoNames::surnames());
    p.materno = m_random.pick(DemoNames::surnames());
    const int age = m_random.between(19, 60);
    // Age 19 to 60 plus up to 364 extra days.
    p.fchnac = today.addYears(-age).addDays(-m_random.below(365));
    const QDate adult = p.fchnac.addYears(18);
    // The hire window is the number of days since the 18th birthday, at most 20 years and at least
    // 31, so maxDays − 30 below stays positive.
    const int maxDays = int(qMax<qint64>(31, qMin<qint64>(adult.daysTo(today), 20 * 365)));
    const double u = m_random.unit();
    // Squaring u bunches hires toward the present. With maxDays 5000 and u = 0.5 the hire is 30 +
    // 1242 = 1272 days ago, not 2515. Hires are at least 30 days back and are then pulled up to
    // adulthood if earlier.
    p.fchalta = today.addDays(-(30 + qint64(u * u * (maxDays - 30))));
    if (p.fchalta < adult)
        p.fchalta = adult;
    p.fchantigua = p.fchalta;
    // One in ten people hired more than 400 days after turning 18 get seniority from 200 days up
    // to that whole gap before the hire.
    if (m_random.chance(0.1) && adult.daysTo(p.fchalta) > 400)
        p.fchantigua = p.fchalta.addDays(-m_random.between(200, int(adult.daysTo(p.fchalta))));
    p.rfcalfa = rfcLetters(p.paterno, p.materno, p.nombre);
    // The tax id's digits are the birth date as yyMMdd; rfchomo adds two characters from alnum and
    // a digit.
    p.rfcnum = p.fchnac.toString(QStringLiteral("yyMMdd"));
    static const QString alnum = QStringLiteral("ABCDEFGHJKLMNPRSTUVWXYZ123456789");
    p.rfchomo = QString(alnum[m_random.below(int(alnum.size()))]) +
                alnum[m_random.below(int(alnum.size()))] + QChar('0' + m_random.below(10));
    // The CURP's two letters name the birth state that edonac stores.
    const DemoNames::State& birthState = m_random.pick(DemoNames::states());
    p.edonac = birthState.name;
    // Joins the four tax-id letters, the birth date, H or M, the state's code, the first inner
    // consonant of each of the three names, A for births from 2000 on or 0 before, and a random
    // digit.
    p.curp = p.rfcalfa + p.rfcnum + (p.female ? QLatin1Char('M') : QLatin1Char('H')) +
             birthState.curpCode + firstInternalConsonant(p.paterno) +
             firstInternalConsonant(p.materno) + firstInternalConsonant(p.nombre) +
             (p.fchnac.year() >= 2000 ? QLatin1Char('A') : QLatin1Char('0')) +
             QChar('0' + m_random.below(10));
    // Ten digits: two random, the hire year, the birth year (two digits each) and four random;
    // digvera is their check digit.
    p.afiliacion = QString::number(m_random.between(10, 99)) +
                   p.fchalta.toString(QStringLiteral("yy")) +
                   p.fchnac.toString(QStringLiteral("yy")) + digits(m_random, 4);
    p.digvera = luhnDigit(p.afiliacion);
    p.horario = m_random.between(1, 4);
    // One person in ten draws no bank. banco is then left unset, and writePeople skips the account
    // number.
    if (m_random.chance(0.9))
        p.banco = Banks[m_random.below(int(std::size(Banks)))];
    // Contract: most are permanent (no end, or the payroll system's blank date 01/01/1900).
    if (m_random.chance(0.75)) {
        p.contratoIni = p.fchalta;
        // A permanent contract has a null end or the date 1900-01-01, half and half.
        p.contratoFin = m_random.chance(0.5) ? QVariant() : QVariant(QDate(1900, 1, 1));
    } else {
        // A temporary contract starts 0 to 80 days ago, never before the hire, and lasts 28, 90 or
        // 180 days counting its first day; a 28-day contract starting 1 March ends 28 March.
        QDate start = today.addDays(-m_random.between(0, 80));
        if (start < p.fchalta)
            start = p.fchalta;
        static const int lengths[] = {28, 90, 180};
        p.contratoIni = start;
        p.contratoFin = start.addDays(m_random.pick(lengths) - 1);
    }
    return p;
}

void PayrollGenerator::makePeople()
{
    const int total = m_options.employees;
    // Without an explicit count there is one supervisor per 100 employees, with at least 3. The
    // cap at total − 1 leaves at least one worker; 1000 employees give 10 supervisors and 990
    // workers.
    int supervisors = m_options.supervisors > 0 ? m_options.supervisors : qMax(3, total / 100);
    supervisors = qMin(supervisors, total - 1);
    const int workers = total - supervisors;
    // The demo supervisor gets the first demoShare workers: by default half the workers, at most
    // 500 and at least 1, so 990 workers give 495.
    const int demoShare = m_options.supervisorEmployees > 0
                              ? qMin(m_options.supervisorEmployees, workers)
                              : qMax(1, qMin(500, workers / 2));
    m_demoSupervisor = FirstSupervisorNumber;
    m_demoPassword = DemoPassword;

    m_people.reserve(total);
    for (int i = 0; i < total; ++i) {
        Person p = makePerson(FirstEmployeeCode + i);
        // The first supervisors people become supervisors 101, 102, … in order.
        if (i < supervisors) {
            p.supervisorNumber = FirstSupervisorNumber + i;
            p.tiponom = 2;
            p.ocupacion = 8;
            p.centro = i % 2 == 0 ? 10 : 20;
            p.horario = 4;
            // A supervisor hired less than 400 days ago is moved back to 400–2399 days ago, hire
            // and seniority alike; the contract dates drawn earlier are left unchanged.
            p.sueldo = money(m_random.between(1200.0, 3200.0));
            // A supervisor has worked here a while.
            if (p.fchalta.daysTo(m_options.today) < 400)
                p.fchalta = p.fchantigua = m_options.today.addDays(-400 - m_random.below(2000));
        } else {
            const int w = i - supervisors;
            // Workers before demoShare report to supervisor 101, and the rest are dealt
            // round-robin from 102 on. With 10 supervisors and demoShare 495, worker 503 goes to
            // 110 and worker 504 back to 102. With a single supervisor, everyone reports to 101.
            p.supervisor = w < demoShare || supervisors == 1
                               ? FirstSupervisorNumber
                               : FirstSupervisorNumber + 1 + (w - demoShare) % (supervisors - 1);
            p.tiponom = m_random.chance(0.75) ? 1 : 2;
            p.ocupacion = m_random.pick(WorkerJobs);
            // The department is that of the drawn occupation in Jobs.
            for (const Job& j : Jobs)
                if (j.ocupacion == p.ocupacion)
                    p.centro = j.centro;
            if (p.ocupacion == 7 || p.ocupacion == 11)
                p.horario = 5;
            p.sueldo = money(p.tiponom == 1 ? m_random.between(315.04, 900.0)
                                            : m_random.between(450.0, 2400.0));
            // About 3 % of workers leave, never among the first four. The leaving date is 10–200
            // days ago, moved to 30 days after the hire if it would fall before it.
            if (m_random.chance(0.03) && i > supervisors + 3) {
                p.active = false;
                p.fchbaja = m_options.today.addDays(-m_random.between(10, 200));
                if (p.fchbaja < p.fchalta)
                    p.fchbaja = p.fchalta.addDays(30);
            }
        }
        // Newcomers count as one year for vacation, so their factor is that of 12 days, 1.0493;
        // sdi is the wage times the factor, in cents.
        p.factor = integrationFactor(vacationDays(qMax(1, yearsOfService(p, m_options.today))));
        p.sdi = money(p.sueldo * p.factor);
        // The 1-based position, used as the key of the person's applicant file.
        p.idcatalogo = i + 1;
        m_people.append(p);
    }
}

void PayrollGenerator::writePhotos()
{
    if (!m_options.photos)
        return;
    // A pool of portraits shared by the employees keeps big databases quick to write.
    const int pool = qMin(48, int(m_people.size()));
    QStringList files;
    for (int i = 0; i < pool; ++i) {
        const QString file =
            m_photoFolder + QStringLiteral("/foto%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
        if (!AvatarPainter::writePortrait(file, m_random))
            throw DbError(QStringLiteral("No se pudo escribir la fotografía \"%1\".").arg(file));
        files << file;
    }
    for (int i = 0; i < m_people.size(); ++i) {
        // The third worker and about one in twelve others have no photo on file.
        if (i == 0 || (i != 3 && m_random.below(12) != 0))
            m_people[i].foto = files[i % pool];
    }
}

void PayrollGenerator::writePeople()
{
    // The four tables are filled in one pass over the people and flushed afterward, empleados
    // first.
    BulkInsert empleados(m_db, QStringLiteral("empleados"),
                         {"empresa",
                          "codigo",
                          "nombre",
                          "ap_paterno",
                          "ap_materno",
                          "rfcalfa",
                          "rfcnum",
                          "rfchomo",
                          "curp",
                          "afiliacion",
                          "digvera",
                          "tiposal",
                          "tipo_emp",
                          "fchalta",
                          "fchantigua",
                          "fchbaja",
                          "fchnac",
                          "edonac",
                          "cta_bco_no",
                          "sueldo",
                          "factorsd",
                          "saldiaint",
                          "password_empleado",
                          "activo",
                          "fch_ini_contrato",
                          "fch_fin_contrato"});
    BulkInsert datos(m_db, QStringLiteral("datosemps"),
                     {"empresa", "codigo", "email", "domicilio", "colonia", "poblacion",
                      "codpostal", "telefono", "umf", "nacional", "edocivil", "foto"});
    BulkInsert llaves(
        m_db, QStringLiteral("llaves"),
        {"empresa", "codigo", "supervisor", "tiponom", "centro", "ocupacion", "horario", "banco"});
    BulkInsert supervisores(m_db, QStringLiteral("supervisores"),
                            {"empresa", "supervisor", "codigo", "nombre"});
    static const char* const civil[] = {"SOLTERO(A)",  "CASADO(A)",     "CASADO(A)",
                                        "UNION LIBRE", "DIVORCIADO(A)", "VIUDO(A)"};

    for (const Person& p : std::as_const(m_people)) {
        // Only supervisors get a password, through EncriptaPWD. The demo supervisor gets the demo
        // password, the others one built from their own supervisor number, and everyone else gets
        // NULL.
        QVariant password;
        if (p.supervisorNumber > 0)
            password = EncriptaPWD(p.supervisorNumber == m_demoSupervisor
                                       ? m_demoPassword
                                       : QStringLiteral("sup%1").arg(p.supervisorNumber));
        // One draw decides tiposal: below 0.87 gives 0, below 0.97 gives 1, otherwise 2, which is
        // 87 %, 10 % and 3 %.
        const double tiposalDraw = m_random.unit();
        // A braced list evaluates left to right, so the random draws inside it happen in column
        // order.
        empleados.add({Empresa,
                       p.codigo,
                       p.nombre,
                       p.paterno,
                       p.materno,
                       p.rfcalfa,
                       p.rfcnum,
                       p.rfchomo,
                       p.curp,
                       p.afiliacion,
                       p.digvera,
                       tiposalDraw < 0.87 ? 0 : (tiposalDraw < 0.97 ? 1 : 2),
                       m_random.chance(0.9) ? 1 : 2,
                       p.fchalta,
                       p.fchantigua,
                       nullable(p.fchbaja),
                       p.fchnac,
                       p.edonac,
                       p.banco.isNull() ? QVariant() : QVariant(digits(m_random, 10)),
                       p.sueldo,
                       p.factor,
                       p.sdi,
                       password,
                       p.active ? QStringLiteral("S") : QStringLiteral("N"),
                       p.contratoIni,
                       p.contratoFin});
        // The mail name is the first given name, a dot and the first surname, with accents, spaces
        // and apostrophes stripped and then lower-cased. The last two digits of the code follow,
        // so María Elena De la Peña with code 1023 gives maria.delapena23.
        QString mail =
            asciiUpper(p.nombre.section(QLatin1Char(' '), 0, 0) + QLatin1Char('.') + p.paterno)
                .toLower()
                .remove(QLatin1Char(' '))
                .remove(QLatin1Char('\''));
        mail.replace(QChar(0x00F1), QLatin1Char('n'));
        datos.add({Empresa, p.codigo,
                   mail + QString::number(p.codigo % 100) + QStringLiteral("@correo.com.mx"),
                   m_random.pick(DemoNames::streets()) + QLatin1Char(' ') +
                       QString::number(m_random.between(1, 3500)),
                   m_random.pick(DemoNames::neighbourhoods()), m_random.pick(DemoNames::towns()),
                   QString::number(m_random.between(37000, 37599)),
                   QStringLiteral("477") + digits(m_random, 7),
                   QString::number(m_random.between(1, 60)), QStringLiteral("MEXICANA"),
                   QString::fromLatin1(m_random.pick(civil)),
                   p.foto.isEmpty() ? QVariant() : QVariant(p.foto)});
        llaves.add({Empresa, p.codigo, p.supervisor, p.tiponom, p.centro, p.ocupacion, p.horario,
                    p.banco});
        // Only supervisors get a supervisores row, carrying their number, code and full name.
        if (p.supervisorNumber > 0)
            supervisores.add(
                {Empresa, p.supervisorNumber, p.codigo,
                 p.nombre + QLatin1Char(' ') + p.paterno + QLatin1Char(' ') + p.materno});
    }
    empleados.flush();
    datos.flush();
    llaves.flush();
    supervisores.flush();
}

void PayrollGenerator::writeApplicantFiles()
{
    // Rows here are keyed by idcatalogo, and the application and study ids reuse it. Family, job,
    // language and requirement rows number from 1 with their own counters.
    BulkInsert catalogo(m_db, QStringLiteral("rhcatalogo"),
                        {"idcatalogo", "empresa", "codigo", "nombre"});
    BulkInsert familiar(m_db, QStringLiteral("rhfamiliar"),
                        {"idfamiliar", "idcatalogo", "idparentesco", "nombre"});
    BulkInsert solicita(m_db, QStringLiteral("rhsolicita"),
                        {"idsolicitudes", "idcatalogo", "fecha"});
    BulkInsert empleos(m_db, QStringLiteral("rhempleos"),
                       {"idempleo", "idsolicitudes", "fchinicio", "fchtermino", "empresa",
                        "domicilio", "telefono", "puesto", "pri_sueldo", "ult_sueldo", "separacion",
                        "jefe", "pto_jefe", "informes"});
    BulkInsert relconcat(m_db, QStringLiteral("rh_relconcat"), {"idcatalogo", "id_conocimiento"});
    BulkInsert estudios(m_db, QStringLiteral("rhestudios"),
                        {"idestudio", "idsolicitudes", "idnivel", "idescuela", "idcarreras"});
    BulkInsert idioma(m_db, QStringLiteral("rhidioma"),
                      {"ididioma", "idsolicitudes", "idcat_idio", "porcentaje"});
    BulkInsert requisitos(m_db, QStringLiteral("rhrequisitosemp"),
                          {"idRegistro", "idcatalogo", "idRequisito", "entregado", "fecha"});
    static const char* const separations[] = {"RENUNCIA VOLUNTARIA", "TERMINO DE CONTRATO",
                                              "CAMBIO DE DOMICILIO", "MEJOR OFERTA DE TRABAJO"};
    static const char* const references[] = {"BUENOS", "MUY BUENOS", "REGULARES", "EXCELENTES"};
    int familyId = 0, jobId = 0, languageId = 0, requirementId = 0;

    for (const Person& p : std::as_const(m_people)) {
        const int id = p.idcatalogo;
        catalogo.add({id, Empresa, p.codigo,
                      p.nombre + QLatin1Char(' ') + p.paterno + QLatin1Char(' ') + p.materno});
        // Relative 1 carries the person's first surname. Relative 2, present 95 % of the time,
        // carries the second.
        familiar.add({++familyId, id, 1,
                      m_random.pick(DemoNames::maleNames()) + QLatin1Char(' ') + p.paterno +
                          QLatin1Char(' ') + m_random.pick(DemoNames::surnames())});
        if (m_random.chance(0.95))
            familiar.add({++familyId, id, 2,
                          m_random.pick(DemoNames::femaleNames()) + QLatin1Char(' ') + p.materno +
                              QLatin1Char(' ') + m_random.pick(DemoNames::surnames())});
        // The application is dated 5–30 days before the hire.
        solicita.add({id, id, p.fchalta.addDays(-m_random.between(5, 30))});

        // Up to two earlier jobs, walking back from 15–120 days before the hire. Each lasts
        // 180–1500 days and is preceded by a 10–200 day gap before the next one back. The walk
        // stops when a job would start before the 16th birthday.
        QDate end = p.fchalta.addDays(-m_random.between(15, 120));
        const int jobs = m_random.between(0, 2);
        for (int j = 0; j < jobs; ++j) {
            const QDate start = end.addDays(-m_random.between(180, 1500));
            if (start < p.fchnac.addYears(16))
                break;
            // The last salary is the first one times 1.0 to 1.4.
            const double first = money(m_random.between(200.0, 700.0));
            empleos.add(
                {++jobId, id, start, end, m_random.pick(DemoNames::formerEmployers()),
                 m_random.pick(DemoNames::streets()) + QLatin1Char(' ') +
                     QString::number(m_random.between(1, 2000)),
                 QStringLiteral("477") + digits(m_random, 7),
                 m_random.pick(DemoNames::formerJobs()), first,
                 money(first * m_random.between(1.0, 1.4)),
                 QString::fromLatin1(m_random.pick(separations)),
                 m_random.pick(DemoNames::maleNames()) + QLatin1Char(' ') +
                     m_random.pick(DemoNames::surnames()),
                 m_random.chance(0.5) ? QStringLiteral("SUPERVISOR") : QStringLiteral("GERENTE"),
                 QString::fromLatin1(m_random.pick(references))});
            end = start.addDays(-m_random.between(10, 200));
        }

        const int firstKnowledge = m_random.between(1, 12);
        const int knowledgeCount = m_random.between(1, 3);
        // Ids step by 5 around the 12: first 10 with three entries gives 10, 3 and 8. Since 5 and
        // 12 share no factor, three steps never repeat an id.
        for (int k = 0; k < knowledgeCount; ++k)
            relconcat.add({id, (firstKnowledge - 1 + k * 5) % 12 + 1});

        // The study level follows the occupation's Jobs level, falling back to 2. One person in
        // five moves one step up or down, within 1–6.
        int level = 2;
        for (const Job& j : Jobs)
            if (j.ocupacion == p.ocupacion)
                level = j.nivel;
        if (m_random.chance(0.2))
            level = qBound(1, level + (m_random.chance(0.5) ? 1 : -1), 6);
        // Levels 1–4 map to school and career in fixed pairs (1→1,1; 2→2,1; 3→3,2; 4→4,3). Levels
        // 5 and 6 draw a school from 5–7 and a career from 4–7.
        const int school =
            level <= 2 ? level : (level == 3 ? 3 : (level == 4 ? 4 : m_random.between(5, 7)));
        const int career =
            level <= 2 ? 1 : (level == 3 ? 2 : (level == 4 ? 3 : m_random.between(4, 7)));
        estudios.add({id, id, level, school, career});

        // Everyone gets language 1 at 100 %. At level 3 or above, 40 % add a second language,
        // mostly 2, at 30–90 % in steps of 10.
        idioma.add({++languageId, id, 1, 100});
        if (level >= 3 && m_random.chance(0.4))
            idioma.add({++languageId, id, m_random.chance(0.85) ? 2 : m_random.between(3, 4),
                        m_random.between(3, 9) * 10});

        // Each of the eight requirements is delivered 85 % of the time, dated 0–9 days before the
        // hire. Of the rest, 30 % are listed as pending with no date and the others get no row,
        // about 4.5 % and 10.5 % overall.
        for (int r = 1; r <= 8; ++r) {
            if (m_random.chance(0.85))
                requisitos.add(
                    {++requirementId, id, r, true, p.fchalta.addDays(-m_random.below(10))});
            else if (m_random.chance(0.3))
                requisitos.add({++requirementId, id, r, false, QVariant()});
        }
    }
    // Flushing starts with catalogo, the table the other rows point to.
    catalogo.flush();
    familiar.flush();
    solicita.flush();
    empleos.flush();
    relconcat.flush();
    estudios.flush();
    idioma.flush();
    requisitos.flush();
}

} // namespace quor::gen
