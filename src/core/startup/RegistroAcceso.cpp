#include "core/startup/RegistroAcceso.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Operador.h"
#include "core/common/Reloj.h"
#include "core/db/DB_Dll.h"
#include "core/db/TratamientoErrores.h"
#include "core/lookup/Formatos.h"
#include "core/startup/AperturaSilenciosa.h"
#include "core/startup/CamposSentencia.h"
#include "core/startup/GlobalesInicio.h"

namespace {

const QChar kCR(u'\r');
const QLatin1String kCRLF("\r\n");

bool mismoNombre(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A step that runs only while the routine has not ended early.
EjecutorPasos::Paso mientras(const bool& seguir, std::function<void()> accion) {
    return [&seguir, accion = std::move(accion)] {
        if (seguir)
            accion();
    };
}

bool esMenuPrincipal() {
    return mismoNombre(NombreEjecutable(), QStringLiteral("CN000PR"));
}

// The task the user holds for the process in the ERP's menu, or the name the ERP's rules give
// when none is granted.
QString tareaDe(const QString& proceso) {
    DB_Dll& db = gDB();
    QString tarea;
    Recordset tareas;
    EjecutorPasos::ejecutar(
        {
            [&] {
                const QString sentencia =
                    QStringLiteral(
                        "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , "
                        "TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON "
                        "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = ") +
                    LiteralSql(gUsuarioSistema.trimmed()) +
                    QStringLiteral(") AND (TA_MENU.Proceso LIKE ") +
                    LiteralSql(QLatin1Char('%') + proceso + QLatin1Char('%')) + QLatin1Char(')');
                AbrirSinAviso(sentencia, tareas, Recordset::adOpenForwardOnly,
                              Recordset::adLockReadOnly);
            },
            [&] {
                if (tareas.State() == Recordset::adStateOpen && !tareas.Eof())
                    tarea = ValorTexto(tareas.Campo(QStringLiteral("Nombre")));
                else if (esMenuPrincipal())
                    tarea = QStringLiteral("Menu Principal");
                else if (mismoNombre(db.gDBName, db.gUsuario) ||
                         mismoNombre(db.gUsuario, QStringLiteral("SUPERVISOR TOLVANE MC")))
                    tarea = NombreEjecutable();
            },
            [&] { db.CierraRecordset(tareas); },
        },
        EjecutorPasos::saltarSilencioso());
    return tarea;
}

} // namespace

ProcesoDeFormulario ProcesoDe(const QString& formulario) {
    struct Fila {
        QStringList formularios;
        const char* proceso; // nullptr: the form name itself
        ProcesoDeFormulario::Regla regla;
    };
    static const QList<Fila> tabla = {
        {{"FS_V_MV_VENTAS", "FS_V_MV_VENTASh", "V_MV_VENTASPDVG", "V_MV_VENTASPDV"},
         "V_MV_VENTAS",
         ProcesoDeFormulario::ConTarea},
        {{"V_MV_VENTASPDVGEP"}, "V_MV_VENTASPDVG", ProcesoDeFormulario::ConTarea},
        {{"FS_V_MV_COMANDAH"}, "FS_V_MV_COMANDA", ProcesoDeFormulario::ConTarea},
        {{"EM_PLANILLAARTICULOS2"}, "EM_PLANILLAARTICULOS", ProcesoDeFormulario::ConTarea},
        {{"EM_PLANILLAEDITDATOS2"}, "EM_PLANILLAEDITDATOS", ProcesoDeFormulario::ConTarea},
        {{"V_MA_PRECIOS2"}, "V_MA_PRECIOS", ProcesoDeFormulario::ConTarea},
        {{"V_MA_ARTICULOS2"}, "V_MA_ARTICULOS", ProcesoDeFormulario::ConTarea},
        {{"UTLFISCALH"}, "UTLFISCAL", ProcesoDeFormulario::ConTarea},
        {{"EM_DBACUM"}, "Controlbaseap", ProcesoDeFormulario::ConTarea},
        {{"UtlFiscal", "Utl_CtrlFiscal", "Utl_CtrlFiscalh", "TIMERLIQUIDACION", "Interface_Art",
          "MA_AFdesANEW", "CONS_MV_ASIENTOS", "EM_DMD_InformeStock", "TLMAPA",
          "INTERFACERECEPMAESTROS"},
         nullptr,
         ProcesoDeFormulario::SinTarea},
        {{"EM_Backup"}, nullptr, ProcesoDeFormulario::NoRegistrar},
    };
    for (const Fila& fila : tabla) {
        if (fila.formularios.contains(formulario, Qt::CaseInsensitive))
            return {fila.proceso ? QString::fromLatin1(fila.proceso) : formulario, fila.regla};
    }
    return {formulario, ProcesoDeFormulario::ConTarea};
}

void RegistrarAcceso(const QString& formulario) {
    ProcesoDeFormulario proceso;
    QString tarea;
    bool registrar = true;
    EjecutorPasos::ejecutar(
        {
            [&] {
                if (gUsuarioSistema.isEmpty())
                    gUsuarioSistema = gDB().gUsuario;
                proceso = ProcesoDe(formulario.isEmpty() ? NombreEjecutable() : formulario);
                registrar = proceso.regla != ProcesoDeFormulario::NoRegistrar;
            },
            mientras(registrar,
                     [&] {
                         if (proceso.regla == ProcesoDeFormulario::ConTarea)
                             tarea = tareaDe(proceso.proceso);
                     }),
            mientras(registrar, [&] { registrar = !esMenuPrincipal(); }),
            mientras(registrar,
                     [&] {
                         const auto campo = [](const char* columna, QString valor,
                                               bool nuevaLista) {
                             AgregarCampo(QLatin1String(columna), valor, QStringLiteral("'"),
                                          nuevaLista);
                         };
                         campo("Maquina", NombreEquipo().toUpper().trimmed(), true);
                         campo("Usuario", gUsuarioSistema.toUpper().trimmed(), false);
                         campo("Formulario", proceso.proceso.toUpper().trimmed(), false);
                         campo("Tarea", tarea.toUpper().trimmed(), false);
                         campo("Ingreso",
                               reloj().ahora().toString(FormatoFecha() + QLatin1Char(' ') +
                                                        FormatoHora()),
                               false);
                         // The user's own variable: its apostrophes stay removed for the rest of
                         // the run.
                         AgregarCampo(QStringLiteral("NombreUsuario"), gUsuarioSistema,
                                      QStringLiteral("'"), false);
                     }),
            mientras(registrar,
                     [&] {
                         QStringList script{QString()};
                         ArmarSentencia(script, QStringLiteral("Control_Acceso"));
                         GActualizarDatoScript(script, true);
                     }),
        },
        EjecutorPasos::saltarSilencioso());
}

bool GActualizarDatoScript(const QStringList& script, bool mostrarMensaje) {
    DB_Dll& db = gDB();
    QString texto;
    bool fallo = false;
    bool seguir = true;
    long numeroError = 0;
    QString mensaje;
    const auto ejecutar = [&db](QString sentencia) {
        qint64 afectados = 0;
        db.EjecutaConsultaSQL(sentencia, afectados);
    };
    const bool completo = EjecutorPasos::ejecutar(
        {
            [&] {
                for (const QString& linea : script) {
                    if (!linea.trimmed().isEmpty())
                        texto += kCR + linea;
                }
                seguir = !texto.isEmpty();
            },
            mientras(
                seguir,
                [&] { texto = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR + texto + kCR; }),
            mientras(seguir,
                     [&] {
                         // Only the batch's own errors count: the collection keeps earlier ones.
                         db.gCnn.Errors.clear();
                         try {
                             ejecutar(texto);
                         } catch (const ErrorVerificador&) {
                             // The batch's own failure is read from the error collection below.
                         }
                     }),
            mientras(seguir,
                     [&] {
                         const QList<ErrorConexion> errores = db.gCnn.Errors;
                         if (errores.isEmpty())
                             return;
                         fallo = true;
                         numeroError = errores.first().NativeError;
                         const qsizetype lineas = errores.size() == 1 ? 1 : errores.size() - 1;
                         for (qsizetype i = 0; i < lineas; ++i)
                             mensaje += QString::number(errores[i].NativeError) +
                                        QStringLiteral(" : ") + errores[i].Description + kCRLF;
                         db.gCnn.Errors.clear();
                     }),
            mientras(seguir,
                     [&] {
                         if (!fallo)
                             return;
                         try {
                             ejecutar(QStringLiteral("ROLLBACK TRANSACTION"));
                         } catch (const ErrorVerificador&) {
                         }
                         RegistrarErrorAux(texto, numeroError, mensaje);
                         if (!mensaje.trimmed().isEmpty() && mostrarMensaje)
                             operador().mostrarMensaje(
                                 mensaje, int(Operador::SoloAceptar) | Operador::Critico,
                                 QStringLiteral("Aviso al Operador!"));
                     }),
            mientras(seguir,
                     [&] {
                         if (!fallo)
                             ejecutar(QStringLiteral("COMMIT TRANSACTION"));
                     }),
        },
        EjecutorPasos::segunRespuesta([](const ErrorVerificador& error) {
            return TratamientoErroresGlobal(error, -1, QStringLiteral("GActualizarDatoScript"));
        }));
    return completo && !fallo && !texto.isEmpty();
}

void RegistrarErrorAux(const QString& texto, long numeroError, const QString& mensaje) {
    DB_Dll& db = gDB();
    Recordset errores;
    const auto campo = [&errores](const char* columna, const QVariant& valor) {
        return [&errores, columna, valor] { errores.AsignarCampo(QLatin1String(columna), valor); };
    };
    const QString fecha = reloj().ahora().toString(FormatoFechaHora());
    EjecutorPasos::ejecutar(
        {
            [&] {
                AbrirSinAviso(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "),
                              errores, Recordset::adOpenDynamic, Recordset::adLockOptimistic);
            },
            [&] { errores.AddNew(); },
            campo("Proceso", NombreEjecutable()),
            campo("fecha", fecha),
            campo("error", qint64(numeroError)),
            campo("Descripcion", LimitarTexto(mensaje, 250)),
            campo("Sql", texto),
            campo("PC", NombreEquipo()),
            campo("Usuario", gUsuarioSistema),
            [&] { errores.Update(); },
            [&] { db.CierraRecordset(errores); },
        },
        EjecutorPasos::saltarSilencioso());
}
