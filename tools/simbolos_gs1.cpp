// The pictures of the demo's 2D labels for docs/gs1.md: each GS1 code of EtiquetasGs1Demo drawn
// by Zint with its quiet zones, into FOLDER/gs1-etiqueta-N.png. Usage: verificador_simbolos_gs1
// FOLDER.
#include "core/demo/EtiquetasGs1Demo.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <zint.h>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: verificador_simbolos_gs1 CARPETA\n");
        return 2;
    }
    const QDir salida(QString::fromLocal8Bit(argv[1]));
    bool bien = true;
    int numero = 0;
    for (const EtiquetaGs1Demo& etiqueta : EtiquetasGs1Demo::Todas()) {
        zint_symbol* simbolo = ZBarcode_Create();
        const bool enlace = etiqueta.simbolo.contains(QLatin1String("Digital Link"));
        simbolo->symbology =
            etiqueta.simbolo.contains(QLatin1String("DataMatrix")) ? BARCODE_DATAMATRIX
            : etiqueta.simbolo.contains(QLatin1String("DataBar"))  ? BARCODE_DBAR_EXP
                                                                   : BARCODE_QRCODE;
        simbolo->input_mode = enlace ? UNICODE_MODE : GS1_MODE;
        simbolo->output_options |= BARCODE_QUIET_ZONES;
        simbolo->show_hrt = 0;
        simbolo->scale = 4;
        const QByteArray datos = etiqueta.datos.toUtf8();
        const QString archivo =
            salida.filePath(QStringLiteral("gs1-etiqueta-%1.png").arg(++numero));
        if (ZBarcode_Encode_and_Buffer(simbolo,
                                       reinterpret_cast<const unsigned char*>(datos.data()),
                                       int(datos.size()), 0) >= ZINT_ERROR ||
            !QImage(simbolo->bitmap, simbolo->bitmap_width, simbolo->bitmap_height,
                    3 * simbolo->bitmap_width, QImage::Format_RGB888)
                 .save(archivo)) {
            std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(archivo));
            bien = false;
        } else {
            std::printf(
                "%s\t%s\t%s\n", qPrintable(archivo), qPrintable(etiqueta.simbolo),
                qPrintable(
                    QString(etiqueta.escaneado).replace(QChar(0x1d), QLatin1String("<GS>"))));
        }
        ZBarcode_Delete(simbolo);
    }
    return bien ? 0 : 1;
}
