#include "core/lookup/ExisteArticulo.h"

#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/db/Recordset.h"
#include "core/lookup/NormalizacionCodigo.h"
#include "core/settings/ConfiguracionGeneral.h"

namespace {

// The statements as the ERP's other programs send them, blanks included, each followed by the
// code and its closing apostrophe.
const QString kDirectoPorId =
    QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE idarticulo =  '");
const QString kDirectoPorBarra =
    QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  '");
const QString kPorId =
    QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = '");
const QString kPorBarra =
    QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  '");

// A barcode column whose row carries the unit of that barcode as a further IDUNIDAD.
QString porBarraConUnidad(const QString& unidad, const QString& columna) {
    return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(%1,IDUNIDAD) AS IDUNIDAD FROM "
                          "V_MA_ARTICULOS WHERE %2 = '")
        .arg(unidad, columna);
}

// Runs the statements in order until one returns a row. Each statement's text ends where the
// code's literal starts: the code is bound in its place, so that every statement is prepared
// once per session whatever the code.
bool primeraConFila(DB_Dll& sesion, const QStringList& inicios, const QString& codigo,
                    Recordset& recordset) {
    const QString valor = codigo.trimmed();
    for (const QString& inicio : inicios) {
        QString sentencia = inicio.chopped(1) + Conexion::LiteralValor();
        sesion.AbrirRecordsetConValores(sentencia, {valor}, recordset);
        if (!recordset.Eof())
            return true;
    }
    return false;
}

} // namespace

bool ExisteArticulo(DB_Dll& sesion, QString& codigo, Recordset& recordset) {
    if (codigo.trimmed().isEmpty())
        return false;
    // One scan's statements read one snapshot.
    const LecturaAgrupada lectura(sesion.gCnn);
    const bool directas = codigo.size() > 3;
    const CodigoNormalizado normalizado =
        NormalizarCodigo(codigo, gLoteAutomaticoIngreso || gLoteAutomaticoIngresoOP);
    QString buscado = normalizado.codigo;

    bool encontrado =
        directas && primeraConFila(sesion, {kDirectoPorId, kDirectoPorBarra}, buscado, recordset);
    if (!encontrado) {
        buscado = QuitarSignoEtiqueta(buscado, normalizado.prefijoCantidad);
        const QStringList segundaPasada = {
            directas ? kDirectoPorBarra : kPorId,
            kPorBarra,
            porBarraConUnidad(QStringLiteral("UD_TTE"), QStringLiteral("CODIGOBARRADUN")),
            porBarraConUnidad(QStringLiteral("UMCB1"), QStringLiteral("CODIGOBARRA1")),
            porBarraConUnidad(QStringLiteral("UMCB2"), QStringLiteral("CODIGOBARRA2")),
            porBarraConUnidad(QStringLiteral("UMCB3"), QStringLiteral("CODIGOBARRA3")),
            porBarraConUnidad(QStringLiteral("UMCB4"), QStringLiteral("CODIGOBARRA4")),
            kPorId,
        };
        encontrado = primeraConFila(sesion, segundaPasada, buscado, recordset);
    }
    codigo = encontrado ? ValorTexto(recordset.Campo(QStringLiteral("IdArticulo"))) : buscado;
    return encontrado;
}
