#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole of the file at `ruta`; empty when it cannot be read.
inline QByteArray ContenidoArchivo(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}
