#pragma once

#include "core/fleet/ResumenEscaneos.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QChart;
class QPainter;
class QPdfWriter;
class QRectF;

// The report a store manager reads, from a summary of the scan record: the headline figures
// (scans, share not found, time out of service), scans per hour of day and per day (Qt
// Charts), the articles most scanned, every code not found with what it most likely is (what
// to fix in the ERP), the expired lots, every article shown without picture, and an appendix
// for IT with the time percentiles. Written as a PDF (Qt's PDF writer, as many pages as the
// lists need), as HTML with the charts embedded, or as CSV (the lists only). A file is
// replaced only once written whole.
class InformeEscaneos {
public:
    InformeEscaneos(const ResumenEscaneos& resumen, const QString& tienda);

    // Each returns empty when written, otherwise the message saying why not.
    QString escribirPdf(const QString& ruta) const;
    QString escribirHtml(const QString& ruta) const;
    QString escribirCsv(const QString& ruta) const;
    // By the file's extension (.html, .csv, otherwise PDF).
    QString escribir(const QString& ruta) const;

    QString titulo() const;
    QString periodo() const;
    // "Escaneos: …  Encontrados: …  Inexistentes: … (…)  Errores: …  Salidas: …"
    QString lineaResumen() const;
    // "Fuera de servicio: 1 h 5 min (2 interrupciones)"
    QString lineaServicio() const;

private:
    QChart* graficoPorHora(bool conTitulo) const;
    QChart* graficoPorDia(bool conTitulo) const;
    // Draws `grafico` (taken) into `lugar`.
    static void pintarGrafico(QPainter& pintor, const QRectF& lugar, QChart* grafico);
    // `grafico` (taken) drawn on a picture of `tamano` × `escala` pixels.
    static QImage imagenGrafico(QChart* grafico, const QSizeF& tamano, int escala);
    QString tituloSinImagen() const;
    void pintar(QPainter& pintor, QPdfWriter& pdf, const QRectF& pagina) const;

    ResumenEscaneos mResumen;
    QString mTienda;
};
