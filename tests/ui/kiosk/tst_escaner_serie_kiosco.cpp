// The serial scanner on the real kiosk window, through a pseudo-terminal, with a clock that
// never moves: a display ends only when a newer code ends it, as a typed one does. Nothing that
// waited in the device before the screen could answer is looked up.
#include "core/input/EscanerSerie.h"
#include "core/screen/TratamientoVerificador.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/RelojFijo.h"
#include "support/core/TerminalPrueba.h"
#include "support/ui/PruebaVentanas.h"
#include "ui/kiosk/EscanerKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PublicidadVerificador.h"

#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QDateTime kAhoraSerie(QDate(2025, 4, 2), QTime(11, 0));

} // namespace

class TstEscanerSerieKiosco : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mDemo;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;
    // Three articles' barcodes and descriptions.
    QStringList mBarras, mDescripciones;

private slots:
    void initTestCase() {
        mDemo = std::make_unique<DemoTemporal>(40, false);
        mDemo->usarComoCarpetaPrograma();
        QSqlQuery sql(mDemo->erp());
        QVERIFY(sql.exec("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = "
                         "'VERIFICAOFERTA'"));
        QVERIFY(sql.exec("SELECT CodigoBarra, Descripcion FROM V_MA_ARTICULOS WHERE CodigoBarra "
                         "<> '' ORDER BY IdArticulo LIMIT 4"));
        while (sql.next()) {
            mBarras << sql.value(0).toString();
            mDescripciones << sql.value(1).toString();
        }
        QCOMPARE(mBarras.size(), 4);
        mReloj = std::make_unique<RelojFijo>(kAhoraSerie);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
    }
    void cleanupTestCase() { mDemo.reset(); }

    // A code waiting in the device at start-up is dropped and said once. A and B sent in one
    // write: B ends A's display. C sent while B stands ends B's, with no further byte from the
    // scanner after it.
    void codigosComoLosDelTeclado() {
        TerminalPrueba terminal;
        QVERIFY(terminal.valida());
        QSettings(mDemo->carpeta() + "cn000pr.ini", QSettings::IniFormat)
            .setValue("Verificador/Escaner", terminal.nombre());
        const auto enviar = [&](const QString& codigos) {
            QVERIFY(terminal.enviar(codigos.toUtf8()));
        };
        enviar(mBarras[3] + "\r\n");

        FrmVerificador ventana;
        ventana.setGeometry(0, 0, 1280, 1024);
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);
        EscanerKiosco escaner(ventana);
        // The displays run inside the event loop: what follows each one is sent from there.
        QStringList mostradas;
        bool enPieTrasElUltimo = false;
        connect(&ventana, &FrmVerificador::respuestaMostrada, this, [&] {
            mostradas << ventana.vista().descripcion;
            if (mostradas.size() == 2)
                QTimer::singleShot(0, this, [&] { enviar(mBarras[2] + "\r\n"); });
            if (mostradas.size() == 3)
                // The last display stands until something ends it.
                QTimer::singleShot(200, this, [&] {
                    enPieTrasElUltimo = ventana.AtendiendoCodigo();
                    ventana.mCortarEspera = true;
                });
        });
        ventana.CargarPantalla();
        QVERIFY(escaner.escaner() && escaner.escaner()->abierto());
        enviar(mBarras[0] + "\r\n" + mBarras[1] + "\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(mostradas.size() == 3 && !ventana.AtendiendoCodigo(), 20000);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(mostradas[i].startsWith(mDescripciones[i]), qPrintable(mostradas[i]));
        QVERIFY(enPieTrasElUltimo);

        QFile log(TratamientoVerificador::RutaArchivo(kAhoraSerie.date()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray lineas = log.readAll();
        QCOMPARE(lineas.count("1 codigos del escaner serie descartados"), 1);
        QVERIFY(!lineas.contains(mBarras[3].toUtf8() + " KEY PRESS"));
    }
};

PRUEBA_CON_VENTANAS(TstEscanerSerieKiosco)
#include "tst_escaner_serie_kiosco.moc"
