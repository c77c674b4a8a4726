#include "core/lookup/AjustesPrecio.h"

QString AjustesPrecio::ColumnaOferta(const QString& claseOferta) {
    const QString clase = claseOferta.trimmed();
    return clase.isEmpty() ? QStringLiteral("'0'") : QStringLiteral("Precio") + clase;
}

QString AjustesPrecio::Simbolo(const QString& valor) {
    const QString simbolo = valor.trimmed();
    return (simbolo.isEmpty() ? ClavesQuiosco::Simbolo.porDefecto : simbolo) + QLatin1Char(' ');
}

AjustesPrecio AjustesPrecio::Leer(const std::function<QString(const QString&)>& cfg) {
    AjustesPrecio ajustes;
    using C = ClavesQuiosco;
    ajustes.mListaPrecios = cfg(C::ListaPrecios.nombre).trimmed();
    ajustes.mClasePrecio = cfg(C::ClasePrecio.nombre).trimmed();
    ajustes.mColumnaOferta = ColumnaOferta(cfg(C::ClasePrecioOferta.nombre));
    ajustes.mSimbolo = Simbolo(cfg(C::Simbolo.nombre));
    const QString rutaImagenes = cfg(C::RutaImagenes.nombre).trimmed();
    if (!rutaImagenes.isEmpty())
        ajustes.mRutaImagenes = rutaImagenes;
    return ajustes;
}
