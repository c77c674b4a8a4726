#pragma once

// Everything that follows from one scanned text, as values: how the code was read and
// resolved, the screens the shopper sees with how long each stands, the price shown, spoken and
// recorded, and what the daily log is told. The kiosk window paints it, the command-line check
// prints it, the scan record and the metrics take its outcome.

#include "core/gs1/DatosGs1.h"
#include "core/scan/NotasEscaneo.h"
#include "core/scan/PantallaEscaneo.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ResultadoEscaneo {
    // The resolution's answer: the article found, none, or no answer (the database failed).
    enum class Desenlace { Encontrado, Inexistente, Error };
    // How the text was read.
    enum class Lectura { Comun, EtiquetaBalanza, Gs1, Invalida };

    QString codigo;
    QDateTime momento;
    Lectura lectura = Lectura::Comun;
    Desenlace desenlace = Desenlace::Inexistente;
    // The identifier the resolution found; empty when none.
    QString idArticulo;
    // The code as the resolution left it: the article's identifier, or what it was looked up as
    // when nothing was found (a GS1 code's GTIN).
    QString normalizado;
    // A GS1 code's data, found or not.
    std::optional<DatosGs1> gs1;
    // The screens in their order; none when the scan is not shown.
    QList<PantallaEscaneo> pantallas;
    // An outage was waited out during the lookup: the shopper has gone, nothing is shown.
    bool interrumpido = false;
    // Statements the resolution sent, and its time.
    qint64 sentencias = 0;
    double resolucionMs = 0;
    NotasEscaneo notas;

    // The screen that answers the scan: its first article, else the not-found screen.
    const PantallaEscaneo* respuesta() const;
    // The first article screen; none when the scan ends on the not-found screen.
    const PantallaEscaneo* articulo() const;
    // The first screen with an article row, also when the not-found screen follows it: what
    // the scan record keeps.
    const PantallaEscaneo* primeraFila() const;
    bool encontrado() const { return articulo() != nullptr; }

    // What the shopper reads first: description, code line, price and picture.
    QString descripcion() const;
    QString codigoMostrado() const;
    QString precio() const;
    QString imagen() const;
    QString textoHablado() const;
    // The amount the scan record keeps; none when no article was shown.
    std::optional<double> importe() const;

    // One line of JSON: codigo, encontrado, idarticulo, descripcion, codigo_mostrado, precio,
    // imagen, sentencias, then the details (DetalleComprador::AgregarJson), or the GS1 data of a
    // code not found, and the setting that failed as "aviso".
    QByteArray json() const;
    // Description, code, price and picture, one line each, then the details' lines; a line
    // break inside the description is shown as " / ".
    QByteArray texto() const;
};
