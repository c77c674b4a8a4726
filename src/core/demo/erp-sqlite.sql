-- The ERP objects the kiosk reads and writes, besides TA_CONFIGURACION. Text compares without
-- regard to case, as under SQL Server's default collation. Every column an article lookup
-- searches is indexed; the loader creates the indexes after the data is in.

-- Articles. In the ERP a view over the article master; here a table of the same columns.
-- Precio followed by a price class is that class's price (Precio4 holds the offers).
CREATE TABLE V_MA_ARTICULOS (
    IdArticulo TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion TEXT COLLATE NOCASE,
    Presentacion TEXT COLLATE NOCASE,
    Rubro TEXT COLLATE NOCASE,
    Marca TEXT COLLATE NOCASE,
    CodigoBarra TEXT COLLATE NOCASE,
    CodigoBarraDUN TEXT COLLATE NOCASE,
    CodigoBarra1 TEXT COLLATE NOCASE,
    CodigoBarra2 TEXT COLLATE NOCASE,
    CodigoBarra3 TEXT COLLATE NOCASE,
    CodigoBarra4 TEXT COLLATE NOCASE,
    IdUnidad TEXT COLLATE NOCASE NOT NULL,
    UD_TTE TEXT COLLATE NOCASE,
    UMCB1 TEXT COLLATE NOCASE,
    UMCB2 TEXT COLLATE NOCASE,
    UMCB3 TEXT COLLATE NOCASE,
    UMCB4 TEXT COLLATE NOCASE,
    Precio NUMERIC,
    Precio1 NUMERIC,
    Precio2 NUMERIC,
    Precio3 NUMERIC,
    Precio4 NUMERIC,
    RutaImagen TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA ON V_MA_ARTICULOS (CodigoBarra);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRADUN ON V_MA_ARTICULOS (CodigoBarraDUN);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA1 ON V_MA_ARTICULOS (CodigoBarra1);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA2 ON V_MA_ARTICULOS (CodigoBarra2);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA3 ON V_MA_ARTICULOS (CodigoBarra3);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA4 ON V_MA_ARTICULOS (CodigoBarra4);

-- Prices of each article in each price list, by price class.
CREATE TABLE v_ma_precios (
    idlista TEXT COLLATE NOCASE NOT NULL,
    idarticulo TEXT COLLATE NOCASE NOT NULL,
    Precio NUMERIC,
    Precio1 NUMERIC,
    Precio2 NUMERIC,
    Precio3 NUMERIC,
    Precio4 NUMERIC,
    PRIMARY KEY (idarticulo, idlista)
);

-- ERP users; Password is stored encoded.
CREATE TABLE TA_USUARIOS (
    NOMBRE TEXT COLLATE NOCASE NOT NULL,
    SISTEMA TEXT COLLATE NOCASE NOT NULL,
    Password TEXT COLLATE NOCASE,
    Administrador INTEGER NOT NULL DEFAULT 0,
    NombreCompleto TEXT COLLATE NOCASE
);
CREATE INDEX IX_TA_USUARIOS_NOMBRE ON TA_USUARIOS (NOMBRE);

-- Action log.
CREATE TABLE V_MV_CPTEACCIONES (
    TC TEXT COLLATE NOCASE,
    IdComprobante TEXT COLLATE NOCASE,
    IdComplemento INTEGER,
    Tipo_accion TEXT COLLATE NOCASE,
    FECHAHORA TEXT COLLATE NOCASE,
    Usuario TEXT COLLATE NOCASE,
    PC TEXT COLLATE NOCASE,
    SYSTEMUSER TEXT COLLATE NOCASE,
    Proceso TEXT COLLATE NOCASE,
    ProcesoLote TEXT COLLATE NOCASE,
    Cuenta TEXT COLLATE NOCASE
);

-- Menu tasks granted to each user, and the menu entries.
CREATE TABLE TA_TAREAS (
    USUARIO TEXT COLLATE NOCASE NOT NULL,
    TAREA TEXT COLLATE NOCASE NOT NULL
);
CREATE INDEX IX_TA_TAREAS_USUARIO ON TA_TAREAS (USUARIO);

CREATE TABLE TA_MENU (
    Clave TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Proceso TEXT COLLATE NOCASE,
    Nombre TEXT COLLATE NOCASE
);

-- One row per program entry.
CREATE TABLE Control_Acceso (
    Maquina TEXT COLLATE NOCASE,
    Usuario TEXT COLLATE NOCASE,
    Formulario TEXT COLLATE NOCASE,
    Tarea TEXT COLLATE NOCASE,
    Ingreso TEXT COLLATE NOCASE,
    NombreUsuario TEXT COLLATE NOCASE
);

-- Statements the database refused.
CREATE TABLE AUX_ERR (
    Proceso TEXT COLLATE NOCASE,
    fecha TEXT COLLATE NOCASE,
    error INTEGER,
    Descripcion TEXT COLLATE NOCASE,
    Sql TEXT COLLATE NOCASE,
    PC TEXT COLLATE NOCASE,
    Usuario TEXT COLLATE NOCASE
);
