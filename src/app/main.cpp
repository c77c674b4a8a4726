// The program's entry: the kiosk, and the command-line modes of the same executable.

#include "app/Modos.h"
#include "core/service/EcoBitacora.h"
#include "core/startup/ConexionSecreta.h"
#include "core/startup/OrdenPrograma.h"
#include "ui/common/EntornoQt.h"
#include "ui/common/OperadorVentana.h"
#include "ui/progress/Dll_Display.h"
#include "ui/startup/frmAcceso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every client of the metrics endpoint, picture, log and database connection is an open file:
// the process takes all the system allows it (the soft limit up to the hard one), so that a
// flood of connections cannot starve the rest.
void AmpliarLimiteArchivos() {
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limite);
    }
}

// A file that reaches the process's size limit (ulimit -f) is a write that fails, said and
// handled where the file is written, not a death by SIGXFSZ with nothing said.
void LimiteDeTamanoComoError() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// Qt wants a private runtime folder and, run as root from a console or a service without a
// login session, warns on every command-line call that it made one itself: the same folder is
// made here, quietly.
void CarpetaDeEjecucion() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QByteArray carpeta = QFile::encodeName(QDir::tempPath()) + "/runtime-" +
                               QByteArray::number(qulonglong(::getuid()));
    if (::mkdir(carpeta.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat datos {};
    // Only a folder of this user's that nobody else can enter.
    if (::lstat(carpeta.constData(), &datos) == 0 && S_ISDIR(datos.st_mode) &&
        datos.st_uid == ::getuid() && (datos.st_mode & 077) == 0)
        qputenv("XDG_RUNTIME_DIR", carpeta);
}

void escribir(std::FILE* salida, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), salida);
}

} // namespace

int main(int argc, char* argv[]) {
    ProtegerMemoria();
    AmpliarLimiteArchivos();
    LimiteDeTamanoComoError();
    CarpetaDeEjecucion();
    // Read before any application object: --help, --version and usage errors need no display.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const auto leida = LeerOrden(argumentos);
    if (const auto* salida = std::get_if<SalidaInmediata>(&leida)) {
        escribir(salida->estado == 0 ? stdout : stderr, salida->texto);
        return salida->estado;
    }
    const OrdenPrograma& orden = std::get<OrdenPrograma>(leida);
    LineaConexion conexion;
    if (orden.modo == OrdenPrograma::Modo::Kiosco || orden.modo == OrdenPrograma::Modo::Consulta)
        conexion = ResolverLineaConexion(orden.marcas(), orden.archivoConexion);
    if (!conexion.error.isEmpty()) {
        escribir(stderr, conexion.error + QLatin1Char('\n'));
        return kEstadoUsoIncorrecto;
    }
    // The password is kept from here on; the process list shows "***".
    OcultarClaves(argc, argv);
    // Qt's own warnings (a driver's "Unable to free statement") reach the journal in the
    // form and with the priority of the kiosk's lines.
    EcoBitacora::InstalarManejadorQt();

    if (ModoSinPantalla(orden) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepararEntornoQt();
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
    return EjecutarModo(orden, conexion.texto);
}
