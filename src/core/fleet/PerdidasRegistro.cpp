#include "core/fleet/PerdidasRegistro.h"

#include "core/common/Comun.h"

std::optional<QString> PerdidasRegistro::Perdidos(qint64 cantidad, const QString& causa) {
    Cuenta& cuenta = mCausas[causa];
    const bool primera = cuenta.total == 0;
    cuenta.total += cantidad;
    if (!primera)
        return std::nullopt;
    cuenta.dichos = cantidad;
    return QStringLiteral("Registro de escaneos: %1 escaneos sin guardar tras reintentar: %2")
        .arg(cantidad)
        .arg(TextoEnUnaLinea(causa));
}

QStringList PerdidasRegistro::Totales() const {
    QStringList lineas;
    for (auto it = mCausas.cbegin(); it != mCausas.cend(); ++it)
        if (it->total > it->dichos)
            lineas << QStringLiteral("Registro de escaneos: %1 escaneos sin guardar en total: %2")
                          .arg(it->total)
                          .arg(TextoEnUnaLinea(it.key()));
    return lineas;
}
