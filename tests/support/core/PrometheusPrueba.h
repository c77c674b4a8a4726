#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real Prometheus server on 127.0.0.1 (Debian's `prometheus`), with a data folder of its own,
// scraping the given targets every second; stopped and removed with the object.
class PrometheusPrueba {
public:
    // `objetivos`: "host:port" → the `tienda` label of that kiosk.
    explicit PrometheusPrueba(const QHash<QString, QString>& objetivos);
    ~PrometheusPrueba();

    PrometheusPrueba(const PrometheusPrueba&) = delete;
    PrometheusPrueba& operator=(const PrometheusPrueba&) = delete;

    // True once its /-/ready answers 200; `error()` says why not.
    bool listo() const { return mListo; }
    QString error() const { return mError; }

    // An instant query through the HTTP API: each series' value, keyed by the value of
    // `etiqueta` (or "" for a single unlabelled series). Empty when the query fails.
    QHash<QString, double> consultar(const QString& expresion,
                                     const QString& etiqueta = QString()) const;

    static QString programa();

private:
    QTemporaryDir mDir;
    QProcess mProceso;
    quint16 mPuerto = 0;
    bool mListo = false;
    QString mError;
};

// A TCP port on 127.0.0.1 that was free a moment ago.
quint16 PuertoLibre();
