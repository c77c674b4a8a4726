// The program's entry: the kiosk, and the command-line modes of the same executable.

#include "app/Modos.h"
#include "progress/Dll_Display.h"
#include "startup_ui/frmAcceso.h"
#include "ui_common/OperadorVentana.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (ModoSinPantalla(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verificador"));
    // Messages, the progress sign and the connection dialog are windows for the person at
    // the screen.
    OperadorVentana operadorVentana;
    instalarOperador(&operadorVentana);
    Dll_Display cartel;
    instalarCartelProgreso(&cartel);
    frmAcceso acceso;
    instalarDialogoConexion(&acceso);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    return EjecutarModo(argumentos);
}
