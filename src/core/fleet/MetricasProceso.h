#pragma once

#include <QByteArray>
#include <optional>

// The standard `process_*` figures of this process, read from /proc at each scrape (any
// thread): start time, CPU time, memory and file descriptors. The same names every exporter
// uses, so that the fleet's usual queries and dashboards read the kiosk too.
class MetricasProceso {
public:
    struct Cifras {
        double inicioSegundos = 0; // since 1970
        double cpuSegundos = 0;    // user and system
        double residenteBytes = 0;
        double virtualBytes = 0;
        double descriptoresAbiertos = 0;
        std::optional<double> descriptoresMaximos; // none when unlimited
    };

    // The figures now; nothing when /proc cannot be read (another system).
    static std::optional<Cifras> Leer();
    // Their lines in the text exposition format; empty when they cannot be read.
    static QByteArray exposicion();
};
