// The two error treatments: dialog title, text and buttons, the answer, and the TLERR.LOG line.

#include "BasePrueba.h"
#include "core/db/TratamientoErrores.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

using namespace prueba;

namespace {

// The module variant's log inside a temporary folder: in the user's own folder there.
QString rutaLogPrivado(const QString& temporal) {
    return QDir(temporal).filePath(QStringLiteral("verificador-") + QString::number(geteuid()) +
                                   QStringLiteral("/TLERR.LOG"));
}

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets environment variables for the life of the object.
class Entorno {
public:
    void fijar(const char* nombre, const QString& valor) {
        mAnteriores.append({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor.toUtf8());
    }
    ~Entorno() {
        for (auto it = mAnteriores.rbegin(); it != mAnteriores.rend(); ++it) {
            if (it->estaba)
                qputenv(it->nombre, it->valor);
            else
                qunsetenv(it->nombre);
        }
    }

private:
    struct Anterior {
        const char* nombre;
        QByteArray valor;
        bool estaba;
    };
    QList<Anterior> mAnteriores;
};

} // namespace

class TstTratamientoErrores : public QObject {
    Q_OBJECT

    CarpetaProgramaTemporal* mCarpeta = nullptr;
    RelojFijo* mReloj = nullptr;

private slots:
    void init() {
        mCarpeta = new CarpetaProgramaTemporal;
        mReloj = new RelojFijo(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }
    void cleanup() {
        delete mReloj;
        delete mCarpeta;
    }

    void respuestas_data() {
        QTest::addColumn<int>("botones");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("texto");
        QTest::newRow("reintentar") << -1 << 4 << "Reintentar";
        QTest::newRow("ignorar") << -1 << 5 << "Ignorar";
        QTest::newRow("abortar") << -1 << 3 << "Abortar";
        QTest::newRow("cancelar") << 1 << 2 << "Cancelar";
        QTest::newRow("si") << 4 << 6 << "Sí";
        QTest::newRow("no") << 4 << 7 << "No";
        QTest::newRow("aceptar") << 0 << 1 << "";
    }
    // The session's variant: log in the program folder, title ending "- 5 ".
    void respuestas() {
        QFETCH(int, botones);
        QFETCH(int, respuesta);
        QFETCH(QString, texto);
        OperadorGuionado operador;
        operador.responder({respuesta});
        DB_Dll sesion;
        const ErrorVerificador error(3704, "  No se permite la operación.  ", "ADODB.Recordset");
        QCOMPARE(sesion.TratamientoErrores(error, botones, "CierraRecordset"), respuesta);
        QCOMPARE(operador.mensajes().size(), 1);
        const auto& m = operador.mensajes().first();
        QCOMPARE(m.titulo,
                 QStringLiteral("ADODB.Recordset - CierraRecordset Aviso al operador!!! - 5 "));
        QCOMPARE(m.texto, QStringLiteral(
                              "Ha ocurrido el Siguiente Error (3704) No se permite la operación."));
        QCOMPARE(m.estilo, botones < 0 ? 2 + 16 : botones);
        QCOMPARE(QString::fromUtf8(contenido(mCarpeta->ruta("TLERR.LOG"))),
                 "03-05-2024 14:07:09 Rutina: - CierraRecordset Mensaje Ha ocurrido el Siguiente "
                 "Error (3704) No se permite la operación. Respondió : " +
                     texto + "\r\n");
    }

    // Without a routine; a negative number; two calls append two lines.
    void sinRutina() {
        OperadorGuionado operador;
        operador.responder({5, 3});
        DB_Dll sesion;
        sesion.setArchivoErrores(mCarpeta->ruta("propio.log"));
        QCOMPARE(sesion.ArchivoErrores().toString(), mCarpeta->ruta("propio.log"));
        const ErrorVerificador error(-2147467259, "Falla\nLINE 1", "QPSQL");
        sesion.TratamientoErrores(error);
        sesion.TratamientoErrores(error);
        QCOMPARE(operador.mensajes().first().titulo,
                 QStringLiteral("QPSQL Aviso al operador!!! - 5 "));
        QCOMPARE(contenido(mCarpeta->ruta("propio.log")),
                 QByteArray("03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error "
                            "(-2147467259) Falla LINE 1 Respondió : Ignorar\r\n"
                            "03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error "
                            "(-2147467259) Falla LINE 1 Respondió : Abortar\r\n"));
        // The dialog keeps the message as it came.
        QCOMPARE(operador.mensajes().first().texto,
                 QStringLiteral("Ha ocurrido el Siguiente Error (-2147467259) Falla\nLINE 1"));
        QVERIFY(!QFile::exists(mCarpeta->ruta("TLERR.LOG")));
    }

    // A log that cannot be written loses its line; the dialog and the answer stay.
    void logInalcanzable() {
        OperadorGuionado operador;
        operador.responder({4});
        DB_Dll sesion;
        sesion.gLogErr = mCarpeta->ruta("no/existe/TLERR.LOG");
        QCOMPARE(sesion.TratamientoErrores(ErrorVerificador(5, "x")), 4);
        QCOMPARE(operador.mensajes().size(), 1);
        QVERIFY(!QFile::exists(sesion.gLogErr));
        Entorno entorno;
        entorno.fijar("TEMP", "x");
        entorno.fijar("TMP", mCarpeta->ruta("tampoco"));
        QCOMPARE(TratamientoErroresGlobal(ErrorVerificador(5, "x")), Operador::Ignorar);
        QCOMPARE(operador.mensajes().size(), 2);
    }

    // Number 0: no dialog, 0; the module variant still creates its (empty) log.
    void numeroCero() {
        OperadorGuionado operador;
        DB_Dll sesion;
        QCOMPARE(sesion.TratamientoErrores(ErrorVerificador(0, "nada")), 0);
        QVERIFY(!QFile::exists(mCarpeta->ruta("TLERR.LOG")));
        Entorno entorno;
        entorno.fijar("TEMP", "x");
        entorno.fijar("TMP", mCarpeta->ruta(""));
        QCOMPARE(TratamientoErroresGlobal(ErrorVerificador(0, "nada"), -1, "Cfg"), 0);
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(QFile::exists(rutaLogPrivado(mCarpeta->ruta(""))));
        QCOMPARE(contenido(rutaLogPrivado(mCarpeta->ruta(""))), QByteArray());
    }

    // The module variant's folder: "tmp" only when "temp" is set, else the system's.
    void carpetaGlobal_data() {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("temp y tmp") << "x"
                                    << "a"
                                    << "a/";
        QTest::newRow("tmp sin temp") << QString() << "a"
                                      << "sistema/";
        QTest::newRow("temp sin tmp") << "x" << QString() << "sistema/";
        QTest::newRow("tmp en blanco") << "x"
                                       << "   "
                                       << "sistema/";
    }
    void carpetaGlobal() {
        QFETCH(QString, temp);
        QFETCH(QString, tmp);
        QFETCH(QString, carpeta);
        QDir().mkpath(mCarpeta->ruta("a"));
        QDir().mkpath(mCarpeta->ruta("sistema"));
        Entorno entorno;
        entorno.fijar("TEMP", temp);
        entorno.fijar("temp", QString());
        entorno.fijar("TMP", tmp.trimmed().isEmpty() ? tmp : mCarpeta->ruta(tmp));
        entorno.fijar("tmp", QString());
        entorno.fijar("TMPDIR", mCarpeta->ruta("sistema"));
        OperadorGuionado operador;
        operador.responder({5});
        QCOMPARE(
            TratamientoErroresGlobal(
                ErrorVerificador(91, " Variable no establecida ", "verificador"), -1, "FormLoad"),
            5);
        QCOMPARE(operador.mensajes().first().titulo,
                 QStringLiteral("verificador - FormLoad Aviso al operador!!! - 2 "));
        QCOMPARE(contenido(rutaLogPrivado(mCarpeta->ruta(carpeta))),
                 QByteArray("03-05-2024 14:07:09 Rutina: - FormLoad Mensaje Ha ocurrido el "
                            "Siguiente Error (91) Variable no establecida Respondió : "
                            "Ignorar\r\n"));
    }

    // The temporary folder is shared: the log lies in a folder of the user's own, made with
    // mode 700, and neither that folder nor the log is ever reached through a planted link.
    void logPrivado_data() {
        QTest::addColumn<QString>("plantado"); // what another user left in the temporary folder
        QTest::newRow("nada") << "";
        QTest::newRow("enlace en lugar de la carpeta") << "carpeta";
        QTest::newRow("enlace en lugar del log") << "log";
        QTest::newRow("carpeta abierta a todos") << "abierta";
    }
    void logPrivado() {
        QFETCH(QString, plantado);
        const QString temporal = mCarpeta->ruta("tmp/");
        const QString ajeno = mCarpeta->ruta("ajeno/");
        QVERIFY(QDir().mkpath(temporal));
        QVERIFY(QDir().mkpath(ajeno));
        QFile victima(ajeno + "TLERR.LOG");
        QVERIFY(victima.open(QIODevice::WriteOnly));
        victima.write("de otro usuario\n");
        victima.close();
        const QString privada = QFileInfo(rutaLogPrivado(temporal)).path();
        if (plantado == "carpeta")
            QVERIFY(QFile::link(QDir(ajeno).absolutePath(), privada));
        if (plantado == "log") {
            QVERIFY(QDir().mkdir(privada));
            QVERIFY(QFile::link(victima.fileName(), rutaLogPrivado(temporal)));
        }
        if (plantado == "abierta") {
            QVERIFY(QDir().mkdir(privada));
            QVERIFY(chmod(QFile::encodeName(privada).constData(), 0777) == 0);
        }
        Entorno entorno;
        entorno.fijar("TEMP", "x");
        entorno.fijar("TMP", temporal);
        OperadorGuionado operador;
        operador.responder({5});
        QCOMPARE(TratamientoErroresGlobal(ErrorVerificador(91, "falla", "verificador"), -1, "Cfg"),
                 5);
        QCOMPARE(contenido(victima.fileName()), QByteArray("de otro usuario\n"));
        if (plantado == "carpeta" || plantado == "log") {
            QVERIFY(QFileInfo(privada + "/TLERR.LOG").isSymLink() ||
                    QFileInfo(privada).isSymLink());
            return;
        }
        struct stat datos {};
        QCOMPARE(lstat(QFile::encodeName(privada).constData(), &datos), 0);
        QVERIFY(S_ISDIR(datos.st_mode));
        QCOMPARE(datos.st_mode & 0777, mode_t(0700));
        QCOMPARE(lstat(QFile::encodeName(rutaLogPrivado(temporal)).constData(), &datos), 0);
        QCOMPARE(datos.st_mode & 0777, mode_t(0600));
        QVERIFY(contenido(rutaLogPrivado(temporal)).endsWith("Respondió : Ignorar\r\n"));
    }
};

PRUEBA_SIN_VENTANAS(TstTratamientoErrores)
#include "tst_tratamiento_errores.moc"
