// Layout of the kiosk screen in twips, picture fitting, background files and paths.
#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/screen/DisposicionPantalla.h"
#include "core/screen/EscalaImagen.h"
#include "core/screen/RecursosPantalla.h"
#include "support/core/Prueba.h"

#include <QTemporaryDir>
#include <QtTest>

using Elementos = DisposicionPantalla::Elementos;

class TstDisposicion : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mCarpeta;

    static void FijarCaja(QRectF& caja, const QList<int>& valores) {
        caja = QRectF(valores[0], valores[1], valores[2], valores[3]);
    }

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
    }

    // Left, top, width, height of description, price and code.
    void acomodar_data() {
        QTest::addColumn<QString>("medidas");
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<QList<int>>("descripcion");
        QTest::addColumn<QList<int>>("precio");
        QTest::addColumn<QList<int>>("codigo");
        QTest::newRow("1920 con imagen")
            << "1920x1080" << true << 28800.0 << QList<int>{3150, 11170, 22185, 1200}
            << QList<int>{3150, 12000, 22185, 3200} << QList<int>{3150, 14700, 22185, 500};
        QTest::newRow("1920 sin imagen")
            << "1920x1080" << false << 28800.0 << QList<int>{5880, 1000, 17070, 7700}
            << QList<int>{5880, 10300, 17070, 4600} << QList<int>{5880, 9100, 17070, 900};
        QTest::newRow("1280 con imagen")
            << "1280x1024" << true << 19200.0 << QList<int>{0, 8000, 19200, 880}
            << QList<int>{0, 9050, 19200, 3130} << QList<int>{0, 11780, 19200, 400};
        QTest::newRow("1280 sin imagen")
            << "1280x1024" << false << 19200.0 << QList<int>{1680, 510, 15840, 8865}
            << QList<int>{1680, 9000, 15840, 3810} << QList<int>{1680, 7500, 15840, 900};
        // Only the exact text selects the large layout.
        QTest::newRow("otra con imagen, ancho de pantalla")
            << " 1920x1080" << true << 28800.0 << QList<int>{0, 8000, 28800, 880}
            << QList<int>{0, 9050, 28800, 3130} << QList<int>{0, 11780, 28800, 400};
        QTest::newRow("vacia sin imagen")
            << "" << false << 28800.0 << QList<int>{1680, 510, 15840, 8865}
            << QList<int>{1680, 9000, 15840, 3810} << QList<int>{1680, 7500, 15840, 900};
    }
    void acomodar() {
        QFETCH(QString, medidas);
        QFETCH(bool, conImagen);
        QFETCH(double, ancho);
        QFETCH(QList<int>, descripcion);
        QFETCH(QList<int>, precio);
        QFETCH(QList<int>, codigo);
        Elementos e = DisposicionPantalla::Diseno();
        DisposicionPantalla::AcomodarDescripcion_Publicidad(e, medidas, conImagen, ancho);
        QRectF esperado;
        FijarCaja(esperado, descripcion);
        QCOMPARE(e.lblDescArticulo, esperado);
        FijarCaja(esperado, precio);
        QCOMPARE(e.lblPrecioArticulo, esperado);
        FijarCaja(esperado, codigo);
        QCOMPARE(e.lblCodigo, esperado);
    }

    // The code line sits at the bottom of the price box whatever its height was before.
    void codigoAlPieDelPrecio() {
        Elementos e = DisposicionPantalla::Diseno();
        e.lblCodigo = QRectF(1, 2, 3, 4000);
        DisposicionPantalla::AcomodarDescripcion_Publicidad(e, "1920x1080", true, 28800);
        QCOMPARE(e.lblCodigo.bottom(), e.lblPrecioArticulo.bottom());
    }

    // Screen in twips; then the welcome bar, the picture area and the code box.
    void redimension_data() {
        QTest::addColumn<QString>("medidas");
        QTest::addColumn<bool>("ofertas");
        QTest::addColumn<QSizeF>("pantalla");
        QTest::addColumn<QList<int>>("barra");
        QTest::addColumn<QList<int>>("imagen");
        QTest::addColumn<QList<int>>("codigo");
        QTest::addColumn<QSizeF>("holder"); // Image1 in picture mode
        // Label heights 1200 + 3200 + 500 and a bar of 840: 16200 - 5740 = 10460.
        QTest::newRow("1920x1080 ofertas")
            << "1920x1080" << true << QSizeF(28800, 16200) << QList<int>{0, 15360, 28800, 840}
            << QList<int>{7125, 80, 14650, 10460} << QList<int>{80, 15740, 2100, 380} << QSizeF();
        // Picture mode keeps the designed label heights (1200 + 3200 + 500).
        QTest::newRow("1920x1080 imagenes")
            << "1920x1080" << false << QSizeF(28800, 16200) << QList<int>{0, 15360, 28800, 840}
            << QList<int>{7125, 80, 14650, 10460} << QList<int>{80, 15740, 2100, 380}
            << QSizeF(14650, 10460);
        // 880 + 3130 + 400: 15360 - 840 - 4410 = 10110.
        QTest::newRow("1280x1024 ofertas")
            << "1280x1024" << true << QSizeF(19200, 15360) << QList<int>{0, 14520, 19200, 840}
            << QList<int>{4725, 80, 9850, 10110} << QList<int>{80, 14900, 2100, 380} << QSizeF();
        // A tall screen: the picture area is cut to 12000, after the holder took its size.
        QTest::newRow("alta") << "1920x1080" << false << QSizeF(28800, 24000)
                              << QList<int>{0, 23160, 28800, 840}
                              << QList<int>{7125, 80, 14650, 12000}
                              << QList<int>{80, 23540, 2100, 380} << QSizeF(14650, 18260);
    }
    void redimension() {
        QFETCH(QString, medidas);
        QFETCH(bool, ofertas);
        QFETCH(QSizeF, pantalla);
        QFETCH(QList<int>, barra);
        QFETCH(QList<int>, imagen);
        QFETCH(QList<int>, codigo);
        Elementos e = DisposicionPantalla::Diseno();
        int fallos = 0;
        QVERIFY(EjecutorPasos::ejecutar(
            DisposicionPantalla::PasosRedimension(e, pantalla, medidas, ofertas),
            [&](const ErrorVerificador&) {
                ++fallos;
                return EjecutorPasos::Accion::Seguir;
            }));
        QCOMPARE(fallos, 0);
        QRectF esperado;
        FijarCaja(esperado, barra);
        QCOMPARE(e.frmTexto, esperado);
        QCOMPARE(e.lblTexto.left(), 0.0);
        QCOMPARE(e.lblTexto.width(), pantalla.width());
        FijarCaja(esperado, imagen);
        QCOMPARE(e.Picture1, esperado);
        FijarCaja(esperado, codigo);
        QCOMPARE(e.txtCodigo, esperado);
        if (ofertas) {
            QCOMPARE(e.lblDescArticulo.height(), medidas == "1920x1080" ? 1200.0 : 880.0);
        } else {
            // The picture holder and the name panel take the area's size before its cut.
            QFETCH(QSizeF, holder);
            QCOMPARE(e.Image1.size(), holder);
            QCOMPARE(e.frmNombre.size(), holder);
            QCOMPARE(e.lblNombre.width(), holder.width());
        }
    }

    // Where the table puts the description above the bottom of the picture area, the area is
    // shortened to end 80 twips above it; the large layout never needs it.
    void areaImagenNoTapaDescripcion_data() {
        QTest::addColumn<QString>("medidas");
        QTest::addColumn<QSizeF>("pantalla");
        QTest::addColumn<double>("alto");
        QTest::newRow("1920") << "1920x1080" << QSizeF(28800, 16200) << 10460.0;
        QTest::newRow("1280") << "1280x1024" << QSizeF(19200, 15360) << 7840.0;
    }
    void areaImagenNoTapaDescripcion() {
        QFETCH(QString, medidas);
        QFETCH(QSizeF, pantalla);
        QFETCH(double, alto);
        Elementos e = DisposicionPantalla::Diseno();
        QVERIFY(EjecutorPasos::ejecutar(
            DisposicionPantalla::PasosRedimension(e, pantalla, medidas, true),
            EjecutorPasos::propagar()));
        DisposicionPantalla::AcomodarDescripcion_Publicidad(e, medidas, true, pantalla.width());
        QCOMPARE(e.Picture1.height(), alto);
        QVERIFY(e.Picture1.bottom() < e.lblDescArticulo.top());
    }

    // Off the designed screens the welcome text keeps clear of the code box, centred on the
    // bar; the out-of-service message keeps to the upper third, above the operator's box.
    void adaptadaYFueraDeServicio_data() {
        QTest::addColumn<QSizeF>("pantalla"); // twips, at 96 dpi 15 per pixel
        QTest::newRow("1366x768") << QSizeF(20490, 11520);
        QTest::newRow("1024x768") << QSizeF(15360, 11520);
        QTest::newRow("800x480") << QSizeF(12000, 7200);
        QTest::newRow("1080x1920") << QSizeF(16200, 28800);
    }
    void adaptadaYFueraDeServicio() {
        QFETCH(QSizeF, pantalla);
        Elementos e = DisposicionPantalla::Diseno();
        DisposicionPantalla::Adaptada(e, pantalla, "1920x1080",
                                      DisposicionPantalla::Contenido::Publicidad);
        // The welcome text's box lies in the bar's coordinates.
        const QRectF texto = e.lblTexto.translated(e.frmTexto.topLeft());
        QVERIFY(!texto.intersects(e.txtCodigo));
        QCOMPARE(texto.center().x(), pantalla.width() / 2);
        DisposicionPantalla::FueraDeServicio(e, pantalla);
        QVERIFY(e.lblDescArticulo.height() > 0);
        QVERIFY(e.lblDescArticulo.bottom() <=
                DisposicionPantalla::kAltoFueraDeServicio * pantalla.height());
    }

    // A screen smaller than the bar and labels: both heights of the picture area are
    // impossible and reported (380), and the resize goes on, so the code box is still placed.
    void pantallaDiminuta() {
        Elementos e = DisposicionPantalla::Diseno();
        QList<long> numeros;
        QVERIFY(EjecutorPasos::ejecutar(
            DisposicionPantalla::PasosRedimension(e, QSizeF(600, 450), "1280x1024", false),
            [&](const ErrorVerificador& error) {
                numeros << error.numero();
                return EjecutorPasos::Accion::Seguir;
            }));
        QCOMPARE(numeros, (QList<long>{380, 380}));
        QCOMPARE(e.txtCodigo.topLeft(), QPointF(80, 450 - 380 - 80));
    }

    void aPixeles_data() {
        QTest::addColumn<QRectF>("twips");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QRect>("pixeles");
        QTest::newRow("96 dpi") << QRectF(3150, 11170, 22185, 1200) << 96.0
                                << QRect(210, 745, 1479, 80);
        QTest::newRow("pantalla entera")
            << QRectF(0, 0, 28800, 16200) << 96.0 << QRect(0, 0, 1920, 1080);
        QTest::newRow("120 dpi") << QRectF(1440, 1440, 2880, 720) << 120.0
                                 << QRect(120, 120, 240, 60);
        // Touching boxes stay touching after rounding.
        QTest::newRow("bordes") << QRectF(7, 7, 7, 7) << 96.0 << QRect(0, 0, 1, 1);
    }
    void aPixeles() {
        QFETCH(QRectF, twips);
        QFETCH(double, dpi);
        QFETCH(QRect, pixeles);
        QCOMPARE(DisposicionPantalla::aPixeles(twips, dpi, dpi), pixeles);
        QCOMPARE(DisposicionPantalla::aTwips(1920, 96), 28800.0);
    }

    // Fitting: picture and box in twips, the new size and where it is painted, all computed
    // in single precision (the values differ from double precision in the last digits).
    void calcularEscala_data() {
        QTest::addColumn<float>("ancho");
        QTest::addColumn<float>("alto");
        QTest::addColumn<float>("anchoCaja");
        QTest::addColumn<float>("altoCaja");
        QTest::addColumn<float>("nuevoAncho");
        QTest::addColumn<float>("nuevoAlto");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::newRow("mas chica, no se agranda")
            << 400.f << 300.f << 9000.f << 6000.f << 400.f << 300.f << 4300.f << 2850.f;
        QTest::newRow("ancho primero, luego alto")
            << 12000.f << 9000.f << 9000.f << 6000.f << 8000.f << 6000.f << 500.f << 0.f;
        QTest::newRow("cuadrada reduce el ancho")
            << 12000.f << 12000.f << 9000.f << 6000.f << 6000.f << 6000.f << 1500.f << 0.f;
        QTest::newRow("alta reduce el alto")
            << 9000.f << 12000.f << 9000.f << 6000.f << 4500.f << 6000.f << 2250.f << 0.f;
        QTest::newRow("solo el ancho excede")
            << 10000.f << 3000.f << 9000.f << 6000.f << 9000.f << 2700.f << 0.f << 1650.f;
        QTest::newRow("solo el alto excede")
            << 1234.f << 4321.f << 1000.f << 1000.f << 285.582062f << 1000.f << 357.208984f << 0.f;
        QTest::newRow("precision simple")
            << 7777.f << 3333.f << 1111.f << 999.f << 1111.f << 476.142853f << 0.f << 261.428589f;
        QTest::newRow("800x600 a 96 dpi") << 12000.1895f << 9000.f << 9850.f << 7840.f << 9850.f
                                          << 7387.38379f << 0.f << 226.308105f;
        QTest::newRow("justa") << 9000.f << 6000.f << 9000.f << 6000.f << 9000.f << 6000.f << 0.f
                               << 0.f;
        QTest::newRow("caja sin lugar")
            << 100.f << 100.f << 0.f << 600.f << 0.f << 0.f << 0.f << 300.f;
    }
    void calcularEscala() {
        QFETCH(float, ancho);
        QFETCH(float, alto);
        QFETCH(float, anchoCaja);
        QFETCH(float, altoCaja);
        QFETCH(float, nuevoAncho);
        QFETCH(float, nuevoAlto);
        QFETCH(float, x);
        QFETCH(float, y);
        // Compared as doubles: exact to the float, where a float comparison would be fuzzy.
        const QSizeF nuevo = EscalaImagen::CalcularEscala(ancho, alto, anchoCaja, altoCaja);
        QCOMPARE(nuevo.width(), double(nuevoAncho));
        QCOMPARE(nuevo.height(), double(nuevoAlto));
        const QRectF ubicacion =
            EscalaImagen::Ubicacion(QSizeF(ancho, alto), QSizeF(anchoCaja, altoCaja));
        QCOMPARE(ubicacion, QRectF(x, y, nuevoAncho, nuevoAlto));
    }

    // A picture painted at its own size keeps it in pixels, wherever it is centred.
    void enPixeles_data() {
        QTest::addColumn<QRectF>("lugar");
        QTest::addColumn<QRect>("pixeles");
        QTest::newRow("800 px centrada")
            << QRectF(1327.4052, 975, 12000.1895, 9000) << QRect(88, 65, 800, 600);
        QTest::newRow("medio pixel") << QRectF(7.5, 22.5, 15, 15) << QRect(1, 2, 1, 1);
    }
    void enPixeles() {
        QFETCH(QRectF, lugar);
        QFETCH(QRect, pixeles);
        QCOMPARE(EscalaImagen::EnPixeles(lugar, 96, 96), pixeles);
    }

    void reducirLado() {
        float lado = 0, otro = 50;
        EscalaImagen::ReducirLado(lado, otro, 10);
        QCOMPARE(lado, -10.f);
        QCOMPARE(otro, 0.f);
    }

    void tamanoEnTwips_data() {
        QTest::addColumn<QSize>("pixeles");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<float>("ancho");
        QTest::addColumn<float>("alto");
        // Whole HIMETRIC units: 800 px is 21167 HIMETRIC, not exactly 12000 twips.
        QTest::newRow("800x600") << QSize(800, 600) << 96.0 << 12000.1895f << 9000.f;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 96.0 << 28800.f << 16200.f;
        QTest::newRow("333x1") << QSize(333, 1) << 96.0 << 4995.2124f << 14.7401571f;
        QTest::newRow("120 dpi") << QSize(120, 240) << 120.0 << 1440.f << 2880.f;
    }
    void tamanoEnTwips() {
        QFETCH(QSize, pixeles);
        QFETCH(double, dpi);
        QFETCH(float, ancho);
        QFETCH(float, alto);
        const QSizeF twips = EscalaImagen::TamanoEnTwips(pixeles, dpi, dpi);
        QCOMPARE(twips.width(), double(ancho));
        QCOMPARE(twips.height(), double(alto));
    }

    void archivoFondo_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("medidas");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("logo grande") << "Logo"
                                     << "1920x1080"
                                     << "FDO_LOGO.jpg";
        QTest::newRow("bienvenidos grande") << "Bienvenidos"
                                            << "1920x1080"
                                            << "FDO_BIENVENIDOS.jpg";
        QTest::newRow("sin imagen grande") << "Sin_Imagen"
                                           << "1920x1080"
                                           << "FDO_SIN_IMAGEN.jpg";
        QTest::newRow("con imagen grande") << "Con_Imagen"
                                           << "1920x1080"
                                           << "FDO_CON_IMAGEN.jpg";
        QTest::newRow("logo") << "Logo"
                              << "1280x1024"
                              << "FDO_LOGO_1280x1024.jpg";
        QTest::newRow("bienvenidos") << "Bienvenidos"
                                     << ""
                                     << "FDO_BIENVENIDOS_1280x1024.jpg";
        QTest::newRow("sin imagen") << "Sin_Imagen"
                                    << "800x600"
                                    << "FDO_SIN_IMAGEN_1280x1024.jpg";
        QTest::newRow("con imagen minusculas") << "Con_Imagen"
                                               << "1920X1080"
                                               << "FDO_CON_IMAGEN_1280x1024.jpg";
        QTest::newRow("clave desconocida") << "logo"
                                           << "1920x1080"
                                           << "";
    }
    void archivoFondo() {
        QFETCH(QString, clave);
        QFETCH(QString, medidas);
        QFETCH(QString, archivo);
        QCOMPARE(RecursosPantalla::ArchivoFondo(clave, medidas), archivo);
    }

    void rutaFondo() {
        const QString programa = mCarpeta.path() + "/";
        QCOMPARE(
            RecursosPantalla::RutaFondo(programa, "Imagenes\\ImagenesWeb\\", "Logo", "1280x1024"),
            programa + "Imagenes/ImagenesWeb/FDO_LOGO_1280x1024.jpg");
        QCOMPARE(RecursosPantalla::RutaFondo(programa, "", "Logo", "1280x1024"), QString());
        QCOMPARE(RecursosPantalla::RutaFondo(programa, "Fotos", "Otra", "1920x1080"), QString());
    }

    void resolverRuta_data() {
        const QString programa = mCarpeta.path() + "/";
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("dos caracteres") << "ab"
                                        << "";
        QTest::newRow("vacia") << ""
                               << "";
        QTest::newRow("carpeta absoluta windows") << "C:\\Fotos"
                                                  << "C:/Fotos/";
        QTest::newRow("carpeta absoluta") << "/srv/fotos"
                                          << "/srv/fotos/";
        QTest::newRow("red") << "\\\\servidor\\fotos"
                             << "//servidor/fotos/";
        QTest::newRow("archivo relativo") << "logo.jpg" << programa + "logo.jpg";
        QTest::newRow("archivo absoluto") << "/srv/logo.jpg"
                                          << "/srv/logo.jpg";
        QTest::newRow("carpeta relativa")
            << "Imagenes\\ImagenesWeb\\" << programa + "Imagenes/ImagenesWeb/";
        // A leading dot is no file extension: still a folder.
        QTest::newRow("punto inicial") << ".fotos" << programa + ".fotos/";
    }
    void resolverRuta() {
        QFETCH(QString, ruta);
        QFETCH(QString, resultado);
        QCOMPARE(RecursosPantalla::ResolverRuta(ruta), resultado);
    }

    void skin_data() {
        QTest::addColumn<QString>("ini"); // "Styles" line of the session's section, or none
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("archivoIni");
        QTest::newRow("sin archivo") << QString() << 1 << "Styles\\Vista.cjstyles"
                                     << "";
        QTest::newRow("2") << "2" << 2 << "Styles\\WinXP.Luna.cjstyles"
                           << "";
        QTest::newRow("3") << "3" << 3 << "Styles\\WinXP.Royale.cjstyles"
                           << "";
        QTest::newRow("4") << "4" << 4 << "Styles\\iTunes"
                           << "Normalitunes.ini";
        QTest::newRow("7") << "7" << 7 << "Styles\\Office2007.cjstyles"
                           << "";
        QTest::newRow("0") << "0" << 0 << "Styles\\Office2007.cjstyles"
                           << "";
    }
    void skin() {
        QFETCH(QString, ini);
        QFETCH(int, estilo);
        QFETCH(QString, ruta);
        QFETCH(QString, archivoIni);
        const QString archivo = mCarpeta.filePath("cn000pr.ini");
        QFile::remove(archivo);
        if (!ini.isNull()) {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("[%1Styles]\r\nStyles=%2\r\n").arg(IdentidadSesion(), ini).toUtf8());
            f.flush();
            // Each row's file gets its own time, so the INI reader cannot take it for the last.
            static int fila = 0;
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(++fila),
                                  QFileDevice::FileModificationTime));
        }
        QCOMPARE(int(RecursosPantalla::LeerEstilo()), estilo);
        const RecursosPantalla::Skin skin = RecursosPantalla::SkinDe(estilo);
        QCOMPARE(skin.ruta, mCarpeta.path() + "/" + ruta);
        QCOMPARE(skin.archivoIni, archivoIni);
    }

    void skinNoNumerico_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("numero");
        QTest::newRow("texto") << "azul" << 13;
        QTest::newRow("desborda 16 bits") << "40000" << 6;
    }
    void skinNoNumerico() {
        QFETCH(QString, ini);
        QFETCH(int, numero);
        QFile f(mCarpeta.filePath("cn000pr.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString("[%1Styles]\nStyles=%2\n").arg(IdentidadSesion(), ini).toUtf8());
        f.close();
        try {
            RecursosPantalla::LeerEstilo();
            QFAIL("a skin number that is not one must fail");
        } catch (const ErrorVerificador& error) {
            QCOMPARE(error.numero(), long(numero));
        }
        QFile::remove(f.fileName());
    }
};

PRUEBA_SIN_VENTANAS(TstDisposicion)
#include "tst_disposicion.moc"
