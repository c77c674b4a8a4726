#include "core/shopper/ResolucionBalanza.h"

#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/db/Recordset.h"
#include "core/lookup/ExisteArticulo.h"

namespace {

// The ordinary lookup's statements, text for text, so that the session prepares each once
// whichever of the two sends it. The looked-up text is bound where the literal stands.
QString porId() {
    return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
           Conexion::LiteralValor();
}

QString porBarra() {
    return QStringLiteral(
               "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ") +
           Conexion::LiteralValor();
}

QString porBarraConUnidad(const QString& unidad, const QString& columna) {
    return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(%1,IDUNIDAD) AS IDUNIDAD FROM "
                          "V_MA_ARTICULOS WHERE %2 = ")
               .arg(unidad, columna) +
           Conexion::LiteralValor();
}

QStringList sentenciasDeBusqueda(AjustesBalanza::Busqueda busqueda) {
    if (busqueda == AjustesBalanza::Busqueda::Identificador)
        return {porId()};
    return {
        porBarra(),
        porBarraConUnidad(QStringLiteral("UMCB1"), QStringLiteral("CODIGOBARRA1")),
        porBarraConUnidad(QStringLiteral("UMCB2"), QStringLiteral("CODIGOBARRA2")),
        porBarraConUnidad(QStringLiteral("UMCB3"), QStringLiteral("CODIGOBARRA3")),
        porBarraConUnidad(QStringLiteral("UMCB4"), QStringLiteral("CODIGOBARRA4")),
    };
}

} // namespace

ResolucionBalanza ResolucionBalanza::Resolver(DB_Dll& sesion, const AjustesBalanza& ajustes,
                                              const QString& codigo, Recordset& recordset) {
    ResolucionBalanza resolucion;
    resolucion.codigo = codigo;
    // A blank code sends nothing, as in the ordinary lookup.
    if (codigo.trimmed().isEmpty())
        return resolucion;
    const qint64 antes = sesion.SentenciasEnviadas();
    const LecturaAgrupada lectura(sesion.gCnn);
    resolucion.encontrado = ExisteArticulo(sesion, resolucion.codigo, recordset);

    const QString normalizado = resolucion.codigo;
    std::optional<EtiquetaBalanza> etiqueta;
    if (!resolucion.encontrado && ajustes.mActiva)
        etiqueta = EtiquetaBalanza::Decodificar(ajustes, resolucion.codigo);
    if (etiqueta && etiqueta->unidades == 0) {
        resolucion.rechazo =
            QStringLiteral("Etiqueta de balanza descartada: %1, %2 cero")
                .arg(etiqueta->codigo,
                     etiqueta->esPeso() ? QStringLiteral("peso") : QStringLiteral("importe"));
        etiqueta.reset();
    }
    if (etiqueta) {
        for (QString sentencia : sentenciasDeBusqueda(ajustes.mBusqueda)) {
            sesion.AbrirRecordsetConValores(sentencia, {etiqueta->buscado}, recordset);
            if (!recordset.Eof()) {
                resolucion.encontrado = true;
                resolucion.codigo = ValorTexto(recordset.Campo(QStringLiteral("IdArticulo")));
                resolucion.etiqueta = etiqueta;
                break;
            }
        }
    }
    if (resolucion.encontrado && ajustes.mActiva)
        resolucion.unidad = ValorTexto(recordset.Campo(QStringLiteral("UDBASE"))).trimmed();
    if (resolucion.porEtiqueta() && !ajustes.PorPeso(resolucion.unidad)) {
        resolucion.rechazo =
            QStringLiteral("Etiqueta de balanza descartada: %1, el articulo %2 no se vende por "
                           "peso (unidad %3)")
                .arg(etiqueta->codigo, resolucion.codigo, resolucion.unidad);
        resolucion.encontrado = false;
        resolucion.codigo = normalizado;
        resolucion.unidad.clear();
        resolucion.etiqueta.reset();
        sesion.CierraRecordset(recordset);
    }
    resolucion.sentencias = sesion.SentenciasEnviadas() - antes;
    return resolucion;
}

QString ResolucionBalanza::Unidad(DB_Dll& sesion, const QString& idArticulo) {
    QString sentencia = QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                        Conexion::LiteralValor();
    Recordset fila;
    sesion.AbrirRecordsetConValores(sentencia, {idArticulo.trimmed()}, fila);
    return fila.Eof() ? QString() : ValorTexto(fila.Campo(0)).trimmed();
}
