-- The embedded payroll database: the tables and columns the supervisor portal reads and writes.
-- Declared types decide how values come back: DATE -> date, DATETIME -> date-time, BIT -> bool,
-- DECIMAL/NUMERIC -> double, INTEGER -> integer. Dates are stored as ISO text ('yyyy-MM-dd',
-- or 'yyyy-MM-dd HH:mm:ss' when the time matters).
PRAGMA foreign_keys = OFF;
-- One transaction: a new file is written once, not once per statement.
BEGIN;

------------------------------------------------------------------------------------------------
-- Company and personnel
------------------------------------------------------------------------------------------------

-- One row per company: the data handed to every report.
CREATE TABLE empresas (
    empresa              INTEGER NOT NULL PRIMARY KEY,
    nombre_empresa       VARCHAR(100),
    rfc_empresa          VARCHAR(15),
    registro_patronal    VARCHAR(15),
    direccion_empresa    VARCHAR(120),
    poblacion_empresa    VARCHAR(80),
    representante_legal  VARCHAR(100),
    puesto_representante VARCHAR(80)
);

-- Company report settings: the logo printed on reports.
CREATE TABLE rhindicacng (
    empresa      INTEGER NOT NULL PRIMARY KEY,
    logoreportes VARCHAR(255)
);

-- Supervisors; codigo is the supervisor's own employee record.
CREATE TABLE supervisores (
    empresa    INTEGER NOT NULL,
    supervisor INTEGER NOT NULL,
    codigo     INTEGER,
    nombre     VARCHAR(100),
    PRIMARY KEY (empresa, supervisor)
);

-- Employees. sueldo is the daily wage (cuota diaria), saldiaint the integrated daily wage.
CREATE TABLE empleados (
    empresa           INTEGER NOT NULL,
    codigo            INTEGER NOT NULL,
    nombre            VARCHAR(40),
    ap_paterno        VARCHAR(40),
    ap_materno        VARCHAR(40),
    rfcalfa           VARCHAR(4),
    rfcnum            VARCHAR(6),
    rfchomo           VARCHAR(3),
    curp              VARCHAR(18),
    afiliacion        VARCHAR(11),
    digvera           VARCHAR(1),
    tiposal           INTEGER,
    tipo_emp          INTEGER,
    fchalta           DATE,
    fchantigua        DATE,
    fchbaja           DATE,
    fchnac            DATE,
    edonac            VARCHAR(30),
    cta_bco_no        VARCHAR(20),
    sueldo            DECIMAL(18,2),
    factorsd          DECIMAL(18,4),
    saldiaint         DECIMAL(18,2),
    password_empleado VARCHAR(30),
    activo            VARCHAR(1),
    fch_ini_contrato  DATE,
    fch_fin_contrato  DATE,
    PRIMARY KEY (empresa, codigo)
);

-- Personal data of an employee (address, contact, photo file).
CREATE TABLE datosemps (
    empresa   INTEGER NOT NULL,
    codigo    INTEGER NOT NULL,
    email     VARCHAR(80),
    domicilio VARCHAR(120),
    colonia   VARCHAR(60),
    poblacion VARCHAR(60),
    codpostal VARCHAR(9),
    telefono  VARCHAR(20),
    umf       VARCHAR(10),
    nacional  VARCHAR(30),
    edocivil  VARCHAR(20),
    foto      VARCHAR(255),
    PRIMARY KEY (empresa, codigo)
);

-- Assignment keys of an employee: supervisor, payroll type, cost centre, job, schedule, bank.
CREATE TABLE llaves (
    empresa    INTEGER NOT NULL,
    codigo     INTEGER NOT NULL,
    supervisor INTEGER,
    tiponom    INTEGER,
    centro     INTEGER,
    ocupacion  INTEGER,
    horario    INTEGER,
    banco      INTEGER,
    PRIMARY KEY (empresa, codigo)
);
CREATE INDEX ix_llaves_supervisor ON llaves (empresa, supervisor, tiponom);

-- Cost centres (departments).
CREATE TABLE centros (
    empresa  INTEGER NOT NULL,
    centro   INTEGER NOT NULL,
    nomdepto VARCHAR(60),
    PRIMARY KEY (empresa, centro)
);

-- Banks (shared by all companies).
CREATE TABLE bancos (
    banco  INTEGER NOT NULL PRIMARY KEY,
    nombre VARCHAR(60)
);

-- Job catalogue: occupation code and the activity (job name).
CREATE TABLE tabulador (
    empresa   INTEGER NOT NULL,
    ocupacion INTEGER NOT NULL,
    actividad VARCHAR(80),
    PRIMARY KEY (empresa, ocupacion)
);

-- Work schedules.
CREATE TABLE horarios_catalogo (
    empresa INTEGER NOT NULL,
    horario INTEGER NOT NULL,
    nombre  VARCHAR(60),
    PRIMARY KEY (empresa, horario)
);

------------------------------------------------------------------------------------------------
-- Access rights
------------------------------------------------------------------------------------------------

-- Access profiles per system ('PS' is the supervisor portal).
CREATE TABLE perfiles (
    idperfil INTEGER NOT NULL PRIMARY KEY,
    sistema  VARCHAR(2),
    nombre   VARCHAR(60)
);
CREATE INDEX ix_perfiles_sistema ON perfiles (sistema);

-- The function letters a profile grants (one console page per letter, R for reports).
CREATE TABLE perfil_funcion (
    idperfil INTEGER NOT NULL,
    funcion  VARCHAR(1) NOT NULL,
    PRIMARY KEY (idperfil, funcion)
);

------------------------------------------------------------------------------------------------
-- Payroll
------------------------------------------------------------------------------------------------

-- Payroll types of a company (1 weekly, 2 fortnightly, ...); uso 'S' when in use.
CREATE TABLE nominas (
    empresa INTEGER NOT NULL,
    tiponom INTEGER NOT NULL,
    nomina  VARCHAR(40),
    uso     VARCHAR(1),
    PRIMARY KEY (empresa, tiponom)
);

-- Pay periods; estatus 'A' active (one per payroll type), 'C' closed.
CREATE TABLE periodos (
    empresa          INTEGER NOT NULL,
    tiponom          INTEGER NOT NULL,
    ayo_operacion    INTEGER NOT NULL,
    periodo          INTEGER NOT NULL,
    mes              INTEGER,
    estatus          VARCHAR(1),
    inicio           DATE,
    cierre           DATE,
    pago             DATE,
    dias_anticipados INTEGER,
    PRIMARY KEY (empresa, tiponom, ayo_operacion, periodo)
);
CREATE INDEX ix_periodos_estatus ON periodos (empresa, tiponom, estatus);
CREATE INDEX ix_periodos_ayo ON periodos (empresa, ayo_operacion);

-- Payroll concepts: payments below 100, absences 101 to 199, deductions above.
-- How an incidence of the concept reaches the pay: efecto 'P' pays it, 'D' deducts it, 'N'
-- neither (paid leave); factor is the per cent of the quantity's value paid or deducted.
CREATE TABLE conceptos (
    empresa  INTEGER NOT NULL,
    num_conc INTEGER NOT NULL,
    concepto VARCHAR(60),
    efecto   VARCHAR(1),
    factor   DECIMAL(18,6),
    PRIMARY KEY (empresa, num_conc)
);

-- Sub-kinds of a concept told apart by a letter (Marca), e.g. the kinds of concept 133.
CREATE TABLE conc133 (
    empresa     INTEGER NOT NULL,
    num_conc    INTEGER NOT NULL,
    Marca       VARCHAR(1) NOT NULL,
    descripcion VARCHAR(60),
    PRIMARY KEY (empresa, num_conc, Marca)
);

-- Payroll receipts: the totals of one employee per paid period.
CREATE TABLE nomina1_anual (
    empresa       INTEGER NOT NULL,
    codigo        INTEGER NOT NULL,
    tiponom       INTEGER NOT NULL,
    ayo_operacion INTEGER NOT NULL,
    periodo       INTEGER NOT NULL,
    mes           INTEGER,
    fchinicio     DATE,
    fchcierre     DATE,
    dias_pagar    DECIMAL(18,2),
    tot_sueldo    DECIMAL(18,2),
    tot_percep    DECIMAL(18,2),
    tot_deducc    DECIMAL(18,2),
    tot_ispt      DECIMAL(18,2),
    tot_imss      DECIMAL(18,2),
    neto          DECIMAL(18,2),
    PRIMARY KEY (empresa, codigo, tiponom, ayo_operacion, periodo)
);

-- Loans and other deductions applied through the payroll.
CREATE TABLE deducciones (
    empresa        INTEGER NOT NULL,
    codigo         INTEGER NOT NULL,
    ayo_operacion  INTEGER,
    periodo        INTEGER,
    mes_operacion  INTEGER,
    num_conc       INTEGER,
    fchinicio      DATE,
    fch_pago       DATE,
    numeroinc      INTEGER,
    num_cr         VARCHAR(20),
    credito        DECIMAL(18,2),
    plazo          INTEGER,
    descuento      DECIMAL(18,2),
    saldo          DECIMAL(18,2)
);
CREATE INDEX ix_deducciones_empleado ON deducciones (empresa, codigo);

-- Savings-fund loans.
CREATE TABLE prestamos_de_fondo (
    empresa    INTEGER NOT NULL,
    codigo     INTEGER NOT NULL,
    fecha      DATE,
    credito    DECIMAL(18,2),
    abono      DECIMAL(18,2),
    saldo      DECIMAL(18,2),
    numcredito VARCHAR(20),
    referencia VARCHAR(40)
);
CREATE INDEX ix_prestamos_empleado ON prestamos_de_fondo (empresa, codigo);

-- Housing-fund credit of an employee.
CREATE TABLE infonavit (
    empresa               INTEGER NOT NULL,
    codigo                INTEGER NOT NULL,
    tipo_cred             VARCHAR(20),
    numcredito            VARCHAR(20),
    descuento             DECIMAL(18,4),
    amortizacion_cedula   DECIMAL(18,2),
    amortizacion_retenido DECIMAL(18,2),
    amortizacion_sigmes   DECIMAL(18,2),
    fecha                 DATE,
    fch_otorga            DATE,
    fch_Termino           DATE
);
CREATE INDEX ix_infonavit_empleado ON infonavit (empresa, codigo);

-- Social-security wage notices (alta, baja, reingreso, wage change, month start).
CREATE TABLE avisos_imss (
    empresa       INTEGER NOT NULL,
    codigo        INTEGER NOT NULL,
    ayo_operacion INTEGER,
    mes_operacion INTEGER,
    serial        INTEGER,
    fch_mov       DATE,
    mov           VARCHAR(2),
    origen        VARCHAR(2),
    sueldoant     DECIMAL(18,2),
    sueldo        DECIMAL(18,2),
    saldiaint     DECIMAL(18,2),
    mot_baja      VARCHAR(40)
);
CREATE INDEX ix_avisos_empleado ON avisos_imss (empresa, codigo);

-- Vacation history: days granted, enjoyed, premium.
CREATE TABLE hist_vac (
    empresa    INTEGER NOT NULL,
    codigo     INTEGER NOT NULL,
    Dias_tab   DECIMAL(18,2),
    dias_disfr DECIMAL(18,2),
    festivos   DECIMAL(18,2),
    descansos  DECIMAL(18,2),
    Prima_Vac  DECIMAL(18,2),
    Prima_V_Im DECIMAL(18,2),
    Prima_V_Ds DECIMAL(18,2),
    disfrute   DATE
);
CREATE INDEX ix_hist_vac_empleado ON hist_vac (empresa, codigo);

-- Yearly kardex: every concept paid or discounted per period (absences, overtime, ...).
CREATE TABLE kardex_anual (
    empresa       INTEGER NOT NULL,
    codigo        INTEGER NOT NULL,
    tiponom       INTEGER,
    ayo_operacion INTEGER,
    periodo       INTEGER,
    mes           INTEGER,
    num_conc      INTEGER,
    dias          DECIMAL(18,2),
    horas         DECIMAL(18,2),
    importe       DECIMAL(18,2),
    justificar    VARCHAR(1),
    fch_inicio    DATE,
    fch_cierre    DATE
);
CREATE INDEX ix_kardex_empleado ON kardex_anual (empresa, codigo, num_conc);

------------------------------------------------------------------------------------------------
-- Time clock
------------------------------------------------------------------------------------------------

-- Clock settings of a company.
CREATE TABLE relojCfg (
    empresa         INTEGER NOT NULL PRIMARY KEY,
    empresareloj    INTEGER,
    SugerirReloj    VARCHAR(1),
    SupModimportes  VARCHAR(1),
    interpretarTE   INTEGER,
    Concretardos    INTEGER,
    TipoEnlace      INTEGER,
    TipoArchivo     INTEGER,
    autorizacaptura BIT
);

-- Clock records as imported (or added by a supervisor, marca 'SP').
CREATE TABLE relojoriginal (
    idoriginal    INTEGER NOT NULL PRIMARY KEY,
    empresa       INTEGER NOT NULL,
    codigo        INTEGER NOT NULL,
    marca         VARCHAR(2),
    Nu_conc       INTEGER,
    fecha         DATE,
    dias          DECIMAL(18,2),
    horas         DECIMAL(18,4),
    incap_ref     VARCHAR(20),
    factor        DECIMAL(18,6),
    obs           VARCHAR(255),
    base100       INTEGER,
    periodo       INTEGER,
    TipoNom       INTEGER,
    ayo_operacion INTEGER,
    importado     VARCHAR(1),
    tipo          VARCHAR(1)
);
CREATE INDEX ix_relojoriginal_periodo ON relojoriginal (empresa, codigo, periodo, TipoNom, ayo_operacion);

-- Incidences linked to the payroll, one or more rows per clock record (idoriginal).
CREATE TABLE relojnom (
    idreg         INTEGER PRIMARY KEY,
    idoriginal    INTEGER NOT NULL,
    empresa       INTEGER NOT NULL,
    codigo        INTEGER NOT NULL,
    marca         VARCHAR(2),
    nu_conc       INTEGER,
    fecha         DATE,
    dias          DECIMAL(18,2),
    horas         DECIMAL(18,4),
    importe       DECIMAL(18,2),
    factor        DECIMAL(18,6),
    tipo          VARCHAR(1),
    periodo       INTEGER,
    tiponom       INTEGER,
    ayo_operacion INTEGER
);
CREATE INDEX ix_relojnom_empleado ON relojnom (empresa, codigo, periodo, tiponom, ayo_operacion);
CREATE INDEX ix_relojnom_periodo ON relojnom (empresa, periodo, tiponom, ayo_operacion);
CREATE INDEX ix_relojnom_original ON relojnom (idoriginal);

-- The supervisor's corrections, one row per clock record.
CREATE TABLE relojSuper (
    idoriginal    INTEGER NOT NULL PRIMARY KEY,
    nu_conc       INTEGER,
    tipo          VARCHAR(1),
    interpretar   VARCHAR(1),
    yarevisosup   VARCHAR(1),
    diassuperv    DECIMAL(18,2),
    horassuperv   DECIMAL(18,4),
    observaciones VARCHAR(1000)
);

------------------------------------------------------------------------------------------------
-- Training
------------------------------------------------------------------------------------------------

-- Course catalogue.
CREATE TABLE capa_curso (
    empresa INTEGER NOT NULL,
    idcurso INTEGER NOT NULL,
    clave   VARCHAR(20),
    nombre  VARCHAR(100),
    PRIMARY KEY (empresa, idcurso)
);

-- Instructors.
CREATE TABLE capa_instructor (
    empresa      INTEGER NOT NULL,
    idInstructor INTEGER NOT NULL,
    nombre       VARCHAR(100),
    PRIMARY KEY (empresa, idInstructor)
);

-- Scheduled course sessions.
CREATE TABLE capa_programacion (
    empresa        INTEGER NOT NULL,
    idprogramacion INTEGER NOT NULL,
    idcurso        INTEGER,
    idInstructor   INTEGER,
    idlugar        INTEGER,
    finicial       DATE,
    ffinal         DATE,
    tothoras       DECIMAL(18,2),
    PRIMARY KEY (empresa, idprogramacion)
);

-- Employees enrolled in a session, with their grade.
CREATE TABLE capa_empleadoprogramacion (
    empresa        INTEGER NOT NULL,
    idprogramacion INTEGER NOT NULL,
    codigo         INTEGER NOT NULL,
    calificacion   DECIMAL(18,2),
    PRIMARY KEY (empresa, idprogramacion, codigo)
);
CREATE INDEX ix_capa_emp_codigo ON capa_empleadoprogramacion (empresa, codigo);

------------------------------------------------------------------------------------------------
-- Applicant file (CV)
------------------------------------------------------------------------------------------------

-- Applicant catalogue; an employee's entry links to his record by empresa and codigo.
CREATE TABLE rhcatalogo (
    idcatalogo INTEGER NOT NULL PRIMARY KEY,
    empresa    INTEGER,
    codigo     INTEGER,
    nombre     VARCHAR(100)
);
CREATE INDEX ix_rhcatalogo_empleado ON rhcatalogo (empresa, codigo);

-- Relatives (idparentesco 1 father, 2 mother).
CREATE TABLE rhfamiliar (
    idfamiliar   INTEGER NOT NULL PRIMARY KEY,
    idcatalogo   INTEGER NOT NULL,
    idparentesco INTEGER,
    nombre       VARCHAR(100)
);
CREATE INDEX ix_rhfamiliar_catalogo ON rhfamiliar (idcatalogo, idparentesco);

-- Job applications of an applicant.
CREATE TABLE rhsolicita (
    idsolicitudes INTEGER NOT NULL PRIMARY KEY,
    idcatalogo    INTEGER NOT NULL,
    fecha         DATE
);
CREATE INDEX ix_rhsolicita_catalogo ON rhsolicita (idcatalogo);

-- Former jobs named in an application (empresa is the former employer's name).
CREATE TABLE rhempleos (
    idempleo      INTEGER NOT NULL PRIMARY KEY,
    idsolicitudes INTEGER NOT NULL,
    fchinicio     DATE,
    fchtermino    DATE,
    empresa       VARCHAR(100),
    domicilio     VARCHAR(120),
    telefono      VARCHAR(20),
    puesto        VARCHAR(60),
    pri_sueldo    DECIMAL(18,2),
    ult_sueldo    DECIMAL(18,2),
    separacion    VARCHAR(100),
    jefe          VARCHAR(100),
    pto_jefe      VARCHAR(60),
    informes      VARCHAR(100)
);
CREATE INDEX ix_rhempleos_solicitud ON rhempleos (idsolicitudes);

-- Knowledge kinds, knowledge items and the items an applicant has.
CREATE TABLE rh_tiposcon (
    idtipo  INTEGER NOT NULL PRIMARY KEY,
    tipocon VARCHAR(60)
);
CREATE TABLE rh_conocimiento (
    id_conocimiento INTEGER NOT NULL PRIMARY KEY,
    descripcion     VARCHAR(100),
    idtipo          INTEGER
);
CREATE TABLE rh_relconcat (
    idcatalogo      INTEGER NOT NULL,
    id_conocimiento INTEGER NOT NULL,
    PRIMARY KEY (idcatalogo, id_conocimiento)
);

-- Education: levels, schools, careers and the studies of an application.
CREATE TABLE rhnivel (
    idnivel INTEGER NOT NULL PRIMARY KEY,
    nivel   VARCHAR(60)
);
CREATE TABLE rhescuelas (
    idescuela INTEGER NOT NULL PRIMARY KEY,
    escuela   VARCHAR(100)
);
CREATE TABLE rhcarreras (
    idcarreras INTEGER NOT NULL PRIMARY KEY,
    carrera    VARCHAR(100)
);
CREATE TABLE rhestudios (
    idestudio     INTEGER NOT NULL PRIMARY KEY,
    idsolicitudes INTEGER NOT NULL,
    idnivel       INTEGER,
    idescuela     INTEGER,
    idcarreras    INTEGER
);
CREATE INDEX ix_rhestudios_solicitud ON rhestudios (idsolicitudes);

-- Languages: catalogue and the languages of an application.
CREATE TABLE rhcat_idio (
    idcat_idio INTEGER NOT NULL PRIMARY KEY,
    rhidioma   VARCHAR(40)
);
CREATE TABLE rhidioma (
    ididioma      INTEGER NOT NULL PRIMARY KEY,
    idsolicitudes INTEGER NOT NULL,
    idcat_idio    INTEGER,
    porcentaje    INTEGER
);
CREATE INDEX ix_rhidioma_solicitud ON rhidioma (idsolicitudes);

-- Hiring requirements (documents) and those an applicant has delivered.
CREATE TABLE rhrequisitos (
    idRequisito INTEGER NOT NULL PRIMARY KEY,
    descripcion VARCHAR(100)
);
CREATE TABLE rhrequisitosemp (
    idRegistro  INTEGER NOT NULL PRIMARY KEY,
    idcatalogo  INTEGER NOT NULL,
    idRequisito INTEGER NOT NULL,
    entregado   BIT,
    fecha       DATE
);
CREATE INDEX ix_rhrequisitosemp_catalogo ON rhrequisitosemp (idcatalogo);

------------------------------------------------------------------------------------------------
-- Program work tables
------------------------------------------------------------------------------------------------

-- Runs of the schema-update script.
CREATE TABLE IF NOT EXISTS ActualizaDB (
    Script   VARCHAR(100),
    Fecha    DATETIME,
    Hora     VARCHAR(20),
    Longitud NUMERIC(10,0),
    CheckSum NUMERIC(15,0)
);

-- Rows staged for a report that reads them itself, keyed by the report key.
CREATE TABLE IF NOT EXISTS rhreportes (
    llave   VARCHAR(20) NOT NULL,
    empresa INTEGER,
    campo01 INTEGER,
    campo02 INTEGER
);
CREATE INDEX IF NOT EXISTS ix_rhreportes_llave ON rhreportes (llave);

-- Report keys and the company they were issued for (read by the kardex procedures).
CREATE TABLE IF NOT EXISTS tmpAccesoKorvex (
    llave   BIGINT NOT NULL,
    empresa INTEGER
);
CREATE INDEX IF NOT EXISTS ix_tmpacceso_llave ON tmpAccesoKorvex (llave);

-- Every change the supervisor's capture writes: when (server time), who and where, whose
-- incidence or schedule, the values before and after and his reason.
CREATE TABLE IF NOT EXISTS bitacoraSupervisor (
    idbitacora  INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha       DATETIME NOT NULL DEFAULT (datetime('now', 'localtime')),
    empresa     INTEGER NOT NULL,
    supervisor  VARCHAR(20),
    estacion    VARCHAR(64),
    codigo      INTEGER NOT NULL,
    dia         DATE,
    idoriginal  INTEGER,
    accion      VARCHAR(40),
    concepto    INTEGER,
    anterior    VARCHAR(60),
    nuevo       VARCHAR(60),
    motivo      VARCHAR(250)
);
CREATE INDEX IF NOT EXISTS ix_bitacora_empleado ON bitacoraSupervisor (empresa, codigo, dia);

COMMIT;
