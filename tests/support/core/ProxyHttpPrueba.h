#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP proxy on 127.0.0.1 for tests: records the target of every request it gets (the
// absolute URL a client sends a proxy) and forwards it to its server, one request per
// connection. Only loopback servers are reached: any other target gets 502.
class ProxyHttpPrueba : public QObject {
public:
    explicit ProxyHttpPrueba(QObject* parent = nullptr);

    // "127.0.0.1:PORT".
    QString direccion() const;
    // The request targets, in order.
    const QList<QByteArray>& pedidos() const { return mPedidos; }

private:
    void atender(QTcpSocket* cliente);
    void reenviar(QTcpSocket* cliente, const QByteArray& cabecera, const QByteArray& resto);

    QTcpServer mServidor;
    QList<QByteArray> mPedidos;
};
