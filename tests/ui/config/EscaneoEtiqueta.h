#pragma once

// Reads a printed label back the way a scanner would: the PDF rendered at 300 dpi by
// pdftoppm, the picture decoded by zbarimg.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace EscaneoEtiqueta {

// Runs a tool; returns its standard output, or a null text when it failed to run or ended
// with an error.
inline QString ejecutar(const QString& programa, const QStringList& argumentos,
                        int* salida = nullptr) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(60000) || proceso.exitStatus() != QProcess::NormalExit)
        return QString();
    if (salida)
        *salida = proceso.exitCode();
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The PNG files of every page of `pdf`, written into `carpeta`.
inline QStringList paginas(const QString& pdf, const QString& carpeta) {
    const QString prefijo = QDir(carpeta).filePath(QStringLiteral("pagina"));
    ejecutar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), pdf, prefijo});
    QStringList archivos;
    for (const QString& nombre :
         QDir(carpeta).entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name))
        archivos << QDir(carpeta).filePath(nombre);
    return archivos;
}

// The texts zbarimg decodes in `png`, one per symbol found.
inline QStringList leer(const QString& png) {
    const QString texto =
        ejecutar(QStringLiteral("zbarimg"),
                 {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus"), png});
    return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace EscaneoEtiqueta
