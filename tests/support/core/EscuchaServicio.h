#pragma once

#include <QByteArrayList>
#include <QString>
#include <QTemporaryDir>

// Plays systemd's side of the notify protocol: a datagram socket of its own, whose path goes
// into $NOTIFY_SOCKET of the program under test.
class EscuchaServicio {
public:
    EscuchaServicio();
    ~EscuchaServicio();
    EscuchaServicio(const EscuchaServicio&) = delete;
    EscuchaServicio& operator=(const EscuchaServicio&) = delete;

    bool valido() const { return mSocket >= 0; }
    QString ruta() const { return mRuta; }

    // The messages that arrived since the last call, without waiting.
    QByteArrayList recibir();
    // Waits (processing events) until a message equal to `mensaje`, or one of its lines, has
    // arrived; everything received meanwhile is kept in `recibidos()`.
    bool esperar(const QByteArray& linea, int milisegundos = 60000);
    const QByteArrayList& recibidos() const { return mRecibidos; }
    // Drops what was received so far (a new process is about to talk).
    void olvidar() {
        recibir();
        mRecibidos.clear();
    }

private:
    QTemporaryDir mCarpeta;
    QString mRuta;
    int mSocket = -1;
    QByteArrayList mRecibidos;
};
