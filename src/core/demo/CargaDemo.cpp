#include "core/demo/CargaDemo.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/demo/CatalogoDemo.h"
#include "core/demo/DemoErp.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <sqlite3.h>

const QString CargaDemo::kListaPrecios = QStringLiteral("1");
const QString CargaDemo::kClasePrecio = QStringLiteral("1");
const QString CargaDemo::kClaveMarca = QStringLiteral("DEMO_VERIFICADOR");

namespace {

const QString kFuente = QStringLiteral("CargaDemo");

[[noreturn]] void fallar(const QSqlError& error, const QString& sentencia) {
    throw ErrorVerificador(error.nativeErrorCode().toLong(),
                           QStringLiteral("La base de demostración rechazó «%1»: %2")
                               .arg(sentencia.left(120), error.text()),
                           kFuente);
}

void ejecutar(QSqlDatabase& base, const QString& sentencia) {
    QSqlQuery consulta(base);
    if (!consulta.exec(sentencia))
        fallar(consulta.lastError(), sentencia);
}

// Null for an empty text: the ERP leaves unused codes Null.
QVariant textoONulo(const QString& texto) {
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

// Rows of one table through one prepared INSERT. On SQLite the statement is run through the
// library itself: Qt's binding costs more than SQLite's insert, and a million articles must
// load in seconds. Elsewhere rows travel many at a time, to save round trips to the server.
class InsercionPorLotes {
public:
    InsercionPorLotes(QSqlDatabase& base, const QString& tabla, const QStringList& columnas)
        : mBase(base)
        , mTabla(tabla)
        , mColumnas(columnas) {
        const QVariant manejador = base.driver()->handle();
        if (qstrcmp(manejador.typeName(), "sqlite3*") == 0) {
            sqlite3* sqlite = *static_cast<sqlite3* const*>(manejador.data());
            const QByteArray sentencia = insercion(1).toUtf8();
            if (sqlite3_prepare_v2(sqlite, sentencia.constData(), -1, &mSqlite, nullptr) !=
                SQLITE_OK)
                fallarSqlite(sqlite);
            mFilasPorLote = 1;
        } else {
            mFilasPorLote = qMax(1, 4000 / int(columnas.size()));
        }
    }

    ~InsercionPorLotes() { sqlite3_finalize(mSqlite); }

    void agregar(const QVariantList& fila) {
        if (mSqlite) {
            insertarSqlite(fila);
            return;
        }
        mPendientes += fila;
        if (mPendientes.size() == mFilasPorLote * mColumnas.size())
            enviar(mLote);
    }

    void terminar() {
        if (!mPendientes.isEmpty()) {
            QSqlQuery resto(mBase);
            enviar(resto);
        }
    }

private:
    QString insercion(int filas) const {
        const QString marcas = QLatin1Char('(') +
                               QStringList(mColumnas.size(), QStringLiteral("?")).join(',') +
                               QLatin1Char(')');
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(mTabla, mColumnas.join(','), QStringList(filas, marcas).join(','));
    }

    [[noreturn]] void fallarSqlite(sqlite3* sqlite) const {
        throw ErrorVerificador(sqlite3_errcode(sqlite),
                               QStringLiteral("La base de demostración rechazó la carga de %1: %2")
                                   .arg(mTabla, QString::fromUtf8(sqlite3_errmsg(sqlite))),
                               kFuente);
    }

    void insertarSqlite(const QVariantList& fila) {
        for (int i = 0; i < fila.size(); ++i) {
            const QVariant& valor = fila.at(i);
            const int posicion = i + 1;
            switch (valor.typeId()) {
            case QMetaType::Double:
                sqlite3_bind_double(mSqlite, posicion, valor.toDouble());
                break;
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::LongLong:
                sqlite3_bind_int64(mSqlite, posicion, valor.toLongLong());
                break;
            default:
                if (valor.isNull() ||
                    (valor.typeId() == QMetaType::QString && valor.toString().isNull())) {
                    sqlite3_bind_null(mSqlite, posicion);
                } else {
                    const QByteArray texto = valor.toString().toUtf8();
                    sqlite3_bind_text(mSqlite, posicion, texto.constData(), int(texto.size()),
                                      SQLITE_TRANSIENT);
                }
            }
        }
        const int resultado = sqlite3_step(mSqlite);
        sqlite3_reset(mSqlite);
        if (resultado != SQLITE_DONE)
            fallarSqlite(sqlite3_db_handle(mSqlite));
    }

    void enviar(QSqlQuery& consulta) {
        const int filas = int(mPendientes.size() / mColumnas.size());
        if (consulta.lastQuery().isEmpty() || filas != mFilasPorLote) {
            const QString sentencia = insercion(filas);
            if (!consulta.prepare(sentencia))
                fallar(consulta.lastError(), sentencia);
        }
        for (int i = 0; i < mPendientes.size(); ++i)
            consulta.bindValue(i, mPendientes.at(i));
        if (!consulta.exec())
            fallar(consulta.lastError(), consulta.lastQuery());
        mPendientes.clear();
    }

    QSqlDatabase& mBase;
    QString mTabla;
    QStringList mColumnas;
    int mFilasPorLote = 1;
    sqlite3_stmt* mSqlite = nullptr;
    QSqlQuery mLote{mBase};
    QVariantList mPendientes;
};

struct Ajuste {
    QString clave;
    QString valor;
    QString grupo;
};

void cargarConfiguracion(QSqlDatabase& base, const QList<Ajuste>& ajustes) {
    InsercionPorLotes filas(base, QStringLiteral("TA_CONFIGURACION"),
                            {"CLAVE", "Grupo", "VALOR", "valoraux", "PoliticaNegocio"});
    // Keys are stored as the configuration dialog writes them: trimmed and upper-cased.
    for (const Ajuste& ajuste : ajustes)
        filas.agregar(
            {ajuste.clave.toUpper(), ajuste.grupo, ajuste.valor, QStringLiteral(""), false});
    filas.terminar();
}

// A colour as the settings keep it: the decimal value of red + 256 green + 65536 blue.
QString colorErp(int rojo, int verde, int azul) {
    return QString::number(rojo + 256 * verde + 65536 * azul);
}

// The kiosk in offer rotation on a 1920x1080 screen, prices of list 1, class 1, offers in
// class 4, navy text on the light panels of the backgrounds.
QList<Ajuste> ajustesErp() {
    const QString navy = colorErp(13, 40, 94);
    const QString blanco = colorErp(255, 255, 255);
    return {
        {"Verificador_Medidas", QStringLiteral("1920x1080"), "DATOS"},
        {"TextoVerificador",
         QStringLiteral("Bienvenidos a %1 - Pase el producto por el lector")
             .arg(DemoErp::kNombreComercio),
         "DATOS"},
        {"Verificador_SoloPublicidad", QStringLiteral("NO"), "DATOS"},
        {"VerificaOferta", QStringLiteral("SI"), "DATOS"},
        {"Gour_ListaPR", CargaDemo::kListaPrecios, "DATOS"},
        {"ClaseDePrecioDefault", CargaDemo::kClasePrecio, "DATOS"},
        {"CLASEPRECIOOFERTA", QString::number(CatalogoDemo::kClaseOferta), "DATOS"},
        {"Verificador_Espera", QStringLiteral("5"), "DATOS"},
        {"Verificador_Simbolo", QStringLiteral("$"), "DATOS"},
        {"Verificador_ColorLetraPublicidad", navy, "DATOS"},
        {"Verificador_ColorLetra", navy, "DATOS"},
        {"Verificador_ColorFondo", blanco, "DATOS"},
        {"RutaImagenes", QStringLiteral("Imagenes\\ImagenesWeb\\"), "DATOS"},
        {"Verificador_Descripcion", QStringLiteral("F Arial, T 36, L Bold"), "DATOS"},
        {"Verificador_Precio", QStringLiteral("F Arial, T 110, L Bold"), "DATOS"},
        {"Verificador_Codigo", QStringLiteral("F Arial, T 24, L"), "DATOS"},
        {"Verificador_Publicidad_Descripcion", QStringLiteral("F Arial, T 36, L Bold"), "DATOS"},
        {"Verificador_Publicidad_Precio", QStringLiteral("F Arial, T 96, L Bold"), "DATOS"},
        {"Verificador_PublicidadSinFondo", QStringLiteral("SI"), "DATOS"},
        {"Verificador_ColorFondoPublicidad", blanco, "DATOS"},
        {"Nombre", DemoErp::kNombreComercio, "DATOS"},
        // ERP-wide settings: no confidentiality synonyms, server date, no automatic lots.
        {"SS_CONFIDENCIALIDAD", QStringLiteral("NO"), "SISTEMA"},
        {"UTILIZARFECHADIA", QStringLiteral("NO"), "SISTEMA"},
        {"AsignacionAutomaticaDeLoteING", QStringLiteral("NO"), "STOCK"},
        {"AsignacionAutomaticaDeLoteINGOP", QStringLiteral("NO"), "STOCK"},
        {CargaDemo::kClaveMarca, QStringLiteral("Demostración de %1").arg(DemoErp::kNombreComercio),
         "DEMO"},
    };
}

// What the kiosk tells the shopper beyond the price, all on. The scales print labels with the
// article number as the scale code (positions 3 to 6) and the total price in pesos and cents
// (positions 7 to 12, up to $ 9.999,99).
QList<Ajuste> ajustesComprador(qint64 articulos) {
    return {
        // The spoken price, in the Latin American Spanish voice at its usual speed.
        {"Verificador_Voz", QStringLiteral("SI"), "DATOS"},
        {"Verificador_VozNombre", QStringLiteral("es-419"), "DATOS"},
        {"Verificador_VozVelocidad", QStringLiteral("160"), "DATOS"},
        // The price per kilo, litre or unit, its content read from the presentation texts.
        {"Verificador_PrecioUnidad", QStringLiteral("SI"), "DATOS"},
        {"Verificador_ColumnaContenido", QStringLiteral(""), "DATOS"},
        {"Verificador_ColumnaUnidad", QStringLiteral(""), "DATOS"},
        {"Verificador_Balanza", QStringLiteral("SI"), "DATOS"},
        {"Verificador_BalanzaPrefijos", QStringLiteral("20-29"), "DATOS"},
        {"Verificador_BalanzaPLU", QStringLiteral("3,%1").arg(CatalogoDemo::kDigitosPlu), "DATOS"},
        {"Verificador_BalanzaBusqueda", QStringLiteral("ID"), "DATOS"},
        {"Verificador_BalanzaPatron", CatalogoDemo(articulos).patronBalanza(), "DATOS"},
        {"Verificador_BalanzaValor", QStringLiteral("IMPORTE"), "DATOS"},
        {"Verificador_BalanzaValorPos", QStringLiteral("7,6,2"), "DATOS"},
        // Fruit, vegetables and the counter's goods are sold by the kilo.
        {"Verificador_BalanzaUnidades", QStringLiteral("KG"), "DATOS"},
        // The offer's regular price crossed out and the saving.
        {"Verificador_AhorroOferta", QStringLiteral("SI"), "DATOS"},
    };
}

void cargarArticulos(QSqlDatabase& base, qint64 cantidad) {
    const QStringList precios{"Precio", "Precio1", "Precio2", "Precio3", "Precio4"};
    InsercionPorLotes articulos(base, QStringLiteral("V_MA_ARTICULOS"),
                                QStringList{"IdArticulo", "Descripcion", "Presentacion", "Rubro",
                                            "Marca", "CodigoBarra", "CodigoBarraDUN",
                                            "CodigoBarra1", "CodigoBarra2", "CodigoBarra3",
                                            "CodigoBarra4", "IdUnidad", "UD_TTE", "UMCB1", "UMCB2",
                                            "UMCB3", "UMCB4", "RutaImagen"} +
                                    precios);
    InsercionPorLotes lista(base, QStringLiteral("v_ma_precios"),
                            QStringList{"idlista", "idarticulo"} + precios);
    const CatalogoDemo catalogo(cantidad);
    for (qint64 numero = 1; numero <= cantidad; ++numero) {
        const ArticuloDemo a = catalogo.articulo(numero);
        QVariantList fila{a.idArticulo,
                          a.descripcion,
                          a.presentacion,
                          a.rubro,
                          textoONulo(a.marca),
                          textoONulo(a.codigoBarra),
                          textoONulo(a.codigoBarraDun)};
        for (const QString& codigo : a.codigosAlternativos)
            fila << textoONulo(codigo);
        fila << a.idUnidad << textoONulo(a.unidadDun);
        for (const QString& unidad : a.unidadesAlternativas)
            fila << textoONulo(unidad);
        fila << textoONulo(
            a.imagen.isEmpty() ? QString() : QStringLiteral("Imagenes\\ImagenesWeb\\") + a.imagen);
        QVariantList valores;
        for (double precio : a.precios)
            valores << precio;
        articulos.agregar(fila + valores);
        lista.agregar(QVariantList{CargaDemo::kListaPrecios, a.idArticulo} + valores);
    }
    articulos.terminar();
    lista.terminar();
}

void cargarUsuarios(QSqlDatabase& base) {
    InsercionPorLotes usuarios(
        base, QStringLiteral("TA_USUARIOS"),
        {"NOMBRE", "SISTEMA", "Password", "Administrador", "NombreCompleto"});
    usuarios.agregar({DemoErp::kUsuario, QStringLiteral("cn000pr"), CodificarTexto(DemoErp::kClave),
                      0, QStringLiteral("Usuario de demostración")});
    usuarios.agregar({QStringLiteral("SUPERVISOR"), QStringLiteral("cn000pr"),
                      CodificarTexto(QStringLiteral("molino2024")), 1,
                      QStringLiteral("Marta Giménez")});
    usuarios.agregar({QStringLiteral("CAJERO1"), QStringLiteral("BRIO"),
                      CodificarTexto(QStringLiteral("caja1")), 0,
                      QStringLiteral("Julián Ferreyra")});
    usuarios.terminar();

    InsercionPorLotes menu(base, QStringLiteral("TA_MENU"), {"Clave", "Proceso", "Nombre"});
    menu.agregar({"0101", "V_MA_ARTICULOS", QStringLiteral("Artículos")});
    menu.agregar({"0102", "V_MA_PRECIOS", QStringLiteral("Listas de precios")});
    menu.agregar({"0201", "V_MV_VENTAS", QStringLiteral("Ventas")});
    menu.agregar({"0301", "VERIFICADOR", QStringLiteral("Verificador de precios")});
    menu.agregar({"0401", "EM_Backup", QStringLiteral("Copia de seguridad")});
    menu.terminar();

    InsercionPorLotes tareas(base, QStringLiteral("TA_TAREAS"), {"USUARIO", "TAREA"});
    tareas.agregar({DemoErp::kUsuario, "0301"});
    for (const char* tarea : {"0101", "0102", "0201", "0301", "0401"})
        tareas.agregar({"SUPERVISOR", tarea});
    tareas.agregar({"CAJERO1", "0201"});
    tareas.terminar();
}

// Runs a whole load in one transaction; anything that fails rolls it all back.
template <typename Carga> void enTransaccion(QSqlDatabase& base, Carga carga) {
    if (!base.transaction())
        fallar(base.lastError(), QStringLiteral("BEGIN"));
    try {
        carga();
        if (!base.commit())
            fallar(base.lastError(), QStringLiteral("COMMIT"));
    } catch (...) {
        base.rollback();
        throw;
    }
}

bool esIndice(const QString& sentencia) {
    return sentencia.startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive);
}

// Tables first, then the data, then the indexes (built once over the loaded rows).
template <typename Datos> void cargar(QSqlDatabase& base, const QStringList& scripts, Datos datos) {
    QStringList sentencias;
    for (const QString& script : scripts)
        sentencias += CargaDemo::sentenciasEsquema(base, script);
    enTransaccion(base, [&] {
        for (const QString& sentencia : std::as_const(sentencias)) {
            if (!esIndice(sentencia))
                ejecutar(base, sentencia);
        }
        datos();
        for (const QString& sentencia : std::as_const(sentencias)) {
            if (esIndice(sentencia))
                ejecutar(base, sentencia);
        }
    });
}

} // namespace

QStringList CargaDemo::sentenciasEsquema(const QSqlDatabase& base, const QString& script) {
    const QString dialecto = base.driverName() == QLatin1String("QPSQL")
                                 ? QStringLiteral("postgres")
                                 : QStringLiteral("sqlite");
    QFile archivo(QStringLiteral(":/demo/%1-%2.sql").arg(script, dialecto));
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorVerificador(0, QStringLiteral("Falta el guion %1.").arg(archivo.fileName()),
                               kFuente);
    QString texto;
    for (const QString& linea : QString::fromUtf8(archivo.readAll()).split('\n')) {
        if (!linea.trimmed().startsWith(QLatin1String("--")))
            texto += linea + QLatin1Char('\n');
    }
    QStringList sentencias;
    for (const QString& sentencia : texto.split(';')) {
        if (!sentencia.trimmed().isEmpty())
            sentencias << sentencia.trimmed();
    }
    return sentencias;
}

void CargaDemo::cargarErp(QSqlDatabase& base, qint64 articulos, bool detallesComprador) {
    cargar(base, {QStringLiteral("configuracion"), QStringLiteral("erp")}, [&] {
        cargarConfiguracion(base, detallesComprador ? ajustesErp() + ajustesComprador(articulos)
                                                    : ajustesErp());
        cargarArticulos(base, articulos);
        cargarUsuarios(base);
    });
}

void CargaDemo::cargarEstadisticas(QSqlDatabase& base) {
    cargar(base, {QStringLiteral("configuracion")}, [&] {
        cargarConfiguracion(base, {{"TimeOut", QStringLiteral("30"), "BaseDeDatos"},
                                   {"FTP_CODIGOCTA", QStringLiteral(""), "FTP"}});
    });
}
