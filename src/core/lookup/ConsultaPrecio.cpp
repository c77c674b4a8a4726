#include "core/lookup/ConsultaPrecio.h"

#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/db/Recordset.h"
#include "core/lookup/ExisteArticulo.h"

#include <QJsonDocument>
#include <QJsonObject>

ConsultaPrecio ConsultaPrecio::Ejecutar(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                        const QString& codigo, const Resolucion& resolucion) {
    ConsultaPrecio consulta;
    consulta.codigo = codigo;
    QString resuelto = codigo;
    Recordset recordset;
    const qint64 antes = sesion.gCnn.SentenciasEnviadas();
    const bool encontrado = resolucion ? resolucion(sesion, resuelto, recordset)
                                       : ExisteArticulo(sesion, resuelto, recordset);
    consulta.sentencias = sesion.gCnn.SentenciasEnviadas() - antes;
    if (encontrado)
        consulta.idArticulo = ValorTexto(recordset.Campo(QStringLiteral("IdArticulo")));
    sesion.CierraRecordset(recordset);
    // Not found: the display is asked for the text as typed, as the screen does.
    consulta.presentacion =
        PresentacionArticulo::Consultar(sesion, ajustes, encontrado ? consulta.idArticulo : codigo);
    return consulta;
}

QString ConsultaPrecio::descripcion() const {
    return encontrado() ? presentacion.filas.first().descripcion
                        : PresentacionArticulo::descripcionInexistente();
}

QString ConsultaPrecio::codigoMostrado() const {
    return encontrado() ? presentacion.filas.first().codigo
                        : PresentacionArticulo::codigoInexistente();
}

QString ConsultaPrecio::precio() const {
    if (!encontrado())
        return QString();
    return precioMostrado.isEmpty() ? presentacion.filas.first().precio : precioMostrado;
}

QString ConsultaPrecio::imagen() const {
    return encontrado() ? presentacion.filas.first().imagen : QString();
}

QByteArray ConsultaPrecio::json() const {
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
    for (auto campo = adicionales.begin(); campo != adicionales.end(); ++campo)
        objeto.insert(campo.key(), campo.value());
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray ConsultaPrecio::texto() const {
    QString descripcionEnLinea = descripcion();
    descripcionEnLinea.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    return (QStringList{descripcionEnLinea, codigoMostrado(), precio(), imagen()} +
            lineasAdicionales + QStringList{QString()})
        .join(QLatin1Char('\n'))
        .toUtf8();
}
