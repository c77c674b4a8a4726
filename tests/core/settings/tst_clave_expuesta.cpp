// A database password in a workstation file others may read is said, with the file and the
// command that mends it, on standard error and in the module's log; never the password.

#include "core/settings/ClaveExpuesta.h"
#include "support/core/FallasAvisadas.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TstClaveExpuesta : public QObject {
    Q_OBJECT

private slots:
    void avisoSegunArchivoYPermisos_data() {
        QTest::addColumn<QString>("carpeta"); // "programa" or "etc"
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("avisado");
        QTest::addColumn<QString>("nombradas"); // the passwords the warning names
        const QByteArray conClave("[Verificador]\nUsuarioBase=verificador_ro\nClaveBase=s3creta\n");
        const QString base = "la contraseña de la base (ClaveBase)";
        QTest::newRow("legible por todos") << "programa" << conClave << 0644 << true << base;
        QTest::newRow("solo el dueno") << "programa" << conClave << 0600 << false << "";
        QTest::newRow("el grupo") << "programa" << conClave << 0640 << false << "";
        QTest::newRow("del sistema") << "etc" << conClave << 0644 << true << base;
        QTest::newRow("en mayusculas")
            << "programa" << QByteArray("[VERIFICADOR]\r\nCLAVEBASE=s3creta\r\n") << 0604 << true
            << base;
        QTest::newRow("estadisticas")
            << "programa" << QByteArray("[Verificador]\nClaveEstadisticas=s3creta\n") << 0644
            << true << "la contraseña de la base de estadísticas (ClaveEstadisticas)";
        QTest::newRow("las dos")
            << "programa"
            << QByteArray("[Verificador]\nClaveBase=s3creta\nClaveEstadisticas=s3creta2\n") << 0644
            << true << base + " y la contraseña de la base de estadísticas (ClaveEstadisticas)";
        QTest::newRow("clave vacia")
            << "programa" << QByteArray("[Verificador]\nClaveBase=\n") << 0644 << false << "";
        QTest::newRow("sin clave")
            << "programa" << QByteArray("[Verificador]\nMetricas=\n") << 0644 << false << "";
        QTest::newRow("en otra seccion")
            << "programa" << QByteArray("[Otra]\nClaveBase=s3creta\n") << 0644 << false << "";
    }
    void avisoSegunArchivoYPermisos() {
        QFETCH(QString, carpeta);
        QFETCH(QByteArray, contenido);
        QFETCH(int, modo);
        QFETCH(bool, avisado);
        QFETCH(QString, nombradas);
        QTemporaryDir raiz;
        QVERIFY(QDir(raiz.path()).mkpath("programa") && QDir(raiz.path()).mkpath("etc"));
        qputenv("VERIFICADOR_CARPETA", raiz.filePath("programa/").toUtf8());
        qputenv("VERIFICADOR_ETC", raiz.filePath("etc/").toUtf8());
        const QString ruta = raiz.filePath(carpeta + "/cn000pr.ini");
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(contenido);
        archivo.close();
        QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)), 0);

        OperadorGuionado operador;
        FallasAvisadas avisos;
        ClaveExpuesta::Avisar();
        QCOMPARE(ClaveExpuesta::ArchivosExpuestos(), avisado ? QStringList{ruta} : QStringList{});
        const QString error = avisos.salidaError();
        const QString log = avisos.logTemporal();
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY2(!error.contains("s3creta") && !log.contains("s3creta"), qPrintable(error));
        if (!avisado) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            return;
        }
        const QString aviso = "El archivo " + ruta + " guarda " + nombradas +
                              " y otros usuarios pueden leerlo. Corríjalo con: chmod 600 " + ruta;
        QVERIFY2(error.contains(aviso), qPrintable(error));
        QVERIFY2(log.contains("Rutina: - IniciarSistema Mensaje Ha ocurrido el Siguiente Error "
                              "(75) " +
                              aviso),
                 qPrintable(log));
        QCOMPARE(error.count(aviso), 1);
    }
};

PRUEBA_SIN_VENTANAS(TstClaveExpuesta)
#include "tst_clave_expuesta.moc"
