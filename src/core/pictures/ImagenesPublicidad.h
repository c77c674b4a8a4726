#pragma once

// The local advertising pictures: where they live and which one comes next.

#include <QImage>
#include <QString>

// A picture holder: the file loaded into it and its picture; both empty when none is.
struct ImagenCargada {
    QString ruta;
    QImage imagen;
};

// 1-based position of the picture the next call of SiguienteImagenPublicidad shows; empty reads
// as "1". Lives for the whole run and is shared by every caller.
extern QString gPosicionImagen;

// True when the name ends, regardless of case, in "PNG", "JPG", "GIF" or "JPEG". Only the end of
// the name counts, without a dot: "logopng" is a picture too.
bool EsArchivoImagen(const QString& nombre);

// The advertising folder: the program folder's IMAGENES/IMAGENES_PUBLICIDAD, without a final
// separator. Each level that exists only with other letter case is taken as it is on disk, so
// the folder is the same one a store copied from Windows.
QString CarpetaPublicidad();
// The same folder, creating each missing level. Throws ErrorVerificador when one cannot be
// created.
QString CrearCarpetaPublicidad();

// Loads the picture at gPosicionImagen among the picture files of `Carpeta` (in the folder's
// listing order, unsorted) into `Img1` and moves the position on by one, starting again at the
// first picture after the last. The folder is walked afresh on every call, at most four times.
// When the folder has no picture, or the picture cannot be decoded, `Img1` keeps what it held.
void SiguienteImagenPublicidad(ImagenCargada& Img1, const QString& Carpeta);
