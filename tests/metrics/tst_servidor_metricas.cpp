// The metrics endpoint over real HTTP on loopback: the Prometheus text of known figures, the
// health answer, clients the key does not allow, and a scrape answered while the window's
// thread is busy.
#include "metrics/DireccionMetricas.h"
#include "metrics/MetricasKiosco.h"
#include "metrics/ServidorMetricas.h"
#include "support/PedidoHttp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <future>
#include <thread>

namespace {

Escaneo Hecho(Escaneo::Resultado resultado, std::optional<double> resolucion,
              std::optional<double> pintado) {
    Escaneo e;
    e.momento = QDateTime::currentDateTime();
    e.codigo = QStringLiteral("7790001");
    e.resultado = resultado;
    e.resolucionMs = resolucion;
    e.pintadoMs = pintado;
    return e;
}

// The value of the one sample line `serie` (name and labels as written).
double Muestra(const QByteArray& texto, const QByteArray& serie) {
    for (const QByteArray& linea : texto.split('\n')) {
        if (linea.startsWith(serie + ' '))
            return linea.mid(serie.size() + 1).toDouble();
    }
    return -1;
}

} // namespace

class TstServidorMetricas : public QObject {
    Q_OBJECT

private slots:
    void direccionesDeLaClave_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<int>("puerto");
        QTest::newRow("por defecto") << "127.0.0.1:9471" << true << true << "127.0.0.1" << 9471;
        QTest::newRow("vacia") << "  " << true << false << "" << 0;
        QTest::newRow("todas") << "0.0.0.0:9100" << true << true << "0.0.0.0" << 9100;
        QTest::newRow("ipv6") << "[::1]:9471" << true << true << "::1" << 9471;
        QTest::newRow("con lista")
            << "0.0.0.0:9471 10.0.0.0/8,192.168.1.7" << true << true << "0.0.0.0" << 9471;
        QTest::newRow("sin puerto") << "127.0.0.1" << false << false << "" << 0;
        QTest::newRow("puerto alto") << "127.0.0.1:70000" << false << false << "" << 0;
        QTest::newRow("nombre") << "kiosco:9471" << false << false << "" << 0;
        QTest::newRow("red mala") << "0.0.0.0:9471 10.0.0.300/8" << false << false << "" << 0;
    }
    void direccionesDeLaClave() {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(bool, activa);
        QFETCH(QString, direccion);
        QFETCH(int, puerto);
        QString error;
        const DireccionMetricas leida = DireccionMetricas::Leer(texto, &error);
        QCOMPARE(error.isEmpty(), valida);
        QCOMPARE(leida.activa(), activa);
        if (activa) {
            QCOMPARE(leida.direccion(), QHostAddress(direccion));
            QCOMPARE(int(leida.puerto()), puerto);
        }
    }

    void permitidos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("loopback a loopback") << "127.0.0.1:1"
                                             << "127.0.0.5" << true;
        QTest::newRow("loopback a la red") << "127.0.0.1:1"
                                           << "10.1.2.3" << false;
        QTest::newRow("todas sin lista") << "0.0.0.0:1"
                                         << "10.1.2.3" << true;
        QTest::newRow("en la red") << "0.0.0.0:1 10.1.0.0/16"
                                   << "10.1.2.3" << true;
        QTest::newRow("fuera de la red") << "0.0.0.0:1 10.1.0.0/16"
                                         << "10.2.2.3" << false;
        QTest::newRow("mapeada ipv6") << "0.0.0.0:1 10.1.2.3"
                                      << "::ffff:10.1.2.3" << true;
        QTest::newRow("un equipo") << "0.0.0.0:1 127.0.0.2"
                                   << "127.0.0.1" << false;
    }
    void permitidos() {
        QFETCH(QString, texto);
        QFETCH(QString, cliente);
        QFETCH(bool, permitido);
        QCOMPARE(DireccionMetricas::Leer(texto).permite(QHostAddress(cliente)), permitido);
    }

    void exponeLasCifrasEnFormatoPrometheus() {
        MetricasKiosco metricas;
        metricas.registrarEscaneo(Hecho(Escaneo::Resultado::Encontrado, 3.0, 40.0));
        metricas.registrarEscaneo(Hecho(Escaneo::Resultado::Encontrado, 7.0, 150.0));
        metricas.registrarEscaneo(Hecho(Escaneo::Resultado::Inexistente, 12.0, 60.0));
        metricas.registrarEscaneo(Hecho(Escaneo::Resultado::Salida, {}, {}));
        for (int i = 0; i < 5; ++i)
            metricas.sentenciaEnviada();
        metricas.sentenciaExitosa();
        metricas.conexionPerdida();
        metricas.reconexion();
        metricas.pasadaRotacion();
        metricas.descargaPublicidad(MetricasKiosco::Descarga::Fallida);
        metricas.imagenEnCache(true);
        metricas.imagenEnCache(true);
        metricas.imagenEnCache(false);
        metricas.fijarInformacion("1.2.3", "ERP \"Centro\"", "kiosco-01");
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY2(servidor.iniciar(), qPrintable(servidor.error()));
        const RespuestaHttp r = PedirHttp(servidor.puerto(), "/metrics");
        QCOMPARE(r.estado, 200);
        QVERIFY2(r.cabeceras.toLower().contains("content-type: text/plain; version=0.0.4"),
                 r.cabeceras.constData());
        const QByteArray& t = r.cuerpo;
        QCOMPARE(Muestra(t, "verificador_escaneos_total{resultado=\"encontrado\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_escaneos_total{resultado=\"inexistente\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_escaneos_total{resultado=\"error\"}"), 0.0);
        QCOMPARE(Muestra(t, "verificador_escaneos_total{resultado=\"salida\"}"), 1.0);
        // Three resolutions (the exit code has none): 3 and 7 ms under 10 ms, 12 under 20.
        QCOMPARE(Muestra(t, "verificador_resolucion_segundos_bucket{le=\"0.005\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_segundos_bucket{le=\"0.01\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_segundos_bucket{le=\"0.02\"}"), 3.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_segundos_count"), 3.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_segundos_sum"), 0.022);
        QCOMPARE(Muestra(t, "verificador_pintado_segundos_bucket{le=\"0.1\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_pintado_segundos_bucket{le=\"+Inf\"}"), 3.0);
        QCOMPARE(Muestra(t, "verificador_sentencias_total"), 5.0);
        QCOMPARE(Muestra(t, "verificador_conexiones_perdidas_total"), 1.0);
        QCOMPARE(Muestra(t, "verificador_reconexiones_total"), 1.0);
        QCOMPARE(Muestra(t, "verificador_sesion_abierta"), 1.0);
        QCOMPARE(Muestra(t, "verificador_pasadas_rotacion_total"), 1.0);
        QCOMPARE(Muestra(t, "verificador_descargas_publicidad_total{resultado=\"fallida\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_cache_imagenes_total{resultado=\"acierto\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_cache_imagenes_total{resultado=\"fallo\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_info{version=\"1.2.3\",base=\"ERP \\\"Centro\\\"\","
                            "equipo=\"kiosco-01\"}"),
                 1.0);
        const double ahora = double(QDateTime::currentSecsSinceEpoch());
        QVERIFY(qAbs(Muestra(t, "verificador_ultimo_escaneo_segundos") - ahora) < 60);
        QVERIFY(qAbs(Muestra(t, "verificador_ultima_sentencia_exitosa_segundos") - ahora) < 60);
        // Every sample belongs to a family declared before it.
        QByteArrayList familias;
        for (const QByteArray& linea : t.split('\n')) {
            if (linea.startsWith("# TYPE "))
                familias << linea.split(' ').value(2);
            if (linea.isEmpty() || linea.startsWith('#'))
                continue;
            const bool declarada =
                std::any_of(familias.cbegin(), familias.cend(), [&](const QByteArray& f) {
                    return linea.startsWith(f + ' ') || linea.startsWith(f + '{') ||
                           linea.startsWith(f + '_');
                });
            QVERIFY2(declarada, linea.constData());
        }
        QCOMPARE(PedirHttp(servidor.puerto(), "/otra").estado, 404);
    }

    void saludSegunLaSesion() {
        MetricasKiosco metricas;
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        metricas.fijarSesionAbierta(true);
        RespuestaHttp r = PedirHttp(servidor.puerto(), "/salud");
        QCOMPARE(r.estado, 200);
        QJsonObject json = QJsonDocument::fromJson(r.cuerpo).object();
        QCOMPARE(json.value("sesion_abierta").toBool(), true);
        QVERIFY(json.value("ultimo_escaneo").isNull());
        QVERIFY(json.value("ultimo_error").isNull());

        metricas.registrarEscaneo(Hecho(Escaneo::Resultado::Inexistente, 1.0, 2.0));
        metricas.fijarUltimoError("-2147467259 Se perdio la conexion");
        metricas.conexionPerdida();
        r = PedirHttp(servidor.puerto(), "/salud");
        QCOMPARE(r.estado, 503);
        json = QJsonDocument::fromJson(r.cuerpo).object();
        QCOMPARE(json.value("sesion_abierta").toBool(), false);
        QVERIFY(
            QDateTime::fromString(json.value("ultimo_escaneo").toString(), Qt::ISODate).isValid());
        QCOMPARE(json.value("ultimo_error").toObject().value("texto").toString(),
                 QStringLiteral("-2147467259 Se perdio la conexion"));

        metricas.reconexion();
        QCOMPARE(PedirHttp(servidor.puerto(), "/salud").estado, 200);
    }

    void rechazaAlEquipoQueLaClaveNoPermite() {
        MetricasKiosco metricas;
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0 127.0.0.2"), metricas);
        QVERIFY(servidor.iniciar());
        const RespuestaHttp ajeno = PedirHttp(servidor.puerto(), "/metrics");
        QVERIFY(ajeno.conectado);
        QCOMPARE(ajeno.estado, 0);
        QVERIFY(ajeno.cuerpo.isEmpty());
        const RespuestaHttp permitido =
            PedirHttp(servidor.puerto(), "/metrics", QHostAddress("127.0.0.2"));
        QCOMPARE(permitido.estado, 200);
        QVERIFY(permitido.cuerpo.contains("verificador_escaneos_total"));
    }

    void direccionOcupada() {
        MetricasKiosco metricas;
        ServidorMetricas primero(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(primero.iniciar());
        ServidorMetricas segundo(
            DireccionMetricas::Leer(QStringLiteral("127.0.0.1:%1").arg(primero.puerto())),
            metricas);
        QVERIFY(!segundo.iniciar());
        QVERIFY(!segundo.error().isEmpty());
        QCOMPARE(PedirHttp(primero.puerto(), "/salud").estado, 503);
    }

    // The window's thread stuck in a statement does not keep a scrape waiting.
    void respondeConElHiloDeLaVentanaOcupado() {
        MetricasKiosco metricas;
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        std::promise<RespuestaHttp> pedido;
        auto respuesta = pedido.get_future();
        std::thread prometheus([&] { pedido.set_value(PedirHttp(servidor.puerto(), "/metrics")); });
        // This thread never returns to its event loop until the answer is there.
        const bool llego =
            respuesta.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        prometheus.join();
        QVERIFY(llego);
        QCOMPARE(respuesta.get().estado, 200);
    }
};

QTEST_GUILESS_MAIN(TstServidorMetricas)
#include "tst_servidor_metricas.moc"
