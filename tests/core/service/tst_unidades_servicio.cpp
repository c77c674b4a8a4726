#include "support/core/ContenidoArchivo.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fuente(const QString& ruta) {
    return QStringLiteral(VERIFICADOR_FUENTES "/") + ruta;
}

Corrida ejecutar(const QString& programa, const QStringList& argumentos,
                 const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment()) {
    OpcionesCorrida opciones;
    opciones.entorno = entorno;
    opciones.mezclada = true;
    opciones.plazoMs = 60000;
    return CorrerPrograma(programa, argumentos, opciones);
}

} // namespace

// The files the package ships to run the kiosk as a service, checked by systemd's own tools.
class TstUnidadesServicio : public QObject {
    Q_OBJECT

    QTemporaryDir mCarpeta;

    // `systemd-analyze verify` of a user unit; it ends with 0 even after warnings, so its
    // output must be empty too. The program is not installed here: the unit names the built one.
    Corrida verificar(const QByteArray& unidad) {
        QDir(mCarpeta.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(mCarpeta.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        const QString ruta = mCarpeta.filePath(QStringLiteral("verificador.service"));
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        QByteArray texto = unidad;
        archivo.write(texto.replace("/usr/bin/verificador",
                                    qEnvironmentVariable("VERIFICADOR_BINARIO").toUtf8()));
        archivo.close();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), mCarpeta.filePath(QStringLiteral("run")));
        return ejecutar(
            QStringLiteral("systemd-analyze"),
            {QStringLiteral("--user"), QStringLiteral("--man=no"), QStringLiteral("verify"), ruta},
            entorno);
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("systemd-analyze")).isEmpty())
            QSKIP("systemd-analyze is not installed");
    }

    void unidadSinAvisos() {
        const QByteArray unidad =
            ContenidoArchivo(fuente(QStringLiteral("packaging/verificador.service")));
        for (const char* linea : {"Type=notify", "WatchdogSec=", "Restart=on-failure",
                                  "LoadCredential=conexion:", "Environment=LANG=es_AR.UTF-8"})
            QVERIFY2(unidad.contains(linea), linea);
        const Corrida corrida = verificar(unidad);
        QCOMPARE(corrida.estado, 0);
        QVERIFY2(corrida.salida.isEmpty(), qPrintable(corrida.salida));
    }

    // The check sees what the README's old unit did wrong: a backslash of a SQL Server
    // instance written unescaped.
    void laVerificacionVeLosEscapes() {
        QByteArray unidad =
            ContenidoArchivo(fuente(QStringLiteral("packaging/verificador.service")));
        unidad.replace("ExecStart=/usr/bin/verificador",
                       "ExecStart=/usr/bin/verificador \"; @server=SRV-ERP\\SQLEXPRESS;\"");
        const Corrida corrida = verificar(unidad);
        QVERIFY2(corrida.salida.contains(QStringLiteral("escape")), qPrintable(corrida.salida));
    }

    void sesionDelQuiosco() {
        const QString guion = fuente(QStringLiteral("packaging/verificador-sesion"));
        QVERIFY(QFileInfo(guion).isExecutable());
        const Corrida sintaxis = ejecutar(QStringLiteral("sh"), {QStringLiteral("-n"), guion});
        QCOMPARE(sintaxis.estado, 0);
        QVERIFY2(sintaxis.salida.isEmpty(), qPrintable(sintaxis.salida));
        const QByteArray sesion =
            ContenidoArchivo(fuente(QStringLiteral("packaging/verificador-sesion.desktop")));
        QVERIFY(sesion.contains("Exec=/usr/libexec/verificador/verificador-sesion\n"));
        if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            return;
        const Corrida valida =
            ejecutar(QStringLiteral("desktop-file-validate"),
                     {fuente(QStringLiteral("packaging/verificador-sesion.desktop"))});
        QCOMPARE(valida.estado, 0);
        QVERIFY2(valida.salida.isEmpty(), qPrintable(valida.salida));
    }
};

PRUEBA_SIN_VENTANAS(TstUnidadesServicio)
#include "tst_unidades_servicio.moc"
