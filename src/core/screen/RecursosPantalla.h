#pragma once

#include <QString>

// The files the kiosk screen paints and the paths it builds from its settings.
class RecursosPantalla {
public:
    // The background file of a state key ("Logo", "Bienvenidos", "Sin_Imagen", "Con_Imagen")
    // for the layout size; empty for any other key.
    static QString ArchivoFondo(const QString& clave, const QString& medidas);

    // The background's full path: the base folder, the picture folder and the file. Empty when
    // the picture folder is not set or the key is unknown (nothing is painted then).
    static QString RutaFondo(const QString& rutaBase, const QString& rutaImagenes,
                             const QString& clave, const QString& medidas);

    // A configured folder or file text made a path: absolute ones as they are (a folder ending
    // with a separator), relative ones under the program folder; "" for 2 characters or fewer.
    static QString ResolverRuta(const QString& ruta);

    // The window skin of a skin number: the skin path of the table, its settings file, and the
    // look that stands for it here.
    struct Skin {
        QString ruta;
        QString archivoIni;
        int numero; // 1..5: the look the window applies
    };
    static Skin SkinDe(int estilo);
    // The skin number of the workstation file ("Styles" of the session's section), 1 when it
    // is missing. Throws ErrorVerificador when it is not a 16-bit number.
    static qint16 LeerEstilo();
};
