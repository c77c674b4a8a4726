#include "core/screen/LectorPasada.h"

#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/screen/RotacionOfertas.h"

#include <QStringList>

LectorPasada::LectorPasada(DB_Dll& sesion, const AjustesPrecio& ajustes,
                           const QString& reanudarDesde, int rango)
    : mSesion(sesion)
    , mAjustes(ajustes)
    , mOfertas(reanudarDesde.isEmpty())
    , mRango(qMax(1, rango))
    , mDesde(reanudarDesde.trimmed())
    , mConDesde(!reanudarDesde.isEmpty()) {}

QString LectorPasada::SentenciaLimites(int rango, bool desde) {
    return QStringLiteral("SELECT TOP %1 idarticulo FROM V_MA_ARTICULOS ").arg(rango) +
           (desde ? QStringLiteral("where idarticulo > ") + Conexion::LiteralValor() : QString()) +
           QStringLiteral(" order by idarticulo");
}

QString LectorPasada::SentenciaFilas(const AjustesPrecio& ajustes, bool ofertas, bool desde,
                                     bool hasta) {
    const QString id = ajustes.mListaPrecios.trimmed().isEmpty() ? QStringLiteral("idarticulo")
                                                                 : QStringLiteral("a.idarticulo");
    QStringList condiciones;
    if (ofertas) {
        // As RotacionOfertas::Sentencia compares the offer.
        QString oferta = PresentacionArticulo::ExpresionOferta(ajustes);
        if (oferta == QLatin1String("'0'"))
            oferta = QStringLiteral("0");
        condiciones << oferta + QStringLiteral(" > 0");
    }
    if (desde)
        condiciones << id + QStringLiteral(" > ") + Conexion::LiteralValor();
    if (hasta)
        condiciones << id + QStringLiteral(" <= ") + Conexion::LiteralValor();
    return PresentacionArticulo::SentenciaConSeleccion(
        ajustes, condiciones.isEmpty()
                     ? QString()
                     : QStringLiteral(" where ") + condiciones.join(QLatin1String(" and ")) + u' ');
}

void LectorPasada::Abrir() {
    mUltimoRango = false;
    mTerminada = false;
    try {
        // A range whose statement failed leaves its rows closed: the pass's own empty test
        // meets that, once, as it would meet the one statement of a whole pass.
        while (leerRango() && mFilas.State() == Recordset::adStateOpen && mFilas.Eof()) {
        }
    } catch (const ErrorVerificador&) {
        Cerrar();
        throw;
    }
}

bool LectorPasada::leerRango() {
    if (mUltimoRango || (mInterrumpida && mInterrumpida())) {
        mTerminada = true;
        return false;
    }
    QStringList valores;
    if (mConDesde)
        valores << mDesde;
    QString hasta;
    // Oracle's row limit is applied before the order: there the pass is one range.
    if (mSesion.EsOracle()) {
        mUltimoRango = true;
    } else {
        // The range's upper bound: the last of the next `mRango` identifiers.
        Recordset limites;
        QString sentencia = SentenciaLimites(mRango, mConDesde);
        mSesion.AbrirRecordsetConValores(sentencia, valores, limites);
        int filas = 0;
        for (; !limites.Eof(); limites.MoveNext(), ++filas)
            hasta = ValorTexto(limites.Campo(0));
        mSesion.CierraRecordset(limites);
        if (filas == 0) {
            mTerminada = true;
            return false;
        }
        mUltimoRango = filas < mRango;
    }
    // The last range reads to the end: an article added meanwhile is not left out.
    if (!mUltimoRango)
        valores << hasta;
    QString sentencia = SentenciaFilas(mAjustes, mOfertas, mConDesde, !mUltimoRango);
    mSesion.AbrirRecordsetConValores(sentencia, valores, mFilas);
    mDesde = hasta;
    mConDesde = true;
    return true;
}

void LectorPasada::MoveNext() {
    mFilas.MoveNext();
    try {
        while (mFilas.Eof() && leerRango()) {
        }
    } catch (const ErrorVerificador&) {
        Cerrar();
        throw;
    }
}

bool LectorPasada::Eof() const {
    return mTerminada || mFilas.Eof();
}

QVariant LectorPasada::Campo(const QString& nombre) const {
    return mFilas.Campo(nombre);
}

void LectorPasada::Cerrar() {
    mSesion.CierraRecordset(mFilas);
}
