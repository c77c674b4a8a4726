#include "core/db/Reconexion.h"

#include "core/common/Operador.h"
#include "core/common/SalidaPrograma.h"
#include "core/fleet/MetricasKiosco.h"
#include "core/screen/Espera.h"
#include "core/screen/TratamientoVerificador.h"

namespace {

const void* gDuenio = nullptr;
std::function<void(bool)> gPantalla;
int gFuera = 0;
// The daily log's line of the session last lost, while the kiosk is out of service for it.
QString gCausa;
// Reconnection waits running, one inside another's pause; and all that were started.
int gEsperas = 0;
qint64 gEsperasIniciadas = 0;

void Avisar(bool fuera) {
    if (gPantalla)
        gPantalla(fuera);
    if (!fuera)
        gCausa.clear();
}

QString Sesion(const QString& base, const QString& servidor) {
    return QStringLiteral("base de datos ") + base + QStringLiteral(" servidor ") + servidor;
}

// The line of a session that is gone, with the database's reason when there is one; the same
// text is what /salud gives as the last error while the outage lasts.
void AnotarCaida(const QString& inicio, const QString& base, const QString& servidor,
                 const QString& motivo) {
    QString texto = inicio + Sesion(base, servidor);
    if (!motivo.trimmed().isEmpty())
        texto += QStringLiteral(": ") + motivo.trimmed();
    gCausa = TratamientoVerificador::UnaLinea(texto);
    MetricasKiosco::global().fijarUltimoError(gCausa);
    TratamientoVerificador::Traza(texto + QStringLiteral(". "), EcoBitacora::Prioridad::Error);
}

} // namespace

int Reconexion::Pausa(int intento) {
    constexpr int kMaxima = 30;
    return intento >= 5 ? kMaxima : qMin(1 << qMax(intento, 0), kMaxima);
}

Reconexion::Interrupcion::Interrupcion() {
    if (gFuera++ == 0)
        Avisar(true);
}

Reconexion::Interrupcion::~Interrupcion() {
    if (--gFuera == 0)
        Avisar(false);
}

int Reconexion::HastaReconectar(const std::function<bool()>& intentar) {
    ++gEsperasIniciadas;
    if (gEsperas == 0)
        TratamientoVerificador::Traza(
            QStringLiteral("Verificador fuera de servicio: reintentos cada 1 a 30 segundos. "),
            EcoBitacora::Prioridad::Error);
    const Interrupcion interrupcion;
    struct EnCurso {
        EnCurso() { ++gEsperas; }
        ~EnCurso() { --gEsperas; }
    } enCurso;
    int intentos = 0;
    for (bool listo = false; !listo; ++intentos) {
        // The screen's mouse presses do not shorten the pause.
        bool cortar = false;
        Espera::Esperar(Pausa(intentos), cortar);
        listo = intentar();
    }
    return intentos;
}

void Reconexion::Recuperar(int intentos, const std::function<bool()>& reconectar,
                           const std::function<bool()>& preguntar) {
    for (;;) {
        if (reconectar())
            return;
        if (++intentos < kIntentosSinPreguntar)
            continue;
        // The question is for the operator: shoppers see the out-of-service screen under it.
        const Interrupcion interrupcion;
        for (;;) {
            if (!preguntar())
                TerminarPrograma(kSalidaConexionPerdida);
            if (operador().sinRespuesta()) {
                // Nobody at the screen: no more questions, the kiosk heals by itself.
                HastaReconectar(reconectar);
                return;
            }
            if (reconectar())
                return;
        }
    }
}

void Reconexion::AnotarPerdida(const QString& base, const QString& servidor,
                               const QString& motivo) {
    AnotarCaida(QStringLiteral("Conexion perdida con la "), base, servidor, motivo);
}

void Reconexion::AnotarRecuperacion(const QString& base, const QString& servidor) {
    TratamientoVerificador::Traza(QStringLiteral("Conexion recuperada con la ") +
                                      Sesion(base, servidor) + QStringLiteral(". "),
                                  EcoBitacora::Prioridad::Nota);
}

void Reconexion::AnotarAusenteAlIniciar(const QString& base, const QString& servidor,
                                        const QString& motivo) {
    AnotarCaida(QStringLiteral("Servidor no disponible al iniciar: "), base, servidor, motivo);
}

void Reconexion::setPantalla(const void* duenio, std::function<void(bool)> pantalla) {
    gDuenio = duenio;
    gPantalla = std::move(pantalla);
}

void Reconexion::quitarPantalla(const void* duenio) {
    if (gDuenio != duenio)
        return;
    gDuenio = nullptr;
    gPantalla = {};
}

qint64 Reconexion::EsperasIniciadas() {
    return gEsperasIniciadas;
}

QString Reconexion::CausaFueraDeServicio() {
    return gCausa;
}

bool Reconexion::FueraDeServicio() {
    return gFuera > 0;
}
