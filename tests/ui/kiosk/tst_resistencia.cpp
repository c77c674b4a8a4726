// A long run of the kiosk screen in one process: codes typed during the offer rotation, ten at
// each rotation step, on a demo ERP in SQLite, with the clock moving a second at every reading
// so that each display wait ends at its first check. Once warmed up (a tenth of the run: every
// code, offer and background seen), resident memory and open files must stay flat. Under ctest
// it runs 2,000 scans and 200 rotation steps; VERIFICADOR_SOAK_ESCANEOS sets the scans (the
// steps are a tenth of them), 20000 for the full run.
#include "bench/Medicion.h"
#include "core/db/DB_Dll.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/kiosk/VigiaKiosco.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>
#include <cstdio>
#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's count of live heap bytes (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Resident memory of this process in kB, and its open files.
struct Consumo {
    qint64 residenteKb = -1;
    qsizetype archivos = -1;
};

Consumo Medir() {
    Consumo consumo;
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed blocks in its quarantine, so resident memory grows by design;
    // its allocator's count of live bytes shows the same growth of ours.
    consumo.residenteKb = qint64(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    consumo.residenteKb = MemoriaResidenteKb();
#endif
    consumo.archivos = QDir(QStringLiteral("/proc/self/fd"))
                           .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                           .size();
    return consumo;
}

#ifdef __SANITIZE_ADDRESS__
const char* const kMemoria = "en uso";
#else
const char* const kMemoria = "residente";
#endif

// Growth of resident memory allowed between the end of the warm-up and the end of the run: a
// flat run stays well within it; the code box's undo history, which kept every code typed,
// grew 1.5 MB over the default run.
constexpr qint64 kCrecimientoMaximoKb = 1024;

} // namespace

class TstResistencia : public QObject {
    Q_OBJECT

private slots:
    void escaneosYRotacion() {
        const int escaneos = qEnvironmentVariableIsSet("VERIFICADOR_SOAK_ESCANEOS")
                                 ? qEnvironmentVariableIntValue("VERIFICADOR_SOAK_ESCANEOS")
                                 : 2000;
        QVERIFY(escaneos >= 100);
        const int porPaso = 10;
        const qsizetype pasos = escaneos / porPaso;
        const qsizetype calentamiento = pasos / 10;

        DemoTemporal demo(40, true);
        demo.usarComoCarpetaPrograma();
        {
            QSqlQuery q(demo.erp());
            QVERIFY(q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = "
                           "'VERIFICADOR_ESPERA'"));
        }
        const ArticulosErp articulos(demo.erp());
        const auto codigos = articulos.escaneos();
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        reloj.setPasoPorLectura(1000);
        OperadorGuionado operador;
        QVERIFY(demo.iniciarPrograma());

        FrmVerificador ventana;
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);
        VigiaKiosco vigia(ventana, articulos);
        qsizetype vistos = 0;
        Consumo inicio;
        Consumo fin;
        QElapsedTimer cronometro;
        cronometro.start();
        qint64 msCalentamiento = 0;
        vigia.alGirar = [&] {
            const qsizetype paso = vigia.pasos();
            if (paso == vistos)
                return;
            vistos = paso;
            if (paso == calentamiento) {
                inicio = Medir();
                msCalentamiento = cronometro.elapsed();
            }
            if (paso > pasos) {
                fin = Medir();
                ventana.hide();
                return;
            }
            for (int i = 0; i < porPaso; ++i) {
                const auto& [codigo, esperada] = codigos[vigia.escaneos() % codigos.size()];
                vigia.Escanear(codigo, esperada);
            }
        };
        ventana.CargarPantalla();
        QTRY_VERIFY_WITH_TIMEOUT(ventana.isHidden(), 3600000);
        const qint64 ms = cronometro.elapsed();

        QVERIFY2(vigia.errores().isEmpty(), qPrintable(vigia.errores().join(u'\n')));
        QCOMPARE(vigia.escaneos(), pasos * porPaso);
        QVERIFY(operador.mensajes().isEmpty());
        std::printf("%lld escaneos y %lld pasos de rotacion en %.1f s (calentamiento %.1f s); "
                    "memoria %s %lld kB tras el calentamiento, %lld kB al final (%+lld "
                    "kB); archivos abiertos %lld y %lld\n",
                    qint64(vigia.escaneos()), qint64(pasos), ms / 1000.0, msCalentamiento / 1000.0,
                    kMemoria, inicio.residenteKb, fin.residenteKb,
                    fin.residenteKb - inicio.residenteKb, qint64(inicio.archivos),
                    qint64(fin.archivos));
        QVERIFY(inicio.residenteKb > 0);
        QVERIFY2(fin.residenteKb - inicio.residenteKb < kCrecimientoMaximoKb,
                 qPrintable(QString::number(fin.residenteKb - inicio.residenteKb)));
        QCOMPARE(fin.archivos, inicio.archivos);
    }
};

static int EjecutarResistencia(int argc, char* argv[]) {
    // The full run outlasts Qt Test's default limit of five minutes per test function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    return EjecutarEnPantallaKiosco<TstResistencia>(argc, argv);
}
PRUEBA_PROPIA(EjecutarResistencia)

#include "tst_resistencia.moc"
