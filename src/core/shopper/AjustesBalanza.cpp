#include "core/shopper/AjustesBalanza.h"

#include "core/settings/Configuracion.h"
#include "core/shopper/EtiquetaBalanza.h"

#include <QRegularExpression>
#include <algorithm>

const QString AjustesBalanza::kClaveActiva = QStringLiteral("Verificador_Balanza");
const QString AjustesBalanza::kClavePrefijos = QStringLiteral("Verificador_BalanzaPrefijos");
const QString AjustesBalanza::kClavePlu = QStringLiteral("Verificador_BalanzaPLU");
const QString AjustesBalanza::kClaveBusqueda = QStringLiteral("Verificador_BalanzaBusqueda");
const QString AjustesBalanza::kClavePatron = QStringLiteral("Verificador_BalanzaPatron");
const QString AjustesBalanza::kClaveValor = QStringLiteral("Verificador_BalanzaValor");
const QString AjustesBalanza::kClaveValorPos = QStringLiteral("Verificador_BalanzaValorPos");
const QString AjustesBalanza::kClaveUnidades = QStringLiteral("Verificador_BalanzaUnidades");

namespace {

// Digits before the check digit.
constexpr int kDigitosDatos = 12;
constexpr int kPrefijoMinimo = 20;
constexpr int kPrefijoMaximo = 29;

bool leerNumero(const QString& texto, int& numero) {
    static const QRegularExpression kNumero(QStringLiteral("^[0-9]{1,3}$"));
    const QString limpio = texto.trimmed();
    if (!kNumero.match(limpio).hasMatch())
        return false;
    numero = limpio.toInt();
    return true;
}

// "20-29", "20,21,25-27": the prefixes within 20 to 29 in increasing order. False when an item
// is not a number or an increasing range.
bool leerPrefijos(const QString& texto, QList<int>& prefijos) {
    QList<int> leidos;
    for (const QString& item : texto.split(QLatin1Char(','))) {
        const QStringList extremos = item.split(QLatin1Char('-'));
        int desde = 0;
        int hasta = 0;
        if (extremos.size() > 2 || !leerNumero(extremos.first(), desde) ||
            !leerNumero(extremos.last(), hasta) || hasta < desde)
            return false;
        for (int prefijo = qMax(desde, kPrefijoMinimo); prefijo <= qMin(hasta, kPrefijoMaximo);
             ++prefijo) {
            if (!leidos.contains(prefijo))
                leidos << prefijo;
        }
    }
    std::sort(leidos.begin(), leidos.end());
    prefijos = leidos;
    return true;
}

// "inicio,largo" or "inicio,largo,decimales" inside the 12 data digits.
bool leerCampo(const QString& texto, int partes, AjustesBalanza::Campo& campo, int* decimales) {
    const QStringList numeros = texto.split(QLatin1Char(','));
    if (numeros.size() != partes)
        return false;
    int inicio = 0;
    int largo = 0;
    if (!leerNumero(numeros.at(0), inicio) || !leerNumero(numeros.at(1), largo) || inicio < 1 ||
        largo < 1 || inicio + largo - 1 > kDigitosDatos)
        return false;
    if (decimales) {
        int leidos = 0;
        if (!leerNumero(numeros.at(2), leidos) || leidos > 4)
            return false;
        *decimales = leidos;
    }
    campo = {inicio, largo};
    return true;
}

// "KG, kgs": the names in capitals; empty when the list names none.
QStringList leerUnidades(const QString& texto) {
    QStringList unidades;
    for (const QString& item : texto.split(QLatin1Char(','))) {
        const QString unidad = item.trimmed().toUpper();
        if (!unidad.isEmpty() && !unidades.contains(unidad))
            unidades << unidad;
    }
    return unidades;
}

} // namespace

bool AjustesBalanza::PorPeso(const QString& unidad) const {
    return mUnidadesPeso.contains(unidad.trimmed().toUpper());
}

AjustesBalanza AjustesBalanza::Leer(const std::function<QString(const QString&)>& cfg) {
    AjustesBalanza ajustes;
    const auto valor = [&](const QString& clave) { return cfg(clave).trimmed(); };

    ajustes.mActiva = EsSi(valor(kClaveActiva));

    const QString prefijos = valor(kClavePrefijos);
    if (!prefijos.isEmpty())
        leerPrefijos(prefijos, ajustes.mPrefijos);

    leerCampo(valor(kClavePlu), 2, ajustes.mPlu, nullptr);

    if (valor(kClaveBusqueda).compare(QLatin1String("BARRA"), Qt::CaseInsensitive) == 0)
        ajustes.mBusqueda = Busqueda::Barra;

    const QString patron = valor(kClavePatron);
    if (EtiquetaBalanza::PatronValido(patron))
        ajustes.mPatron = patron;

    if (valor(kClaveValor).compare(QLatin1String("PESO"), Qt::CaseInsensitive) == 0)
        ajustes.mValor = Valor::Peso;

    Campo campoValor;
    int decimales = 0;
    if (leerCampo(valor(kClaveValorPos), 3, campoValor, &decimales)) {
        ajustes.mCampoValor = campoValor;
        ajustes.mDecimalesValor = decimales;
    }

    const QStringList unidades = leerUnidades(valor(kClaveUnidades));
    if (!unidades.isEmpty())
        ajustes.mUnidadesPeso = unidades;
    return ajustes;
}
