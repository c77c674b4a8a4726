#pragma once

// What one article display shows, computed without any window: the kiosk screen paints these
// texts as they are, and `--consultar` prints them.

#include "core/common/ErrorVerificador.h"
#include "core/lookup/AjustesPrecio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class DB_Dll;

// One row of the article statement, as shown for one display wait.
struct FilaPresentacion {
    QString idArticulo;
    // Description and presentation, joined by a blank with a picture, by CR LF without one.
    QString descripcion;
    // The two as read, trimmed.
    QString descripcionLeida;
    QString presentacionLeida;
    // "Cod: " and the first non-empty barcode, else the identifier; and that code alone.
    QString codigo;
    QString codigoLeido;
    // Symbol and amount: the offer price when above 0, else the sale price.
    QString precio;
    // Whether `precio` is the offer price (the screen does not mark it).
    bool oferta = false;
    // The amounts behind the texts, as read (four decimals): the one `precio` shows, and the
    // sale price, which is the regular price when an offer is shown.
    double importe = 0;
    double importeVenta = 0;
    // The picture file (".jpg", then ".bmp"); empty when the article has none.
    QString imagen;
    // Why the price the ERP gave cannot be shown as one (see ImporteNoUtilizable); empty when
    // it can. Such a row is not shown: its article is as not found.
    QString precioNoUtilizable;
    // The description could not be shown (Null): the label keeps its previous text.
    bool descripcionFallida = false;
    // The steps of this row that failed, in order, for the screen to report.
    QList<ErrorVerificador> errores;

    bool conImagen() const { return !imagen.isEmpty(); }
};

class PresentacionArticulo {
public:
    // Texts of the not-found display.
    static QString descripcionInexistente() {
        return QStringLiteral("** ARTICULO INEXISTENTE ** ");
    }
    static QString codigoInexistente() { return QStringLiteral(" Inexistente "); }

    using Campo = std::function<QVariant(const QString&)>;

    // The rows shown one after the other, each for one wait.
    QList<FilaPresentacion> filas;
    // The not-found display follows the rows: the description label is still empty after them
    // (no row, or rows without a description).
    bool inexistente = true;
    // The daily log's lines of the rows left out because their price is no usable amount.
    QStringList preciosNoUtilizables;
    // Failures outside the rows (the statement could not be run), for the screen to report.
    QList<ErrorVerificador> errores;

    bool encontrado() const { return !filas.isEmpty(); }

    // The article statement for the identifier `codigo`, with or without a price list. A price
    // class that is not a plain name raises: it is part of a column name.
    static QString Sentencia(const AjustesPrecio& ajustes, const QString& codigo);
    // The same statement with `seleccion` (" where ...") in place of the identifier's, as the
    // advertising rotation runs it.
    static QString SentenciaConSeleccion(const AjustesPrecio& ajustes, const QString& seleccion);
    // The offer expression as the statement writes it: "b." and the column with a price list,
    // the column alone without one, '0' alone without an offer class.
    static QString ExpresionOferta(const AjustesPrecio& ajustes);
    // The texts of one row, from its fields read by name.
    static FilaPresentacion Fila(const Campo& campo, const AjustesPrecio& ajustes);
    // The picture of an article: folder + identifier + ".jpg", then ".bmp"; empty when neither
    // can be read.
    static QString BuscarImagen(const QString& rutaImagenes, const QString& idArticulo);

    // Runs the article statement for the identifier `codigo` and computes its display. A
    // blank identifier sends nothing and gives the not-found display. A failure of the
    // statement or of a field read is kept in `errores`; the display is then computed from the
    // rows read before it.
    static PresentacionArticulo Consultar(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                          const QString& codigo);

    // Adds a row and keeps `inexistente` as the description label would end.
    void agregar(const FilaPresentacion& fila);

private:
    QString mDescripcionMostrada;
};
