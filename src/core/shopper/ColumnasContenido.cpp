#include "core/shopper/ColumnasContenido.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/db/DB_Dll.h"
#include "core/db/Recordset.h"

#include <utility>

namespace {

const QString kClaveContenido = QStringLiteral("Verificador_ColumnaContenido");
const QString kClaveUnidad = QStringLiteral("Verificador_ColumnaUnidad");

[[noreturn]] void fallarAjuste(const QString& texto) {
    throw ErrorVerificador(5, texto, QStringLiteral("PrecioUnidad"));
}

void validarColumna(const QString& columna, const QString& clave) {
    if (!AjustesPrecioUnidad::EsIdentificador(columna))
        fallarAjuste(QStringLiteral("La columna \"%1\" de %2 no es válida.").arg(columna, clave));
}

// A read of the settings' own statement: a failure is the caller's, with no box.
void abrir(DB_Dll& sesion, QString sentencia, const QString& valor, Recordset& filas) {
    sesion.AbrirRecordsetConValores(sentencia, {valor}, filas, Recordset::adLockReadOnly, false);
}

// The statement failed on the ERP: the setting whose column fails alone is named (asked once,
// each column on its own, with no row read); both when neither fails alone.
[[noreturn]] void fallarColumnas(DB_Dll& sesion, const AjustesPrecioUnidad& ajustes,
                                 const ErrorVerificador& error) {
    const QList<std::pair<QString, QString>> columnas{{kClaveContenido, ajustes.mColumnaContenido},
                                                      {kClaveUnidad, ajustes.mColumnaUnidad}};
    for (const auto& [clave, columna] : columnas) {
        Recordset prueba;
        try {
            abrir(sesion,
                  QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE idarticulo = ").arg(columna) +
                      Conexion::LiteralValor() + QStringLiteral(" AND 1 = 0"),
                  QString(), prueba);
        } catch (const ErrorVerificador& propio) {
            fallarAjuste(QStringLiteral("La columna \"%1\" de %2 no se puede leer de "
                                        "V_MA_ARTICULOS: %3")
                             .arg(columna, clave, propio.descripcion().trimmed()));
        }
    }
    fallarAjuste(QStringLiteral("Las columnas de %1 y %2 no se pueden leer de V_MA_ARTICULOS: %3")
                     .arg(kClaveContenido, kClaveUnidad, error.descripcion().trimmed()));
}

} // namespace

QString ColumnasContenido::Sentencia(const AjustesPrecioUnidad& ajustes) {
    validarColumna(ajustes.mColumnaContenido, kClaveContenido);
    validarColumna(ajustes.mColumnaUnidad, kClaveUnidad);
    return QStringLiteral("SELECT %1, %2 FROM V_MA_ARTICULOS WHERE idarticulo = ")
               .arg(ajustes.mColumnaContenido, ajustes.mColumnaUnidad) +
           Conexion::LiteralValor();
}

ContenidoEnvase ColumnasContenido::Leer(DB_Dll& sesion, const AjustesPrecioUnidad& ajustes,
                                        const QString& idArticulo) {
    if (!ajustes.conColumnas())
        return {};
    Recordset filas;
    try {
        abrir(sesion, Sentencia(ajustes), idArticulo.trimmed(), filas);
    } catch (const ErrorVerificador& error) {
        if (error.fuente() == QLatin1String("PrecioUnidad"))
            throw;
        fallarColumnas(sesion, ajustes, error);
    }
    if (filas.Eof())
        return {};
    return ContenidoEnvase::DeCantidad(ValorNumerico(filas.Campo(0)), ValorTexto(filas.Campo(1)));
}
