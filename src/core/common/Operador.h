#pragma once

#include <QString>

// Whoever answers the program's message boxes: a person at the screen in the program, a script
// in the tests. Styles and answers use the platform's message-box numbers.
class Operador {
public:
    // Buttons (add one icon to them).
    enum Botones {
        SoloAceptar = 0,
        AceptarCancelar = 1,
        AbortarReintentarIgnorar = 2,
        SiNoCancelar = 3,
        SiNo = 4,
        ReintentarCancelar = 5,
    };
    enum Icono { Critico = 16, Pregunta = 32, Exclamacion = 48, Informacion = 64 };
    // Answers.
    enum Respuesta {
        Aceptar = 1,
        Cancelar = 2,
        Abortar = 3,
        Reintentar = 4,
        Ignorar = 5,
        Si = 6,
        No = 7,
    };

    virtual ~Operador() = default;

    // Shows `texto` under `titulo` with the buttons and icon of `estilo`; returns the answer.
    virtual int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) = 0;

    // True when the last message was answered by nobody: it answered itself with
    // `respuestaQueSigue` after `segundosRespuestaAutomatica`.
    bool sinRespuesta() const { return mSinRespuesta; }

protected:
    void setSinRespuesta(bool sinRespuesta) { mSinRespuesta = sinRespuesta; }

    // The answer the box (`texto`, `estilo`, `titulo`) gives itself if nobody answers it:
    // respuestaQueSigue, except that an Abort/Retry/Ignore box that comes back unchanged right
    // after its own automatic Retry is answered Abort: the failure did not heal, the routine
    // gives up, and the session's reconnection (out of service) takes over where there is one.
    int respuestaAutomatica(const QString& texto, int estilo, const QString& titulo) const;
    // Records how the box was answered (`sola`: by itself), for the next respuestaAutomatica.
    void anotarRespuesta(const QString& texto, const QString& titulo, int respuesta, bool sola);

private:
    bool mSinRespuesta = false;
    QString mReintentoAutomatico;
};

// The operator the program talks to. Until one is installed, messages go to standard error
// and are answered with the first button of their style (what an unattended run can do).
Operador& operador();
// Installs `nuevo` (not owned; nullptr restores the default) and returns the previous one.
Operador* instalarOperador(Operador* nuevo);

// The first button of a style, the answer of an unattended run.
int primeraRespuesta(int estilo);

// The answer a box gives itself when nobody answers it: the one that keeps an unattended kiosk
// working without skipping a step. Yes (reconnect, out of service until the database is back),
// Retry where Cancel is the alternative, OK, and Retry among Abort, Retry and Ignore (Ignore
// would go on as if the failed step had run). See Operador::respuestaAutomatica for the Retry
// that fails again.
int respuestaQueSigue(int estilo);
// Seconds a box waits for a person: the workstation key `RespuestaAutomatica` (1 to 86400;
// anything else, or nothing, is 60).
int segundosRespuestaAutomatica();
