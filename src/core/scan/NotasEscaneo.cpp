#include "core/scan/NotasEscaneo.h"

#include "core/screen/TratamientoVerificador.h"

void NotasEscaneo::Anotar() const {
    for (const QString& linea : trazas)
        TratamientoVerificador::Traza(linea);
    // The ERP holds a price the kiosk cannot show: the store must mend it.
    for (const QString& linea : preciosNoUtilizables)
        TratamientoVerificador::Traza(linea, EcoBitacora::Prioridad::Aviso);
    for (const Falla& falla : fallas)
        TratamientoVerificador::SiempreSeguir(falla.rutina)(falla.error);
    // A setting that fails switched its detail off: said once, no box, scans go on.
    if (ajusteFallido)
        TratamientoVerificador::Anotar(*ajusteFallido, QStringLiteral("Detalle para el cliente. "));
}
