#include "core/common/ErrorVerificador.h"
#include "core/pictures/ImagenesPublicidad.h"
#include "support/core/Prueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A 1x1 GIF whose only pixel has `color` (Qt reads GIF but does not write it).
QByteArray Gif(const QColor& color) {
    QByteArray gif = QByteArray::fromHex("47494638396101000100800000");
    gif += char(color.red());
    gif += char(color.green());
    gif += char(color.blue());
    gif += QByteArray::fromHex("0000002c000000000100010000020244010"
                               "03b");
    return gif;
}

void Escribir(const QString& ruta, const QByteArray& contenido) {
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

void Imagen(const QString& ruta, int lado, const QColor& color, const char* formato) {
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(color);
    QVERIFY(imagen.save(ruta, formato));
}

} // namespace

class TstImagenesPublicidad : public QObject {
    Q_OBJECT

    QTemporaryDir mRaiz;

    // A folder with the pictures a.jpg, b.gif, d.PNG, each different, and c.txt, which holds a
    // real PNG but does not count.
    QString CarpetaCatalogo(const QString& nombre) {
        const QString carpeta = mRaiz.filePath(nombre);
        QDir().mkpath(carpeta);
        Imagen(carpeta + "/a.jpg", 10, Qt::red, "JPG");
        Escribir(carpeta + "/b.gif", Gif(Qt::green));
        Imagen(carpeta + "/c.txt", 12, Qt::yellow, "PNG");
        Imagen(carpeta + "/d.PNG", 13, Qt::blue, "PNG");
        return carpeta;
    }

    // The pictures one call after another from position "1", as many as asked.
    QList<ImagenCargada> Sucesion(const QString& carpeta, int veces,
                                  QStringList* posiciones = nullptr) {
        gPosicionImagen.clear();
        QList<ImagenCargada> vistas;
        for (int i = 0; i < veces; ++i) {
            ImagenCargada img;
            SiguienteImagenPublicidad(img, carpeta);
            vistas.append(img);
            if (posiciones)
                posiciones->append(gPosicionImagen);
        }
        return vistas;
    }

private slots:
    void initTestCase() { QVERIFY(mRaiz.isValid()); }
    void init() { gPosicionImagen.clear(); }

    void archivoImagen_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("esImagen");
        QTest::newRow("jpg") << "a.jpg" << true;
        QTest::newRow("mayusculas") << "B.JPG" << true;
        QTest::newRow("png mixto") << "d.PnG" << true;
        QTest::newRow("gif") << "b.gif" << true;
        QTest::newRow("jpeg") << "foto.Jpeg" << true;
        QTest::newRow("sin punto") << "logopng" << true;
        QTest::newRow("solo final") << "gif" << true;
        QTest::newRow("txt") << "c.txt" << false;
        QTest::newRow("jpe") << "a.jpe" << false;
        QTest::newRow("copia") << "a.jpg.bak" << false;
        QTest::newRow("corto") << "pn" << false;
        QTest::newRow("vacio") << "" << false;
        QTest::newRow("bmp") << "a.bmp" << false;
    }
    void archivoImagen() {
        QFETCH(QString, nombre);
        QFETCH(bool, esImagen);
        QCOMPARE(EsArchivoImagen(nombre), esImagen);
    }

    // Successive calls cycle over the three pictures in the folder's own order; c.txt never
    // shows, and after the last picture the first comes back with the position at "2".
    void cicloDelCatalogo() {
        const QString carpeta = CarpetaCatalogo("ciclo");
        QStringList posiciones;
        const QList<ImagenCargada> cargadas = Sucesion(carpeta, 7, &posiciones);
        QCOMPARE(posiciones, QStringList({"2", "3", "4", "2", "3", "4", "2"}));
        QList<QImage> vistas;
        for (const ImagenCargada& cargada : cargadas) {
            QCOMPARE(cargada.imagen, QImage(cargada.ruta));
            QCOMPARE(QFileInfo(cargada.ruta).path(), carpeta);
            vistas.append(cargada.imagen);
        }

        QList<QImage> pendientes = {QImage(carpeta + "/a.jpg"), QImage(carpeta + "/b.gif"),
                                    QImage(carpeta + "/d.PNG")};
        for (const QImage& imagen : pendientes)
            QVERIFY(!imagen.isNull());
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(pendientes.removeOne(vistas[i]), qPrintable(QString::number(i)));
        }
        for (int i = 3; i < vistas.size(); ++i)
            QCOMPARE(vistas[i], vistas[i - 3]);
        QVERIFY(!vistas.contains(QImage(carpeta + "/c.txt")));
    }

    void posicionGuardada_data() {
        QTest::addColumn<QString>("posicion");
        QTest::addColumn<int>("vista");
        QTest::addColumn<QString>("siguiente");
        QTest::newRow("tercera") << "3" << 2 << "4";
        QTest::newRow("segunda") << "2" << 1 << "3";
        QTest::newRow("pasada del final") << "7" << 0 << "2";
        QTest::newRow("cero") << "0" << 0 << "2";
        QTest::newRow("texto") << "abc" << 0 << "2";
        QTest::newRow("fraccion") << "1.5" << 0 << "2";
        QTest::newRow("negativa") << "-1" << 0 << "2";
        QTest::newRow("vacia") << "" << 0 << "2";
        QTest::newRow("con blancos") << " 2 " << 1 << "3";
    }
    void posicionGuardada() {
        QFETCH(QString, posicion);
        QFETCH(int, vista);
        QFETCH(QString, siguiente);
        const QString carpeta = CarpetaCatalogo("posicion");
        const QList<ImagenCargada> orden = Sucesion(carpeta, 3);

        gPosicionImagen = posicion;
        ImagenCargada img;
        SiguienteImagenPublicidad(img, carpeta);
        QCOMPARE(img.ruta, orden[vista].ruta);
        QCOMPARE(img.imagen, orden[vista].imagen);
        QCOMPARE(gPosicionImagen, siguiente);
    }

    // Without a picture the holder keeps what it had, after four walks that leave "1".
    void sinImagenes_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("crear");
        QTest::addColumn<QStringList>("archivos");
        QTest::newRow("vacia") << "vacia" << true << QStringList();
        QTest::newRow("inexistente") << "no/existe" << false << QStringList();
        QTest::newRow("solo otros archivos") << "otros" << true << QStringList({"c.txt", "nota"});
        QTest::newRow("imagen oculta") << "oculta" << true << QStringList({".oculta.jpg"});
        QTest::newRow("texto vacio") << "" << false << QStringList();
    }
    void sinImagenes() {
        QFETCH(QString, carpeta);
        QFETCH(bool, crear);
        QFETCH(QStringList, archivos);
        const QString ruta = carpeta.isEmpty() ? QString() : mRaiz.filePath(carpeta);
        if (crear)
            QVERIFY(QDir().mkpath(ruta));
        for (const QString& archivo : archivos)
            Imagen(ruta + '/' + archivo, 5, Qt::cyan, "PNG");

        QImage previa(3, 3, QImage::Format_RGB32);
        previa.fill(Qt::magenta);
        ImagenCargada img{"previa.png", previa};
        gPosicionImagen = "2";
        SiguienteImagenPublicidad(img, ruta);
        QCOMPARE(img.ruta, QStringLiteral("previa.png"));
        QCOMPARE(img.imagen, previa);
        QCOMPARE(gPosicionImagen, QStringLiteral("1"));
    }

    // A file named like a picture that does not decode leaves the holder as it was, and the
    // position still moves on.
    void imagenIlegible() {
        const QString carpeta = mRaiz.filePath("ilegible");
        QVERIFY(QDir().mkpath(carpeta));
        Escribir(carpeta + "/rota.jpg", "esto no es un JPEG");
        QImage previa(2, 2, QImage::Format_RGB32);
        previa.fill(Qt::black);
        ImagenCargada img{"previa.png", previa};
        SiguienteImagenPublicidad(img, carpeta);
        QCOMPARE(img.ruta, QStringLiteral("previa.png"));
        QCOMPARE(img.imagen, previa);
        QCOMPARE(gPosicionImagen, QStringLiteral("2"));
    }

    // The folder is listed afresh on every call: a picture removed between two calls shifts the
    // ones after it.
    void carpetaCambiaEntreLlamadas() {
        const QString carpeta = CarpetaCatalogo("cambia");
        const QList<ImagenCargada> tres = Sucesion(carpeta, 3);

        gPosicionImagen = "2";
        QVERIFY(QFile::remove(tres[1].ruta));
        ImagenCargada img;
        SiguienteImagenPublicidad(img, carpeta);
        QCOMPARE(img.ruta, tres[2].ruta);
        QCOMPARE(gPosicionImagen, QStringLiteral("3"));
        SiguienteImagenPublicidad(img, carpeta);
        QCOMPARE(img.ruta, tres[0].ruta);
        QCOMPARE(gPosicionImagen, QStringLiteral("2"));
    }

    void carpetaPublicidad_data() {
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("nada") << QStringList() << "IMAGENES/IMAGENES_PUBLICIDAD";
        QTest::newRow("como en Windows")
            << QStringList({"Imagenes/Imagenes_Publicidad"}) << "Imagenes/Imagenes_Publicidad";
        QTest::newRow("solo la primera")
            << QStringList({"Imagenes/ImagenesWeb"}) << "Imagenes/IMAGENES_PUBLICIDAD";
    }
    // The folder is the one on disk whatever its letter case; creating makes only what is
    // missing.
    void carpetaPublicidad() {
        QFETCH(QStringList, existentes);
        QFETCH(QString, esperada);
        QTemporaryDir programa;
        qputenv("VERIFICADOR_CARPETA", programa.path().toUtf8());
        for (const QString& carpeta : existentes)
            QVERIFY(QDir(programa.path()).mkpath(carpeta));
        const QString ruta = programa.filePath(esperada);
        QCOMPARE(CarpetaPublicidad(), ruta);
        QCOMPARE(CrearCarpetaPublicidad(), ruta);
        QVERIFY(QFileInfo(ruta).isDir());
        QCOMPARE(QDir(programa.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        qunsetenv("VERIFICADOR_CARPETA");
    }

    // A level that cannot be created (a file stands in its place) is an error for the caller
    // to report.
    void carpetaImposible() {
        QTemporaryDir programa;
        qputenv("VERIFICADOR_CARPETA", programa.path().toUtf8());
        Escribir(programa.filePath("IMAGENES"), "un archivo");
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, CrearCarpetaPublicidad());
        QVERIFY(QFileInfo(programa.filePath("IMAGENES")).isFile());
        qunsetenv("VERIFICADOR_CARPETA");
    }
};

PRUEBA_SIN_VENTANAS(TstImagenesPublicidad)
#include "tst_imagenespublicidad.moc"
