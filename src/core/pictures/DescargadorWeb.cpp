#include "core/pictures/DescargadorWeb.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

DescargadorWeb::DescargadorWeb(int segundosLimite, qint64 bytesLimite, QObject* parent)
    : QObject(parent)
    , mSegundosLimite(segundosLimite)
    , mBytesLimite(bytesLimite) {
    mRed.setProxy(QNetworkProxy::NoProxy);
}

void DescargadorWeb::setFabricaProxy(QNetworkProxyFactory* fabrica) {
    mRed.setProxy(QNetworkProxy());
    mRed.setProxyFactory(fabrica);
}

DescargadorWeb::~DescargadorWeb() {
    // Nobody is told of a download ended by the downloader's end.
    mAlTerminar = {};
    cancelar();
}

void DescargadorWeb::iniciar(const QUrl& url, const QString& archivo, AlTerminar alTerminar) {
    cancelar();
    mAlTerminar = std::move(alTerminar);
    mArchivo = archivo;
    mExcedido = false;
    mParcial = std::make_unique<QTemporaryFile>(QFileInfo(archivo).absolutePath() +
                                                QStringLiteral("/.descarga-XXXXXX"));
    if (!mParcial->open()) {
        // Told from the event loop, as every other outcome, unless cancelled before.
        QTimer::singleShot(0, this, [this, generacion = mGeneracion] {
            if (generacion == mGeneracion)
                terminar(Resultado::Fallida, QStringLiteral("no se pudo crear el archivo en %1")
                                                 .arg(QFileInfo(mArchivo).absolutePath()));
        });
        return;
    }

    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::UserVerifiedRedirectPolicy);
    pedido.setTransferTimeout(mSegundosLimite * 1000);
    QNetworkReply* respuesta = mRed.get(pedido);
    mRespuesta = respuesta;

    const auto copiar = [this, respuesta] {
        const QByteArray parte = respuesta->readAll();
        if (mParcial->size() + parte.size() > mBytesLimite) {
            mExcedido = true;
            respuesta->abort();
            return;
        }
        if (mParcial->write(parte) != parte.size())
            respuesta->abort();
    };
    connect(respuesta, &QNetworkReply::metaDataChanged, this, [this, respuesta] {
        const QVariant largo = respuesta->header(QNetworkRequest::ContentLengthHeader);
        if (largo.isValid() && largo.toLongLong() > mBytesLimite) {
            mExcedido = true;
            respuesta->abort();
        }
    });
    connect(respuesta, &QNetworkReply::readyRead, this, copiar);
    // A redirect is followed only to the same scheme: an https server never hands the kiosk
    // over to plain http, nor the other way round.
    connect(respuesta, &QNetworkReply::redirected, this, [respuesta, url](const QUrl& destino) {
        if (destino.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0)
            emit respuesta->redirectAllowed();
        else
            respuesta->abort();
    });
    // The whole download, not only a silence between two packets, has its time limit.
    auto* limite = new QTimer(respuesta);
    limite->setSingleShot(true);
    connect(limite, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    limite->start(mSegundosLimite * 1000);
    connect(respuesta, &QNetworkReply::finished, this, [this, respuesta, copiar] {
        if (respuesta != mRespuesta)
            return;
        if (respuesta->error() == QNetworkReply::NoError && !mExcedido)
            copiar();
        const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool completa = respuesta->error() == QNetworkReply::NoError && !mExcedido &&
                              estado >= 200 && estado < 300 && mParcial->flush();
        if (mExcedido)
            terminar(Resultado::Excedida, QStringLiteral("supera el tamaño máximo"));
        else if (!completa)
            terminar(Resultado::Fallida, estado != 0 && (estado < 200 || estado >= 300)
                                             ? QStringLiteral("HTTP %1").arg(estado)
                                             : respuesta->errorString());
        else {
            QFile::remove(mArchivo);
            const bool guardada = mParcial->rename(mArchivo);
            if (guardada)
                mParcial->setAutoRemove(false);
            terminar(guardada ? Resultado::Completa : Resultado::Fallida,
                     guardada ? QString() : QStringLiteral("no se pudo guardar %1").arg(mArchivo));
        }
    });
}

void DescargadorWeb::terminar(Resultado resultado, const QString& motivo) {
    mMotivo = resultado == Resultado::Completa ? QString()
              : motivo.isEmpty()               ? QStringLiteral("cancelada")
                                               : motivo;
    if (mRespuesta) {
        mRespuesta->disconnect(this);
        mRespuesta->deleteLater();
    }
    mRespuesta = nullptr;
    mParcial.reset();
    // A failed or oversized download leaves nothing behind, old copy included.
    if (resultado != Resultado::Completa)
        QFile::remove(mArchivo);
    AlTerminar alTerminar = std::move(mAlTerminar);
    mAlTerminar = {};
    if (alTerminar)
        alTerminar(resultado);
}

void DescargadorWeb::cancelar() {
    ++mGeneracion;
    // An aborted reply finishes at once, and its handler ends the download.
    if (mRespuesta)
        mRespuesta->abort();
    if (mRespuesta || mParcial)
        terminar(Resultado::Fallida);
}

DescargadorWeb::Resultado DescargadorWeb::descargar(const QUrl& url, const QString& archivo) {
    Resultado resultado = Resultado::Fallida;
    QEventLoop espera;
    bool terminada = false;
    iniciar(url, archivo, [&](Resultado r) {
        resultado = r;
        terminada = true;
        espera.quit();
    });
    if (!terminada)
        espera.exec();
    return resultado;
}
