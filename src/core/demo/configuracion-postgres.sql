-- The configuration table, in the ERP database and in the statistics database TL_ESTADISTICAS.
-- Text is citext: it compares without regard to case (also with LIKE), as under SQL Server's
-- default collation. A key may have several rows (one per group), so CLAVE is indexed but not
-- unique.
CREATE EXTENSION IF NOT EXISTS citext;

-- LTRIM and RTRIM of a citext stay citext, so that LTRIM(RTRIM(col)) = 'x' still ignores case
-- (PostgreSQL's own return text, which compares with case).
CREATE OR REPLACE FUNCTION ltrim(citext) RETURNS citext
    AS 'SELECT pg_catalog.ltrim($1::text)::citext' LANGUAGE sql IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION rtrim(citext) RETURNS citext
    AS 'SELECT pg_catalog.rtrim($1::text)::citext' LANGUAGE sql IMMUTABLE STRICT;

CREATE TABLE TA_CONFIGURACION (
    CLAVE citext NOT NULL,
    Grupo citext,
    VALOR citext,
    valoraux citext DEFAULT '',
    PoliticaNegocio boolean NOT NULL DEFAULT false
);
CREATE INDEX IX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (CLAVE);
