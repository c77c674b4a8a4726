// Benchmarks of the kiosk screen on a demo ERP, one measure per run (prints one JSON object):
//
//   arranque  start-up to the idle screen painted, from BENCH_INICIO_NS (the caller's
//             CLOCK_REALTIME just before it started this program) or from main();
//   lectura   Enter to the labels painted, for an article with an 800 × 600 picture and for
//             one without;
//   lectura_detalles  the same with the shopper's details wired in and all on;
//   rotacion  one step of the offer rotation: the pass's statement with its first article
//             painted, and each next article painted;
//   fotos     writes photo-like 800 × 600 pictures (gradients, shapes and grain, each its own)
//             for `--escaneos` articles and their barcodes to `--codigos` (for the probe
//             outside the program);
//   memoria   the window's resident memory while the rotation runs and the articles of
//             `--codigos` are scanned one after the other (every wait cut short);
//   desglose  where the time of Enter → answer on the screen goes, scan by scan, with every
//             shopper's detail on: the key's handling and the scan's use case, the screen's
//             layout and text fitting, and the repaint that shows it (paint and flush; an
//             article's picture is decoded and painted after it);
//   raspado   Enter to the price painted with the metrics and the scan record wired in,
//             first with nobody scraping, then while four clients scrape /metrics 10 ms
//             after each answer (a scrape storm), with the scrapes' own times.
//
//   verificador_bench_pantalla --demo DIR --medir arranque|lectura|lectura_detalles|desglose|
//                              rotacion|fotos|memoria|raspado
//                              --etiqueta NAME [--escaneos N] [--pasadas N] [--pasos N]
//                              [--codigos FILE]
//
// Run it on the kiosk's screen: QT_QPA_PLATFORM=offscreen:configfile=... at 1920 × 1080.

#include "Medicion.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/fleet/MetricasKiosco.h"
#include "core/fleet/ServidorMetricas.h"
#include "core/settings/Configuracion.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"
#include "ui/common/EntornoQt.h"
#include "ui/fleet/MonitoreoKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/shopper/ComplementosKiosco.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

qint64 AhoraNs() {
    timespec ahora{};
    clock_gettime(CLOCK_REALTIME, &ahora);
    return qint64(ahora.tv_sec) * 1000000000 + ahora.tv_nsec;
}

// The code as one key event carrying its whole text (as a scanner's input method may deliver
// it: the window keeps keys, not the box's text).
void Teclear(FrmVerificador& ventana, const QString& codigo) {
    QKeyEvent texto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, codigo);
    QCoreApplication::sendEvent(ventana.txtCodigo, &texto);
}

void Enter(FrmVerificador& ventana) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(ventana.txtCodigo, &enter);
}

void Escanear(FrmVerificador& ventana, const QString& codigo) {
    Teclear(ventana, codigo);
    Enter(ventana);
}

// Calls `alPintar` when `objeto` is about to be painted and `condicion` holds.
class AlPintar : public QObject {
public:
    AlPintar(QObject* objeto, std::function<bool()> condicion, std::function<void()> alPintar)
        : mCondicion(std::move(condicion))
        , mAlPintar(std::move(alPintar)) {
        objeto->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && mCondicion())
            mAlPintar();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<bool()> mCondicion;
    std::function<void()> mAlPintar;
};

// Enter → price painted, scan by scan: the display wait ends as soon as the price is painted.
class CronometroPintado {
public:
    explicit CronometroPintado(FrmVerificador& ventana)
        : mVentana(ventana)
        , mPintado(
              ventana.lblPrecioArticulo,
              [this] { return mPintadoNs < 0 && !mVentana.lblPrecioArticulo->text().isEmpty(); },
              [this] {
                  mPintadoNs = mReloj.nsecsElapsed();
                  mVentana.mCortarEspera = true;
              }) {}

    // Scans `codigo` and adds its time to `medicion` when the price was painted.
    void Medir(const QString& codigo, Medicion& medicion) {
        mPintadoNs = -1;
        mReloj.start();
        Escanear(mVentana, codigo);
        if (mPintadoNs >= 0)
            medicion.agregar(double(mPintadoNs) / 1000.0);
    }

private:
    FrmVerificador& mVentana;
    QElapsedTimer mReloj;
    qint64 mPintadoNs = -1;
    AlPintar mPintado;
};

// The program's start-up on the demo in `carpeta`, without the window.
void IniciarEnDemo(const QString& carpeta) {
    FijarLineaComando(DemoErp::lineaComandos(carpeta));
    QString textoConexion;
    IniciarSistema(textoConexion, 3);
}

// Ends the window's idle mode: a hidden window stops its rotation.
void Terminar(FrmVerificador& ventana, bool& terminado) {
    ventana.mCortarEspera = true;
    ventana.hide();
    terminado = true;
}

// Processes events until `terminado`. The screen's own waits process events too, so the end
// may come from inside them, before any event loop of ours runs.
void ProcesarHasta(const bool& terminado) {
    while (!terminado)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QJsonObject MedirArranque(const QString& carpeta, qint64 inicioNs) {
    FrmVerificador ventana;
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);
    qint64 pintadoNs = 0;
    bool terminado = false;
    AlPintar pintado(
        &ventana, [&] { return pintadoNs == 0 && !ventana.mFondoActual.isEmpty(); },
        [&] {
            pintadoNs = AhoraNs();
            QTimer::singleShot(0, &ventana, [&] { Terminar(ventana, terminado); });
        });
    FijarLineaComando(DemoErp::lineaComandos(carpeta));
    ventana.Cargar();
    ProcesarHasta(terminado);
    return {{QStringLiteral("arranque_ms"), double(pintadoNs - inicioNs) / 1e6}};
}

// An article whose picture is an 800 × 600 one written now, and one without picture.
QPair<QString, QString> ArticulosConYSinImagen(const QString& carpeta) {
    QSqlQuery consulta(gDB().gCnn.baseDatos());
    consulta.setForwardOnly(true);
    consulta.exec(QStringLiteral("SELECT IdArticulo, CodigoBarra FROM V_MA_ARTICULOS WHERE "
                                 "CodigoBarra IS NOT NULL ORDER BY IdArticulo DESC LIMIT 500"));
    const QString imagenes = carpeta + QStringLiteral("/Imagenes/ImagenesWeb/");
    QString con, sin;
    while (consulta.next() && (con.isEmpty() || sin.isEmpty())) {
        const QString foto = imagenes + consulta.value(0).toString().trimmed() + ".jpg";
        if (sin.isEmpty() && !QFileInfo::exists(foto)) {
            sin = consulta.value(1).toString().trimmed();
        } else if (con.isEmpty()) {
            QImage imagen(800, 600, QImage::Format_RGB32);
            imagen.fill(Qt::darkCyan);
            QPainter(&imagen).fillRect(100, 100, 300, 200, Qt::yellow);
            if (imagen.save(foto))
                con = consulta.value(1).toString().trimmed();
        }
    }
    return {con, sin};
}

// The shopper's details switched on in the demo's settings while it lives, as they were after.
class DetallesEncendidos {
public:
    DetallesEncendidos() {
        for (const QString& clave : kClaves) {
            mAntes.append(Cfg(clave).trimmed());
            GrabaCfg(clave, QStringLiteral("SI"));
        }
    }
    ~DetallesEncendidos() {
        for (qsizetype i = 0; i < kClaves.size(); ++i)
            GrabaCfg(kClaves.at(i), mAntes.at(i));
    }

private:
    inline static const QStringList kClaves{
        QStringLiteral("Verificador_Balanza"), QStringLiteral("Verificador_PrecioUnidad"),
        QStringLiteral("Verificador_AhorroOferta"), QStringLiteral("Verificador_Voz")};
    QStringList mAntes;
};

// `conDetalles`: with the shopper's details wired in and all on (the price per unit, the
// offer's saving and the spoken price of each scan).
QJsonObject MedirLectura(const QString& carpeta, int escaneos, bool conDetalles) {
    IniciarEnDemo(carpeta);
    const auto [conImagen, sinImagen] = ArticulosConYSinImagen(carpeta);
    std::optional<DetallesEncendidos> detalles;
    if (conDetalles)
        detalles.emplace();
    FrmVerificador ventana;
    std::optional<ComplementosKiosco> complementos;
    if (conDetalles)
        complementos.emplace(ventana);
    ventana.CargarPantalla();
    CronometroPintado cronometro(ventana);
    // A few scans of each first: the backgrounds and the picture are cached by then.
    Medicion calentamiento;
    for (int i = 0; i < 5; ++i) {
        for (const QString& codigo : {conImagen, sinImagen})
            cronometro.Medir(codigo, calentamiento);
    }
    const long memoriaInicial = MemoriaResidenteKb();
    QJsonObject resultado;
    for (const auto& [nombre, codigo] : {std::pair{QStringLiteral("con_imagen"), conImagen},
                                         std::pair{QStringLiteral("sin_imagen"), sinImagen}}) {
        Medicion medicion;
        for (int i = 0; i < escaneos && !codigo.isEmpty(); ++i)
            cronometro.Medir(codigo, medicion);
        resultado.insert(nombre, medicion.json());
    }
    resultado.insert(QStringLiteral("memoria_inicial_kb"), double(memoriaInicial));
    resultado.insert(QStringLiteral("memoria_kb"), double(MemoriaResidenteKb()));
    return resultado;
}

// Times one repaint of a window (the update request: paint and flush) from outside it.
class CronometroRepintado : public QObject {
public:
    explicit CronometroRepintado(QWidget& ventana)
        : mVentana(ventana) {
        mVentana.installEventFilter(this);
    }
    // Called with the start and the end of each repaint (QElapsedTimer::nsecsElapsed of `reloj`).
    std::function<void(qint64 inicio, qint64 fin)> alRepintar;
    const QElapsedTimer* reloj = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != &mVentana || evento->type() != QEvent::UpdateRequest || !reloj)
            return QObject::eventFilter(objeto, evento);
        // The repaint runs here, with this filter out of its way, so that its end is seen.
        const qint64 inicio = reloj->nsecsElapsed();
        mVentana.removeEventFilter(this);
        QEvent repintar(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&mVentana, &repintar);
        mVentana.installEventFilter(this);
        if (alRepintar)
            alRepintar(inicio, reloj->nsecsElapsed());
        return true;
    }

private:
    QWidget& mVentana;
};

QJsonObject MedirDesglose(const QString& carpeta, int escaneos) {
    IniciarEnDemo(carpeta);
    const auto [conImagen, sinImagen] = ArticulosConYSinImagen(carpeta);
    DetallesEncendidos detalles;
    FrmVerificador ventana;
    ComplementosKiosco complementos(ventana);
    ventana.CargarPantalla();
    QElapsedTimer reloj;
    qint64 resuelto = -1, repintadoInicio = -1, repintadoFin = -1;
    QObject::connect(&ventana, &FrmVerificador::escaneoResuelto, &ventana,
                     [&] { resuelto = reloj.nsecsElapsed(); });
    CronometroRepintado repintado(ventana);
    repintado.reloj = &reloj;
    repintado.alRepintar = [&](qint64 inicio, qint64 fin) {
        // The first repaint after the scan's use case is the one that shows its answer.
        if (resuelto < 0 || repintadoFin >= 0)
            return;
        repintadoInicio = inicio;
        repintadoFin = fin;
        ventana.mCortarEspera = true;
    };
    QJsonObject resultado;
    for (const auto& [nombre, codigo] : {std::pair{QStringLiteral("con_imagen"), conImagen},
                                         std::pair{QStringLiteral("sin_imagen"), sinImagen}}) {
        Medicion caso, pantalla, repintar, total;
        for (int i = 0; i < escaneos + 5 && !codigo.isEmpty(); ++i) {
            // The code typed and its echo painted first: the clock starts at Enter, as a
            // shopper's wait does.
            Teclear(ventana, codigo);
            QCoreApplication::processEvents();
            resuelto = repintadoInicio = repintadoFin = -1;
            reloj.start();
            Enter(ventana);
            // The first five warm the caches (backgrounds, picture, fonts).
            if (i < 5 || resuelto < 0 || repintadoFin < 0)
                continue;
            caso.agregar(double(resuelto) / 1000.0);
            pantalla.agregar(double(repintadoInicio - resuelto) / 1000.0);
            repintar.agregar(double(repintadoFin - repintadoInicio) / 1000.0);
            total.agregar(double(repintadoFin) / 1000.0);
        }
        resultado.insert(nombre, QJsonObject{{QStringLiteral("tecla_y_caso"), caso.json()},
                                             {QStringLiteral("pantalla"), pantalla.json()},
                                             {QStringLiteral("repintado"), repintar.json()},
                                             {QStringLiteral("total"), total.json()}});
    }
    return resultado;
}

// One blocking scrape of /metrics on 127.0.0.1:`puerto`; false when it got no full answer.
bool Raspar(quint16 puerto) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), puerto);
    if (!socket.waitForConnected(5000))
        return false;
    socket.write("GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray respuesta;
    qint64 largo = -1;
    while (socket.waitForReadyRead(5000)) {
        respuesta += socket.readAll();
        const qsizetype fin = respuesta.indexOf("\r\n\r\n");
        if (fin < 0)
            continue;
        if (largo < 0) {
            const qsizetype campo = respuesta.toLower().indexOf("content-length:");
            if (campo < 0 || campo > fin)
                return false;
            largo = respuesta.mid(campo + 15, respuesta.indexOf('\r', campo) - campo - 15)
                        .trimmed()
                        .toLongLong();
        }
        if (respuesta.size() - fin - 4 >= largo)
            return respuesta.startsWith("HTTP/1.1 200");
    }
    return false;
}

QJsonObject MedirRaspado(const QString& carpeta, int escaneos) {
    IniciarEnDemo(carpeta);
    const QString sinImagen = ArticulosConYSinImagen(carpeta).second;
    FrmVerificador ventana;
    MonitoreoKiosco monitoreo(ventana);
    // The demo's own endpoint when it could listen, else one of the bench's on a free port.
    std::unique_ptr<ServidorMetricas> propio;
    quint16 puerto = monitoreo.servidor() && monitoreo.servidor()->isRunning()
                         ? monitoreo.servidor()->puerto()
                         : 0;
    if (!puerto) {
        propio = std::make_unique<ServidorMetricas>(DireccionMetricas::Leer("127.0.0.1:0"),
                                                    MetricasKiosco::global());
        propio->iniciar();
        puerto = propio->puerto();
    }
    ventana.CargarPantalla();
    CronometroPintado cronometro(ventana);
    const auto medir = [&](int veces) {
        Medicion medicion;
        for (int i = 0; i < veces; ++i)
            cronometro.Medir(sinImagen, medicion);
        return medicion;
    };
    medir(10);
    QJsonObject resultado;
    resultado.insert(QStringLiteral("sin_raspado"), medir(escaneos).json());
    std::atomic<bool> seguir{true};
    std::atomic<int> fallidos{0};
    std::mutex mutex;
    Medicion raspados;
    std::vector<std::thread> clientes;
    for (int i = 0; i < 4; ++i)
        clientes.emplace_back([&] {
            QElapsedTimer cronometro;
            while (seguir) {
                cronometro.start();
                const bool bien = Raspar(puerto);
                const double us = double(cronometro.nsecsElapsed()) / 1000.0;
                if (!bien)
                    ++fallidos;
                {
                    std::lock_guard bloqueo(mutex);
                    raspados.agregar(us);
                }
                // Each client asks again 10 ms after its answer: about 400 scrapes a second in
                // all, thousands of times Prometheus's rate, without the clients alone taking
                // every core of a small kiosk PC.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    QElapsedTimer tormenta;
    tormenta.start();
    const Medicion durante = medir(escaneos);
    const double segundos = double(tormenta.nsecsElapsed()) / 1e9;
    seguir = false;
    for (std::thread& cliente : clientes)
        cliente.join();
    resultado.insert(QStringLiteral("con_raspado"), durante.json());
    resultado.insert(QStringLiteral("raspados"), raspados.json());
    resultado.insert(QStringLiteral("raspados_por_segundo"),
                     double(raspados.cantidad()) / segundos);
    resultado.insert(QStringLiteral("raspados_fallidos"), fallidos.load());
    return resultado;
}

QJsonObject MedirRotacion(const QString& carpeta, int pasadas, int pasosPorPasada) {
    IniciarEnDemo(carpeta);
    FrmVerificador ventana;
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);

    Medicion primeros, siguientes;
    QElapsedTimer reloj;
    reloj.start();
    qint64 finBienvenida = -1, ultimo = 0;
    QString mostrado;
    int pasos = 0;
    bool terminado = false;
    const auto enBienvenida = [&] { return ventana.mFondoActual == QLatin1String("Bienvenidos"); };
    // Every wait ends at its first look; the pass's welcome wait starts the clock of its
    // first step.
    QTimer cortar;
    QObject::connect(&cortar, &QTimer::timeout, [&] {
        ventana.mCortarEspera = true;
        if (enBienvenida() && finBienvenida < 0) {
            finBienvenida = reloj.nsecsElapsed();
            mostrado.clear();
        }
    });
    cortar.start(0);
    AlPintar pintado(
        ventana.lblPrecioArticulo,
        [&] {
            return !enBienvenida() && finBienvenida >= 0 && !ventana.lblCodigo->text().isEmpty() &&
                   ventana.lblCodigo->text() != mostrado;
        },
        [&] {
            const qint64 ahora = reloj.nsecsElapsed();
            (mostrado.isEmpty() ? primeros : siguientes)
                .agregar(double(ahora - (mostrado.isEmpty() ? finBienvenida : ultimo)) / 1000.0);
            mostrado = ventana.lblCodigo->text();
            ultimo = ahora;
            if (++pasos < pasosPorPasada)
                return;
            // Enough of this pass: a new one, or the end.
            pasos = 0;
            finBienvenida = -1;
            if (primeros.cantidad() < pasadas)
                publicidad.PasadaOfertas();
            else
                QTimer::singleShot(0, &ventana, [&] { Terminar(ventana, terminado); });
        });
    ventana.CargarPantalla();
    ProcesarHasta(terminado);
    return {{QStringLiteral("primer_articulo"), primeros.json()},
            {QStringLiteral("articulo_siguiente"), siguientes.json()}};
}

// A picture like a product photograph: smooth light, a few shapes, grain; every one differs,
// so that neither JPEG nor the cache sees two alike.
QImage FotoVariada(quint32 semilla) {
    QRandomGenerator azar(semilla);
    QImage imagen(800, 600, QImage::Format_RGB32);
    QLinearGradient luz(0, 0, 800, 600);
    luz.setColorAt(0, QColor::fromHsv(azar.bounded(360), 60 + azar.bounded(120), 200));
    luz.setColorAt(1, QColor::fromHsv(azar.bounded(360), 80 + azar.bounded(120), 60));
    QPainter pintor(&imagen);
    pintor.fillRect(imagen.rect(), luz);
    pintor.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        pintor.setBrush(QColor::fromHsv(azar.bounded(360), azar.bounded(256), azar.bounded(256)));
        pintor.setPen(Qt::NoPen);
        pintor.drawEllipse(QPoint(azar.bounded(800), azar.bounded(600)), 20 + azar.bounded(200),
                           20 + azar.bounded(150));
    }
    pintor.end();
    for (int y = 0; y < imagen.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            const int grano = int(azar.bounded(33)) - 16;
            const QRgb p = fila[x];
            fila[x] =
                qRgb(std::clamp(qRed(p) + grano, 0, 255), std::clamp(qGreen(p) + grano, 0, 255),
                     std::clamp(qBlue(p) + grano, 0, 255));
        }
    }
    return imagen;
}

QJsonObject EscribirFotos(const QString& carpeta, int cantidad, const QString& archivoCodigos) {
    IniciarEnDemo(carpeta);
    QSqlQuery consulta(gDB().gCnn.baseDatos());
    consulta.setForwardOnly(true);
    // Articles spread over the whole catalogue, not only its start.
    consulta.exec(QStringLiteral("SELECT IdArticulo, CodigoBarra FROM V_MA_ARTICULOS WHERE "
                                 "CodigoBarra IS NOT NULL AND CodigoBarra <> '' ORDER BY "
                                 "random() LIMIT %1")
                      .arg(cantidad));
    const QString imagenes = carpeta + QStringLiteral("/Imagenes/ImagenesWeb/");
    QFile codigos(archivoCodigos);
    if (!codigos.open(QIODevice::WriteOnly))
        return {{QStringLiteral("error"), QStringLiteral("no codes file")}};
    int escritas = 0;
    qint64 bytes = 0;
    while (consulta.next()) {
        const QString foto = imagenes + consulta.value(0).toString().trimmed() + ".jpg";
        if (!FotoVariada(quint32(escritas) * 2654435761u + 1).save(foto, "JPG", 88))
            continue;
        bytes += QFileInfo(foto).size();
        codigos.write(consulta.value(1).toString().trimmed().toUtf8() + '\n');
        ++escritas;
    }
    return {{QStringLiteral("fotos"), escritas},
            {QStringLiteral("kb_por_foto"), escritas ? double(bytes) / escritas / 1024 : 0}};
}

QJsonObject MedirMemoria(const QString& carpeta, const QString& archivoCodigos) {
    IniciarEnDemo(carpeta);
    QFile archivo(archivoCodigos);
    if (!archivo.open(QIODevice::ReadOnly))
        return {{QStringLiteral("error"), QStringLiteral("no codes file")}};
    const QStringList codigos =
        QString::fromUtf8(archivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    FrmVerificador ventana;
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);
    QJsonObject memoria;
    int escaneados = 0;
    bool terminado = false;
    // Every wait ends at its first look; each turn of the event loop outside a scan scans the
    // next article.
    QTimer paso;
    QObject::connect(&paso, &QTimer::timeout, [&] {
        ventana.mCortarEspera = true;
        if (!memoria.contains(QStringLiteral("0")))
            memoria.insert(QStringLiteral("0"), double(MemoriaResidenteKb()));
        // One scan at a time, at any moment of the rotation.
        if (terminado || ventana.AtendiendoCodigo())
            return;
        if (escaneados == codigos.size()) {
            Terminar(ventana, terminado);
            return;
        }
        Escanear(ventana, codigos.at(escaneados++));
        for (const int marca : {1, 100, 500, 1000, 1500, 2000, 3000})
            if (escaneados == marca)
                memoria.insert(QString::number(marca), double(MemoriaResidenteKb()));
    });
    // Armed before the screen loads: the rotation starts inside the load and runs in its waits.
    paso.start(0);
    ventana.CargarPantalla();
    ProcesarHasta(terminado);
    memoria.insert(QStringLiteral("fin"), double(MemoriaResidenteKb()));
    return {{QStringLiteral("memoria_kb_por_escaneos"), memoria},
            {QStringLiteral("escaneos"), escaneados}};
}

} // namespace

int main(int argc, char* argv[]) {
    const qint64 inicioNs = qEnvironmentVariableIsSet("BENCH_INICIO_NS")
                                ? qEnvironmentVariable("BENCH_INICIO_NS").toLongLong()
                                : AhoraNs();
    // The program's own Qt settings: what is measured is the kiosk's screen.
    PrepararEntornoQt();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verificador"));
    QCommandLineParser opciones;
    opciones.addOptions({
        {QStringLiteral("demo"), QStringLiteral("demo folder"), QStringLiteral("dir")},
        {QStringLiteral("medir"),
         QStringLiteral("arranque, lectura, lectura_detalles, desglose, rotacion, fotos, memoria "
                        "or raspado"),
         QStringLiteral("medida")},
        {QStringLiteral("etiqueta"), QStringLiteral("name"), QStringLiteral("n")},
        {QStringLiteral("escaneos"), QStringLiteral("scans of each article"), QStringLiteral("n"),
         QStringLiteral("200")},
        {QStringLiteral("pasadas"), QStringLiteral("rotation passes"), QStringLiteral("n"),
         QStringLiteral("3")},
        {QStringLiteral("pasos"), QStringLiteral("steps of each pass"), QStringLiteral("n"),
         QStringLiteral("200")},
        {QStringLiteral("codigos"), QStringLiteral("file of barcodes"), QStringLiteral("f")},
    });
    opciones.process(app);
    const QString carpeta = QDir(opciones.value(QStringLiteral("demo"))).absolutePath();
    qputenv("VERIFICADOR_CARPETA", carpeta.toUtf8());

    const QString medida = opciones.value(QStringLiteral("medir"));
    QJsonObject resultado;
    if (medida == QLatin1String("arranque"))
        resultado = MedirArranque(carpeta, inicioNs);
    else if (medida == QLatin1String("lectura"))
        resultado =
            MedirLectura(carpeta, opciones.value(QStringLiteral("escaneos")).toInt(), false);
    else if (medida == QLatin1String("lectura_detalles"))
        resultado = MedirLectura(carpeta, opciones.value(QStringLiteral("escaneos")).toInt(), true);
    else if (medida == QLatin1String("desglose"))
        resultado = MedirDesglose(carpeta, opciones.value(QStringLiteral("escaneos")).toInt());
    else if (medida == QLatin1String("rotacion"))
        resultado = MedirRotacion(carpeta, opciones.value(QStringLiteral("pasadas")).toInt(),
                                  opciones.value(QStringLiteral("pasos")).toInt());
    else if (medida == QLatin1String("fotos"))
        resultado = EscribirFotos(carpeta, opciones.value(QStringLiteral("escaneos")).toInt(),
                                  opciones.value(QStringLiteral("codigos")));
    else if (medida == QLatin1String("raspado"))
        resultado = MedirRaspado(carpeta, opciones.value(QStringLiteral("escaneos")).toInt());
    else if (medida == QLatin1String("memoria"))
        resultado = MedirMemoria(carpeta, opciones.value(QStringLiteral("codigos")));
    else
        opciones.showHelp(2);
    resultado.insert(QStringLiteral("etiqueta"), opciones.value(QStringLiteral("etiqueta")));
    resultado.insert(QStringLiteral("medida"), medida);
    std::fputs(QJsonDocument(resultado).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
