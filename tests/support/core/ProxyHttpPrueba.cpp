#include "support/core/ProxyHttpPrueba.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

ProxyHttpPrueba::ProxyHttpPrueba(QObject* parent)
    : QObject(parent) {
    mServidor.listen(QHostAddress::LocalHost);
    connect(&mServidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* cliente = mServidor.nextPendingConnection()) {
            cliente->setParent(this);
            connect(cliente, &QTcpSocket::readyRead, this, [this, cliente] { atender(cliente); });
            connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
        }
    });
}

QString ProxyHttpPrueba::direccion() const {
    return QStringLiteral("127.0.0.1:%1").arg(mServidor.serverPort());
}

void ProxyHttpPrueba::atender(QTcpSocket* cliente) {
    if (cliente->property("reenviado").toBool()) {
        cliente->readAll(); // one request per connection
        return;
    }
    const QByteArray recibido = cliente->property("recibido").toByteArray() + cliente->readAll();
    const qsizetype fin = recibido.indexOf("\r\n\r\n");
    if (fin < 0) {
        cliente->setProperty("recibido", recibido);
        return;
    }
    cliente->setProperty("reenviado", true);
    reenviar(cliente, recibido.left(fin), recibido.mid(fin + 4));
}

void ProxyHttpPrueba::reenviar(QTcpSocket* cliente, const QByteArray& cabecera,
                               const QByteArray& resto) {
    QList<QByteArray> lineas = cabecera.split('\n');
    const QList<QByteArray> pedido = lineas.takeFirst().trimmed().split(' ');
    const QByteArray destino = pedido.value(1);
    mPedidos << destino;
    const QUrl url = QUrl::fromEncoded(destino);
    if (pedido.size() != 3 || url.scheme() != QLatin1String("http") ||
        !QHostAddress(url.host()).isLoopback()) {
        cliente->write(
            "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        cliente->disconnectFromHost();
        return;
    }
    QByteArray saliente =
        pedido[0] + ' ' +
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment) + ' ' +
        pedido[2] + "\r\n";
    for (const QByteArray& linea : lineas) {
        const QByteArray limpia = linea.trimmed();
        const QByteArray nombre = limpia.left(limpia.indexOf(':')).toLower();
        if (!limpia.isEmpty() && !nombre.startsWith("proxy-") && nombre != "connection")
            saliente += limpia + "\r\n";
    }
    saliente += "Connection: close\r\n\r\n" + resto;

    auto* servidor = new QTcpSocket(cliente);
    connect(servidor, &QTcpSocket::connected, servidor,
            [servidor, saliente] { servidor->write(saliente); });
    connect(servidor, &QTcpSocket::readyRead, cliente,
            [servidor, cliente] { cliente->write(servidor->readAll()); });
    connect(servidor, &QTcpSocket::disconnected, cliente, [servidor, cliente] {
        cliente->write(servidor->readAll());
        cliente->disconnectFromHost();
    });
    connect(servidor, &QTcpSocket::errorOccurred, cliente,
            [cliente](QAbstractSocket::SocketError) { cliente->disconnectFromHost(); });
    servidor->connectToHost(QHostAddress::LocalHost, quint16(url.port(80)));
}
