#include "metrics/ServidorMetricas.h"

#include "metrics/MetricasKiosco.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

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

class RespuestaHttp : public QAbstractHttpServer {
public:
    explicit RespuestaHttp(MetricasKiosco& metricas)
        : mMetricas(metricas) {}

protected:
    bool handleRequest(const QHttpServerRequest& pedido, QTcpSocket* socket) override {
        using Estado = QHttpServerResponder::StatusCode;
        QHttpServerResponder respuesta = makeResponder(pedido, socket);
        const QString ruta = pedido.url().path();
        if (pedido.method() != QHttpServerRequest::Method::Get &&
            pedido.method() != QHttpServerRequest::Method::Head) {
            respuesta.write(Estado::MethodNotAllowed);
            return true;
        }
        if (ruta == QLatin1String("/metrics")) {
            respuesta.write(mMetricas.exposicion(), "text/plain; version=0.0.4; charset=utf-8");
        } else if (ruta == QLatin1String("/salud")) {
            const MetricasKiosco::Salud salud = mMetricas.salud();
            respuesta.write(salud.json, "application/json",
                            salud.estado == 200 ? Estado::Ok : Estado::ServiceUnavailable);
        } else {
            respuesta.write(Estado::NotFound);
        }
        return true;
    }
    void missingHandler(const QHttpServerRequest& pedido, QTcpSocket* socket) override {
        makeResponder(pedido, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    MetricasKiosco& mMetricas;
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
        RespuestaHttp http(mMetricas);
        // Owned by the server, closed and deleted with it on this thread.
        auto* escucha = new EscuchaFiltrada(mDireccion);
        escucha->setParent(&http);
        if (escucha->listen(mDireccion.direccion(), mDireccion.puerto())) {
            mPuerto = escucha->serverPort();
            http.bind(escucha);
            mEscuchando = true;
        } else {
            mError = escucha->errorString();
        }
        mListo->release();
        if (mEscuchando)
            exec();
    }
    mEscuchando = false;
}
