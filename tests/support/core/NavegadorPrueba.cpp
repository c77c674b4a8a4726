#include "support/core/NavegadorPrueba.h"

#include <QMutexLocker>
#include <QUdpSocket>

NavegadorPrueba::NavegadorPrueba(quint16 puertoInstancia)
    : mPuertoInstancia(puertoInstancia) {}

NavegadorPrueba::~NavegadorPrueba() {
    quit();
    wait();
}

bool NavegadorPrueba::escuchar(const QHostAddress& direccion, quint16 puerto) {
    mDireccion = direccion;
    mPuertoPedido = puerto;
    start();
    mListo.acquire();
    return mEscuchando;
}

QList<QByteArray> NavegadorPrueba::preguntas() const {
    QMutexLocker bloqueo(&mMutex);
    return mPreguntas;
}

void NavegadorPrueba::run() {
    QUdpSocket socket;
    mEscuchando = socket.bind(mDireccion, mPuertoPedido);
    mPuerto = socket.localPort();
    connect(&socket, &QUdpSocket::readyRead, &socket, [&] {
        while (socket.hasPendingDatagrams()) {
            QByteArray pregunta(int(socket.pendingDatagramSize()), '\0');
            QHostAddress origen;
            quint16 puertoOrigen = 0;
            socket.readDatagram(pregunta.data(), pregunta.size(), &origen, &puertoOrigen);
            {
                QMutexLocker bloqueo(&mMutex);
                mPreguntas << pregunta;
            }
            const QByteArray instancia = pregunta.mid(1).chopped(1);
            const QByteArray texto = "ServerName;PRUEBA;InstanceName;" + instancia +
                                     ";IsClustered;No;Version;15.0.2000.5;tcp;" +
                                     QByteArray::number(mPuertoInstancia) + ";;";
            const QByteArray respuesta =
                QByteArray("\x05") + char(texto.size() & 0xFF) + char(texto.size() >> 8) + texto;
            socket.writeDatagram(respuesta, origen, puertoOrigen);
        }
    });
    mListo.release();
    if (mEscuchando)
        exec();
}
