#include "core/shopper/AjustesVoz.h"

#include "core/settings/Configuracion.h"

#include <QRegularExpression>
#include <algorithm>

QString AjustesVoz::Voz(const QString& valor) {
    static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_+/-]{0,63}$"));
    const QString voz = valor.trimmed();
    return kNombre.match(voz).hasMatch() && !voz.contains(QLatin1String("..")) ? voz
                                                                               : vozPorDefecto();
}

int AjustesVoz::Velocidad(const QString& valor) {
    bool ok = false;
    const qlonglong velocidad = valor.trimmed().toLongLong(&ok);
    if (!ok)
        return kVelocidadPorDefecto;
    return int(std::clamp<qlonglong>(velocidad, kVelocidadMinima, kVelocidadMaxima));
}

AjustesVoz AjustesVoz::Leer(const std::function<QString(const QString&)>& cfg) {
    AjustesVoz ajustes;
    ajustes.mActiva = EsSi(cfg(QStringLiteral("Verificador_Voz")));
    ajustes.mVoz = Voz(cfg(QStringLiteral("Verificador_VozNombre")));
    ajustes.mVelocidad = Velocidad(cfg(QStringLiteral("Verificador_VozVelocidad")));
    return ajustes;
}
