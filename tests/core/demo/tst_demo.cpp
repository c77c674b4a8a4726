#include "ComprobacionesDemo.h"
#include "core/shopper/AjustesVoz.h"
#include "support/core/DemoTemporal.h"
#include "support/core/Prueba.h"

#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

using namespace ComprobacionesDemo;

namespace {

// A GS1 number is valid when its digits, weighted 1, 3, 1, 3... from the right (the check
// digit weighs 1), add up to a multiple of ten.
bool gtinValido(const QString& codigo, int largo) {
    if (codigo.size() != largo)
        return false;
    int suma = 0;
    for (int i = 0; i < largo; ++i) {
        const QChar c = codigo.at(largo - 1 - i);
        if (!c.isDigit())
            return false;
        suma += c.digitValue() * (i % 2 ? 3 : 1);
    }
    return suma % 10 == 0;
}

} // namespace

class TstDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mDemo = std::make_unique<DemoTemporal>(200, true, true); }
    void cleanupTestCase() { mDemo.reset(); }

    void objetosConSusColumnas_data() { datosObjetos(); }
    void objetosConSusColumnas() { objetoConSusColumnas(mDemo->erp(), mDemo->estadisticas()); }

    // The lookup's columns: one article for each, found by plain SQL and by nothing else.
    void articuloPorCadaColumnaBuscada_data() { datosColumnasBuscadas(); }
    void articuloPorCadaColumnaBuscada() { articuloPorColumna(mDemo->erp()); }

    void busquedasUsanIndice_data() { datosColumnasBuscadas(); }
    void busquedasUsanIndice() {
        QFETCH(QString, columna);
        const auto plan = FilasSql(
            mDemo->erp(),
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM V_MA_ARTICULOS WHERE %1 = '7790001'")
                .arg(columna));
        QVERIFY(!plan.isEmpty());
        const QString detalle = plan.first().last();
        QVERIFY2(detalle.contains(QLatin1String("USING INDEX")) ||
                     detalle.contains(QLatin1String("USING PRIMARY KEY")),
                 qPrintable(detalle));
    }

    // Text compares as under SQL Server's default collation, also through the indexes.
    void textoSinDistinguirMayusculas_data() { datosTexto(); }
    void textoSinDistinguirMayusculas() {
        ComprobacionesDemo::textoSinDistinguirMayusculas(mDemo->erp());
    }

    void codigosConDigitoDeControl() {
        const auto codigos = FilasSql(
            mDemo->erp(), QStringLiteral("SELECT CodigoBarra, CodigoBarraDUN, CodigoBarra1, "
                                         "CodigoBarra2, CodigoBarra3, CodigoBarra4 FROM "
                                         "V_MA_ARTICULOS"));
        QSet<QString> vistos;
        int dun = 0;
        for (const QStringList& articulo : codigos) {
            for (int i = 0; i < articulo.size(); ++i) {
                const QString& codigo = articulo.at(i);
                if (codigo.isEmpty())
                    continue;
                QVERIFY2(gtinValido(codigo, i == 1 ? 14 : 13), qPrintable(codigo));
                QVERIFY2(!vistos.contains(codigo), qPrintable("repeated " + codigo));
                vistos.insert(codigo);
                dun += i == 1;
            }
        }
        // Boxes on most articles, alternative codes on some.
        QVERIFY(dun > codigos.size() / 2);
        QVERIFY(vistos.size() > codigos.size() * 2);
    }

    // The kiosk's own settings select columns and rows that exist: the offers pass of the
    // rotation, built from them, shows about one article in ten, each cheaper than usual.
    void ajustesDelQuioscoCoherentes() {
        QSqlDatabase erp = mDemo->erp();
        const auto ajuste = [&](const char* clave) {
            return valor(erp,
                         QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'")
                             .arg(QLatin1String(clave)))
                .trimmed();
        };
        QCOMPARE(ajuste("Verificaoferta"), QStringLiteral("SI"));
        QCOMPARE(ajuste("Verificador_Medidas"), QStringLiteral("1920x1080"));
        // The demo speaks its prices with the default voice and speed.
        const AjustesVoz voz =
            AjustesVoz::Leer([&](const QString& clave) { return ajuste(qPrintable(clave)); });
        QVERIFY(voz.mActiva);
        QCOMPARE(voz.mVoz, AjustesVoz::vozPorDefecto());
        QCOMPARE(voz.mVelocidad, AjustesVoz::kVelocidadPorDefecto);
        const QString oferta = QStringLiteral("Precio") + ajuste("CLASEPRECIOOFERTA");
        const QString venta = QStringLiteral("Precio") + ajuste("ClaseDePrecioDefault");
        const auto ofertas = FilasSql(
            erp, QStringLiteral("SELECT b.%1, b.%2, a.descripcion FROM V_MA_ARTICULOS a INNER "
                                "JOIN v_ma_precios b ON a.idarticulo = b.idarticulo AND "
                                "b.idlista = %3 WHERE b.%1 > 0 ORDER BY a.idarticulo")
                     .arg(oferta, venta, LiteralSql(ajuste("Gour_ListaPR"))));
        QCOMPARE(ofertas.size(), 20);
        for (const QStringList& fila : ofertas) {
            QVERIFY2(fila.at(0).toDouble() < fila.at(1).toDouble(), qPrintable(fila.join('|')));
            QVERIFY(!fila.at(2).isEmpty());
        }
        QCOMPARE(valor(erp, "SELECT COUNT(*) FROM v_ma_precios"), QStringLiteral("200"));
        QCOMPARE(valor(erp, QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE %1 IS NULL "
                                           "OR %1 <= 0")
                                .arg(venta)),
                 QStringLiteral("0"));
    }

    void usuarioDemoConClaveCodificada() {
        ComprobacionesDemo::usuarioDemoConClaveCodificada(mDemo->erp());
    }

    void estadisticasConSusClaves_data() { datosEstadisticas(); }
    void estadisticasConSusClaves() {
        ComprobacionesDemo::estadisticasConSusClaves(mDemo->estadisticas());
    }

    // Backgrounds in both layouts, with plain space where the kiosk writes its labels (the
    // label boxes of each layout, in twips).
    void fondosConEspacioParaEtiquetas_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QList<QRect>>("etiquetas");
        const QSize grande(1920, 1080);
        const QSize pequena(1280, 1024);
        QTest::newRow("logo") << "FDO_LOGO.jpg" << grande << QList<QRect>{};
        QTest::newRow("logo 1280") << "FDO_LOGO_1280x1024.jpg" << pequena << QList<QRect>{};
        QTest::newRow("bienvenidos") << "FDO_BIENVENIDOS.jpg" << grande << QList<QRect>{};
        QTest::newRow("bienvenidos 1280")
            << "FDO_BIENVENIDOS_1280x1024.jpg" << pequena << QList<QRect>{};
        QTest::newRow("sin imagen")
            << "FDO_SIN_IMAGEN.jpg" << grande
            << QList<QRect>{
                   {5880, 9100, 17070, 900}, {5880, 1000, 17070, 7700}, {5880, 10300, 17070, 4600}};
        QTest::newRow("sin imagen 1280")
            << "FDO_SIN_IMAGEN_1280x1024.jpg" << pequena
            << QList<QRect>{
                   {1680, 7500, 15840, 900}, {1680, 510, 15840, 8865}, {1680, 9000, 15840, 3810}};
        QTest::newRow("con imagen")
            << "FDO_CON_IMAGEN.jpg" << grande
            << QList<QRect>{{3150, 11170, 22185, 1200}, {3150, 12000, 22185, 3200}};
        QTest::newRow("con imagen 1280")
            << "FDO_CON_IMAGEN_1280x1024.jpg" << pequena
            << QList<QRect>{{0, 8000, 19200, 880}, {0, 9050, 19200, 3130}};
    }
    void fondosConEspacioParaEtiquetas() {
        QFETCH(QString, archivo);
        QFETCH(QSize, tamano);
        QFETCH(QList<QRect>, etiquetas);
        const QImage fondo(mDemo->carpeta() + "Imagenes/ImagenesWeb/" + archivo);
        QCOMPARE(fondo.size(), tamano);
        // A picture, not a plain colour.
        QVERIFY(dispersion(fondo, fondo.rect()) > 20);
        for (const QRect& twips : etiquetas) {
            // Text is centred in its box: a few pixels at the box's ends do not matter.
            const QRect caja =
                QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15)
                    .adjusted(12, 2, -12, -2);
            QVERIFY2(dispersion(fondo, caja) < 3, qPrintable(archivo));
        }
    }

    // About half the articles have a picture named after them, mostly JPEG, a few bitmaps.
    void imagenesDeArticulos() {
        const QDir carpeta(mDemo->carpeta() + "Imagenes/ImagenesWeb");
        const auto articulos = FilasSql(mDemo->erp(), "SELECT IdArticulo FROM V_MA_ARTICULOS");
        int jpg = 0;
        int bmp = 0;
        for (const QStringList& articulo : articulos) {
            const QString id = articulo.first();
            const bool hayJpg = carpeta.exists(id + ".jpg");
            const bool hayBmp = carpeta.exists(id + ".bmp");
            QVERIFY(!(hayJpg && hayBmp));
            if (hayJpg || hayBmp) {
                const QImage imagen(carpeta.filePath(id + (hayJpg ? ".jpg" : ".bmp")));
                QVERIFY2(imagen.width() >= 400 && imagen.width() == imagen.height(),
                         qPrintable(id));
                QVERIFY(dispersion(imagen, imagen.rect()) > 20);
            }
            jpg += hayJpg;
            bmp += hayBmp;
        }
        QCOMPARE(jpg + bmp, int(articulos.size()) / 2);
        QVERIFY(bmp > 0 && bmp < jpg / 4);
        // Nothing but the articles' pictures, the eight backgrounds and the logo.
        QCOMPARE(carpeta.entryList(QDir::Files).size(), jpg + bmp + 9);
    }

    void logoYPublicidad_data() {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("logo") << "Imagenes/ImagenesWeb/logo.jpg";
        QTest::newRow("ofertas") << "IMAGENES/IMAGENES_PUBLICIDAD/ofertas-de-la-semana.jpg";
        QTest::newRow("frescos") << "IMAGENES/IMAGENES_PUBLICIDAD/frutas-y-verduras.jpg";
        QTest::newRow("lacteos") << "IMAGENES/IMAGENES_PUBLICIDAD/martes-de-lacteos.jpg";
    }
    void logoYPublicidad() {
        QFETCH(QString, archivo);
        const QImage imagen(mDemo->carpeta() + archivo);
        QVERIFY2(!imagen.isNull(), qPrintable(archivo));
        QVERIFY(imagen.width() >= 800);
        QVERIFY(dispersion(imagen, imagen.rect()) > 20);
    }

    void archivoDelEquipo() {
        QSettings ini(mDemo->carpeta() + "cn000pr.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("Verificador/TiempoDescarga").toString(), QStringLiteral("30"));
        QVERIFY(ini.contains("Verificador/Impresora"));
        QCOMPARE(ini.value(IdentidadSesion() + "Styles/Styles").toString(), QStringLiteral("1"));
        // Prices in the store's format whatever the session's locale.
        QCOMPARE(ini.value("Verificador/Regional").toString(), QStringLiteral("es_AR"));
    }

private:
    // Standard deviation of the grey level inside `caja`.
    static double dispersion(const QImage& imagen, const QRect& caja) {
        double suma = 0;
        double cuadrados = 0;
        qint64 n = 0;
        for (int y = caja.top(); y <= caja.bottom(); y += 2) {
            for (int x = caja.left(); x <= caja.right(); x += 2) {
                const int gris = qGray(imagen.pixel(x, y));
                suma += gris;
                cuadrados += double(gris) * gris;
                ++n;
            }
        }
        const double media = suma / double(n);
        return std::sqrt(cuadrados / double(n) - media * media);
    }

    std::unique_ptr<DemoTemporal> mDemo;
};

PRUEBA_CON_PANTALLA(TstDemo)
#include "tst_demo.moc"
