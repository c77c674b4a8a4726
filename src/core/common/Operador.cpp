#include "core/common/Operador.h"

#include "core/common/Comun.h"

#include <cstdio>

namespace {

class OperadorConsola : public Operador {
public:
    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override {
        std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        return primeraRespuesta(estilo);
    }
};

OperadorConsola gOperadorConsola;
Operador* gOperador = nullptr;

} // namespace

Operador& operador() {
    return gOperador ? *gOperador : gOperadorConsola;
}

Operador* instalarOperador(Operador* nuevo) {
    Operador* anterior = gOperador;
    gOperador = nuevo;
    return anterior;
}

int primeraRespuesta(int estilo) {
    switch (estilo & 7) {
    case Operador::AceptarCancelar:
        return Operador::Aceptar;
    case Operador::AbortarReintentarIgnorar:
        return Operador::Abortar;
    case Operador::SiNoCancelar:
    case Operador::SiNo:
        return Operador::Si;
    case Operador::ReintentarCancelar:
        return Operador::Reintentar;
    default:
        return Operador::Aceptar;
    }
}

int respuestaQueSigue(int estilo) {
    // As the first button, but a failed step is tried again, not given up at once.
    return (estilo & 7) == Operador::AbortarReintentarIgnorar ? int(Operador::Reintentar)
                                                              : primeraRespuesta(estilo);
}

int Operador::respuestaAutomatica(const QString& texto, int estilo, const QString& titulo) const {
    const int sigue = respuestaQueSigue(estilo);
    if (sigue == Reintentar && (estilo & 7) == AbortarReintentarIgnorar &&
        mReintentoAutomatico == titulo + u'\n' + texto)
        return Abortar;
    return sigue;
}

void Operador::anotarRespuesta(const QString& texto, const QString& titulo, int respuesta,
                               bool sola) {
    setSinRespuesta(sola);
    if (sola && respuesta == Reintentar)
        mReintentoAutomatico = titulo + u'\n' + texto;
    else
        mReintentoAutomatico.clear();
}

int segundosRespuestaAutomatica() {
    constexpr int kPorDefecto = 60;
    const double segundos = ValorNumerico(AjusteEquipo(QStringLiteral("RespuestaAutomatica")));
    return segundos >= 1 && segundos <= 86400 ? qRound(segundos) : kPorDefecto;
}
