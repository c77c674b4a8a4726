#include "core/shopper/ProcesoVoz.h"

#include <QProcess>

ProcesoVoz::ProcesoVoz(std::atomic<int>& vivos)
    : mVivos(vivos) {}

void ProcesoVoz::Iniciar(quint64 turno, const QString& programa, const QStringList& argumentos) {
    Callar();
    auto* proceso = new QProcess(this);
    ++mVivos;
    // Bound to the process itself: it stays when the process stops reporting here.
    connect(proceso, &QObject::destroyed, [&vivos = mVivos]() { --vivos; });
    proceso->setProgram(programa);
    proceso->setArguments(argumentos);
    proceso->setStandardInputFile(QProcess::nullDevice());
    proceso->setStandardOutputFile(QProcess::nullDevice());
    // The error output is kept for the log (a few lines at most).
    const auto terminar = [this, proceso, turno](bool completo, const QString& falla) {
        if (mActual == proceso)
            mActual = nullptr;
        proceso->disconnect(this);
        proceso->deleteLater();
        emit terminado(turno, completo, falla);
    };
    connect(
        proceso, &QProcess::finished, this,
        [proceso, programa, terminar](int codigo, QProcess::ExitStatus estado) {
            const bool completo = estado == QProcess::NormalExit && codigo == 0;
            terminar(
                completo,
                completo
                    ? QString()
                    : QStringLiteral("%1 terminó con código %2. %3")
                          .arg(programa)
                          .arg(estado == QProcess::NormalExit ? codigo : -1)
                          .arg(QString::fromUtf8(proceso->readAllStandardError()).simplified()));
        });
    connect(proceso, &QProcess::errorOccurred, this,
            [proceso, programa, terminar](QProcess::ProcessError error) {
                // Only a failed start has no `finished` to follow.
                if (error == QProcess::FailedToStart)
                    terminar(false, QStringLiteral("no se pudo iniciar %1. %2")
                                        .arg(programa, proceso->errorString()));
            });
    mActual = proceso;
    mTurnoActual = turno;
    proceso->start();
}

void ProcesoVoz::Callar() {
    if (mActual == nullptr)
        return;
    QProcess* proceso = mActual;
    mActual = nullptr;
    Abandonar(proceso, mTurnoActual);
}

void ProcesoVoz::Abandonar(QProcess* proceso, quint64 turno) {
    // It no longer reports; once ended it is deleted and said gone. Never waited for.
    proceso->disconnect(this);
    connect(proceso, &QObject::destroyed, this, [this, turno]() { emit cortado(turno); });
    if (proceso->state() == QProcess::NotRunning) {
        proceso->deleteLater();
        return;
    }
    connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
    proceso->kill();
}

void ProcesoVoz::Apagar() {
    mActual = nullptr;
    for (QProcess* proceso : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        proceso->disconnect(this);
        if (proceso->state() != QProcess::NotRunning) {
            proceso->kill();
            proceso->waitForFinished(2000);
        }
        delete proceso;
    }
}
