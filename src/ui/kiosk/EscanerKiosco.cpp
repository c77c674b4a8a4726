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
    if (!mEscaner->abrir()) {
        TratamientoVerificador::Traza(QStringLiteral("Escaner serie no disponible: %1: %2")
                                          .arg(ajuste->dispositivo, mEscaner->error()));
        mEscaner.reset();
        return;
    }
    connect(mEscaner.get(), &EscanerSerie::codigo, &ventana, &FrmVerificador::RecibirCodigo);
    connect(mEscaner.get(), &EscanerSerie::descartado, this, [](const QString& inicio) {
        TratamientoVerificador::Traza(
            QStringLiteral("Codigo demasiado largo del escaner serie, descartado: %1...")
                .arg(inicio));
    });
}

EscanerKiosco::~EscanerKiosco() = default;
