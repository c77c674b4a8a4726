-- The ERP objects the kiosk reads and writes, besides TA_CONFIGURACION (load
-- configuracion-postgres.sql first: it enables citext). Text is citext: it compares without
-- regard to case, as under SQL Server's default collation. Every column an article lookup
-- searches is indexed; the loader creates the indexes after the data is in.

-- Articles. In the ERP a view over the article master; here a table of the same columns.
-- Precio followed by a price class is that class's price (Precio4 holds the offers).
CREATE TABLE V_MA_ARTICULOS (
    IdArticulo citext NOT NULL PRIMARY KEY,
    Descripcion citext,
    Presentacion citext,
    Rubro citext,
    Marca citext,
    CodigoBarra citext,
    CodigoBarraDUN citext,
    CodigoBarra1 citext,
    CodigoBarra2 citext,
    CodigoBarra3 citext,
    CodigoBarra4 citext,
    IdUnidad citext NOT NULL,
    UD_TTE citext,
    UMCB1 citext,
    UMCB2 citext,
    UMCB3 citext,
    UMCB4 citext,
    Precio numeric(18,4),
    Precio1 numeric(18,4),
    Precio2 numeric(18,4),
    Precio3 numeric(18,4),
    Precio4 numeric(18,4),
    RutaImagen citext
);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA ON V_MA_ARTICULOS (CodigoBarra);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRADUN ON V_MA_ARTICULOS (CodigoBarraDUN);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA1 ON V_MA_ARTICULOS (CodigoBarra1);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA2 ON V_MA_ARTICULOS (CodigoBarra2);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA3 ON V_MA_ARTICULOS (CodigoBarra3);
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA4 ON V_MA_ARTICULOS (CodigoBarra4);

-- Prices of each article in each price list, by price class.
CREATE TABLE v_ma_precios (
    idlista citext NOT NULL,
    idarticulo citext NOT NULL,
    Precio numeric(18,4),
    Precio1 numeric(18,4),
    Precio2 numeric(18,4),
    Precio3 numeric(18,4),
    Precio4 numeric(18,4),
    PRIMARY KEY (idarticulo, idlista)
);

-- ERP users; Password is stored encoded.
CREATE TABLE TA_USUARIOS (
    NOMBRE citext NOT NULL,
    SISTEMA citext NOT NULL,
    Password citext,
    Administrador integer NOT NULL DEFAULT 0,
    NombreCompleto citext
);
CREATE INDEX IX_TA_USUARIOS_NOMBRE ON TA_USUARIOS (NOMBRE);

-- Action log.
CREATE TABLE V_MV_CPTEACCIONES (
    TC citext,
    IdComprobante citext,
    IdComplemento integer,
    Tipo_accion citext,
    FECHAHORA citext,
    Usuario citext,
    PC citext,
    SYSTEMUSER citext,
    Proceso citext,
    ProcesoLote citext,
    Cuenta citext
);

-- Menu tasks granted to each user, and the menu entries.
CREATE TABLE TA_TAREAS (
    USUARIO citext NOT NULL,
    TAREA citext NOT NULL
);
CREATE INDEX IX_TA_TAREAS_USUARIO ON TA_TAREAS (USUARIO);

CREATE TABLE TA_MENU (
    Clave citext NOT NULL PRIMARY KEY,
    Proceso citext,
    Nombre citext
);

-- One row per program entry.
CREATE TABLE Control_Acceso (
    Maquina citext,
    Usuario citext,
    Formulario citext,
    Tarea citext,
    Ingreso citext,
    NombreUsuario citext
);

-- Statements the database refused.
CREATE TABLE AUX_ERR (
    Proceso citext,
    fecha citext,
    error integer,
    Descripcion citext,
    Sql citext,
    PC citext,
    Usuario citext
);
