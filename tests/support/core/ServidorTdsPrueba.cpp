#include "support/core/ServidorTdsPrueba.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutexLocker>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace {

// Packet types (MS-TDS 2.2.3.1.1).
constexpr quint8 kLote = 0x01;
constexpr quint8 kRpc = 0x03;
constexpr quint8 kRespuesta = 0x04;
constexpr quint8 kAtencion = 0x06;
constexpr quint8 kLogin7 = 0x10;
constexpr quint8 kTransaccion = 0x0E;
constexpr quint8 kPrelogin = 0x12;
constexpr int kTamanoPaquete = 4096;

// Tokens (MS-TDS 2.2.7).
constexpr quint8 kColMetadata = 0x81;
constexpr quint8 kError = 0xAA;
constexpr quint8 kLoginAck = 0xAD;
constexpr quint8 kFila = 0xD1;
constexpr quint8 kEnvChange = 0xE3;
constexpr quint8 kDone = 0xFD;
constexpr quint8 kDoneProc = 0xFE;
constexpr quint8 kDoneInProc = 0xFF;
constexpr quint8 kReturnStatus = 0x79;
constexpr quint8 kReturnValue = 0xAC;
constexpr quint16 kDoneMas = 0x0001; // more results follow
constexpr quint16 kDoneError = 0x0002;
constexpr quint16 kDoneCount = 0x0010;
constexpr quint16 kDoneAtencion = 0x0020;

// Latin1_General_CI_AS.
const QByteArray kCollation = QByteArray::fromHex("0904d00034");

class Escritor {
public:
    QByteArray datos;
    void u8(quint8 v) { datos.append(char(v)); }
    void u16(quint16 v) {
        u8(quint8(v));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v) {
        u16(quint16(v));
        u16(quint16(v >> 16));
    }
    void u64(quint64 v) {
        u32(quint32(v));
        u32(quint32(v >> 32));
    }
    void ucs2(const QString& texto) {
        for (const QChar c : texto)
            u16(c.unicode());
    }
    void bVarchar(const QString& texto) {
        u8(quint8(texto.size()));
        ucs2(texto);
    }
    void usVarchar(const QString& texto) {
        u16(quint16(texto.size()));
        ucs2(texto);
    }
};

class Lector {
public:
    explicit Lector(const QByteArray& datos)
        : mDatos(datos) {}
    bool quedan(qsizetype n) const { return mPos + n <= mDatos.size(); }
    bool fin() const { return mPos >= mDatos.size(); }
    quint8 u8() { return quedan(1) ? quint8(mDatos.at(mPos++)) : 0; }
    quint16 u16() {
        const quint16 a = u8();
        return quint16(a | (u8() << 8));
    }
    quint32 u32() {
        const quint32 a = u16();
        return a | (quint32(u16()) << 16);
    }
    quint64 u64() {
        const quint64 a = u32();
        return a | (quint64(u32()) << 32);
    }
    QByteArray bytes(qsizetype n) {
        const QByteArray b = mDatos.mid(mPos, n);
        mPos += n;
        return b;
    }
    QString ucs2(qsizetype caracteres) {
        const QByteArray b = bytes(caracteres * 2);
        return QString(reinterpret_cast<const QChar*>(b.constData()), b.size() / 2);
    }
    void saltar(qsizetype n) { mPos += n; }
    qsizetype posicion() const { return mPos; }

private:
    const QByteArray& mDatos;
    qsizetype mPos = 0;
};

QString textoLogin(const QByteArray& datos, int posicion, bool clave = false) {
    const quint16 desde = qFromLittleEndian<quint16>(datos.constData() + posicion);
    const quint16 largo = qFromLittleEndian<quint16>(datos.constData() + posicion + 2);
    QByteArray b = datos.mid(desde, largo * 2);
    if (clave) {
        // Each byte was nibble-swapped, then XOR-ed with 0xA5.
        for (char& c : b) {
            const quint8 x = quint8(c) ^ 0xA5;
            c = char(quint8((x << 4) | (x >> 4)));
        }
    }
    QString texto(reinterpret_cast<const QChar*>(b.constData()), b.size() / 2);
    while (texto.endsWith(QChar(0)))
        texto.chop(1);
    return texto;
}

// An RPC parameter's value as text (the types a driver sends for bound values).
QString valorRpc(Lector& l, bool& entendido) {
    const quint8 tipo = l.u8();
    switch (tipo) {
    case 0xE7: // NVARCHAR
    case 0xEF: // NCHAR
    case 0xA7: // VARCHAR
    case 0xAF: // CHAR
    {
        const quint16 maximo = l.u16();
        l.saltar(5);
        const bool unicode = tipo == 0xE7 || tipo == 0xEF;
        QByteArray b;
        if (maximo == 0xFFFF) { // PLP
            if (l.u64() == ~quint64(0))
                return QString();
            for (quint32 trozo = l.u32(); trozo != 0 && l.quedan(trozo); trozo = l.u32())
                b += l.bytes(trozo);
        } else {
            const quint16 largo = l.u16();
            if (largo == 0xFFFF)
                return QString();
            b = l.bytes(largo);
        }
        return unicode ? QString(reinterpret_cast<const QChar*>(b.constData()), b.size() / 2)
                       : QString::fromLatin1(b);
    }
    case 0x63: // NTEXT
    case 0x23: // TEXT
    {
        l.u32();
        l.saltar(5);
        const quint32 largo = l.u32();
        if (largo == 0xFFFFFFFFu)
            return QString();
        const QByteArray b = l.bytes(largo);
        return tipo == 0x63 ? QString(reinterpret_cast<const QChar*>(b.constData()), b.size() / 2)
                            : QString::fromLatin1(b);
    }
    case 0x26: // INTN
    case 0x68: // BITN
    {
        l.u8();
        const quint8 largo = l.u8();
        qint64 v = 0;
        for (int i = 0; i < largo; ++i)
            v |= qint64(l.u8()) << (8 * i);
        if (largo == 4)
            v = qint32(v);
        return largo == 0 ? QString() : QString::number(v);
    }
    case 0x38: // INT4
        return QString::number(qint32(l.u32()));
    default:
        entendido = false;
        return QString();
    }
}

void columnaMetadata(Escritor& e, const ServidorTdsPrueba::Columna& c) {
    e.u32(0);      // user type
    e.u16(0x0009); // nullable, updateable unknown
    switch (c.tipo) {
    case ServidorTdsPrueba::Tipo::NVarChar:
        e.u8(0xE7);
        e.u16(8000);
        e.datos += kCollation;
        break;
    case ServidorTdsPrueba::Tipo::Int:
        e.u8(0x26);
        e.u8(4);
        break;
    case ServidorTdsPrueba::Tipo::Decimal:
        e.u8(0x6A);
        e.u8(17);
        e.u8(38);
        e.u8(quint8(c.escala));
        break;
    case ServidorTdsPrueba::Tipo::Money:
        e.u8(0x6E);
        e.u8(8);
        break;
    case ServidorTdsPrueba::Tipo::DateTime:
        e.u8(0x6F);
        e.u8(8);
        break;
    }
    e.bVarchar(c.nombre);
}

void valorFila(Escritor& e, const ServidorTdsPrueba::Columna& c, const QVariant& v) {
    const bool nulo = !v.isValid() || v.isNull();
    switch (c.tipo) {
    case ServidorTdsPrueba::Tipo::NVarChar: {
        if (nulo) {
            e.u16(0xFFFF);
            return;
        }
        const QString t = v.toString();
        e.u16(quint16(t.size() * 2));
        e.ucs2(t);
        return;
    }
    case ServidorTdsPrueba::Tipo::Int:
        if (nulo) {
            e.u8(0);
            return;
        }
        e.u8(4);
        e.u32(quint32(v.toInt()));
        return;
    case ServidorTdsPrueba::Tipo::Decimal: {
        if (nulo) {
            e.u8(0);
            return;
        }
        // The value as text, so that no binary fraction enters it: "1234.50" at scale 2.
        QString t = v.toString().trimmed();
        const bool negativo = t.startsWith(u'-');
        if (negativo)
            t.remove(0, 1);
        const qsizetype punto = t.indexOf(u'.');
        QString entero = punto < 0 ? t : t.left(punto);
        QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
        fraccion = fraccion.leftJustified(c.escala, u'0', true);
        const quint64 magnitud = (entero + fraccion).toULongLong();
        e.u8(17);
        e.u8(negativo ? 0 : 1);
        e.u64(magnitud);
        e.u64(0);
        return;
    }
    case ServidorTdsPrueba::Tipo::Money: {
        if (nulo) {
            e.u8(0);
            return;
        }
        const qint64 diezmilesimos = qRound64(v.toDouble() * 10000.0);
        e.u8(8);
        e.u32(quint32(quint64(diezmilesimos) >> 32));
        e.u32(quint32(quint64(diezmilesimos)));
        return;
    }
    case ServidorTdsPrueba::Tipo::DateTime: {
        if (nulo) {
            e.u8(0);
            return;
        }
        const QDateTime fecha = v.toDateTime();
        const qint64 dias = QDate(1900, 1, 1).daysTo(fecha.date());
        const qint64 ms = fecha.time().msecsSinceStartOfDay();
        e.u8(8);
        e.u32(quint32(qint32(dias)));
        e.u32(quint32((ms * 300 + 500) / 1000));
        return;
    }
    }
}

} // namespace

// One client connection, living in the server's thread.
class SesionTds : public QObject {
public:
    SesionTds(ServidorTdsPrueba& servidor, QTcpSocket* socket)
        : mServidor(servidor)
        , mSocket(socket) {
        connect(socket, &QTcpSocket::readyRead, this, &SesionTds::leer);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        socket->setParent(this);
    }
    // A connection ends with the server (its parent): a client waiting for an answer sees it
    // close.
    ~SesionTds() override {
        mSocket->disconnect(this);
        mSocket->abort();
    }

private:
    void leer() {
        mEntrada += mSocket->readAll();
        while (mEntrada.size() >= 8) {
            const quint16 largo = qFromBigEndian<quint16>(mEntrada.constData() + 2);
            if (largo < 8 || mEntrada.size() < largo)
                return;
            const quint8 tipo = quint8(mEntrada.at(0));
            const bool ultimo = quint8(mEntrada.at(1)) & 0x01;
            mMensaje += mEntrada.mid(8, largo - 8);
            mEntrada.remove(0, largo);
            if (!ultimo)
                continue;
            const QByteArray mensaje = std::exchange(mMensaje, QByteArray());
            if (!atender(tipo, mensaje))
                return;
        }
    }

    // False when the connection was dropped.
    bool atender(quint8 tipo, const QByteArray& mensaje) {
        switch (tipo) {
        case kPrelogin:
            prelogin();
            return true;
        case kLogin7:
            return login(mensaje);
        case kLote:
            return lote(mensaje);
        case kRpc:
            return rpc(mensaje);
        case kAtencion:
            done(mRespuestaActual, kDone, kDoneAtencion, 0, 0);
            enviar();
            return true;
        case kTransaccion:
        default:
            done(mRespuestaActual, kDone, 0, 0, 0);
            enviar();
            return true;
        }
    }

    void prelogin() {
        Escritor e;
        // VERSION, ENCRYPTION (not supported), INSTOPT, THREADID, MARS, terminator.
        const quint8 opciones[][2] = {{0x00, 6}, {0x01, 1}, {0x02, 1}, {0x03, 4}, {0x04, 1}};
        quint16 desde = 5 * 5 + 1;
        for (const auto& o : opciones) {
            e.u8(o[0]);
            e.u8(quint8(desde >> 8));
            e.u8(quint8(desde));
            e.u8(0);
            e.u8(o[1]);
            desde += o[1];
        }
        e.u8(0xFF);
        e.datos += QByteArray::fromHex("0f0007d00000"); // 15.0.2000
        e.u8(0x02);
        e.u8(0x00);
        e.u32(0);
        e.u8(0x00);
        mRespuestaActual = e;
        enviar();
    }

    bool login(const QByteArray& d) {
        if (d.size() < 94)
            return cortar();
        ServidorTdsPrueba::Login l;
        l.puerto = mSocket->localPort();
        l.versionTds = qFromLittleEndian<quint32>(d.constData() + 4);
        l.estacion = textoLogin(d, 36);
        l.usuario = textoLogin(d, 40);
        l.clave = textoLogin(d, 44, true);
        l.aplicacion = textoLogin(d, 48);
        l.servidor = textoLogin(d, 52);
        l.baseDatos = textoLogin(d, 68);
        mVersion = l.versionTds;
        Escritor e;
        if (!mServidor.registrarLogin(l)) {
            const QString texto = QStringLiteral("Login failed for user '%1'.").arg(l.usuario);
            Escritor cuerpo;
            cuerpo.u32(18456);
            cuerpo.u8(1);
            cuerpo.u8(14);
            cuerpo.usVarchar(texto);
            cuerpo.bVarchar(QStringLiteral("PRUEBA"));
            cuerpo.bVarchar(QString());
            cuerpo.u32(1);
            e.u8(kError);
            e.u16(quint16(cuerpo.datos.size()));
            e.datos += cuerpo.datos;
            done(e, kDone, kDoneError, 0, 0);
            mRespuestaActual = e;
            enviar();
            mSocket->disconnectFromHost();
            return false;
        }
        envChange(e, 1, l.baseDatos, QStringLiteral("master"));
        {
            Escritor cuerpo;
            cuerpo.u8(7);
            cuerpo.u8(5);
            cuerpo.datos += kCollation;
            cuerpo.u8(0);
            e.u8(kEnvChange);
            e.u16(quint16(cuerpo.datos.size()));
            e.datos += cuerpo.datos;
        }
        envChange(e, 4, QString::number(kTamanoPaquete), QString::number(kTamanoPaquete));
        Escritor ack;
        ack.u8(1);
        ack.u32(qToBigEndian(l.versionTds)); // the version, written most significant first
        ack.bVarchar(QStringLiteral("Microsoft SQL Server"));
        ack.datos += QByteArray::fromHex("0f0007d0");
        e.u8(kLoginAck);
        e.u16(quint16(ack.datos.size()));
        e.datos += ack.datos;
        done(e, kDone, 0, 0, 0);
        mRespuestaActual = e;
        enviar();
        return true;
    }

    static void envChange(Escritor& e, quint8 tipo, const QString& nuevo, const QString& viejo) {
        Escritor cuerpo;
        cuerpo.u8(tipo);
        cuerpo.bVarchar(nuevo);
        cuerpo.bVarchar(viejo);
        e.u8(kEnvChange);
        e.u16(quint16(cuerpo.datos.size()));
        e.datos += cuerpo.datos;
    }

    void done(Escritor& e, quint8 token, quint16 estado, quint16 comando, quint64 filas) const {
        e.u8(token);
        e.u16(estado);
        e.u16(comando);
        if (mVersion >= 0x72000000u)
            e.u64(filas);
        else
            e.u32(quint32(filas));
    }

    // The rows of a result, ended by `token` (DONE in a batch, DONEINPROC in a procedure).
    void resultado(Escritor& e, const ServidorTdsPrueba::Resultado& r, quint8 token,
                   quint16 mas) const {
        if (r.columnas.isEmpty()) {
            done(e, token, mas, 0, 0);
            return;
        }
        e.u8(kColMetadata);
        e.u16(quint16(r.columnas.size()));
        for (const auto& c : r.columnas)
            columnaMetadata(e, c);
        for (const QVariantList& fila : r.filas) {
            e.u8(kFila);
            for (qsizetype i = 0; i < r.columnas.size(); ++i)
                valorFila(e, r.columnas.at(i), fila.value(i));
        }
        done(e, token, quint16(mas | kDoneCount), 0xC1, quint64(r.filas.size()));
    }

    Lector sinEncabezados(const QByteArray& d) const {
        Lector l(d);
        if (mVersion >= 0x72000000u && d.size() >= 4)
            l.saltar(qFromLittleEndian<quint32>(d.constData()));
        return l;
    }

    bool lote(const QByteArray& d) {
        Lector l = sinEncabezados(d);
        const QString texto = l.ucs2((d.size() - l.posicion()) / 2);
        ServidorTdsPrueba::Resultado r;
        if (!mServidor.resultadoPara(texto, {}, r))
            return cortar();
        Escritor e;
        resultado(e, r, kDone, 0);
        mRespuestaActual = e;
        enviar();
        return true;
    }

    bool rpc(const QByteArray& d) {
        Lector l = sinEncabezados(d);
        const quint16 largoNombre = l.u16();
        int procedimiento = 0;
        QString nombre;
        if (largoNombre == 0xFFFF)
            procedimiento = l.u16();
        else
            nombre = l.ucs2(largoNombre);
        l.u16(); // option flags
        QStringList valores;
        bool entendido = true;
        while (!l.fin() && entendido) {
            const quint8 largo = l.u8();
            l.ucs2(largo);
            l.u8(); // status
            valores << valorRpc(l, entendido);
        }
        QString sentencia;
        QStringList enlazados;
        int manija = 0;
        ServidorTdsPrueba::Resultado sinFilas;
        switch (procedimiento) {
        case 10: // sp_executesql @stmt, @params, values
            sentencia = valores.value(0);
            enlazados = valores.mid(2);
            break;
        case 13: // sp_prepexec @handle OUTPUT, @params, @stmt, values
            sentencia = valores.value(2);
            enlazados = valores.mid(3);
            manija = ++mUltimaManija;
            mPreparadas.insert(manija, sentencia);
            break;
        case 11: // sp_prepare @handle OUTPUT, @params, @stmt, options
            manija = ++mUltimaManija;
            mPreparadas.insert(manija, valores.value(2));
            break;
        case 12: // sp_execute @handle, values
            sentencia = mPreparadas.value(valores.value(0).toInt());
            enlazados = valores.mid(1);
            break;
        case 2: // sp_cursoropen @cursor OUTPUT, @stmt, …: recorded, a cursor with no rows
            mServidor.resultadoPara(valores.value(1), {}, sinFilas);
            manija = ++mUltimaManija;
            break;
        case 0:
            sentencia = nombre;
            enlazados = valores;
            break;
        default:
            break;
        }
        Escritor e;
        if (!sentencia.isEmpty()) {
            ServidorTdsPrueba::Resultado r;
            if (!mServidor.resultadoPara(sentencia, enlazados, r))
                return cortar();
            // The catalog's procedure always answers with its columns, rows or not.
            if (r.columnas.isEmpty() &&
                nombre.compare(QLatin1String("sp_tables"), Qt::CaseInsensitive) == 0) {
                for (const char* columna :
                     {"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "REMARKS"})
                    r.columnas << ServidorTdsPrueba::Columna{QLatin1String(columna)};
            }
            resultado(e, r, kDoneInProc, kDoneMas);
        }
        e.u8(kReturnStatus);
        e.u32(0);
        if (manija > 0) {
            e.u8(kReturnValue);
            e.u16(0);
            e.bVarchar(QStringLiteral("@handle"));
            e.u8(0x01);
            e.u32(0);
            e.u16(0);
            e.u8(0x26);
            e.u8(4);
            e.u8(4);
            e.u32(quint32(manija));
        }
        done(e, kDoneProc, 0, 0, 0);
        mRespuestaActual = e;
        enviar();
        return true;
    }

    bool cortar() {
        mSocket->abort();
        deleteLater();
        return false;
    }

    void enviar() {
        const QByteArray& datos = mRespuestaActual.datos;
        const qsizetype porPaquete = kTamanoPaquete - 8;
        qsizetype desde = 0;
        quint8 numero = 1;
        do {
            const QByteArray trozo = datos.mid(desde, porPaquete);
            desde += trozo.size();
            const bool ultimo = desde >= datos.size();
            QByteArray paquete;
            paquete.append(char(kRespuesta));
            paquete.append(char(ultimo ? 0x01 : 0x00));
            const quint16 largo = quint16(trozo.size() + 8);
            paquete.append(char(largo >> 8));
            paquete.append(char(largo & 0xFF));
            paquete.append(char(0));
            paquete.append(char(0x35)); // SPID 53
            paquete.append(char(numero++));
            paquete.append(char(0));
            paquete += trozo;
            mSocket->write(paquete);
        } while (desde < datos.size());
        mSocket->flush();
        mRespuestaActual = Escritor();
    }

    ServidorTdsPrueba& mServidor;
    QTcpSocket* mSocket;
    QByteArray mEntrada;
    QByteArray mMensaje;
    Escritor mRespuestaActual;
    quint32 mVersion = 0x74000004u;
    int mUltimaManija = 0;
    QHash<int, QString> mPreparadas;
};

ServidorTdsPrueba::ServidorTdsPrueba() = default;

ServidorTdsPrueba::~ServidorTdsPrueba() {
    quit();
    wait();
}

bool ServidorTdsPrueba::escuchar(const QHostAddress& direccion, quint16 puerto) {
    mDireccion = direccion;
    mPuertoPedido = puerto;
    QSemaphore listo;
    mListo = &listo;
    start();
    listo.acquire();
    mListo = nullptr;
    return mEscuchando;
}

void ServidorTdsPrueba::run() {
    QTcpServer servidor;
    mEscuchando = servidor.listen(mDireccion, mPuertoPedido);
    mPuerto = servidor.serverPort();
    connect(&servidor, &QTcpServer::newConnection, &servidor, [&] {
        while (QTcpSocket* socket = servidor.nextPendingConnection())
            (new SesionTds(*this, socket))->setParent(&servidor);
    });
    mListo->release();
    if (mEscuchando)
        exec();
}

void ServidorTdsPrueba::setRechazarLogins(bool rechazar) {
    QMutexLocker bloqueo(&mMutex);
    mRechazar = rechazar;
}

void ServidorTdsPrueba::responder(const QString& fragmento, const Resultado& resultado,
                                  const QString& valor) {
    QMutexLocker bloqueo(&mMutex);
    mRespuestas.append({fragmento, valor, resultado});
}

void ServidorTdsPrueba::cortarCon(const QString& fragmento) {
    QMutexLocker bloqueo(&mMutex);
    mCortes << fragmento;
}

QList<ServidorTdsPrueba::Login> ServidorTdsPrueba::logins() const {
    QMutexLocker bloqueo(&mMutex);
    return mLogins;
}

QStringList ServidorTdsPrueba::sentencias() const {
    QMutexLocker bloqueo(&mMutex);
    return mSentencias;
}

QList<QStringList> ServidorTdsPrueba::valores() const {
    QMutexLocker bloqueo(&mMutex);
    return mValores;
}

void ServidorTdsPrueba::olvidar() {
    QMutexLocker bloqueo(&mMutex);
    mLogins.clear();
    mSentencias.clear();
    mValores.clear();
}

bool ServidorTdsPrueba::registrarLogin(const Login& login) {
    QMutexLocker bloqueo(&mMutex);
    mLogins << login;
    return !mRechazar;
}

bool ServidorTdsPrueba::resultadoPara(const QString& sentencia, const QStringList& valores,
                                      Resultado& resultado) {
    QMutexLocker bloqueo(&mMutex);
    mSentencias << sentencia;
    mValores << valores;
    for (const QString& corte : std::as_const(mCortes)) {
        if (sentencia.contains(corte, Qt::CaseInsensitive)) {
            mCortes.removeOne(corte);
            return false;
        }
    }
    for (const Respuesta& r : std::as_const(mRespuestas)) {
        if (sentencia.contains(r.fragmento, Qt::CaseInsensitive) &&
            (r.valor.isEmpty() || valores.contains(r.valor, Qt::CaseInsensitive))) {
            resultado = r.resultado;
            return true;
        }
    }
    resultado = Resultado{};
    return true;
}
