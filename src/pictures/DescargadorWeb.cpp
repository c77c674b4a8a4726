#include "pictures/DescargadorWeb.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

DescargadorWeb::DescargadorWeb(int segundosLimite, qint64 bytesLimite)
    : mSegundosLimite(segundosLimite)
    , mBytesLimite(bytesLimite) {}

DescargadorWeb::Resultado DescargadorWeb::descargar(const QUrl& url, const QString& archivo) const {
    QTemporaryFile parcial(QFileInfo(archivo).absolutePath() + QStringLiteral("/.descarga-XXXXXX"));
    if (!parcial.open())
        return Resultado::Fallida;

    QNetworkAccessManager red;
    red.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* respuesta = red.get(pedido);

    bool excedido = false;
    const auto copiar = [&] {
        const QByteArray parte = respuesta->readAll();
        if (parcial.size() + parte.size() > mBytesLimite) {
            excedido = true;
            respuesta->abort();
            return;
        }
        if (parcial.write(parte) != parte.size())
            respuesta->abort();
    };
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, respuesta, [&] {
        const QVariant largo = respuesta->header(QNetworkRequest::ContentLengthHeader);
        if (largo.isValid() && largo.toLongLong() > mBytesLimite) {
            excedido = true;
            respuesta->abort();
        }
    });
    QObject::connect(respuesta, &QNetworkReply::readyRead, respuesta, copiar);
    // A redirect is followed only to the same scheme: an https server never hands the kiosk
    // over to plain http, nor the other way round.
    QObject::connect(respuesta, &QNetworkReply::redirected, respuesta, [&](const QUrl& destino) {
        if (destino.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0)
            emit respuesta->redirectAllowed();
        else
            respuesta->abort();
    });

    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    limite.start(mSegundosLimite * 1000);
    if (!respuesta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);

    if (respuesta->error() == QNetworkReply::NoError && !excedido)
        copiar();
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool completa = respuesta->error() == QNetworkReply::NoError && !excedido &&
                          estado >= 200 && estado < 300 && parcial.flush();
    delete respuesta;
    if (excedido)
        return Resultado::Excedida;
    QFile::remove(archivo);
    if (!completa || !parcial.rename(archivo))
        return Resultado::Fallida;
    parcial.setAutoRemove(false);
    return Resultado::Completa;
}
