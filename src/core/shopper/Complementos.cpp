#include "core/shopper/Complementos.h"

#include "core/lookup/PresentacionArticulo.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/shopper/ContenidoArticulo.h"
#include "core/shopper/PrecioPorUnidad.h"
#include "core/shopper/ResolucionBalanza.h"
#include "core/shopper/TextoHablado.h"

Complementos Complementos::Leer(const std::function<QString(const QString&)>& cfg) {
    Complementos complementos;
    complementos.mBalanza = AjustesBalanza::Leer(cfg);
    complementos.mUnidad = AjustesPrecioUnidad::Leer(cfg);
    complementos.mAhorro = AhorroOferta::Activo(cfg);
    complementos.mVoz = AjustesVoz::Leer(cfg);
    complementos.mTraza = [](const QString& texto) { TratamientoVerificador::Traza(texto); };
    return complementos;
}

bool Complementos::Resolver(DB_Dll& sesion, QString& codigo, Recordset& articulo) {
    const ResolucionBalanza resolucion =
        ResolucionBalanza::Resolver(sesion, mBalanza, codigo, articulo);
    codigo = resolucion.codigo;
    mArticuloEscaneo = resolucion.encontrado ? resolucion.codigo.trimmed() : QString();
    mUnidadEscaneo = resolucion.unidad;
    mEtiqueta = resolucion.etiqueta;
    if (!resolucion.rechazo.isEmpty() && mTraza)
        mTraza(resolucion.rechazo);
    return resolucion.encontrado;
}

void Complementos::TerminarEscaneo() {
    mArticuloEscaneo.clear();
    mUnidadEscaneo.clear();
    mEtiqueta.reset();
}

QString Complementos::unidadDe(DB_Dll& sesion, const FilaPresentacion& fila, bool deEscaneo) const {
    const QString id = fila.idArticulo.trimmed();
    if (deEscaneo && id == mArticuloEscaneo)
        return mUnidadEscaneo;
    auto guardada = mUnidades.constFind(id);
    if (guardada == mUnidades.constEnd())
        guardada = mUnidades.insert(id, ResolucionBalanza::Unidad(sesion, id));
    return *guardada;
}

DetalleComprador Complementos::Detalle(DB_Dll& sesion, const FilaPresentacion& fila,
                                       const QString& simbolo, bool deEscaneo) {
    DetalleComprador detalle;
    double importeDicho = fila.importe;
    if (deEscaneo && mEtiqueta && fila.idArticulo.trimmed() == mArticuloEscaneo) {
        detalle.etiqueta = ImportesBalanza::Calcular(*mEtiqueta, fila.importe, simbolo);
        detalle.precio = detalle.etiqueta->total;
        // A weighed good's price is per kilo.
        detalle.precioPorUnidad = detalle.etiqueta->precioPorKilo;
        importeDicho = detalle.etiqueta->importeTotal;
    } else if (mBalanza.mActiva && mBalanza.PorPeso(unidadDe(sesion, fila, deEscaneo))) {
        // Its price is already the price of one kilo: no content to divide it by.
        detalle.precio = ImportesBalanza::PorKilo(fila.importe, simbolo);
    } else if (mUnidad.mActivo) {
        try {
            detalle.precioPorUnidad = PrecioPorUnidad(
                fila.importe,
                ContenidoArticulo::Leer(sesion, mUnidad, fila.idArticulo, fila.presentacionLeida,
                                        fila.descripcionLeida),
                simbolo);
        } catch (const ErrorVerificador& error) {
            // A setting's fault, not the article's: asked again it would fail again.
            mUnidad.mActivo = false;
            mAjusteFallido = error;
        }
    }
    if (mAhorro && !detalle.etiqueta)
        detalle.ahorro = AhorroOferta::De(fila, simbolo);
    if (deEscaneo && mVoz.mActiva)
        detalle.textoHablado =
            detalle.ahorro
                ? TextoHablado::Oferta(fila.descripcionLeida, fila.importe, fila.importeVenta)
                : TextoHablado::Articulo(fila.descripcionLeida, importeDicho);
    return detalle;
}
