#include "support/core/ImagenDeclarada.h"

#include <QtEndian>
#include <array>

namespace {

quint32 Crc32(const QByteArray& datos) {
    static const std::array<quint32, 256> tabla = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : datos)
        crc = tabla[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray Numero(quint32 valor) {
    QByteArray bytes(4, '\0');
    qToBigEndian(valor, bytes.data());
    return bytes;
}

QByteArray Trozo(const char* tipo, const QByteArray& datos) {
    const QByteArray cuerpo = QByteArray(tipo) + datos;
    return Numero(quint32(datos.size())) + cuerpo + Numero(Crc32(cuerpo));
}

} // namespace

QByteArray PngConTamanoDeclarado(quint32 ancho, quint32 alto) {
    QByteArray cabecera = Numero(ancho) + Numero(alto);
    cabecera += char(8); // bits per sample
    cabecera += char(2); // RGB
    cabecera += QByteArray(3, '\0');
    // Rows of zeros, compressed: what a decoder would spend its time on.
    QByteArray filas;
    for (int fila = 0; fila < 16; ++fila)
        filas += QByteArray(1 + 3 * qsizetype(qMin<quint32>(ancho, 4096)), '\0');
    const QByteArray comprimido = qCompress(filas).mid(4); // qCompress puts the length first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Trozo("IHDR", cabecera) +
           Trozo("IDAT", comprimido) + Trozo("IEND", {});
}
