#pragma once

#include <QDateTime>

// The display wait shared by the article display and the idle rotation: elapsed time by the
// `Reloj` in hundredths of a second, with the screen's pending events processed all along, so
// scans and mouse presses are handled inside it. No timers; one thread.
class Espera {
public:
    // Waits `segundos`. `cortar` (the screen's `mCortarEspera`) ends the wait at its next
    // check and is cleared. Returns true when the wait was cut short.
    static bool Esperar(int segundos, bool& cortar);

    // Hundredths of a second from `desde` to the clock's now; across midnight too.
    static qint64 Centesimas(const QDateTime& desde);
};
