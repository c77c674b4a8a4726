#include "support/core/PrometheusPrueba.h"

#include "support/core/PedidoHttp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QUrl>

quint16 PuertoLibre() {
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

QString PrometheusPrueba::programa() {
    return QStandardPaths::findExecutable(QStringLiteral("prometheus"));
}

PrometheusPrueba::PrometheusPrueba(const QHash<QString, QString>& objetivos) {
    if (programa().isEmpty()) {
        mError = QStringLiteral("prometheus is not installed");
        return;
    }
    QByteArray configuracion = "global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\n"
                               "scrape_configs:\n  - job_name: verificador\n"
                               "    static_configs:\n";
    for (auto it = objetivos.cbegin(); it != objetivos.cend(); ++it)
        configuracion += "      - targets: ['" + it.key().toUtf8() +
                         "']\n        labels:\n"
                         "          tienda: '" +
                         it.value().toUtf8() + "'\n";
    QFile archivo(mDir.filePath(QStringLiteral("prometheus.yml")));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(configuracion) < 0) {
        mError = QStringLiteral("cannot write the configuration");
        return;
    }
    archivo.close();
    mPuerto = PuertoLibre();
    mProceso.setProcessChannelMode(QProcess::MergedChannels);
    mProceso.setStandardOutputFile(mDir.filePath(QStringLiteral("prometheus.log")));
    mProceso.start(programa(),
                   {QStringLiteral("--config.file=") + archivo.fileName(),
                    QStringLiteral("--storage.tsdb.path=") + mDir.filePath(QStringLiteral("datos")),
                    QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(mPuerto)});
    if (!mProceso.waitForStarted()) {
        mError = mProceso.errorString();
        return;
    }
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 60000 && mProceso.state() == QProcess::Running) {
        if (PedirHttp(mPuerto, "/-/ready", QHostAddress(QHostAddress::LocalHost), 2000).estado ==
            200) {
            mListo = true;
            return;
        }
        QThread::msleep(100);
    }
    QFile registro(mDir.filePath(QStringLiteral("prometheus.log")));
    registro.open(QIODevice::ReadOnly);
    mError = QStringLiteral("prometheus did not become ready: ") +
             QString::fromUtf8(registro.readAll().right(2000));
}

PrometheusPrueba::~PrometheusPrueba() {
    if (mProceso.state() != QProcess::NotRunning) {
        mProceso.terminate();
        if (!mProceso.waitForFinished(10000)) {
            mProceso.kill();
            mProceso.waitForFinished();
        }
    }
}

QHash<QString, double> PrometheusPrueba::consultar(const QString& expresion,
                                                   const QString& etiqueta) const {
    QHash<QString, double> valores;
    const RespuestaHttp r =
        PedirHttp(mPuerto, "/api/v1/query?query=" + QUrl::toPercentEncoding(expresion));
    if (r.estado != 200)
        return valores;
    const QJsonObject json = QJsonDocument::fromJson(r.cuerpo).object();
    for (const QJsonValue& serie : json.value("data").toObject().value("result").toArray()) {
        const QJsonObject objeto = serie.toObject();
        const QString clave = etiqueta.isEmpty()
                                  ? QString()
                                  : objeto.value("metric").toObject().value(etiqueta).toString();
        valores.insert(clave, objeto.value("value").toArray().at(1).toString().toDouble());
    }
    return valores;
}
