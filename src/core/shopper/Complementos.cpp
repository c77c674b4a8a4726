#include "core/shopper/Complementos.h"

#include "core/common/Comun.h"
#include "core/common/Reloj.h"
#include "core/db/DB_Dll.h"
#include "core/db/Recordset.h"
#include "core/lookup/ExisteArticulo.h"
#include "core/lookup/PresentacionArticulo.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/shopper/ContenidoArticulo.h"
#include "core/shopper/PrecioPorUnidad.h"
#include "core/shopper/ResolucionBalanza.h"
#include "core/shopper/TextoHablado.h"

#include <QLocale>

Complementos Complementos::Leer(const std::function<QString(const QString&)>& cfg) {
    Complementos complementos;
    complementos.mBalanza = AjustesBalanza::Leer(cfg);
    complementos.mUnidad = AjustesPrecioUnidad::Leer(cfg);
    // One column without the other is a setting left half done: the contents are read from
    // the presentation as without both, and the setting is named once.
    const AjustesPrecioUnidad& unidad = complementos.mUnidad;
    if (unidad.mActivo && unidad.mColumnaContenido.isEmpty() != unidad.mColumnaUnidad.isEmpty()) {
        const bool contenido = !unidad.mColumnaContenido.isEmpty();
        complementos.mAjusteFallido = ErrorVerificador(
            5,
            QStringLiteral("La columna \"%1\" de %2 no se usa sin %3: el contenido se lee de la "
                           "presentación.")
                .arg(contenido ? unidad.mColumnaContenido : unidad.mColumnaUnidad,
                     contenido ? QStringLiteral("Verificador_ColumnaContenido")
                               : QStringLiteral("Verificador_ColumnaUnidad"),
                     contenido ? QStringLiteral("Verificador_ColumnaUnidad")
                               : QStringLiteral("Verificador_ColumnaContenido")),
            QStringLiteral("PrecioUnidad"));
    }
    complementos.mAhorro = AhorroOferta::Activo(cfg);
    complementos.mVoz = AjustesVoz::Leer(cfg);
    complementos.mSeparadorGs1 =
        LectorGs1::Separador(cfg(LectorGs1::kClaveSeparador)).value_or(LectorGs1::kGS);
    complementos.mTraza = [](const QString& texto) { TratamientoVerificador::Traza(texto); };
    return complementos;
}

bool Complementos::Resolver(DB_Dll& sesion, QString& codigo, Recordset& articulo) {
    TerminarEscaneo();
    const LectorGs1::Lectura lectura =
        LectorGs1::Leer(codigo, mSeparadorGs1, reloj().ahora().date());
    if (lectura.clase == LectorGs1::Clase::Invalido) {
        mInvalido = true;
        if (mTraza)
            mTraza(QStringLiteral("Codigo GS1 descartado: %1 (%2)")
                       .arg(LectorGs1::Visible(codigo), lectura.motivo));
        return false;
    }
    // Digits with no mark of GS1 are the store's codes first: only what the ordinary lookup
    // does not find is read as an element string.
    if (lectura.datos && lectura.sinMarca)
        return ResolverComun(sesion, lectura.codigo, codigo, articulo) ||
               ResolverGs1(sesion, *lectura.datos, codigo, articulo);
    if (lectura.datos) {
        if (ResolverGs1(sesion, *lectura.datos, codigo, articulo))
            return true;
        // What the code said is reported also when the ERP does not have its article.
        mGs1 = lectura.datos;
        codigo = lectura.datos->gtin;
        return false;
    }
    return ResolverComun(sesion, lectura.codigo, codigo, articulo);
}

bool Complementos::ResolverGs1(DB_Dll& sesion, const DatosGs1& datos, QString& codigo,
                               Recordset& articulo) {
    QString articuloGs1;
    if (!ExisteArticuloEnFormas(sesion, datos.Formas(), articuloGs1, articulo)) {
        sesion.CierraRecordset(articulo);
        return false;
    }
    TerminarEscaneo();
    mGs1 = datos;
    codigo = articuloGs1;
    mArticuloEscaneo = articuloGs1.trimmed();
    if (mBalanza.mActiva)
        mUnidadEscaneo = ValorTexto(articulo.Campo(QStringLiteral("UDBASE"))).trimmed();
    const QString ignorada = MedidaGs1Ignorada(datos, mArticuloEscaneo);
    mMedidaGs1 = (datos.importe || datos.kilos()) && ignorada.isEmpty();
    if (!ignorada.isEmpty() && mTraza)
        mTraza(QStringLiteral("Importe del codigo ignorado: ") + ignorada);
    return true;
}

bool Complementos::ResolverComun(DB_Dll& sesion, const QString& leido, QString& codigo,
                                 Recordset& articulo) {
    const ResolucionBalanza resolucion =
        ResolucionBalanza::Resolver(sesion, mBalanza, leido, articulo);
    codigo = resolucion.codigo;
    mArticuloEscaneo = resolucion.encontrado ? resolucion.codigo.trimmed() : QString();
    mUnidadEscaneo = resolucion.unidad;
    mEtiqueta = resolucion.etiqueta;
    if (!resolucion.rechazo.isEmpty() && mTraza)
        mTraza(resolucion.rechazo);
    return resolucion.encontrado;
}

QString Complementos::MedidaGs1Ignorada(const DatosGs1& datos, const QString& idArticulo) const {
    if (!datos.importe && !datos.kilos())
        return QString();
    const QString visto = datos.importe
                              ? QStringLiteral("importe %1")
                                    .arg(datos.importe->valor(), 0, 'f', datos.importe->decimales)
                              : QStringLiteral("peso %1 kg").arg(*datos.kilos(), 0, 'f', 3);
    const auto motivo = [&](const QString& porque) {
        return QStringLiteral("%1 del articulo %2, %3").arg(visto, idArticulo, porque);
    };
    // The till charges a label's amount only for what the store sells by weight and weighs
    // itself; on anything else the amount is whatever the code's printer chose.
    if (!mBalanza.mActiva)
        return motivo(QStringLiteral("no se leen etiquetas de balanza"));
    if (!mBalanza.PorPeso(mUnidadEscaneo))
        return motivo(QStringLiteral("no se vende por peso"));
    if (datos.importe && datos.importe->unidades <= 0)
        return motivo(QStringLiteral("importe cero"));
    if (datos.importe && !datos.moneda.isEmpty() &&
        datos.moneda != DatosGs1::CodigoMoneda(QLocale().currencySymbol(QLocale::CurrencyIsoCode)))
        return motivo(QStringLiteral("moneda %1, no la del comercio").arg(datos.moneda));
    if (const std::optional<double> kilos = datos.kilos();
        kilos && !(*kilos > 0 && *kilos < kKilosMaximos))
        return motivo(QStringLiteral("peso fuera de rango"));
    return QString();
}

void Complementos::TerminarEscaneo() {
    mArticuloEscaneo.clear();
    mUnidadEscaneo.clear();
    mEtiqueta.reset();
    mGs1.reset();
    mMedidaGs1 = false;
    mInvalido = false;
}

std::optional<ImportesBalanza> Complementos::medidaEscaneo(double importe,
                                                           const QString& simbolo) const {
    if (mEtiqueta)
        return ImportesBalanza::Calcular(*mEtiqueta, importe, simbolo);
    if (mGs1 && mMedidaGs1)
        return ImportesBalanza::CalcularGs1(*mGs1, importe, simbolo);
    return std::nullopt;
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
    const bool delEscaneo = deEscaneo && fila.idArticulo.trimmed() == mArticuloEscaneo;
    if (delEscaneo && mGs1) {
        detalle.gs1 = mGs1->json(reloj().ahora().date());
        if (!mGs1->lote.isEmpty())
            detalle.lote = QStringLiteral("Lote ") + mGs1->lote;
        if (mGs1->vencimiento) {
            detalle.vencimiento = QStringLiteral("Vence ") +
                                  mGs1->vencimiento->toString(QStringLiteral("dd/MM/yyyy"));
            detalle.vencido = mGs1->vencido(reloj().ahora().date());
        }
    }
    if (const auto medida = delEscaneo ? medidaEscaneo(fila.importe, simbolo) : std::nullopt) {
        detalle.etiqueta = medida;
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
    if (!detalle.textoHablado.isEmpty() && detalle.vencido)
        detalle.textoHablado += QStringLiteral(", ") + TextoHablado::Vencido(*mGs1->vencimiento);
    return detalle;
}
