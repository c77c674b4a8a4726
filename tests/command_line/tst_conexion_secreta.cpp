#include "command_line/ConexionSecreta.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/prctl.h>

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

QTEST_GUILESS_MAIN(TstConexionSecreta)
#include "tst_conexion_secreta.moc"
