// Measures the kiosk screen: time from Enter to the labels painted, and resident memory after
// many scans. Under ctest it runs small (500 articles, 20 scans) and checks every scan was
// painted; with VERIFICADOR_MEDIR=1 it runs at full size (100,000 articles, median of 100
// scans, memory after 1,000) and prints the figures.
#include "bench/Medicion.h"
#include "core/db/DB_Dll.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {

// Notes when the price label is painted with a text, and ends the display's wait right then.
class Pintado : public QObject {
public:
    explicit Pintado(FrmVerificador& ventana)
        : mVentana(ventana) {
        ventana.lblPrecioArticulo->installEventFilter(this);
    }
    void Empezar() {
        mReloj.start();
        mPintado = -1;
    }
    qint64 Nanosegundos() const { return mPintado; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && mPintado < 0 &&
            !mVentana.lblPrecioArticulo->text().isEmpty()) {
            // Painted after this handler returns; the label is what the screen shows now.
            mPintado = mReloj.nsecsElapsed();
            mVentana.mCortarEspera = true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    FrmVerificador& mVentana;
    QElapsedTimer mReloj;
    qint64 mPintado = -1;
};

} // namespace

class TstMedicionPantalla : public QObject {
    Q_OBJECT

private slots:
    void medir() {
        const bool completa = qEnvironmentVariableIntValue("VERIFICADOR_MEDIR") == 1;
        const qint64 articulos = completa ? 100000 : 500;
        const int medidas = completa ? 100 : 20;
        const int total = completa ? 1000 : 40;

        QElapsedTimer creacion;
        creacion.start();
        DemoTemporal demo(articulos, true);
        demo.usarComoCarpetaPrograma();
        const qint64 msCreacion = creacion.elapsed();
        QSqlDatabase base = demo.erp();
        QSqlQuery consulta(base);
        // The measured article: an 800 × 600 picture; codes to scan in turn for the memory.
        QVERIFY(consulta.exec("SELECT IdArticulo, CodigoBarra FROM V_MA_ARTICULOS WHERE "
                              "CodigoBarra IS NOT NULL ORDER BY IdArticulo LIMIT 60"));
        QStringList codigos;
        QString medido;
        while (consulta.next()) {
            codigos << consulta.value(1).toString();
            if (medido.isEmpty()) {
                medido = consulta.value(1).toString();
                QImage foto(800, 600, QImage::Format_RGB32);
                foto.fill(Qt::darkCyan);
                QPainter(&foto).fillRect(100, 100, 300, 200, Qt::yellow);
                QVERIFY(foto.save(demo.carpeta() + "Imagenes/ImagenesWeb/" +
                                  consulta.value(0).toString() + ".jpg"));
            }
        }
        QCOMPARE(QImageReader(demo.carpeta() + "Imagenes/ImagenesWeb/FDO_CON_IMAGEN.jpg").size(),
                 QSize(1920, 1080));

        OperadorGuionado operador;
        QVERIFY(demo.iniciarPrograma());
        FrmVerificador ventana;
        ventana.CargarPantalla();
        QCOMPARE(ventana.size(), QSize(1920, 1080));
        Pintado pintado(ventana);

        const auto escanear = [&](const QString& codigo) {
            QTest::keyClicks(ventana.txtCodigo, codigo);
            pintado.Empezar();
            QTest::keyClick(ventana.txtCodigo, Qt::Key_Return);
            return pintado.Nanosegundos();
        };

        QList<double> tiempos;
        for (int i = 0; i < medidas; ++i) {
            const qint64 ns = escanear(medido);
            QVERIFY2(ns > 0, "the price was never painted");
            tiempos << ns / 1e6;
        }
        for (int i = medidas; i < total; ++i)
            QVERIFY(escanear(codigos[i % codigos.size()]) > 0);
        const qint64 memoria = MemoriaResidenteKb();
        QVERIFY(operador.mensajes().isEmpty());

        std::sort(tiempos.begin(), tiempos.end());
        const double mediana = (tiempos[medidas / 2 - 1] + tiempos[medidas / 2]) / 2;
        std::printf("articulos %lld (demo creada en %.1f s); Enter a etiquetas pintadas: mediana "
                    "%.2f ms, minimo %.2f ms, maximo %.2f ms (%d lecturas); memoria residente "
                    "tras %d lecturas: %.1f MB\n",
                    articulos, msCreacion / 1000.0, mediana, tiempos.first(), tiempos.last(),
                    medidas, total, memoria / 1024.0);
    }
};

static int EjecutarMedicionPantalla(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstMedicionPantalla>(argc, argv);
}
PRUEBA_PROPIA(EjecutarMedicionPantalla)

#include "tst_medicion_pantalla.moc"
