#include "core/input/EscanerSerie.h"

#include "core/input/BufferTeclado.h"

#include <QStringDecoder>
#include <utility>

namespace {

// Bytes for a log line: printable ASCII as it is, anything else as \xNN, so that a line of
// junk never cuts or garbles the log.
QString Visible(const QByteArray& bytes) {
    QString texto;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            texto += QLatin1Char(c);
        else
            texto += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return texto;
}

} // namespace

const QString EscanerSerie::kClave = QStringLiteral("Escaner");

std::optional<EscanerSerie::Ajuste> EscanerSerie::Leer(const QString& valor, QString* error) {
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    const qsizetype coma = texto.lastIndexOf(QLatin1Char(','));
    Ajuste ajuste;
    ajuste.dispositivo = (coma < 0 ? texto : texto.left(coma)).trimmed();
    if (coma >= 0) {
        bool numero = false;
        ajuste.baudios = texto.mid(coma + 1).trimmed().toInt(&numero);
        if (!numero || ajuste.baudios <= 0 || ajuste.dispositivo.isEmpty()) {
            if (error)
                *error = QStringLiteral("Valor no válido de Escaner en cn000pr.ini: %1").arg(texto);
            return std::nullopt;
        }
    }
    if (!ajuste.dispositivo.startsWith(QLatin1Char('/')))
        ajuste.dispositivo.prepend(QLatin1String("/dev/"));
    return ajuste;
}

EscanerSerie::EscanerSerie(const Ajuste& ajuste, QObject* parent)
    : QObject(parent)
    , mAjuste(ajuste) {
    mPuerto.setPortName(ajuste.dispositivo);
    connect(&mPuerto, &QSerialPort::readyRead, this, &EscanerSerie::leer);
    connect(&mPuerto, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A hang-up or a device pulled out; a time-out is not an error of the line.
        if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError && mPuerto.isOpen())
            QTimer::singleShot(0, this, [this] { perdido(); });
    });
    mReintento.setInterval(kReintentoMs);
    connect(&mReintento, &QTimer::timeout, this, [this] {
        if (abrir())
            mReintento.stop();
    });
}

bool EscanerSerie::abrir() {
    if (mPuerto.isOpen())
        return true;
    if (!mPuerto.open(QIODevice::ReadOnly)) {
        if (!std::exchange(mAusente, true))
            emit aviso(QStringLiteral("Escaner serie no disponible: %1: %2")
                           .arg(mAjuste.dispositivo, mPuerto.errorString()));
        return false;
    }
    mPuerto.setBaudRate(mAjuste.baudios);
    mPuerto.setDataBits(QSerialPort::Data8);
    mPuerto.setParity(QSerialPort::NoParity);
    mPuerto.setStopBits(QSerialPort::OneStop);
    mPuerto.setFlowControl(QSerialPort::NoFlowControl);
    if (std::exchange(mAusente, false))
        emit aviso(QStringLiteral("Escaner serie conectado: %1").arg(mAjuste.dispositivo));
    // Codes scanned while nobody could answer them are not looked up now, long after.
    mPendiente.clear();
    mDesbordado = false;
    mEnEspera = 0;
    mAbriendo = true;
    while (mPuerto.waitForReadyRead(0)) {
    }
    cortar(mPuerto.readAll(), false);
    mAbriendo = false;
    mPuerto.clear(QSerialPort::Input);
    if (mEnEspera > 0)
        emit descartado(QStringLiteral("%1 codigos del escaner serie descartados: llegaron antes "
                                       "de que el verificador pudiera atenderlos")
                            .arg(mEnEspera));
    mPendiente.clear();
    return true;
}

void EscanerSerie::iniciar() {
    if (!abrir())
        mReintento.start();
}

void EscanerSerie::perdido() {
    if (!mPuerto.isOpen())
        return;
    emit aviso(QStringLiteral("Escaner serie desconectado: %1: %2")
                   .arg(mAjuste.dispositivo, mPuerto.errorString()));
    mPuerto.close();
    mPuerto.clearError();
    mPendiente.clear();
    mAusente = true;
    mReintento.start();
}

QString EscanerSerie::MotivoDescarte(const QByteArray& linea) {
    if (linea.trimmed().isEmpty())
        return QStringLiteral("linea en blanco");
    for (const char c : linea) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != 0x1d) || byte == 0x7f)
            return QStringLiteral("caracter de control 0x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(linea);
    return utf8.hasError() || texto.isEmpty() ? QStringLiteral("no es UTF-8") : QString();
}

void EscanerSerie::leer() {
    // Every complete line now: one left waiting would be answered only when more bytes come.
    cortar(mPuerto.readAll(), !mAbriendo);
}

void EscanerSerie::cortar(const QByteArray& bytes, bool entregar) {
    mPendiente += bytes;
    qsizetype desde = 0;
    for (qsizetype i = 0; i < mPendiente.size(); ++i) {
        const char c = mPendiente.at(i);
        if (c != '\r' && c != '\n')
            continue;
        const QByteArray linea = mPendiente.mid(desde, i - desde);
        desde = i + 1;
        // The LF of a CR LF, or the end of a code dropped for its length.
        if (std::exchange(mDesbordado, false) || linea.isEmpty())
            continue;
        if (!entregar) {
            ++mEnEspera;
            continue;
        }
        if (linea.size() > BufferTeclado::kLargoMaximo) {
            emit descartado(
                QStringLiteral("Codigo demasiado largo del escaner serie, descartado: %1...")
                    .arg(Visible(linea.left(40))));
            continue;
        }
        const QString motivo = MotivoDescarte(linea);
        if (motivo.isEmpty())
            emit codigo(QString::fromUtf8(linea));
        else
            emit descartado(QStringLiteral("Linea del escaner serie descartada (%1): %2")
                                .arg(motivo, Visible(linea.left(40))));
    }
    mPendiente.remove(0, desde);
    if (!mDesbordado && mPendiente.size() > BufferTeclado::kLargoMaximo) {
        mDesbordado = true;
        if (entregar)
            emit descartado(
                QStringLiteral("Codigo demasiado largo del escaner serie, descartado: %1...")
                    .arg(Visible(mPendiente.left(40))));
        else
            ++mEnEspera;
    }
    if (mDesbordado)
        mPendiente.clear();
}
