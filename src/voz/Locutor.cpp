#include "voz/Locutor.h"

#include "presentation/TratamientoVerificador.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// A process that was cut short no longer reports to `locutor`, and is deleted once it ended;
// never waited for.
void Abandonar(QProcess* proceso, QObject* locutor) {
    proceso->disconnect(locutor);
    if (proceso->state() == QProcess::NotRunning) {
        proceso->deleteLater();
        return;
    }
    QObject::connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
    proceso->kill();
}

} // namespace

Locutor::Locutor(const AjustesVoz& ajustes, QObject* parent)
    : QObject(parent)
    , mAjustes(ajustes) {}

Locutor::~Locutor() {
    // Only on the way out: the processes were killed, so their end is at hand.
    Callar();
    for (QProcess* proceso : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        proceso->disconnect(this);
        if (proceso->state() != QProcess::NotRunning) {
            proceso->kill();
            proceso->waitForFinished(2000);
        }
    }
}

void Locutor::FijarAjustes(const AjustesVoz& ajustes) {
    mAjustes = ajustes;
}

void Locutor::FijarPrograma(const QString& programa) {
    mPrograma = programa;
}

QStringList Locutor::Argumentos(const AjustesVoz& ajustes, const QString& texto,
                                const QString& rutaWav) {
    static const QRegularExpression kControl(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    QStringList argumentos{
        QStringLiteral("-v"),
        AjustesVoz::Voz(ajustes.mVoz),
        QStringLiteral("-s"),
        QString::number(std::clamp(ajustes.mVelocidad, AjustesVoz::kVelocidadMinima,
                                   AjustesVoz::kVelocidadMaxima)),
        QStringLiteral("-b"),
        QStringLiteral("1")};
    if (!rutaWav.isEmpty())
        argumentos << QStringLiteral("-w") << rutaWav;
    argumentos << QStringLiteral("--") << QString(texto).replace(kControl, QStringLiteral(" "));
    return argumentos;
}

void Locutor::Decir(const QString& texto) {
    Callar();
    if (texto.trimmed().isEmpty())
        return;
    Iniciar(Argumentos(mAjustes, texto));
}

void Locutor::Grabar(const QString& texto, const QString& rutaWav) {
    Callar();
    Iniciar(Argumentos(mAjustes, texto, rutaWav));
}

void Locutor::Callar() {
    if (mProceso.isNull())
        return;
    QProcess* proceso = mProceso;
    mProceso.clear();
    Abandonar(proceso, this);
}

bool Locutor::Hablando() const {
    return !mProceso.isNull();
}

void Locutor::Iniciar(const QStringList& argumentos) {
    auto* proceso = new QProcess(this);
    proceso->setProgram(mPrograma);
    proceso->setArguments(argumentos);
    proceso->setStandardInputFile(QProcess::nullDevice());
    proceso->setStandardOutputFile(QProcess::nullDevice());
    // The error output is kept for the log (a few lines at most).
    connect(proceso, &QProcess::finished, this,
            [this, proceso](int codigo, QProcess::ExitStatus estado) {
                const bool completo = estado == QProcess::NormalExit && codigo == 0;
                if (!completo)
                    AvisarUnaVez(
                        QStringLiteral("%1 terminó con código %2. %3")
                            .arg(mPrograma)
                            .arg(estado == QProcess::NormalExit ? codigo : -1)
                            .arg(QString::fromUtf8(proceso->readAllStandardError()).simplified()));
                Terminar(proceso, completo);
            });
    connect(proceso, &QProcess::errorOccurred, this, [this, proceso](QProcess::ProcessError error) {
        // Only a failed start has no `finished` to follow.
        if (error != QProcess::FailedToStart)
            return;
        AvisarUnaVez(
            QStringLiteral("no se pudo iniciar %1. %2").arg(mPrograma, proceso->errorString()));
        Terminar(proceso, false);
    });
    mProceso = proceso;
    proceso->start();
}

void Locutor::Terminar(QProcess* proceso, bool completo) {
    if (mProceso == proceso)
        mProceso.clear();
    proceso->disconnect(this);
    proceso->deleteLater();
    // From the event loop: a failed start may be reported from inside start().
    QMetaObject::invokeMethod(
        this, [this, completo]() { emit terminado(completo); }, Qt::QueuedConnection);
}

void Locutor::AvisarUnaVez(const QString& motivo) {
    if (mAvisado)
        return;
    mAvisado = true;
    TratamientoVerificador::Traza(QStringLiteral("Voz no disponible: ") + motivo);
}
