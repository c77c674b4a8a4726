#include "core/fleet/Escaneo.h"

QString Escaneo::nombre(Resultado resultado) {
    switch (resultado) {
    case Resultado::Encontrado:
        return QStringLiteral("encontrado");
    case Resultado::Inexistente:
        return QStringLiteral("inexistente");
    case Resultado::Error:
        return QStringLiteral("error");
    case Resultado::Salida:
        return QStringLiteral("salida");
    }
    return QString();
}

std::optional<Escaneo::Resultado> Escaneo::deNombre(const QString& nombre) {
    for (Resultado r :
         {Resultado::Encontrado, Resultado::Inexistente, Resultado::Error, Resultado::Salida}) {
        if (Escaneo::nombre(r) == nombre)
            return r;
    }
    return std::nullopt;
}
