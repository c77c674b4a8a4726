#include "ui/fleet/InformeEscaneos.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QValueAxis>
#include <functional>

namespace {

const QLocale kEs(QLocale::Spanish, QLocale::Spain);
// Amounts as the stores read them: "1.234,50".
const QLocale kPesos(QLocale::Spanish, QLocale::Argentina);

QString Ms(double valor) {
    return kEs.toString(valor, 'f', 1);
}

QString Fecha(const QDateTime& momento) {
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// A time out of service in whole minutes, rounded to the nearest.
qint64 Minutos(qint64 segundos) {
    return (segundos + 30) / 60;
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

// The pages of the PDF: where the next line goes, and a new page when it does not fit.
class Paginas {
public:
    Paginas(QPainter& pintor, QPdfWriter& pdf, const QRectF& area)
        : p(pintor)
        , mPdf(pdf)
        , mArea(area)
        , y(area.top()) {}

    // Room for `alto` more: a new page when the current one has not got it.
    bool espacio(qreal alto) {
        if (y + alto <= mArea.bottom() || y == mArea.top())
            return false;
        nueva();
        return true;
    }
    void nueva() {
        mPdf.newPage();
        y = mArea.top();
    }
    qreal x() const { return mArea.left(); }
    qreal ancho() const { return mArea.width(); }
    qreal abajo() const { return mArea.bottom(); }

    QPainter& p;

private:
    QPdfWriter& mPdf;
    QRectF mArea;

public:
    qreal y;
};

// A table drawn row by row across pages: a header in bold (again on each page), then the rows.
// Each column's share of the width in `anchos`; `alineaciones` has a letter per column, "I" for
// left and "D" for right.
void Tabla(Paginas& hoja, const QList<qreal>& anchos, const QStringList& cabecera,
           const QList<QStringList>& filas, QLatin1String alineaciones) {
    constexpr qreal alto = 12;
    QFont normal(QStringLiteral("Liberation Sans"), 7);
    QFont negrita = normal;
    negrita.setBold(true);
    QPainter& p = hoja.p;
    const auto fila = [&](const QStringList& celdas, const QFont& fuente) {
        p.setFont(fuente);
        qreal x = hoja.x();
        for (qsizetype i = 0; i < anchos.size(); ++i) {
            const qreal ancho = anchos[i] * hoja.ancho();
            const QRectF celda(x + 2, hoja.y, ancho - 4, alto);
            const Qt::Alignment alineacion =
                (i < alineaciones.size() && alineaciones.at(i) == QLatin1Char('D')
                     ? Qt::AlignRight
                     : Qt::AlignLeft) |
                Qt::AlignVCenter;
            p.drawText(
                celda, int(alineacion),
                p.fontMetrics().elidedText(celdas.value(i), Qt::ElideRight, int(celda.width())));
            x += ancho;
        }
        hoja.y += alto;
    };
    const auto encabezado = [&] {
        fila(cabecera, negrita);
        p.setPen(QPen(Qt::gray, 0.5));
        p.drawLine(QPointF(hoja.x(), hoja.y), QPointF(hoja.x() + hoja.ancho(), hoja.y));
        p.setPen(Qt::black);
    };
    hoja.espacio(alto * 2);
    encabezado();
    if (filas.isEmpty())
        fila({QStringLiteral("(ninguno)")}, normal);
    for (const QStringList& f : filas) {
        if (hoja.espacio(alto))
            encabezado();
        fila(f, normal);
    }
    hoja.y += 12;
}

void Subtitulo(Paginas& hoja, const QString& texto) {
    hoja.espacio(16 + 12 * 3);
    hoja.p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
    hoja.p.drawText(QRectF(hoja.x(), hoja.y, hoja.ancho(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                    texto);
    hoja.y += 16;
}

// How the lists' moments, days and amounts are written: for people (PDF, HTML) or for a
// spreadsheet or a script (CSV: ISO dates, amounts with a point). An amount missing from an
// older record keeps its price text.
struct Formato {
    QString (*momento)(const QDateTime&);
    QString (*dia)(const QDate&);
    QString (*importe)(double);
};

const Formato kParaLeer{
    &Fecha,
    [](const QDate& dia) { return dia.toString(QStringLiteral("dd/MM/yyyy")); },
    [](double importe) { return QStringLiteral("$ ") + kPesos.toString(importe, 'f', 2); },
};
const Formato kParaDatos{
    [](const QDateTime& momento) { return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm")); },
    [](const QDate& dia) { return dia.toString(Qt::ISODate); },
    [](double importe) { return QString::number(importe, 'f', 2); },
};

QList<QStringList> FilasInexistentes(const ResumenEscaneos& r, const Formato& formato) {
    QList<QStringList> filas;
    for (const auto& c : r.masInexistentes)
        filas << QStringList{c.codigo, QString::number(c.veces), formato.momento(c.primero),
                             formato.momento(c.ultimo), c.pista};
    return filas;
}

QList<QStringList> FilasArticulos(const QList<ResumenEscaneos::ArticuloEscaneado>& lista,
                                  const Formato& formato) {
    QList<QStringList> filas;
    for (const auto& a : lista)
        filas << QStringList{a.articulo, a.descripcion, a.codigoBarras, QString::number(a.veces),
                             a.importe ? formato.importe(*a.importe) : a.precio};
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

QList<QStringList> FilasVencidos(const ResumenEscaneos& r, const Formato& formato) {
    QList<QStringList> filas;
    for (const auto& v : r.lotesVencidos)
        filas << QStringList{v.gtin, v.descripcion, v.lote, formato.dia(v.vencimiento),
                             QString::number(v.veces)};
    return filas;
}

// A time out of service: from, to ("en curso" while it lasts), how long in minutes, and why.
QList<QStringList> FilasInterrupciones(const ResumenEscaneos& r, const Formato& formato) {
    QList<QStringList> filas;
    for (const auto& i : r.periodosFueraDeServicio)
        filas << QStringList{formato.momento(i.desde),
                             i.enCurso ? QStringLiteral("en curso") : formato.momento(i.hasta),
                             QString::number(Minutos(i.segundos())), i.causa};
    return filas;
}

const QString kTituloVencidos = QStringLiteral("Lotes vencidos escaneados (retirar de la góndola)");
const QString kTituloInterrupciones = QStringLiteral("Interrupciones del servicio");
const QStringList kCabeceraInterrupciones = {QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                             QStringLiteral("Minutos"), QStringLiteral("Causa")};
const QString kTituloInexistentes = QStringLiteral("Códigos escaneados sin artículo en el ERP");
const QString kTituloArticulos = QStringLiteral("Artículos más escaneados");
const QString kTituloAnexo = QStringLiteral("Anexo para sistemas: tiempos de respuesta");

const QString kTituloHoras = QStringLiteral("Escaneos por hora del día");
const QString kTituloDias = QStringLiteral("Escaneos por día");

const QStringList kCabeceraTiempos = {QStringLiteral("Tiempos (ms)"), QStringLiteral("Muestras"),
                                      QStringLiteral("p50"),          QStringLiteral("p90"),
                                      QStringLiteral("p95"),          QStringLiteral("p99"),
                                      QStringLiteral("Máximo")};
const QStringList kCabeceraInexistentes = {
    QStringLiteral("Código"), QStringLiteral("Veces"), QStringLiteral("Primera vez"),
    QStringLiteral("Última vez"), QStringLiteral("Qué es probablemente")};
const QStringList kCabeceraArticulos = {QStringLiteral("Artículo"), QStringLiteral("Descripción"),
                                        QStringLiteral("Código de barras"), QStringLiteral("Veces"),
                                        QStringLiteral("Último precio")};
const QStringList kCabeceraVencidos = {QStringLiteral("GTIN"), QStringLiteral("Descripción"),
                                       QStringLiteral("Lote"), QStringLiteral("Vencimiento"),
                                       QStringLiteral("Veces")};

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break.
QString Campo(const QString& texto) {
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Writes `contenido` to `ruta` through a file beside it that takes the name only when all of
// it is written: a full disk leaves no partial file. Empty when done, otherwise why not.
QString Grabar(const QString& ruta, const std::function<bool(QIODevice&)>& contenido) {
    QSaveFile archivo(ruta);
    const auto fallo = [&](QString causa) {
        // A write cut short leaves no error of the device behind.
        if (archivo.error() == QFileDevice::NoError)
            causa = QStringLiteral("escritura incompleta (disco lleno o archivo demasiado grande)");
        archivo.cancelWriting();
        return QStringLiteral("No se pudo escribir el informe en «%1»: %2.")
            .arg(QDir::toNativeSeparators(ruta), causa);
    };
    if (!archivo.open(QIODevice::WriteOnly))
        return fallo(archivo.errorString());
    // Flushed here: Qt's commit overlooks a buffered write that fails as the file closes.
    if (!contenido(archivo) || !archivo.flush() || archivo.error() != QFileDevice::NoError)
        return fallo(archivo.errorString());
    if (!archivo.commit())
        return fallo(archivo.errorString());
    return QString();
}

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

void InformeEscaneos::pintar(QPainter& p, QPdfWriter& pdf, const QRectF& pagina) const {
    const ResumenEscaneos& r = mResumen;
    Paginas hoja(p, pdf, pagina);
    const qreal x = hoja.x();
    const qreal ancho = hoja.ancho();
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    p.drawText(QRectF(x, hoja.y, ancho, 22), Qt::AlignLeft | Qt::AlignVCenter, titulo());
    hoja.y += 24;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    p.drawText(QRectF(x, hoja.y, ancho, 14), Qt::AlignLeft | Qt::AlignVCenter, periodo());
    hoja.y += 18;
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
    for (const QString& linea : {lineaResumen(), lineaServicio()}) {
        p.drawText(QRectF(x, hoja.y, ancho, 14), Qt::AlignLeft | Qt::AlignVCenter, linea);
        hoja.y += 15;
    }
    hoja.y += 5;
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
    grafico(QRectF(x, hoja.y, ancho * 0.56, altoGrafico), kTituloHoras, graficoPorHora(false));
    grafico(QRectF(x + ancho * 0.58, hoja.y, ancho * 0.42, altoGrafico), kTituloDias,
            graficoPorDia(false));
    hoja.y += altoGrafico + 10;
    Subtitulo(hoja, kTituloArticulos);
    Tabla(hoja, {0.12, 0.46, 0.18, 0.08, 0.16}, kCabeceraArticulos,
          FilasArticulos(r.masEscaneados, kParaLeer), QLatin1String("IIIDD"));
    Subtitulo(hoja, kTituloInexistentes);
    Tabla(hoja, {0.18, 0.07, 0.15, 0.15, 0.45}, kCabeceraInexistentes,
          FilasInexistentes(r, kParaLeer), QLatin1String("IDDDI"));
    Subtitulo(hoja, kTituloVencidos);
    Tabla(hoja, {0.2, 0.4, 0.18, 0.12, 0.1}, kCabeceraVencidos, FilasVencidos(r, kParaLeer),
          QLatin1String("IIIDD"));
    Subtitulo(hoja, tituloSinImagen());
    Tabla(hoja, {0.12, 0.46, 0.18, 0.08, 0.16}, kCabeceraArticulos,
          FilasArticulos(r.sinImagen, kParaLeer), QLatin1String("IIIDD"));
    Subtitulo(hoja, kTituloInterrupciones);
    Tabla(hoja, {0.16, 0.16, 0.08, 0.6}, kCabeceraInterrupciones, FilasInterrupciones(r, kParaLeer),
          QLatin1String("IIDI"));
    // The times are IT's, not the store's: last, on a page of their own.
    hoja.nueva();
    Subtitulo(hoja, kTituloAnexo);
    Tabla(hoja, {0.3, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, kCabeceraTiempos, FilasTiempos(r),
          QLatin1String("IDDDDDD"));
}

QString InformeEscaneos::lineaServicio() const {
    const qint64 minutos = Minutos(mResumen.segundosFueraDeServicio);
    const QString tiempo = minutos >= 60
                               ? QStringLiteral("%1 h %2 min").arg(minutos / 60).arg(minutos % 60)
                               : QStringLiteral("%1 min").arg(minutos);
    return QStringLiteral("Fuera de servicio: %1 (%2 %3)")
        .arg(tiempo)
        .arg(mResumen.interrupciones)
        .arg(mResumen.interrupciones == 1 ? QStringLiteral("interrupción")
                                          : QStringLiteral("interrupciones"));
}

QString InformeEscaneos::tituloSinImagen() const {
    return QStringLiteral("Artículos mostrados sin imagen: %1").arg(mResumen.sinImagen.size());
}

QString InformeEscaneos::escribirPdf(const QString& ruta) const {
    // Drawn in memory first, then written in one piece: the PDF engine writes in many small
    // pieces and a file device forgets a failed one on the next, so a report cut short by a
    // full disk was taken as written.
    QByteArray documento;
    {
        QBuffer memoria(&documento);
        memoria.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&memoria);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setResolution(96);
        pdf.setTitle(titulo());
        pdf.setCreator(QStringLiteral("verificador"));
        QPainter pintor;
        bool dibujado = pintor.begin(&pdf);
        if (dibujado) {
            pintor.setRenderHint(QPainter::Antialiasing);
            pintar(pintor, pdf, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
            dibujado = pintor.end();
        }
        if (!dibujado)
            return QStringLiteral("No se pudo escribir el informe en «%1»: no se pudo dibujar "
                                  "el PDF.")
                .arg(QDir::toNativeSeparators(ruta));
    }
    return Grabar(ruta,
                  [&](QIODevice& archivo) { return archivo.write(documento) == documento.size(); });
}

QString InformeEscaneos::escribirHtml(const QString& ruta) const {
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
        return t + QStringLiteral("</table>\n");
    };
    const auto h2 = [](const QString& texto) {
        return QStringLiteral("<h2>") + texto.toHtmlEscaped() + QStringLiteral("</h2>");
    };
    const ResumenEscaneos& r = mResumen;
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\">"
                       "<title>%1</title><style>body{font-family:'Liberation Sans',Arial,"
                       "sans-serif;font-size:13px;margin:2em}table{border-collapse:collapse;"
                       "margin:.5em 0}th,td{padding:2px 8px;border-bottom:1px solid #ddd;"
                       "text-align:left}.fila{display:flex;gap:2em;flex-wrap:wrap}</style>"
                       "</head><body>\n")
            .arg(titulo().toHtmlEscaped());
    html += QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n<p><b>%3</b><br><b>%4</b></p>\n")
                .arg(titulo().toHtmlEscaped(), periodo().toHtmlEscaped(),
                     lineaResumen().toHtmlEscaped(), lineaServicio().toHtmlEscaped());
    html += QStringLiteral("<div class=\"fila\">") + png(graficoPorHora(true), QSizeF(560, 260)) +
            png(graficoPorDia(true), QSizeF(420, 260)) + QStringLiteral("</div>\n");
    html += h2(kTituloArticulos) +
            tabla(kCabeceraArticulos, FilasArticulos(r.masEscaneados, kParaLeer));
    html += h2(kTituloInexistentes) + tabla(kCabeceraInexistentes, FilasInexistentes(r, kParaLeer));
    html += h2(kTituloVencidos) + tabla(kCabeceraVencidos, FilasVencidos(r, kParaLeer));
    html +=
        h2(tituloSinImagen()) + tabla(kCabeceraArticulos, FilasArticulos(r.sinImagen, kParaLeer));
    html += h2(kTituloInterrupciones) +
            tabla(kCabeceraInterrupciones, FilasInterrupciones(r, kParaLeer));
    html += h2(kTituloAnexo) + tabla(kCabeceraTiempos, FilasTiempos(r));
    html += QStringLiteral("</body></html>\n");
    const QByteArray bytes = html.toUtf8();
    return Grabar(ruta, [&](QIODevice& archivo) { return archivo.write(bytes) == bytes.size(); });
}

QString InformeEscaneos::escribirCsv(const QString& ruta) const {
    const ResumenEscaneos& r = mResumen;
    // One section per list: its title alone on a line, its header, its rows, a blank line.
    // Dates ISO and amounts with a point (kParaDatos), for a spreadsheet or a script to read.
    QString csv;
    const auto seccion = [&](const QString& titulo, const QStringList& cabecera,
                             const QList<QStringList>& filas) {
        const auto linea = [&](const QStringList& campos) {
            QStringList citados;
            for (const QString& c : campos)
                citados << Campo(c);
            csv += citados.join(QLatin1Char(',')) + QLatin1String("\r\n");
        };
        linea({titulo});
        linea(cabecera);
        for (const QStringList& f : filas)
            linea(f);
        csv += QLatin1String("\r\n");
    };
    seccion(kTituloInexistentes, kCabeceraInexistentes, FilasInexistentes(r, kParaDatos));
    seccion(QStringLiteral("Artículos mostrados sin imagen"), kCabeceraArticulos,
            FilasArticulos(r.sinImagen, kParaDatos));
    seccion(kTituloVencidos, kCabeceraVencidos, FilasVencidos(r, kParaDatos));
    seccion(kTituloArticulos, kCabeceraArticulos, FilasArticulos(r.masEscaneados, kParaDatos));
    seccion(kTituloInterrupciones, kCabeceraInterrupciones, FilasInterrupciones(r, kParaDatos));
    const QByteArray bytes = csv.toUtf8();
    return Grabar(ruta, [&](QIODevice& archivo) { return archivo.write(bytes) == bytes.size(); });
}

QString InformeEscaneos::escribir(const QString& ruta) const {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    if (extension == QLatin1String("html"))
        return escribirHtml(ruta);
    if (extension == QLatin1String("csv"))
        return escribirCsv(ruta);
    return escribirPdf(ruta);
}
