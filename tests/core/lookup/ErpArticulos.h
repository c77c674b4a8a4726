#pragma once

// The demo ERP on SQLite or PostgreSQL with the lookup's own articles added (codes of every
// kind, prices with and without offers, barcodes empty, identifiers with apostrophes), the
// main session opened on it, and the pictures of some of those articles.

#include "core/db/BasePrueba.h"
#include "core/db/DB_Dll.h"
#include "core/demo/CargaDemo.h"
#include "core/lookup/AjustesPrecio.h"
#include "support/core/DemoTemporal.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <stdexcept>

class ErpArticulos {
public:
    enum class Plataforma { SQLite, PostgreSQL };

    // Articles added to the demo's: (id, barcodes) as the tables of the tests name them.
    static inline const QString kEan = QStringLiteral("9900000000017");
    static inline const QString kDun = QStringLiteral("19900000000014");
    static inline const QString kAlternativo1 = QStringLiteral("9900000000101");
    static inline const QString kAlternativo2 = QStringLiteral("9900000000202");
    static inline const QString kAlternativo3 = QStringLiteral("9900000000303");
    static inline const QString kAlternativo4 = QStringLiteral("9900000000404");
    static inline const QString kEtiqueta14 = QStringLiteral("2990000000015");
    static inline const QString kEtiqueta13 = QStringLiteral("099000000001");

    // `detallesComprador`: the demo's settings of the shopper's details, on as the demo ships them.
    explicit ErpArticulos(Plataforma plataforma, bool detallesComprador = false);
    ~ErpArticulos();

    // False when the run gives no PostgreSQL server (VERIFICADOR_PG_*).
    bool disponible() const { return mDisponible; }
    // Why the session did not open.
    QString motivo() const {
        return mSesion.gCnn.Errors.isEmpty() ? QStringLiteral("no server")
                                             : mSesion.gCnn.Errors.first().Description;
    }
    QString nombrePlataforma() const;
    // The command-line markers of this ERP for the ERP user `usuario`.
    QString lineaComandos(const QString& usuario, const QString& clave) const;
    // A demo folder (the program folder of a command-line run on SQLite).
    QString carpetaDemo() const { return mDemo ? mDemo->carpeta() : QString(); }
    // The article pictures' folder (absolute).
    QString carpetaImagenes() const { return mImagenes.path() + QLatin1Char('/'); }

    DB_Dll& sesion() { return mSesion; }
    // A plain connection of the test's own.
    QSqlDatabase erp() const { return QSqlDatabase::database(mConexion); }
    // The demo's price settings (list 1, sale class 1, offer class 4, "$ ") with this ERP's
    // picture folder.
    AjustesPrecio ajustesDemo() const {
        AjustesPrecio ajustes;
        ajustes.mListaPrecios = CargaDemo::kListaPrecios;
        ajustes.mClasePrecio = CargaDemo::kClasePrecio;
        ajustes.mColumnaOferta = QStringLiteral("Precio4");
        ajustes.mSimbolo = QStringLiteral("$ ");
        ajustes.mRutaImagenes = carpetaImagenes();
        return ajustes;
    }
    // Rows of one statement on the plain connection, the first column as text.
    QStringList columna(const QString& sentencia) const;

private:
    [[noreturn]] static void fallar(const QString& que, const QSqlQuery& consulta) {
        throw std::runtime_error(
            (que + QLatin1Char(' ') + consulta.lastError().text()).toStdString());
    }
    static void ejecutar(QSqlDatabase base, const QString& sentencia,
                         const QVariantList& valores = {}) {
        QSqlQuery consulta(base);
        if (valores.isEmpty()) {
            if (!consulta.exec(sentencia))
                fallar(sentencia, consulta);
            return;
        }
        if (!consulta.prepare(sentencia))
            fallar(sentencia, consulta);
        for (const QVariant& valor : valores)
            consulta.addBindValue(valor);
        if (!consulta.exec())
            fallar(sentencia, consulta);
    }

    // One article of the tests: its row of V_MA_ARTICULOS and, when `enLista`, of list 1.
    struct Articulo {
        QVariant id, descripcion, presentacion;
        QVariant barra, dun, alt1, alt2, alt3, alt4;
        QVariant udTte, umcb1, umcb2, umcb3, umcb4;
        // Sale (class 1) and offer (class 4) prices in the article table and in the list.
        QVariant venta, oferta;
        bool enLista;
        QVariant ventaLista, ofertaLista;
    };

    void cargarPostgres(bool detallesComprador);
    void agregarArticulos();
    void crearImagenes();

    Plataforma mPlataforma;
    bool mDisponible = false;
    std::unique_ptr<DemoTemporal> mDemo;
    std::unique_ptr<prueba::BasePostgres> mPostgres;
    QString mConexion;
    QTemporaryDir mImagenes;
    DB_Dll mSesion;
};

inline ErpArticulos::ErpArticulos(Plataforma plataforma, bool detallesComprador)
    : mPlataforma(plataforma)
    , mConexion(QUuid::createUuid().toString(QUuid::Id128)) {
    if (plataforma == Plataforma::SQLite) {
        mDemo = std::make_unique<DemoTemporal>(60, false, detallesComprador);
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConexion);
        base.setDatabaseName(mDemo->rutaErp());
        base.open();
        prueba::abrirSqlite(mSesion, mDemo->rutaErp());
    } else {
        mPostgres = std::make_unique<prueba::BasePostgres>(QStringList{});
        if (!mPostgres->disponible())
            return;
        cargarPostgres(detallesComprador);
        mPostgres->abrir(mSesion);
    }
    agregarArticulos();
    crearImagenes();
    mDisponible = mSesion.gOpenFlag;
}

inline ErpArticulos::~ErpArticulos() {
    if (mSesion.gCnn.State() == Conexion::adStateOpen)
        mSesion.gCnn.Close();
    QSqlDatabase::database(mConexion, false).close();
    QSqlDatabase::removeDatabase(mConexion);
}

inline QString ErpArticulos::nombrePlataforma() const {
    return mPlataforma == Plataforma::SQLite ? QStringLiteral("sqlite")
                                             : QStringLiteral("postgres");
}

inline QString ErpArticulos::lineaComandos(const QString& usuario, const QString& clave) const {
    const QString servidor = mPostgres ? mPostgres->servidor() : QStringLiteral("sqlite");
    const QString base = mPostgres ? mPostgres->nombre() : mDemo->rutaErp();
    return QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3; @Password=%4;")
        .arg(servidor, base, usuario, clave);
}

inline QStringList ErpArticulos::columna(const QString& sentencia) const {
    QSqlQuery consulta(erp());
    if (!consulta.exec(sentencia))
        fallar(sentencia, consulta);
    QStringList valores;
    while (consulta.next())
        valores << consulta.value(0).toString();
    return valores;
}

// The demo loaded by the server's superuser, its tables then granted to the database's own
// login, which the session logs in as.
inline void ErpArticulos::cargarPostgres(bool detallesComprador) {
    QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), mConexion);
    base.setHostName(QStringLiteral("127.0.0.1"));
    base.setPort(qEnvironmentVariable("VERIFICADOR_PG_PUERTO").toInt());
    base.setUserName(QStringLiteral("postgres"));
    base.setDatabaseName(mPostgres->nombre());
    if (!base.open())
        throw std::runtime_error(base.lastError().text().toStdString());
    CargaDemo::cargarErp(base, 60, detallesComprador);
    ejecutar(base,
             QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO ") + mPostgres->nombre());
}

inline void ErpArticulos::agregarArticulos() {
    const QString u = QStringLiteral("UN");
    const QVariant kNulo;
    const QList<Articulo> articulos = {
        // Every barcode, units for some, a Null offer in the list.
        {"990001", "Yerba Mate Suave", "1 kg", kEan, kDun, kAlternativo1, kAlternativo2,
         kAlternativo3, kAlternativo4, "CAJ", "PAQ", kNulo, "DOC", kNulo, 1200, 0, true, 1234.5,
         kNulo},
        // Its barcode is the identifier of the first; an offer of one cent.
        {"990002", "Aceite de Girasol", "", "990001", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, kNulo, kNulo, 100, 0, true, 100, 0.01},
        // Negative scale labels of 14 and 13 characters.
        {"990003", "Queso Cremoso", "Horma", kEtiqueta14, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, kNulo, kNulo, 50, 0, true, 5432.1, 4999.99},
        {"990004", "Jamón Cocido", "Feteado", kEtiqueta13, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, kNulo, kNulo, 50, 0, true, 10, 0},
        // A one-character identifier without barcodes.
        {"7", "Pan Francés", "por kg", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, kNulo, 55, 0, true, 55, kNulo},
        // Barcodes blank.
        {"990006", "Sal Fina", "500 g", "", "  ", "", " ", kNulo, "", kNulo, kNulo, kNulo, kNulo,
         kNulo, 1, 0, true, 1000000.125, 0},
        // Apostrophes, semicolons, dashes and percent signs stored as they are.
        {"O'Hara;--%", "Té O'Hara", "20 saquitos", "a'b%_;--", kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, kNulo, kNulo, kNulo, 3, 0, true, 3, 0},
        // Not in the price list.
        {"990008", "Fósforos", "Caja x 220", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, kNulo, 10, 0, false, kNulo, kNulo},
        // Nothing to describe it.
        {"990009", "", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, 9, 0, true, 9, 0},
        // A Null description.
        {"990010", kNulo, "Bolsa", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo,
         kNulo, kNulo, 9, 0, true, 9, 0},
    };
    QSqlDatabase base = erp();
    for (const Articulo& a : articulos) {
        ejecutar(base,
                 QStringLiteral("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, "
                                "Presentacion, CodigoBarra, CodigoBarraDUN, CodigoBarra1, "
                                "CodigoBarra2, CodigoBarra3, CodigoBarra4, IdUnidad, UD_TTE, "
                                "UMCB1, UMCB2, UMCB3, UMCB4, Precio1, Precio4) VALUES "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {a.id, a.descripcion, a.presentacion, a.barra, a.dun, a.alt1, a.alt2, a.alt3,
                  a.alt4, u, a.udTte, a.umcb1, a.umcb2, a.umcb3, a.umcb4, a.venta, a.oferta});
        if (a.enLista)
            ejecutar(base,
                     QStringLiteral("INSERT INTO v_ma_precios (idlista, idarticulo, Precio1, "
                                    "Precio4) VALUES (?, ?, ?, ?)"),
                     {CargaDemo::kListaPrecios, a.id, a.ventaLista, a.ofertaLista});
    }
    // A price that is not a number: only SQLite keeps one in a numeric column.
    if (mPlataforma == Plataforma::SQLite) {
        ejecutar(base, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, "
                                      "IdUnidad, Precio1, Precio4) VALUES "
                                      "('990011', 'Vela', 'UN', 'abc', 'xyz')"));
        ejecutar(base, QStringLiteral("INSERT INTO v_ma_precios (idlista, idarticulo, Precio1, "
                                      "Precio4) VALUES ('1', '990011', 'abc', 'xyz')"));
    }
}

// Both .jpg and .bmp for the first article, .bmp only for the second label, an upper-case
// extension for the first.
inline void ErpArticulos::crearImagenes() {
    for (const char* nombre : {"990001.jpg", "990001.bmp", "990004.bmp", "990003.JPG"}) {
        QFile archivo(carpetaImagenes() + QLatin1String(nombre));
        if (!archivo.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write a picture");
        archivo.write("imagen");
    }
}

// The ERP of each platform for one test program, and its data rows: one row per platform,
// named "<platform>: <name>", whose first column ("plataforma") is the platform.
class ErpsDePrueba {
public:
    using Plataforma = ErpArticulos::Plataforma;

    // Fails the test when SQLite cannot be made, or when the run has a PostgreSQL server and
    // the ERP cannot be made on it.
    void crear(bool detallesComprador = false) {
        mSqlite = std::make_unique<ErpArticulos>(Plataforma::SQLite, detallesComprador);
        QVERIFY2(mSqlite->disponible(), qPrintable(mSqlite->motivo()));
        mPostgres = std::make_unique<ErpArticulos>(Plataforma::PostgreSQL, detallesComprador);
        if (qEnvironmentVariableIsSet("VERIFICADOR_PG_PUERTO"))
            QVERIFY2(mPostgres->disponible(), qPrintable(mPostgres->motivo()));
    }
    void borrar() {
        mSqlite.reset();
        mPostgres.reset();
    }

    // The ERPs of this run.
    QList<ErpArticulos*> disponibles() const {
        QList<ErpArticulos*> erps;
        for (ErpArticulos* erp : {mSqlite.get(), mPostgres.get()}) {
            if (erp && erp->disponible())
                erps << erp;
        }
        return erps;
    }

    // The row's ERP; nullptr when its platform is not in this run.
    ErpArticulos* deLaFila() {
        QFETCH(Plataforma, plataforma);
        ErpArticulos* erp = plataforma == Plataforma::SQLite ? mSqlite.get() : mPostgres.get();
        return erp && erp->disponible() ? erp : nullptr;
    }

    static void columnaPlataforma() { QTest::addColumn<Plataforma>("plataforma"); }
    template <typename... Valores>
    static void fila(const QString& nombre, const Valores&... valores) {
        for (const Plataforma plataforma : {Plataforma::SQLite, Plataforma::PostgreSQL})
            filaEn(plataforma, nombre, valores...);
    }
    template <typename... Valores>
    static void filaEn(Plataforma plataforma, const QString& nombre, const Valores&... valores) {
        const char* prefijo = plataforma == Plataforma::SQLite ? "sqlite" : "postgres";
        ((QTest::addRow("%s: %s", prefijo, qPrintable(nombre)) << plataforma) << ... << valores);
    }

private:
    std::unique_ptr<ErpArticulos> mSqlite;
    std::unique_ptr<ErpArticulos> mPostgres;
};

// In a test function: `variable` is the row's ERP, or the row is skipped.
#define ERP_DE_LA_FILA(variable, erps)                                                             \
    ErpArticulos* variable = (erps).deLaFila();                                                    \
    if (!variable)                                                                                 \
    QSKIP("No PostgreSQL server in this run (VERIFICADOR_PG_*).")
