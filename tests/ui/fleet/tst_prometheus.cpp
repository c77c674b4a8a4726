// The kiosk measured by a real Prometheus: a kiosk on the SQLite demo scans known codes and
// Prometheus, scraping it every second, reads the same counts; then a kiosk on PostgreSQL
// loses its server, Prometheus sees the session fall and /salud answers 503, and both recover
// once the server is back.
#include "core/common/SalidaPrograma.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/settings/Configuracion.h"
#include "core/startup/GlobalesInicio.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PedidoHttp.h"
#include "support/core/PostgresDemo.h"
#include "support/core/PrometheusPrueba.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "support/core/SalidaObservada.h"
#include "support/core/ServidorPostgresPropio.h"
#include "support/ui/EscaneoTecleado.h"
#include "ui/fleet/MonitoreoKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/VigiaKiosco.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtTest>
#include <memory>

namespace {

const QDateTime kAhora(QDate(2024, 3, 5), QTime(9, 30, 0));

// The kiosk's endpoint on `puerto` of loopback, no display wait.
void PrepararCarpeta(DemoTemporal& carpeta, quint16 puerto) {
    QSettings ini(carpeta.carpeta() + DemoErp::kArchivoEquipo, QSettings::IniFormat);
    ini.setValue("Verificador/Metricas", QStringLiteral("127.0.0.1:%1").arg(puerto));
}

// Answers the lost-connection question once `antes` has run (it may wait and check), with
// Yes; any other message is ignored.
class OperadorCorte : public OperadorGuionado {
public:
    std::function<void()> antes;
    int preguntas = 0;
    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override {
        OperadorGuionado::mostrarMensaje(texto, estilo, titulo);
        if (titulo != QLatin1String("AVISO AL OPERADOR"))
            return Ignorar;
        if (++preguntas == 1 && antes)
            antes();
        return Si;
    }
};

} // namespace

class TstPrometheus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!PrometheusPrueba::programa().isEmpty(), "no prometheus"); }

    void contadoresDeEscaneos() {
        DemoTemporal demo(20, true);
        demo.usarComoCarpetaPrograma();
        {
            QSqlQuery q(demo.erp());
            QVERIFY(q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = "
                           "'VERIFICADOR_ESPERA'"));
        }
        const quint16 puerto = PuertoLibre();
        PrepararCarpeta(demo, puerto);
        const auto codigos = ArticulosErp(demo.erp()).escaneos();
        RelojFijo reloj(kAhora);
        reloj.setPasoPorLectura(1000);
        OperadorGuionado operador;
        QVERIFY(demo.iniciarPrograma());
        FrmVerificador ventana;
        MonitoreoKiosco monitoreo(ventana);
        QVERIFY(monitoreo.servidor());
        QCOMPARE(monitoreo.servidor()->puerto(), puerto);
        ventana.CargarPantalla();

        PrometheusPrueba prometheus({{QStringLiteral("127.0.0.1:%1").arg(puerto), "centro"}});
        QVERIFY2(prometheus.listo(), qPrintable(prometheus.error()));
        const auto antes = [&](const QString& resultado) {
            return prometheus.consultar("verificador_escaneos_total", "resultado")
                .value(resultado, -1);
        };
        // Prometheus has scraped the kiosk before any scan.
        QTRY_COMPARE_WITH_TIMEOUT(antes("encontrado"), 0.0, 30000);

        Escanear(ventana, codigos.at(0).first);
        Escanear(ventana, codigos.at(1).first);
        Escanear(ventana, codigos.at(2).first);
        Escanear(ventana, "NOEXISTE1");
        // The exit code's letters in lower case are an ordinary code: not found.
        Escanear(ventana, "kwztb");
        {
            // The exit code itself is never looked up as an article: it ends the program
            // (here observed) and counts as "salida".
            SalidaObservada salida;
            bool terminado = false;
            try {
                Escanear(ventana, "KWZTB");
            } catch (const ProgramaTerminado&) {
                terminado = true;
            }
            QVERIFY(terminado);
            ventana.txtCodigo->setEnabled(true);
            ventana.VaciarCodigo();
        }
        const QHash<QString, double> esperados{
            {"encontrado", 3}, {"inexistente", 2}, {"error", 0}, {"salida", 1}};
        QTRY_COMPARE_WITH_TIMEOUT(prometheus.consultar("verificador_escaneos_total", "resultado"),
                                  esperados, 30000);
        // Five looked up, five painted; the exit code has neither.
        QCOMPARE(prometheus.consultar("verificador_resolucion_seconds_count").value(""), 5.0);
        QCOMPARE(prometheus.consultar("verificador_pintado_seconds_count").value(""), 5.0);
        QCOMPARE(prometheus.consultar("up", "tienda").value("centro"), 1.0);
        QCOMPARE(prometheus.consultar("verificador_sesion_abierta").value(""), 1.0);
        QVERIFY(prometheus.consultar("verificador_sentencias_total").value("") > 5);
        QCOMPARE(prometheus.consultar("verificador_info", "base").keys(),
                 QList<QString>{gDB().gDBName});
        QVERIFY(prometheus.consultar("verificador_ultimo_escaneo_timestamp_seconds").value("") >
                double(QDateTime::currentSecsSinceEpoch() - 120));
        // The process's own figures, under the names every exporter uses.
        const double inicio = prometheus.consultar("process_start_time_seconds").value("");
        QVERIFY(inicio > double(QDateTime::currentSecsSinceEpoch() - 3600));
        QVERIFY(inicio <= double(QDateTime::currentSecsSinceEpoch()));
        QVERIFY(prometheus.consultar("process_resident_memory_bytes").value("") > 1 << 20);
        QVERIFY(prometheus.consultar("process_open_fds").value("") > 3);
        QCOMPARE(prometheus.consultar("verificador_build_info", "qt").keys(),
                 QList<QString>{QString::fromLatin1(qVersion())});
        QCOMPARE(PedirHttp(puerto, "/salud").estado, 200);
    }

    void sesionPerdidaYRecuperada() {
        if (!PostgresDemo::disponible())
            QSKIP("no PostgreSQL server (run through make test)");
        ServidorPostgresPropio servidor;
        QVERIFY(servidor.disponible());
        PostgresDemo erp(servidor.servidor(), 20);
        erp.crearLoginDeLaBase();
        DemoTemporal carpeta(20, false);
        carpeta.usarComoCarpetaPrograma();
        {
            QSqlQuery q(erp.erp());
            QVERIFY(q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = "
                           "'VERIFICADOR_ESPERA'"));
        }
        const auto codigos = ArticulosErp(erp.erp()).escaneos();
        const quint16 puerto = PuertoLibre();
        PrepararCarpeta(carpeta, puerto);
        RelojFijo reloj(kAhora);
        reloj.setPasoPorLectura(1000);
        OperadorCorte operador;
        gTablaConfiguracion.clear();
        DB_Dll& sesion = gDB();
        if (sesion.gCnn.State() == Conexion::adStateOpen)
            sesion.gCnn.Close();
        sesion.gServidor = erp.servidor();
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = erp.nombreBase();
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(sesion.gOpenFlag);

        FrmVerificador ventana;
        MonitoreoKiosco monitoreo(ventana);
        ventana.CargarPantalla();
        PrometheusPrueba prometheus({{QStringLiteral("127.0.0.1:%1").arg(puerto), "norte"}});
        QVERIFY2(prometheus.listo(), qPrintable(prometheus.error()));
        const auto sesionVista = [&] {
            return prometheus.consultar("verificador_sesion_abierta").value("", -1);
        };
        Escanear(ventana, codigos.at(0).first);
        QTRY_COMPARE_WITH_TIMEOUT(sesionVista(), 1.0, 30000);

        // While the operator is asked, with the server still down, the outside sees it.
        bool vistoCaido = false;
        operador.antes = [&] {
            QTRY_COMPARE_WITH_TIMEOUT(sesionVista(), 0.0, 30000);
            const RespuestaHttp salud = PedirHttp(puerto, "/salud");
            QCOMPARE(salud.estado, 503);
            QVERIFY(salud.cuerpo.contains("\"sesion_abierta\":false"));
            // Why: the loss of the ERP's session, with the database's own reason.
            const QString ultimo = QJsonDocument::fromJson(salud.cuerpo)
                                       .object()
                                       .value("ultimo_error")
                                       .toObject()
                                       .value("texto")
                                       .toString();
            QVERIFY2(
                ultimo.startsWith("Conexion perdida con la base de datos " + erp.nombreBase()) &&
                    ultimo.contains(": "),
                salud.cuerpo.constData());
            vistoCaido = true;
            QVERIFY(servidor.iniciar());
        };
        QVERIFY(servidor.parar());
        Escanear(ventana, codigos.at(1).first);
        QVERIFY(vistoCaido);
        QCOMPARE(operador.preguntas, 1);
        QVERIFY(sesion.gOpenFlag);
        QTRY_COMPARE_WITH_TIMEOUT(sesionVista(), 1.0, 30000);
        QCOMPARE(PedirHttp(puerto, "/salud").estado, 200);
        QVERIFY(prometheus.consultar("verificador_conexiones_perdidas_total").value("") >= 1);
        QVERIFY(prometheus.consultar("verificador_reconexiones_total").value("") >= 1);
        sesion.gCnn.Close();
    }
};

static int EjecutarPrometheus(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstPrometheus>(argc, argv);
}
PRUEBA_PROPIA(EjecutarPrometheus)
#include "tst_prometheus.moc"
