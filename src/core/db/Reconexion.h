#pragma once

#include <QString>
#include <functional>

// A database that is gone while nobody is there to answer for it: the screen says the kiosk is
// out of service, the connection is tried again after a pause of 1 s that doubles after every
// failure up to 30 s, and the screen comes back by itself when an attempt succeeds. The loss
// and the recovery are written in the daily log. The pauses process the pending events, as
// every wait of the kiosk does.
class Reconexion {
public:
    // Attempts to reconnect made before the operator is asked whether to go on; also how many
    // times a statement is sent again over a connection that came back.
    static constexpr int kIntentosSinPreguntar = 3;
    // The attempts to count as made for the operator to be asked after the first failed one.
    static constexpr int kPreguntarEnseguida = kIntentosSinPreguntar - 1;
    // Seconds a reconnection may take (the statements keep the time-out the store configured).
    static constexpr int kSegundosReconexion = 90;

    // After a lost connection came back: counts one more repetition of the statement that met
    // it, and tells whether it is still to be sent again.
    static bool OtroIntento(int& repeticiones) { return ++repeticiones < kIntentosSinPreguntar; }

    // Wins back a lost connection: `reconectar` is tried until it succeeds; once `intentos`
    // (those already made) reaches kIntentosSinPreguntar the operator is asked (`preguntar`)
    // after every failed attempt, and No ends the program (kSalidaConexionPerdida). A question
    // nobody answered puts the kiosk out of service until an attempt succeeds (HastaReconectar).
    static void Recuperar(int intentos, const std::function<bool()>& reconectar,
                          const std::function<bool()>& preguntar);

    // Seconds before attempt `intento` (0 the first): 1, 2, 4, 8, 16, then 30.
    static int Pausa(int intento);

    // Tries `intentar` after each pause until it returns true (connected, or a failure that
    // waiting does not mend); the screen is out of service meanwhile. Returns the attempts made.
    static int HastaReconectar(const std::function<bool()>& intentar);

    // Daily log lines of an outage of the session on `base` at `servidor`. `motivo` (why it was
    // lost, as the database said it) goes into the line and is /salud's last error.
    static void AnotarPerdida(const QString& base, const QString& servidor,
                              const QString& motivo = {});
    static void AnotarRecuperacion(const QString& base, const QString& servidor);
    // The same before the first connection: the server was not there at start-up.
    static void AnotarAusenteAlIniciar(const QString& base, const QString& servidor,
                                       const QString& motivo = {});

    // The screen that shows the out-of-service state (`fuera` true) and takes it away again.
    // One screen at a time; `duenio` tells who installed it, so that only it removes it.
    static void setPantalla(const void* duenio, std::function<void(bool fuera)> pantalla);
    static void quitarPantalla(const void* duenio);
    // True while an outage is being waited out.
    static bool FueraDeServicio();
    // Why the kiosk is out of service, as the daily log said it (the session lost and the
    // database's reason); empty when it is not, or nothing was said.
    static QString CausaFueraDeServicio();
    // How many outages have been waited out since the program started (one per wait, however
    // long): a code whose resolution spans a change of it was not answered while the shopper
    // stood there.
    static qint64 EsperasIniciadas();

    // While alive, the screen shows the out-of-service state: a question about the lost
    // session stands over that screen, never over the article it interrupted.
    class Interrupcion {
    public:
        Interrupcion();
        ~Interrupcion();
        Interrupcion(const Interrupcion&) = delete;
        Interrupcion& operator=(const Interrupcion&) = delete;
    };
};

// Exit code of the program when the operator gives up a lost connection.
inline constexpr int kSalidaConexionPerdida = 1;
