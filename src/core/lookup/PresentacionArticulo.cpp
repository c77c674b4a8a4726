#include "core/lookup/PresentacionArticulo.h"

#include "core/common/Comun.h"
#include "core/common/Rutas.h"
#include "core/db/DB_Dll.h"
#include "core/db/Recordset.h"
#include "core/lookup/Formatos.h"
#include "core/settings/ClavesQuiosco.h"
#include "core/settings/ConfiguracionGeneral.h"

#include <QRegularExpression>

namespace {

// A price class becomes part of a column name: only letters, digits and underscores.
void validarClase(const QString& expresion, const QString& clave) {
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_]*$"));
    if (!nombre.match(expresion).hasMatch())
        throw ErrorVerificador(
            5,
            QStringLiteral("La clase de precio \"%1\" de %2 no es válida.").arg(expresion, clave),
            QStringLiteral("PublicidadArticulo"));
}

// The selection of one identifier, given as a literal.
QString seleccionPorId(const AjustesPrecio& ajustes, const QString& literal) {
    return (ajustes.mListaPrecios.trimmed().isEmpty() ? QStringLiteral(" where idarticulo = ")
                                                      : QStringLiteral(" where  a.idarticulo = ")) +
           literal;
}

} // namespace

QString PresentacionArticulo::Sentencia(const AjustesPrecio& ajustes, const QString& codigo) {
    return SentenciaConSeleccion(
        ajustes, seleccionPorId(ajustes, u'\'' + FormatoCodigo(codigo, 25) + u'\''));
}

QString PresentacionArticulo::ExpresionOferta(const AjustesPrecio& ajustes) {
    const bool sinOferta = ajustes.mColumnaOferta == QLatin1String("'0'");
    if (sinOferta || ajustes.mListaPrecios.trimmed().isEmpty())
        return ajustes.mColumnaOferta;
    return QStringLiteral("b.") + ajustes.mColumnaOferta;
}

QString PresentacionArticulo::SentenciaConSeleccion(const AjustesPrecio& ajustes,
                                                    const QString& seleccion) {
    validarClase(ajustes.mClasePrecio, ClavesQuiosco::ClasePrecio.nombre);
    if (ajustes.mColumnaOferta != QLatin1String("'0'"))
        validarClase(ajustes.mColumnaOferta, ClavesQuiosco::ClasePrecioOferta.nombre);
    if (ajustes.mListaPrecios.trimmed().isEmpty()) {
        return QStringLiteral("SELECT  ") + ajustes.mColumnaOferta +
               QStringLiteral(" as PrecioOferta, Precio") + ajustes.mClasePrecio +
               QStringLiteral(" as PrecioVenta,RutaImagen ,descripcion,Presentacion, idarticulo, "
                              "CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, CODIGOBARRA4 "
                              "FROM V_MA_ARTICULOS ") +
               seleccion + QStringLiteral(" order by idarticulo");
    }
    return QStringLiteral("SELECT  ") + ExpresionOferta(ajustes) +
           QStringLiteral(" as PrecioOferta, b.Precio") + ajustes.mClasePrecio +
           QStringLiteral(
               " as PrecioVenta, a.RutaImagen ,a.descripcion,a.Presentacion, a.idarticulo, "
               "a.CODIGOBARRA, a.CODIGOBARRA1, a.CODIGOBARRA2, a.CODIGOBARRA3, "
               "a.CODIGOBARRA4 FROM V_MA_ARTICULOS a inner join v_ma_precios b on "
               "a.idarticulo = b.idarticulo and b.idlista = '") +
           FormatoCodigo(ajustes.mListaPrecios, 0) + QStringLiteral("' ") + seleccion +
           QStringLiteral(" order by a.idarticulo ");
}

QString PresentacionArticulo::BuscarImagen(const QString& rutaImagenes, const QString& idArticulo) {
    const QString carpeta = NormalizarRuta(RutaLocal(rutaImagenes));
    for (const QLatin1String extension : {QLatin1String(".jpg"), QLatin1String(".bmp")}) {
        const QString ruta = ResolverArchivo(carpeta + idArticulo.trimmed() + extension);
        if (ExisteArchivo(ruta))
            return ruta;
    }
    return QString();
}

FilaPresentacion PresentacionArticulo::Fila(const Campo& campo, const AjustesPrecio& ajustes) {
    FilaPresentacion fila;
    fila.idArticulo = ValorTexto(campo(QStringLiteral("idarticulo"))).trimmed();
    fila.imagen = BuscarImagen(ajustes.mRutaImagenes, fila.idArticulo);

    const QVariant descripcion = campo(QStringLiteral("descripcion"));
    if (descripcion.isNull()) {
        fila.descripcionFallida = true;
        fila.errores.append(ErrorVerificador(94, QStringLiteral("Uso no válido de Null"),
                                             QStringLiteral("PublicidadArticulo")));
    } else {
        fila.descripcionLeida = ValorTexto(descripcion).trimmed();
        fila.presentacionLeida = ValorTexto(campo(QStringLiteral("Presentacion"))).trimmed();
        fila.descripcion = fila.descripcionLeida;
        if (!fila.presentacionLeida.isEmpty())
            fila.descripcion += (fila.conImagen() ? QStringLiteral(" ") : QStringLiteral("\r\n")) +
                                fila.presentacionLeida;
    }

    QString codigo;
    for (const char* columna :
         {"CODIGOBARRA", "CODIGOBARRA1", "CODIGOBARRA2", "CODIGOBARRA3", "CODIGOBARRA4"}) {
        codigo = ValorTexto(campo(QLatin1String(columna))).trimmed();
        if (!codigo.isEmpty())
            break;
    }
    if (codigo.isEmpty())
        codigo = fila.idArticulo;
    fila.codigoLeido = codigo;
    fila.codigo = QStringLiteral("Cod: ") + codigo;

    const QVariant oferta = campo(QStringLiteral("PrecioOferta"));
    const QVariant venta = campo(QStringLiteral("PrecioVenta"));
    fila.oferta = ValorNumerico(oferta) > 0;
    fila.importeVenta = ValorNumerico(venta);
    fila.importe = fila.oferta ? ValorNumerico(oferta) : fila.importeVenta;
    const QVariant& mostrado = fila.oferta ? oferta : venta;
    fila.precioNoUtilizable = ImporteNoUtilizable(mostrado);
    if (!fila.precioNoUtilizable.isEmpty())
        fila.precioNoUtilizable +=
            QStringLiteral(" (\"%1\")").arg(ValorTexto(mostrado).left(40).simplified());
    fila.precio = ajustes.mSimbolo + FmtMoneda(mostrado);
    return fila;
}

void PresentacionArticulo::agregar(const FilaPresentacion& fila) {
    // A price the ERP cannot give is no price: the shopper is told nothing rather than a
    // wrong amount.
    if (!fila.precioNoUtilizable.isEmpty()) {
        preciosNoUtilizables.append(QStringLiteral("Precio no utilizable del articulo %1: %2")
                                        .arg(fila.idArticulo, fila.precioNoUtilizable));
        return;
    }
    filas.append(fila);
    if (!fila.descripcionFallida)
        mDescripcionMostrada = fila.descripcion;
    inexistente = mDescripcionMostrada.isEmpty();
}

PresentacionArticulo PresentacionArticulo::Consultar(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                                     const QString& codigo) {
    PresentacionArticulo presentacion;
    if (codigo.trimmed().isEmpty())
        return presentacion;
    Recordset recordset;
    try {
        // Sentencia() with the identifier bound: prepared once per session.
        QString sentencia =
            SentenciaConSeleccion(ajustes, seleccionPorId(ajustes, Conexion::LiteralValor()));
        sesion.AbrirRecordsetConValores(sentencia, {codigo.trimmed()}, recordset);
        const Campo campo = [&](const QString& nombre) { return recordset.Campo(nombre); };
        for (; !recordset.Eof(); recordset.MoveNext())
            presentacion.agregar(Fila(campo, ajustes));
    } catch (const ErrorVerificador& error) {
        presentacion.errores.append(error);
    }
    sesion.CierraRecordset(recordset);
    return presentacion;
}
