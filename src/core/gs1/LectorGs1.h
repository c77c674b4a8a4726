#pragma once

// Reads what a scanner sends for a GS1 code: the optional AIM symbology identifier, then a
// GS1 element string (FNC1 sent as GS or as the store's separator, or the bracketed form
// "(01)...(17)..."), or a GS1 Digital Link URI. Pure text work, no database. A code whose
// structure is broken, whose check digit is wrong or whose date does not exist gives no data:
// it never shows an article or a date.

#include "core/gs1/DatosGs1.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

class LectorGs1 {
public:
    // The group separator a scanner sends for FNC1 (Ctrl+] on a keyboard).
    static constexpr QChar kGS = QChar(0x1d);
    // Key of TA_CONFIGURACION: the character the store's scanners send instead of GS; blank
    // or "GS" (any letter case) is GS itself.
    static const QString kClaveSeparador; // "Verificador_GS1Separador"
    // The separator a setting's value names; empty when it names none (more than one
    // character that is not "GS", a letter or a digit, which codes contain).
    static std::optional<QChar> Separador(const QString& valor);

    enum class Clase {
        // Not GS1: looked up as any other code.
        Comun,
        Gs1,
        // GS1 (or a URI) that cannot be read: nothing is looked up.
        Invalido,
    };
    struct Lectura {
        Clase clase = Clase::Comun;
        // What an ordinary code is looked up as: the text without its AIM identifier.
        QString codigo;
        std::optional<DatosGs1> datos;
        // Digits without AIM identifier, separator or brackets that happen to read as an
        // element string: when its GTIN finds nothing, the text is looked up as any other code.
        bool sinMarca = false;
        // Why the code was refused (the daily log's text).
        QString motivo;
    };

    // `texto` without the AIM symbology identifier a scanner may put before it ("]Q1").
    static QString SinSimbologia(const QString& texto);

    // The code `texto` as the scanner sent it. `hoy` gives the century of two-digit years.
    static Lectura Leer(const QString& texto, QChar separador, const QDate& hoy);

    // An element string without AIM identifier; FNC1 as GS or `separador`. Empty, with the
    // reason in `motivo`, when it cannot be read whole.
    static std::optional<DatosGs1> ElementString(const QString& cadena, QChar separador,
                                                 const QDate& hoy, QString* motivo = nullptr);
    // The bracketed form "(01)09506000134352(3103)001250".
    static std::optional<DatosGs1> ConParentesis(const QString& cadena, const QDate& hoy,
                                                 QString* motivo = nullptr);

    // Whether `ai` is an application identifier this reader knows (all the digits of it).
    static bool Conocido(const QString& ai);
    // Checks `valor` against the rules of `ai` (length, characters, check digit, date) and
    // keeps what a price check uses in `datos`. False, with the reason, when it breaks a rule
    // or repeats the AI with another value.
    static bool Agregar(DatosGs1& datos, const QString& ai, const QString& valor, const QDate& hoy,
                        QString& motivo);

    // YYMMDD: day 00 is the month's last day; the century puts the year within 49 years before
    // and 50 after `hoy`'s. Empty when the date does not exist.
    static std::optional<QDate> Fecha(const QString& aammdd, const QDate& hoy);
    // `texto` for a log line: each GS written "<GS>", any other control character (a NUL a
    // Digital Link's %00 decodes to) as TextoEnUnaLinea writes it, so that the line is never cut.
    static QString Visible(const QString& texto);

    // The last digit is the GS1 check digit of the ones before it.
    static bool DigitoControlValido(const QString& digitos);
};
