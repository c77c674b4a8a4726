#pragma once

// One price check as the kiosk makes it for a code typed at the screen: the article
// resolution, then the display of the article it found (or of the text as typed), without any
// window. The command-line check prints it.

#include "core/lookup/PresentacionArticulo.h"

class Recordset;

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class ConsultaPrecio {
public:
    // The code as given.
    QString codigo;
    // The identifier the resolution returned; empty when it found none.
    QString idArticulo;
    // Statements the resolution sent.
    qint64 sentencias = 0;
    PresentacionArticulo presentacion;
    // Further fields of the JSON line, after the ones below.
    QJsonObject adicionales;
    // What the screen shows beyond the row's own texts: the price text in the price's place
    // when it is not the row's (empty: the row's), and the lines beside or under the price.
    QString precioMostrado;
    QStringList lineasAdicionales;

    // How a code is resolved to an article (ExisteArticulo's contract).
    using Resolucion = std::function<bool(DB_Dll&, QString& codigo, Recordset& articulo)>;

    // Raises the resolution's failure (it has no error handling of its own).
    static ConsultaPrecio Ejecutar(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                   const QString& codigo, const Resolucion& resolucion = {});

    // The screen ends on an article, not on the not-found display (rows whose description and
    // presentation are all empty end on it, as no row does).
    bool encontrado() const { return presentacion.encontrado() && !presentacion.inexistente; }

    // What the screen shows first: the first article row, or the not-found texts.
    QString descripcion() const;
    QString codigoMostrado() const;
    // The price as the screen shows it: `precioMostrado` when set, else the row's.
    QString precio() const;
    QString imagen() const;

    // One line of JSON: codigo, encontrado, idarticulo, descripcion, codigo_mostrado, precio,
    // imagen, sentencias, then `adicionales`.
    QByteArray json() const;
    // Description, code, price and picture, one line each, then `lineasAdicionales`; a line
    // break inside the description is shown as " / ".
    QByteArray texto() const;
};
