#include "core/fleet/DireccionMetricas.h"

#include <QRegularExpression>

namespace {

QHostAddress SinMapeo(const QHostAddress& direccion) {
    bool esIpv4 = false;
    const quint32 ipv4 = direccion.toIPv4Address(&esIpv4);
    return esIpv4 ? QHostAddress(ipv4) : direccion;
}

} // namespace

DireccionMetricas DireccionMetricas::Leer(const QString& texto, QString* error) {
    DireccionMetricas leida;
    const auto fallar = [&](const QString& motivo) {
        if (error)
            *error = motivo;
        return DireccionMetricas();
    };
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return leida;
    const QStringList partes = limpio.split(QRegularExpression(QStringLiteral("\\s+")));
    if (partes.size() > 2)
        return fallar(QStringLiteral("Metricas: se esperaba DIRECCION:PUERTO [PERMITIDOS]"));
    static const QRegularExpression kDireccion(
        QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([0-9.]+|localhost)):([0-9]{1,5})$"));
    const auto encaje = kDireccion.match(partes.first());
    if (!encaje.hasMatch())
        return fallar(QStringLiteral("Metricas: dirección no válida: ") + partes.first());
    QString host = encaje.captured(1).isEmpty() ? encaje.captured(2) : encaje.captured(1);
    if (host == QLatin1String("localhost"))
        host = QStringLiteral("127.0.0.1");
    const int puerto = encaje.captured(3).toInt();
    if (!leida.mDireccion.setAddress(host) || puerto > 65535)
        return fallar(QStringLiteral("Metricas: dirección no válida: ") + partes.first());
    leida.mPuerto = quint16(puerto);
    if (partes.size() == 2) {
        for (const QString& red : partes.at(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            auto subred = QHostAddress::parseSubnet(red.contains(QLatin1Char('/'))
                                                        ? red
                                                        : red + (red.contains(QLatin1Char(':'))
                                                                     ? QStringLiteral("/128")
                                                                     : QStringLiteral("/32")));
            if (subred.first.isNull())
                return fallar(QStringLiteral("Metricas: red permitida no válida: ") + red);
            leida.mPermitidos << subred;
        }
    }
    leida.mActiva = true;
    return leida;
}

bool DireccionMetricas::permite(const QHostAddress& cliente) const {
    const QHostAddress visto = SinMapeo(cliente);
    if (!mPermitidos.isEmpty()) {
        for (const auto& red : mPermitidos) {
            if (visto.isInSubnet(red))
                return true;
        }
        return false;
    }
    if (mDireccion.isLoopback())
        return visto.isLoopback();
    return true;
}
