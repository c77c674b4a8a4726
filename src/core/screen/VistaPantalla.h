#pragma once

// Everything the kiosk screen shows in one state, computed without any window. Each state sets
// every element, so that painting a description leaves nothing of the state before it: a
// not-found code never keeps the saving of the offer the rotation showed, an outage never
// keeps the article it interrupted.

#include "core/shopper/DetalleComprador.h"

#include <QString>

struct FilaPresentacion;

struct VistaPantalla {
    enum class Estado {
        // Labels empty, picture area hidden: between two displays, at the start of a pass.
        Vacia,
        Articulo,
        Inexistente,
        // The picture advertising: a picture, the logo or the business name in the picture area.
        Publicidad,
        FueraDeServicio,
    };
    enum class Area {
        Oculta,
        // The article's picture, scaled into the area.
        Articulo,
        // The holder's advertising picture or logo.
        Publicidad,
        // The business-name panel.
        Nombre,
    };

    Estado estado = Estado::Vacia;
    // Background key to paint ("Con_Imagen", "Sin_Imagen", "Bienvenidos"); empty keeps the
    // background on the screen.
    QString fondo;
    Area area = Area::Oculta;
    // The article's picture file (Area::Articulo).
    QString imagen;
    // The business name (Area::Nombre).
    QString nombre;
    QString descripcion;
    QString codigo;
    // The price as the shopper reads it: the row's price, a scale label's total, or the price
    // with its unit for an article sold by weight.
    QString precio;
    // The weight of a scale label and the price per unit of measure, beside the price.
    QString peso;
    QString precioPorUnidad;
    // The offer's mark, regular price and saving, beside the price.
    std::optional<AhorroOferta> ahorro;
    // A GS1 code's expiry ("Vence 31/12/2027") and lot ("Lote ABC123") beside the price, and
    // the mark of an expired one.
    QString vencimiento;
    QString lote;
    bool vencido = false;

    bool conImagen() const { return area == Area::Articulo; }
    bool conDetalles() const {
        return !peso.isEmpty() || !precioPorUnidad.isEmpty() || ahorro.has_value() ||
               !vencimiento.isEmpty() || !lote.isEmpty() || vencido;
    }

    static VistaPantalla Vacia();
    // An article row with its details; `conImagen`: its picture can be shown.
    static VistaPantalla Articulo(const FilaPresentacion& fila, const DetalleComprador& detalle,
                                  bool conImagen);
    static VistaPantalla Inexistente();
    static VistaPantalla Publicidad(Area area, const QString& nombre = QString());
    static VistaPantalla FueraDeServicio();

    // Texts of the out-of-service screen.
    static QString textoFueraDeServicio() {
        return QStringLiteral("Verificador momentáneamente fuera de servicio");
    }
    static QString barraFueraDeServicio() {
        return QStringLiteral("Disculpe las molestias. Consulte los precios en caja.");
    }
};
