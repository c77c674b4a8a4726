#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

// What the store report says of a period of the scan record (days inclusive, local time).
struct ResumenEscaneos {
    struct CodigoInexistente {
        QString codigo;
        int veces = 0;
        QDateTime primero;
        QDateTime ultimo;
    };
    struct ArticuloEscaneado {
        QString articulo;
        int veces = 0;
        QString precio; // the last price shown
    };
    // A lot shoppers scanned after its expiry date, to pull from the shelf.
    struct LoteVencido {
        QString gtin;
        QString descripcion; // the last one shown
        QString lote;
        QDate vencimiento;
        int veces = 0;
    };
    struct Percentiles {
        int muestras = 0;
        double p50 = 0, p90 = 0, p95 = 0, p99 = 0, maximo = 0;
    };

    QDate desde;
    QDate hasta;
    int total = 0;
    int encontrados = 0;
    int inexistentes = 0;
    int errores = 0;
    int salidas = 0;
    std::array<int, 24> porHora{};
    QMap<QDate, int> porDia;                  // every day of the period, zero included
    QList<CodigoInexistente> masInexistentes; // the 20 most frequent, most first
    QList<ArticuloEscaneado> masEscaneados;   // the 20 most scanned articles
    QList<ArticuloEscaneado> sinImagen;       // articles shown without picture, most first
    int articulosSinImagen = 0;               // how many distinct ones in all
    // Every GS1 lot scanned past its expiry (GTIN, lot and expiry), most seen first.
    QList<LoteVencido> lotesVencidos;
    Percentiles resolucion;
    Percentiles pintado;

    // Not found among the codes looked up (found + not found); 0 when none.
    double proporcionInexistentes() const;

    // Reads `ruta` (escaneos.db); nullopt with `error` when it cannot be read.
    static std::optional<ResumenEscaneos> Leer(const QString& ruta, const QDate& desde,
                                               const QDate& hasta, QString* error = nullptr);
    // Nearest-rank percentiles of `valores`.
    static Percentiles Calcular(QList<double> valores);
};
