#include "core/screen/Espera.h"

#include "core/common/Reloj.h"

#include <QCoreApplication>
#include <QThread>

qint64 Espera::Centesimas(const QDateTime& desde) {
    return desde.msecsTo(reloj().ahora()) / 10;
}

bool Espera::Esperar(int segundos, bool& cortar) {
    const QDateTime inicio = reloj().ahora();
    const qint64 largo = qint64(segundos) * 100;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (cortar) {
            cortar = false;
            return true;
        }
        if (Centesimas(inicio) >= largo)
            return false;
        // A short sleep between polls keeps the wait from holding a core busy.
        QThread::msleep(2);
    }
}
