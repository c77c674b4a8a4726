#pragma once

#include <QByteArray>
#include <QHostAddress>

// One blocking HTTP/1.1 GET over a plain socket, usable from any thread without an event loop:
// from `origen` (a loopback address of the caller's choice) to 127.0.0.1:`puerto`.
struct RespuestaHttp {
    bool conectado = false;
    int estado = 0; // 0: no answer (the connection was closed unanswered)
    QByteArray cabeceras;
    QByteArray cuerpo;
};

RespuestaHttp PedirHttp(quint16 puerto, const QByteArray& ruta,
                        const QHostAddress& origen = QHostAddress(QHostAddress::LocalHost),
                        int plazoMs = 10000);
