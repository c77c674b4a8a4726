// Decoding pictures at their painted size, the cache over it, and the display wait.
#include "core/common/ErrorVerificador.h"
#include "core/screen/CacheImagenes.h"
#include "core/screen/Espera.h"
#include "support/core/ImagenDeclarada.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A picture with detail in it, so that a wrong decode or scale shows in the pixels.
QImage Dibujo(QSize tamano, QColor color) {
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(color);
    QPainter pintor(&imagen);
    pintor.setPen(QPen(Qt::black, 3));
    for (int i = 0; i < tamano.width(); i += 37)
        pintor.drawLine(i, 0, tamano.width() - i, tamano.height());
    pintor.drawEllipse(QRect(QPoint(0, 0), tamano / 2));
    return imagen;
}

QByteArray Jpeg(QSize tamano, QColor color) {
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    Dibujo(tamano, color).save(&buffer, "JPG", 90);
    return datos;
}

// The JPEG with the frame size of its header changed: a file that claims to be huge.
QByteArray ConTamanoDeclarado(QByteArray jpeg, int ancho, int alto) {
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(alto >> 8);
            jpeg[i + 6] = char(alto & 0xFF);
            jpeg[i + 7] = char(ancho >> 8);
            jpeg[i + 8] = char(ancho & 0xFF);
            return jpeg;
        }
    }
    return {};
}

} // namespace

class TstImagenes : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mCarpeta;

    QString Escribir(const QString& nombre, const QByteArray& datos) {
        const QString ruta = mCarpeta.filePath(nombre);
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        archivo.write(datos);
        return ruta;
    }

private slots:
    void initTestCase() { QVERIFY(mCarpeta.isValid()); }

    // Whatever the cache returns equals decoding the file afresh, and a second request for
    // an unchanged file decodes nothing.
    void igualQueDecodificar_data() {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("destino");
        QTest::newRow("fondo estirado") << QSize(1920, 1080) << QSize(1280, 1024);
        QTest::newRow("fondo a su tamano") << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("agrandada") << QSize(320, 200) << QSize(1920, 1080);
        QTest::newRow("foto reducida") << QSize(800, 600) << QSize(656, 492);
    }
    void igualQueDecodificar() {
        QFETCH(QSize, original);
        QFETCH(QSize, destino);
        const QString ruta = Escribir("fondo.jpg", Jpeg(original, Qt::darkCyan));
        CacheImagenes cache;
        QCOMPARE(cache.Tamano(ruta), original);
        const QImage primera = cache.Imagen(ruta, destino);
        const QImage segunda = cache.Imagen(ruta, destino);
        QCOMPARE(cache.Decodificaciones(), 1);
        QCOMPARE(primera.size(), destino);
        QCOMPARE(segunda, CacheImagenes::Decodificar(ruta, destino));
    }

    // A file rewritten (another size or time) is decoded again and shows the new picture.
    void archivoCambiado() {
        const QString ruta = Escribir("cambia.jpg", Jpeg(QSize(400, 300), Qt::red));
        CacheImagenes cache;
        const QImage roja = cache.Imagen(ruta, QSize(200, 150));
        Escribir("cambia.jpg", Jpeg(QSize(400, 300), Qt::blue));
        // Same size in bytes is possible; the modification time tells them apart.
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        QVERIFY(archivo.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
        archivo.close();
        const QImage azul = cache.Imagen(ruta, QSize(200, 150));
        QCOMPARE(cache.Decodificaciones(), 2);
        QVERIFY(azul != roja);
        QCOMPARE(azul, CacheImagenes::Decodificar(ruta, QSize(200, 150)));
        QVERIFY(qBlue(azul.pixel(190, 10)) > 200);
    }

    // Memory stays within the limit: the least recently used pictures go first.
    void limiteDeMemoria() {
        const QSize destino(100, 100); // 40,000 bytes each
        CacheImagenes cache(100000);
        QStringList rutas;
        for (int i = 0; i < 5; ++i)
            rutas << Escribir(QString("f%1.jpg").arg(i),
                              Jpeg(QSize(120, 90), QColor(i * 50, 0, 0)));
        cache.Imagen(rutas[0], destino);
        cache.Imagen(rutas[1], destino);
        cache.Imagen(rutas[0], destino); // the first is now the most recent
        cache.Imagen(rutas[2], destino); // pushes the second out
        QVERIFY(cache.BytesEnUso() <= 100000);
        QCOMPARE(cache.Decodificaciones(), 3);
        cache.Imagen(rutas[0], destino);
        QCOMPARE(cache.Decodificaciones(), 3);
        cache.Imagen(rutas[1], destino);
        QCOMPARE(cache.Decodificaciones(), 4);
        for (const QString& ruta : rutas)
            cache.Imagen(ruta, destino);
        QVERIFY(cache.BytesEnUso() <= 100000);
    }

    // Bad files are reported with the picture errors, never a crash.
    void archivosMalos_data() {
        QTest::addColumn<QByteArray>("datos"); // empty name: no file at all
        QTest::addColumn<bool>("existe");
        QTest::addColumn<long>("numero");
        QTest::newRow("no existe") << QByteArray() << false << 53L;
        QTest::newRow("cero bytes") << QByteArray() << true << 481L;
        QTest::newRow("no es imagen") << QByteArray("esto no es un JPEG") << true << 481L;
        QTest::newRow("cabecera cortada") << Jpeg(QSize(64, 64), Qt::red).left(12) << true << 481L;
    }
    void archivosMalos() {
        QFETCH(QByteArray, datos);
        QFETCH(bool, existe);
        QFETCH(long, numero);
        const QString ruta = mCarpeta.filePath("mala.jpg");
        QFile::remove(ruta);
        if (existe)
            Escribir("mala.jpg", datos);
        CacheImagenes cache;
        for (int intento = 0; intento < 2; ++intento) {
            try {
                cache.Imagen(ruta, QSize(100, 100));
                QFAIL("a bad picture must be reported");
            } catch (const ErrorVerificador& error) {
                QCOMPARE(error.numero(), numero);
                QVERIFY(error.descripcion().contains(ruta));
            }
        }
        QCOMPARE(cache.Decodificaciones(), 0);
    }

    // A truncated picture whose header is whole decodes what there is.
    void truncada() {
        const QByteArray entera = Jpeg(QSize(640, 480), Qt::yellow);
        const QString ruta = Escribir("truncada.jpg", entera.left(entera.size() / 2));
        CacheImagenes cache;
        QCOMPARE(cache.Tamano(ruta), QSize(640, 480));
        QCOMPARE(cache.Imagen(ruta, QSize(320, 240)).size(), QSize(320, 240));
    }

    // A file within the pixel budget but far larger than its place is reduced while decoding:
    // it never needs the 144 MB a full decode would.
    void grande() {
        const QByteArray jpeg = ConTamanoDeclarado(Jpeg(QSize(256, 256), Qt::green), 6000, 6000);
        QVERIFY(!jpeg.isEmpty());
        const QString ruta = Escribir("grande.jpg", jpeg);
        CacheImagenes cache;
        QCOMPARE(cache.Tamano(ruta), QSize(6000, 6000));
        const QImage imagen = cache.Imagen(ruta, QSize(656, 656));
        QCOMPARE(imagen.size(), QSize(656, 656));
        QVERIFY(cache.BytesEnUso() < 4 * 1024 * 1024);
    }

    // A header that declares more pixels than the budget is refused before anything is
    // decoded, whatever size it would be painted at; through the screen's calls it is said
    // once per version of the file and never raised.
    void presupuestoDePixeles_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("jpeg de 36 millones")
            << ConTamanoDeclarado(Jpeg(QSize(64, 64), Qt::red), 6000, 6000) << true;
        QTest::newRow("jpeg de 49 millones")
            << ConTamanoDeclarado(Jpeg(QSize(64, 64), Qt::red), 7000, 7000) << false;
        QTest::newRow("jpeg de 400 millones")
            << ConTamanoDeclarado(Jpeg(QSize(256, 256), Qt::green), 20000, 20000) << false;
        QTest::newRow("png de 900 millones") << PngConTamanoDeclarado(30000, 30000) << false;
        QTest::newRow("png de una fila muy larga") << PngConTamanoDeclarado(65000, 1000) << false;
        QTest::newRow("png pequeño") << PngConTamanoDeclarado(64, 16) << true;
    }
    void presupuestoDePixeles() {
        QFETCH(QByteArray, datos);
        QFETCH(bool, aceptada);
        QVERIFY(!datos.isEmpty());
        const QString ruta = Escribir("declarada.img", datos);
        CacheImagenes cache;
        QList<ErrorVerificador> avisos;
        cache.setAviso([&](const ErrorVerificador& error) { avisos << error; });
        QCOMPARE(cache.Utilizable(ruta), aceptada);
        QCOMPARE(cache.Utilizable(ruta), aceptada);
        QCOMPARE(cache.ImagenUtilizable(ruta, QSize(100, 100)).isNull(), !aceptada);
        QCOMPARE(avisos.size(), aceptada ? 0 : 1);
        if (aceptada)
            return;
        QCOMPARE(cache.Decodificaciones(), 0);
        QCOMPARE(avisos[0].numero(), 481L);
        QVERIFY2(avisos[0].descripcion().contains("píxeles, más de 40 millones"),
                 qPrintable(avisos[0].descripcion()));
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, cache.Tamano(ruta));
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador,
                                 CacheImagenes::Decodificar(ruta, QSize(100, 100)));
        // A new version of the file is said again.
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::Append));
        archivo.write(QByteArray(7, '\0'));
        archivo.close();
        QVERIFY(!cache.Utilizable(ruta));
        QCOMPARE(avisos.size(), 2);
    }

    // Empty and damaged files are said the same way; a missing one is still an error.
    void imagenesQueNoSirven() {
        CacheImagenes cache;
        int avisos = 0;
        cache.setAviso([&](const ErrorVerificador&) { ++avisos; });
        QVERIFY(!cache.Utilizable(Escribir("vacia.jpg", {})));
        QVERIFY(!cache.Utilizable(Escribir("texto.jpg", "no es una imagen")));
        QVERIFY(cache.ImagenUtilizable(mCarpeta.filePath("texto.jpg"), QSize(10, 10)).isNull());
        QCOMPARE(avisos, 2);
        // A whole header over a body that does not decode: no picture either.
        const QByteArray png = [] {
            QImage imagen(200, 100, QImage::Format_RGB32);
            imagen.fill(Qt::red);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            imagen.save(&buffer, "PNG");
            return bytes;
        }();
        QByteArray danada = png;
        for (qsizetype i = png.indexOf("IDAT") + 8; i < danada.size() - 16; ++i)
            danada[i] = char(0xff);
        QVERIFY(!cache.Utilizable(Escribir("cabecera.jpg", danada)));
        QCOMPARE(avisos, 3);
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador,
                                 cache.Utilizable(mCarpeta.filePath("no-existe.jpg")));
        QCOMPARE(avisos, 3);
    }

    // A picture not in memory is given once the events waiting have been handled, equal to
    // decoding it, and kept; the next request is answered at once. A later request or a
    // cancellation drops one still waiting; a damaged file gives a null picture, said once.
    void diferida() {
        const QString ruta = Escribir("foto.jpg", Jpeg(QSize(800, 600), Qt::darkGreen));
        const QString otra = Escribir("otra.jpg", Jpeg(QSize(800, 600), Qt::darkRed));
        const QSize destino(560, 420);
        CacheImagenes cache;
        QVERIFY(cache.Utilizable(ruta) && cache.Utilizable(otra));
        QList<QImage> dadas;
        const auto anotar = [&](const QImage& imagen) { dadas << imagen; };

        cache.ImagenDiferida(ruta, destino, anotar);
        QVERIFY(dadas.isEmpty());
        QVERIFY(!cache.SinDiferidas());
        QTRY_VERIFY(cache.SinDiferidas());
        QCOMPARE(dadas.size(), 1);
        QCOMPARE(dadas.first(), CacheImagenes::Decodificar(ruta, destino));
        cache.ImagenDiferida(ruta, destino, anotar);
        QCOMPARE(dadas.size(), 2);
        QCOMPARE(cache.Decodificaciones(), 1);

        // Only the last request is answered; a cancelled one never is.
        dadas.clear();
        cache.ImagenDiferida(ruta, QSize(400, 300), anotar);
        cache.ImagenDiferida(otra, destino, anotar);
        QTRY_VERIFY(cache.SinDiferidas());
        QCOMPARE(dadas.size(), 1);
        QCOMPARE(dadas.first(), CacheImagenes::Decodificar(otra, destino));
        cache.ImagenDiferida(ruta, QSize(200, 150), anotar);
        cache.CancelarDiferida();
        QTRY_VERIFY(cache.SinDiferidas());
        QCOMPARE(dadas.size(), 1);

        int avisos = 0;
        cache.setAviso([&](const ErrorVerificador&) { ++avisos; });
        dadas.clear();
        cache.ImagenDiferida(Escribir("rota.jpg", "no es una imagen"), destino, anotar);
        QCOMPARE(dadas.size(), 1);
        QVERIFY(dadas.first().isNull());
        QCOMPARE(avisos, 1);
    }

    // The wait: elapsed time by the clock, in hundredths; across midnight it lasts as long.
    void esperaPorReloj_data() {
        QTest::addColumn<QDateTime>("inicio");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QDateTime>("fin");
        QTest::newRow("medianoche") << QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)) << 5
                                    << QDateTime(QDate(2024, 3, 6), QTime(0, 0, 3));
        QTest::newRow("mediodia") << QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0, 500)) << 2
                                  << QDateTime(QDate(2024, 3, 5), QTime(12, 0, 2, 500));
    }
    void esperaPorReloj() {
        QFETCH(QDateTime, inicio);
        QFETCH(int, segundos);
        QFETCH(QDateTime, fin);
        RelojFijo reloj(inicio);
        reloj.setPasoPorLectura(10);
        bool cortar = false;
        QVERIFY(!Espera::Esperar(segundos, cortar));
        reloj.setPasoPorLectura(0);
        // The last reading was the one that ended the wait.
        QCOMPARE(reloj.ahora(), fin.addMSecs(10));
    }

    // A set flag ends the wait at its first check and is cleared.
    void esperaCortada() {
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        bool cortar = true;
        QVERIFY(Espera::Esperar(3600, cortar));
        QVERIFY(!cortar);
        QCOMPARE(reloj.ahora(), QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    }

    // Events are processed during the wait: one posted before it runs inside it, and can
    // cut it short.
    void esperaProcesaEventos() {
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        bool cortar = false;
        bool atendido = false;
        QMetaObject::invokeMethod(
            this,
            [&] {
                atendido = true;
                cortar = true;
            },
            Qt::QueuedConnection);
        QVERIFY(Espera::Esperar(3600, cortar));
        QVERIFY(atendido);
    }
};

PRUEBA_CON_PANTALLA(TstImagenes)
#include "tst_imagenes.moc"
