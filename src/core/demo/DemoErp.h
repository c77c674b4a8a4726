#pragma once

// The embedded demo ERP: a folder that holds everything the kiosk needs to run without a
// database server: the ERP in SQLite, the statistics database, the workstation file and the
// store's pictures. The folder is the program folder of a kiosk run on the demo.

#include <QString>

class DemoErp {
public:
    static const QString kArchivoErp;
    static const QString kArchivoEstadisticas;
    static const QString kArchivoEquipo;
    // Picture folders, relative to the demo folder: article pictures, backgrounds and logo
    // (the "RutaImagenes" setting), and the advertising pictures.
    static const QString kCarpetaImagenes;
    static const QString kCarpetaPublicidad;
    static const QString kNombreComercio;
    // The ERP user a kiosk run on the demo logs in as. Demo data, not a secret: the demo
    // protects nothing.
    static const QString kUsuario;
    static const QString kClave;

    static constexpr qint64 kArticulosPorDefecto = 500;
    static constexpr qint64 kMaximoArticulos = 5000000;

    struct Opciones {
        qint64 articulos = kArticulosPorDefecto;
        bool imagenes = true;
        // The shopper's details (scale labels, price per unit, offer saving, spoken price).
        bool detallesComprador = true;
    };

    // True when `carpeta` holds a demo: its ERP file exists (it is written last).
    static bool existe(const QString& carpeta);

    // Creates the demo in `carpeta` (made when missing), replacing the demo it may hold.
    // Throws ErrorVerificador with a Spanish description when it cannot; the ERP file then
    // does not exist, so a half-made demo never counts as one.
    static void crear(const QString& carpeta, const Opciones& opciones);

    // The command line (markers of the ERP's menu) that runs the kiosk on the demo in
    // `carpeta`.
    static QString lineaComandos(const QString& carpeta);
};
