#pragma once

// The sentence the kiosk says for an article: its description, then its price in words.

#include <QDate>
#include <QString>

struct FilaPresentacion;

class TextoHablado {
public:
    // The description as one spoken line: each line break (CR LF, LF or CR) becomes ", ",
    // other control characters a blank; runs of blanks become one; no blank or comma at the
    // ends.
    static QString Descripcion(const QString& descripcion);

    // "Salame tandilero, cuatro mil quinientos nueve pesos con noventa centavos": the
    // description and the amount in words (see NumeroEnPalabras::Importe). A blank
    // description leaves the price alone. A weighed label says its total the same way.
    static QString Articulo(const QString& descripcion, double importe);

    // An article on offer: "Salame tandilero, en oferta, tres mil pesos, antes cuatro mil
    // pesos". Without a usable earlier price (not above the offer) it is said as Articulo.
    static QString Oferta(const QString& descripcion, double importeOferta, double importeAnterior);

    // An expired lot, said after the price: "vencido el treinta y uno de diciembre de dos mil
    // veintisiete".
    static QString Vencido(const QDate& vencimiento);

    // The sentence for an article row as the screen shows it: an offer row as Oferta (its
    // sale price as the earlier one), any other as Articulo; a description that could not be
    // shown is not said.
    static QString Fila(const FilaPresentacion& fila);
};
