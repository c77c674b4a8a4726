#include "core/startup/ConexionSecreta.h"
#include "support/core/Prueba.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <future>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Arguments laid out as the kernel lays out a process's: one block, each ended by a zero.
struct ArgumentosEnMemoria {
    QByteArray bloque;
    std::vector<char*> punteros;

    explicit ArgumentosEnMemoria(const QStringList& argumentos) {
        for (const QString& argumento : QStringList{QStringLiteral("verificador")} + argumentos)
            bloque += argumento.toUtf8() + '\0';
        for (qsizetype i = 0; i < bloque.size(); i += qsizetype(std::strlen(bloque.data() + i)) + 1)
            punteros.push_back(bloque.data() + i);
    }
    QStringList leer() const {
        QStringList argumentos;
        for (std::size_t i = 1; i < punteros.size(); ++i)
            argumentos << QString::fromUtf8(punteros[i]);
        return argumentos;
    }
};

void escribirArchivo(const QString& ruta, const QByteArray& contenido,
                     QFileDevice::Permissions permisos) {
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
    archivo.close();
    QVERIFY(archivo.setPermissions(permisos));
}

constexpr auto kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

class TstConexionSecreta : public QObject {
    Q_OBJECT

private slots:
    void ocultarClaves_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("ocultos");
        QTest::newRow("menu del erp")
            << QStringList{" ; @server=S; @dbname=B; @usuario=U; @Password=secreta; @Caja=;"}
            << QStringList{" ; @server=S; @dbname=B; @usuario=U; @Password=***; @Caja=;    "};
        QTest::newRow("marca en minusculas y blancos")
            << QStringList{"@password = clave ;"} << QStringList{"@password = ***;   "};
        QTest::newRow("al final sin punto y coma") << QStringList{"@DbName=B; @PASSWORD=abcdef"}
                                                   << QStringList{"@DbName=B; @PASSWORD=***   "};
        QTest::newRow("clave corta")
            << QStringList{"@Password=ab;"} << QStringList{"@Password=**;"};
        QTest::newRow("clave vacia") << QStringList{"@Password=;"} << QStringList{"@Password=;"};
        QTest::newRow("separada por el shell")
            << QStringList{";", "@Password=", "secreta;", "@Usuario=U;"}
            << QStringList{";", "@Password=", "***;    ", "@Usuario=U;"};
        QTest::newRow("dos veces") << QStringList{"@Password=uno1;", "@Password=dos2;"}
                                   << QStringList{"@Password=***; ", "@Password=***; "};
        QTest::newRow("sin clave")
            << QStringList{"--demo", "carpeta"} << QStringList{"--demo", "carpeta"};
    }
    void ocultarClaves() {
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, ocultos);
        ArgumentosEnMemoria memoria(argumentos);
        const qsizetype largo = memoria.bloque.size();
        OcultarClaves(int(memoria.punteros.size()), memoria.punteros.data());
        QCOMPARE(memoria.leer(), ocultos);
        QCOMPARE(memoria.bloque.size(), largo);
    }

    void archivoDeConexion() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("conexion"));
        escribirArchivo(ruta, "\n @server=S; @dbname=B; @Password=x;\r\nresto\n", kSoloDueno);
        LineaConexion linea = ResolverLineaConexion(QString(), ruta);
        QCOMPARE(linea.error, QString());
        QCOMPARE(linea.texto, QStringLiteral("@server=S; @dbname=B; @Password=x;"));

        linea = ResolverLineaConexion(QStringLiteral("@server=T;"), ruta);
        QVERIFY(linea.error.contains(QStringLiteral("no ambas")));
        QVERIFY(linea.texto.isEmpty());
    }

    void archivoLegiblePorOtrosSeRechaza_data() {
        QTest::addColumn<int>("permisos");
        QTest::newRow("grupo") << int(kSoloDueno | QFileDevice::ReadGroup);
        QTest::newRow("otros") << int(kSoloDueno | QFileDevice::ReadOther);
    }
    void archivoLegiblePorOtrosSeRechaza() {
        QFETCH(int, permisos);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("conexion"));
        escribirArchivo(ruta, "@Password=x;\n", QFileDevice::Permissions(permisos));
        const LineaConexion linea = ResolverLineaConexion(QString(), ruta);
        QVERIFY(linea.texto.isEmpty());
        QVERIFY2(linea.error.contains(QStringLiteral("puede ser leído por otros usuarios")),
                 qPrintable(linea.error));
        QVERIFY(linea.error.contains(QStringLiteral("chmod 600 ") + ruta));
    }

    // Only a regular file of this user, that nobody else may change, of a connection line's
    // size, is read; anything else is refused with its reason, at once (a FIFO included).
    void archivoQueNoSeUsa_data() {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("escribible por el grupo") << "0620"
                                                 << "puede ser modificado por otros usuarios";
        QTest::newRow("escribible por otros") << "0602"
                                              << "puede ser modificado por otros usuarios";
        QTest::newRow("de otro usuario") << "ajeno"
                                         << "pertenece a otro usuario";
        QTest::newRow("tuberia") << "fifo"
                                 << "no es un archivo común";
        QTest::newRow("carpeta") << "carpeta"
                                 << "no es un archivo común";
        QTest::newRow("demasiado grande") << "grande"
                                          << "es demasiado grande";
    }
    void archivoQueNoSeUsa() {
        QFETCH(QString, forma);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("conexion"));
        const QByteArray nombre = QFile::encodeName(ruta);
        if (forma == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(nombre.constData(), 0600), 0);
        } else if (forma == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkdir(ruta));
            QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));
        } else if (forma == QLatin1String("grande")) {
            // One line of 200 MB would be read whole; a few hundred kB show the bound.
            escribirArchivo(ruta, "@server=S; @Password=x;" + QByteArray(300 * 1024, 'x') + '\n',
                            kSoloDueno);
        } else {
            escribirArchivo(ruta, "@server=S; @Password=x;\n", kSoloDueno);
            if (forma == QLatin1String("ajeno")) {
                if (::chown(nombre.constData(), 65534, 65534) != 0)
                    QSKIP("the test cannot give the file to another user");
            } else {
                QCOMPARE(::chmod(nombre.constData(), mode_t(forma.toUInt(nullptr, 8))), 0);
            }
        }
        auto lectura =
            std::async(std::launch::async, [&] { return ResolverLineaConexion(QString(), ruta); });
        const bool aTiempo =
            lectura.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!aTiempo) {
            // A reader stuck on the FIFO is let go, so that the test can fail rather than hang.
            const int escritor = ::open(nombre.constData(), O_WRONLY | O_NONBLOCK);
            if (escritor >= 0)
                ::close(escritor);
        }
        const LineaConexion linea = lectura.get();
        QVERIFY2(aTiempo, "the read waited");
        QVERIFY(linea.texto.isEmpty());
        QVERIFY2(linea.error.contains(motivo), qPrintable(linea.error));
        QVERIFY(linea.error.contains(ruta));
    }

    void archivoQueFalta() {
        const LineaConexion linea = ResolverLineaConexion(QString(), QStringLiteral("/no/hay"));
        QCOMPARE(linea.error, QStringLiteral("No existe el archivo de conexión «/no/hay»."));
    }

    // systemd's LoadCredential= puts the file in $CREDENTIALS_DIRECTORY; the command line
    // still comes first.
    void credencialDeSystemd() {
        QTemporaryDir dir;
        escribirArchivo(dir.filePath(QStringLiteral("conexion")), "@server=C; @Password=y;\n",
                        QFileDevice::ReadOwner);
        qputenv("CREDENTIALS_DIRECTORY", dir.path().toLocal8Bit());
        QCOMPARE(ResolverLineaConexion(QString(), QString()).texto,
                 QStringLiteral("@server=C; @Password=y;"));
        QCOMPARE(ResolverLineaConexion(QStringLiteral("@server=M;"), QString()).texto,
                 QStringLiteral("@server=M;"));
        qunsetenv("CREDENTIALS_DIRECTORY");
        QCOMPARE(ResolverLineaConexion(QString(), QString()).texto, QString());
    }

    // The real program refuses a readable file before it opens any window.
    void programaRechazaArchivoLegible() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("conexion"));
        escribirArchivo(ruta, "@Password=x;\n", kSoloDueno | QFileDevice::ReadOther);
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
        entorno.remove(QStringLiteral("DISPLAY"));
        programa.setProcessEnvironment(entorno);
        programa.start(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                       {QStringLiteral("--conexion"), ruta});
        QVERIFY(programa.waitForFinished(60000));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 2);
        QVERIFY(QString::fromUtf8(programa.readAllStandardError())
                    .contains(QStringLiteral("puede ser leído por otros usuarios")));
    }

    void procesoSinVolcado() {
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
        ProtegerMemoria();
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    }
};

PRUEBA_SIN_VENTANAS(TstConexionSecreta)
#include "tst_conexion_secreta.moc"
