#include "lookup/AjustesPrecio.h"
#include "lookup/PresentacionArticulo.h"

#include <QHash>
#include <QtTest>

using Claves = QHash<QString, QString>;

class TstPresentacionArticulo : public QObject {
    Q_OBJECT

private slots:
    void ajustes_data() {
        QTest::addColumn<Claves>("claves");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("oferta");
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<QString>("rutaImagenes");

        QTest::newRow("sin filas") << Claves{} << ""
                                   << ""
                                   << "'0'"
                                   << "$ "
                                   << "Imagenes\\ImagenesWeb\\";
        QTest::newRow("completo") << Claves{{"Gour_ListaPR", " L1 "},
                                            {"ClaseDePrecioDefault", " 2 "},
                                            {"CLASEPRECIOOFERTA", " 5 "},
                                            {"Verificador_Simbolo", " € "},
                                            {"RutaImagenes", " /srv/fotos/ "}}
                                  << "L1"
                                  << "2"
                                  << "Precio5"
                                  << "€ "
                                  << "/srv/fotos/";
    }
    void ajustes() {
        QFETCH(Claves, claves);
        // A key without a row reads as one blank, as Cfg returns it.
        const AjustesPrecio ajustes = AjustesPrecio::Leer(
            [&](const QString& clave) { return claves.value(clave, QStringLiteral(" ")); });
        QTEST(ajustes.mListaPrecios, "lista");
        QTEST(ajustes.mClasePrecio, "clase");
        QTEST(ajustes.mColumnaOferta, "oferta");
        QTEST(ajustes.mSimbolo, "simbolo");
        QTEST(ajustes.mRutaImagenes, "rutaImagenes");
    }

    void sentencia_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("oferta");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperada");

        QTest::newRow("sin lista sin oferta")
            << ""
            << "'0'"
            << " 123 "
            << "SELECT  '0' as PrecioOferta, Precio1 as PrecioVenta,RutaImagen ,descripcion,"
               "Presentacion, idarticulo, CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
               "CODIGOBARRA4 FROM V_MA_ARTICULOS  where idarticulo = '123' order by idarticulo";
        QTest::newRow("sin lista con oferta")
            << ""
            << "Precio5"
            << "O'Hara"
            << "SELECT  Precio5 as PrecioOferta, Precio1 as PrecioVenta,RutaImagen ,descripcion,"
               "Presentacion, idarticulo, CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
               "CODIGOBARRA4 FROM V_MA_ARTICULOS  where idarticulo = 'O''Hara' order by "
               "idarticulo";
        QTest::newRow("con lista con oferta")
            << "L'1"
            << "Precio5"
            << "123"
            << "SELECT  b.Precio5 as PrecioOferta, b.Precio1 as PrecioVenta, a.RutaImagen "
               ",a.descripcion,a.Presentacion, a.idarticulo, a.CODIGOBARRA, a.CODIGOBARRA1, "
               "a.CODIGOBARRA2, a.CODIGOBARRA3, a.CODIGOBARRA4 FROM V_MA_ARTICULOS a inner join "
               "v_ma_precios b on a.idarticulo = b.idarticulo and b.idlista = 'L''1'  where  "
               "a.idarticulo = '123' order by a.idarticulo ";
        QTest::newRow("con lista sin oferta")
            << "L1"
            << "'0'"
            << "123"
            << "SELECT  '0' as PrecioOferta, b.Precio1 as PrecioVenta, a.RutaImagen "
               ",a.descripcion,a.Presentacion, a.idarticulo, a.CODIGOBARRA, a.CODIGOBARRA1, "
               "a.CODIGOBARRA2, a.CODIGOBARRA3, a.CODIGOBARRA4 FROM V_MA_ARTICULOS a inner join "
               "v_ma_precios b on a.idarticulo = b.idarticulo and b.idlista = 'L1'  where  "
               "a.idarticulo = '123' order by a.idarticulo ";
    }
    void sentencia() {
        QFETCH(QString, lista);
        QFETCH(QString, oferta);
        QFETCH(QString, codigo);
        AjustesPrecio ajustes;
        ajustes.mListaPrecios = lista;
        ajustes.mClasePrecio = QStringLiteral("1");
        ajustes.mColumnaOferta = oferta;
        QTEST(PresentacionArticulo::Sentencia(ajustes, codigo), "esperada");
    }

    // A price class is part of a column name: anything but a plain name never reaches SQL.
    void claseNoValida_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("oferta");
        QTest::newRow("venta con comilla") << "1'"
                                           << "'0'";
        QTest::newRow("venta con sentencia") << "1 FROM TA_USUARIOS --"
                                             << "'0'";
        QTest::newRow("oferta con punto y coma") << "1"
                                                 << "Precio5;DROP TABLE x";
        QTest::newRow("oferta con blanco") << "1"
                                           << "Precio 5";
    }
    void claseNoValida() {
        QFETCH(QString, clase);
        QFETCH(QString, oferta);
        AjustesPrecio ajustes;
        ajustes.mClasePrecio = clase;
        ajustes.mColumnaOferta = oferta;
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador,
                                 PresentacionArticulo::Sentencia(ajustes, QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(TstPresentacionArticulo)
#include "tst_presentacion_articulo.moc"
