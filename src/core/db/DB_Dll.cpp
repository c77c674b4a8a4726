#include "core/db/DB_Dll.h"

#include "core/fleet/MetricasKiosco.h"

#include "core/common/Comun.h"
#include "core/common/DialogoConexion.h"
#include "core/common/Operador.h"
#include "core/common/Rutas.h"
#include "core/db/MapaErrores.h"
#include "core/db/Reconexion.h"
#include "core/db/SentenciasSql.h"
#include "core/db/TextoServidor.h"
#include "core/db/TraduccionSql.h"
#include "core/db/TratamientoErrores.h"
#include "core/settings/ConfiguracionGeneral.h"
#include "core/startup/GlobalesInicio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <optional>

using namespace ErroresAdo;
using Accion = EjecutorPasos::Accion;

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;
const QString kCrLf = QStringLiteral("\r\n");
const QString kCr = QStringLiteral("\r");

} // namespace

DB_Dll& gDB() {
    static DB_Dll* sesion = new DB_Dll;
    return *sesion;
}

DB_Dll& gDBEstadisticas() {
    static DB_Dll* sesion = new DB_Dll;
    return *sesion;
}

// --- Connection ---------------------------------------------------------------------------

void DB_Dll::ArmarCadenaConexion() {
    if (TextoServidor::Leer(gServidor).plataforma == TextoServidor::Plataforma::Oracle) {
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + gDBName +
                      QStringLiteral(";User Id=") + gUsuario + QStringLiteral(";Password=") +
                      gUserPassWord + u';';
        return;
    }
    gConnString = QStringLiteral("PROVIDER=") + gDB().pSQLOLEDB() + u';' +
                  QStringLiteral("Server=") + gServidor + u';' + QStringLiteral("Database =") +
                  gDBName + u';' + QStringLiteral("UId=") + gUsuario + u';' +
                  QStringLiteral("Pwd=") + gUserPassWord + u';' + gExtended;
}

bool DB_Dll::PedirParametros() {
    DatosConexion datos;
    datos.baseDatos = gDBName;
    datos.servidor = gServidor;
    datos.usuario = gUsuarioSistema;
    datos.clave = gClaveSistema;
    datos.plataforma = 0;
    DialogoConexion* dialogo = dialogoConexion();
    if (!dialogo || !dialogo->pedir(datos)) {
        gOpenFlag = false;
        return false;
    }
    gOpenFlag = true;
    gDBName = datos.baseDatos;
    // The server name shown unchanged keeps the port it came with.
    if (datos.servidor.compare(gServidor, Qt::CaseInsensitive) != 0)
        gDireccionServidor.clear();
    gServidor = datos.servidor;
    // The database login is the database name (the ERP's convention); the user and password
    // boxes are the ERP user's, validated at start-up.
    gUsuario = datos.baseDatos;
    gUserPassWord = datos.baseDatos;
    gUsuarioSistema = datos.usuario;
    gClaveSistema = datos.clave;
    switch (datos.plataforma) {
    case 0:
        gProveedor = QStringLiteral("SQLOLEDB");
        break;
    case 1:
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        if (TextoServidor::Leer(gServidor).plataforma != TextoServidor::Plataforma::Oracle)
            gServidor += u'#';
        break;
    case 2:
        gProveedor = QStringLiteral("SQLOLEDB");
        gServidor = QStringLiteral("sqlite");
        break;
    default:
        gProveedor = QStringLiteral("SQLOLEDB");
        if (TextoServidor::Leer(gServidor).plataforma != TextoServidor::Plataforma::PostgreSQL)
            gServidor = QStringLiteral("pg:") + gServidor.trimmed();
        break;
    }
    return true;
}

QString DB_Dll::TextoErrorConexion(const ErrorConexion& e) const {
    return QStringLiteral(" Estado de Sql: ") + e.SQLState + kCr +
           QStringLiteral("Numero de Error: ") + QString::number(e.Number) + kCr +
           QStringLiteral("Descripcion: ") + e.Description + kCr +
           QStringLiteral("Codigo Nativo: ") + QString::number(e.NativeError) + kCr + kCrLf +
           QStringLiteral("Nombre de Proceso: ") + NombreEjecutable() + kCr + kCrLf + kCrLf +
           QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + kCrLf +
           QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el "
                          "nombre de la instancia, por ejemplo : ") +
           gDB().gServidor + QStringLiteral("\\BRIONET") + kCrLf +
           QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") + gDB().gUsuario +
           QStringLiteral(" existe") + kCrLf + kCrLf + kCrLf +
           QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString,
                             bool ValidaAdmin, bool MuestraError) {
    bool yaReintentado = false;
    bool terminado = false;
    gOpenFlag = true;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            if (gProveedor.trimmed().isEmpty())
                gProveedor = QStringLiteral("SQLOLEDB");
        },
        [&] {
            if (ConnString.trimmed().isEmpty())
                ArmarCadenaConexion();
            else
                gConnString = ConnString;
        },
        [&] {
            if (!PideParametrosSQL)
                return;
            if (!PedirParametros()) {
                terminado = true;
                return;
            }
            ArmarCadenaConexion();
        },
        [&] {
            if (terminado)
                return;
            gCnn.CursorLocation = lCursor;
            // A SQLite database named without a folder lies beside the main one.
            if (this != &gDB() && gDB().gCnn.State() == Conexion::adStateOpen)
                gCnn.setCarpetaBase(QFileInfo(gDB().gCnn.ArchivoSqlite()).path());
            gCnn.setDireccionServidor(gDireccionServidor);
            gCnn.Open(gConnString, QString(), QString(), -1);
        },
        [&] {
            if (terminado)
                return;
            if (!ValidaAdmin) {
                gEsAdmin = true;
                terminado = true;
            }
        },
        [&] {
            if (terminado || gDBName.trimmed().isEmpty())
                return;
            gCnn.setDefaultDatabase(gDBName);
            if (!gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS")))
                return;
            if (!MuestraError) {
                gEsAdmin = true;
                return;
            }
            gEsAdmin =
                ValorNumerico(DatosTabla(QStringLiteral("ta_usuarios"), gUsuarioSistema,
                                         QStringLiteral("Administrador"), QStringLiteral("nombre"),
                                         8, QString(), true, false)) == 1;
        },
    };
    auto yaAbierta = [&](const ErrorVerificador& error) {
        if (error.numero() != kYaAbierto || yaReintentado)
            return false;
        yaReintentado = true;
        try {
            gCnn.Close();
        } catch (const ErrorVerificador&) {
        }
        return true;
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        if (!MuestraError) {
            if (yaAbierta(error))
                return Accion::Repetir;
            gOpenFlag = false;
            return Accion::Terminar;
        }
        if (!gCnn.Errors.isEmpty()) {
            const ErrorConexion primero = gCnn.Errors.first();
            // A server away: the shoppers see the out-of-service screen and the box is for the
            // operator over it, as when a session is lost later. The screen is up before the box
            // goes, so a key typed as the box answers itself always has a window to go to.
            std::optional<Reconexion::Interrupcion> fuera;
            if (ServidorAusente(primero))
                fuera.emplace();
            const int respuesta = operador().mostrarMensaje(
                TextoErrorConexion(primero), Operador::SiNo | int(Operador::Critico),
                QStringLiteral(" Error de Conexion a Base de Datos"));
            if (respuesta != Operador::Si) {
                gOpenFlag = false;
                return Accion::Terminar;
            }
            gCnn.Errors.clear();
            if (operador().sinRespuesta() && ServidorAusente(primero) &&
                gCnn.State() != Conexion::adStateOpen)
                return EsperarServidor(primero.Description) ? Accion::Seguir : Accion::Repetir;
            if (!PedirParametros())
                return Accion::Terminar;
            ArmarCadenaConexion();
            return Accion::Repetir;
        }
        if (yaAbierta(error))
            return Accion::Repetir;
        operador().mostrarMensaje(error.descripcion(), Operador::SoloAceptar, NombreEjecutable());
        return Accion::Terminar;
    });
    // Whatever was answered, the session is open only when its connection is.
    if (gCnn.State() != Conexion::adStateOpen)
        gOpenFlag = false;
}

void DB_Dll::ReintentaConectar() {
    // The long time-out serves the reconnection only; the session's statements keep the one
    // the store configured, or a lock would hold the screen for minutes.
    const int configurado = gCnn.CommandTimeout();
    const QList<EjecutorPasos::Paso> pasos = {
        [&] { gOpenFlag = false; },
        [&] { gCnn.setCommandTimeout(Reconexion::kSegundosReconexion); },
        [&] { gCnn.Close(); },
        [&] { gCnn.Open(gCnn.ConnectionString(), gDB().gUsuario, gDB().gUserPassWord, -1); },
        [&] { gCnn.setCommandTimeout(configurado); },
        // Only an open connection is a reconnection: an answer that passed over the failed
        // open leaves the session closed.
        [&] {
            gOpenFlag = gCnn.State() == Conexion::adStateOpen;
            if (gOpenFlag)
                MetricasKiosco::global().reconexion();
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        if (error.numero() == kNoAbierto)
            return Accion::Seguir;
        gOpenFlag = false;
        if (error.numero() == kFallo || mSecundaria)
            return Accion::Terminar;
        return EjecutorPasos::segunCodigo(
            TratamientoErrores(error, -1, QStringLiteral("AbrirRecordset")));
    });
    if (gCnn.CommandTimeout() != configurado)
        gCnn.setCommandTimeout(configurado);
}

bool DB_Dll::PreguntarConexionPerdida() const {
    const QString texto =
        kCrLf + kCrLf + kCrLf + QStringLiteral("Se perdio la conexion con la base de datos ") +
        gDBName + kCrLf + QStringLiteral(" Servidor ") + gServidor + kCrLf + kCrLf +
        QStringLiteral("Elija SI para reintentar conectarse") + kCrLf +
        QStringLiteral("Elija NO para cerrar la aplicacion") + kCrLf + kCrLf + kCrLf;
    return operador().mostrarMensaje(texto, Operador::SiNo | int(Operador::Critico),
                                     QStringLiteral("AVISO AL OPERADOR")) == Operador::Si;
}

QString DB_Dll::MotivoPerdida() const {
    return gCnn.Errors.isEmpty() ? QString() : gCnn.Errors.first().Description;
}

void DB_Dll::PerderSecundaria(const QString& motivo) {
    gOpenFlag = false;
    Reconexion::AnotarPerdida(gDBName, gServidor, motivo);
    ReintentarEnSegundoPlano(0);
}

void DB_Dll::ReintentarEnSegundoPlano(int intento) {
    if (mReintentoPendiente || !QCoreApplication::instance())
        return;
    mReintentoPendiente = true;
    const std::weak_ptr<int> vida = mVida;
    QTimer::singleShot(Reconexion::Pausa(intento) * 1000, QCoreApplication::instance(),
                       [this, vida, intento] {
                           if (vida.expired())
                               return;
                           mReintentoPendiente = false;
                           // Reopened meanwhile (the statistics set-up connects it again).
                           if (gOpenFlag)
                               return;
                           ReintentaConectar();
                           if (gOpenFlag)
                               Reconexion::AnotarRecuperacion(gDBName, gServidor);
                           else
                               ReintentarEnSegundoPlano(intento + 1);
                       });
}

bool DB_Dll::ServidorAusente(const ErrorConexion& error) {
    return error.Number == kFallo && (error.SQLState.startsWith(QLatin1String("08")) ||
                                      error.SQLState.startsWith(QLatin1String("57P0")));
}

bool DB_Dll::EsperarServidor(const QString& motivo) {
    Reconexion::AnotarAusenteAlIniciar(gDBName, gServidor, motivo);
    // The same connection text and login every time: waiting never tries another password.
    Reconexion::HastaReconectar([this] {
        try {
            gCnn.Open(gConnString, QString(), QString(), -1);
            return true;
        } catch (const ErrorVerificador&) {
            // Any other failure than an absent server is for the operator's box again.
            const bool ausente = !gCnn.Errors.isEmpty() && ServidorAusente(gCnn.Errors.first());
            if (ausente)
                gCnn.Errors.clear();
            return !ausente;
        }
    });
    const bool abierta = gCnn.State() == Conexion::adStateOpen;
    if (abierta)
        Reconexion::AnotarRecuperacion(gDBName, gServidor);
    return abierta;
}

void DB_Dll::ReconectarOTerminar(int contador, const QString& motivo) {
    Reconexion::AnotarPerdida(gDBName, gServidor, motivo);
    Reconexion::Recuperar(
        contador,
        [this] {
            ReintentaConectar();
            return gOpenFlag;
        },
        [this] { return PreguntarConexionPerdida(); });
    Reconexion::AnotarRecuperacion(gDBName, gServidor);
}

// --- Statements and recordsets ------------------------------------------------------------

bool DB_Dll::EsOracle() const {
    return gCnn.ConnectionString().indexOf(QLatin1String("ORACLE"), 0, CI) > 0;
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, Recordset& LRCS, Conexion* Conexionactiva,
                            int CursorType, int LockType, int Options, bool ConvOracle) {
    AbrirConReconexion(SentenciaSQL, LRCS, ConvOracle, [&](const QString& fuente) {
        LRCS.Open(fuente, Conexionactiva ? *Conexionactiva : gCnn, CursorType, LockType, Options);
    });
}

void DB_Dll::AbrirRecordsetConValores(QString& SentenciaSQL, const QStringList& valores,
                                      Recordset& LRCS, int LockType, bool avisar) {
    AbrirConReconexion(
        SentenciaSQL, LRCS, true,
        [&](const QString& fuente) { LRCS.AbrirConValores(fuente, valores, gCnn, LockType); },
        avisar);
}

void DB_Dll::AbrirConReconexion(QString& SentenciaSQL, Recordset& LRCS, bool ConvOracle,
                                const std::function<void(const QString&)>& abrir, bool avisar) {
    // A recordset asks the operator after its first failed reconnection, and is not opened
    // again over a connection that came back.
    int contador = Reconexion::kPreguntarEnseguida;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] { CierraRecordset(LRCS); },
        [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
        [&] { abrir(EsOracle() && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL); },
        // Inside a group of reads (one scan) the events wait for its end, so that no
        // handler runs while the group holds its read transaction.
        [&] {
            if (!gCnn.EnLecturaAgrupada())
                QCoreApplication::processEvents();
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        const bool perdida = (error.numero() == kFallo || error.numero() == kConexionInvalida) &&
                             !gCnn.Errors.isEmpty();
        if (perdida) {
            const QString motivo = MotivoPerdida();
            ReintentaConectar();
            if (!gOpenFlag && mSecundaria) {
                PerderSecundaria(motivo);
                throw error;
            }
            if (!gOpenFlag) {
                ReconectarOTerminar(contador, motivo);
                return Accion::Repetir;
            }
            if (Reconexion::OtroIntento(contador))
                return Accion::Repetir;
        }
        if (!avisar)
            throw error;
        return EjecutorPasos::segunCodigo(
            TratamientoErrores(error, -1, QStringLiteral("AbrirRecordset")));
    });
}

void DB_Dll::CierraRecordset(Recordset& LrcsTemp) {
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            if (LrcsTemp.State() != Recordset::adStateClosed)
                LrcsTemp.Close();
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        if (error.numero() != kOperacionNoPermitida)
            return EjecutorPasos::segunCodigo(
                TratamientoErrores(error, -1, QStringLiteral("CierraRecordset")));
        try {
            LrcsTemp.CancelUpdate();
            if (LrcsTemp.State() != Recordset::adStateClosed)
                LrcsTemp.Close();
        } catch (const ErrorVerificador&) {
        }
        return Accion::Terminar;
    });
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, qint64& RecordsAffected, Recordset* LRCS) {
    auto contiene = [&](const char* texto) {
        return SentenciaSQL.contains(QLatin1String(texto), CI);
    };
    auto quitarAdmin = [&] { SentenciaSQL = TraduccionSql::QuitarAdmin(SentenciaSQL); };
    if (!(contiene("CREATE") && contiene("DROP"))) {
        quitarAdmin();
    } else if (contiene("DELETE")) {
        if (contiene("@ADMIN_"))
            quitarAdmin();
        else
            SentenciaSQL = SS_TSinonimos(SentenciaSQL);
    } else if (contiene("@ADMIN_")) {
        quitarAdmin();
    }
    const bool esTransaccion = contiene("TRANS");
    int contador = 0;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            if (gCnn.ConnectionString().contains(QLatin1String("ORACLE"), CI)) {
                EjecutaScriptOracle(SentenciaSQL, RecordsAffected);
                return;
            }
            qint64 afectados = 0;
            QSqlQuery filas = gCnn.Execute(SentenciaSQL, &afectados);
            RecordsAffected = afectados;
            if (LRCS)
                LRCS->Cargar(filas, gCnn);
        },
        [&] {
            const auto& errores = gCnn.Errors;
            if (!errores.isEmpty() && errores.size() <= 2 && !esTransaccion &&
                errores.first().NativeError == kNativoTruncado)
                gCnn.Errors.clear();
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador&) {
        if (gCnn.Errors.isEmpty() || esTransaccion)
            return Accion::Terminar;
        const long nativo = gCnn.Errors.first().NativeError;
        if (nativo == kNativoTruncado) {
            gCnn.Errors.clear();
            return Accion::Terminar;
        }
        if (nativo != kNativoRed)
            return Accion::Terminar;
        const QString motivo = MotivoPerdida();
        ReintentaConectar();
        if (!gOpenFlag) {
            ReconectarOTerminar(0, motivo);
            return Accion::Repetir;
        }
        return Reconexion::OtroIntento(contador) ? Accion::Repetir : Accion::Terminar;
    });
}

void DB_Dll::EjecutaScriptOracle(const QString& texto, qint64& RecordsAffected) {
    const QStringList sentencias =
        TraduccionSql::DividirScriptOracle(TraduccionSql::NormalizarScript(texto));
    for (const QString& sentencia : sentencias) {
        qint64 filas = 0;
        if (sentencia.compare(QLatin1String("SET TRANSACTION"), CI) == 0) {
            gCnn.BeginTrans();
        } else if (sentencia.compare(QLatin1String("COMMIT"), CI) == 0) {
            gCnn.CommitTrans();
        } else if (sentencia.compare(QLatin1String("ROLLBACK"), CI) == 0) {
            gCnn.RollbackTrans();
        } else {
            const QString oracle = TraduccionSql::FiltrarSentenciaOracle(ORACLE_Dicc(sentencia));
            if (!oracle.trimmed().isEmpty())
                gCnn.Execute(oracle, &filas);
        }
        RecordsAffected += filas;
    }
    if (gCnn.Errors.size() == 1 && gCnn.Errors.first().Number == 265929)
        gCnn.Errors.clear();
}

// --- Translation --------------------------------------------------------------------------

QString DB_Dll::ORACLE_Dicc(const QString& SentenciaSQL) const {
    return TraduccionSql::ORACLE_Dicc(SentenciaSQL, gConnString);
}

QString DB_Dll::SS_TSinonimos(const QString& SentenciaSQL) const {
    const QString programa = NombreEjecutable();
    const QString clave =
        QStringLiteral("%1%2%3").arg(int(gEsAdmin)).arg(int(gConfidencialidad)).arg(programa);
    // Statements with their values written in differ at each run: the memory stays small.
    constexpr qsizetype kMaximo = 256;
    if (clave != mClaveSinonimos || mSinonimos.size() >= kMaximo) {
        mSinonimos.clear();
        mClaveSinonimos = clave;
    }
    auto guardada = mSinonimos.constFind(SentenciaSQL);
    if (guardada == mSinonimos.constEnd())
        guardada = mSinonimos.insert(
            SentenciaSQL,
            TraduccionSql::SS_TSinonimos(SentenciaSQL, gEsAdmin, gConfidencialidad, programa));
    return *guardada;
}

// --- Lookups ------------------------------------------------------------------------------

// The lookups' own handler: a lost connection is reconnected and the step repeated; any
// other failure is shown in a plain box, without the error treatment or its log.
Accion DB_Dll::FalloDeConsulta(const ErrorVerificador& error, int& contador,
                               bool insisteAntesDePreguntar) {
    if (!gCnn.Errors.isEmpty() && gCnn.Errors.first().NativeError == kNativoRed) {
        const QString motivo = MotivoPerdida();
        ReintentaConectar();
        if (!gOpenFlag) {
            ReconectarOTerminar(
                insisteAntesDePreguntar ? contador : Reconexion::kPreguntarEnseguida, motivo);
            return Accion::Repetir;
        }
        if (Reconexion::OtroIntento(contador))
            return Accion::Repetir;
    }
    return EjecutorPasos::segunCodigo(operador().mostrarMensaje(
        error.descripcion(), Operador::AbortarReintentarIgnorar | int(Operador::Critico),
        QStringLiteral("Aviso al Operador")));
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                           Recordset* LRCS, int Tipodato, const QString& Condicion,
                           bool SoloLectura) {
    bool resultado = false;
    int contador = 0;
    QString s;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] { s = SentenciasSql::ExisteEnTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion); },
        [&] { s = SS_TSinonimos(s); },
        [&] {
            if (LRCS) {
                if (LRCS->State() != Recordset::adStateClosed)
                    LRCS->Close();
                LRCS->Open(s, gCnn,
                           SoloLectura ? int(Recordset::adOpenForwardOnly) : LRCS->CursorType,
                           SoloLectura ? int(Recordset::adLockReadOnly) : LRCS->LockType);
                resultado = !LRCS->Bof();
                return;
            }
            s = ORACLE_Dicc(s);
            Recordset propio;
            propio.Open(s, gCnn, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1);
            resultado = !propio.Bof();
            propio.Close();
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        return FalloDeConsulta(error, contador, false);
    });
    return resultado;
}

QVariant DB_Dll::DatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                            const QString& CampoDevuelto, const QString& Campo,
                            const QVariant& Tipodato, const QString& Condicion, bool UsaTrim,
                            bool IgnoraError) {
    QVariant resultado;
    int contador = 0;
    bool cerrada = false;
    QString s;
    Recordset rs;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            s = SentenciasSql::DatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim);
        },
        [&] { AbrirRecordset(s, rs, nullptr, 0, 1, -1, true); },
        [&] {
            if (!gOpenFlag)
                cerrada = true;
        },
        [&] {
            if (cerrada)
                return;
            resultado = !rs.Eof() ? ValorTexto(rs.Campo(CampoDevuelto)) : QString();
        },
        [&] { CierraRecordset(rs); },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        if (IgnoraError) {
            resultado = QString();
            return Accion::Terminar;
        }
        return FalloDeConsulta(error, contador, true);
    });
    if (cerrada)
        return QVariant();
    return resultado;
}

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool resultado = false;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            const QStringList tablas = gCnn.Tablas();
            for (const QString& tabla : tablas) {
                if (tabla.trimmed().compare(Tabla.trimmed(), CI) == 0) {
                    resultado = true;
                    return;
                }
            }
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        return EjecutorPasos::segunCodigo(
            TratamientoErrores(error, -1, QStringLiteral("VerificaCampos")));
    });
    return resultado;
}

QVariant DB_Dll::SQLValue(const QVariant& Valor, const QString& Delimitador) const {
    return SentenciasSql::Valor(Valor, Delimitador);
}

// --- Error treatment ----------------------------------------------------------------------

int DB_Dll::TratamientoErrores(const ErrorVerificador& CodErr, int Botones, const QString& Rutina) {
    const QString ruta =
        gLogErr.isEmpty() ? CarpetaPrograma() + QStringLiteral("TLERR.LOG") : gLogErr;
    return MostrarYRegistrarError(CodErr, Botones, Rutina,
                                  QStringLiteral(" Aviso al operador!!! - 5 "), ruta, false);
}
