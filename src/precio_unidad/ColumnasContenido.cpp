#include "precio_unidad/ColumnasContenido.h"

#include "common/Comun.h"
#include "common/ErrorVerificador.h"
#include "db/DB_Dll.h"
#include "db/Recordset.h"

namespace {

void validarColumna(const QString& columna, const QString& clave) {
    if (!AjustesPrecioUnidad::EsIdentificador(columna))
        throw ErrorVerificador(
            5, QStringLiteral("La columna \"%1\" de %2 no es válida.").arg(columna, clave),
            QStringLiteral("PrecioUnidad"));
}

} // namespace

QString ColumnasContenido::Sentencia(const AjustesPrecioUnidad& ajustes) {
    validarColumna(ajustes.mColumnaContenido, QStringLiteral("Verificador_ColumnaContenido"));
    validarColumna(ajustes.mColumnaUnidad, QStringLiteral("Verificador_ColumnaUnidad"));
    return QStringLiteral("SELECT %1, %2 FROM V_MA_ARTICULOS WHERE idarticulo = ")
               .arg(ajustes.mColumnaContenido, ajustes.mColumnaUnidad) +
           Conexion::LiteralValor();
}

ContenidoEnvase ColumnasContenido::Leer(DB_Dll& sesion, const AjustesPrecioUnidad& ajustes,
                                        const QString& idArticulo) {
    if (!ajustes.conColumnas())
        return {};
    QString sentencia = Sentencia(ajustes);
    Recordset filas;
    sesion.AbrirRecordsetConValores(sentencia, {idArticulo.trimmed()}, filas);
    if (filas.Eof())
        return {};
    return ContenidoEnvase::DeCantidad(ValorNumerico(filas.Campo(0)), ValorTexto(filas.Campo(1)));
}
