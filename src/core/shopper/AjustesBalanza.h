#pragma once

// How the store's scales print their labels: the settings that let the kiosk read an EAN-13
// with an embedded price or weight (GS1 restricted circulation, prefixes 20 to 29).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct AjustesBalanza {
    // What the label's value field holds.
    enum class Valor { Importe, Peso };
    // How the article is found from the label's scale code (PLU).
    enum class Busqueda { Identificador, Barra };

    // A field of the 13 digits: 1-based start and length.
    struct Campo {
        int inicio = 0;
        int largo = 0;
    };

    // Off by default: without it a label resolves as any other code.
    bool mActiva = false;
    // The two-digit prefixes read as labels, within 20 to 29, in increasing order.
    QList<int> mPrefijos = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    Campo mPlu{3, 5};
    Busqueda mBusqueda = Busqueda::Identificador;
    // The looked-up text: "{PLU}" the scale code without leading zeros, "{PLU:n}" padded with
    // zeros to n digits, any other character kept as it is.
    QString mPatron = QStringLiteral("{PLU}");
    Valor mValor = Valor::Importe;
    Campo mCampoValor{8, 5};
    int mDecimalesValor = 2;
    // The units (IdUnidad) of the articles sold by weight, whose price is the price of one kilo,
    // in capitals. Only their articles are read from a label.
    QStringList mUnidadesPeso = {QStringLiteral("KG")};

    // Whether `unidad` (trimmed, any letter case) is one of the units sold by weight.
    bool PorPeso(const QString& unidad) const;

    // Keys of TA_CONFIGURACION.
    static const QString kClaveActiva;   // "Verificador_Balanza": SI / NO
    static const QString kClavePrefijos; // "Verificador_BalanzaPrefijos": "20-29", "20,21,25-27"
    static const QString kClavePlu;      // "Verificador_BalanzaPLU": "inicio,largo"
    static const QString kClaveBusqueda; // "Verificador_BalanzaBusqueda": ID / BARRA
    static const QString kClavePatron;   // "Verificador_BalanzaPatron": "{PLU}", "{PLU:5}"
    static const QString kClaveValor;    // "Verificador_BalanzaValor": IMPORTE / PESO
    static const QString kClaveValorPos; // "Verificador_BalanzaValorPos": "inicio,largo,decimales"
    static const QString kClaveUnidades; // "Verificador_BalanzaUnidades": "KG", "KG,KGS"

    // Reads the keys through `cfg` (a key without a row reads blank). Each value is trimmed and
    // read without regard to letter case; a blank value takes the default, and so does a value
    // that cannot be read whole (a flag other than SI/NO reads NO). Prefixes: items "NN" or
    // "NN-MM" separated by commas; numbers outside 20 to 29 are left out (a list with none
    // inside leaves no prefix: no code is then a label), while an item that is not a number or
    // a range in increasing order makes the whole list the default. Fields: numbers within the
    // 12 digits before the check digit (start 1 to 12, start + length - 1 at most 12); the
    // value's decimals 0 to 4. Pattern: at least one "{PLU}" or "{PLU:n}" (n 1 to 12), every
    // brace part of one. Units: names separated by commas, blank items left out (a list with
    // none takes the default).
    static AjustesBalanza Leer(const std::function<QString(const QString&)>& cfg);
};
