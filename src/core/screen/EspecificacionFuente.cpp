#include "core/screen/EspecificacionFuente.h"

#include "core/screen/ValoresPantalla.h"

namespace {

// The text from 1-based position `desde` on, as the markers' positions are counted; a position
// of 0 or 1 is the whole text.
QString Desde(const QString& texto, qsizetype desde) {
    return texto.mid(std::max<qsizetype>(desde, 1) - 1);
}

// 1-based position of `marca` in `texto`, 0 when missing.
qsizetype Posicion(const QString& texto, QLatin1String marca) {
    return texto.indexOf(marca) + 1;
}

// The part of `texto` before `marca`, or all of it when the marker is missing.
QString Antes(const QString& texto, QLatin1String marca) {
    const qsizetype fin = texto.indexOf(marca);
    return fin < 0 ? texto : texto.left(fin);
}

} // namespace

QString EspecificacionFuente::Clave(const QString& campo, bool publicidad) {
    return (publicidad ? QStringLiteral("Verificador_Publicidad_")
                       : QStringLiteral("Verificador_")) +
           campo;
}

EspecificacionFuente EspecificacionFuente::Leer(const QString& valor,
                                                const EjecutorPasos::AlFallar& alFallar) {
    const QString s = valor.trimmed();
    EspecificacionFuente leida;
    EjecutorPasos::ejecutar(
        {
            [&] {
                const QString resto = Desde(s, Posicion(s, QLatin1String("F ")) + 1);
                leida.cara = Antes(resto, QLatin1String(",")).trimmed();
            },
            [&] {
                const QString resto = Desde(s, Posicion(s, QLatin1String(", T")) + 3);
                leida.tamano =
                    ValoresPantalla::EnteroLargo(Antes(resto, QLatin1String(", L")).trimmed());
            },
            [&] { leida.estilo = Desde(s, Posicion(s, QLatin1String(", L ")) + 4).trimmed(); },
        },
        alFallar);
    return leida;
}

QString EspecificacionFuente::Escribir(const QString& cara, const QString& tamano,
                                       const QString& estilo) {
    return QStringLiteral("F ") + cara + QStringLiteral(", T ") + tamano + QStringLiteral(", L ") +
           estilo;
}

QString EspecificacionFuente::EstiloDe(bool negrita, bool cursiva) {
    if (negrita)
        return QStringLiteral("Bold");
    return cursiva ? QStringLiteral("Italic") : QString();
}

void EspecificacionFuente::AplicarA(QFont& fuente) const {
    if (!cara.isEmpty())
        fuente.setFamily(cara);
    if (tamano > 0)
        fuente.setPointSize(tamano);
    if (estilo == QLatin1String("Bold"))
        fuente.setBold(true);
    else if (estilo == QLatin1String("Italic"))
        fuente.setItalic(true);
}

void EspecificacionFuente::Cargar(QFont& fuente, const QString& campo, bool publicidad,
                                  const QString& valor, const EjecutorPasos::AlFallar& alFallar) {
    if (valor.trimmed().isEmpty()) {
        if (publicidad && campo == QLatin1String("Descripcion"))
            fuente.setPointSize(28);
        return;
    }
    Leer(valor, alFallar).AplicarA(fuente);
}
