#include "ui/kiosk/EscanerKiosco.h"

#include "core/common/Comun.h"
#include "core/input/EscanerSerie.h"
#include "core/screen/TratamientoVerificador.h"
#include "ui/kiosk/FrmVerificador.h"

EscanerKiosco::EscanerKiosco(FrmVerificador& ventana)
    : QObject(&ventana) {
    QString error;
    const auto ajuste = EscanerSerie::Leer(AjusteEquipo(EscanerSerie::kClave), &error);
    if (!error.isEmpty())
        TratamientoVerificador::Traza(error);
    if (!ajuste)
        return;
    mEscaner = std::make_unique<EscanerSerie>(*ajuste);
    // Queued: the scanner's reading returns at once, so that the codes sent while one is on
    // display reach the screen then, as typed ones do, and not after the display.
    connect(mEscaner.get(), &EscanerSerie::codigo, &ventana, &FrmVerificador::RecibirCodigo,
            Qt::QueuedConnection);
    connect(mEscaner.get(), &EscanerSerie::descartado, this,
            [](const QString& texto) { TratamientoVerificador::Traza(texto); });
    connect(mEscaner.get(), &EscanerSerie::aviso, this, [this](const QString& texto) {
        // Gone (or away from the start) at warning, back at notice.
        TratamientoVerificador::Traza(texto, mEscaner->abierto() ? EcoBitacora::Prioridad::Nota
                                                                 : EcoBitacora::Prioridad::Aviso);
    });
    // Read once the screen can answer: the session is open and the settings read.
    connect(&ventana, &FrmVerificador::inicializada, this, [this] {
        if (!mEscaner->abierto())
            mEscaner->iniciar();
    });
}

EscanerKiosco::~EscanerKiosco() = default;
