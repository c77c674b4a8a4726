#pragma once

// Numbers and amounts in Spanish words, as a River Plate shopper hears them: "veintiún mil",
// "un millón de pesos", "cuatro mil quinientos nueve pesos con noventa centavos". The words
// are ICU's Spanish spell-out rules; this adds the nouns, the cents and what the rules leave out
// (trillions, feminine thousands).

#include <QString>
#include <QtGlobal>

class NumeroEnPalabras {
public:
    // How the last "uno" of a number is said.
    enum class Forma {
        Sola,      // the number alone: "uno", "veintiuno", "ciento uno"
        Masculino, // before a masculine noun: "un", "veintiún", "ciento un"
        Femenino,  // before a feminine noun: "una", "veintiuna", "doscientas una"
    };

    // The whole number in words, "menos" before a negative one; every value of qint64
    // (up to trillions). Thousands and millions follow the usual rules whatever the form:
    // "mil" (never "un mil"), "veintiún mil", "un millón", "mil millones".
    static QString Palabras(qint64 numero, Forma forma = Forma::Sola);

    // The number before a noun, in the noun's singular for one and its plural otherwise, with
    // "de" after a round million: "un peso", "cero pesos", "un millón de pesos",
    // "dos millones trescientos mil pesos", "menos un peso".
    static QString Cantidad(qint64 numero, const QString& singular, const QString& plural,
                            Forma forma = Forma::Masculino);

    // An amount of money rounded to the cent: "N pesos con M centavos"; whole pesos without
    // the cents ("un peso"), cents alone without the pesos ("noventa centavos"), zero as
    // "cero pesos", a negative amount after "menos". Amounts beyond qint64 cents (or NaN)
    // give an empty text.
    static QString Importe(double importe);
};
