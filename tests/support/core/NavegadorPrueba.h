#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

// A SQL Server Browser on loopback (SSRP over UDP) for the tests: answers every instance
// question with one TCP port, and records the questions. Runs in a thread of its own, since
// the program asks synchronously.
class NavegadorPrueba : public QThread {
public:
    explicit NavegadorPrueba(quint16 puertoInstancia);
    ~NavegadorPrueba() override;

    // False when the address cannot be bound (port 0 picks a free one).
    bool escuchar(const QHostAddress& direccion, quint16 puerto);
    quint16 puerto() const { return mPuerto; }
    QList<QByteArray> preguntas() const;

protected:
    void run() override;

private:
    quint16 mPuertoInstancia;
    QHostAddress mDireccion;
    quint16 mPuertoPedido = 0;
    quint16 mPuerto = 0;
    bool mEscuchando = false;
    QSemaphore mListo;
    mutable QMutex mMutex;
    QList<QByteArray> mPreguntas;
};
