-- The configuration table, in the ERP database and in the statistics database TL_ESTADISTICAS.
-- Text compares without regard to case, as under SQL Server's default collation. A key may
-- have several rows (one per group), so CLAVE is indexed but not unique.
CREATE TABLE TA_CONFIGURACION (
    CLAVE TEXT COLLATE NOCASE NOT NULL,
    Grupo TEXT COLLATE NOCASE,
    VALOR TEXT COLLATE NOCASE,
    valoraux TEXT COLLATE NOCASE DEFAULT '',
    PoliticaNegocio BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (CLAVE);
