#include "core/screen/CacheAjustes.h"

QString CacheAjustes::Valor(const QString& clave, const Lector& leer) {
    const auto it = mValores.constFind(clave);
    if (it != mValores.constEnd())
        return *it;
    const QString valor = leer(clave);
    mValores.insert(clave, valor);
    return valor;
}
