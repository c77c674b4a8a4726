#include "support/core/TerminalPrueba.h"

#include <pty.h>
#include <unistd.h>

TerminalPrueba::TerminalPrueba() {
    char nombre[128] = {};
    if (openpty(&mMaestro, &mEsclavo, nombre, nullptr, nullptr) != 0) {
        mMaestro = mEsclavo = -1;
        return;
    }
    mNombre = QString::fromLocal8Bit(nombre);
}

TerminalPrueba::~TerminalPrueba() {
    colgar();
}

bool TerminalPrueba::enviar(const QByteArray& bytes) {
    return mMaestro >= 0 &&
           ::write(mMaestro, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

void TerminalPrueba::colgar() {
    for (int* descriptor : {&mMaestro, &mEsclavo}) {
        if (*descriptor >= 0)
            ::close(*descriptor);
        *descriptor = -1;
    }
}
