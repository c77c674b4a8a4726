#include "core/input/EscanerSerie.h"

#include "core/input/BufferTeclado.h"

#include <utility>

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
}

bool EscanerSerie::abrir() {
    if (!mPuerto.open(QIODevice::ReadOnly))
        return false;
    mPuerto.setBaudRate(mAjuste.baudios);
    mPuerto.setDataBits(QSerialPort::Data8);
    mPuerto.setParity(QSerialPort::NoParity);
    mPuerto.setStopBits(QSerialPort::OneStop);
    mPuerto.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void EscanerSerie::leer() {
    mPendiente += mPuerto.readAll();
    qsizetype desde = 0;
    for (qsizetype i = 0; i < mPendiente.size(); ++i) {
        const char c = mPendiente.at(i);
        if (c != '\r' && c != '\n')
            continue;
        const QByteArray linea = mPendiente.mid(desde, i - desde);
        desde = i + 1;
        if (std::exchange(mDesbordado, false) || linea.isEmpty())
            continue;
        if (linea.size() > BufferTeclado::kLargoMaximo)
            emit descartado(QString::fromUtf8(linea.left(40)));
        else
            emit codigo(QString::fromUtf8(linea));
    }
    mPendiente.remove(0, desde);
    if (!mDesbordado && mPendiente.size() > BufferTeclado::kLargoMaximo) {
        mDesbordado = true;
        emit descartado(QString::fromUtf8(mPendiente.left(40)));
    }
    if (mDesbordado)
        mPendiente.clear();
}
