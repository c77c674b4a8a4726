#pragma once

#include <QString>

class EtiquetaSalida;
class QPrinter;

// Prints exit-code labels where the workstation says: the printer named by the setting
// `Impresora`, else the system's default printer, else a PDF file in the program folder.
class ImpresorEtiquetas {
public:
    // Where a label went.
    struct Destino {
        bool esPdf = false;
        // The printer's name, or the PDF file's path.
        QString nombre;
    };

    // The file written when the workstation has no printer.
    static QString rutaPdf();

    // Prints one label with the workstation's exit code (setting `CodigoSalida`). Throws
    // ErrorVerificador as `imprimir` does.
    static Destino imprimirClaveSalida();

    // Prints one label. Throws ErrorVerificador when the label cannot be encoded, the named
    // printer does not exist, or the printer (or the file) cannot be written.
    static Destino imprimir(const EtiquetaSalida& etiqueta);

    // Prints one label on `impresora`, set up by the caller; the page becomes the label's.
    static void imprimirEn(QPrinter& impresora, const EtiquetaSalida& etiqueta);
};
