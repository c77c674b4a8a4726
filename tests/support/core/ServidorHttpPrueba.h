#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests that download: answers GET requests from a
// table of paths, records every path asked for, and can answer slowly, without a length, or with
// a redirect. A path not in the table gets 404.
class ServidorHttpPrueba : public QObject {
public:
    struct Respuesta {
        int estado = 200;
        QByteArray cuerpo;
        QByteArray ubicacion;  // Location header of a redirect
        bool sinLargo = false; // no Content-Length: the body ends when the connection closes
        int goteoMs = 0;       // > 0: one byte of the body every goteoMs, then the connection
                               // stays open without an end
        bool mudo = false;     // the request is read and never answered
    };

    explicit ServidorHttpPrueba(QObject* parent = nullptr);

    // "http://127.0.0.1:PORT", no final separator.
    QString direccion() const;
    // `ruta` as it appears in the request line (percent-encoded).
    void responder(const QByteArray& ruta, const Respuesta& respuesta);
    void responder(const QByteArray& ruta, const QByteArray& cuerpo) {
        Respuesta respuesta;
        respuesta.cuerpo = cuerpo;
        responder(ruta, respuesta);
    }
    // The answer to paths not in the table; 404 unless set.
    void setRespuestaPorDefecto(const Respuesta& respuesta) { mPorDefecto = respuesta; }
    // The paths asked for, in order.
    const QList<QByteArray>& pedidos() const { return mPedidos; }
    // Connections that opened with a TLS handshake instead of an HTTP request.
    int saludosTls() const { return mSaludosTls; }

private:
    void atender(QTcpSocket* conexion);

    QTcpServer mServidor;
    QHash<QByteArray, Respuesta> mRespuestas;
    QList<QByteArray> mPedidos;
    int mSaludosTls = 0;
    Respuesta mPorDefecto{404, QByteArrayLiteral("<h1>No encontrado</h1>"), {}, false, 0, false};
};
