#include "core/pictures/ProxyDescarga.h"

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

namespace {

// The first of the environment variables that is set, in lower or upper case.
QString variable(std::initializer_list<const char*> nombres) {
    for (const char* nombre : nombres) {
        for (const QByteArray& forma : {QByteArray(nombre), QByteArray(nombre).toUpper()}) {
            const QString valor = qEnvironmentVariable(forma.constData()).trimmed();
            if (!valor.isEmpty())
                return valor;
        }
    }
    return QString();
}

// no_proxy: "*", or host names and domain suffixes separated by commas.
bool sinProxy(const QString& host) {
    for (QString entrada : variable({"no_proxy"}).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entrada = entrada.trimmed().toLower();
        if (entrada == QLatin1String("*"))
            return true;
        entrada = entrada.section(QLatin1Char(':'), 0, 0);
        if (entrada.startsWith(QLatin1Char('.')))
            entrada.remove(0, 1);
        if (!entrada.isEmpty() && (host == entrada || host.endsWith(QLatin1Char('.') + entrada)))
            return true;
    }
    return false;
}

} // namespace

QList<QNetworkProxy> ProxyDescarga::queryProxy(const QNetworkProxyQuery& consulta) {
    if (mFijo)
        return {*mFijo};
    // The system's configuration as a service or a bare X session has it: the environment.
    // (Qt's own lookup goes through libproxy, which may ask the network for a WPAD file.)
    const QString host = consulta.url().host().toLower();
    const bool segura =
        consulta.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString valor =
        segura ? variable({"https_proxy", "all_proxy"}) : variable({"http_proxy", "all_proxy"});
    if (valor.isEmpty() || sinProxy(host))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    if (const auto proxy = Leer(valor))
        return {*proxy};
    return {QNetworkProxy(QNetworkProxy::NoProxy)};
}
