#include "core/fleet/ServidorMetricas.h"

#include "core/fleet/MetricasKiosco.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// What one connection may take: the request in full and the answer read back within
// kSegundosConexion, a request line and a header section of bounded size, and no body. The
// answer closes the connection, so an idle client holds nothing.
constexpr int kSegundosConexion = 5;
constexpr int kConexionesMaximas = 64;
constexpr qsizetype kLineaMaxima = 8 * 1024;
constexpr qsizetype kCabecerasMaximas = 16 * 1024;

struct Respuesta {
    int estado = 200;
    QByteArray tipo;
    QByteArray cuerpo;
};

QByteArray textoEstado(int estado) {
    switch (estado) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

// Accepts a connection only from an allowed host; any other is closed at once.
class EscuchaFiltrada : public QTcpServer {
public:
    explicit EscuchaFiltrada(const DireccionMetricas& direccion)
        : mDireccion(direccion) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (!mDireccion.permite(socket->peerAddress())) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        addPendingConnection(socket);
        emit newConnection();
    }

private:
    const DireccionMetricas& mDireccion;
};

// The endpoint's HTTP/1.1, kept to what a scraper needs: GET or HEAD of /metrics and /salud,
// one request per connection.
class AtencionHttp : public QObject {
public:
    AtencionHttp(EscuchaFiltrada& escucha, MetricasKiosco& metricas)
        : mEscucha(escucha)
        , mMetricas(metricas) {
        connect(&mEscucha, &QTcpServer::newConnection, this, &AtencionHttp::aceptar);
        connect(&mVigia, &QTimer::timeout, this, &AtencionHttp::vencer);
        mVigia.start(250);
    }

private:
    struct Conexion {
        QElapsedTimer desde;
        QByteArray leido;
        bool respondida = false;
    };

    void aceptar() {
        while (QTcpSocket* socket = mEscucha.nextPendingConnection()) {
            // At the cap the oldest connection makes room: a flood cannot keep a scraper out.
            if (mConexiones.size() >= kConexionesMaximas)
                cerrar(mOrden.first());
            socket->setParent(this);
            // Qt buffers no more than a request may hold; the rest waits in the kernel.
            socket->setReadBufferSize(kLineaMaxima + kCabecerasMaximas);
            Conexion& conexion = mConexiones[socket];
            conexion.desde.start();
            mOrden.append(socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { leer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { cerrar(socket); });
            leer(socket);
        }
    }

    // Closes at once, unanswered or half-answered.
    void cerrar(QTcpSocket* socket) {
        if (!mConexiones.remove(socket))
            return;
        mOrden.removeOne(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    void vencer() {
        const QList<QTcpSocket*> abiertas = mOrden;
        for (QTcpSocket* socket : abiertas) {
            if (mConexiones.value(socket).desde.hasExpired(kSegundosConexion * 1000))
                cerrar(socket);
        }
    }

    void leer(QTcpSocket* socket) {
        auto it = mConexiones.find(socket);
        if (it == mConexiones.end() || it->respondida)
            return;
        it->leido += socket->readAll();
        const QByteArray& leido = it->leido;
        const qsizetype finLinea = leido.indexOf('\n');
        if ((finLinea < 0 && leido.size() > kLineaMaxima) || finLinea > kLineaMaxima) {
            responder(socket, {414, {}, {}}, false);
            return;
        }
        qsizetype finCabeceras = leido.indexOf("\r\n\r\n");
        qsizetype largoFin = 4;
        if (finCabeceras < 0) {
            finCabeceras = leido.indexOf("\n\n");
            largoFin = 2;
        }
        if (finCabeceras < 0) {
            if (leido.size() > kLineaMaxima + kCabecerasMaximas)
                responder(socket, {431, {}, {}}, false);
            return;
        }
        if (finCabeceras + largoFin > kLineaMaxima + kCabecerasMaximas) {
            responder(socket, {431, {}, {}}, false);
            return;
        }
        atender(socket, leido.left(finCabeceras));
    }

    // A header's name as HTTP defines it (a token): a blank before the colon makes
    // "Transfer-Encoding " a name some peers read as Transfer-Encoding and others do not.
    static bool EsToken(const QByteArray& nombre) {
        static const QByteArray kSimbolos("!#$%&'*+-.^_`|~");
        if (nombre.isEmpty())
            return false;
        for (const char c : nombre) {
            const bool alfanumerico =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!alfanumerico && !kSimbolos.contains(c))
                return false;
        }
        return true;
    }

    void atender(QTcpSocket* socket, const QByteArray& cabeza) {
        QList<QByteArray> lineas = cabeza.split('\n');
        for (QByteArray& linea : lineas) {
            if (linea.endsWith('\r'))
                linea.chop(1);
        }
        const QList<QByteArray> pedido = lineas.value(0).trimmed().split(' ');
        if (pedido.size() != 3 || !pedido.at(2).startsWith("HTTP/1.")) {
            responder(socket, {400, {}, {}}, false);
            return;
        }
        QList<QByteArray> largos;
        bool transferencia = false;
        int anfitriones = 0;
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const qsizetype dosPuntos = lineas.at(i).indexOf(':');
            // A line folded onto the one before, or a name that is no token, is read one way
            // here and another by a proxy in front: refused.
            if (dosPuntos <= 0 || !EsToken(lineas.at(i).left(dosPuntos))) {
                responder(socket, {400, {}, {}}, false);
                return;
            }
            const QByteArray nombre = lineas.at(i).left(dosPuntos).toLower();
            if (nombre == "host")
                ++anfitriones;
            if (nombre == "content-length")
                largos << lineas.at(i).mid(dosPuntos + 1).trimmed();
            else if (nombre == "transfer-encoding")
                transferencia = true;
        }
        // Two ways of framing a body, or two lengths: where it ends is a guess, so nothing
        // after it is read.
        if ((transferencia && !largos.isEmpty()) || largos.size() > 1) {
            responder(socket, {400, {}, {}}, false);
            return;
        }
        // The endpoint takes no body.
        if (transferencia || (!largos.isEmpty() && largos.first() != "0")) {
            responder(socket, {413, {}, {}}, false);
            return;
        }
        const QByteArray& metodo = pedido.at(0);
        const bool cabecera = metodo == "HEAD";
        if (metodo != "GET" && !cabecera) {
            responder(socket, {405, {}, {}}, false);
            return;
        }
        // HTTP/1.1 names its host once, and only once.
        if (pedido.at(2) != "HTTP/1.0" && anfitriones != 1) {
            responder(socket, {400, {}, {}}, false);
            return;
        }
        const QString ruta = QUrl(QString::fromLatin1(pedido.at(1))).path();
        if (ruta == QLatin1String("/metrics")) {
            responder(socket,
                      {200, "text/plain; version=0.0.4; charset=utf-8", mMetricas.exposicion()},
                      cabecera);
        } else if (ruta == QLatin1String("/salud")) {
            const MetricasKiosco::Salud salud = mMetricas.salud();
            responder(socket, {salud.estado == 200 ? 200 : 503, "application/json", salud.json},
                      cabecera);
        } else {
            responder(socket, {404, {}, {}}, cabecera);
        }
    }

    // Writes the answer (HEAD: its headers only) and closes the connection once it is sent.
    void responder(QTcpSocket* socket, const Respuesta& respuesta, bool soloCabeceras) {
        mConexiones[socket].respondida = true;
        QByteArray texto = "HTTP/1.1 " + QByteArray::number(respuesta.estado) + ' ' +
                           textoEstado(respuesta.estado) + "\r\n";
        if (!respuesta.tipo.isEmpty())
            texto += "Content-Type: " + respuesta.tipo + "\r\n";
        if (respuesta.estado == 405)
            texto += "Allow: GET, HEAD\r\n";
        texto += "Content-Length: " + QByteArray::number(respuesta.cuerpo.size()) +
                 "\r\nConnection: close\r\n\r\n";
        if (!soloCabeceras)
            texto += respuesta.cuerpo;
        socket->write(texto);
        socket->disconnectFromHost();
    }

    EscuchaFiltrada& mEscucha;
    MetricasKiosco& mMetricas;
    QHash<QTcpSocket*, Conexion> mConexiones;
    QList<QTcpSocket*> mOrden; // oldest first
    QTimer mVigia;
};

} // namespace

ServidorMetricas::ServidorMetricas(const DireccionMetricas& direccion, MetricasKiosco& metricas)
    : mDireccion(direccion)
    , mMetricas(metricas) {
    setObjectName(QStringLiteral("metricas"));
}

ServidorMetricas::~ServidorMetricas() {
    detener();
}

bool ServidorMetricas::iniciar() {
    if (!mDireccion.activa() || isRunning())
        return mEscuchando;
    QSemaphore listo;
    mListo = &listo;
    start();
    listo.acquire();
    mListo = nullptr;
    if (!mEscuchando) {
        wait();
        return false;
    }
    return true;
}

void ServidorMetricas::detener() {
    if (isRunning()) {
        quit();
        wait();
    }
}

void ServidorMetricas::run() {
    {
        EscuchaFiltrada escucha(mDireccion);
        // "[::]" is every address, IPv4 ones included (Qt's AnyIPv6 would listen on IPv6 only).
        const QHostAddress direccion = mDireccion.direccion() == QHostAddress::AnyIPv6
                                           ? QHostAddress(QHostAddress::Any)
                                           : mDireccion.direccion();
        if (escucha.listen(direccion, mDireccion.puerto())) {
            mPuerto = escucha.serverPort();
            mEscuchando = true;
        } else {
            mError = escucha.errorString();
        }
        mListo->release();
        if (mEscuchando) {
            AtencionHttp atencion(escucha, mMetricas);
            exec();
        }
    }
    mEscuchando = false;
}
