#include "support/core/ServidorHttpPrueba.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

ServidorHttpPrueba::ServidorHttpPrueba(QObject* parent)
    : QObject(parent) {
    mServidor.listen(QHostAddress::LocalHost);
    connect(&mServidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* conexion = mServidor.nextPendingConnection()) {
            conexion->setParent(this);
            connect(conexion, &QTcpSocket::readyRead, this,
                    [this, conexion] { atender(conexion); });
            connect(conexion, &QTcpSocket::disconnected, conexion, &QObject::deleteLater);
        }
    });
}

QString ServidorHttpPrueba::direccion() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(mServidor.serverPort());
}

void ServidorHttpPrueba::responder(const QByteArray& ruta, const Respuesta& respuesta) {
    mRespuestas.insert(ruta, respuesta);
}

void ServidorHttpPrueba::atender(QTcpSocket* conexion) {
    QByteArray recibido = conexion->property("recibido").toByteArray() + conexion->readAll();
    // A TLS record of type handshake: a client that took an https address for this server.
    if (recibido.startsWith('\x16')) {
        ++mSaludosTls;
        conexion->abort();
        return;
    }
    conexion->setProperty("recibido", recibido);
    if (!recibido.contains("\r\n\r\n") || conexion->property("atendida").toBool())
        return;
    conexion->setProperty("atendida", true);

    const QList<QByteArray> partes = recibido.left(recibido.indexOf("\r\n")).split(' ');
    const QByteArray ruta = partes.value(1);
    mPedidos.append(ruta);
    const Respuesta respuesta = mRespuestas.value(ruta, mPorDefecto);
    if (respuesta.mudo)
        return;

    QByteArray cabecera = "HTTP/1.1 " + QByteArray::number(respuesta.estado) + " Respuesta\r\n";
    if (!respuesta.ubicacion.isEmpty())
        cabecera += "Location: " + respuesta.ubicacion + "\r\n";
    if (!respuesta.sinLargo)
        cabecera += "Content-Length: " + QByteArray::number(respuesta.cuerpo.size()) + "\r\n";
    cabecera += "Connection: close\r\n\r\n";
    conexion->write(cabecera);

    if (respuesta.goteoMs <= 0) {
        conexion->write(respuesta.cuerpo);
        conexion->disconnectFromHost();
        return;
    }
    auto* goteo = new QTimer(conexion);
    auto enviados = std::make_shared<qsizetype>(0);
    connect(goteo, &QTimer::timeout, conexion, [conexion, respuesta, enviados] {
        if (*enviados < respuesta.cuerpo.size())
            conexion->write(respuesta.cuerpo.mid((*enviados)++, 1));
    });
    goteo->start(respuesta.goteoMs);
}
