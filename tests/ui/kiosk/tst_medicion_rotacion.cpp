// Measures one step of the offer rotation on the kiosk screen: the pass's statement with its
// first article painted, and each next article painted. Every display wait is cut at its first
// check, so the rotation runs at the speed of its statement and its painting. Under ctest it
// runs small (500 articles) and checks that one pass paints every offer once; with
// VERIFICADOR_MEDIR=1 it runs on 1,000,000 articles and prints the figures.
#include "core/db/DB_Dll.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {

// Notes when the price label is painted with a new article, and when the welcome wait runs;
// ends every wait at once.
class Pasos : public QObject {
public:
    explicit Pasos(FrmVerificador& ventana)
        : mVentana(ventana) {
        ventana.lblPrecioArticulo->installEventFilter(this);
        connect(&mCortar, &QTimer::timeout, this, [this] {
            mVentana.mCortarEspera = true;
            // The pass's first look at its welcome background (the session may let events in
            // while its statement runs, later looks come from there).
            if (mVentana.mFondoActual == QLatin1String("Bienvenidos") && !mEnBienvenida) {
                mEnBienvenida = true;
                if (!mArticulos.isEmpty())
                    ++mPasadas;
                mBienvenida = mReloj.nsecsElapsed();
                mArticulos.clear();
            }
            if (mFin && mFin())
                mVentana.hide();
        });
        mCortar.start(0);
        mReloj.start();
    }
    void terminarCuando(std::function<bool()> fin) { mFin = std::move(fin); }

    // Nanoseconds from the end of the welcome wait to the first article painted, and between
    // consecutive articles of the pass.
    QList<qint64> primeros;
    QList<qint64> siguientes;
    int pasadas() const { return mPasadas; }
    int articulos() const { return mArticulos.size(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QString codigo = mVentana.lblCodigo->text();
        // The welcome background repaints labels a restarted pass left: not an article.
        if (evento->type() == QEvent::Paint && !codigo.isEmpty() &&
            mVentana.mFondoActual != QLatin1String("Bienvenidos") &&
            (mArticulos.isEmpty() || mArticulos.last() != codigo)) {
            const qint64 ahora = mReloj.nsecsElapsed();
            if (mArticulos.isEmpty())
                primeros << ahora - mBienvenida;
            else
                siguientes << ahora - mUltimo;
            mUltimo = ahora;
            mArticulos << codigo;
            mEnBienvenida = false;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    FrmVerificador& mVentana;
    QTimer mCortar;
    QElapsedTimer mReloj;
    qint64 mBienvenida = 0;
    bool mEnBienvenida = false;
    qint64 mUltimo = 0;
    QStringList mArticulos;
    int mPasadas = 0;
    std::function<bool()> mFin;
};

double MedianaMs(QList<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    const qsizetype n = ns.size();
    return (n % 2 ? ns[n / 2] : (ns[n / 2 - 1] + ns[n / 2]) / 2.0) / 1e6;
}

} // namespace

class TstMedicionRotacion : public QObject {
    Q_OBJECT

private slots:
    void medir() {
        const bool completa = qEnvironmentVariableIntValue("VERIFICADOR_MEDIR") == 1;
        const qint64 cantidad = completa ? 1000000 : 500;
        const int pasadas = completa ? 5 : 2;
        const int pasosPorPasada = 200;

        QElapsedTimer creacion;
        creacion.start();
        DemoTemporal demo(cantidad, true);
        demo.usarComoCarpetaPrograma();
        const qint64 msCreacion = creacion.elapsed();
        QSqlQuery consulta(demo.erp());
        QVERIFY(consulta.exec("SELECT COUNT(*) FROM v_ma_precios WHERE idlista = '1' AND "
                              "Precio4 > 0"));
        QVERIFY(consulta.next());
        const int ofertas = consulta.value(0).toInt();
        QVERIFY(ofertas > 0);

        OperadorGuionado operador;
        QVERIFY(demo.iniciarPrograma());
        FrmVerificador ventana;
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);
        Pasos pasos(ventana);
        if (completa) {
            // A few hundred articles of each pass, then the pass starts again.
            bool reiniciada = false;
            pasos.terminarCuando([&] {
                if (pasos.articulos() == 0)
                    reiniciada = false;
                if (pasos.articulos() < pasosPorPasada || reiniciada)
                    return false;
                if (int(pasos.primeros.size()) < pasadas) {
                    reiniciada = true;
                    publicidad.PasadaOfertas();
                    return false;
                }
                return true;
            });
        } else {
            pasos.terminarCuando([&] { return pasos.pasadas() >= pasadas; });
        }
        ventana.CargarPantalla();
        QTRY_VERIFY_WITH_TIMEOUT(ventana.isHidden(), 3600000);
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(pasos.primeros.size() >= pasadas);
        if (!completa) {
            // Every offer of the price list, once per pass.
            QCOMPARE(pasos.siguientes.size() + pasos.primeros.size(),
                     qsizetype(ofertas) * pasadas + (pasos.articulos() > 0 ? 1 : 0));
        }
        std::printf("articulos %lld, ofertas %d (demo creada en %.1f s); paso de rotacion: "
                    "sentencia y primer articulo pintado, mediana %.1f ms (%lld pasadas); "
                    "articulo siguiente pintado, mediana %.2f ms, maximo %.2f ms (%lld pasos)\n",
                    cantidad, ofertas, msCreacion / 1000.0, MedianaMs(pasos.primeros),
                    qint64(pasos.primeros.size()), MedianaMs(pasos.siguientes),
                    *std::max_element(pasos.siguientes.begin(), pasos.siguientes.end()) / 1e6,
                    qint64(pasos.siguientes.size()));
    }
};

static int EjecutarMedicionRotacion(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstMedicionRotacion>(argc, argv);
}
PRUEBA_PROPIA(EjecutarMedicionRotacion)

#include "tst_medicion_rotacion.moc"
