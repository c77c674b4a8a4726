#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

// What the store report says of a period of the scan record (days inclusive, local time). Read
// with the record's own aggregates, so that any period costs the same memory.
struct ResumenEscaneos {
    struct CodigoInexistente {
        QString codigo;
        int veces = 0;
        QDateTime primero;
        QDateTime ultimo;
        QString pista; // what the code most likely is (PistaCodigo)
    };
    struct ArticuloEscaneado {
        QString articulo;
        int veces = 0;
        // As last shown; a record older than them lacks some.
        QString descripcion;
        QString codigoBarras;
        std::optional<double> importe;
        QString precio; // an older record's price text that is not an amount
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

    // Periods longer than this show only the days with scans.
    static constexpr qint64 kDiasConCeros = 366;
    static constexpr int kTope = 20;

    QDate desde;
    QDate hasta;
    int total = 0;
    int encontrados = 0;
    int inexistentes = 0;
    int errores = 0;
    int salidas = 0;
    std::array<int, 24> porHora{};
    QMap<QDate, int> porDia; // every day of a period up to kDiasConCeros, zero included
    QList<CodigoInexistente> masInexistentes; // every code not found, most first
    QList<ArticuloEscaneado> masEscaneados;   // the kTope most scanned articles
    QList<ArticuloEscaneado> sinImagen;       // every article shown without picture, most first
    // Every GS1 lot scanned past its expiry (GTIN, lot and expiry), most seen first.
    QList<LoteVencido> lotesVencidos;
    Percentiles resolucion;
    Percentiles pintado;
    // Time out of service within the period (up to now), and how many times it began.
    qint64 segundosFueraDeServicio = 0;
    int interrupciones = 0;
    // Each time out of service, cut to the period, with its cause; one still going on ends now
    // (`enCurso`).
    struct Interrupcion {
        QDateTime desde;
        QDateTime hasta;
        bool enCurso = false;
        // As the daily log said it; empty in older records.
        QString causa;
        qint64 segundos() const { return std::max<qint64>(0, desde.secsTo(hasta)); }
    };
    QList<Interrupcion> periodosFueraDeServicio;
    // The ERP's business name the kiosk kept in the record; empty when none.
    QString comercio;

    // Not found among the codes looked up (found + not found); 0 when none.
    double proporcionInexistentes() const;

    // Reads `ruta` (escaneos.db); nullopt with `error` when it cannot be read. `ahora` ends an
    // outage still going on.
    static std::optional<ResumenEscaneos>
    Leer(const QString& ruta, const QDate& desde, const QDate& hasta, QString* error = nullptr,
         const QDateTime& ahora = QDateTime::currentDateTime());
};
