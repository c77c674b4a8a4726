#include "support/core/FallasAvisadas.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

} // namespace

FallasAvisadas::FallasAvisadas()
    : mTemp(qgetenv("TEMP"))
    , mTmp(qgetenv("TMP"))
    , mHabiaTemp(qEnvironmentVariableIsSet("TEMP"))
    , mHabiaTmp(qEnvironmentVariableIsSet("TMP")) {
    qputenv("TEMP", mDir.path().toUtf8());
    qputenv("TMP", mDir.path().toUtf8());
    std::fflush(stderr);
    mErrorAnterior = dup(STDERR_FILENO);
    const int archivo = open(QFile::encodeName(mDir.filePath("stderr")).constData(),
                             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(archivo, STDERR_FILENO);
    close(archivo);
}

FallasAvisadas::~FallasAvisadas() {
    std::fflush(stderr);
    dup2(mErrorAnterior, STDERR_FILENO);
    close(mErrorAnterior);
    mHabiaTemp ? qputenv("TEMP", mTemp) : qunsetenv("TEMP");
    mHabiaTmp ? qputenv("TMP", mTmp) : qunsetenv("TMP");
}

QString FallasAvisadas::salidaError() const {
    std::fflush(stderr);
    return leer(mDir.filePath("stderr"));
}

QString FallasAvisadas::logTemporal() const {
    return leer(mDir.filePath(QStringLiteral("verificador-%1/TLERR.LOG").arg(geteuid())));
}
