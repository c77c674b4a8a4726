#include "ui/config/ImpresorEtiquetas.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/common/Rutas.h"
#include "ui/config/EtiquetaSalida.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QString ImpresorEtiquetas::rutaPdf() {
    return CarpetaPrograma() + QStringLiteral("ETIQUETAS_VERIFICADOR.pdf");
}

ImpresorEtiquetas::Destino ImpresorEtiquetas::imprimirClaveSalida() {
    return imprimir(EtiquetaSalida(AjusteEquipo(QStringLiteral("CodigoSalida"))));
}

ImpresorEtiquetas::Destino ImpresorEtiquetas::imprimir(const EtiquetaSalida& etiqueta) {
    const QString nombre = AjusteEquipo(QStringLiteral("Impresora")).trimmed();
    QPrinterInfo elegida;
    if (!nombre.isEmpty()) {
        elegida = QPrinterInfo::printerInfo(nombre);
        if (elegida.isNull())
            throw ErrorVerificador(EtiquetaSalida::kErrorImpresion,
                                   QStringLiteral("No existe la impresora \"%1\"").arg(nombre));
    } else {
        elegida = QPrinterInfo::defaultPrinter();
    }

    if (elegida.isNull()) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(rutaPdf());
        imprimirEn(pdf, etiqueta);
        return {true, rutaPdf()};
    }
    QPrinter impresora(elegida, QPrinter::HighResolution);
    imprimirEn(impresora, etiqueta);
    return {false, elegida.printerName()};
}

void ImpresorEtiquetas::imprimirEn(QPrinter& impresora, const EtiquetaSalida& etiqueta) {
    impresora.setDocName(QStringLiteral("ETIQUETAS_VERIFICADOR"));
    impresora.setPageSize(EtiquetaSalida::tamanoPagina());
    impresora.setPageOrientation(QPageLayout::Portrait);
    impresora.setFullPage(true);
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        const QString donde = impresora.outputFileName().isEmpty() ? impresora.printerName()
                                                                   : impresora.outputFileName();
        throw ErrorVerificador(EtiquetaSalida::kErrorImpresion,
                               QStringLiteral("No se puede imprimir en \"%1\"").arg(donde));
    }
    etiqueta.dibujar(pintor, impresora.paperRect(QPrinter::DevicePixel));
    if (!pintor.end())
        throw ErrorVerificador(EtiquetaSalida::kErrorImpresion,
                               QStringLiteral("La impresión de la etiqueta no terminó"));
}
