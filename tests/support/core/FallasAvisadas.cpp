#include "support/core/FallasAvisadas.h"

#include <QFile>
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
}

FallasAvisadas::~FallasAvisadas() {
    mHabiaTemp ? qputenv("TEMP", mTemp) : qunsetenv("TEMP");
    mHabiaTmp ? qputenv("TMP", mTmp) : qunsetenv("TMP");
}

QString FallasAvisadas::salidaError() const {
    return mError.leido();
}

QString FallasAvisadas::logTemporal() const {
    return leer(mDir.filePath(QStringLiteral("verificador-%1/TLERR.LOG").arg(geteuid())));
}
