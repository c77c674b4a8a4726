#include "support/core/EscanerTeclado.h"

#include <QInputDevice>
#include <QList>
#include <chrono>
#include <qpa/qwindowsysteminterface.h>

namespace {

int CodigoDeTecla(QChar c) {
    switch (c.unicode()) {
    case '\r':
        return Qt::Key_Return;
    case 0x1b:
        return Qt::Key_Escape;
    case ' ':
        return Qt::Key_Space;
    case '\b':
        return Qt::Key_Backspace;
    default:
        break;
    }
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.toUpper() >= u'A' && c.toUpper() <= u'Z')
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    return c.unicode();
}

// No window: the one with the focus when the program takes the key.
void EncolarTecla(QChar c) {
    using Asincrona = QWindowSystemInterface::AsynchronousDelivery;
    const int tecla = CodigoDeTecla(c);
    QWindowSystemInterface::handleKeyEvent<Asincrona>(nullptr, QEvent::KeyPress, tecla,
                                                      Qt::NoModifier, QString(c));
    QWindowSystemInterface::handleKeyEvent<Asincrona>(nullptr, QEvent::KeyRelease, tecla,
                                                      Qt::NoModifier, QString(c));
}

} // namespace

EscanerTeclado::EscanerTeclado(unsigned semilla)
    : mAzar(semilla) {
    // The platform's keyboard device is made on first use: here, on the program's thread.
    QInputDevice::primaryKeyboard();
}

EscanerTeclado::~EscanerTeclado() {
    mParar = true;
    Esperar();
}

void EscanerTeclado::Esperar() {
    if (mHilo.joinable())
        mHilo.join();
}

void EscanerTeclado::Escanear(const QStringList& codigos) {
    Esperar();
    mTerminado = false;
    // Pauses and paces are drawn here, so that a seed gives the same typing.
    struct Golpe {
        QChar tecla;
        int microsegundos;
    };
    QList<Golpe> golpes;
    std::uniform_int_distribution<int> pausa(0, mPausaMaxima * 1000);
    std::uniform_int_distribution<int> paso(1000, 2000);
    for (const QString& codigo : codigos) {
        int antes = pausa(mAzar);
        for (const QChar c : codigo + u'\r') {
            golpes.append({c, antes});
            antes = paso(mAzar);
        }
    }
    mHilo = std::thread([this, golpes] {
        for (const Golpe& golpe : golpes) {
            if (mParar)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(golpe.microsegundos));
            EncolarTecla(golpe.tecla);
            ++mEnviadas;
        }
        mTerminado = true;
    });
}

void EscanerTeclado::Encolar(const QString& teclas) {
    QInputDevice::primaryKeyboard();
    for (const QChar c : teclas)
        EncolarTecla(c);
}
