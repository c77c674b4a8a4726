#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkProxyFactory;

class QNetworkReply;
class QTemporaryFile;

// Downloads one URL into one local file at a time, in the background of the caller's event
// loop. No cache takes part, so every download reaches the server; no proxy either, unless one
// is given with setFabricaProxy. A download that
// takes longer than its time limit, answers with anything but success, is redirected to
// another scheme or grows beyond the size limit leaves no file behind.
class DescargadorWeb : public QObject {
public:
    enum class Resultado { Completa, Fallida, Excedida };
    using AlTerminar = std::function<void(Resultado)>;

    DescargadorWeb(int segundosLimite, qint64 bytesLimite, QObject* parent = nullptr);
    ~DescargadorWeb() override;

    // Starts downloading `url`; `alTerminar` is called once, from the event loop: Completa when
    // the whole body arrived and now lies at `archivo`, replacing any older copy; Excedida when
    // the body was larger than the size limit. The body goes to a hidden file of the same
    // folder first, so a missing folder fails before anything is asked of the server. A
    // download still running is cancelled first.
    void iniciar(const QUrl& url, const QString& archivo, AlTerminar alTerminar);
    // The proxies of the following downloads come from `fabrica` (owned from now on).
    void setFabricaProxy(QNetworkProxyFactory* fabrica);
    // Ends the running download, if any; its `alTerminar` gets Fallida.
    void cancelar();

    // The same, waiting for the result (the caller's events are processed meanwhile).
    Resultado descargar(const QUrl& url, const QString& archivo);

    // Why the last download did not complete, for the daily log ("HTTP 404", the network's
    // own text); empty after one that completed.
    const QString& motivo() const { return mMotivo; }

private:
    void terminar(Resultado resultado, const QString& motivo = QString());

    int mSegundosLimite;
    qint64 mBytesLimite;
    QNetworkAccessManager mRed;
    QPointer<QNetworkReply> mRespuesta;
    std::unique_ptr<QTemporaryFile> mParcial;
    QString mArchivo;
    AlTerminar mAlTerminar;
    bool mExcedido = false;
    QString mMotivo;
    quint64 mGeneracion = 0;
};
