#include "EntornoInicio.h"

#include "core/common/Comun.h"
#include "core/startup/RegistroAcceso.h"
#include "core/startup/RegistroConexion.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

namespace {
const QDateTime kAhora(QDate(2024, 3, 9), QTime(7, 5, 42));
const QString kColumnasAcceso = QStringLiteral(
    "SELECT Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario FROM Control_Acceso");
} // namespace

class TstRegistroAcceso : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDemo> mBase;

    void conectar() {
        QFETCH(QString, plataforma);
        cerrarSesiones();
        mBase = crearBaseDemo(plataforma);
        QString error;
        QVERIFY2(ConectarSinVentanas(mBase->lineaComandos(QStringLiteral("DEMO"), {}), error),
                 qPrintable(error));
    }

    // Replaces Control_Acceso with one that refuses the user "BLOQUEADO".
    void rechazarBloqueado() {
        mBase->ejecutar(QStringLiteral("DROP TABLE Control_Acceso"));
        mBase->ejecutar(QStringLiteral(
            "CREATE TABLE Control_Acceso (Maquina VARCHAR(100), Usuario VARCHAR(100), "
            "Formulario VARCHAR(100), Tarea VARCHAR(100), Ingreso VARCHAR(20), "
            "NombreUsuario VARCHAR(100), CONSTRAINT CK_Usuario CHECK (Usuario <> 'BLOQUEADO'))"));
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("verificador")); }
    void cleanup() {
        QCoreApplication::setApplicationName(QStringLiteral("verificador"));
        cerrarSesiones();
        mBase.reset();
    }

    void procesoDeFormulario_data() {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("proceso");
        QTest::addColumn<int>("regla");
        const int con = ProcesoDeFormulario::ConTarea, sin = ProcesoDeFormulario::SinTarea,
                  nada = ProcesoDeFormulario::NoRegistrar;
        QTest::newRow("propio") << "verificador"
                                << "verificador" << con;
        QTest::newRow("ventas") << "FS_V_MV_VENTAS"
                                << "V_MV_VENTAS" << con;
        QTest::newRow("ventas h minuscula") << "fs_v_mv_ventash"
                                            << "V_MV_VENTAS" << con;
        QTest::newRow("pdvg") << "V_MV_VENTASPDVG"
                              << "V_MV_VENTAS" << con;
        QTest::newRow("pdv") << "V_MV_VENTASPDV"
                             << "V_MV_VENTAS" << con;
        QTest::newRow("pdvgep") << "V_MV_VENTASPDVGEP"
                                << "V_MV_VENTASPDVG" << con;
        QTest::newRow("comanda") << "FS_V_MV_COMANDAH"
                                 << "FS_V_MV_COMANDA" << con;
        QTest::newRow("planilla") << "EM_PLANILLAARTICULOS2"
                                  << "EM_PLANILLAARTICULOS" << con;
        QTest::newRow("edicion") << "EM_PLANILLAEDITDATOS2"
                                 << "EM_PLANILLAEDITDATOS" << con;
        QTest::newRow("precios") << "V_MA_PRECIOS2"
                                 << "V_MA_PRECIOS" << con;
        QTest::newRow("articulos") << "V_MA_ARTICULOS2"
                                   << "V_MA_ARTICULOS" << con;
        QTest::newRow("fiscal h") << "UTLFISCALH"
                                  << "UTLFISCAL" << con;
        QTest::newRow("acumulado") << "em_dbacum"
                                   << "Controlbaseap" << con;
        QTest::newRow("fiscal") << "UtlFiscal"
                                << "UtlFiscal" << sin;
        QTest::newRow("mapa minusculas") << "tlmapa"
                                         << "tlmapa" << sin;
        QTest::newRow("maestros") << "INTERFACERECEPMAESTROS"
                                  << "INTERFACERECEPMAESTROS" << sin;
        QTest::newRow("copia") << "EM_Backup"
                               << "EM_Backup" << nada;
        QTest::newRow("copia mayusculas") << "EM_BACKUP"
                                          << "EM_BACKUP" << nada;
    }
    void procesoDeFormulario() {
        QFETCH(QString, formulario);
        QFETCH(QString, proceso);
        QFETCH(int, regla);
        const ProcesoDeFormulario obtenido = ProcesoDe(formulario);
        QCOMPARE(obtenido.proceso, proceso);
        QCOMPARE(int(obtenido.regla), regla);
    }

    void filaDeAcceso_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("ejecutable");
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("usuario");
        // Expected Usuario, Formulario, Tarea, NombreUsuario ("<base>": the database name);
        // an empty list: no row.
        QTest::addColumn<QStringList>("fila");
        QTest::addColumn<QString>("usuarioDespues");
        const struct {
            const char* caso;
            const char* ejecutable;
            const char* formulario;
            const char* usuario;
            QStringList fila;
            const char* usuarioDespues;
        } casos[] = {
            {"tarea del menu",
             "verificador",
             "",
             "DEMO",
             {"DEMO", "VERIFICADOR", "VERIFICADOR DE PRECIOS", "DEMO"},
             "DEMO"},
            {"usuario en minusculas con blanco",
             "verificador",
             "",
             "demo ",
             {"DEMO", "VERIFICADOR", "VERIFICADOR DE PRECIOS", "demo "},
             "demo "},
            {"sin tarea toma el ejecutable",
             "verificador",
             "",
             "CAJERO1",
             {"CAJERO1", "VERIFICADOR", "VERIFICADOR", "CAJERO1"},
             "CAJERO1"},
            {"apostrofe quitado",
             "verificador",
             "",
             "O'Hara",
             {"OHARA", "VERIFICADOR", "VERIFICADOR", "OHara"},
             "OHara"},
            {"usuario vacio toma el de la sesion",
             "verificador",
             "",
             "",
             {"<BASE>", "VERIFICADOR", "VERIFICADOR", "<base>"},
             "<base>"},
            {"formulario de ventas",
             "verificador",
             "V_MV_VENTASPDV",
             "SUPERVISOR",
             {"SUPERVISOR", "V_MV_VENTAS", "VENTAS", "SUPERVISOR"},
             "SUPERVISOR"},
            {"formulario sin tarea",
             "verificador",
             "TLMAPA",
             "SUPERVISOR",
             {"SUPERVISOR", "TLMAPA", "", "SUPERVISOR"},
             "SUPERVISOR"},
            {"menu principal no registra", "CN000PR", "", "DEMO", {}, "DEMO"},
            {"copia de seguridad no registra", "EM_Backup", "", "SUPERVISOR", {}, "SUPERVISOR"},
        };
        for (const QString& plataforma : plataformasDePrueba()) {
            for (const auto& caso : casos)
                QTest::addRow("%s: %s", qPrintable(plataforma), caso.caso)
                    << plataforma << caso.ejecutable << caso.formulario << caso.usuario << caso.fila
                    << caso.usuarioDespues;
        }
    }
    void filaDeAcceso() {
        QFETCH(QString, ejecutable);
        QFETCH(QString, formulario);
        QFETCH(QString, usuario);
        QFETCH(QStringList, fila);
        QFETCH(QString, usuarioDespues);
        conectar();
        if (QTest::currentTestFailed())
            return;
        OperadorGuionado operador;
        RelojFijo reloj(kAhora);
        QCoreApplication::setApplicationName(ejecutable);
        gUsuarioSistema = usuario;
        const QString base = gDB().gDBName;
        for (QString& valor : fila)
            valor.replace(QLatin1String("<base>"), base)
                .replace(QLatin1String("<BASE>"), base.toUpper());
        usuarioDespues.replace(QLatin1String("<base>"), base);

        RegistrarAcceso(formulario);

        const QList<QStringList> filas = mBase->filas(kColumnasAcceso);
        QCOMPARE(gUsuarioSistema, usuarioDespues);
        QVERIFY(operador.mensajes().isEmpty());
        if (fila.isEmpty()) {
            QCOMPARE(filas.size(), 0);
            return;
        }
        QCOMPARE(filas.size(), 1);
        const QStringList esperada{NombreEquipo().toUpper(), fila[0], fila[1], fila[2],
                                   "09/03/24 07:05",         fila[3]};
        QCOMPARE(filas.first(), esperada);
    }

    void valorNullEsNull_data() { columnaPlataforma(); }
    void valorNullEsNull() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        gUsuarioSistema = QStringLiteral("null");
        RegistrarAcceso(QString());
        const QList<QStringList> nulos = mBase->filas(QStringLiteral(
            "SELECT COUNT(*) FROM Control_Acceso WHERE Usuario IS NULL AND NombreUsuario IS NULL "
            "AND Maquina IS NOT NULL"));
        QCOMPARE(nulos.first().first(), QStringLiteral("1"));
    }

    void accesoRechazado_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("sinTabla");
        for (const QString& plataforma : plataformasDePrueba()) {
            QTest::addRow("%s: restriccion", qPrintable(plataforma)) << plataforma << false;
            QTest::addRow("%s: tabla inexistente", qPrintable(plataforma)) << plataforma << true;
        }
    }
    void accesoRechazado() {
        QFETCH(bool, sinTabla);
        conectar();
        if (QTest::currentTestFailed())
            return;
        if (sinTabla)
            mBase->ejecutar(QStringLiteral("DROP TABLE Control_Acceso"));
        else
            rechazarBloqueado();
        OperadorGuionado operador;
        RelojFijo reloj(kAhora);
        gUsuarioSistema = QStringLiteral("BLOQUEADO");

        RegistrarAcceso(QString());

        if (!sinTabla)
            QCOMPARE(mBase->contar(QStringLiteral("Control_Acceso")), 0);
        const QList<QStringList> errores = mBase->filas(
            QStringLiteral("SELECT Proceso, fecha, error, Descripcion, Sql, PC, Usuario "
                           "FROM AUX_ERR"));
        QCOMPARE(errores.size(), 1);
        const QStringList& error = errores.first();
        QCOMPARE(error[0], QStringLiteral("verificador"));
        QCOMPARE(error[1], QStringLiteral("09/03/24 07:05"));
        QVERIFY(!error[3].isEmpty());
        QVERIFY2(error[3].startsWith(error[2] + QStringLiteral(" : ")), qPrintable(error[3]));
        QVERIFY2(error[4].startsWith(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO "
                                                    "Control_Acceso (Maquina,Usuario,")),
                 qPrintable(error[4]));
        QCOMPARE(error[5], NombreEquipo());
        QCOMPARE(error[6], QStringLiteral("BLOQUEADO"));

        QCOMPARE(operador.mensajes().size(), 1);
        const OperadorGuionado::Mensaje& aviso = operador.mensajes().first();
        QCOMPARE(aviso.titulo, QStringLiteral("Aviso al Operador!"));
        QCOMPARE(aviso.estilo, int(Operador::Critico));
        // The message lines, each ended by CR LF, are also what AUX_ERR keeps.
        QCOMPARE(aviso.texto, error[3]);
        QVERIFY(aviso.texto.endsWith(QStringLiteral("\r\n")));
        if (sinTabla)
            return;
        // The session goes on working after the rollback.
        gUsuarioSistema = QStringLiteral("OTRO");
        RegistrarAcceso(QString());
        QCOMPARE(operador.mensajes().size(), 1);
        QCOMPARE(mBase->contar(QStringLiteral("Control_Acceso")), 1);
    }

    void scriptEnUnaTransaccion_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("segundaFalla");
        QTest::addColumn<bool>("mostrar");
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: confirmado", p) << plataforma << false << true;
            QTest::addRow("%s: deshecho con aviso", p) << plataforma << true << true;
            QTest::addRow("%s: deshecho sin aviso", p) << plataforma << true << false;
        }
    }
    void scriptEnUnaTransaccion() {
        QFETCH(bool, segundaFalla);
        QFETCH(bool, mostrar);
        conectar();
        if (QTest::currentTestFailed())
            return;
        OperadorGuionado operador;
        const int antes = mBase->contar(QStringLiteral("TA_MENU"));
        // TA_MENU.Clave is its primary key: the menu's "0101" already exists.
        const QStringList script{
            QString(),
            QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES "
                           "('9901', 'PRUEBA', 'Prueba')"),
            QStringLiteral("   "),
            QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('%1', 'X', 'X')")
                .arg(segundaFalla ? QStringLiteral("0101") : QStringLiteral("9902"))};

        QCOMPARE(GActualizarDatoScript(script, mostrar), !segundaFalla);

        QCOMPARE(mBase->contar(QStringLiteral("TA_MENU")), segundaFalla ? antes : antes + 2);
        QCOMPARE(mBase->contar(QStringLiteral("AUX_ERR")), segundaFalla ? 1 : 0);
        QCOMPARE(operador.mensajes().size(), segundaFalla && mostrar ? 1 : 0);
        QVERIFY(gDB().gCnn.Errors.isEmpty());
    }

    void scriptVacioNoEnviaNada_data() { columnaPlataforma(); }
    void scriptVacioNoEnviaNada() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        const qint64 enviadas = gDB().SentenciasEnviadas();
        QVERIFY(!GActualizarDatoScript({QString(), QStringLiteral("  "), QString()}, true));
        QCOMPARE(gDB().SentenciasEnviadas(), enviadas);
    }

    void sinTablasDeTareasNoHayTarea_data() { columnaPlataforma(); }
    void sinTablasDeTareasNoHayTarea() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        mBase->ejecutar(QStringLiteral("DROP TABLE TA_TAREAS"));
        OperadorGuionado operador;
        gUsuarioSistema = QStringLiteral("DEMO");
        RegistrarAcceso(QString());
        // No dialog, and the failed lookup does not spoil the insert that follows.
        QVERIFY(operador.mensajes().isEmpty());
        const QList<QStringList> filas = mBase->filas(kColumnasAcceso);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.first()[3], QStringLiteral("VERIFICADOR"));
    }

    void sinTablaDeErroresSoloAvisa_data() { columnaPlataforma(); }
    void sinTablaDeErroresSoloAvisa() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        rechazarBloqueado();
        mBase->ejecutar(QStringLiteral("DROP TABLE AUX_ERR"));
        OperadorGuionado operador;
        gUsuarioSistema = QStringLiteral("BLOQUEADO");
        RegistrarAcceso(QString());
        QCOMPARE(operador.mensajes().size(), 1);
        QCOMPARE(operador.mensajes().first().titulo, QStringLiteral("Aviso al Operador!"));
        QCOMPARE(mBase->contar(QStringLiteral("Control_Acceso")), 0);
    }

    // "Registrar" of the connection dialog, without the dialog: a database its own login opens
    // is appended to the list, trimmed, and the session is left closed; the same connection in
    // another spelling (letter case, blanks, a port) is found and nothing more is written.
    void registrarConexion_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("servidor");
        QTest::newRow("igual") << "demo.db"
                               << "sqlite";
        QTest::newRow("mayusculas y blancos") << " DEMO.DB "
                                              << " SQLite";
        QTest::newRow("con puerto") << "demo.db"
                                    << "sqlite:1433";
    }
    void registrarConexion() {
        QFETCH(QString, base);
        QFETCH(QString, servidor);
        const CarpetaRegistro carpeta;
        OperadorGuionado operador;
        RegistroConexion registro(gDB(), carpeta.bases());
        const RegistroConexion::Resultado primero =
            registro.Registrar(cajas(QStringLiteral(" demo.db "), QStringLiteral("sqlite ")));
        QVERIFY(primero.registrada);
        QVERIFY(!primero.detenida);
        QVERIFY(!primero.existente);
        QCOMPARE(primero.puerto, QStringLiteral("1433"));
        QCOMPARE(primero.cajas.baseDatos, QStringLiteral("demo.db"));
        QCOMPARE(primero.cajas.servidor, QStringLiteral("sqlite"));
        const QByteArray linea = "DEMO.DB / SQLITE,demo.db,demo.db," +
                                 CodificarTexto(QStringLiteral("demo.db")).toUtf8() + ",sqlite\r\n";
        QCOMPARE(carpeta.leerBases(), linea);
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateClosed));
        QVERIFY(operador.mensajes().isEmpty());

        const RegistroConexion::Resultado segundo = registro.Registrar(cajas(base, servidor));
        QVERIFY(segundo.detenida);
        QVERIFY(!segundo.registrada);
        QVERIFY(segundo.existente);
        QCOMPARE(segundo.existente->servidor, QStringLiteral("sqlite"));
        QCOMPARE(segundo.cajas.baseDatos, base); // stopped before the boxes were trimmed
        QCOMPARE(carpeta.leerBases(), linea);
        QCOMPARE(operador.mensajes().size(), 1);
        QCOMPARE(operador.mensajes()[0].texto,
                 QStringLiteral("La conexion que intenta registrar ya existe "));
        QCOMPARE(operador.mensajes()[0].titulo, QStringLiteral("Atencion"));
    }

    // Neither the database's own login nor the typed one connects: nothing is written, the
    // operator is told, and the typed login is the one the session tried.
    void registrarSinConexion() {
        const CarpetaRegistro carpeta;
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::No);
        RegistroConexion::Cajas datos = cajas(QStringLiteral("falta.db"), QStringLiteral("sqlite"));
        datos.usuario = QStringLiteral(" cajero ");
        const RegistroConexion::Resultado r =
            RegistroConexion(gDB(), carpeta.bases()).Registrar(datos);
        QVERIFY(r.detenida);
        QVERIFY(!r.registrada);
        QVERIFY(!QFile::exists(carpeta.bases()));
        QCOMPARE(gDB().gUsuario, QStringLiteral("cajero"));
        QVERIFY(!gDB().gOpenFlag);
        QVERIFY(!operador.mensajes().isEmpty());
        QCOMPARE(operador.mensajes().last().titulo, QStringLiteral("AVISO AL OPERADOR"));
        QCOMPARE(operador.mensajes().last().texto,
                 QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR sqlite VERIFIQUE EL NOMBRE DE "
                                "USUARIO Y PASSWORD INGRESADO"));
    }

    // The server the action connects to: the box's placeholder is no server, and the port of
    // the record picked from the list is joined to the box's name.
    void servidorConPuerto_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("puertoElegido");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("caja") << "SRV01"
                              << ""
                              << "SRV01";
        QTest::newRow("con puerto elegido") << "SRV01"
                                            << "1500"
                                            << "SRV01:1500";
        QTest::newRow("texto inicial") << "ingrese el servidor"
                                       << "1500"
                                       << "";
    }
    void servidorConPuerto() {
        QFETCH(QString, servidor);
        QFETCH(QString, puertoElegido);
        QFETCH(QString, esperado);
        RegistroConexion::Cajas datos = cajas(QStringLiteral("ventas"), servidor);
        datos.puertoElegido = puertoElegido;
        QCOMPARE(RegistroConexion::ServidorConPuerto(datos), esperado);
    }

private:
    // A program folder of its own, with the SQLite database "demo.db" and no connection list.
    class CarpetaRegistro {
    public:
        CarpetaRegistro()
            : mAnterior(qgetenv("VERIFICADOR_CARPETA")) {
            QVERIFY(mCarpeta.isValid());
            qputenv("VERIFICADOR_CARPETA", (mCarpeta.path() + u'/').toUtf8());
            const QString nombre = QStringLiteral("registro");
            {
                QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
                base.setDatabaseName(mCarpeta.filePath(QStringLiteral("demo.db")));
                QVERIFY(base.open());
                QVERIFY(QSqlQuery(base).exec(QStringLiteral("CREATE TABLE T (A INTEGER)")));
                base.close();
            }
            QSqlDatabase::removeDatabase(nombre);
        }
        ~CarpetaRegistro() { qputenv("VERIFICADOR_CARPETA", mAnterior); }
        QString bases() const { return mCarpeta.filePath(QStringLiteral("BASES.TXT")); }
        QByteArray leerBases() const {
            QFile archivo(bases());
            return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
        }

    private:
        QTemporaryDir mCarpeta;
        QByteArray mAnterior;
    };

    static RegistroConexion::Cajas cajas(const QString& base, const QString& servidor) {
        RegistroConexion::Cajas c;
        c.baseDatos = base;
        c.servidor = servidor;
        c.puerto = QStringLiteral("1433");
        c.baseDatosInicial = QStringLiteral("ingrese la base");
        c.servidorInicial = QStringLiteral("ingrese el servidor");
        return c;
    }
};

PRUEBA_SIN_VENTANAS(TstRegistroAcceso)
#include "tst_registroacceso.moc"
