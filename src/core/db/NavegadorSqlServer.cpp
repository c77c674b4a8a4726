#include "core/db/NavegadorSqlServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QUdpSocket>

namespace {

constexpr char kPedidoInstancia = 0x04;   // CLNT_UCAST_INST
constexpr char kRespuestaServidor = 0x05; // SVR_RESP

} // namespace

int NavegadorSqlServer::PuertoEnRespuesta(const QByteArray& datagrama) {
    if (datagrama.size() < 3 || datagrama.at(0) != kRespuestaServidor)
        return -1;
    const int largo = quint8(datagrama.at(1)) | (quint8(datagrama.at(2)) << 8);
    const QStringList partes =
        QString::fromLatin1(datagrama.mid(3, largo)).split(u';', Qt::KeepEmptyParts);
    // "ServerName;S;InstanceName;I;IsClustered;No;Version;V;tcp;1433;;": key, value pairs.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        if (partes.at(i).compare(QLatin1String("tcp"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int puerto = partes.at(i + 1).toInt(&ok);
            return ok && puerto > 0 && puerto <= 65535 ? puerto : -1;
        }
    }
    return -1;
}

NavegadorSqlServer::Respuesta NavegadorSqlServer::PuertoDeInstancia(const QString& host,
                                                                    const QString& instancia,
                                                                    int milisegundos,
                                                                    quint16 puertoNavegador) {
    Respuesta respuesta;
    const QDeadlineTimer plazo(qMax(0, milisegundos));
    QHostAddress direccion;
    if (!direccion.setAddress(host)) {
        const QHostInfo info = QHostInfo::fromName(host);
        if (info.addresses().isEmpty()) {
            respuesta.problema =
                QStringLiteral("No se encuentra el servidor %1: el nombre no se resuelve")
                    .arg(host);
            return respuesta;
        }
        direccion = info.addresses().first();
    }
    QUdpSocket socket;
    const QByteArray pedido = kPedidoInstancia + instancia.toLocal8Bit() + '\0';
    if (socket.writeDatagram(pedido, direccion, puertoNavegador) != pedido.size()) {
        respuesta.problema = QStringLiteral("No se pudo consultar al SQL Server Browser de %1: %2")
                                 .arg(host, socket.errorString());
        return respuesta;
    }
    while (!plazo.hasExpired()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(plazo.remainingTime())))
            break;
        while (socket.hasPendingDatagrams()) {
            QByteArray datagrama(int(qMax<qint64>(0, socket.pendingDatagramSize())), '\0');
            socket.readDatagram(datagrama.data(), datagrama.size());
            respuesta.puerto = PuertoEnRespuesta(datagrama);
            if (respuesta.puerto > 0)
                return respuesta;
        }
    }
    respuesta.problema = QStringLiteral("El SQL Server Browser de %1 no dio el puerto de la "
                                        "instancia %2 (UDP %3)")
                             .arg(host, instancia)
                             .arg(puertoNavegador);
    return respuesta;
}
