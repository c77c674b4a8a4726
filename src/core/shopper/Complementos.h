#pragma once

// What the kiosk tells the shopper beyond the price, each part switched on by its own setting:
// scale labels of weighed goods, the price per unit of measure, the saving of an offer and the
// spoken price. The screen and the command-line check both go through here, so that they agree.

#include "core/common/ErrorVerificador.h"
#include "core/gs1/DatosGs1.h"
#include "core/gs1/LectorGs1.h"
#include "core/shopper/AjustesBalanza.h"
#include "core/shopper/AjustesPrecioUnidad.h"
#include "core/shopper/AjustesVoz.h"
#include "core/shopper/DetalleComprador.h"
#include "core/shopper/EtiquetaBalanza.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class DB_Dll;
class Recordset;
struct FilaPresentacion;

class Complementos {
public:
    static Complementos Leer(const std::function<QString(const QString&)>& cfg);

    // A scanned code's resolution (ExisteArticulo's contract). A code marked as GS1 (AIM
    // identifier, separator, brackets or Digital Link, see LectorGs1) is looked up by its GTIN
    // in the forms the ERP may keep it in (ExisteArticuloEnFormas); one that cannot be read
    // sends nothing and finds nothing, its reason going to the trace; one not found leaves its
    // GTIN as the normalised code. Any other code, without its AIM identifier: the ordinary
    // lookup, then a scale label when labels are read, and only then, for digits that read as
    // an element string, its GTIN. The label, the GS1 data and the article's unit are kept for
    // the scan's rows. A label refused (see ResolucionBalanza) goes to the trace, and so does
    // a GS1 amount or weight that does not set the price (see MedidaGs1Ignorada).
    bool Resolver(DB_Dll& sesion, QString& codigo, Recordset& articulo);
    // The scan is over: its label and unit no longer apply.
    void TerminarEscaneo();

    // Where a refused scale label is told: the kiosk's daily log unless set.
    void FijarTraza(std::function<void(const QString&)> traza) { mTraza = std::move(traza); }

    // The details of a row on display. `deEscaneo`: the row of a scanned article (the offer
    // rotation's rows have no label and are not spoken). With labels on, an article whose unit
    // is sold by weight shows its price per kilo in the price's place; a row the scan did not
    // resolve reads its article's unit once (one statement per article, kept for the
    // following rows). A detail whose settings fail against the ERP is switched off for the
    // rest of the run (until the settings are read again), and its fault is kept for
    // TomarAjusteFallido; the row's other details go on.
    DetalleComprador Detalle(DB_Dll& sesion, const FilaPresentacion& fila, const QString& simbolo,
                             bool deEscaneo);
    // The fault of a setting that switched its detail off, once: the caller reports it.
    std::optional<ErrorVerificador> TomarAjusteFallido() {
        return std::exchange(mAjusteFallido, {});
    }

    const AjustesVoz& voz() const { return mVoz; }
    // The character the store's scanners send for FNC1 besides GS (setting
    // LectorGs1::kClaveSeparador; GS itself by default or when the value names none).
    QChar separadorGs1() const { return mSeparadorGs1; }
    // The GS1 data of the scan in hand, found or not; empty for any other code.
    const std::optional<DatosGs1>& gs1Escaneo() const { return mGs1; }
    // The scan in hand was found by its scale label.
    bool etiquetaEscaneo() const { return mEtiqueta.has_value(); }
    // The scan in hand was marked as GS1 and could not be read: nothing was looked up.
    bool invalidoEscaneo() const { return mInvalido; }

private:
    AjustesBalanza mBalanza;
    AjustesPrecioUnidad mUnidad;
    bool mAhorro = false;
    AjustesVoz mVoz;
    std::function<void(const QString&)> mTraza;
    // The scan's article, its unit (read with labels on) and the label it was found by.
    QString mArticuloEscaneo;
    QString mUnidadEscaneo;
    std::optional<EtiquetaBalanza> mEtiqueta;
    QChar mSeparadorGs1 = LectorGs1::kGS;
    std::optional<DatosGs1> mGs1;
    // mGs1's amount or weight sets the price (MedidaGs1Ignorada found nothing against it).
    bool mMedidaGs1 = false;
    bool mInvalido = false;
    // Units of the articles shown without a scan, by identifier.
    mutable QHash<QString, QString> mUnidades;
    std::optional<ErrorVerificador> mAjusteFallido;

    // The heaviest weight a label may carry, as the scales' five-digit field allows.
    static constexpr double kKilosMaximos = 100.0;

    bool ResolverGs1(DB_Dll& sesion, const DatosGs1& datos, QString& codigo, Recordset& articulo);
    bool ResolverComun(DB_Dll& sesion, const QString& leido, QString& codigo, Recordset& articulo);
    // Why the GS1 code's amount or weight does not set the price of `idArticulo` (the scan's,
    // whose unit is mUnidadEscaneo); empty when it does or the code carries none. Only a
    // label the till itself charges sets it: labels read, the article sold by weight, an
    // amount above zero in the store's currency, a weight a scale can weigh.
    QString MedidaGs1Ignorada(const DatosGs1& datos, const QString& idArticulo) const;
    // The scan's variable measure (a scale label, a GS1 weight or price it accepted) for an
    // article whose price is `importe`; empty without one.
    std::optional<ImportesBalanza> medidaEscaneo(double importe, const QString& simbolo) const;
    // The unit of the row's article.
    QString unidadDe(DB_Dll& sesion, const FilaPresentacion& fila, bool deEscaneo) const;
};
