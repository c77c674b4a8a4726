#include "core/shopper/ContenidoEnvase.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

using Unidad = ContenidoEnvase::Unidad;

struct Token {
    enum class Tipo { Numero, Palabra, Por };
    Tipo tipo = Tipo::Palabra;
    double valor = 0;
    // Written without decimals or fraction.
    bool entero = false;
    // A "." before exactly three digits, or a fraction over 0: its value is not known.
    bool ambiguo = false;
    QString palabra;
};

struct FactorUnidad {
    Unidad unidad;
    double factor;
};

std::optional<FactorUnidad> unidadDe(const QString& palabra) {
    static const QHash<QString, FactorUnidad> tabla = [] {
        QHash<QString, FactorUnidad> t;
        const auto agregar = [&t](std::initializer_list<const char*> palabras, Unidad unidad,
                                  double factor) {
            for (const char* p : palabras)
                t.insert(QString::fromLatin1(p), {unidad, factor});
        };
        agregar({"g", "gr", "grs", "grm", "grms", "gramo", "gramos"}, Unidad::Kilogramo, 0.001);
        agregar({"kg", "kgs", "kilo", "kilos", "kilogramo", "kilogramos"}, Unidad::Kilogramo, 1);
        agregar({"ml", "mls", "cc", "cm3", "mililitro", "mililitros"}, Unidad::Litro, 0.001);
        agregar({"cl"}, Unidad::Litro, 0.01);
        agregar({"l", "lt", "lts", "ltr", "ltrs", "litro", "litros"}, Unidad::Litro, 1);
        agregar({"u", "un", "und", "unid", "unids", "unidad", "unidades", "ud", "uds"},
                Unidad::Unidad, 1);
        return t;
    }();
    const auto encontrada = tabla.constFind(palabra);
    if (encontrada == tabla.constEnd())
        return std::nullopt;
    return *encontrada;
}

// Words after which a number is a size or a model, never a quantity.
bool esPalabraDeTalle(const QString& palabra) {
    static const QSet<QString> palabras{QStringLiteral("talle"),  QStringLiteral("talla"),
                                        QStringLiteral("nro"),    QStringLiteral("nº"),
                                        QStringLiteral("n"),      QStringLiteral("num"),
                                        QStringLiteral("numero"), QStringLiteral("número")};
    return palabras.contains(palabra);
}

bool esDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

QList<Token> separar(const QString& original) {
    QString texto = original.toLower();
    static const QRegularExpression cc(QStringLiteral("(?<!\\p{L})c\\.\\s?c(?!\\p{L})\\.?"));
    texto.replace(cc, QStringLiteral("cc"));
    texto.replace(QStringLiteral("cm³"), QStringLiteral("cm3"));

    QList<Token> tokens;
    const qsizetype n = texto.size();
    const auto digitosDesde = [&](qsizetype desde) {
        qsizetype hasta = desde;
        while (hasta < n && esDigito(texto.at(hasta)))
            ++hasta;
        return hasta;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texto.at(i);
        if (esDigito(c)) {
            Token t;
            t.tipo = Token::Tipo::Numero;
            t.entero = true;
            qsizetype fin = digitosDesde(i);
            const QString entero = texto.mid(i, fin - i);
            t.valor = entero.toDouble();
            i = fin;
            const bool sigueDigito = i + 1 < n && esDigito(texto.at(i + 1));
            if (sigueDigito && (texto.at(i) == u',' || texto.at(i) == u'.')) {
                fin = digitosDesde(i + 1);
                const QString decimales = texto.mid(i + 1, fin - i - 1);
                t.ambiguo = texto.at(i) == u'.' && decimales.size() == 3;
                t.valor = (entero + u'.' + decimales).toDouble();
                t.entero = false;
                i = fin;
            } else if (sigueDigito && texto.at(i) == u'/') {
                fin = digitosDesde(i + 1);
                const double divisor = texto.mid(i + 1, fin - i - 1).toDouble();
                t.ambiguo = divisor == 0;
                t.valor = divisor == 0 ? 0 : t.valor / divisor;
                t.entero = false;
                i = fin;
            }
            tokens << t;
        } else if (c.isLetter()) {
            qsizetype fin = i;
            while (fin < n && texto.at(fin).isLetter())
                ++fin;
            Token t;
            t.palabra = texto.mid(i, fin - i);
            if (t.palabra == QLatin1String("cm") && fin < n && texto.at(fin) == u'3') {
                t.palabra += u'3';
                ++fin;
            }
            if (t.palabra == QLatin1String("x"))
                t.tipo = Token::Tipo::Por;
            tokens << t;
            i = fin;
        } else {
            if (c == u'×') {
                Token t;
                t.tipo = Token::Tipo::Por;
                tokens << t;
            }
            ++i;
        }
    }
    return tokens;
}

// Reads the measures of a token list in order; nullopt when a number belongs to none.
class Lector {
public:
    explicit Lector(QList<Token> tokens)
        : mTokens(std::move(tokens)) {}

    std::optional<QList<ContenidoEnvase>> medidas() {
        QList<ContenidoEnvase> leidas;
        qsizetype i = 0;
        while (i < mTokens.size()) {
            if (!esNumero(i)) {
                ++i;
                continue;
            }
            if (mTokens.at(i).ambiguo)
                return std::nullopt;
            if (i > 0 && mTokens.at(i - 1).tipo == Token::Tipo::Palabra &&
                esPalabraDeTalle(mTokens.at(i - 1).palabra))
                return std::nullopt;
            const std::optional<ContenidoEnvase> medida = medidaEn(i);
            if (!medida)
                return std::nullopt;
            leidas << *medida;
        }
        return leidas;
    }

private:
    bool esNumero(qsizetype i) const {
        return i < mTokens.size() && mTokens.at(i).tipo == Token::Tipo::Numero;
    }
    bool esPor(qsizetype i) const {
        return i < mTokens.size() && mTokens.at(i).tipo == Token::Tipo::Por;
    }
    bool esCuenta(qsizetype i) const {
        return esNumero(i) && mTokens.at(i).entero && mTokens.at(i).valor >= 1;
    }
    std::optional<FactorUnidad> unidad(qsizetype i) const {
        if (i >= mTokens.size() || mTokens.at(i).tipo != Token::Tipo::Palabra)
            return std::nullopt;
        return unidadDe(mTokens.at(i).palabra);
    }
    // "number unit" at `i`, the number readable.
    std::optional<ContenidoEnvase> simple(qsizetype i) const {
        const std::optional<FactorUnidad> u = unidad(i + 1);
        if (!esNumero(i) || mTokens.at(i).ambiguo || !u)
            return std::nullopt;
        return ContenidoEnvase{mTokens.at(i).valor * u->factor, u->unidad};
    }
    static ContenidoEnvase veces(double cuenta, ContenidoEnvase medida) {
        medida.cantidad *= cuenta;
        return medida;
    }

    // The measure starting at the number `i`; `i` moves past it.
    std::optional<ContenidoEnvase> medidaEn(qsizetype& i) const {
        if (esCuenta(i) && esPor(i + 1)) {
            if (const auto cada = simple(i + 2)) {
                const double cuenta = mTokens.at(i).valor;
                i += 4;
                return veces(cuenta, *cada);
            }
        }
        if (esCuenta(i) && unidad(i + 1) && unidad(i + 1)->unidad == Unidad::Unidad &&
            esPor(i + 2)) {
            const auto cada = simple(i + 3);
            if (cada && cada->unidad != Unidad::Unidad) {
                const double cuenta = mTokens.at(i).valor;
                i += 5;
                return veces(cuenta, *cada);
            }
        }
        const std::optional<ContenidoEnvase> medida = simple(i);
        if (!medida)
            return std::nullopt;
        if (esPor(i + 2) && esCuenta(i + 3) && !unidad(i + 4)) {
            const double cuenta = mTokens.at(i + 3).valor;
            i += 4;
            return veces(cuenta, *medida);
        }
        i += 2;
        return medida;
    }

    QList<Token> mTokens;
};

} // namespace

ContenidoEnvase ContenidoEnvase::Interpretar(const QString& texto) {
    const std::optional<QList<ContenidoEnvase>> medidas = Lector(separar(texto)).medidas();
    if (!medidas || medidas->isEmpty())
        return {};
    for (const ContenidoEnvase& medida : *medidas) {
        if (!(medida == medidas->first()))
            return {};
    }
    return medidas->first().conocido() ? medidas->first() : ContenidoEnvase{};
}

ContenidoEnvase ContenidoEnvase::DeCantidad(double cantidad, const QString& unidad) {
    QString palabra = unidad.trimmed().toLower();
    palabra.remove(u'.');
    palabra.replace(QStringLiteral("cm³"), QStringLiteral("cm3"));
    const std::optional<FactorUnidad> u = unidadDe(palabra);
    if (!u || !std::isfinite(cantidad) || cantidad <= 0)
        return {};
    return {cantidad * u->factor, u->unidad};
}

bool ContenidoEnvase::operator==(const ContenidoEnvase& otro) const {
    return unidad == otro.unidad && std::fabs(cantidad - otro.cantidad) <= 1e-6;
}
