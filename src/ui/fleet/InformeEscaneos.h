#pragma once

#include "core/fleet/ResumenEscaneos.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QChart;
class QPainter;
class QRectF;

// The one-page report a store manager reads, from a summary of the scan record: scans per
// hour of day and per day (Qt Charts), the share not found, the codes most often not found
// (what to fix in the ERP), the articles most scanned, the articles shown without picture and
// the time percentiles. Written as a PDF (Qt's PDF writer) or as HTML with the charts embedded.
class InformeEscaneos {
public:
    InformeEscaneos(const ResumenEscaneos& resumen, const QString& tienda);

    bool escribirPdf(const QString& ruta, QString* error = nullptr) const;
    bool escribirHtml(const QString& ruta, QString* error = nullptr) const;
    // By the file's extension.
    bool escribir(const QString& ruta, QString* error = nullptr) const;

    QString titulo() const;
    QString periodo() const;
    // "Escaneos: …  Encontrados: …  Inexistentes: … (…)  Errores: …  Salidas: …"
    QString lineaResumen() const;

private:
    QChart* graficoPorHora(bool conTitulo) const;
    QChart* graficoPorDia(bool conTitulo) const;
    // Draws `grafico` (taken) into `lugar`.
    static void pintarGrafico(QPainter& pintor, const QRectF& lugar, QChart* grafico);
    // `grafico` (taken) drawn on a picture of `tamano` × `escala` pixels.
    static QImage imagenGrafico(QChart* grafico, const QSizeF& tamano, int escala);
    void pintarPagina(QPainter& pintor, const QRectF& pagina) const;

    ResumenEscaneos mResumen;
    QString mTienda;
};
