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
// once per session whatever the code. With several values the comparison becomes IN (...),
// one literal for each.
bool primeraConFila(DB_Dll& sesion, const QStringList& inicios, const QStringList& valores,
                    Recordset& recordset) {
    QStringList literales;
    for (qsizetype i = 0; i < valores.size(); ++i)
        literales << Conexion::LiteralValor();
    for (const QString& inicio : inicios) {
        QString sentencia = inicio.chopped(1);
        if (valores.size() == 1) {
            sentencia += literales.first();
        } else {
            // "... WHERE columna = " and "... WHERE columna =  " alike.
            while (sentencia.endsWith(QLatin1Char(' ')))
                sentencia.chop(1);
            sentencia.chop(1);
            sentencia +=
                QStringLiteral("IN (") + literales.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        sesion.AbrirRecordsetConValores(sentencia, valores, recordset);
        if (!recordset.Eof())
            return true;
    }
    return false;
}

// The barcode statements of the second pass: main, box and alternative barcodes.
QStringList porBarras() {
    return {
        kPorBarra,
        porBarraConUnidad(QStringLiteral("UD_TTE"), QStringLiteral("CODIGOBARRADUN")),
        porBarraConUnidad(QStringLiteral("UMCB1"), QStringLiteral("CODIGOBARRA1")),
        porBarraConUnidad(QStringLiteral("UMCB2"), QStringLiteral("CODIGOBARRA2")),
        porBarraConUnidad(QStringLiteral("UMCB3"), QStringLiteral("CODIGOBARRA3")),
        porBarraConUnidad(QStringLiteral("UMCB4"), QStringLiteral("CODIGOBARRA4")),
    };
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

    bool encontrado = directas && primeraConFila(sesion, {kDirectoPorId, kDirectoPorBarra},
                                                 {buscado.trimmed()}, recordset);
    if (!encontrado) {
        buscado = QuitarSignoEtiqueta(buscado, normalizado.prefijoCantidad);
        const QStringList segundaPasada =
            QStringList{directas ? kDirectoPorBarra : kPorId} + porBarras() + QStringList{kPorId};
        encontrado = primeraConFila(sesion, segundaPasada, {buscado.trimmed()}, recordset);
    }
    codigo = encontrado ? ValorTexto(recordset.Campo(QStringLiteral("IdArticulo"))) : buscado;
    return encontrado;
}

bool ExisteArticuloEnFormas(DB_Dll& sesion, const QStringList& formas, QString& codigo,
                            Recordset& recordset) {
    const LecturaAgrupada lectura(sesion.gCnn);
    const bool encontrado =
        primeraConFila(sesion, porBarras() + QStringList{kPorId}, formas, recordset);
    if (encontrado)
        codigo = ValorTexto(recordset.Campo(QStringLiteral("IdArticulo")));
    return encontrado;
}
