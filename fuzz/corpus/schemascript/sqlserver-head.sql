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
    ALTER TABL