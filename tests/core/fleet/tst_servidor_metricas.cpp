// The metrics endpoint over real HTTP on loopback: the Prometheus text of known figures, the
// health answer, clients the key does not allow, and a scrape answered while the window's
// thread is busy.
#include "core/fleet/DireccionMetricas.h"
#include "core/fleet/MetricasKiosco.h"
#include "core/fleet/ServidorMetricas.h"
#include "support/core/PedidoHttp.h"
#include "support/core/Prueba.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <memory>
#include <thread>
#include <vector>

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

// Sends `pedido` over a connection of its own and reads until the server closes it.
struct Intercambio {
    QByteArray recibido;
    bool cerrada = false; // the server closed the connection within the time given
};

Intercambio Intercambiar(const QHostAddress& direccion, quint16 puerto, const QByteArray& pedido,
                         int plazoMs = 10000) {
    Intercambio resultado;
    QTcpSocket socket;
    socket.connectToHost(direccion, puerto);
    if (!socket.waitForConnected(5000))
        return resultado;
    socket.write(pedido);
    QElapsedTimer reloj;
    reloj.start();
    while (!reloj.hasExpired(plazoMs)) {
        socket.waitForReadyRead(100);
        resultado.recibido += socket.readAll();
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            resultado.recibido += socket.readAll();
            resultado.cerrada = true;
            break;
        }
    }
    return resultado;
}

// The answers in `texto`, one status line each.
int Respuestas(const QByteArray& texto) {
    return int(texto.count("HTTP/1.1 "));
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
        metricas.escaneosPerdidos(2);
        metricas.fijarInformacion("ERP \"Centro\"", "kiosco-01");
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
        QCOMPARE(Muestra(t, "verificador_resolucion_seconds_bucket{le=\"0.005\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_seconds_bucket{le=\"0.01\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_seconds_bucket{le=\"0.02\"}"), 3.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_seconds_count"), 3.0);
        QCOMPARE(Muestra(t, "verificador_resolucion_seconds_sum"), 0.022);
        QCOMPARE(Muestra(t, "verificador_pintado_seconds_bucket{le=\"0.1\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_pintado_seconds_bucket{le=\"+Inf\"}"), 3.0);
        QCOMPARE(Muestra(t, "verificador_sentencias_total"), 5.0);
        QCOMPARE(Muestra(t, "verificador_conexiones_perdidas_total"), 1.0);
        QCOMPARE(Muestra(t, "verificador_reconexiones_total"), 1.0);
        QCOMPARE(Muestra(t, "verificador_escaneos_perdidos_total"), 2.0);
        QCOMPARE(Muestra(t, "verificador_sesion_abierta"), 1.0);
        QCOMPARE(Muestra(t, "verificador_pasadas_rotacion_total"), 1.0);
        QCOMPARE(Muestra(t, "verificador_descargas_publicidad_total{resultado=\"fallida\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_cache_imagenes_total{resultado=\"acierto\"}"), 2.0);
        QCOMPARE(Muestra(t, "verificador_cache_imagenes_total{resultado=\"fallo\"}"), 1.0);
        QCOMPARE(Muestra(t, "verificador_info{base=\"ERP \\\"Centro\\\"\",equipo=\"kiosco-01\"}"),
                 1.0);
        const double ahora = double(QDateTime::currentSecsSinceEpoch());
        QVERIFY(qAbs(Muestra(t, "verificador_ultimo_escaneo_timestamp_seconds") - ahora) < 60);
        QVERIFY(qAbs(Muestra(t, "verificador_ultima_sentencia_exitosa_timestamp_seconds") - ahora) <
                60);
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

    // A moment that never happened is no sample (Prometheus reads it as absent, not as 1970);
    // it appears with the first scan or statement. No family keeps a Spanish unit.
    void momentosAusentesHastaQueOcurren() {
        MetricasKiosco metricas;
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        QByteArray t = PedirHttp(servidor.puerto(), "/metrics").cuerpo;
        QVERIFY(t.contains("verificador_escaneos_total"));
        QVERIFY2(!t.contains("timestamp_seconds"), t.constData());
        QVERIFY2(!t.contains("_segundos"), t.constData());
        metricas.registrarEscaneo(Hecho(Escaneo::Resultado::Encontrado, 3.0, 4.0));
        t = PedirHttp(servidor.puerto(), "/metrics").cuerpo;
        QVERIFY(t.contains("# TYPE verificador_ultimo_escaneo_timestamp_seconds gauge\n"));
        QVERIFY(Muestra(t, "verificador_ultimo_escaneo_timestamp_seconds") > 0);
        QVERIFY(!t.contains("verificador_ultima_sentencia_exitosa_timestamp_seconds"));
        metricas.sentenciaExitosa();
        t = PedirHttp(servidor.puerto(), "/metrics").cuerpo;
        QVERIFY(Muestra(t, "verificador_ultima_sentencia_exitosa_timestamp_seconds") > 0);
    }

    // The process's own figures, read from /proc, against what other sources say of this very
    // process: its start by ps, memory it touches, files it opens; and the program's version
    // as the package's changelog states it.
    void cifrasDelProceso() {
        // First with nothing else opening or closing files (no server, no child process):
        // 64 MiB written page by page are resident; ten files more are ten descriptors more.
        MetricasKiosco metricas;
        const QByteArray antes = metricas.exposicion();
        std::vector<char> bloque(64 << 20);
        for (std::size_t i = 0; i < bloque.size(); i += 4096)
            bloque[i] = char(i / 4096 + 1);
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QFile>> abiertos;
        for (int i = 0; i < 10; ++i) {
            abiertos.push_back(std::make_unique<QFile>(dir.filePath(QString::number(i))));
            QVERIFY(abiertos.back()->open(QIODevice::WriteOnly));
        }
        const QByteArray despues = metricas.exposicion();
        QCOMPARE(Muestra(despues, "process_open_fds") - Muestra(antes, "process_open_fds"), 10.0);
        QVERIFY(Muestra(despues, "process_resident_memory_bytes") -
                    Muestra(antes, "process_resident_memory_bytes") >=
                60.0 * (1 << 20));
        QCOMPARE(bloque[4096], char(2));
        QVERIFY(Muestra(despues, "process_max_fds") > Muestra(despues, "process_open_fds"));
        QVERIFY(Muestra(despues, "process_cpu_seconds_total") >= 0);
        QVERIFY(Muestra(despues, "process_virtual_memory_bytes") >=
                Muestra(despues, "process_resident_memory_bytes"));

        // Then over HTTP, the start against the elapsed time ps gives.
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        const QByteArray raspado = PedirHttp(servidor.puerto(), "/metrics").cuerpo;
        QProcess ps;
        ps.start("ps",
                 {"-o", "etimes=", "-p", QString::number(QCoreApplication::applicationPid())});
        QVERIFY(ps.waitForFinished(10000));
        const double inicioPs = double(QDateTime::currentSecsSinceEpoch()) -
                                ps.readAllStandardOutput().trimmed().toDouble();
        QVERIFY(qAbs(Muestra(raspado, "process_start_time_seconds") - inicioPs) <= 3);
        QCOMPARE(Muestra(raspado, "process_start_time_seconds"),
                 Muestra(antes, "process_start_time_seconds"));

        QFile cambios(VERIFICADOR_FUENTES "/packaging/changelog");
        QVERIFY(cambios.open(QIODevice::ReadOnly));
        const QString version = QRegularExpression("\\(([0-9.]+)\\)")
                                    .match(QString::fromUtf8(cambios.readLine()))
                                    .captured(1);
        QVERIFY(!version.isEmpty());
        QCOMPARE(Muestra(raspado, "verificador_build_info{version=\"" + version.toUtf8() +
                                      "\",qt=\"" + qVersion() + "\"}"),
                 1.0);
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

    // A client that sends nothing, or stops half-way through its request, is let go after a
    // few seconds: it holds no connection for good.
    void conexionLentaSeCierra_data() {
        QTest::addColumn<QByteArray>("pedido");
        QTest::newRow("ociosa") << QByteArray();
        QTest::newRow("a medias") << QByteArray("GET /salud HTTP/1.1\r\nHost: kiosco\r\n");
    }
    void conexionLentaSeCierra() {
        QFETCH(QByteArray, pedido);
        MetricasKiosco metricas;
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        const Intercambio i =
            Intercambiar(QHostAddress::LocalHost, servidor.puerto(), pedido, 15000);
        QVERIFY(i.cerrada);
        QCOMPARE(Respuestas(i.recibido), 0);
    }

    // What a request may be: a bounded request line and header section, no body, no doubt
    // where it ends, GET or HEAD. Anything else has its answer and the connection closes, so a
    // request hidden behind it is never read.
    void pedidosFueraDeLoPermitido_data() {
        QTest::addColumn<QByteArray>("pedido");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("conCuerpo");
        QTest::newRow("get") << QByteArray("GET /salud HTTP/1.1\r\nHost: k\r\n\r\n") << 503 << true;
        QTest::newRow("head sin cuerpo")
            << QByteArray("HEAD /salud HTTP/1.1\r\nHost: k\r\n\r\n") << 503 << false;
        QTest::newRow("linea larga") << "GET /" + QByteArray(20000, 'a') + " HTTP/1.1\r\n\r\n"
                                     << 414 << false;
        QTest::newRow("cabeceras grandes")
            << "GET /salud HTTP/1.1\r\n" + QByteArray(200, 'x').append(": y\r\n").repeated(500) +
                   "\r\n"
            << 431 << false;
        QTest::newRow("cabeceras sin fin")
            << "GET /salud HTTP/1.1\r\nX: " + QByteArray(1024 * 1024, 'x') << 431 << false;
        QTest::newRow("cuerpo") << QByteArray("GET /salud HTTP/1.1\r\nContent-Length: 5\r\n\r\n"
                                              "abcde")
                                << 413 << false;
        QTest::newRow("largo y en trozos")
            << QByteArray("GET /salud HTTP/1.1\r\nContent-Length: 6\r\nTransfer-Encoding: "
                          "chunked\r\n\r\n0\r\n\r\nGET /metrics HTTP/1.1\r\n\r\n")
            << 400 << false;
        QTest::newRow("dos largos")
            << QByteArray("GET /salud HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 30\r\n\r\n"
                          "GET /metrics HTTP/1.1\r\n\r\n")
            << 400 << false;
        QTest::newRow("espacio antes de los dos puntos")
            << QByteArray("GET /salud HTTP/1.1\r\nHost: k\r\nTransfer-Encoding : chunked\r\n"
                          "Content-Length: 0\r\n\r\n")
            << 400 << false;
        QTest::newRow("linea plegada")
            << QByteArray("GET /salud HTTP/1.1\r\nHost: k\r\n Transfer-Encoding: chunked\r\n\r\n")
            << 400 << false;
        QTest::newRow("1.1 sin host") << QByteArray("GET /salud HTTP/1.1\r\n\r\n") << 400 << false;
        QTest::newRow("1.1 con dos host")
            << QByteArray("GET /salud HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n") << 400 << false;
        QTest::newRow("1.0 sin host") << QByteArray("GET /salud HTTP/1.0\r\n\r\n") << 503 << true;
        QTest::newRow("otro metodo")
            << QByteArray("POST /salud HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << 405 << false;
    }
    void pedidosFueraDeLoPermitido() {
        QFETCH(QByteArray, pedido);
        QFETCH(int, estado);
        QFETCH(bool, conCuerpo);
        MetricasKiosco metricas;
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        const Intercambio i = Intercambiar(QHostAddress::LocalHost, servidor.puerto(), pedido);
        QVERIFY(i.cerrada);
        QCOMPARE(Respuestas(i.recibido), 1);
        QVERIFY2(i.recibido.startsWith("HTTP/1.1 " + QByteArray::number(estado) + ' '),
                 i.recibido.left(200).constData());
        const qsizetype fin = i.recibido.indexOf("\r\n\r\n");
        QVERIFY(fin > 0);
        const QByteArray cuerpo = i.recibido.mid(fin + 4);
        QCOMPARE(!cuerpo.isEmpty(), conCuerpo);
        if (pedido.startsWith("HEAD")) {
            // The length GET's body would have.
            const RespuestaHttp get = PedirHttp(servidor.puerto(), "/salud");
            QVERIFY(i.recibido.contains("Content-Length: " + QByteArray::number(get.cuerpo.size()) +
                                        "\r\n"));
        }
    }

    // "[::]" is every address: IPv4 clients are served as well as IPv6 ones.
    void todasLasDireccionesIpv6EIpv4() {
        MetricasKiosco metricas;
        metricas.fijarSesionAbierta(true);
        ServidorMetricas servidor(DireccionMetricas::Leer("[::]:0"), metricas);
        QVERIFY2(servidor.iniciar(), qPrintable(servidor.error()));
        for (const QHostAddress& cliente :
             {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
            const Intercambio i =
                Intercambiar(cliente, servidor.puerto(), "GET /salud HTTP/1.1\r\nHost: k\r\n\r\n");
            QVERIFY2(i.recibido.startsWith("HTTP/1.1 200 "), qPrintable(cliente.toString()));
        }
    }

    // A flood of idle connections (more than the endpoint keeps) never keeps a scraper out,
    // and the endpoint lets every one of them go within seconds.
    void inundacionDeConexiones() {
        MetricasKiosco metricas;
        metricas.fijarSesionAbierta(true);
        ServidorMetricas servidor(DireccionMetricas::Leer("127.0.0.1:0"), metricas);
        QVERIFY(servidor.iniciar());
        std::vector<std::unique_ptr<QTcpSocket>> ociosas;
        for (int i = 0; i < 300; ++i) {
            ociosas.push_back(std::make_unique<QTcpSocket>());
            ociosas.back()->connectToHost(QHostAddress::LocalHost, servidor.puerto());
            QVERIFY(ociosas.back()->waitForConnected(5000));
        }
        for (int i = 0; i < 5; ++i)
            QCOMPARE(PedirHttp(servidor.puerto(), "/salud").estado, 200);
        QElapsedTimer reloj;
        reloj.start();
        const auto cerradas = [&] {
            return std::count_if(ociosas.cbegin(), ociosas.cend(), [](const auto& s) {
                s->waitForReadyRead(0);
                return s->state() == QAbstractSocket::UnconnectedState;
            });
        };
        while (cerradas() < qsizetype(ociosas.size()) && !reloj.hasExpired(20000))
            QTest::qWait(100);
        QCOMPARE(cerradas(), qsizetype(ociosas.size()));
    }
};

PRUEBA_SIN_VENTANAS(TstServidorMetricas)
#include "tst_servidor_metricas.moc"
