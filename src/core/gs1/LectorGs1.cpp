#include "core/gs1/LectorGs1.h"

#include "core/common/Comun.h"
#include "core/gs1/EnlaceDigital.h"
#include "core/shopper/EtiquetaBalanza.h"

#include <QRegularExpression>
#include <array>

const QString LectorGs1::kClaveSeparador = QStringLiteral("Verificador_GS1Separador");

namespace {

// One family of application identifiers: the digits it starts with, how many digits the AI
// has, and its value's length and characters.
struct Regla {
    const char* prefijo;
    int largoIa;
    int minimo;
    int maximo;
    bool numerico;
};

// The AIs a kiosk may meet (GS1 General Specifications, section 3), so that those it does not
// use are skipped by their length rules. The AI digits are prefix-free: one rule at most fits.
constexpr std::array kReglas{
    Regla{"00", 2, 18, 18, true},    Regla{"01", 2, 14, 14, true},   Regla{"02", 2, 14, 14, true},
    Regla{"03", 2, 14, 14, true},    Regla{"04", 2, 16, 16, true},   Regla{"10", 2, 1, 20, false},
    Regla{"11", 2, 6, 6, true},      Regla{"12", 2, 6, 6, true},     Regla{"13", 2, 6, 6, true},
    Regla{"14", 2, 6, 6, true},      Regla{"15", 2, 6, 6, true},     Regla{"16", 2, 6, 6, true},
    Regla{"17", 2, 6, 6, true},      Regla{"18", 2, 6, 6, true},     Regla{"19", 2, 6, 6, true},
    Regla{"20", 2, 2, 2, true},      Regla{"21", 2, 1, 20, false},   Regla{"22", 2, 1, 20, false},
    Regla{"235", 3, 1, 28, false},   Regla{"240", 3, 1, 30, false},  Regla{"241", 3, 1, 30, false},
    Regla{"242", 3, 1, 6, true},     Regla{"243", 3, 1, 20, false},  Regla{"250", 3, 1, 30, false},
    Regla{"251", 3, 1, 30, false},   Regla{"253", 3, 14, 30, false}, Regla{"254", 3, 1, 20, false},
    Regla{"255", 3, 14, 25, true},   Regla{"30", 2, 1, 8, true},     Regla{"31", 4, 6, 6, true},
    Regla{"32", 4, 6, 6, true},      Regla{"33", 4, 6, 6, true},     Regla{"34", 4, 6, 6, true},
    Regla{"35", 4, 6, 6, true},      Regla{"36", 4, 6, 6, true},     Regla{"37", 2, 1, 8, true},
    Regla{"390", 4, 1, 15, true},    Regla{"391", 4, 4, 18, true},   Regla{"392", 4, 1, 15, true},
    Regla{"393", 4, 4, 18, true},    Regla{"394", 4, 4, 4, true},    Regla{"395", 4, 6, 6, true},
    Regla{"400", 3, 1, 30, false},   Regla{"401", 3, 1, 30, false},  Regla{"402", 3, 17, 17, true},
    Regla{"403", 3, 1, 30, false},   Regla{"41", 3, 13, 13, true},   Regla{"420", 3, 1, 20, false},
    Regla{"421", 3, 4, 12, false},   Regla{"422", 3, 3, 3, true},    Regla{"423", 3, 4, 15, true},
    Regla{"424", 3, 3, 3, true},     Regla{"425", 3, 4, 15, true},   Regla{"426", 3, 3, 3, true},
    Regla{"427", 3, 1, 3, false},    Regla{"7001", 4, 13, 13, true}, Regla{"7002", 4, 1, 30, false},
    Regla{"7003", 4, 10, 10, true},  Regla{"7004", 4, 1, 4, true},   Regla{"7005", 4, 1, 12, false},
    Regla{"7006", 4, 6, 6, true},    Regla{"7007", 4, 6, 12, true},  Regla{"7008", 4, 1, 3, false},
    Regla{"7009", 4, 1, 10, false},  Regla{"7010", 4, 1, 2, false},  Regla{"7020", 4, 1, 20, false},
    Regla{"7021", 4, 1, 20, false},  Regla{"7022", 4, 1, 20, false}, Regla{"7023", 4, 1, 30, false},
    Regla{"71", 3, 1, 20, false},    Regla{"8001", 4, 14, 14, true}, Regla{"8002", 4, 1, 20, false},
    Regla{"8003", 4, 15, 30, false}, Regla{"8004", 4, 1, 30, false}, Regla{"8005", 4, 6, 6, true},
    Regla{"8006", 4, 18, 18, true},  Regla{"8007", 4, 1, 34, false}, Regla{"8008", 4, 9, 12, true},
    Regla{"8009", 4, 1, 50, false},  Regla{"8010", 4, 1, 30, false}, Regla{"8011", 4, 1, 12, true},
    Regla{"8012", 4, 1, 20, false},  Regla{"8013", 4, 1, 25, false}, Regla{"8017", 4, 18, 18, true},
    Regla{"8018", 4, 18, 18, true},  Regla{"8019", 4, 1, 10, true},  Regla{"8020", 4, 1, 25, false},
    Regla{"8026", 4, 18, 18, true},  Regla{"8110", 4, 1, 70, false}, Regla{"8111", 4, 4, 4, true},
    Regla{"8112", 4, 1, 70, false},  Regla{"8200", 4, 1, 70, false}, Regla{"90", 2, 1, 30, false},
    Regla{"9", 2, 1, 90, false},
};

// The AIs whose value has a predefined length: never followed by FNC1.
bool longitudPredefinida(QStringView ai) {
    static const QStringList kPredefinidas{
        QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
        QStringLiteral("04"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
        QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("17"),
        QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("31"),
        QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34"), QStringLiteral("35"),
        QStringLiteral("36"), QStringLiteral("41")};
    return kPredefinidas.contains(ai.left(2));
}

bool soloDigitos(QStringView texto) {
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// GS1's character set 82, the characters of an alphanumeric value.
bool conjunto82(QStringView texto) {
    static const QString kSignos = QStringLiteral("!\"%&'()*+,-./:;<=>?_");
    for (QChar c : texto) {
        const bool letraODigito = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                  (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                  (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!letraODigito && !kSignos.contains(c))
            return false;
    }
    return true;
}

// The rule of the AI that starts `texto`, whatever follows it.
const Regla* reglaAlComienzo(QStringView texto) {
    for (const Regla& regla : kReglas) {
        const QLatin1String prefijo(regla.prefijo);
        if (texto.size() >= regla.largoIa && texto.startsWith(prefijo) &&
            soloDigitos(texto.left(regla.largoIa)))
            return &regla;
    }
    return nullptr;
}

const Regla* reglaDe(const QString& ai) {
    const Regla* regla = reglaAlComienzo(ai);
    return regla && regla->largoIa == ai.size() ? regla : nullptr;
}

bool fijarTexto(QString& campo, const QString& valor, const QString& ai, QString& motivo) {
    if (!campo.isEmpty() && campo != valor) {
        motivo = QStringLiteral("IA %1 repetido con otro valor").arg(ai);
        return false;
    }
    campo = valor;
    return true;
}

template <typename T>
bool fijar(std::optional<T>& campo, const T& valor, const QString& ai, QString& motivo) {
    if (campo && !(*campo == valor)) {
        motivo = QStringLiteral("IA %1 repetido con otro valor").arg(ai);
        return false;
    }
    campo = valor;
    return true;
}

} // namespace

std::optional<QChar> LectorGs1::Separador(const QString& valor) {
    const QString texto = valor.trimmed();
    if (texto.isEmpty() || texto.compare(QLatin1String("GS"), Qt::CaseInsensitive) == 0)
        return kGS;
    if (texto.size() != 1 || texto.front().isLetterOrNumber())
        return std::nullopt;
    return texto.front();
}

bool LectorGs1::DigitoControlValido(const QString& digitos) {
    return digitos.size() > 1 && soloDigitos(digitos) &&
           EtiquetaBalanza::DigitoControl(digitos.chopped(1)) == digitos.back().unicode() - '0';
}

std::optional<QDate> LectorGs1::Fecha(const QString& aammdd, const QDate& hoy) {
    if (aammdd.size() != 6 || !soloDigitos(aammdd))
        return std::nullopt;
    const int aa = aammdd.left(2).toInt();
    const int mes = aammdd.mid(2, 2).toInt();
    const int dia = aammdd.mid(4, 2).toInt();
    const int actual = hoy.year() % 100;
    int siglo = hoy.year() - actual;
    const int diferencia = aa - actual;
    if (diferencia >= 51)
        siglo -= 100;
    else if (diferencia <= -50)
        siglo += 100;
    if (mes < 1 || mes > 12)
        return std::nullopt;
    const QDate primero(siglo + aa, mes, 1);
    const QDate fecha =
        dia == 0 ? QDate(siglo + aa, mes, primero.daysInMonth()) : QDate(siglo + aa, mes, dia);
    if (!fecha.isValid())
        return std::nullopt;
    return fecha;
}

bool LectorGs1::Conocido(const QString& ai) {
    return reglaDe(ai) != nullptr;
}

bool LectorGs1::Agregar(DatosGs1& datos, const QString& ai, const QString& valor, const QDate& hoy,
                        QString& motivo) {
    const Regla* regla = reglaDe(ai);
    if (!regla) {
        motivo = QStringLiteral("IA %1 desconocido").arg(ai);
        return false;
    }
    if (valor.size() < regla->minimo || valor.size() > regla->maximo ||
        (regla->numerico ? !soloDigitos(valor) : !conjunto82(valor))) {
        motivo = QStringLiteral("IA %1 con valor no valido: %2").arg(ai, Visible(valor));
        return false;
    }
    const auto conDigito = [&] {
        if (DigitoControlValido(valor))
            return true;
        motivo = QStringLiteral("IA %1 con digito verificador erroneo: %2").arg(ai, Visible(valor));
        return false;
    };
    const auto fecha = [&](std::optional<QDate>* campo) {
        const std::optional<QDate> leida = Fecha(valor, hoy);
        if (!leida) {
            motivo = QStringLiteral("IA %1 con fecha inexistente: %2").arg(ai, Visible(valor));
            return false;
        }
        return campo ? fijar(*campo, *leida, ai, motivo) : true;
    };
    // 310n, 320n, 392n, 393n: the last digit of the AI is the number of decimals.
    const int decimales = ai.size() == 4 ? ai.back().unicode() - '0' : 0;
    const auto peso = [&](std::optional<DatosGs1::Cantidad>& campo) {
        if (decimales > 5) {
            motivo = QStringLiteral("IA %1 no valido").arg(ai);
            return false;
        }
        return fijar(campo, DatosGs1::Cantidad{valor.toLongLong(), decimales}, ai, motivo);
    };

    if (ai == QLatin1String("00") || ai == QLatin1String("02") ||
        ai.startsWith(QLatin1String("41")))
        return conDigito();
    if (ai == QLatin1String("01"))
        return conDigito() && fijarTexto(datos.gtin, valor, ai, motivo);
    if (ai == QLatin1String("10"))
        return fijarTexto(datos.lote, valor, ai, motivo);
    if (ai == QLatin1String("21"))
        return fijarTexto(datos.serie, valor, ai, motivo);
    if (ai == QLatin1String("11"))
        return fecha(&datos.produccion);
    if (ai == QLatin1String("12"))
        return fecha(nullptr);
    if (ai == QLatin1String("13"))
        return fecha(&datos.envasado);
    if (ai == QLatin1String("15"))
        return fecha(&datos.consumoPreferente);
    if (ai == QLatin1String("16"))
        return fecha(&datos.venta);
    if (ai == QLatin1String("17"))
        return fecha(&datos.vencimiento);
    if (ai.startsWith(QLatin1String("310")))
        return peso(datos.pesoKg);
    if (ai.startsWith(QLatin1String("320")))
        return peso(datos.pesoLb);
    if (ai.startsWith(QLatin1String("392")))
        return fijar(datos.importe, DatosGs1::Cantidad{valor.toLongLong(), decimales}, ai, motivo);
    if (ai.startsWith(QLatin1String("393")))
        return fijarTexto(datos.moneda, valor.left(3), ai, motivo) &&
               fijar(datos.importe, DatosGs1::Cantidad{valor.mid(3).toLongLong(), decimales}, ai,
                     motivo);
    // Any other AI is skipped once its value has the right form.
    return true;
}

std::optional<DatosGs1> LectorGs1::ElementString(const QString& cadena, QChar separador,
                                                 const QDate& hoy, QString* motivo) {
    QString razon;
    const auto rota = [&](const QString& texto) {
        razon = texto;
        if (motivo)
            *motivo = razon;
        return std::nullopt;
    };
    const auto esSeparador = [&](QChar c) { return c == kGS || c == separador; };
    DatosGs1 datos;
    qsizetype p = 0;
    // A leading FNC1 is the symbol's own mark.
    if (p < cadena.size() && esSeparador(cadena.at(p)))
        ++p;
    if (p >= cadena.size())
        return rota(QStringLiteral("sin datos"));
    while (p < cadena.size()) {
        const Regla* regla = reglaAlComienzo(QStringView(cadena).mid(p));
        if (!regla)
            return rota(QStringLiteral("IA desconocido en la posicion %1").arg(p + 1));
        const QString ai = cadena.mid(p, regla->largoIa);
        p += regla->largoIa;
        QString valor;
        if (longitudPredefinida(ai)) {
            valor = cadena.mid(p, regla->maximo);
            p += valor.size();
            // A separator after it is superfluous, not wrong.
            if (p < cadena.size() && esSeparador(cadena.at(p)))
                ++p;
        } else {
            qsizetype fin = p;
            while (fin < cadena.size() && !esSeparador(cadena.at(fin)))
                ++fin;
            valor = cadena.mid(p, fin - p);
            p = fin < cadena.size() ? fin + 1 : fin;
        }
        if (!Agregar(datos, ai, valor, hoy, razon))
            return rota(razon);
    }
    return datos;
}

std::optional<DatosGs1> LectorGs1::ConParentesis(const QString& cadena, const QDate& hoy,
                                                 QString* motivo) {
    static const QRegularExpression kElemento(QStringLiteral("\\G\\(([0-9]{2,4})\\)([^()]*)"));
    QString razon;
    DatosGs1 datos;
    qsizetype p = 0;
    while (p < cadena.size()) {
        const QRegularExpressionMatch elemento = kElemento.match(cadena, p);
        if (!elemento.hasMatch()) {
            razon = QStringLiteral("forma entre parentesis no valida en la posicion %1").arg(p + 1);
            break;
        }
        if (!Agregar(datos, elemento.captured(1), elemento.captured(2), hoy, razon))
            break;
        p = elemento.capturedEnd();
    }
    if (p < cadena.size() || cadena.isEmpty()) {
        if (motivo)
            *motivo = razon.isEmpty() ? QStringLiteral("sin datos") : razon;
        return std::nullopt;
    }
    return datos;
}

namespace {

const QRegularExpression& Aim() {
    static const QRegularExpression kAim(QStringLiteral("^\\][A-Za-z][0-9A-Za-z]"));
    return kAim;
}

} // namespace

QString LectorGs1::Visible(const QString& texto) {
    return TextoEnUnaLinea(QString(texto).replace(kGS, QLatin1String("<GS>")));
}

QString LectorGs1::SinSimbologia(const QString& texto) {
    return Aim().match(texto).hasMatch() ? texto.mid(3) : texto;
}

LectorGs1::Lectura LectorGs1::Leer(const QString& texto, QChar separador, const QDate& hoy) {
    // GS1 symbologies: DataMatrix, QR, GS1-128, DataBar, DotCode.
    static const QStringList kSimbologiasGs1{QStringLiteral("]d2"), QStringLiteral("]Q3"),
                                             QStringLiteral("]C1"), QStringLiteral("]e0"),
                                             QStringLiteral("]J1")};
    static const QRegularExpression kParentesis(QStringLiteral("^\\([0-9]{2,4}\\)"));
    static const QRegularExpression kSinMarca(QStringLiteral("^01[0-9]{14}"));

    Lectura lectura;
    QString simbologia;
    QString cuerpo = texto;
    if (Aim().match(texto).hasMatch()) {
        simbologia = texto.left(3);
        cuerpo = texto.mid(3);
    }
    lectura.codigo = cuerpo;
    // Blanks are no GS1 character: a scanner's trailing blank is not part of the data.
    const QString datos = cuerpo.trimmed();
    std::optional<DatosGs1> leidos;
    QString motivo;
    if (kSimbologiasGs1.contains(simbologia) || kParentesis.match(datos).hasMatch() ||
        datos.contains(kGS) || datos.contains(separador)) {
        leidos = kParentesis.match(datos).hasMatch()
                     ? ConParentesis(datos, hoy, &motivo)
                     : ElementString(datos, separador, hoy, &motivo);
    } else if (EnlaceDigital::EsUri(datos)) {
        leidos = EnlaceDigital::Leer(datos, hoy, &motivo);
    } else if (kSinMarca.match(datos).hasMatch()) {
        leidos = ElementString(datos, separador, hoy);
        if (!leidos)
            return lectura;
        lectura.sinMarca = true;
    } else {
        return lectura;
    }
    if (leidos && leidos->gtin.isEmpty()) {
        leidos.reset();
        motivo = QStringLiteral("sin GTIN (IA 01)");
    }
    if (!leidos) {
        lectura.clase = Clase::Invalido;
        lectura.motivo = motivo;
        return lectura;
    }
    leidos->simbologia = simbologia;
    lectura.clase = Clase::Gs1;
    lectura.datos = leidos;
    return lectura;
}
