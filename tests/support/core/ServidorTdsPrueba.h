#pragma once

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

// A SQL Server on loopback for the tests, speaking TDS 7.x on the wire: PRELOGIN (no
// encryption), LOGIN7 (recorded, then accepted or refused with error 18456), SQL batches and
// RPC calls (sp_executesql, sp_prepexec, sp_execute) answered from canned results, every
// statement text recorded. It runs in a thread of its own, since the program under test
// connects and reads synchronously.
class ServidorTdsPrueba : public QThread {
public:
    struct Login {
        quint16 puerto = 0; // where it arrived
        quint32 versionTds = 0;
        QString estacion, usuario, clave, aplicacion, servidor, baseDatos;
    };
    enum class Tipo { NVarChar, Int, Decimal, Money, DateTime };
    struct Columna {
        QString nombre;
        Tipo tipo = Tipo::NVarChar;
        int escala = 2; // Decimal
    };
    struct Resultado {
        QList<Columna> columnas;
        QList<QVariantList> filas;
    };

    ServidorTdsPrueba();
    ~ServidorTdsPrueba() override;

    // Starts listening; port 0 picks a free one. False when the address cannot be bound.
    bool escuchar(const QHostAddress& direccion = QHostAddress::LocalHost, quint16 puerto = 0);
    quint16 puerto() const { return mPuerto; }

    // Logins are refused ("Login failed for user '…'.", 18456) while this is true.
    void setRechazarLogins(bool rechazar);
    // A statement whose text contains `fragmento` (without regard to case), and with `valor`
    // given one of its bound values (the same way), returns `resultado`; the first match in the
    // order given wins. Any other statement returns no rows.
    void responder(const QString& fragmento, const Resultado& resultado, const QString& valor = {});
    // The next statement containing `fragmento` makes the server drop the connection
    // unanswered (once per call).
    void cortarCon(const QString& fragmento);

    QList<Login> logins() const;
    // Statement texts in the order received (an RPC's: its statement, or the procedure's name).
    QStringList sentencias() const;
    // The values bound to each statement of sentencias().
    QList<QStringList> valores() const;
    void olvidar();

protected:
    void run() override;

private:
    friend class SesionTds;
    bool registrarLogin(const Login& login);
    // Records the statement; false when the connection is to be dropped instead of answered.
    bool resultadoPara(const QString& sentencia, const QStringList& valores, Resultado& resultado);

    mutable QMutex mMutex;
    QHostAddress mDireccion;
    quint16 mPuertoPedido = 0;
    quint16 mPuerto = 0;
    bool mEscuchando = false;
    bool mRechazar = false;
    struct Respuesta {
        QString fragmento;
        QString valor;
        Resultado resultado;
    };
    QList<Respuesta> mRespuestas;
    QStringList mCortes;
    QList<Login> mLogins;
    QStringList mSentencias;
    QList<QStringList> mValores;
    QSemaphore* mListo = nullptr;
};
