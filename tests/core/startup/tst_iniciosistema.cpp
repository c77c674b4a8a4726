#include "EntornoInicio.h"
#include "EstadisticasPropias.h"

#include "core/common/Comun.h"
#include "core/common/Operador.h"
#include "core/db/Reconexion.h"
#include "core/lookup/AjustesPrecio.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/settings/Configuracion.h"
#include "core/startup/LineaComando.h"
#include "core/startup/SesionEstadisticas.h"
#include "support/core/FallasAvisadas.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/SalidaObservada.h"

#include <QFile>
#include <QScopeGuard>

namespace {

const QString kPrimerAviso =
    QStringLiteral("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
const QString kDemasiados = QStringLiteral(
    "Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas");
const QString kIncorrecta = QStringLiteral("Usuario o Clave incorrecta");

using Respuesta = DialogoGuionado::Respuesta;

// Runs the start-up; the exit code when it ended the program, nothing when it returned.
std::optional<int> iniciar(const QString& linea, QString& ConnString) {
    SalidaObservada salida;
    FijarLineaComando(linea);
    try {
        IniciarSistema(ConnString, 3);
    } catch (const ProgramaTerminado& fin) {
        return fin.codigo;
    }
    return std::nullopt;
}

std::optional<int> iniciar(const QString& linea) {
    QString ConnString;
    return iniciar(linea, ConnString);
}

// A scripted operator that runs `alPrimero` before it answers its first message.
class OperadorConAviso : public OperadorGuionado {
public:
    std::function<void()> alPrimero;
    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override {
        if (mensajes().isEmpty() && alPrimero)
            alPrimero();
        return OperadorGuionado::mostrarMensaje(texto, estilo, titulo);
    }
};

// The day's log of the program folder.
QString bitacoraDeHoy() {
    QFile archivo(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

QStringList textos(const OperadorGuionado& operador) {
    QStringList resultado;
    for (const OperadorGuionado::Mensaje& mensaje : operador.mensajes())
        resultado << mensaje.texto;
    return resultado;
}

} // namespace

class TstInicioSistema : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDemo> mBase;

    void prepararBase() {
        QFETCH(QString, plataforma);
        cerrarSesiones();
        mBase = crearBaseDemo(plataforma);
    }

    QStringList usuariosConAcceso(BaseDemo& base) {
        QStringList usuarios;
        for (const QStringList& fila :
             base.filas(QStringLiteral("SELECT Usuario FROM Control_Acceso")))
            usuarios << fila.first();
        return usuarios;
    }

    int intentosFallidos() {
        return mBase
            ->filas(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = "
                                   "'A' AND SYSTEMUSER = 'Intento de inicio de sesion fallido' "
                                   "AND IdComplemento = 0"))
            .first()
            .first()
            .toInt();
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("verificador")); }
    void cleanup() {
        cerrarSesiones();
        mBase.reset();
    }

    void ingresoDirecto_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave"); // "<base>": the database name
        QTest::addColumn<QString>("registrado");
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: clave correcta", p) << plataforma << "DEMO"
                                                   << "demo"
                                                   << "DEMO";
            QTest::addRow("%s: clave en mayusculas", p) << plataforma << "DEMO"
                                                        << "DEMO"
                                                        << "DEMO";
            QTest::addRow("%s: clave guardada", p) << plataforma << "SUPERVISOR"
                                                   << "<base>"
                                                   << "SUPERVISOR";
            QTest::addRow("%s: usuario como la base", p) << plataforma << "<base>"
                                                         << "cualquiera"
                                                         << "<BASE>";
        }
    }
    void ingresoDirecto() {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QString, registrado);
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        const QString base = mBase->baseDatos();
        usuario.replace(QLatin1String("<base>"), base);
        clave.replace(QLatin1String("<base>"), base);
        registrado.replace(QLatin1String("<BASE>"), base.toUpper());
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        CartelObservado cartel;

        QString ConnString;
        QCOMPARE(iniciar(mBase->lineaComandos(usuario, clave), ConnString), std::nullopt);

        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(dialogo.mostrados().isEmpty());
        QVERIFY(ConnString.isEmpty());
        DB_Dll& db = gDB();
        QVERIFY(db.gOpenFlag);
        QCOMPARE(db.gDBName, base);
        QCOMPARE(db.gUsuario, base);
        QCOMPARE(db.gUserPassWord, base);
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{registrado});
        QCOMPARE(intentosFallidos(), 0);
        // The statistics database's "TimeOut" (30 in the demo) is the session's time-out.
        QVERIFY(gDBEstadisticas().gOpenFlag);
        QCOMPARE(gTimeOutConsultas, qint16(30));
        QCOMPARE(db.gCnn.CommandTimeout(), 30);
        QCOMPARE(db.gCnn.IsolationLevel(), 256);
        QCOMPARE(gConexionReportes, TextoConexionReportes(base, base, base));
        QCOMPARE(ajustesConsultas().gRutaMascaraConsultas,
                 NormalizarRuta(qEnvironmentVariable("VERIFICADOR_CARPETA")) +
                     QStringLiteral("consultas.tlv"));
        QCOMPARE(QFileInfo(ajustesConsultas().gRutaMascaraConsultas).size(), 11 * 1202);
        QCOMPARE(cartel.titulo, QStringLiteral("Conectando Base de Datos"));
        QCOMPARE(cartel.lineas,
                 (QStringList{"Iniciando Aplicacion", "verificador", "Espere por favor"}));
        QVERIFY(!cartel.abierto);
    }

    void mascarasExistentesNoSeTocan_data() { columnaPlataforma(); }
    void mascarasExistentesNoSeTocan() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        OperadorGuionado operador;
        const QString ruta =
            NormalizarRuta(qEnvironmentVariable("VERIFICADOR_CARPETA")) + "consultas.tlv";
        {
            QFile archivo(ruta);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write("mascaras propias\r\n");
        }
        QCOMPARE(iniciar(mBase->lineaComandos(QStringLiteral("DEMO"), QStringLiteral("demo"))),
                 std::nullopt);
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll(), QByteArray("mascaras propias\r\n"));
    }

    void reintentos_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        // The operator's answers in the dialog, in order: user/password, "" user: cancel.
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<int>("salida");            // -1: start-up completes
        QTest::addColumn<QString>("claveMostrada"); // password box of the first retry
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: corrige al primer reintento", p)
                << plataforma << "DEMO"
                << "mala" << QStringList{"DEMO/demo"} << -1 << "mala";
            QTest::addRow("%s: corrige al tercer reintento", p)
                << plataforma << "DEMO"
                << "mala" << QStringList{"DEMO/x", "DEMO/y", "SUPERVISOR/molino2024"} << -1
                << "mala";
            QTest::addRow("%s: tres reintentos fallidos", p)
                << plataforma << "DEMO"
                << "mala" << QStringList{"DEMO/x", "DEMO/y", "DEMO/z"} << int(kSalidaInicioFallido)
                << "mala";
            QTest::addRow("%s: cancela", p)
                << plataforma << "DEMO"
                << "mala" << QStringList{""} << int(kSalidaInicioCancelado) << "mala";
            QTest::addRow("%s: cancela tras un fallo", p)
                << plataforma << "DEMO"
                << "mala" << QStringList{"DEMO/x", ""} << int(kSalidaInicioCancelado) << "mala";
            QTest::addRow("%s: clave guardada sin usuario", p)
                << plataforma << "NADIE"
                << "<base>" << QStringList{"DEMO/demo"} << -1 << "* *";
            QTest::addRow("%s: usuario de otro sistema", p)
                << plataforma << "AJENO"
                << "ajena" << QStringList{"AJENO/ajena", "CAJERO1/caja1"} << -1 << "ajena";
        }
    }
    void reintentos() {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QStringList, respuestas);
        QFETCH(int, salida);
        QFETCH(QString, claveMostrada);
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        mBase->ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES "
                                       "('AJENO', 'VUVOVO', %1)")
                            .arg(LiteralSql(CodificarTexto(QStringLiteral("ajena")))));
        clave.replace(QLatin1String("<base>"), mBase->baseDatos());
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        CartelObservado cartel;
        int fallidos = 0;
        QString ultimo;
        for (const QString& respuesta : respuestas) {
            const QStringList partes = respuesta.split(u'/');
            if (respuesta.isEmpty()) {
                dialogo.responder({false, {}, {}, {}, {}});
                break;
            }
            dialogo.responder({true, partes[0], partes[1], {}, {}});
            ultimo = partes[0];
            if (&respuesta != &respuestas.last() || salida != -1)
                ++fallidos;
        }

        const std::optional<int> fin = iniciar(mBase->lineaComandos(usuario, clave));

        QCOMPARE(fin.value_or(-1), salida);
        QVERIFY(!cartel.abierto);
        const DatosConexion& primero = dialogo.mostrados().first();
        QCOMPARE(primero.baseDatos, mBase->baseDatos());
        QCOMPARE(primero.servidor, NombreServidor(mBase->servidor()));
        QCOMPARE(primero.usuario, usuario);
        QCOMPARE(primero.clave, claveMostrada);
        QCOMPARE(primero.plataforma, 0);
        QStringList esperados{kPrimerAviso};
        for (int i = 0; i < fallidos; ++i)
            esperados << kIncorrecta;
        if (salida == kSalidaInicioFallido)
            esperados << kDemasiados;
        QCOMPARE(textos(operador), esperados);
        QCOMPARE(operador.mensajes().first().titulo, QStringLiteral("Atencion!"));
        QCOMPARE(operador.mensajes().first().estilo, int(Operador::Critico));
        if (fallidos > 0) {
            QCOMPARE(operador.mensajes()[1].titulo, QStringLiteral("Atencion"));
            QCOMPARE(operador.mensajes()[1].estilo, int(Operador::Informacion));
        }
        QCOMPARE(intentosFallidos(), fallidos);
        QCOMPARE(usuariosConAcceso(*mBase), salida == -1 ? QStringList{ultimo} : QStringList{});
    }

    void reintentoConOtraBase_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("conUsuario");
        for (const QString& plataforma : plataformasDePrueba()) {
            QTest::addRow("%s: usuario en la linea", qPrintable(plataforma)) << plataforma << true;
            QTest::addRow("%s: sin usuario en la linea", qPrintable(plataforma))
                << plataforma << false;
        }
    }
    void reintentoConOtraBase() {
        QFETCH(bool, conUsuario);
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<BaseDemo> otra = mBase->otra();
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        QString linea = mBase->lineaComandos(conUsuario ? QStringLiteral("DEMO") : QString(),
                                             QStringLiteral("mala"));
        if (!conUsuario) // the session asks first for the connection
            dialogo.responder({true, QStringLiteral("DEMO"), QStringLiteral("mala"), {}, {}});
        // The retry: right credentials, another database (and its server).
        dialogo.responder({true, QStringLiteral("DEMO"), QStringLiteral("demo"), otra->baseDatos(),
                           otra->servidor()});
        if (!conUsuario) // the session asks again, filled with the new database
            dialogo.responder({true, QStringLiteral("DEMO"), QStringLiteral("demo"), {}, {}});

        QCOMPARE(iniciar(linea), std::nullopt);

        QCOMPARE(textos(operador), QStringList{kPrimerAviso});
        QCOMPARE(dialogo.mostrados().size(), conUsuario ? 1 : 3);
        if (!conUsuario) {
            QCOMPARE(dialogo.mostrados().last().baseDatos, otra->baseDatos());
            QCOMPARE(dialogo.mostrados().last().servidor, otra->servidor());
        }
        QCOMPARE(gDB().gDBName, otra->baseDatos());
        QVERIFY(gDB().gOpenFlag);
        QVERIFY(gDBEstadisticas().gOpenFlag);
        // The entry is recorded once, in the database finally used.
        QCOMPARE(usuariosConAcceso(*otra), QStringList{QStringLiteral("DEMO")});
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{});
    }

    void sinLineaDeComandos_data() { columnaPlataforma(); }
    void sinLineaDeComandos() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        dialogo.responder({true, QStringLiteral("DEMO"), QStringLiteral("demo"), mBase->baseDatos(),
                           mBase->servidor()});

        QCOMPARE(iniciar(QString()), std::nullopt);

        QCOMPARE(dialogo.mostrados().size(), 1);
        QCOMPARE(dialogo.mostrados().first().baseDatos, QString());
        QCOMPARE(dialogo.mostrados().first().plataforma, 0);
        QCOMPARE(gDB().gUsuario, mBase->baseDatos());
        QCOMPARE(gDB().gUserPassWord, mBase->baseDatos());
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{QStringLiteral("DEMO")});
        QVERIFY(operador.mensajes().isEmpty());
    }

    void sinLineaDeComandosCancelado_data() { columnaPlataforma(); }
    void sinLineaDeComandosCancelado() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        CartelObservado cartel;
        QCOMPARE(iniciar(QString()), std::optional<int>(kSalidaInicioFallido));
        QCOMPARE(dialogo.mostrados().size(), 1);
        QVERIFY(!gDB().gOpenFlag);
        QVERIFY(!cartel.abierto);
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{});
    }

    void conexionFallida_data() { columnaPlataforma(); }
    void conexionFallida() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::No);
        DialogoGuionado dialogo;
        CartelObservado cartel;
        const QString linea =
            QStringLiteral("@Server=%1; @DbName=%2_no_existe; @Usuario=DEMO; @Password=demo;")
                .arg(mBase->servidor(), mBase->baseDatos());
        QCOMPARE(iniciar(linea), std::optional<int>(kSalidaInicioFallido));
        QVERIFY(!gDB().gOpenFlag);
        QVERIFY(!cartel.abierto);
        QVERIFY(dialogo.mostrados().isEmpty());
        QVERIFY(!operador.mensajes().isEmpty());
    }

    void archivoDeMascarasImposible_data() { columnaPlataforma(); }
    void archivoDeMascarasImposible() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        // A link to a folder that does not exist: no file there, and none can be made.
        const QString ruta =
            NormalizarRuta(qEnvironmentVariable("VERIFICADOR_CARPETA")) + "consultas.tlv";
        QVERIFY(QFile::link(QStringLiteral("/no/existe/consultas.tlv"), ruta));
        OperadorGuionado operador;
        CartelObservado cartel;
        FallasAvisadas avisos;
        // The kiosk does not need the mask file: the start-up goes on, and says why the file
        // is missing where someone will look, with nobody asked anything.
        QCOMPARE(iniciar(mBase->lineaComandos(QStringLiteral("DEMO"), QStringLiteral("demo"))),
                 std::nullopt);
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(!cartel.abierto);
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{"DEMO"});
        const QString motivo = "No se pudo escribir el archivo " + ruta;
        QVERIFY2(avisos.salidaError().contains(motivo), qPrintable(avisos.salidaError()));
        QVERIFY2(avisos.logTemporal().contains("Rutina: - RegistrarMascarasConsultas Mensaje "
                                               "Ha ocurrido el Siguiente Error (75) " +
                                               motivo),
                 qPrintable(avisos.logTemporal()));
    }

    // A program folder that is missing is said at once; what can work without it goes on.
    void carpetaDelProgramaInexistente_data() { columnaPlataforma(); }
    void carpetaDelProgramaInexistente() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        const QByteArray anterior = qgetenv("VERIFICADOR_CARPETA");
        const QString carpeta = NormalizarRuta(QString::fromUtf8(anterior)) + "no-existe/";
        qputenv("VERIFICADOR_CARPETA", carpeta.toUtf8());
        OperadorGuionado operador;
        FallasAvisadas avisos;
        const std::optional<int> salida =
            iniciar(mBase->lineaComandos(QStringLiteral("DEMO"), QStringLiteral("demo")));
        qputenv("VERIFICADOR_CARPETA", anterior);
        QCOMPARE(salida, std::nullopt);
        const QString motivo = "La carpeta del programa " + carpeta + " no existe";
        QVERIFY2(avisos.salidaError().contains(motivo), qPrintable(avisos.salidaError()));
        QVERIFY2(avisos.logTemporal().contains(motivo), qPrintable(avisos.logTemporal()));
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{"DEMO"});
    }

    // A database password in a cn000pr.ini others may read is said at start-up, without the
    // password; the start-up goes on.
    void claveLegiblePorOtros_data() { columnaPlataforma(); }
    void claveLegiblePorOtros() {
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        const QString ini =
            NormalizarRuta(qEnvironmentVariable("VERIFICADOR_CARPETA")) + "cn000pr.ini";
        // The folder's own file, if any, comes back as it was.
        QFile archivo(ini);
        const bool habia = archivo.exists();
        QByteArray original;
        if (habia && archivo.open(QIODevice::ReadOnly)) {
            original = archivo.readAll();
            archivo.close();
        }
        const auto restaurar = qScopeGuard([&] {
            QFile::remove(ini);
            QFile copia(ini);
            if (habia && copia.open(QIODevice::WriteOnly))
                copia.write(original);
        });
        QVERIFY(archivo.open(QIODevice::Append));
        // Without UsuarioBase the password is not used: the connection is the ERP's own.
        archivo.write("\n[Verificador]\nClaveBase=s3creta\n");
        archivo.close();
        QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
        OperadorGuionado operador;
        FallasAvisadas avisos;
        const std::optional<int> salida =
            iniciar(mBase->lineaComandos(QStringLiteral("DEMO"), QStringLiteral("demo")));
        QCOMPARE(salida, std::nullopt);
        QCOMPARE(usuariosConAcceso(*mBase), QStringList{"DEMO"});
        const QString aviso = "El archivo " + ini + " guarda la contraseña de la base";
        QVERIFY2(avisos.salidaError().contains(aviso), qPrintable(avisos.salidaError()));
        QVERIFY(avisos.salidaError().contains("chmod 600 " + ini));
        QVERIFY2(avisos.logTemporal().contains(aviso), qPrintable(avisos.logTemporal()));
        QVERIFY(!avisos.salidaError().contains("s3creta"));
        QVERIFY(!avisos.logTemporal().contains("s3creta"));
    }

    void conexionSinVentanas_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("linea"); // "<servidor>", "<base>": the demo's
        QTest::addColumn<QString>("error"); // empty: connects
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: conecta", p) << plataforma << "@Server=<servidor>; @DbName=<base>;"
                                            << "";
            QTest::addRow("%s: sin servidor", p)
                << plataforma << "@DbName=<base>; @Usuario=DEMO;"
                << "Faltan los parámetros de conexión: indique @Server y @DbName.";
            QTest::addRow("%s: sin base", p)
                << plataforma << "@Server=<servidor>;"
                << "Faltan los parámetros de conexión: indique @Server y @DbName.";
            QTest::addRow("%s: base inexistente", p)
                << plataforma << "@Server=<servidor>; @DbName=<base>_no_existe;"
                << "No se pudo conectar a la base de datos <base>_no_existe en el servidor "
                   "<servidor>.";
        }
    }
    void conexionSinVentanas() {
        QFETCH(QString, linea);
        QFETCH(QString, error);
        prepararBase();
        if (QTest::currentTestFailed())
            return;
        for (QString* texto : {&linea, &error})
            texto->replace(QLatin1String("<servidor>"), mBase->servidor())
                .replace(QLatin1String("<base>"), mBase->baseDatos());
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        QString obtenido;
        QCOMPARE(ConectarSinVentanas(linea, obtenido), error.isEmpty());
        // The reason starts with the sentence; the driver's own words may follow.
        QVERIFY2(error.isEmpty() ? obtenido.isEmpty() : obtenido.startsWith(error),
                 qPrintable(obtenido));
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(dialogo.mostrados().isEmpty());
        QCOMPARE(gDB().gOpenFlag, error.isEmpty());
        if (error.isEmpty()) {
            QVERIFY(gDBEstadisticas().gOpenFlag);
            QCOMPARE(gDB().gCnn.CommandTimeout(), 30);
            // Only the start-up writes the lookup masks.
            QVERIFY(!QFileInfo::exists(ajustesConsultas().gRutaMascaraConsultas));
        }
    }

    void oracle() {
        cerrarSesiones();
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::No);
        DialogoGuionado dialogo;
        QString ConnString;
        const std::optional<int> fin =
            iniciar(QStringLiteral("@Server=#orasrv:1521; @DbName=ORCL; @Usuario=juan; "
                                   "@Password=Secreto_123;"),
                    ConnString);
        // No Oracle client here: the connect fails after filling the Oracle text.
        QCOMPARE(fin, std::optional<int>(kSalidaInicioFallido));
        QCOMPARE(ConnString, TextoConexionOracle(QStringLiteral("ORCL"), QStringLiteral("juan"),
                                                 QStringLiteral("Secreto_123")));
        QCOMPARE(gDB().gServidor, QStringLiteral("orasrv"));
        QCOMPARE(gDB().gDBName, QStringLiteral("ORCL"));
        for (const QString& texto : textos(operador))
            QVERIFY2(!texto.contains(QLatin1String("Secreto_123")), qPrintable(texto));
    }

    // The statistics database's TA_CONFIGURACION locked while the kiosk starts: the read of
    // "TimeOut" times out. Whatever the box is answered, nothing is written back; the run takes
    // 90 s, or the stored value when a retry reads it.
    void tiempoNoLeidoNoSeGraba_data() {
        QTest::addColumn<int>("respuesta"); // 0: nobody answers
        QTest::addColumn<bool>("liberar");  // the lock goes when the first box shows
        QTest::addColumn<int>("tiempo");
        QTest::newRow("anular") << int(Operador::Abortar) << true << 90;
        QTest::newRow("omitir") << int(Operador::Ignorar) << true << 90;
        QTest::newRow("reintentar") << int(Operador::Reintentar) << true << 30;
        QTest::newRow("nadie responde, el bloqueo se va") << 0 << true << 30;
        QTest::newRow("nadie responde, el bloqueo sigue") << 0 << false << 90;
    }
    void tiempoNoLeidoNoSeGraba() {
        QFETCH(int, respuesta);
        QFETCH(bool, liberar);
        QFETCH(int, tiempo);
        EstadisticasPropias base;
        if (!base.disponible())
            QSKIP("no PostgreSQL server script (run through make test)");
        base.ponerEstadisticas({QStringLiteral("TimeOut=30")});
        QSqlDatabase cerrojo = base.estadisticas();
        QVERIFY(cerrojo.transaction());
        EstadisticasPropias::ejecutar(
            cerrojo, QStringLiteral("LOCK TABLE TA_CONFIGURACION IN ACCESS EXCLUSIVE MODE"));
        OperadorConAviso operador;
        if (respuesta == 0)
            operador.setSinPersona(true);
        else
            operador.setRespuestaPorDefecto(respuesta);
        if (liberar)
            operador.alPrimero = [&] { QVERIFY(cerrojo.commit()); };
        gDBEstadisticas().gCnn.setCommandTimeout(1);
        AbrirEstadisticas();
        gDBEstadisticas().gCnn.setCommandTimeout(30);
        if (!liberar)
            QVERIFY(cerrojo.commit());
        QVERIFY(!operador.mensajes().isEmpty());
        QCOMPARE(gTimeOutConsultas, qint16(tiempo));
        QCOMPARE(base.filasEstadisticas(), QStringList{QStringLiteral("TimeOut=30")});
    }

    // Keys in another letter case on a PostgreSQL whose keys are varchar: the stored time-out
    // is read, a missing key is added once, and two starts add no row.
    void tiempoConClaveEnOtraLetra_data() {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<int>("tiempo");
        QTest::addColumn<QStringList>("despues");
        QTest::newRow("mayusculas") << QStringList{"TIMEOUT=30"} << 30 << QStringList{"TIMEOUT=30"};
        QTest::newRow("minusculas") << QStringList{"timeout=45"} << 45 << QStringList{"timeout=45"};
        QTest::newRow("cero") << QStringList{"TimeOut=0"} << 90 << QStringList{"TimeOut=0"};
        QTest::newRow("sin fila") << QStringList{} << 90 << QStringList{"TIMEOUT=0"};
    }
    void tiempoConClaveEnOtraLetra() {
        QFETCH(QStringList, filas);
        QFETCH(int, tiempo);
        QFETCH(QStringList, despues);
        EstadisticasPropias base;
        if (!base.disponible())
            QSKIP("no PostgreSQL server script (run through make test)");
        base.ponerEstadisticas(filas);
        OperadorGuionado operador;
        DialogoGuionado dialogo;
        CartelObservado cartel;
        for (int inicio = 0; inicio < 2; ++inicio) {
            QCOMPARE(iniciar(base.lineaComandos()), std::nullopt);
            QCOMPARE(gTimeOutConsultas, qint16(tiempo));
            QCOMPARE(base.filasEstadisticas(), despues);
        }
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
    }

    // TL_ESTADISTICAS refuses connections and its session is cut: no question, no outage, the
    // loss in the daily log under its own name, the ERP's scans go on; the session comes back
    // by itself once the database takes connections again.
    void estadisticasPerdidasNoDetienen() {
        EstadisticasPropias base;
        if (!base.disponible())
            QSKIP("no PostgreSQL server script (run through make test)");
        OperadorGuionado operador;
        // A question answered No would end the program.
        operador.setRespuestaPorDefecto(Operador::No);
        SalidaObservada salida;
        AbrirEstadisticas();
        QVERIFY(gDBEstadisticas().gOpenFlag);
        QSqlDatabase erp = base.erp();
        EstadisticasPropias::ejecutar(
            erp, "ALTER DATABASE \"TL_ESTADISTICAS\" WITH ALLOW_CONNECTIONS false");
        EstadisticasPropias::ejecutar(
            erp, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = "
                 "'TL_ESTADISTICAS'");

        QCOMPARE(LeerCfgTL(QStringLiteral("FTP_CODIGOCTA")), std::nullopt);
        // The advertising download connects it again first: refused, silently.
        AbrirEstadisticas();
        QCOMPARE(LeerCfgTL(QStringLiteral("FTP_CODIGOCTA")), std::nullopt);
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
        QVERIFY(!Reconexion::FueraDeServicio());
        QVERIFY2(bitacoraDeHoy().contains("Conexion perdida con la base de datos TL_ESTADISTICAS"),
                 qPrintable(bitacoraDeHoy()));
        QVERIFY(gDB().gOpenFlag);
        const QList<QStringList> codigos =
            FilasSql(erp, "SELECT CodigoBarra FROM V_MA_ARTICULOS WHERE CodigoBarra <> '' "
                          "ORDER BY IdArticulo LIMIT 1");
        QVERIFY(!codigos.isEmpty());
        QVERIFY(AtencionEscaneo()
                    .Atender(gDB(), AjustesPrecio::Leer(Cfg), codigos.first().first(), 0)
                    .encontrado());

        EstadisticasPropias::ejecutar(
            erp, "ALTER DATABASE \"TL_ESTADISTICAS\" WITH ALLOW_CONNECTIONS true");
        QTRY_VERIFY_WITH_TIMEOUT(gDBEstadisticas().gOpenFlag, 60000);
        QVERIFY(LeerCfgTL(QStringLiteral("TimeOut")).has_value());
        QVERIFY(operador.mensajes().isEmpty());
    }

    // A session that is asked about its loss names its own database, not the ERP's.
    void preguntaNombraLaBasePerdida() {
        EstadisticasPropias base;
        if (!base.disponible())
            QSKIP("no PostgreSQL server script (run through make test)");
        DB_Dll sesion;
        sesion.gServidor = gDB().gServidor;
        sesion.gDBName = sesion.gUsuario = QStringLiteral("TL_ESTADISTICAS");
        sesion.gUserPassWord = QStringLiteral("clave");
        sesion.OpenServerADODB(false, 3, QString(), true, false);
        QVERIFY(sesion.gOpenFlag);
        QSqlDatabase erp = base.erp();
        EstadisticasPropias::ejecutar(
            erp, "ALTER DATABASE \"TL_ESTADISTICAS\" WITH ALLOW_CONNECTIONS false");
        EstadisticasPropias::ejecutar(
            erp, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = "
                 "'TL_ESTADISTICAS'");
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::No);
        SalidaObservada salida;
        QString sentencia = QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION");
        Recordset filas;
        bool terminado = false;
        try {
            sesion.AbrirRecordset(sentencia, filas);
        } catch (const ProgramaTerminado&) {
            terminado = true;
        }
        EstadisticasPropias::ejecutar(
            erp, "ALTER DATABASE \"TL_ESTADISTICAS\" WITH ALLOW_CONNECTIONS true");
        QVERIFY(terminado);
        const QList<OperadorGuionado::Mensaje>& mensajes = operador.mensajes();
        QVERIFY(!mensajes.isEmpty());
        QCOMPARE(mensajes.last().titulo, QStringLiteral("AVISO AL OPERADOR"));
        QVERIFY2(mensajes.last().texto.contains("base de datos TL_ESTADISTICAS"),
                 qPrintable(mensajes.last().texto));
        QVERIFY(!mensajes.last().texto.contains(gDB().gDBName));
    }
};

PRUEBA_SIN_VENTANAS(TstInicioSistema)
#include "tst_iniciosistema.moc"
