#include "core/settings/ClavesQuiosco.h"

#include "core/settings/Configuracion.h"

const QString ClavesQuiosco::kMedidasChica = QStringLiteral("1280x1024");
const QString ClavesQuiosco::kMedidasGrande = QStringLiteral("1920x1080");

const ClavesQuiosco::Clave ClavesQuiosco::Medidas{QStringLiteral("Verificador_Medidas"),
                                                  kMedidasChica};
const ClavesQuiosco::Clave ClavesQuiosco::TextoBienvenida{QStringLiteral("TextoVerificador")};
const ClavesQuiosco::Clave ClavesQuiosco::SoloPublicidad{
    QStringLiteral("Verificador_SoloPublicidad")};
const ClavesQuiosco::Clave ClavesQuiosco::ListaPrecios{QStringLiteral("Gour_ListaPR")};
const ClavesQuiosco::Clave ClavesQuiosco::ClasePrecio{QStringLiteral("ClaseDePrecioDefault")};
const ClavesQuiosco::Clave ClavesQuiosco::ClasePrecioOferta{QStringLiteral("CLASEPRECIOOFERTA")};
// The dialog has always stored it so (and the window read "Verificaoferta": the same key, found
// whatever its letter case).
const ClavesQuiosco::Clave ClavesQuiosco::VerificaOferta{QStringLiteral("VerificaOferta")};
const ClavesQuiosco::Clave ClavesQuiosco::Espera{QStringLiteral("Verificador_Espera"),
                                                 QStringLiteral("5"), kRangoEspera};
const ClavesQuiosco::Clave ClavesQuiosco::Simbolo{QStringLiteral("Verificador_Simbolo"),
                                                  QStringLiteral("$")};
const ClavesQuiosco::Clave ClavesQuiosco::ColorLetraPublicidad{
    QStringLiteral("Verificador_ColorLetraPublicidad"), QStringLiteral("0"), kRangoColor};
const ClavesQuiosco::Clave ClavesQuiosco::ColorFondo{QStringLiteral("Verificador_ColorFondo"),
                                                     QStringLiteral("16777215"), kRangoColor};
const ClavesQuiosco::Clave ClavesQuiosco::RutaBase{QStringLiteral("Verificador_RutaImagenes")};
const ClavesQuiosco::Clave ClavesQuiosco::RutaImagenes{QStringLiteral("RutaImagenes"),
                                                       QStringLiteral("Imagenes\\ImagenesWeb\\")};
const ClavesQuiosco::Clave ClavesQuiosco::Nombre{QStringLiteral("Nombre")};
const ClavesQuiosco::Clave ClavesQuiosco::ColorLetra{QStringLiteral("Verificador_ColorLetra"),
                                                     QStringLiteral("0"), kRangoColor};
const ClavesQuiosco::Clave ClavesQuiosco::PublicidadSinFondo{
    QStringLiteral("Verificador_PublicidadSinFondo")};
const ClavesQuiosco::Clave ClavesQuiosco::ColorFondoPublicidad{
    QStringLiteral("Verificador_ColorFondoPublicidad"), QString(), kRangoColor};
const ClavesQuiosco::Clave ClavesQuiosco::RutaFondo{QStringLiteral("Verificador_RutaFondo")};

const QList<const ClavesQuiosco::Clave*>& ClavesQuiosco::Todas() {
    static const QList<const Clave*> todas = {&Medidas,
                                              &TextoBienvenida,
                                              &SoloPublicidad,
                                              &ListaPrecios,
                                              &ClasePrecio,
                                              &ClasePrecioOferta,
                                              &VerificaOferta,
                                              &Espera,
                                              &Simbolo,
                                              &ColorLetraPublicidad,
                                              &ColorFondo,
                                              &RutaBase,
                                              &RutaImagenes,
                                              &Nombre,
                                              &ColorLetra,
                                              &PublicidadSinFondo,
                                              &ColorFondoPublicidad,
                                              &RutaFondo};
    return todas;
}

QString ClavesQuiosco::Clave::leer() const {
    return Cfg(nombre);
}

QString ClavesQuiosco::Clave::leerOPorDefecto() const {
    const QString valor = leer().trimmed();
    return valor.isEmpty() ? porDefecto : valor;
}

bool ClavesQuiosco::Clave::esSi() const {
    return leer().trimmed() == QLatin1String("SI");
}

void ClavesQuiosco::Clave::grabar(const QVariant& valor) const {
    GrabaCfg(nombre, valor);
}

bool ClavesQuiosco::Clave::admite(const QString& texto) const {
    if (!rango)
        return true;
    bool esNumero = false;
    const qint64 valor = texto.trimmed().toLongLong(&esNumero);
    return esNumero && valor >= rango->minimo && valor <= rango->maximo;
}
