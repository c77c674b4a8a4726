#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// The workstation key `Metricas`: where /metrics and /salud listen, and who may ask.
//   127.0.0.1:9471                       loopback only (the default)
//   0.0.0.0:9471 10.1.0.0/16,10.9.0.5    every interface; only these hosts or networks
//   [::1]:9471                           IPv6
// Empty: no endpoint. Port 0 takes a free port (tests). Without a list, the address decides alone:
// a loopback address serves this machine only, any other serves whoever reaches it.
class DireccionMetricas {
public:
    static constexpr quint16 kPuertoPorDefecto = 9471;
    static QString porDefecto() { return QStringLiteral("127.0.0.1:9471"); }

    // nullopt with `error` set when the text cannot be read.
    static DireccionMetricas Leer(const QString& texto, QString* error = nullptr);

    bool activa() const { return mActiva; }
    QHostAddress direccion() const { return mDireccion; }
    quint16 puerto() const { return mPuerto; }
    // True when a client at `cliente` may be answered.
    bool permite(const QHostAddress& cliente) const;

private:
    bool mActiva = false;
    QHostAddress mDireccion;
    quint16 mPuerto = 0;
    QList<QPair<QHostAddress, int>> mPermitidos;
};
