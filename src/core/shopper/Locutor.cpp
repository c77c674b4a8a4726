#include "core/shopper/Locutor.h"

#include "core/screen/TratamientoVerificador.h"
#include "core/shopper/ProcesoVoz.h"

#include <QRegularExpression>
#include <algorithm>

Locutor::Locutor(const AjustesVoz& ajustes, QObject* parent)
    : QObject(parent)
    , mAjustes(ajustes)
    , mProceso(new ProcesoVoz(mVivos)) {
    mHilo.setObjectName(QStringLiteral("Locutor"));
    mProceso->moveToThread(&mHilo);
    connect(mProceso, &ProcesoVoz::terminado, this, &Locutor::AlTerminar);
    connect(mProceso, &ProcesoVoz::cortado, this, &Locutor::cortado);
    mHilo.start();
}

Locutor::~Locutor() {
    QMetaObject::invokeMethod(mProceso, &ProcesoVoz::Apagar, Qt::BlockingQueuedConnection);
    mHilo.quit();
    mHilo.wait();
    delete mProceso;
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
    const int velocidad =
        std::clamp(ajustes.mVelocidad, AjustesVoz::kVelocidadMinima, AjustesVoz::kVelocidadMaxima);
    QStringList argumentos{QStringLiteral("-v"), AjustesVoz::Voz(ajustes.mVoz),
                           QStringLiteral("-s"), QString::number(velocidad),
                           QStringLiteral("-b"), QStringLiteral("1")};
    if (!rutaWav.isEmpty())
        argumentos << QStringLiteral("-w") << rutaWav;
    // One argument may not pass 128 KiB; no sentence of the kiosk comes near the cap.
    argumentos << QStringLiteral("--")
               << texto.left(kLargoMaximo).replace(kControl, QStringLiteral(" "));
    return argumentos;
}

void Locutor::Decir(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        Callar();
        return;
    }
    Iniciar(Argumentos(mAjustes, texto));
}

void Locutor::Grabar(const QString& texto, const QString& rutaWav) {
    Iniciar(Argumentos(mAjustes, texto, rutaWav));
}

void Locutor::Callar() {
    if (!mHablando)
        return;
    mHablando = false;
    ++mTurno;
    QMetaObject::invokeMethod(mProceso, &ProcesoVoz::Callar, Qt::QueuedConnection);
}

bool Locutor::Hablando() const {
    return mHablando;
}

int Locutor::ProgramasVivos() const {
    return mVivos.load();
}

void Locutor::Iniciar(const QStringList& argumentos) {
    // The thread kills the previous program before it starts this one.
    const quint64 turno = ++mTurno;
    mHablando = true;
    QMetaObject::invokeMethod(
        mProceso,
        [proceso = mProceso, turno, programa = mPrograma, argumentos]() {
            proceso->Iniciar(turno, programa, argumentos);
        },
        Qt::QueuedConnection);
}

void Locutor::AlTerminar(quint64 turno, bool completo, const QString& falla) {
    if (!falla.isEmpty())
        AvisarUnaVez(falla);
    if (turno != mTurno || !mHablando)
        return;
    mHablando = false;
    emit terminado(completo);
}

void Locutor::AvisarUnaVez(const QString& motivo) {
    if (mAvisado)
        return;
    mAvisado = true;
    TratamientoVerificador::Traza(QStringLiteral("Voz no disponible: ") + motivo);
}
