#include "ErpArticulos.h"
#include "core/lookup/AjustesPrecio.h"
#include "core/lookup/PresentacionArticulo.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using Claves = QHash<QString, QString>;

class TstPresentacionArticulo : public QObject {
    Q_OBJECT

    ErpsDePrueba mErps;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        mErps.crear();
    }
    void cleanupTestCase() { mErps.borrar(); }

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

    void mostrar_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("encontrado");
        QTest::addColumn<bool>("inexistente");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<bool>("oferta");
        // File name in the pictures' folder; empty: no picture.
        QTest::addColumn<QString>("imagen");

        const QString l = QStringLiteral("1");
        const QString sinLista;
        using E = ErpsDePrueba;
        E::fila("oferta nula", l, QStringLiteral("990001"), true, false,
                QStringLiteral("Yerba Mate Suave 1 kg"), QStringLiteral("Cod: 9900000000017"),
                QStringLiteral("$ 1,234.50"), false, QStringLiteral("990001.jpg"));
        E::fila("sin lista, precios del articulo", sinLista, QStringLiteral("990001"), true, false,
                QStringLiteral("Yerba Mate Suave 1 kg"), QStringLiteral("Cod: 9900000000017"),
                QStringLiteral("$ 1,200.00"), false, QStringLiteral("990001.jpg"));
        E::fila("oferta de un centavo", l, QStringLiteral("990002"), true, false,
                QStringLiteral("Aceite de Girasol"), QStringLiteral("Cod: 990001"),
                QStringLiteral("$ 0.01"), true, QString());
        E::fila("oferta, imagen en mayusculas", l, QStringLiteral("990003"), true, false,
                QStringLiteral("Queso Cremoso Horma"), QStringLiteral("Cod: 2990000000015"),
                QStringLiteral("$ 4,999.99"), true, QStringLiteral("990003.JPG"));
        E::fila("oferta cero, solo bmp", l, QStringLiteral("990004"), true, false,
                QStringLiteral("Jamón Cocido Feteado"), QStringLiteral("Cod: 099000000001"),
                QStringLiteral("$ 10.00"), false, QStringLiteral("990004.bmp"));
        E::fila("sin imagen, presentacion en otra linea", l, QStringLiteral("7"), true, false,
                QStringLiteral("Pan Francés\r\npor kg"), QStringLiteral("Cod: 7"),
                QStringLiteral("$ 55.00"), false, QString());
        E::fila("barras vacias, millones", l, QStringLiteral("990006"), true, false,
                QStringLiteral("Sal Fina\r\n500 g"), QStringLiteral("Cod: 990006"),
                QStringLiteral("$ 1,000,000.12"), false, QString());
        E::fila("comillas en el identificador", l, QStringLiteral("O'Hara;--%"), true, false,
                QStringLiteral("Té O'Hara\r\n20 saquitos"), QStringLiteral("Cod: a'b%_;--"),
                QStringLiteral("$ 3.00"), false, QString());
        E::fila("sin fila en la lista", l, QStringLiteral("990008"), false, true, QString(),
                QString(), QString(), false, QString());
        E::fila("sin lista, sin fila en la lista", sinLista, QStringLiteral("990008"), true, false,
                QStringLiteral("Fósforos\r\nCaja x 220"), QStringLiteral("Cod: 990008"),
                QStringLiteral("$ 10.00"), false, QString());
        E::fila("sin descripcion ni presentacion", l, QStringLiteral("990009"), true, true,
                QString(), QStringLiteral("Cod: 990009"), QStringLiteral("$ 9.00"), false,
                QString());
        E::fila("inexistente", l, QStringLiteral("zzzz"), false, true, QString(), QString(),
                QString(), false, QString());
        // No price to show: as not found (see precioNoUtilizable).
        E::filaEn(E::Plataforma::SQLite, "precio que no es un numero", l, QStringLiteral("990011"),
                  false, true, QString(), QString(), QString(), false, QString());
    }
    void mostrar() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, lista);
        QFETCH(QString, id);
        QFETCH(QString, imagen);
        AjustesPrecio ajustes = erp->ajustesDemo();
        ajustes.mListaPrecios = lista;
        OperadorGuionado operador;

        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(erp->sesion(), ajustes, id);
        QVERIFY(presentacion.errores.isEmpty());
        QVERIFY(operador.mensajes().isEmpty());
        QTEST(presentacion.encontrado(), "encontrado");
        QTEST(presentacion.inexistente, "inexistente");
        if (!presentacion.encontrado())
            return;
        QCOMPARE(presentacion.filas.size(), 1);
        const FilaPresentacion& fila = presentacion.filas.first();
        QTEST(fila.descripcion, "descripcion");
        QTEST(fila.codigo, "codigo");
        QTEST(fila.precio, "precio");
        QTEST(fila.oferta, "oferta");
        QCOMPARE(fila.imagen, imagen.isEmpty() ? QString() : erp->carpetaImagenes() + imagen);
        QVERIFY(!fila.descripcionFallida);
    }

    // A price the ERP cannot give (no value, not a number, not finite, negative, beyond any
    // price) is no price: the row is left out, so the not-found display follows, with one log
    // line naming the article and the value. A large valid amount is shown to the cent.
    void precioNoUtilizable_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("valor");  // as written into the statement
        QTest::addColumn<QString>("motivo"); // empty: shown, as `precio`
        QTest::addColumn<QString>("precio");
        using E = ErpsDePrueba;
        E::fila("nulo", QStringLiteral("NULL"), QStringLiteral("sin valor"), QString());
        E::fila("negativo", QStringLiteral("-5"), QStringLiteral("negativo (\"-5"), QString());
        E::fila("grande y valido", QStringLiteral("99999999999.99"), QString(),
                QStringLiteral("$ 99,999,999,999.99"));
        E::filaEn(E::Plataforma::SQLite, "texto", QStringLiteral("'abc'"),
                  QStringLiteral("no es un número (\"abc\")"), QString());
        E::filaEn(E::Plataforma::SQLite, "infinito", QStringLiteral("9e999"),
                  QStringLiteral("no es un número finito"), QString());
        E::filaEn(E::Plataforma::SQLite, "enorme", QStringLiteral("1e30"),
                  QStringLiteral("fuera de rango"), QString());
        E::filaEn(E::Plataforma::PostgreSQL, "NaN", QStringLiteral("'NaN'"),
                  QStringLiteral("no es un número finito"), QString());
        E::filaEn(E::Plataforma::PostgreSQL, "enorme", QStringLiteral("10000000000000"),
                  QStringLiteral("fuera de rango"), QString());
    }
    void precioNoUtilizable() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        QSqlQuery sql(erp->erp());
        QVERIFY(sql.exec("DELETE FROM V_MA_ARTICULOS WHERE IdArticulo = '990020'"));
        QVERIFY2(sql.exec("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, "
                          "Precio1, Precio4) VALUES ('990020', 'Vela', 'UN', " +
                          valor + ", 0)"),
                 qPrintable(sql.lastError().text()));
        AjustesPrecio ajustes = erp->ajustesDemo();
        ajustes.mListaPrecios.clear();
        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(erp->sesion(), ajustes, QStringLiteral("990020"));
        QVERIFY(presentacion.errores.isEmpty());
        if (motivo.isEmpty()) {
            QCOMPARE(presentacion.filas.size(), 1);
            QTEST(presentacion.filas.first().precio, "precio");
            QVERIFY(presentacion.preciosNoUtilizables.isEmpty());
            return;
        }
        QVERIFY(presentacion.filas.isEmpty());
        QVERIFY(presentacion.inexistente);
        QCOMPARE(presentacion.preciosNoUtilizables.size(), 1);
        const QString linea = presentacion.preciosNoUtilizables.first();
        QVERIFY2(linea.startsWith("Precio no utilizable del articulo 990020: ") &&
                     linea.contains(motivo),
                 qPrintable(linea));
    }

    // The same on a PostgreSQL ERP whose price column is `double precision` or `text` (an ERP
    // of its own: the column's type changes under no prepared statement).
    void precioEnOtrosTipos_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("motivo"); // empty: shown, as `precio`
        QTest::addColumn<QString>("precio");
        const QString real = QStringLiteral("double precision");
        const QString texto = QStringLiteral("text");
        QTest::newRow("real NaN") << real << "'NaN'"
                                  << "no es un número finito" << QString();
        QTest::newRow("real infinito") << real << "'Infinity'"
                                       << "no es un número finito" << QString();
        QTest::newRow("real negativo") << real << "-5"
                                       << "negativo" << QString();
        QTest::newRow("real enorme") << real << "1e30"
                                     << "fuera de rango" << QString();
        QTest::newRow("real valido") << real << "1234.5" << QString() << "$ 1,234.50";
        QTest::newRow("texto") << texto << "'abc'"
                               << "no es un número" << QString();
        QTest::newRow("texto nulo") << texto << "NULL"
                                    << "sin valor" << QString();
        QTest::newRow("texto valido") << texto << "'1234.5'" << QString() << "$ 1,234.50";
    }
    void precioEnOtrosTipos() {
        if (!qEnvironmentVariableIsSet("VERIFICADOR_PG_PUERTO"))
            QSKIP("No PostgreSQL server in this run (VERIFICADOR_PG_*).");
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        ErpArticulos erp(ErpArticulos::Plataforma::PostgreSQL);
        QVERIFY2(erp.disponible(), qPrintable(erp.motivo()));
        QSqlQuery sql(erp.erp());
        QVERIFY2(sql.exec(QStringLiteral("ALTER TABLE V_MA_ARTICULOS ALTER COLUMN Precio1 TYPE %1 "
                                         "USING Precio1::%1")
                              .arg(tipo)),
                 qPrintable(sql.lastError().text()));
        QVERIFY2(sql.exec("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Precio1, "
                          "Precio4) VALUES ('990020', 'Vela', 'UN', " +
                          valor + ", 0)"),
                 qPrintable(sql.lastError().text()));
        AjustesPrecio ajustes = erp.ajustesDemo();
        ajustes.mListaPrecios.clear();
        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(erp.sesion(), ajustes, QStringLiteral("990020"));
        QVERIFY(presentacion.errores.isEmpty());
        if (motivo.isEmpty()) {
            QCOMPARE(presentacion.filas.size(), 1);
            QTEST(presentacion.filas.first().precio, "precio");
            return;
        }
        QVERIFY(presentacion.filas.isEmpty());
        QCOMPARE(presentacion.preciosNoUtilizables.size(), 1);
        QVERIFY2(presentacion.preciosNoUtilizables.first().contains(motivo),
                 qPrintable(presentacion.preciosNoUtilizables.first()));
    }

    // A Null description cannot be shown: the label keeps its text (empty), so the not-found
    // display follows, and the failure is there for the screen to report.
    void descripcionNula_data() {
        ErpsDePrueba::columnaPlataforma();
        ErpsDePrueba::fila("nula");
    }
    void descripcionNula() {
        ERP_DE_LA_FILA(erp, mErps);
        const PresentacionArticulo presentacion = PresentacionArticulo::Consultar(
            erp->sesion(), erp->ajustesDemo(), QStringLiteral("990010"));
        QCOMPARE(presentacion.filas.size(), 1);
        const FilaPresentacion& fila = presentacion.filas.first();
        QVERIFY(fila.descripcionFallida);
        QCOMPARE(fila.errores.size(), 1);
        QCOMPARE(fila.codigo, QStringLiteral("Cod: 990010"));
        QVERIFY(presentacion.inexistente);
    }

    // A blank identifier sends nothing; a price class naming no column is a failure kept for
    // the screen, which then shows the not-found display.
    void sinSentenciaYFallida_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("sentencias");
        QTest::addColumn<int>("errores");
        ErpsDePrueba::fila("blanco", QStringLiteral("   "), QStringLiteral("1"), 0, 0);
        ErpsDePrueba::fila("columna inexistente", QStringLiteral("990001"), QStringLiteral("9"), 1,
                           1);
    }
    void sinSentenciaYFallida() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, id);
        QFETCH(QString, clase);
        AjustesPrecio ajustes = erp->ajustesDemo();
        ajustes.mClasePrecio = clase;
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::Abortar);
        DB_Dll& sesion = erp->sesion();
        sesion.gLogErr = erp->carpetaImagenes() + QStringLiteral("TLERR.LOG");
        const qint64 antes = sesion.SentenciasEnviadas();
        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(sesion, ajustes, id);
        QTEST(int(sesion.SentenciasEnviadas() - antes), "sentencias");
        QTEST(int(presentacion.errores.size()), "errores");
        QVERIFY(!presentacion.encontrado());
        QVERIFY(presentacion.inexistente);
        sesion.gLogErr.clear();
    }

    void imagenBajoLaCarpetaDelPrograma_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("hallada");
        QTest::newRow("jpg") << "Imagenes/ImagenesWeb/123.jpg"
                             << " 123 " << true;
        QTest::newRow("carpetas en minusculas") << "imagenes/imagenesweb/123.JPG"
                                                << "123" << true;
        QTest::newRow("otro articulo") << "Imagenes/ImagenesWeb/1234.jpg"
                                       << "123" << false;
        QTest::newRow("otra extension") << "Imagenes/ImagenesWeb/123.png"
                                        << "123" << false;
    }
    void imagenBajoLaCarpetaDelPrograma() {
        QFETCH(QString, archivo);
        QFETCH(QString, id);
        QFETCH(bool, hallada);
        QTemporaryDir programa;
        qputenv("VERIFICADOR_CARPETA", programa.path().toUtf8());
        const QString ruta = programa.filePath(archivo);
        QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
        QFile imagen(ruta);
        QVERIFY(imagen.open(QIODevice::WriteOnly));
        imagen.close();
        const QString hallado =
            PresentacionArticulo::BuscarImagen(AjustesPrecio::rutaImagenesPorDefecto(), id);
        qunsetenv("VERIFICADOR_CARPETA");
        QCOMPARE(hallado, hallada ? ruta : QString());
    }
};

PRUEBA_SIN_VENTANAS(TstPresentacionArticulo)
#include "tst_presentacion_articulo.moc"
