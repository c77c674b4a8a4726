#include "pictures/ProxyDescarga.h"

#include <QUrl>

ProxyDescarga::ProxyDescarga(const QString& ajuste) {
    const QString texto = ajuste.trimmed();
    if (texto.isEmpty())
        return;
    mFijo = Leer(texto);
    mValido = mFijo.has_value();
}

std::optional<QNetworkProxy> ProxyDescarga::Leer(const QString& texto) {
    const QString limpio = texto.trimmed();
    const QUrl url =
        QUrl(limpio.contains(QLatin1String("://")) ? limpio : QStringLiteral("http://") + limpio,
             QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 ||
        url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 ||
        (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return std::nullopt;
    return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), quint16(url.port()),
                         url.userName(QUrl::FullyDecoded), url.password(QUrl::FullyDecoded));
}

QList<QNetworkProxy> ProxyDescarga::queryProxy(const QNetworkProxyQuery& consulta) {
    if (mFijo)
        return {*mFijo};
    QList<QNetworkProxy> sistema = systemProxyForQuery(consulta);
    if (sistema.isEmpty())
        sistema << QNetworkProxy(QNetworkProxy::NoProxy);
    return sistema;
}
