#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The kiosk's own settings in TA_CONFIGURACION, in one table: each key as the stores' tables
// hold it, the value the kiosk takes when the key reads blank, and the whole numbers it accepts
// where it is a number. The kiosk window and the configuration dialog read and write the keys
// through this table only. Keys are found whatever their letter case (Cfg).
class ClavesQuiosco {
public:
    struct Rango {
        qint64 minimo;
        qint64 maximo;
    };
    static constexpr Rango kRangoColor{0, 16777215}; // an RGB value, red in the low byte
    static constexpr Rango kRangoEspera{1, 600};     // seconds

    struct Clave {
        explicit Clave(QString nombre, QString porDefecto = {},
                       std::optional<Rango> rango = std::nullopt)
            : nombre(std::move(nombre))
            , porDefecto(std::move(porDefecto))
            , rango(rango) {}

        QString nombre;
        // Empty: the key has no fixed default (its reader decides, or it stays empty).
        QString porDefecto;
        std::optional<Rango> rango;

        // The value as Cfg reads it (untrimmed; " " without a row).
        QString leer() const;
        // Trimmed; the default when it reads blank.
        QString leerOPorDefecto() const;
        // Trimmed and compared exactly with "SI".
        bool esSi() const;
        void grabar(const QVariant& valor) const;
        // True when the trimmed text is a whole number within the range (always true without
        // a range).
        bool admite(const QString& texto) const;
    };

    // The keys the kiosk window reads.
    static const Clave Medidas;              // "1280x1024" or "1920x1080"
    static const Clave TextoBienvenida;      // the welcome bar's text; empty hides the bar
    static const Clave SoloPublicidad;       // "SI" hides the welcome bar, compared untrimmed
    static const Clave ListaPrecios;         // price list of v_ma_precios
    static const Clave ClasePrecio;          // sale price class
    static const Clave ClasePrecioOferta;    // offer price class; empty: no offer
    static const Clave VerificaOferta;       // "SI" rotates the offers, "NO" downloads pictures
    static const Clave Espera;               // seconds of every display wait
    static const Clave Simbolo;              // currency symbol
    static const Clave ColorLetraPublicidad; // text colour of description and price
    static const Clave ColorFondo;           // picture area's colour
    static const Clave RutaBase;             // base folder of the backgrounds
    static const Clave RutaImagenes;         // folder of the article pictures and the logo
    static const Clave Nombre;               // business name of the picture advertising
    // The keys only the configuration dialog uses.
    static const Clave ColorLetra;           // the preview's text colour
    static const Clave PublicidadSinFondo;   // "SI": the advertising texts have no background
    static const Clave ColorFondoPublicidad; // the advertising texts' background
    static const Clave RutaFondo;            // a background picture's path

    // The two layout sizes of "Verificador_Medidas".
    static const QString kMedidasChica;
    static const QString kMedidasGrande;

    // Every key above, in the order of the declarations.
    static const QList<const Clave*>& Todas();
};
