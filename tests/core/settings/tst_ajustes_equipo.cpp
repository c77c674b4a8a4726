// The workstation file: sections and keys in any letter case, the system-wide file beneath the
// program folder's, and the regional format of amounts.

#include "core/common/ArchivoIni.h"
#include "core/common/Comun.h"
#include "core/common/Rutas.h"
#include "core/lookup/Formatos.h"
#include "core/settings/FormatoRegional.h"
#include "support/core/Prueba.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

class TstAjustesEquipo : public QObject {
    Q_OBJECT

    QTemporaryDir mRaiz;
    QString mPrograma;
    QString mSistema;
    QDateTime mUltimaEscritura = QDateTime::currentDateTime().addDays(-1);

    void escribir(const QString& carpeta, const QByteArray& contenido) {
        const QString ruta = carpeta + QStringLiteral("cn000pr.ini");
        if (contenido.isNull()) {
            QFile::remove(ruta);
            return;
        }
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(contenido);
        QVERIFY(archivo.flush());
        // QSettings takes a file of the same size and time for unchanged: each write gets a
        // time of its own, as an edit a second later would.
        QVERIFY(archivo.setFileTime(mUltimaEscritura = mUltimaEscritura.addSecs(1),
                                    QFileDevice::FileModificationTime));
    }

private slots:
    void initTestCase() {
        QVERIFY(mRaiz.isValid());
        mPrograma = mRaiz.filePath(QStringLiteral("programa/"));
        mSistema = mRaiz.filePath(QStringLiteral("etc/"));
        QVERIFY(QDir().mkpath(mPrograma));
        QVERIFY(QDir().mkpath(mSistema));
        qputenv("VERIFICADOR_CARPETA", mPrograma.toUtf8());
        qputenv("VERIFICADOR_ETC", mSistema.toUtf8());
    }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // The package's example /etc/verificador/cn000pr.ini names the keys but sets none: a kiosk
    // that installs it reads every default, and no password.
    void ejemploDelPaqueteNoFijaNada() {
        const QString ejemplo = QStringLiteral(VERIFICADOR_FUENTES "/packaging/cn000pr.ini");
        const ArchivoIni ini(ejemplo);
        QVERIFY(ini.existe());
        QFile archivo(ejemplo);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray texto = archivo.readAll();
        for (const char* clave :
             {"DriverSqlServer", "UsuarioBase", "ClaveBase", "ClaveEstadisticas", "CodigoSalida",
              "Regional", "Metricas", "DiasBitacora"}) {
            QVERIFY2(texto.contains(QByteArray("\n;") + clave + '='), clave);
            QVERIFY2(!ini.valor(QStringLiteral("Verificador"), QString::fromLatin1(clave)), clave);
        }
    }

    // A copy from a Windows kiosk keeps its capitals; both files are read the same way.
    void letrasSinDistinguir_data() {
        QTest::addColumn<QByteArray>("programa");
        QTest::addColumn<QByteArray>("sistema");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");
        const QByteArray nada; // null: no file
        QTest::newRow("seccion y clave en mayusculas")
            << QByteArray("[VERIFICADOR]\r\nDRIVERSQLSERVER=ODBC Driver 18\r\n") << nada
            << "DriverSqlServer"
            << "ODBC Driver 18";
        QTest::newRow("en minusculas")
            << QByteArray("[verificador]\nversiontds=7.1\n") << nada << "VersionTDS"
            << "7.1";
        QTest::newRow("como se documenta")
            << QByteArray("[Verificador]\nCodigoSalida=ZZ9\n") << nada << "CodigoSalida"
            << "ZZ9";
        QTest::newRow("otra seccion no cuenta")
            << QByteArray("[Otra]\nCodigoSalida=ZZ9\n") << nada << "CodigoSalida"
            << "KWZTB";
        QTest::newRow("solo el del sistema")
            << nada << QByteArray("[VERIFICADOR]\nIMPRESORA=Etiquetas\n") << "Impresora"
            << "Etiquetas";
        QTest::newRow("el de la carpeta gana")
            << QByteArray("[Verificador]\nImpresora=Caja\n")
            << QByteArray("[Verificador]\nImpresora=Etiquetas\n") << "Impresora"
            << "Caja";
        QTest::newRow("el de la carpeta gana en otras letras")
            << QByteArray("[verificador]\nimpresora=Caja\n")
            << QByteArray("[Verificador]\nImpresora=Etiquetas\n") << "Impresora"
            << "Caja";
        QTest::newRow("vacio en la carpeta tambien gana")
            << QByteArray("[Verificador]\nServidorPublicidad=\n")
            << QByteArray("[Verificador]\nServidorPublicidad=http://127.0.0.1:1\n")
            << "ServidorPublicidad"
            << "";
        QTest::newRow("la clave falta en la carpeta")
            << QByteArray("[Verificador]\nImpresora=Caja\n")
            << QByteArray("[Verificador]\nTiempoDescarga=12\n") << "TiempoDescarga"
            << "12";
        QTest::newRow("ninguno: valor por defecto") << nada << nada << "TiempoDescarga"
                                                    << "30";
    }
    void letrasSinDistinguir() {
        QFETCH(QByteArray, programa);
        QFETCH(QByteArray, sistema);
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        escribir(mPrograma, programa);
        escribir(mSistema, sistema);
        QCOMPARE(AjusteEquipo(clave), esperado);
    }

    // The system folder is /etc/verificador unless the environment names another.
    void carpetaDelSistema() {
        const QByteArray antes = qgetenv("VERIFICADOR_ETC");
        qunsetenv("VERIFICADOR_ETC");
        const QString porDefecto = CarpetaSistema();
        qputenv("VERIFICADOR_ETC", antes);
        QCOMPARE(porDefecto, QStringLiteral("/etc/verificador/"));
        QCOMPARE(CarpetaSistema(), mSistema);
    }

    // A session started with LANG=C still shows the store's format when Regional names it.
    void formatoRegional_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("aplicado");
        QTest::addColumn<QString>("precio");
        QTest::newRow("es_AR") << QByteArray("[VERIFICADOR]\nREGIONAL=es_AR\n") << "es_AR"
                               << "4.509,90";
        QTest::newRow("en_US") << QByteArray("[Verificador]\r\nRegional=en_US\r\n") << "en_US"
                               << "4,509.90";
        QTest::newRow("sin clave") << QByteArray("[Verificador]\n") << ""
                                   << "4,509.90";
        QTest::newRow("desconocido") << QByteArray("[Verificador]\nRegional=zz_QQ\n") << ""
                                     << "4,509.90";
    }
    void formatoRegional() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, aplicado);
        QFETCH(QString, precio);
        escribir(mPrograma, ini);
        escribir(mSistema, QByteArray());
        QLocale::setDefault(QLocale::c()); // the session's locale
        QString aviso;
        QCOMPARE(AplicarFormatoRegional(&aviso), aplicado);
        QCOMPARE(FmtMoneda(4509.9), precio);
        // An unknown name is said, with the format used in its place.
        QCOMPARE(aviso, QTest::currentDataTag() == QByteArray("desconocido")
                            ? QStringLiteral("Valor no válido de Regional en cn000pr.ini "
                                             "(\"zz_QQ\"): se usa el formato de la sesión (C)")
                            : QString());
    }
};

PRUEBA_SIN_VENTANAS(TstAjustesEquipo)
#include "tst_ajustes_equipo.moc"
