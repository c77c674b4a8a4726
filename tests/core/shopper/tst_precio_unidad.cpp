#include "core/demo/CatalogoDemo.h"
#include "core/lookup/ErpArticulos.h"
#include "core/shopper/AjustesPrecioUnidad.h"
#include "core/shopper/ColumnasContenido.h"
#include "core/shopper/ContenidoArticulo.h"
#include "core/shopper/ContenidoEnvase.h"
#include "core/shopper/PrecioPorUnidad.h"
#include "support/core/Prueba.h"

#include <QHash>
#include <QMap>
#include <QtTest>

using Unidad = ContenidoEnvase::Unidad;
Q_DECLARE_METATYPE(ContenidoEnvase)

namespace {

const ContenidoEnvase kDesconocido;

ContenidoEnvase kg(double cantidad) {
    return {cantidad, Unidad::Kilogramo};
}
ContenidoEnvase litro(double cantidad) {
    return {cantidad, Unidad::Litro};
}
ContenidoEnvase unidades(double cantidad) {
    return {cantidad, Unidad::Unidad};
}

QString describir(const ContenidoEnvase& c) {
    static const char* const kNombres[] = {"desconocido", "kg", "litro", "unidad"};
    return c.unidad == Unidad::Ninguna ? QStringLiteral("desconocido")
                                       : QString::number(c.cantidad, 'g', 10) + QLatin1Char(' ') +
                                             QLatin1String(kNombres[int(c.unidad)]);
}

} // namespace

class TstPrecioUnidad : public QObject {
    Q_OBJECT

    // The lookup's ERP on each platform of the run, with two content columns added.
    std::unique_ptr<ErpArticulos> mSqlite;
    std::unique_ptr<ErpArticulos> mPostgres;

    static AjustesPrecioUnidad ajustesColumnas() {
        AjustesPrecioUnidad ajustes;
        ajustes.mActivo = true;
        ajustes.mColumnaContenido = QStringLiteral("Contenido");
        ajustes.mColumnaUnidad = QStringLiteral("UnidadContenido");
        return ajustes;
    }

    static void agregarColumnas(ErpArticulos& erp) {
        QSqlQuery q(erp.erp());
        const QStringList sentencias{
            "ALTER TABLE V_MA_ARTICULOS ADD COLUMN Contenido NUMERIC",
            "ALTER TABLE V_MA_ARTICULOS ADD COLUMN UnidadContenido VARCHAR(12)",
            // Columns over the presentation's own "1 kg".
            "UPDATE V_MA_ARTICULOS SET Contenido = 500, UnidadContenido = 'GR' "
            "WHERE IdArticulo = '990001'",
            // No presentation: the columns alone.
            "UPDATE V_MA_ARTICULOS SET Contenido = 1.5, UnidadContenido = ' Lts. ' "
            "WHERE IdArticulo = '990002'",
            // A quantity of 0: the presentation "Horma" is not read either.
            "UPDATE V_MA_ARTICULOS SET Contenido = 0, UnidadContenido = 'KG' "
            "WHERE IdArticulo = '990003'",
            // A unit that is none: the presentation "Caja x 220" is not read either.
            "UPDATE V_MA_ARTICULOS SET Contenido = 220, UnidadContenido = 'CAJA' "
            "WHERE IdArticulo = '990008'",
            // An identifier with apostrophes, bound.
            "UPDATE V_MA_ARTICULOS SET Contenido = 20, UnidadContenido = 'un' "
            "WHERE IdArticulo = 'O''Hara;--%'",
            // A unit without a quantity: the presentation "Feteado" is not read.
            "UPDATE V_MA_ARTICULOS SET UnidadContenido = 'kg' WHERE IdArticulo = '990004'",
        };
        for (const QString& sentencia : sentencias)
            QVERIFY2(q.exec(sentencia), qPrintable(q.lastError().text()));
    }

    ErpArticulos* deLaFila() {
        QFETCH(ErpArticulos::Plataforma, plataforma);
        ErpArticulos* erp =
            plataforma == ErpArticulos::Plataforma::SQLite ? mSqlite.get() : mPostgres.get();
        return erp && erp->disponible() ? erp : nullptr;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        mSqlite = std::make_unique<ErpArticulos>(ErpArticulos::Plataforma::SQLite, true);
        QVERIFY2(mSqlite->disponible(), qPrintable(mSqlite->motivo()));
        agregarColumnas(*mSqlite);
        mPostgres = std::make_unique<ErpArticulos>(ErpArticulos::Plataforma::PostgreSQL, true);
        if (qEnvironmentVariableIsSet("VERIFICADOR_PG_PUERTO")) {
            QVERIFY2(mPostgres->disponible(), qPrintable(mPostgres->motivo()));
            agregarColumnas(*mPostgres);
        }
    }
    void cleanupTestCase() {
        mSqlite.reset();
        mPostgres.reset();
        QLocale::setDefault(QLocale::system());
    }

    void interpretar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<ContenidoEnvase>("esperado");

        // Read.
        QTest::newRow("paquete kg") << "Paquete 1 kg" << kg(1);
        QTest::newRow("botella ml") << "Botella 400 ml" << litro(0.4);
        QTest::newRow("caja x u") << "Caja x 4 u" << unidades(4);
        QTest::newRow("gramos solos") << "500 g" << kg(0.5);
        QTest::newRow("coma decimal") << "1,5 l" << litro(1.5);
        QTest::newRow("pack cc") << "Pack 6 x 350 cc" << litro(2.1);
        QTest::newRow("pack pegado") << "6x350cc" << litro(2.1);
        QTest::newRow("pack por signo") << "Pack 6 × 350 ml" << litro(2.1);
        QTest::newRow("pack con u") << "Pack 6 u x 350 cc" << litro(2.1);
        QTest::newRow("pack al final") << "Lata 350 cc x 6" << litro(2.1);
        QTest::newRow("pack de unidades") << "2 x 4 u" << unidades(8);
        QTest::newRow("mayusculas") << "BOTELLA 1,5 L" << litro(1.5);
        QTest::newRow("pegado") << "500grs" << kg(0.5);
        QTest::newRow("punto decimal") << "1.5 lts." << litro(1.5);
        QTest::newRow("dos decimales") << "Botella 2,25 Litros" << litro(2.25);
        QTest::newRow("tres decimales con coma") << "0,750 kg" << kg(0.75);
        QTest::newRow("fraccion") << "1/2 kilo" << kg(0.5);
        QTest::newRow("c.c.") << "Lata 473 c.c." << litro(0.473);
        QTest::newRow("cm3") << "Frasco 250 cm³" << litro(0.25);
        QTest::newRow("centilitros") << "Botella 75 cl" << litro(0.75);
        QTest::newRow("gramos en palabra") << "Sobre 150 gramos" << kg(0.15);
        QTest::newRow("unidades en palabra") << "Caja x 12 unidades" << unidades(12);
        QTest::newRow("la misma medida dos veces") << "Paquete 1 kg (1000 g)" << kg(1);
        QTest::newRow("palabra unidad sin numero") << "Unidad 250 g" << kg(0.25);
        QTest::newRow("descripcion con medida") << "Yerba mate suave 500 g Don Ernesto" << kg(0.5);

        // Not read.
        QTest::newRow("dos medidas distintas") << "500 g + 100 ml" << kDesconocido;
        QTest::newRow("dos pesos distintos") << "1 kg 2 kg" << kDesconocido;
        QTest::newRow("sin numero") << "Botella retornable" << kDesconocido;
        QTest::newRow("talle") << "Talle 40" << kDesconocido;
        QTest::newRow("talle y pack") << "Talle 3 x 30 u" << kDesconocido;
        QTest::newRow("numero") << "Nº 5 1 l" << kDesconocido;
        QTest::newRow("numero sin unidad") << "Caja x 220" << kDesconocido;
        QTest::newRow("unidad desconocida") << "20 saquitos" << kDesconocido;
        QTest::newRow("metros y rollos") << "Paquete x 4 rollos 30 m" << kDesconocido;
        QTest::newRow("unidades y gramos") << "Pack x 3 u 90 g" << kDesconocido;
        QTest::newRow("unidad sin numero") << "x kg" << kDesconocido;
        QTest::newRow("por kg") << "por kg" << kDesconocido;
        QTest::newRow("miles o decimales") << "1.000 g" << kDesconocido;
        QTest::newRow("cero") << "0 g" << kDesconocido;
        QTest::newRow("miligramos") << "Comprimidos 400 mg" << kDesconocido;
        QTest::newRow("numero suelto y medida") << "Harina 0000 1 kg" << kDesconocido;
        QTest::newRow("palabra que empieza como unidad") << "1 lata" << kDesconocido;
        QTest::newRow("fraccion sobre cero") << "1/0 kg" << kDesconocido;
        QTest::newRow("unidad antes del numero") << "kg 1" << kDesconocido;
        QTest::newRow("porcentaje") << "Leche 3% 1 l" << kDesconocido;
        QTest::newRow("vacio") << "" << kDesconocido;
    }
    void interpretar() {
        QFETCH(QString, texto);
        QFETCH(ContenidoEnvase, esperado);
        const ContenidoEnvase leido = ContenidoEnvase::Interpretar(texto);
        QCOMPARE(describir(leido), describir(esperado));
        QVERIFY(leido == esperado);
        QCOMPARE(leido.conocido(), esperado.unidad != Unidad::Ninguna);
    }

    void deCantidad_data() {
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<ContenidoEnvase>("esperado");
        QTest::newRow("gramos") << 500.0 << "GR" << kg(0.5);
        QTest::newRow("litros con punto y blancos") << 1.5 << " Lts. " << litro(1.5);
        QTest::newRow("mililitros") << 900.0 << "ml" << litro(0.9);
        QTest::newRow("unidades") << 6.0 << "UN" << unidades(6);
        QTest::newRow("cero") << 0.0 << "kg" << kDesconocido;
        QTest::newRow("negativo") << -2.0 << "kg" << kDesconocido;
        QTest::newRow("unidad desconocida") << 1.0 << "caja" << kDesconocido;
        QTest::newRow("sin unidad") << 1.0 << "" << kDesconocido;
        QTest::newRow("un texto entero") << 1.0 << "1 kg" << kDesconocido;
    }
    void deCantidad() {
        QFETCH(double, cantidad);
        QFETCH(QString, unidad);
        QFETCH(ContenidoEnvase, esperado);
        QCOMPARE(describir(ContenidoEnvase::DeCantidad(cantidad, unidad)), describir(esperado));
    }

    // The text beside the price, from the presentation through to the money format.
    void precioPorUnidad_data() {
        QTest::addColumn<QString>("presentacion");
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("kilo") << "Paquete 1 kg" << 1159.90 << "$ "
                              << "$ 1.159,90 el kg";
        QTest::newRow("medio kilo") << "500 g" << 579.95 << "$ "
                                    << "$ 1.159,90 el kg";
        QTest::newRow("pack") << "Pack 6 x 350 cc" << 9396.98 << "$ "
                              << "$ 4.474,75 el litro";
        QTest::newRow("unidades") << "Caja x 4 u" << 3589.92 << "$ "
                                  << "$ 897,48 la unidad";
        QTest::newRow("redondeo") << "Paquete 300 g" << 1190.0 << "$ "
                                  << "$ 3.966,67 el kg";
        QTest::newRow("millones") << "Frasco 1 g" << 1500.0 << "$ "
                                  << "$ 1.500.000,00 el kg";
        QTest::newRow("otro simbolo") << "Botella 750 ml" << 4890.0 << "€ "
                                      << "€ 6.520,00 el litro";
        QTest::newRow("desconocido") << "Botella retornable" << 1000.0 << "$ "
                                     << "";
    }
    void precioPorUnidad() {
        QFETCH(QString, presentacion);
        QFETCH(double, importe);
        QFETCH(QString, simbolo);
        QFETCH(QString, esperado);
        QCOMPARE(PrecioPorUnidad(importe, ContenidoEnvase::Interpretar(presentacion), simbolo),
                 esperado);
    }
    void precioPorUnidadSinCantidad() {
        QCOMPARE(PrecioPorUnidad(100, ContenidoEnvase{0, Unidad::Kilogramo}, "$ "), QString());
        QCOMPARE(PrecioPorUnidad(100, ContenidoEnvase{2, Unidad::Ninguna}, "$ "), QString());
    }

    void leerAjustes_data() {
        QTest::addColumn<QVariantHash>("claves");
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("conColumnas");
        QTest::newRow("sin claves") << QVariantHash{} << false << ""
                                    << "" << false;
        QTest::newRow("si con blancos")
            << QVariantHash{{"Verificador_PrecioUnidad", " si "}} << true << ""
            << "" << false;
        QTest::newRow("no") << QVariantHash{{"Verificador_PrecioUnidad", "NO"}} << false << ""
                            << "" << false;
        QTest::newRow("otra cosa") << QVariantHash{{"Verificador_PrecioUnidad", "S"}} << false << ""
                                   << "" << false;
        QTest::newRow("columnas") << QVariantHash{{"Verificador_PrecioUnidad", "SI"},
                                                  {"Verificador_ColumnaContenido", " Contenido "},
                                                  {"Verificador_ColumnaUnidad", "UnidadContenido"}}
                                  << true << "Contenido"
                                  << "UnidadContenido" << true;
        QTest::newRow("una columna sola")
            << QVariantHash{{"Verificador_PrecioUnidad", "SI"},
                            {"Verificador_ColumnaContenido", "Contenido"}}
            << true << "Contenido"
            << "" << false;
    }
    void leerAjustes() {
        QFETCH(QVariantHash, claves);
        QFETCH(bool, activo);
        QFETCH(QString, contenido);
        QFETCH(QString, unidad);
        QFETCH(bool, conColumnas);
        // A key without a row reads as one blank, as Cfg returns it.
        const AjustesPrecioUnidad ajustes = AjustesPrecioUnidad::Leer([&](const QString& clave) {
            return claves.value(clave, QStringLiteral(" ")).toString();
        });
        QCOMPARE(ajustes.mActivo, activo);
        QCOMPARE(ajustes.mColumnaContenido, contenido);
        QCOMPARE(ajustes.mColumnaUnidad, unidad);
        QCOMPARE(ajustes.conColumnas(), conColumnas);
    }

    // The demo ERP turns the feature on and reads the content from the texts.
    void ajustesDeLaDemo() {
        QSqlQuery q(mSqlite->erp());
        const AjustesPrecioUnidad ajustes = AjustesPrecioUnidad::Leer([&](const QString& clave) {
            q.prepare(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ?"));
            q.addBindValue(clave);
            return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral(" ");
        });
        QVERIFY(ajustes.mActivo);
        QVERIFY(!ajustes.conColumnas());
    }

    // Every presentation of the demo catalogue is read, or refused, as this table says; its
    // articles' descriptions never give a content the presentation does not.
    void presentacionesDeLaDemo() {
        const QMap<QString, QString> esperado{
            {"Aerosol 150 ml", "0.15 litro"},
            {"Bidón 6,25 L", "6.25 litro"},
            {"Bolsa 1 kg", "1 kg"},
            {"Bolsa 15 kg", "15 kg"},
            {"Bolsa 3 kg", "3 kg"},
            {"Bolsa 4 kg", "4 kg"},
            {"Bolsa 500 g", "0.5 kg"},
            {"Botella 1 L", "1 litro"},
            {"Botella 1,5 L", "1.5 litro"},
            {"Botella 2 L", "2 litro"},
            {"Botella 2,25 L", "2.25 litro"},
            {"Botella 200 g", "0.2 kg"},
            {"Botella 3 L", "3 litro"},
            {"Botella 400 ml", "0.4 litro"},
            {"Botella 500 ml", "0.5 litro"},
            {"Botella 750 ml", "0.75 litro"},
            {"Botella 900 ml", "0.9 litro"},
            {"Caja 1 L", "1 litro"},
            {"Caja 520 g", "0.52 kg"},
            {"Caja x 25 u", "25 unidad"},
            {"Caja x 4 u", "4 unidad"},
            {"Doypack 500 g", "0.5 kg"},
            {"Doypack 900 ml", "0.9 litro"},
            {"Feteado 200 g", "0.2 kg"},
            {"Frasco 250 g", "0.25 kg"},
            {"Frasco 454 g", "0.454 kg"},
            {"Lata 170 g", "0.17 kg"},
            {"Lata 350 g", "0.35 kg"},
            {"Lata 473 ml", "0.473 litro"},
            {"Pack x 3 u 90 g", "desconocido"},
            {"Pan 200 g", "0.2 kg"},
            {"Paquete 1 kg", "1 kg"},
            {"Paquete 200 g", "0.2 kg"},
            {"Paquete 250 g", "0.25 kg"},
            {"Paquete 300 g", "0.3 kg"},
            {"Paquete 500 g", "0.5 kg"},
            {"Paquete 550 g", "0.55 kg"},
            {"Paquete x 3 u", "3 unidad"},
            {"Paquete x 4 rollos 30 m", "desconocido"},
            {"Paquete x 6 u", "6 unidad"},
            {"Pieza 250 g", "0.25 kg"},
            {"Pote 1 kg", "1 kg"},
            {"Pote 190 g", "0.19 kg"},
            {"Pote 200 ml", "0.2 litro"},
            {"Pote 400 g", "0.4 kg"},
            {"Sachet 1 L", "1 litro"},
            {"Sobre 150 g", "0.15 kg"},
            {"Tubo 90 g", "0.09 kg"},
            {"Unidad 250 g", "0.25 kg"},
            {"x kg", "desconocido"},
        };
        const CatalogoDemo catalogo(20000);
        QMap<QString, QString> visto;
        for (qint64 numero = 1; numero <= catalogo.cantidad(); ++numero) {
            const ArticuloDemo a = catalogo.articulo(numero);
            const QString leido =
                describir(ContenidoArticulo::DeTextos(a.presentacion, a.descripcion));
            QCOMPARE(leido, describir(ContenidoEnvase::Interpretar(a.presentacion)));
            visto.insert(a.presentacion, leido);
        }
        QCOMPARE(visto, esperado);
    }

    void columnasErp_data() {
        QTest::addColumn<ErpArticulos::Plataforma>("plataforma");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("presentacion");
        QTest::addColumn<QString>("descripcion");
        // The columns' content alone, and the article's.
        QTest::addColumn<ContenidoEnvase>("deColumnas");
        QTest::addColumn<ContenidoEnvase>("esperado");
        ErpsDePrueba::fila("columnas antes que la presentacion", QStringLiteral("990001"),
                           QStringLiteral("1 kg"), QStringLiteral("Yerba Mate Suave"), kg(0.5),
                           kg(0.5));
        ErpsDePrueba::fila("columnas sin presentacion", QStringLiteral("990002"), QString(),
                           QStringLiteral("Aceite de Girasol"), litro(1.5), litro(1.5));
        ErpsDePrueba::fila("columnas nulas: la presentacion", QStringLiteral("990006"),
                           QStringLiteral("500 g"), QStringLiteral("Sal Fina"), kDesconocido,
                           kg(0.5));
        ErpsDePrueba::fila("cantidad cero", QStringLiteral("990003"), QStringLiteral("Horma"),
                           QStringLiteral("Queso Cremoso"), kDesconocido, kDesconocido);
        ErpsDePrueba::fila("unidad desconocida", QStringLiteral("990008"),
                           QStringLiteral("Caja x 220"), QStringLiteral("Fósforos"), kDesconocido,
                           kDesconocido);
        ErpsDePrueba::fila("unidad sin cantidad", QStringLiteral("990004"),
                           QStringLiteral("Feteado"), QStringLiteral("Jamón Cocido"), kDesconocido,
                           kDesconocido);
        ErpsDePrueba::fila("identificador con apostrofes", QStringLiteral("O'Hara;--%"),
                           QStringLiteral("20 saquitos"), QStringLiteral("Té O'Hara"), unidades(20),
                           unidades(20));
        ErpsDePrueba::fila("sin fila: la descripcion", QStringLiteral("NO EXISTE"),
                           QStringLiteral("Bolsa"), QStringLiteral("Harina leudante 1 kg"),
                           kDesconocido, kg(1));
    }
    void columnasErp() {
        ERP_DE_LA_FILA(erp, *this);
        QFETCH(QString, id);
        QFETCH(QString, presentacion);
        QFETCH(QString, descripcion);
        QFETCH(ContenidoEnvase, deColumnas);
        QFETCH(ContenidoEnvase, esperado);
        DB_Dll& sesion = erp->sesion();
        const AjustesPrecioUnidad ajustes = ajustesColumnas();

        const qint64 antes = sesion.SentenciasEnviadas();
        QCOMPARE(describir(ColumnasContenido::Leer(sesion, ajustes, id)), describir(deColumnas));
        QCOMPARE(sesion.SentenciasEnviadas() - antes, 1);
        const qsizetype preparadas = sesion.gCnn.SentenciasPreparadasActuales();
        QCOMPARE(describir(ContenidoArticulo::Leer(sesion, ajustes, id, presentacion, descripcion)),
                 describir(esperado));
        // One more statement, the same prepared one.
        QCOMPARE(sesion.SentenciasEnviadas() - antes, 2);
        QCOMPARE(sesion.gCnn.SentenciasPreparadasActuales(), preparadas);
    }

    // With the feature off, or without both columns, nothing is sent.
    void sinSentencia_data() {
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<ContenidoEnvase>("esperado");
        QTest::newRow("apagado") << false << "Contenido"
                                 << "UnidadContenido" << kDesconocido;
        QTest::newRow("sin columnas") << true << ""
                                      << "" << kg(1);
        QTest::newRow("sin columna de unidad") << true << "Contenido"
                                               << "" << kg(1);
        QTest::newRow("sin columna de contenido") << true << ""
                                                  << "UnidadContenido" << kg(1);
    }
    void sinSentencia() {
        QFETCH(bool, activo);
        QFETCH(QString, contenido);
        QFETCH(QString, unidad);
        QFETCH(ContenidoEnvase, esperado);
        AjustesPrecioUnidad ajustes;
        ajustes.mActivo = activo;
        ajustes.mColumnaContenido = contenido;
        ajustes.mColumnaUnidad = unidad;
        DB_Dll& sesion = mSqlite->sesion();
        const qint64 antes = sesion.SentenciasEnviadas();
        QCOMPARE(describir(ContenidoArticulo::Leer(sesion, ajustes, QStringLiteral("990001"),
                                                   QStringLiteral("1 kg"), QString())),
                 describir(esperado));
        QCOMPARE(sesion.SentenciasEnviadas(), antes);
    }

    // A column name that is not a plain identifier is refused before anything is sent.
    void columnaNoIdentificador_data() {
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("rechazada");
        const QString c = QStringLiteral("Contenido");
        const QString u = QStringLiteral("UnidadContenido");
        QTest::newRow("sentencia")
            << "Contenido FROM TA_USUARIOS --" << u << "Contenido FROM TA_USUARIOS --";
        QTest::newRow("apostrofe") << c << "UnidadContenido'"
                                   << "UnidadContenido'";
        QTest::newRow("punto y coma")
            << "Contenido;DROP TABLE V_MA_ARTICULOS" << u << "Contenido;DROP TABLE V_MA_ARTICULOS";
        QTest::newRow("empieza con digito") << "1Contenido" << u << "1Contenido";
        QTest::newRow("tabla y columna") << "a.Contenido" << u << "a.Contenido";
        QTest::newRow("no ASCII") << c << "Unidad_Año"
                                  << "Unidad_Año";
        QTest::newRow("corchetes") << "[Contenido]" << u << "[Contenido]";
    }
    void columnaNoIdentificador() {
        QFETCH(QString, contenido);
        QFETCH(QString, unidad);
        QFETCH(QString, rechazada);
        AjustesPrecioUnidad ajustes = ajustesColumnas();
        ajustes.mColumnaContenido = contenido;
        ajustes.mColumnaUnidad = unidad;
        DB_Dll& sesion = mSqlite->sesion();
        const qint64 antes = sesion.SentenciasEnviadas();
        try {
            ContenidoArticulo::Leer(sesion, ajustes, QStringLiteral("990001"),
                                    QStringLiteral("1 kg"), QString());
            QFAIL("the column name was accepted");
        } catch (const ErrorVerificador& error) {
            QCOMPARE(error.numero(), 5L);
            QVERIFY2(error.descripcion().contains(u'"' + rechazada + u'"'),
                     qPrintable(error.descripcion()));
        }
        QCOMPARE(sesion.SentenciasEnviadas(), antes);
        QCOMPARE(mSqlite->columna("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IdArticulo = "
                                  "'990001'"),
                 QStringList{"1"});
    }
};

PRUEBA_SIN_VENTANAS(TstPrecioUnidad)
#include "tst_precio_unidad.moc"
