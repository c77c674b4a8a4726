#include "support/core/EscuchaServicio.h"

#include <QDeadlineTimer>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

EscuchaServicio::EscuchaServicio()
    : mRuta(mCarpeta.filePath(QStringLiteral("notificar"))) {
    mSocket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray ruta = mRuta.toLocal8Bit();
    if (mSocket < 0 || size_t(ruta.size()) >= sizeof direccion.sun_path)
        return;
    std::memcpy(direccion.sun_path, ruta.constData(), size_t(ruta.size()));
    if (::bind(mSocket, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0) {
        ::close(mSocket);
        mSocket = -1;
    }
}

EscuchaServicio::~EscuchaServicio() {
    if (mSocket >= 0)
        ::close(mSocket);
}

QByteArrayList EscuchaServicio::recibir() {
    QByteArrayList mensajes;
    char datos[4096];
    ssize_t leidos = 0;
    while (mSocket >= 0 && (leidos = ::recv(mSocket, datos, sizeof datos, 0)) >= 0)
        mensajes << QByteArray(datos, leidos);
    mRecibidos += mensajes;
    return mensajes;
}

bool EscuchaServicio::esperar(const QByteArray& linea, int milisegundos) {
    const QDeadlineTimer plazo(milisegundos);
    do {
        recibir();
        for (const QByteArray& mensaje : std::as_const(mRecibidos))
            if (mensaje.split('\n').contains(linea))
                return true;
        QTest::qWait(20);
    } while (!plazo.hasExpired());
    return false;
}
