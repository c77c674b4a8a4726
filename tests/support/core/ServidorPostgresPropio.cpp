#include "support/core/ServidorPostgresPropio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>

ServidorPostgresPropio::ServidorPostgresPropio()
    : mScript(qEnvironmentVariable("VERIFICADOR_PG_SCRIPT")) {
    if (mScript.isEmpty())
        return;
    mCarpeta = QStringLiteral("/tmp/verificador-pg-%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QDateTime::currentMSecsSinceEpoch());
    QProcess proceso;
    proceso.start(mScript, {QStringLiteral("crear"), mCarpeta});
    if (!proceso.waitForFinished(120000) || proceso.exitStatus() != QProcess::NormalExit ||
        proceso.exitCode() != 0)
        return;
    const QStringList lineas = QString::fromUtf8(proceso.readAllStandardOutput()).split(u'\n');
    for (const QString& linea : lineas) {
        if (linea.startsWith(QLatin1String("VERIFICADOR_PG_PUERTO=")))
            mPuerto = linea.section(u'=', 1).trimmed();
    }
}

ServidorPostgresPropio::~ServidorPostgresPropio() {
    if (!mCarpeta.isEmpty())
        QProcess::execute(mScript, {QStringLiteral("borrar"), mCarpeta});
}

DemoPostgres::Servidor ServidorPostgresPropio::servidor() const {
    DemoPostgres::Servidor servidor;
    servidor.host = QStringLiteral("127.0.0.1");
    servidor.puerto = mPuerto.toInt();
    servidor.usuario = QStringLiteral("postgres");
    return servidor;
}

bool ServidorPostgresPropio::accion(const QString& nombre) const {
    return disponible() && QProcess::execute(mScript, {nombre, mCarpeta}) == 0;
}

bool ServidorPostgresPropio::parar() {
    if (!accion(QStringLiteral("parar")))
        return false;
    mParado = true;
    return true;
}

bool ServidorPostgresPropio::iniciar() {
    if (!accion(QStringLiteral("iniciar")))
        return false;
    mParado = false;
    return true;
}
