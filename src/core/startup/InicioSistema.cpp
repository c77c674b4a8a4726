#include "core/startup/InicioSistema.h"

#include "core/common/CartelProgreso.h"
#include "core/common/Comun.h"
#include "core/common/DialogoConexion.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Operador.h"
#include "core/common/Reloj.h"
#include "core/common/Rutas.h"
#include "core/common/SalidaPrograma.h"
#include "core/db/DB_Dll.h"
#include "core/db/TratamientoErrores.h"
#include "core/service/RetencionBitacoras.h"
#include "core/settings/ClaveExpuesta.h"
#include "core/settings/Configuracion.h"
#include "core/settings/ConfiguracionGeneral.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/LineaComando.h"
#include "core/startup/MascarasConsultas.h"
#include "core/startup/RegistroAcceso.h"
#include "core/startup/SesionEstadisticas.h"
#include "core/startup/ValidacionUsuario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kIntentosLogin = 3;
// The isolation level of the ERP's programs: read uncommitted.
constexpr int kLecturaSinConfirmar = 256;
constexpr long kLlamadaInvalida = 5;
constexpr long kSinPermiso = 75;
constexpr long kCarpetaInexistente = 76;

// The connection values that start-up keeps while it runs.
struct ValoresConexion {
    QString servidor;
    QString baseDatos;
    QString usuario;
    QString clave;
};

// The database login and its password are both the database name; the command-line
// user and password belong to the ERP user, validated later.
void asignarSesion(const ValoresConexion& conexion) {
    DB_Dll& db = gDB();
    db.gUsuario = conexion.baseDatos;
    db.gDBName = conexion.baseDatos;
    db.gUserPassWord = conexion.baseDatos;
    db.gServidor = NombreServidor(conexion.servidor);
    db.gDireccionServidor = conexion.servidor;
}

// What the main session was opened with. The connection dialog's "Registrar" tests and
// registers connections on the main session: it replaces these values and closes it.
struct ValoresSesion {
    QString servidor;
    QString baseDatos;
    QString usuario;
    QString clave;
    QString proveedor;
    QString direccion;

    static ValoresSesion de(const DB_Dll& db) {
        return {db.gServidor,     db.gDBName,    db.gUsuario,
                db.gUserPassWord, db.gProveedor, db.gDireccionServidor};
    }
    void devolver(DB_Dll& db) const {
        db.gServidor = servidor;
        db.gDBName = baseDatos;
        db.gUsuario = usuario;
        db.gUserPassWord = clave;
        db.gProveedor = proveedor;
        db.gDireccionServidor = direccion;
    }
};

// The Oracle mark: the server text loses its "#" and an empty connection text becomes the
// Oracle one.
void aplicarOracle(const LineaComando& linea, ValoresConexion& conexion, QString& ConnString) {
    if (!linea.esOracle())
        return;
    conexion.servidor = linea.servidorSinMarca();
    if (ConnString.isEmpty())
        ConnString = TextoConexionOracle(conexion.baseDatos, conexion.usuario, conexion.clave);
}

// What follows a successful connect: the statistics session and its time-out, the session's
// settings, the report and lookup settings, the mask file and the ERP-wide settings.
void prepararSesion(const QString& carpeta, bool escribirMascaras) {
    DB_Dll& db = gDB();
    AbrirEstadisticas();
    db.gCnn.setCommandTimeout(gTimeOutConsultas);
    db.gCnn.setIsolationLevel(kLecturaSinConfirmar);
    if (db.gDBName.isEmpty())
        return;
    gConexionReportes = TextoConexionReportes(db.gDBName, db.gUsuario, db.gUserPassWord);
    db.gCnn.setDefaultDatabase(db.gDBName);
    AjustesConsultas& consultas = ajustesConsultas();
    consultas.gConnString = db.gConnString;
    consultas.gUsarMascarasConsultas = true;
    consultas.gRutaMascaraConsultas = carpeta + QStringLiteral("consultas.tlv");
    // The kiosk never reads the mask file: one that cannot be written is reported and the
    // start-up goes on without it.
    if (escribirMascaras && !QFileInfo::exists(consultas.gRutaMascaraConsultas)) {
        try {
            RegistrarMascarasConsultas();
        } catch (const ErrorVerificador& falla) {
            AvisarFalla(falla, QStringLiteral("RegistrarMascarasConsultas"));
        }
    }
    CargarConfiguracionGeneral(carpeta);
}

// Logs, pictures and the mask file live in the program folder: a folder that is missing or
// read-only is reported where someone will see it, and the start-up goes on.
void AvisarCarpetaInutil(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.isDir())
        AvisarFalla(ErrorVerificador(kCarpetaInexistente,
                                     QStringLiteral("La carpeta del programa %1 no existe")
                                         .arg(QDir::toNativeSeparators(carpeta))),
                    QStringLiteral("IniciarSistema"));
    else if (!info.isWritable())
        AvisarFalla(
            ErrorVerificador(kSinPermiso, QStringLiteral("No se puede escribir en la carpeta del "
                                                         "programa %1")
                                              .arg(QDir::toNativeSeparators(carpeta))),
            QStringLiteral("IniciarSistema"));
}

class Inicio {
public:
    Inicio(QString& ConnString, int lCursor)
        : mConnString(ConnString)
        , mCursor(lCursor) {}

    void ejecutar() {
        Paso paso = Cartel;
        while (paso != Terminado) {
            const Paso actual = paso;
            paso = Paso(actual + 1); // also after an ignored error
            EjecutorPasos::ejecutar({[&] { paso = ejecutarPaso(actual); }},
                                    [this](const ErrorVerificador& error) {
                                        if (error.numero() != kLlamadaInvalida) {
                                            // Nobody may be at the screen: say why.
                                            AvisarFalla(error, QStringLiteral("IniciarSistema"));
                                            terminar(kSalidaInicioFallido);
                                        }
                                        return EjecutorPasos::Accion::Seguir;
                                    });
        }
    }

private:
    enum Paso {
        Cartel,
        Carpeta,
        Ayuda,
        Linea,
        Leer,
        Sesion,
        Conectar,
        Conectado,
        Preparar,
        ClaveGuardada,
        Login,
        Reintento,
        Acceso,
        Fin,
        Terminado
    };

    [[noreturn]] void terminar(int codigo) {
        cartelProgreso().CartelCerrar();
        TerminarPrograma(codigo);
    }

    Paso ejecutarPaso(Paso paso) {
        DB_Dll& db = gDB();
        switch (paso) {
        case Cartel:
            cartelProgreso().CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
            cartelProgreso().CartelMostrar(QStringLiteral("Iniciando Aplicacion"),
                                           NombreEjecutable(), QStringLiteral("Espere por favor"));
            break;
        case Carpeta:
            mCarpeta = NormalizarRuta(CarpetaPrograma());
            AvisarCarpetaInutil(mCarpeta);
            ClaveExpuesta::Avisar();
            RetencionBitacoras::BorrarDiariosViejos(mCarpeta, reloj().ahora().date(),
                                                    RetencionBitacoras::DiasConservados());
            break;
        case Ayuda:
            if (QCoreApplication::instance())
                QCoreApplication::instance()->setProperty(
                    "ArchivoAyuda", mCarpeta + QStringLiteral("htmlhelp/brionetplus.chm"));
            break;
        case Linea:
            mLineaComando = LineaComandoProceso();
            break;
        case Leer: {
            const LineaComando linea = LineaComando::leer(mLineaComando);
            mConexion = {linea.servidor, linea.baseDatos, linea.usuario, linea.clave};
            gParametroAdicional = linea.parametroAdicional;
            gUsuarioSistema = linea.usuarioSistema;
            gClaveSistema = linea.claveSistema;
            aplicarOracle(linea, mConexion, mConnString);
            break;
        }
        case Sesion:
            asignarSesion(mConexion);
            break;
        case Conectar:
            db.OpenServerADODB(mConexion.usuario.trimmed().isEmpty() ||
                                   mConexion.servidor.trimmed().isEmpty(),
                               mCursor, mConnString, true, true);
            break;
        case Conectado:
            if (!db.gOpenFlag)
                terminar(kSalidaInicioFallido);
            break;
        case Preparar:
            prepararSesion(mCarpeta, true);
            break;
        case ClaveGuardada:
            LeerClaveGuardada();
            break;
        case Login:
            return ValidarUsuario(gUsuarioSistema, gClaveSistema) ? Acceso : Reintento;
        case Reintento:
            return reintentarLogin();
        case Acceso:
            RegistrarAcceso(QString());
            break;
        case Fin:
            cartelProgreso().CartelCerrar();
            break;
        case Terminado:
            break;
        }
        return Paso(paso + 1);
    }

    // The user is validated, and a failed attempt logged, on the session start-up opened:
    // whatever the dialog did to it (its "Registrar" closes it) or whatever else closed it,
    // it is put back and reopened. A session that cannot be reopened ends the start-up as a
    // failed connect does.
    void reabrirSesion(const ValoresSesion& abierta) {
        DB_Dll& db = gDB();
        abierta.devolver(db);
        if (db.gOpenFlag && db.gCnn.State() == Conexion::adStateOpen)
            return;
        db.OpenServerADODB(false, mCursor, mConnString, true, true);
        if (!db.gOpenFlag)
            terminar(kSalidaInicioFallido);
    }

    // The login retry through the connection dialog. Goes on to the access record when the
    // user is valid, or back to the session's values when the operator chose another
    // database or server.
    Paso reintentarLogin() {
        operador().mostrarMensaje(QStringLiteral("El usuario o clave en la base de datos es "
                                                 "incorrecto!\r\nIntentelo nuevamente"),
                                  int(Operador::SoloAceptar) | Operador::Critico,
                                  QStringLiteral("Atencion!"));
        const ValoresSesion abierta = ValoresSesion::de(gDB());
        for (int intento = 1; intento <= kIntentosLogin; ++intento) {
            DatosConexion datos;
            datos.baseDatos = abierta.baseDatos;
            datos.servidor = abierta.servidor;
            datos.usuario = gUsuarioSistema;
            datos.clave = gClaveSistema;
            datos.plataforma = 0;
            DialogoConexion* dialogo = dialogoConexion();
            if (!dialogo || !dialogo->pedir(datos))
                terminar(kSalidaInicioCancelado);
            gUsuarioSistema = datos.usuario;
            gClaveSistema = datos.clave;
            reabrirSesion(abierta);
            if (ValidarUsuario(gUsuarioSistema, gClaveSistema)) {
                if (datos.baseDatos.compare(abierta.baseDatos, Qt::CaseInsensitive) == 0 &&
                    datos.servidor.compare(abierta.servidor, Qt::CaseInsensitive) == 0)
                    return Acceso;
                mConexion.baseDatos = datos.baseDatos;
                // The same server name keeps the port it was given with.
                const bool mismoServidor =
                    datos.servidor.compare(abierta.servidor, Qt::CaseInsensitive) == 0 &&
                    !abierta.direccion.isEmpty();
                mConexion.servidor = mismoServidor ? abierta.direccion : datos.servidor;
                return Sesion;
            }
            operador().mostrarMensaje(QStringLiteral("Usuario o Clave incorrecta"),
                                      int(Operador::SoloAceptar) | Operador::Informacion,
                                      QStringLiteral("Atencion"));
            QString tipo, id, complemento = QStringLiteral("0"),
                              descripcion = QStringLiteral("Intento de inicio de sesion fallido"),
                              cuenta;
            RegistrarAccion(tipo, id, complemento, true, false, descripcion, cuenta, false);
        }
        operador().mostrarMensaje(QStringLiteral("Demasiados intentos para iniciar sesión!\r\n"
                                                 "Comuniquese con el administrador de sistemas"),
                                  int(Operador::SoloAceptar) | Operador::Critico,
                                  QStringLiteral("Atencion!"));
        terminar(kSalidaInicioFallido);
    }

    QString& mConnString;
    int mCursor;
    QString mCarpeta;
    QString mLineaComando;
    ValoresConexion mConexion;
};

} // namespace

void IniciarSistema(QString& ConnString, int lCursor) {
    Inicio(ConnString, lCursor).ejecutar();
}

bool ConectarSinVentanas(const QString& lineaComando, QString& error) {
    const LineaComando linea = LineaComando::leer(lineaComando);
    ValoresConexion conexion{linea.servidor, linea.baseDatos, linea.usuario, linea.clave};
    if (conexion.servidor.trimmed().isEmpty() || conexion.baseDatos.trimmed().isEmpty()) {
        error = QStringLiteral("Faltan los parámetros de conexión: indique @Server y @DbName.");
        return false;
    }
    gParametroAdicional = linea.parametroAdicional;
    gUsuarioSistema = linea.usuarioSistema;
    gClaveSistema = linea.claveSistema;
    QString ConnString;
    aplicarOracle(linea, conexion, ConnString);
    asignarSesion(conexion);
    DB_Dll& db = gDB();
    db.OpenServerADODB(false, 3, ConnString, true, false);
    if (!db.gOpenFlag) {
        error = QStringLiteral("No se pudo conectar a la base de datos %1 en el servidor %2.")
                    .arg(db.gDBName, db.gServidor);
        if (!db.gCnn.Errors.isEmpty())
            error += QLatin1Char(' ') + db.gCnn.Errors.first().Description;
        return false;
    }
    try {
        prepararSesion(NormalizarRuta(CarpetaPrograma()), false);
    } catch (const ErrorVerificador& falla) {
        error = falla.descripcion();
        return false;
    }
    return true;
}
