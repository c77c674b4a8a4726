#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QString>
#include <optional>

// The proxy of the advertising download: the one the workstation key `Proxy` names
// ("host:port" or "http://[user:password@]host:port"), or, when the key is empty, the system's
// configuration: the variables http_proxy, https_proxy, all_proxy and no_proxy (in lower or
// upper case). No proxy when neither names one.
class ProxyDescarga : public QNetworkProxyFactory {
public:
    // `ajuste`: the key's text. An unreadable text falls back to the system's configuration;
    // `valido()` then says so.
    explicit ProxyDescarga(const QString& ajuste);

    bool valido() const { return mValido; }
    // The proxy of the key, when it names one.
    const std::optional<QNetworkProxy>& fijo() const { return mFijo; }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& consulta) override;

    // "host:port" or an http URL with host and port as an HTTP proxy; nothing otherwise.
    static std::optional<QNetworkProxy> Leer(const QString& texto);

private:
    std::optional<QNetworkProxy> mFijo;
    bool mValido = true;
};
