#include "app/Modos.h"

#include "app/ModoConsulta.h"
#include "app/ModoDemo.h"
#include "app/ModoInforme.h"
#include "app/ModoKiosco.h"
#include "core/settings/FormatoRegional.h"
#include "core/startup/GlobalesInicio.h"

int EjecutarModo(const OrdenPrograma& orden, const QString& lineaConexion) {
    // Prices in the store's format, not the session's (a service may start with LANG=C), read
    // from the program folder once it is known: the modes that run on a demo folder apply it
    // when they have switched to it.
    // The kiosk's own (unattended) applies it itself.
    if (orden.modo == OrdenPrograma::Modo::CrearDemo || orden.modo == OrdenPrograma::Modo::Informe)
        AplicarFormatoRegional();
    switch (orden.modo) {
    case OrdenPrograma::Modo::CrearDemo:
        return ModoCrearDemo(orden);
    case OrdenPrograma::Modo::Consulta:
        return ModoConsulta(orden, lineaConexion);
    case OrdenPrograma::Modo::Demo:
        return ModoDemo(orden);
    case OrdenPrograma::Modo::Informe:
        return ModoInforme(orden);
    case OrdenPrograma::Modo::Kiosco:
        break;
    }
    // Start-up reads this line, never the process's arguments, whose password is hidden.
    FijarLineaComando(lineaConexion);
    return EjecutarKiosco();
}

bool ModoSinPantalla(const OrdenPrograma& orden) {
    return orden.modo == OrdenPrograma::Modo::CrearDemo ||
           orden.modo == OrdenPrograma::Modo::Consulta ||
           orden.modo == OrdenPrograma::Modo::Informe;
}
