-- Schema update of the supervisor portal for the payroll database on SQL Server.
-- Run at every login whose script changed; each batch (separated by GO lines) may run again
-- without harm.

-- Runs of this script.
IF OBJECT_ID('dbo.ActualizaDB') IS NULL
    CREATE TABLE dbo.ActualizaDB (
        Script   VARCHAR(100),
        Fecha    DATETIME,
        Hora     VARCHAR(20),
        Longitud NUMERIC(10,0),
        CheckSum NUMERIC(15,0)
    )
GO

-- Rows staged for the reports that read them themselves, by report key.
IF OBJECT_ID('dbo.rhreportes') IS NULL
    CREATE TABLE dbo.rhreportes (
        llave   VARCHAR(20) NOT NULL,
        empresa INT NULL,
        campo01 INT NULL,
        campo02 INT NULL
    )
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE name = 'ix_rhreportes_llave' AND object_id = OBJECT_ID('dbo.rhreportes'))
    CREATE INDEX ix_rhreportes_llave ON dbo.rhreportes (llave)
GO

-- Report keys and their company, read by the kardex procedures.
IF OBJECT_ID('dbo.tmpAccesoKorvex') IS NULL
    CREATE TABLE dbo.tmpAccesoKorvex (
        llave   BIGINT NOT NULL,
        empresa INT NULL
    )
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE name = 'ix_tmpacceso_llave' AND object_id = OBJECT_ID('dbo.tmpAccesoKorvex'))
    CREATE INDEX ix_tmpacceso_llave ON dbo.tmpAccesoKorvex (llave)
GO

-- The capture switch of the clock settings.
IF OBJECT_ID('dbo.relojCfg') IS NOT NULL AND COL_LENGTH('dbo.relojCfg', 'autorizacaptura') IS NULL
    ALTER TABLE dbo.relojCfg ADD autorizacaptura BIT NULL
GO

-- How each concept's incidences reach the pay: efecto P pays, D deducts, N neither; factor
-- is the per cent of the quantity's value.
IF OBJECT_ID('dbo.conceptos') IS NOT NULL AND COL_LENGTH('dbo.conceptos', 'efecto') IS NULL
    ALTER TABLE dbo.conceptos ADD efecto VARCHAR(1) NULL
GO
IF OBJECT_ID('dbo.conceptos') IS NOT NULL AND COL_LENGTH('dbo.conceptos', 'factor') IS NULL
    ALTER TABLE dbo.conceptos ADD factor DECIMAL(18,6) NULL
GO

-- The paths the console takes: a supervisor's workers and a worker's week.
IF OBJECT_ID('dbo.llaves') IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM sys.indexes
                   WHERE name = 'ix_llaves_supervisor' AND object_id = OBJECT_ID('dbo.llaves'))
    CREATE INDEX ix_llaves_supervisor ON dbo.llaves (empresa, supervisor, tiponom)
GO
IF OBJECT_ID('dbo.relojnom') IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM sys.indexes
                   WHERE name = 'ix_relojnom_empleado' AND object_id = OBJECT_ID('dbo.relojnom'))
    CREATE INDEX ix_relojnom_empleado ON dbo.relojnom (empresa, codigo, periodo, tiponom, ayo_operacion)
GO
IF OBJECT_ID('dbo.relojnom') IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM sys.indexes
                   WHERE name = 'ix_relojnom_original' AND object_id = OBJECT_ID('dbo.relojnom'))
    CREATE INDEX ix_relojnom_original ON dbo.relojnom (idoriginal)
GO

-- Every change the supervisor's capture writes, with the values before and after.
IF OBJECT_ID('dbo.bitacoraSupervisor') IS NULL
    CREATE TABLE dbo.bitacoraSupervisor (
        idbitacora  INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        fecha       DATETIME NOT NULL DEFAULT GETDATE(),
        empresa     INT NOT NULL,
        supervisor  VARCHAR(20) NULL,
        estacion    VARCHAR(64) NULL,
        codigo      INT NOT NULL,
        dia         DATETIME NULL,
        idoriginal  INT NULL,
        accion      VARCHAR(40) NULL,
        concepto    INT NULL,
        anterior    VARCHAR(60) NULL,
        nuevo       VARCHAR(60) NULL,
        motivo      VARCHAR(250) NULL
    )
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE name = 'ix_bitacora_empleado' AND object_id = OBJECT_ID('dbo.bitacoraSupervisor'))
    CREATE INDEX ix_bitacora_empleado ON dbo.bitacoraSupervisor (empresa, codigo, dia)
GO
