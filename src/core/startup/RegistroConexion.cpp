#include "core/startup/RegistroConexion.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Operador.h"
#include "core/common/Rutas.h"
#include "core/db/DB_Dll.h"
#include "core/db/TextoServidor.h"
#include "core/db/TratamientoErrores.h"
#include "core/startup/GlobalesInicio.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Errors the action passes over: closing what is not open, and the service-already-running
// family.
bool errorIgnorado(long numero) {
    return numero == 3704 || numero == 1056 || numero == -2147023840 || numero == 440 ||
           numero == 20480;
}

// A box's text trimmed; a box emptied by it shows its placeholder, as the dialog's boxes do.
QString recortada(const QString& texto, const QString& inicial) {
    const QString recortado = texto.trimmed();
    return recortado != texto && recortado.isEmpty() ? inicial : recortado;
}

} // namespace

RegistroConexion::RegistroConexion(DB_Dll& sesion, QString rutaBases)
    : mSesion(sesion)
    , mRutaBases(std::move(rutaBases)) {}

QString RegistroConexion::ServidorConPuerto(const Cajas& cajas) {
    const QString servidor = cajas.servidor == cajas.servidorInicial ? QString() : cajas.servidor;
    return TextoServidor::ConPuerto(servidor, cajas.puertoElegido);
}

std::optional<RegistroBase> RegistroConexion::Buscar(const QString& nombre) const {
    std::optional<RegistroBase> encontrado;
    ArchivoBases archivo(mRutaBases);
    if (!archivo.existe())
        return encontrado;
    const QString buscado = nombre.trimmed();
    const auto terminar = [](const ErrorVerificador& error) {
        TratamientoErroresGlobal(error, -1, QStringLiteral("DatosBase"));
        return EjecutorPasos::Accion::Terminar;
    };
    EjecutorPasos::ejecutar({[&] {
                                archivo.cargar();
                                for (qsizetype i = 0; i < archivo.cantidad(); ++i) {
                                    const RegistroBase registro = archivo.registro(i);
                                    if (registro.nombre.trimmed() == buscado) {
                                        encontrado = registro;
                                        return;
                                    }
                                }
                            }},
                            terminar);
    return encontrado;
}

bool RegistroConexion::ExisteBaseDeDatos(const QString& servidor, const QString& baseDatos,
                                         const QString& usuario, const QString& clave,
                                         const QString& proveedor) {
    Conexion& conexion = mSesion.gCnn;
    try {
        if (conexion.State() == Conexion::adStateOpen)
            conexion.Close();
        conexion.Open(QStringLiteral("PROVIDER=") + proveedor + QStringLiteral(";Server=") +
                      servidor + QStringLiteral(";Database =") + baseDatos +
                      QStringLiteral(";UId=") + usuario + QStringLiteral(";Pwd=") + clave +
                      QLatin1Char(';'));
        conexion.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

RegistroConexion::Resultado RegistroConexion::Registrar(const Cajas& cajas) {
    Resultado r;
    r.cajas = cajas;
    Cajas& c = r.cajas;
    const QString nombre = ArchivoBases::NombreConexion(c.baseDatos, c.servidor);
    const auto registrar = [&] {
        ArchivoBases(mRutaBases)
            .RegistrarConexion(nombre, c.baseDatos, c.baseDatos, c.baseDatos, ServidorConPuerto(c));
        r.registrada = true;
    };
    // Steps 1-5 end the action when they fail; the helper, the closing and the list always run
    // to their end.
    const auto mostrar = [](const ErrorVerificador& error) {
        operador().mostrarMensaje(QStringLiteral("SQL Server start failed.  \rSQL-DMO error:  ") +
                                      (error.numero() >= 0 ? QStringLiteral(" ") : QString()) +
                                      QString::number(error.numero()) + QLatin1Char(' ') +
                                      error.descripcion(),
                                  Operador::SoloAceptar, TituloPrograma());
    };
    const auto hastaRegistrar = [&](const ErrorVerificador& error) {
        if (errorIgnorado(error.numero()))
            return EjecutorPasos::Accion::Seguir;
        mostrar(error);
        return EjecutorPasos::Accion::Terminar;
    };
    const auto despues = [&](const ErrorVerificador& error) {
        if (!errorIgnorado(error.numero()))
            mostrar(error);
        return EjecutorPasos::Accion::Seguir;
    };

    EjecutorPasos::ejecutar(
        {[&] {
             r.existente = Buscar(nombre);
             if (r.existente && !r.existente->servidor.trimmed().isEmpty()) {
                 operador().mostrarMensaje(
                     QStringLiteral("La conexion que intenta registrar ya existe "),
                     Operador::Informacion, QStringLiteral("Atencion"));
                 r.detenida = true;
             }
         },
         [&] {
             if (r.detenida)
                 return;
             const int puerto = int(ValorNumerico(c.puerto));
             r.puerto = QString::number(puerto == 0 ? 1433 : puerto);
             c.servidor = recortada(c.servidor, c.servidorInicial);
             c.usuario = c.usuario.trimmed();
             c.clave = c.clave.trimmed();
             c.baseDatos = recortada(c.baseDatos, c.baseDatosInicial);
         },
         [&] {
             if (r.detenida)
                 return;
             const QString base = c.baseDatos.toUpper();
             if (ExisteBaseDeDatos(ServidorConPuerto(c), base, base, base, DB_Dll::pSQLOLEDB()))
                 registrar();
         },
         [&] {
             if (r.detenida || r.registrada)
                 return;
             if (mSesion.gCnn.State() == Conexion::adStateOpen)
                 mSesion.gCnn.Close();
         },
         [&] {
             if (r.detenida || r.registrada)
                 return;
             mSesion.gServidor = ServidorConPuerto(c);
             mSesion.gDireccionServidor.clear();
             mSesion.gUsuario = c.usuario;
             mSesion.gUserPassWord = c.clave;
             mSesion.gDBName = c.baseDatos;
             mSesion.OpenServerADODB(false, 3, QString(), true, true);
             if (!mSesion.gOpenFlag) {
                 operador().mostrarMensaje(
                     QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + ServidorConPuerto(c) +
                         QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO "
                                        "Y PASSWORD INGRESADO"),
                     Operador::Informacion, QStringLiteral("AVISO AL OPERADOR"));
                 r.detenida = true;
                 return;
             }
             registrar();
         }},
        hastaRegistrar);
    if (r.detenida)
        return r;
    EjecutorPasos::ejecutar({[&] { IniciarOdbc(ServidorConPuerto(c), c.baseDatos); },
                             [&] {
                                 if (mSesion.gCnn.State() == Conexion::adStateOpen)
                                     mSesion.gCnn.Close();
                             }},
                            despues);
    return r;
}

void RegistroConexion::IniciarOdbc(const QString& servidor, const QString& baseDatos) const {
    // An optional helper of the store's; started directly with its one argument, no shell.
    for (const char* nombre : {"ODBC", "ODBC.exe"}) {
        const QFileInfo programa(ResolverArchivo(CarpetaPrograma() + QLatin1String(nombre)));
        if (!programa.isFile() || !programa.isExecutable())
            continue;
        QProcess::startDetached(programa.absoluteFilePath(),
                                {QStringLiteral("Server=") + servidor + QStringLiteral(";DB=") +
                                 baseDatos + QLatin1Char(';')},
                                CarpetaPrograma());
        return;
    }
}
