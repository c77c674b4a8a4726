#include "support/core/PedidoHttp.h"

#include <QNetworkProxy>
#include <QTcpSocket>

RespuestaHttp PedirHttp(quint16 puerto, const QByteArray& ruta, const QHostAddress& origen,
                        int plazoMs) {
    RespuestaHttp respuesta;
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    if (!socket.bind(origen))
        return respuesta;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), puerto);
    if (!socket.waitForConnected(plazoMs))
        return respuesta;
    respuesta.conectado = true;
    socket.write("GET " + ruta + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    socket.waitForBytesWritten(plazoMs);
    // Read until the body announced by Content-Length is complete, or the connection ends.
    QByteArray todo;
    const auto completo = [&] {
        const qsizetype fin = todo.indexOf("\r\n\r\n");
        if (fin < 0)
            return false;
        for (const QByteArray& linea : todo.left(fin).split('\n')) {
            if (linea.toLower().startsWith("content-length:"))
                return todo.size() - fin - 4 >= linea.mid(15).trimmed().toLongLong();
        }
        return false;
    };
    while (!completo() && socket.state() == QAbstractSocket::ConnectedState &&
           socket.waitForReadyRead(plazoMs))
        todo += socket.readAll();
    todo += socket.readAll();
    const qsizetype fin = todo.indexOf("\r\n\r\n");
    if (!todo.startsWith("HTTP/1.") || fin < 0)
        return respuesta;
    respuesta.cabeceras = todo.left(fin);
    respuesta.cuerpo = todo.mid(fin + 4);
    respuesta.estado = todo.mid(9, 3).toInt();
    return respuesta;
}
