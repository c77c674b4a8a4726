#pragma once

// The settings of the spoken price (TA_CONFIGURACION keys).

#include <QString>
#include <functional>

struct AjustesVoz {
    // "Verificador_Voz": "SI" says each article found; off by default.
    bool mActiva = false;
    // "Verificador_VozNombre": the espeak-ng voice.
    QString mVoz = vozPorDefecto();
    // "Verificador_VozVelocidad": words per minute, within the limits below.
    int mVelocidad = kVelocidadPorDefecto;

    static constexpr int kVelocidadPorDefecto = 160;
    static constexpr int kVelocidadMinima = 80;
    static constexpr int kVelocidadMaxima = 300;
    static QString vozPorDefecto() { return QStringLiteral("es-419"); }

    // A voice name as espeak-ng knows them ("es-419", "mb/mb-es1", "es+f3"); anything else
    // (a blank, a text that would read as an option) gives the default voice.
    static QString Voz(const QString& valor);
    // A whole number of words per minute, brought within the limits; blank or not a number:
    // the default.
    static int Velocidad(const QString& valor);

    // Reads the keys through `cfg` (a key's value; a missing key reads blank): flags are "SI"
    // or "NO", trimmed, in any letter case.
    static AjustesVoz Leer(const std::function<QString(const QString&)>& cfg);
};
