#include "core/scan/ResultadoEscaneo.h"

#include <QJsonDocument>
#include <QJsonObject>

const PantallaEscaneo* ResultadoEscaneo::primeraFila() const {
    for (const PantallaEscaneo& pantalla : pantallas)
        if (pantalla.fila)
            return &pantalla;
    return nullptr;
}

const PantallaEscaneo* ResultadoEscaneo::articulo() const {
    // The screen ends on an article when no not-found screen follows its rows.
    for (const PantallaEscaneo& pantalla : pantallas)
        if (pantalla.vista.estado == VistaPantalla::Estado::Inexistente)
            return nullptr;
    return primeraFila();
}

const PantallaEscaneo* ResultadoEscaneo::respuesta() const {
    if (const PantallaEscaneo* primero = articulo())
        return primero;
    for (const PantallaEscaneo& pantalla : pantallas)
        if (pantalla.segundos > 0)
            return &pantalla;
    return nullptr;
}

QString ResultadoEscaneo::descripcion() const {
    const PantallaEscaneo* primero = articulo();
    return primero ? primero->fila->descripcion : PresentacionArticulo::descripcionInexistente();
}

QString ResultadoEscaneo::codigoMostrado() const {
    const PantallaEscaneo* primero = articulo();
    return primero ? primero->fila->codigo : PresentacionArticulo::codigoInexistente();
}

QString ResultadoEscaneo::precio() const {
    const PantallaEscaneo* primero = articulo();
    return primero ? primero->vista.precio : QString();
}

QString ResultadoEscaneo::imagen() const {
    const PantallaEscaneo* primero = articulo();
    return primero ? primero->fila->imagen : QString();
}

QString ResultadoEscaneo::textoHablado() const {
    const PantallaEscaneo* primero = articulo();
    return primero ? primero->detalle.textoHablado : QString();
}

std::optional<double> ResultadoEscaneo::importe() const {
    const PantallaEscaneo* primera = primeraFila();
    return primera ? std::optional(primera->importe) : std::nullopt;
}

QByteArray ResultadoEscaneo::json() const {
    QJsonObject objeto{
        {QStringLiteral("codigo"), codigo},
        {QStringLiteral("encontrado"), encontrado()},
        {QStringLiteral("idarticulo"), idArticulo},
        {QStringLiteral("descripcion"), descripcion()},
        {QStringLiteral("codigo_mostrado"), codigoMostrado()},
        {QStringLiteral("precio"), precio()},
        {QStringLiteral("imagen"), imagen()},
        {QStringLiteral("sentencias"), sentencias},
    };
    if (const PantallaEscaneo* primero = articulo())
        primero->detalle.AgregarJson(objeto);
    else if (gs1)
        // What the code said, also when its article is not in the ERP.
        objeto.insert(QStringLiteral("gs1"), gs1->json(momento.date()));
    if (notas.ajusteFallido)
        objeto.insert(QStringLiteral("aviso"), notas.ajusteFallido->descripcion());
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray ResultadoEscaneo::texto() const {
    QString descripcionEnLinea = descripcion();
    descripcionEnLinea.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    const PantallaEscaneo* primero = articulo();
    return (QStringList{descripcionEnLinea, codigoMostrado(), precio(), imagen()} +
            (primero ? primero->detalle.Lineas() : QStringList()) + QStringList{QString()})
        .join(QLatin1Char('\n'))
        .toUtf8();
}
