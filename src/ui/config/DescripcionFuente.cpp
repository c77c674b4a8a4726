#include "ui/config/DescripcionFuente.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

const QString kFuente = QStringLiteral("Fuente: ");
const QString kTamano = QStringLiteral("Tamaño: ");

} // namespace

QString DescripcionFuente::Texto(const QString& campo, const QString& cara, const QString& tamano) {
    return campo + QStringLiteral(" Fuente: ") + cara + QStringLiteral(" Tamaño: ") + tamano;
}

QString DescripcionFuente::Cara(const QString& descripcion) {
    const qsizetype inicio = descripcion.indexOf(kFuente);
    if (inicio < 0)
        return QString();
    const QString resto = descripcion.mid(inicio + kFuente.size());
    return resto.left(resto.indexOf(QStringLiteral("Tamaño"))).trimmed();
}

qint32 DescripcionFuente::Tamano(const QString& descripcion) {
    const qsizetype inicio = descripcion.indexOf(kTamano);
    if (inicio < 0)
        return 0;
    const double redondeado =
        std::nearbyint(NumeroInicial(descripcion.mid(inicio + kTamano.size())));
    // Only the dialog writes these captions; a size beyond any font is read as none.
    if (!std::isfinite(redondeado) || std::fabs(redondeado) > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(redondeado);
}

QString DescripcionFuente::TextoTamano(float tamano) {
    QLocale maquina;
    maquina.setNumberOptions(QLocale::OmitGroupSeparator);
    return maquina.toString(double(tamano), 'g', 7);
}

double DescripcionFuente::NumeroInicial(const QString& texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto digito = [&](qsizetype k) { return k < n && texto[k] >= u'0' && texto[k] <= u'9'; };
    while (i < n && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    const qsizetype inicio = i;
    if (i < n && (texto[i] == u'+' || texto[i] == u'-'))
        ++i;
    bool cifras = false;
    while (digito(i)) {
        ++i;
        cifras = true;
    }
    if (i < n && texto[i] == u'.') {
        ++i;
        while (digito(i)) {
            ++i;
            cifras = true;
        }
    }
    if (!cifras)
        return 0;
    qsizetype fin = i;
    if (i < n && (texto[i] == u'E' || texto[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < n && (texto[j] == u'+' || texto[j] == u'-'))
            ++j;
        if (digito(j)) {
            while (digito(j))
                ++j;
            fin = j;
        }
    }
    bool leido = false;
    const double numero = QLocale::c().toDouble(texto.mid(inicio, fin - inicio), &leido);
    return leido ? numero : 0;
}
