#pragma once

// The saving of an offer: when the price shown is the offer price and the regular price is
// higher, the screen marks the offer, shows the regular price crossed out and what the shopper
// saves. Key `Verificador_AhorroOferta` (SI/NO, off when missing).

#include <QString>
#include <functional>
#include <optional>

struct FilaPresentacion;

struct AhorroOferta {
    static QString marca() { return QStringLiteral("OFERTA"); }

    // The regular price ("$ 5.049,90") and the saving ("Ahorrás $ 540,00").
    QString precioRegular;
    QString ahorro;

    static bool Activo(const std::function<QString(const QString&)>& cfg);
    // Nothing for a row that shows its sale price, or whose offer does not lower it.
    static std::optional<AhorroOferta> De(const FilaPresentacion& fila, const QString& simbolo);
};
