// Codes typed at the scanner's real pace (a character every 1 to 2 ms, from a thread of its
// own, queued and delivered as the window system delivers keys) at random moments of the
// kiosk's life: during article displays and as they end, during the offer rotation's waits and
// steps, while article pictures load. The real window under the offscreen platform, on a demo
// ERP in SQLite with pictures; the clock moves at every reading, so that each wait lasts a
// fraction of a second of real time and the codes keep meeting the ends of waits. Every code
// must be looked up whole (the daily log's trace names each code handled) and every article
// shown for a scan must be the one of a code scanned, in the order scanned. Under ctest 600
// codes; VERIFICADOR_ESCANER_CODIGOS sets another number.
#include "core/screen/TratamientoVerificador.h"
#include "support/core/DemoTemporal.h"
#include "support/core/EscanerTeclado.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/kiosk/VigiaKiosco.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <random>

namespace {

const QDateTime kAhoraEscaner(QDate(2024, 3, 5), QTime(9, 30, 0));

// The codes whose lookup the daily log traced, in order.
QStringList CodigosTrazados() {
    QFile archivo(TratamientoVerificador::RutaArchivo(kAhoraEscaner.date()));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression traza(
        QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d Rutina: - (.*) KEY PRESS "
                       "CODIGO$"));
    QStringList codigos;
    for (const QByteArray& linea : archivo.readAll().split('\n')) {
        const QRegularExpressionMatch m = traza.match(QString::fromUtf8(linea).trimmed());
        if (m.hasMatch())
            codigos << m.captured(1);
    }
    return codigos;
}

} // namespace

class TstEscanerRapido : public QObject {
    Q_OBJECT

private slots:
    void codigosEnterosAVelocidadDeEscaner() {
        const int cantidad = qEnvironmentVariableIsSet("VERIFICADOR_ESCANER_CODIGOS")
                                 ? qEnvironmentVariableIntValue("VERIFICADOR_ESCANER_CODIGOS")
                                 : 600;
        QVERIFY(cantidad >= 10);
        DemoTemporal demo(40, true);
        demo.usarComoCarpetaPrograma();
        {
            QSqlQuery q(demo.erp());
            QVERIFY(q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = "
                           "'VERIFICADOR_ESPERA'"));
        }
        const ArticulosErp articulos(demo.erp());
        // Barcodes and identifiers of every article.
        QList<std::pair<QString, VistaArticulo>> candidatos;
        for (const auto& escaneo : articulos.escaneos()) {
            if (escaneo.second != ArticulosErp::inexistente())
                candidatos << escaneo;
        }
        QVERIFY(candidatos.size() >= 10);
        std::mt19937 azar(20240305);
        std::uniform_int_distribution<qsizetype> elegir(0, candidatos.size() - 1);
        QStringList codigos;
        QList<VistaArticulo> esperadas;
        for (int i = 0; i < cantidad; ++i) {
            const auto& [codigo, vista] = candidatos[elegir(azar)];
            codigos << codigo;
            esperadas << vista;
        }

        RelojFijo reloj(kAhoraEscaner);
        // A wait of one second ends after some 40 readings: about a tenth of a second.
        reloj.setPasoPorLectura(25);
        OperadorGuionado operador;
        QVERIFY(demo.iniciarPrograma());
        FrmVerificador ventana;
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);
        VigiaKiosco vigia(ventana, articulos);

        // Each display while a code is handled must be that of a code scanned, at or after the
        // last one seen: a display cut short by the next code may pass unseen. The rotation's
        // displays are checked against the ERP by the watcher.
        qsizetype siguiente = 0;
        qsizetype vistas = 0;
        QStringList errores;
        VistaArticulo anterior;
        QTimer observar;
        connect(&observar, &QTimer::timeout, this, [&] {
            const VistaArticulo vista{ventana.lblDescArticulo->text(), ventana.lblCodigo->text(),
                                      ventana.lblPrecioArticulo->text()};
            if (vista == anterior)
                return;
            anterior = vista;
            if (vista.codigo.isEmpty() || !ventana.AtendiendoCodigo())
                return;
            qsizetype j = siguiente;
            while (j < esperadas.size() &&
                   esperadas[j] != VistaArticulo{{}, vista.codigo, vista.precio})
                ++j;
            if (j == esperadas.size()) {
                if (errores.size() < 10)
                    errores << QStringLiteral("after code %1 (%2): %3")
                                   .arg(siguiente)
                                   .arg(codigos.value(siguiente), vista.texto());
                return;
            }
            if (const QString error = articulos.error(vista);
                !error.isEmpty() && errores.size() < 10)
                errores << error;
            siguiente = j;
            ++vistas;
        });
        observar.start(0);

        EscanerTeclado escaner(14);
        bool empezado = false;
        QStringList trazados;
        QElapsedTimer desdeLectura;
        QElapsedTimer desdeCambio;
        vigia.alGirar = [&] {
            if (!empezado) {
                // The scanner starts once the rotation runs, and types into the window the
                // keys are for.
                if (vigia.pasos() == 0)
                    return;
                empezado = true;
                escaner.Escanear(codigos);
                return;
            }
            if (!escaner.terminado() || (desdeLectura.isValid() && desdeLectura.elapsed() < 200))
                return;
            // Every key sent: the traces must reach the last code, or stop growing.
            desdeLectura.start();
            const QStringList ahora = CodigosTrazados();
            if (ahora != trazados || !desdeCambio.isValid())
                desdeCambio.start();
            trazados = ahora;
            if (trazados.size() >= codigos.size() || desdeCambio.elapsed() > 5000)
                ventana.hide();
        };
        ventana.CargarPantalla();
        QTRY_VERIFY_WITH_TIMEOUT(ventana.isHidden(), 600000);
        escaner.Esperar();

        qInfo("%lld codes typed, %lld displays of them seen, %lld rotation steps", qint64(cantidad),
              qint64(vistas), qint64(vigia.pasos()));
        // Every code looked up whole, none lost, none split, in the order scanned.
        for (qsizetype i = 0; i < qMin(trazados.size(), codigos.size()); ++i)
            QVERIFY2(trazados[i] == codigos[i],
                     qPrintable(QStringLiteral("code %1: typed %2, looked up %3")
                                    .arg(i)
                                    .arg(codigos[i], trazados[i])));
        QCOMPARE(trazados.size(), codigos.size());
        QVERIFY2(errores.isEmpty(), qPrintable(errores.join(u'\n')));
        QVERIFY2(vigia.errores().isEmpty(), qPrintable(vigia.errores().join(u'\n')));
        QVERIFY(vistas > 0);
        QVERIFY(operador.mensajes().isEmpty());
    }
};

static int EjecutarEscanerRapido(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstEscanerRapido>(argc, argv);
}
PRUEBA_PROPIA(EjecutarEscanerRapido)

#include "tst_escaner_rapido.moc"
