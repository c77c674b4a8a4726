// The scan's use case on the ERP of each platform: the price shown, spoken and recorded is the
// ERP's unless the code is a label the till itself charges, the lookup's order comes first, and
// the screens follow one another with their waits.
#include "core/lookup/ErpArticulos.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/shopper/FichaComprador.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QHash>
#include <QLocale>
#include <QtTest>

using comprador::Etiqueta;

namespace {

using Claves = QHash<QString, QString>;

// Articles of the codes below: one sold by the unit whose GTIN is 7791111000012, a weighed
// cheese of a variable-measure GTIN, a weighed cheese of the scale's PLU 4321, and an article
// whose identifier is those GTIN's digits behind "01".
const QStringList kArticulos{
    "('G100', 'Leche entera', '1 L', '7791111000012', 'UN', 1500, 0)",
    "('G300', 'Queso azul', 'Por kg', '97791111000008', 'KG', 12000, 0)",
    "('4321', 'Queso Tybo', 'Por kg', NULL, 'KG', 8990, 0)",
    "('0107791111000012', 'Pack de leches', '6 x 1 L', NULL, 'UN', 8700, 0)",
};

AtencionEscaneo Atencion(bool balanza) {
    const Claves claves{{"Verificador_Balanza", balanza ? "SI" : "NO"},
                        {"Verificador_BalanzaPLU", "3,4"},
                        {"Verificador_BalanzaValor", "IMPORTE"},
                        {"Verificador_BalanzaValorPos", "7,6,2"},
                        {"Verificador_Voz", "SI"}};
    AtencionEscaneo atencion;
    // A key without a row reads as one blank, as Cfg returns it.
    atencion.LeerAjustes(
        [&](const QString& clave) { return claves.value(clave, QStringLiteral(" ")); });
    return atencion;
}

} // namespace

class TstAtencionEscaneo : public QObject {
    Q_OBJECT

    ErpsDePrueba mErps;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        mErps.crear();
        for (ErpArticulos* erp : mErps.disponibles()) {
            QSqlDatabase base = erp->erp();
            for (const QString& valores : kArticulos) {
                QSqlQuery consulta(base);
                QVERIFY2(consulta.exec("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, "
                                       "Presentacion, CodigoBarra, IdUnidad, Precio1, Precio4) "
                                       "VALUES " +
                                       valores),
                         qPrintable(consulta.lastError().text()));
            }
            QSqlQuery lista(base);
            QVERIFY2(lista.exec("INSERT INTO v_ma_precios (idlista, idarticulo, Precio1, Precio4) "
                                "SELECT '1', IdArticulo, Precio1, Precio4 FROM V_MA_ARTICULOS "
                                "WHERE IdArticulo IN ('G100', 'G300', '4321', "
                                "'0107791111000012')"),
                     qPrintable(lista.lastError().text()));
        }
    }
    void cleanupTestCase() { mErps.borrar(); }

    // Forged and genuine codes: an amount or a weight a code carries sets the price only on an
    // article the ERP sells by weight, with scale labels read, in the store's currency and a
    // weight a scale can weigh. Otherwise the ERP's price is shown, said and recorded, and the
    // daily log is told once why the code's was not.
    void importeDelCodigo_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("balanza");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("hablado");
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("ignorado"); // the reason logged; empty: the code sets it
        const QString leche = "Leche entera, mil quinientos pesos";
        const QString queso = "Queso azul, doce mil pesos";
        const QString g300 = "]e0(01)97791111000008";
        using E = ErpsDePrueba;
        E::fila("importe sin marca en un articulo por unidad",
                QStringLiteral("01077911110000123922100"), true, QStringLiteral("$ 1.500,00"),
                leche, 1500.0,
                QStringLiteral("importe 1.00 del articulo G100, no se vende por peso"));
        E::fila("importe con la balanza apagada", QStringLiteral("]d201077911110000123922100"),
                false, QStringLiteral("$ 1.500,00"), leche, 1500.0,
                QStringLiteral("no se leen etiquetas de balanza"));
        E::fila("enlace digital con importe",
                QStringLiteral("https://id.example.com/01/07791111000012?3922=1"), true,
                QStringLiteral("$ 1.500,00"), leche, 1500.0,
                QStringLiteral("importe 0.01 del articulo G100, no se vende por peso"));
        E::fila("peso entre parentesis en un articulo por unidad",
                QStringLiteral("(01)07791111000012(3103)000500"), true,
                QStringLiteral("$ 1.500,00"), leche, 1500.0,
                QStringLiteral("peso 0.500 kg del articulo G100, no se vende por peso"));
        E::fila("importe cero", g300 + "(3922)0", true, QStringLiteral("$ 12.000,00 el kg"), queso,
                12000.0, QStringLiteral("importe cero"));
        E::fila("otra moneda", g300 + "(3932)840450", true, QStringLiteral("$ 12.000,00 el kg"),
                queso, 12000.0, QStringLiteral("moneda 840, no la del comercio"));
        E::fila("peso imposible", g300 + "(3103)999999", true, QStringLiteral("$ 12.000,00 el kg"),
                queso, 12000.0, QStringLiteral("peso fuera de rango"));
        E::fila("pesable con la balanza apagada", g300 + "(3103)000500", false,
                QStringLiteral("$ 12.000,00"), queso, 12000.0,
                QStringLiteral("no se leen etiquetas de balanza"));
        E::fila("etiqueta GS1 de la balanza: peso", g300 + "(3103)000500", true,
                QStringLiteral("$ 6.000,00"), QStringLiteral("Queso azul, seis mil pesos"), 6000.0,
                QString());
        E::fila("etiqueta GS1 de la balanza: peso e importe", g300 + "(3103)001250(3922)4500", true,
                QStringLiteral("$ 45,00"), QStringLiteral("Queso azul, cuarenta y cinco pesos"),
                45.0, QString());
        E::fila("etiqueta de la balanza de siempre", Etiqueta("204321033725"), true,
                QStringLiteral("$ 337,25"),
                QStringLiteral("Queso Tybo, trescientos treinta y siete pesos con veinticinco "
                               "centavos"),
                337.25, QString());
    }
    void importeDelCodigo() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, codigo);
        QFETCH(bool, balanza);
        QFETCH(QString, ignorado);
        OperadorGuionado operador;
        AtencionEscaneo atencion = Atencion(balanza);
        const ResultadoEscaneo resultado =
            atencion.Atender(erp->sesion(), erp->ajustesDemo(), codigo, 3);
        QCOMPARE(resultado.desenlace, ResultadoEscaneo::Desenlace::Encontrado);
        QTEST(resultado.precio(), "precio");
        QTEST(resultado.textoHablado(), "hablado");
        QVERIFY(resultado.importe().has_value());
        QTEST(*resultado.importe(), "importe");
        const QStringList ignorados =
            resultado.notas.trazas.filter(QStringLiteral("Importe del codigo ignorado: "));
        QCOMPARE(ignorados.size(), ignorado.isEmpty() ? 0 : 1);
        if (!ignorado.isEmpty())
            QVERIFY2(ignorados.first().contains(ignorado), qPrintable(ignorados.first()));
        // What the code said stays in the JSON apart from the price.
        if (codigo.contains(QLatin1String("97791111000008")))
            QVERIFY(resultado.json().contains("\"gs1\":{"));
        QVERIFY(operador.mensajes().isEmpty());
    }

    // Unmarked digits are the store's codes first: an identifier of 16 digits starting with 01
    // finds its own article, not the one of the GTIN the digits would read as; marked, they are
    // read as GS1 straight away.
    void identificadorAntesQueGtin_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<bool>("gs1");
        ErpsDePrueba::fila("sin marca", QStringLiteral("0107791111000012"),
                           QStringLiteral("0107791111000012"), QStringLiteral("$ 8.700,00"), false);
        ErpsDePrueba::fila("con identificador AIM", QStringLiteral("]d20107791111000012"),
                           QStringLiteral("G100"), QStringLiteral("$ 1.500,00"), true);
        ErpsDePrueba::fila("entre parentesis", QStringLiteral("(01)07791111000012"),
                           QStringLiteral("G100"), QStringLiteral("$ 1.500,00"), true);
    }
    void identificadorAntesQueGtin() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, codigo);
        QFETCH(bool, gs1);
        OperadorGuionado operador;
        AtencionEscaneo atencion = Atencion(true);
        const ResultadoEscaneo resultado =
            atencion.Atender(erp->sesion(), erp->ajustesDemo(), codigo, 3);
        QTEST(resultado.idArticulo.trimmed(), "articulo");
        QTEST(resultado.precio(), "precio");
        QCOMPARE(resultado.gs1.has_value(), gs1);
        QCOMPARE(resultado.lectura,
                 gs1 ? ResultadoEscaneo::Lectura::Gs1 : ResultadoEscaneo::Lectura::Comun);
    }

    // The screens of a scan in their order, with their waits: an article, a code the ERP does
    // not have, an article with nothing to describe it (its row, then the not-found screen),
    // and a lookup the database fails (nothing shown, the failure for the daily log).
    void pantallas_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("secuencia");
        QTest::addColumn<int>("desenlace");
        using D = ResultadoEscaneo::Desenlace;
        ErpsDePrueba::fila("articulo", ErpArticulos::kEan, QStringLiteral("Articulo:4 Vacia:0"),
                           int(D::Encontrado));
        ErpsDePrueba::fila("inexistente", QStringLiteral("zzzz"),
                           QStringLiteral("Vacia:0 Inexistente:4 Vacia:0"), int(D::Inexistente));
        ErpsDePrueba::fila("sin descripcion", QStringLiteral("990009"),
                           QStringLiteral("Articulo:4 Inexistente:4 Vacia:0"), int(D::Encontrado));
        ErpsDePrueba::fila("falla de la base", QStringLiteral("FALLA"), QString(), int(D::Error));
    }
    void pantallas() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, codigo);
        OperadorGuionado operador;
        AtencionEscaneo atencion = Atencion(false);
        if (codigo == QLatin1String("FALLA"))
            atencion.setResolucion([](DB_Dll&, QString&, Recordset&) -> bool {
                throw ErrorVerificador(-2147467259, QStringLiteral("sin conexion"));
            });
        const ResultadoEscaneo resultado =
            atencion.Atender(erp->sesion(), erp->ajustesDemo(), codigo, 4);
        QStringList secuencia;
        for (const PantallaEscaneo& pantalla : resultado.pantallas) {
            static const char* const kEstados[] = {"Vacia", "Articulo", "Inexistente", "Publicidad",
                                                   "FueraDeServicio"};
            secuencia << QStringLiteral("%1:%2")
                             .arg(QLatin1String(kEstados[int(pantalla.vista.estado)]))
                             .arg(pantalla.segundos);
            QCOMPARE(pantalla.fila.has_value(),
                     pantalla.vista.estado == VistaPantalla::Estado::Articulo);
        }
        const QString unida = secuencia.join(QLatin1Char(' '));
        QTEST(unida, "secuencia");
        QTEST(int(resultado.desenlace), "desenlace");
        if (resultado.desenlace == ResultadoEscaneo::Desenlace::Error) {
            QCOMPARE(resultado.notas.fallas.size(), 1);
            QCOMPARE(resultado.notas.fallas.first().rutina, QStringLiteral("OptenerPrecio. "));
            QVERIFY(!resultado.importe());
        }
        // Only what the shopper reads as an article is one.
        QCOMPARE(resultado.encontrado(), unida.startsWith(QLatin1String("Articulo")) &&
                                             !unida.contains(QLatin1String("Inexistente")));
    }
};

PRUEBA_SIN_VENTANAS(TstAtencionEscaneo)
#include "tst_atencion_escaneo.moc"
