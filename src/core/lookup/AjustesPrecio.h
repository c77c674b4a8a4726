#pragma once

// The kiosk settings that decide which price and which picture an article display shows.

#include "core/settings/ClavesQuiosco.h"

#include <QString>
#include <functional>

struct AjustesPrecio {
    // Price list (`idlista` of v_ma_precios); empty: prices come from V_MA_ARTICULOS itself.
    QString mListaPrecios;
    // Sale price class: the sale price column is "Precio" followed by it.
    QString mClasePrecio;
    // SQL expression of the offer price: "Precio" + the offer class, or '0' without one.
    QString mColumnaOferta = QStringLiteral("'0'");
    // Currency symbol followed by one blank.
    QString mSimbolo = Simbolo(QString());
    // Folder of the article pictures, absolute or under the program folder.
    QString mRutaImagenes = rutaImagenesPorDefecto();

    static QString rutaImagenesPorDefecto() { return ClavesQuiosco::RutaImagenes.porDefecto; }

    // "Precio" followed by the trimmed class, or the literal '0' when there is no class.
    static QString ColumnaOferta(const QString& claseOferta);
    // The trimmed symbol and one blank; the key's default ("$") and one blank when it is blank.
    static QString Simbolo(const QString& valor);

    // Reads the keys as the kiosk does: `cfg` returns a key's value the way Cfg does (a key
    // without a row reads as one blank). An empty picture folder takes the default, which the
    // kiosk also writes back; nothing is written here.
    static AjustesPrecio Leer(const std::function<QString(const QString&)>& cfg);
};
