#include "ui/kiosk/AvisosKiosco.h"

#include "core/screen/TratamientoVerificador.h"
#include "ui/common/OperadorVentana.h"
#include "ui/kiosk/FrmVerificador.h"

AvisosKiosco::AvisosKiosco(FrmVerificador& ventana)
    : mOperador(dynamic_cast<OperadorVentana*>(&operador())) {
    if (!mOperador)
        return;
    mOperador->setDestinoTeclas(
        [&ventana](QKeyEvent* evento) { ventana.TeclearBajoAviso(evento); });
    mOperador->setAlResponderSolo([](const QString& titulo, int respuesta) {
        TratamientoVerificador::Traza(QStringLiteral("Aviso sin respuesta: ") + titulo +
                                      QStringLiteral(" Respondió : ") +
                                      TratamientoVerificador::TextoRespuesta(respuesta));
    });
}

AvisosKiosco::~AvisosKiosco() {
    if (!mOperador)
        return;
    mOperador->setDestinoTeclas({});
    mOperador->setAlResponderSolo({});
}
