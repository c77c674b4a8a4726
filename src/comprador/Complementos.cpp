#include "comprador/Complementos.h"

#include "balanza/ResolucionBalanza.h"
#include "lookup/PresentacionArticulo.h"
#include "precio_unidad/ContenidoArticulo.h"
#include "precio_unidad/PrecioPorUnidad.h"
#include "voz/TextoHablado.h"

Complementos Complementos::Leer(const std::function<QString(const QString&)>& cfg) {
    Complementos complementos;
    complementos.mBalanza = AjustesBalanza::Leer(cfg);
    complementos.mUnidad = AjustesPrecioUnidad::Leer(cfg);
    complementos.mAhorro = AhorroOferta::Activo(cfg);
    complementos.mVoz = AjustesVoz::Leer(cfg);
    return complementos;
}

bool Complementos::Resolver(DB_Dll& sesion, QString& codigo, Recordset& articulo) {
    const ResolucionBalanza resolucion =
        ResolucionBalanza::Resolver(sesion, mBalanza, codigo, articulo);
    codigo = resolucion.codigo;
    mEtiqueta = resolucion.etiqueta;
    mArticuloEtiqueta = resolucion.porEtiqueta() ? resolucion.codigo : QString();
    return resolucion.encontrado;
}

DetalleComprador Complementos::Detalle(DB_Dll& sesion, const FilaPresentacion& fila,
                                       const QString& simbolo, bool deEscaneo) {
    DetalleComprador detalle;
    double importeDicho = fila.importe;
    if (deEscaneo && mEtiqueta && fila.idArticulo == mArticuloEtiqueta.trimmed()) {
        detalle.etiqueta = ImportesBalanza::Calcular(*mEtiqueta, fila.importe, simbolo);
        // A weighed good's price is per kilo.
        detalle.precioPorUnidad = detalle.etiqueta->precioPorKilo;
        importeDicho = detalle.etiqueta->importeTotal;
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
