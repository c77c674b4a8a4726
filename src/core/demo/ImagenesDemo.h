#pragma once

// The demo store's pictures, drawn when the demo is created: article pictures, the kiosk's
// backgrounds in both layouts, the logo and the advertising pictures. Backgrounds leave plain
// panels where the kiosk writes its labels (the label boxes of each layout), so the texts stay
// readable.

#include "core/demo/CatalogoDemo.h"

#include <QImage>
#include <QList>
#include <QSize>

class ImagenesDemo {
public:
    // The kiosk's two layouts.
    static const QSize kGrande;  // 1920x1080
    static const QSize kPequena; // 1280x1024
    // The background keys, as the kiosk names its states.
    static const QStringList kFondos;

    static QImage articulo(const ArticuloDemo& articulo);
    // Background `clave` ("Logo", "Bienvenidos", "Sin_Imagen", "Con_Imagen") in `tamano`.
    static QImage fondo(const QString& clave, const QSize& tamano);
    // The file the kiosk reads for a background key and layout.
    static QString archivoFondo(const QString& clave, const QSize& tamano);
    static QImage logo();

    struct Publicidad {
        QString archivo;
        QImage imagen;
    };
    static QList<Publicidad> publicidades();

    // Writes every picture of the demo under the demo folder `carpeta`: the pictures of the
    // catalogue's articles that have one, backgrounds and logo in the pictures folder,
    // advertising in the advertising folder. Throws ErrorVerificador when a file cannot be
    // written.
    static void escribir(const QString& carpeta, const CatalogoDemo& catalogo);
};
