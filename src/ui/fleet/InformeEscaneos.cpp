#include "ui/fleet/InformeEscaneos.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QValueAxis>

namespace {

const QLocale kEs(QLocale::Spanish, QLocale::Spain);

QString Ms(double valor) {
    return kEs.toString(valor, 'f', 1);
}

QString Fecha(const QDateTime& momento) {
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString Porcentaje(double proporcion) {
    return kEs.toString(proporcion * 100.0, 'f', 1) + QStringLiteral(" %");
}

QChart* Barras(const QString& titulo, const QStringList& categorias, const QList<int>& valores) {
    auto* chart = new QChart;
    chart->setTitle(titulo);
    QFont fuente(QStringLiteral("Liberation Sans"), 9, QFont::Bold);
    chart->setTitleFont(fuente);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto* barras = new QBarSet(QStringLiteral("Escaneos"));
    barras->setColor(QColor(0x2e, 0x6d, 0xb4));
    int maximo = 0;
    for (int v : valores) {
        *barras << v;
        maximo = qMax(maximo, v);
    }
    auto* serie = new QBarSeries;
    serie->append(barras);
    serie->setBarWidth(0.8);
    chart->addSeries(serie);
    auto* ejeX = new QBarCategoryAxis;
    ejeX->append(categorias);
    QFont pequena(QStringLiteral("Liberation Sans"), 8);
    ejeX->setLabelsFont(pequena);
    chart->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
    auto* ejeY = new QValueAxis;
    ejeY->setRange(0, qMax(1, maximo));
    ejeY->setLabelFormat(QStringLiteral("%d"));
    ejeY->setLabelsFont(pequena);
    ejeY->applyNiceNumbers();
    chart->addAxis(ejeY, Qt::AlignLeft);
    serie->attachAxis(ejeY);
    return chart;
}

// A table drawn row by row: a header in bold, then the rows; returns the height used.
qreal Tabla(QPainter& p, const QPointF& origen, const QList<qreal>& anchos,
            const QStringList& cabecera, const QList<QStringList>& filas, qreal alto) {
    QFont normal(QStringLiteral("Liberation Sans"), 7);
    QFont negrita = normal;
    negrita.setBold(true);
    qreal y = origen.y();
    const auto fila = [&](const QStringList& celdas, const QFont& fuente) {
        p.setFont(fuente);
        qreal x = origen.x();
        for (qsizetype i = 0; i < anchos.size(); ++i) {
            const QRectF celda(x + 2, y, anchos[i] - 4, alto);
            const Qt::Alignment alineacion =
                (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            p.drawText(
                celda, int(alineacion),
                p.fontMetrics().elidedText(celdas.value(i), Qt::ElideRight, int(celda.width())));
            x += anchos[i];
        }
        y += alto;
    };
    fila(cabecera, negrita);
    qreal total = 0;
    for (qreal a : anchos)
        total += a;
    p.setPen(QPen(Qt::gray, 0.5));
    p.drawLine(QPointF(origen.x(), y), QPointF(origen.x() + total, y));
    p.setPen(Qt::black);
    if (filas.isEmpty())
        fila({QStringLiteral("(ninguno)")}, normal);
    for (const QStringList& f : filas)
        fila(f, normal);
    return y - origen.y();
}

QList<QStringList> FilasInexistentes(const ResumenEscaneos& r) {
    QList<QStringList> filas;
    for (const auto& c : r.masInexistentes)
        filas << QStringList{c.codigo, QString::number(c.veces), Fecha(c.primero), Fecha(c.ultimo)};
    return filas;
}

QList<QStringList> FilasArticulos(const QList<ResumenEscaneos::ArticuloEscaneado>& lista) {
    QList<QStringList> filas;
    for (const auto& a : lista)
        filas << QStringList{a.articulo, QString::number(a.veces), a.precio};
    return filas;
}

QList<QStringList> FilasTiempos(const ResumenEscaneos& r) {
    QList<QStringList> filas;
    for (const auto& [nombre, p] :
         {std::pair{QStringLiteral("Resolución del código"), r.resolucion},
          std::pair{QStringLiteral("Enter a precio pintado"), r.pintado}})
        filas << QStringList{
            nombre,      QString::number(p.muestras), Ms(p.p50), Ms(p.p90), Ms(p.p95), Ms(p.p99),
            Ms(p.maximo)};
    return filas;
}

QList<QStringList> FilasVencidos(const ResumenEscaneos& r) {
    QList<QStringList> filas;
    for (const auto& v : r.lotesVencidos)
        filas << QStringList{v.gtin, v.descripcion, v.lote,
                             v.vencimiento.toString(QStringLiteral("dd/MM/yyyy")),
                             QString::number(v.veces)};
    return filas;
}

const QString kTituloVencidos = QStringLiteral("Lotes vencidos escaneados (retirar de la góndola)");

const QString kTituloHoras = QStringLiteral("Escaneos por hora del día");
const QString kTituloDias = QStringLiteral("Escaneos por día");

const QStringList kCabeceraTiempos = {QStringLiteral("Tiempos (ms)"), QStringLiteral("Muestras"),
                                      QStringLiteral("p50"),          QStringLiteral("p90"),
                                      QStringLiteral("p95"),          QStringLiteral("p99"),
                                      QStringLiteral("Máximo")};
const QStringList kCabeceraInexistentes = {QStringLiteral("Código"), QStringLiteral("Veces"),
                                           QStringLiteral("Primera vez"),
                                           QStringLiteral("Última vez")};
const QStringList kCabeceraArticulos = {QStringLiteral("Artículo"), QStringLiteral("Veces"),
                                        QStringLiteral("Último precio")};
const QStringList kCabeceraVencidos = {QStringLiteral("GTIN"), QStringLiteral("Descripción"),
                                       QStringLiteral("Lote"), QStringLiteral("Vencimiento"),
                                       QStringLiteral("Veces")};

} // namespace

InformeEscaneos::InformeEscaneos(const ResumenEscaneos& resumen, const QString& tienda)
    : mResumen(resumen)
    , mTienda(tienda) {}

QString InformeEscaneos::titulo() const {
    return mTienda.isEmpty() ? QStringLiteral("Informe de escaneos del verificador")
                             : QStringLiteral("Informe de escaneos del verificador: ") + mTienda;
}

QString InformeEscaneos::periodo() const {
    return QStringLiteral("Del %1 al %2")
        .arg(mResumen.desde.toString(QStringLiteral("dd/MM/yyyy")),
             mResumen.hasta.toString(QStringLiteral("dd/MM/yyyy")));
}

QString InformeEscaneos::lineaResumen() const {
    const ResumenEscaneos& r = mResumen;
    return QStringLiteral("Escaneos: %1   Encontrados: %2   Inexistentes: %3 (%4 de los buscados)"
                          "   Errores: %5   Salidas: %6")
        .arg(r.total)
        .arg(r.encontrados)
        .arg(r.inexistentes)
        .arg(Porcentaje(r.proporcionInexistentes()))
        .arg(r.errores)
        .arg(r.salidas);
}

QChart* InformeEscaneos::graficoPorHora(bool conTitulo) const {
    QStringList horas;
    QList<int> valores;
    for (int h = 0; h < 24; ++h) {
        horas << QString::number(h);
        valores << mResumen.porHora[std::size_t(h)];
    }
    return Barras(conTitulo ? kTituloHoras : QString(), horas, valores);
}

QChart* InformeEscaneos::graficoPorDia(bool conTitulo) const {
    QStringList dias;
    QList<int> valores;
    for (auto it = mResumen.porDia.cbegin(); it != mResumen.porDia.cend(); ++it) {
        dias << it.key().toString(QStringLiteral("dd/MM"));
        valores << it.value();
    }
    return Barras(conTitulo ? kTituloDias : QString(), dias, valores);
}

void InformeEscaneos::pintarGrafico(QPainter& pintor, const QRectF& lugar, QChart* grafico) {
    QGraphicsScene escena;
    escena.addItem(grafico);
    grafico->setGeometry(QRectF(QPointF(0, 0), lugar.size()));
    escena.setSceneRect(QRectF(QPointF(0, 0), lugar.size()));
    // The chart lays its axes out at its final size (labels are elided until then).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (grafico->layout())
        grafico->layout()->activate();
    escena.render(&pintor, lugar, escena.sceneRect());
}

QImage InformeEscaneos::imagenGrafico(QChart* grafico, const QSizeF& tamano, int escala) {
    QImage imagen((tamano * escala).toSize(), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.scale(escala, escala);
    pintarGrafico(pintor, QRectF(QPointF(0, 0), tamano), grafico);
    return imagen;
}

void InformeEscaneos::pintarPagina(QPainter& p, const QRectF& pagina) const {
    const ResumenEscaneos& r = mResumen;
    qreal y = pagina.top();
    const qreal ancho = pagina.width();
    const qreal x = pagina.left();
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    p.drawText(QRectF(x, y, ancho, 22), Qt::AlignLeft | Qt::AlignVCenter, titulo());
    y += 24;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    p.drawText(QRectF(x, y, ancho, 14), Qt::AlignLeft | Qt::AlignVCenter, periodo());
    y += 18;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
    p.drawText(QRectF(x, y, ancho, 14), Qt::AlignLeft | Qt::AlignVCenter, lineaResumen());
    y += 20;
    const qreal altoGrafico = 190;
    // Charts go into the PDF as pictures at about three times its resolution: drawn straight
    // onto the PDF writer, Qt Charts elides the axis labels. Their titles stay text.
    const auto grafico = [&](const QRectF& lugar, const QString& titulo, QChart* chart) {
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
        p.drawText(QRectF(lugar.left(), lugar.top(), lugar.width(), 16), Qt::AlignCenter, titulo);
        const QRectF area = lugar.adjusted(0, 16, 0, 0);
        // Laid out at a larger size, so that every axis label fits, then drawn to the area.
        p.drawImage(area, imagenGrafico(chart, area.size() * 1.6, 2));
    };
    grafico(QRectF(x, y, ancho * 0.56, altoGrafico), kTituloHoras, graficoPorHora(false));
    grafico(QRectF(x + ancho * 0.58, y, ancho * 0.42, altoGrafico), kTituloDias,
            graficoPorDia(false));
    y += altoGrafico + 10;
    const qreal fila = 12;
    y += Tabla(p, QPointF(x, y), {150, 60, 55, 55, 55, 55, 60}, kCabeceraTiempos, FilasTiempos(r),
               fila) +
         12;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
    const qreal mitad = (ancho - 16) / 2;
    p.drawText(QRectF(x, y, mitad, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Códigos más escaneados sin artículo en el ERP"));
    p.drawText(QRectF(x + mitad + 16, y, mitad, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Artículos más escaneados"));
    y += 16;
    const qreal altoTablas =
        qMax(Tabla(p, QPointF(x, y), {mitad * 0.34, mitad * 0.12, mitad * 0.27, mitad * 0.27},
                   kCabeceraInexistentes, FilasInexistentes(r), fila),
             Tabla(p, QPointF(x + mitad + 16, y), {mitad * 0.45, mitad * 0.15, mitad * 0.40},
                   kCabeceraArticulos, FilasArticulos(r.masEscaneados), fila));
    y += altoTablas + 12;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
    p.drawText(QRectF(x, y, ancho, 14), Qt::AlignLeft | Qt::AlignVCenter, kTituloVencidos);
    y += 16;
    y +=
        Tabla(p, QPointF(x, y), {ancho * 0.2, ancho * 0.4, ancho * 0.18, ancho * 0.12, ancho * 0.1},
              kCabeceraVencidos, FilasVencidos(r), fila) +
        12;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
    p.drawText(QRectF(x, y, ancho, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Artículos mostrados sin imagen: %1").arg(r.articulosSinImagen));
    y += 16;
    QStringList lista;
    for (const auto& a : r.sinImagen)
        lista << QStringLiteral("%1 (%2)").arg(a.articulo).arg(a.veces);
    if (r.articulosSinImagen > r.sinImagen.size())
        lista << QStringLiteral("y %1 más").arg(r.articulosSinImagen - r.sinImagen.size());
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    p.drawText(QRectF(x, y, ancho, pagina.bottom() - y), Qt::TextWordWrap | Qt::AlignTop,
               lista.isEmpty() ? QStringLiteral("(ninguno)") : lista.join(QStringLiteral(", ")));
}

bool InformeEscaneos::escribirPdf(const QString& ruta, QString* error) const {
    QPdfWriter pdf(ruta);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setResolution(96);
    pdf.setTitle(titulo());
    pdf.setCreator(QStringLiteral("verificador"));
    QPainter pintor;
    if (!pintor.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("No se pudo escribir %1.").arg(ruta);
        return false;
    }
    pintor.setRenderHint(QPainter::Antialiasing);
    pintarPagina(pintor, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    return pintor.end();
}

bool InformeEscaneos::escribirHtml(const QString& ruta, QString* error) const {
    const auto png = [&](QChart* grafico, const QSizeF& tamano) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagenGrafico(grafico, tamano, 2).save(&buffer, "PNG");
        return QStringLiteral("<img alt=\"\" width=\"%1\" height=\"%2\" "
                              "src=\"data:image/png;base64,%3\">")
            .arg(tamano.width())
            .arg(tamano.height())
            .arg(QString::fromLatin1(bytes.toBase64()));
    };
    const auto tabla = [](const QStringList& cabecera, const QList<QStringList>& filas) {
        QString t = QStringLiteral("<table><tr>");
        for (const QString& c : cabecera)
            t += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
        t += QStringLiteral("</tr>");
        if (filas.isEmpty())
            t += QStringLiteral("<tr><td colspan=\"%1\">(ninguno)</td></tr>").arg(cabecera.size());
        for (const QStringList& f : filas) {
            t += QStringLiteral("<tr>");
            for (const QString& c : f)
                t += QStringLiteral("<td>") + c.toHtmlEscaped() + QStringLiteral("</td>");
            t += QStringLiteral("</tr>");
        }
        return t + QStringLiteral("</table>");
    };
    const ResumenEscaneos& r = mResumen;
    QStringList sinImagen;
    for (const auto& a : r.sinImagen)
        sinImagen << QStringLiteral("%1 (%2)").arg(a.articulo).arg(a.veces).toHtmlEscaped();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\">"
                       "<title>%1</title><style>body{font-family:'Liberation Sans',Arial,"
                       "sans-serif;font-size:13px;margin:2em}table{border-collapse:collapse;"
                       "margin:.5em 0}th,td{padding:2px 8px;border-bottom:1px solid #ddd;"
                       "text-align:right}th:first-child,td:first-child{text-align:left}"
                       ".fila{display:flex;gap:2em;flex-wrap:wrap}</style></head><body>\n")
            .arg(titulo().toHtmlEscaped());
    html += QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n<p><b>%3</b></p>\n")
                .arg(titulo().toHtmlEscaped(), periodo().toHtmlEscaped(),
                     lineaResumen().toHtmlEscaped());
    html += QStringLiteral("<div class=\"fila\">") + png(graficoPorHora(true), QSizeF(560, 260)) +
            png(graficoPorDia(true), QSizeF(420, 260)) + QStringLiteral("</div>\n");
    html += tabla(kCabeceraTiempos, FilasTiempos(r));
    html += QStringLiteral("<div class=\"fila\"><div><h2>Códigos más escaneados sin artículo en "
                           "el ERP</h2>") +
            tabla(kCabeceraInexistentes, FilasInexistentes(r)) +
            QStringLiteral("</div><div><h2>Artículos más escaneados</h2>") +
            tabla(kCabeceraArticulos, FilasArticulos(r.masEscaneados)) +
            QStringLiteral("</div></div>\n");
    html += QStringLiteral("<h2>%1</h2>").arg(kTituloVencidos.toHtmlEscaped()) +
            tabla(kCabeceraVencidos, FilasVencidos(r)) + QLatin1Char('\n');
    html += QStringLiteral("<h2>Artículos mostrados sin imagen: %1</h2><p>%2</p>\n")
                .arg(r.articulosSinImagen)
                .arg(sinImagen.isEmpty() ? QStringLiteral("(ninguno)")
                                         : sinImagen.join(QStringLiteral(", ")));
    html += QStringLiteral("</body></html>\n");
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        archivo.write(html.toUtf8()) < 0) {
        if (error)
            *error = QStringLiteral("No se pudo escribir %1.").arg(ruta);
        return false;
    }
    return true;
}

bool InformeEscaneos::escribir(const QString& ruta, QString* error) const {
    return QFileInfo(ruta).suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0
               ? escribirHtml(ruta, error)
               : escribirPdf(ruta, error);
}
