#include "ErpArticulos.h"
#include "core/lookup/ExisteArticulo.h"
#include "core/settings/ConfiguracionGeneral.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QtTest>

class TstExisteArticulo : public QObject {
    Q_OBJECT

    ErpsDePrueba mErps;

    template <typename... Valores> static void fila(const QString& nombre, const Valores&... v) {
        ErpsDePrueba::fila(nombre, v...);
    }

private slots:
    void initTestCase() { mErps.crear(); }
    void cleanupTestCase() { mErps.borrar(); }
    void cleanup() {
        gLoteAutomaticoIngreso = false;
        gLoteAutomaticoIngresoOP = false;
    }

    void resolver_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        // 0: the ERP assigns no lots; 1: on receipts; 2: on production orders.
        QTest::addColumn<int>("lotes");
        QTest::addColumn<bool>("encontrado");
        // The identifier when found, the normalised code otherwise.
        QTest::addColumn<QString>("salida");
        QTest::addColumn<int>("sentencias");

        const QString ean = ErpArticulos::kEan;
        fila("identificador", QStringLiteral("990004"), 0, true, QStringLiteral("990004"), 1);
        fila("barra principal", ean, 0, true, QStringLiteral("990001"), 2);
        fila("barra con blancos", "  " + ean + "  ", 0, true, QStringLiteral("990001"), 2);
        fila("DUN", ErpArticulos::kDun, 0, true, QStringLiteral("990001"), 5);
        fila("alternativa 1", ErpArticulos::kAlternativo1, 0, true, QStringLiteral("990001"), 6);
        fila("alternativa 2", ErpArticulos::kAlternativo2, 0, true, QStringLiteral("990001"), 7);
        fila("alternativa 3", ErpArticulos::kAlternativo3, 0, true, QStringLiteral("990001"), 8);
        fila("alternativa 4", ErpArticulos::kAlternativo4, 0, true, QStringLiteral("990001"), 9);
        fila("cantidad", "3*" + ean, 0, true, QStringLiteral("990001"), 2);
        fila("cantidad corta", QStringLiteral("2*7"), 0, true, QStringLiteral("7"), 1);
        fila("lote con lotes", "15A" + ean, 1, true, QStringLiteral("990001"), 2);
        fila("A y barra con lotes", "a" + ean, 1, true, QStringLiteral("990001"), 2);
        fila("lote con lotes de produccion", "7A" + ean, 2, true, QStringLiteral("990001"), 2);
        fila("lote sin lotes", "15A" + ean, 0, false, "15A" + ean, 10);
        fila("etiqueta de 14", "-" + ErpArticulos::kEtiqueta14, 0, true, QStringLiteral("990003"),
             3);
        fila("etiqueta de 13", "-" + ErpArticulos::kEtiqueta13, 0, true, QStringLiteral("990004"),
             3);
        fila("etiqueta con cantidad", "3*-" + ErpArticulos::kEtiqueta14, 0, false,
             "-" + ErpArticulos::kEtiqueta14, 10);
        fila("identificador de uno y barra de otro", QStringLiteral("990001"), 0, true,
             QStringLiteral("990001"), 1);
        fila("un caracter", QStringLiteral("7"), 0, true, QStringLiteral("7"), 1);
        fila("dos caracteres", QStringLiteral("77"), 0, false, QStringLiteral("77"), 8);
        fila("tres caracteres", QStringLiteral("abc"), 0, false, QStringLiteral("abc"), 8);
        fila("desconocido", QStringLiteral("zzzz"), 0, false, QStringLiteral("zzzz"), 10);
        fila("sin distinguir mayusculas", QStringLiteral("o'hara;--%"), 0, true,
             QStringLiteral("O'Hara;--%"), 1);
        fila("barra guardada con comillas", QStringLiteral("A'B%_;--"), 0, true,
             QStringLiteral("O'Hara;--%"), 2);
        fila("vacio", QString(), 0, false, QString(), 0);
        fila("blancos", QStringLiteral("    "), 0, false, QStringLiteral("    "), 0);
    }
    void resolver() {
        QFETCH(QString, codigo);
        QFETCH(int, lotes);
        ERP_DE_LA_FILA(base, mErps);
        gLoteAutomaticoIngreso = lotes == 1;
        gLoteAutomaticoIngresoOP = lotes == 2;
        OperadorGuionado operador;
        Recordset recordset;
        DB_Dll& sesion = base->sesion();
        const qint64 antes = sesion.SentenciasEnviadas();
        const bool encontrado = ExisteArticulo(sesion, codigo, recordset);
        QFETCH(int, sentencias);
        QCOMPARE(sesion.SentenciasEnviadas() - antes, qint64(sentencias));
        QTEST(encontrado, "encontrado");
        QTEST(codigo, "salida");
        QVERIFY2(operador.mensajes().isEmpty(), "no dialog");
        if (encontrado)
            QCOMPARE(recordset.Campo(QStringLiteral("IdArticulo")).toString(), codigo);
        else if (recordset.State() == Recordset::adStateOpen)
            QVERIFY(recordset.Eof());
    }

    // A GTIN looked up in the four forms an ERP keeps it in: one statement per column, every
    // form at once, in the second pass's order; the row carries its barcode's unit as above.
    void resolverGtin_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QStringList>("formas");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<int>("sentencias");
        QTest::addColumn<QString>("unidad");
        const auto formas = [](const QString& gtin) {
            return QStringList{gtin, gtin.mid(1), gtin, gtin};
        };
        fila("GTIN-13 en la barra", formas("0" + ErpArticulos::kEan), QStringLiteral("990001"), 1,
             QStringLiteral("UN"));
        fila("GTIN-14 en la DUN", formas(ErpArticulos::kDun), QStringLiteral("990001"), 2,
             QStringLiteral("CAJ"));
        fila("GTIN-13 en la alternativa 3", formas("0" + ErpArticulos::kAlternativo3),
             QStringLiteral("990001"), 5, QStringLiteral("DOC"));
        fila("identificador", QStringList{"990004", "990004", "990004", "990004"},
             QStringLiteral("990004"), 7, QStringLiteral("UN"));
        fila("GTIN que no esta", formas(QStringLiteral("07790001000019")),
             QStringLiteral("sin cambio"), 7, QString());
    }
    void resolverGtin() {
        QFETCH(QStringList, formas);
        ERP_DE_LA_FILA(base, mErps);
        Recordset recordset;
        DB_Dll& sesion = base->sesion();
        const qint64 antes = sesion.SentenciasEnviadas();
        QString codigo = QStringLiteral("sin cambio");
        const bool encontrado = ExisteArticuloEnFormas(sesion, formas, codigo, recordset);
        QTEST(int(sesion.SentenciasEnviadas() - antes), "sentencias");
        QTEST(codigo, "salida");
        QFETCH(QString, unidad);
        QCOMPARE(encontrado, !unidad.isEmpty());
        if (encontrado)
            QCOMPARE(recordset.Campo(recordset.CantidadCampos() - 1).toString(), unidad);
    }

    // A row found by a box or alternative barcode carries that barcode's unit as a further
    // IDUNIDAD (the article's unit when Null), and the article's unit as UDBASE.
    void unidadDeLaBarra_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("unidad");
        fila("DUN", ErpArticulos::kDun, QStringLiteral("CAJ"));
        fila("alternativa 1", ErpArticulos::kAlternativo1, QStringLiteral("PAQ"));
        fila("alternativa 2 sin unidad", ErpArticulos::kAlternativo2, QStringLiteral("UN"));
        fila("alternativa 3", ErpArticulos::kAlternativo3, QStringLiteral("DOC"));
        fila("alternativa 4 sin unidad", ErpArticulos::kAlternativo4, QStringLiteral("UN"));
    }
    void unidadDeLaBarra() {
        QFETCH(QString, codigo);
        ERP_DE_LA_FILA(base, mErps);
        Recordset recordset;
        QVERIFY(ExisteArticulo(base->sesion(), codigo, recordset));
        const int ultimo = recordset.CantidadCampos() - 1;
        QCOMPARE(recordset.NombreCampo(ultimo).toUpper(), QStringLiteral("IDUNIDAD"));
        QTEST(recordset.Campo(ultimo).toString(), "unidad");
        QCOMPARE(recordset.Campo(QStringLiteral("UDBASE")).toString(), QStringLiteral("UN"));
    }

    // Outside text is looked up as plain text: never an SQL error, never another statement.
    void textoHostil_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("sentencias");
        fila("apostrofe", QStringLiteral("'"), 8);
        fila("apostrofes pares", QStringLiteral("''''"), 10);
        fila("condicion siempre cierta", QStringLiteral("' OR '1'='1"), 10);
        fila("sentencia agregada", QStringLiteral("x'; DROP TABLE V_MA_ARTICULOS; --"), 10);
        fila("comentario", QStringLiteral("--"), 8);
        fila("punto y coma", QStringLiteral(";"), 8);
        fila("porcentaje", QStringLiteral("%"), 8);
        fila("comodines", QStringLiteral("99%_"), 10);
        fila("unicode", QStringLiteral("código€ñ漢字"), 10);
        fila("caracteres de control", QStringLiteral("\x01\x02\x1b[31m\x7f"), 10);
        fila("barra invertida", QStringLiteral("\\' \\"), 10);
        fila("diez mil caracteres", QString(10000, QLatin1Char('9')), 10);
        fila("diez mil apostrofes", QString(10000, QLatin1Char('\'')), 10);
    }
    void textoHostil() {
        QFETCH(QString, codigo);
        QFETCH(int, sentencias);
        ERP_DE_LA_FILA(base, mErps);
        const QStringList antes =
            base->columna(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS"));
        OperadorGuionado operador;
        Recordset recordset;
        DB_Dll& sesion = base->sesion();
        const qint64 enviadas = sesion.SentenciasEnviadas();
        QVERIFY(!ExisteArticulo(sesion, codigo, recordset));
        QCOMPARE(sesion.SentenciasEnviadas() - enviadas, qint64(sentencias));
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
        QVERIFY(sesion.gCnn.Errors.isEmpty());
        QCOMPARE(base->columna(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")), antes);
    }
};

PRUEBA_SIN_VENTANAS(TstExisteArticulo)
#include "tst_existe_articulo.moc"
