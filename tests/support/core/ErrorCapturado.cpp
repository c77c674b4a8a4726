#include "support/core/ErrorCapturado.h"

#include "support/core/ContenidoArchivo.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

ErrorCapturado::ErrorCapturado() {
    if (!mArchivo.open())
        return;
    std::fflush(stderr);
    mAnterior = ::dup(STDERR_FILENO);
    ::dup2(mArchivo.handle(), STDERR_FILENO);
}

ErrorCapturado::~ErrorCapturado() {
    restaurar();
}

QByteArray ErrorCapturado::dispositivoNodo() const {
    struct stat datos {};
    if (::fstat(STDERR_FILENO, &datos) != 0)
        return {};
    return QByteArray::number(qulonglong(datos.st_dev)) + ':' +
           QByteArray::number(qulonglong(datos.st_ino));
}

QString ErrorCapturado::leido() const {
    std::fflush(stderr);
    return QString::fromUtf8(ContenidoArchivo(mArchivo.fileName()));
}

QString ErrorCapturado::texto() {
    restaurar();
    return leido();
}

void ErrorCapturado::restaurar() {
    if (mAnterior < 0)
        return;
    std::fflush(stderr);
    ::dup2(mAnterior, STDERR_FILENO);
    ::close(mAnterior);
    mAnterior = -1;
}
