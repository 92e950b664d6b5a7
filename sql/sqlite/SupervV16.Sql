-- Schema update of the supervisor portal for the embedded payroll database.
-- Run at every login whose script changed; each batch (separated by GO lines) may run again
-- without harm.

-- Runs of this script.
CREATE TABLE IF NOT EXISTS ActualizaDB (
    Script   VARCHAR(100),
    Fecha    DATETIME,
    Hora     VARCHAR(20),
    Longitud NUMERIC(10,0),
    CheckSum NUMERIC(15,0)
)
GO

-- Rows staged for the reports that read them themselves, by report key.
CREATE TABLE IF NOT EXISTS rhreportes (
    llave   VARCHAR(20) NOT NULL,
    empresa INTEGER,
    campo01 INTEGER,
    campo02 INTEGER
);
CREATE INDEX IF NOT EXISTS ix_rhreportes_llave ON rhreportes (llave)
GO

-- Report keys and their company, read by the kardex procedures.
CREATE TABLE IF NOT EXISTS tmpAccesoKorvex (
    llave   BIGINT NOT NULL,
    empresa INTEGER
);
CREATE INDEX IF NOT EXISTS ix_tmpacceso_llave ON tmpAccesoKorvex (llave)
GO

-- The paths the console takes: a supervisor's workers, a worker's week, a clock record.
CREATE INDEX IF NOT EXISTS ix_llaves_supervisor ON llaves (empresa, supervisor, tiponom);
CREATE INDEX IF NOT EXISTS ix_relojnom_empleado ON relojnom (empresa, codigo, periodo, tiponom, ayo_operacion);
CREATE INDEX IF NOT EXISTS ix_relojnom_periodo ON relojnom (empresa, periodo, tiponom, ayo_operacion);
CREATE INDEX IF NOT EXISTS ix_relojnom_original ON relojnom (idoriginal);
CREATE INDEX IF NOT EXISTS ix_periodos_estatus ON periodos (empresa, tiponom, estatus)
GO

-- Histories listed per employee.
CREATE INDEX IF NOT EXISTS ix_kardex_empleado ON kardex_anual (empresa, codigo, num_conc);
CREATE INDEX IF NOT EXISTS ix_avisos_empleado ON avisos_imss (empresa, codigo);
CREATE INDEX IF NOT EXISTS ix_rhcatalogo_empleado ON rhcatalogo (empresa, codigo)
GO

-- Every change the supervisor's capture writes, with the values before and after.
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
CREATE INDEX IF NOT EXISTS ix_bitacora_empleado ON bitacoraSupervisor (empresa, codigo, dia)
GO
