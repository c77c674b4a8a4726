#include "core/fleet/MetricasProceso.h"

#include "core/fleet/FormatoPrometheus.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

QByteArray Contenido(const char* ruta) {
    QFile archivo(QString::fromLatin1(ruta));
    // /proc files report a size of 0: read until the end.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// The boot time, from the "btime" line of /proc/stat.
std::optional<double> Arranque() {
    for (const QByteArray& linea : Contenido("/proc/stat").split('\n')) {
        if (linea.startsWith("btime ")) {
            bool leido = false;
            const double segundos = linea.mid(6).trimmed().toDouble(&leido);
            if (leido)
                return segundos;
        }
    }
    return std::nullopt;
}

// The soft limit of open files, from /proc/self/limits; nothing when unlimited.
std::optional<double> LimiteArchivos() {
    for (const QByteArray& linea : Contenido("/proc/self/limits").split('\n')) {
        if (!linea.startsWith("Max open files"))
            continue;
        const QList<QByteArray> campos = linea.mid(14).simplified().split(' ');
        bool leido = false;
        const double limite = campos.value(0).toDouble(&leido);
        return leido ? std::optional<double>(limite) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<MetricasProceso::Cifras> MetricasProceso::Leer() {
    // The command name (second field) is in parentheses and may hold spaces: the fields are
    // counted from the last ')'.
    const QByteArray estado = Contenido("/proc/self/stat");
    const qsizetype cierre = estado.lastIndexOf(')');
    const std::optional<double> arranque = Arranque();
    if (cierre < 0 || !arranque)
        return std::nullopt;
    // Field 3 (state) is the first after ')'.
    const QList<QByteArray> campos = estado.mid(cierre + 2).simplified().split(' ');
    const auto campo = [&](int numero) { return campos.value(numero - 3).toDouble(); };
    if (campos.size() < 22)
        return std::nullopt;
    const double tics = double(::sysconf(_SC_CLK_TCK));
    const double pagina = double(::sysconf(_SC_PAGESIZE));
    Cifras cifras;
    cifras.cpuSegundos = (campo(14) + campo(15)) / tics;
    cifras.inicioSegundos = *arranque + campo(22) / tics;
    cifras.virtualBytes = campo(23);
    cifras.residenteBytes = campo(24) * pagina;
    cifras.descriptoresAbiertos =
        double(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
    cifras.descriptoresMaximos = LimiteArchivos();
    return cifras;
}

// Bytes and descriptors are counted without decimals.
QByteArray MetricasProceso::exposicion() {
    const std::optional<Cifras> c = Leer();
    if (!c)
        return {};
    QByteArray t;
    t += FormatoPrometheus::Familia("process_cpu_seconds_total", "counter",
                                    "Tiempo de CPU del proceso (usuario y sistema) en segundos.",
                                    c->cpuSegundos, 2);
    t +=
        FormatoPrometheus::Familia("process_open_fds", "gauge", "Descriptores de archivo abiertos.",
                                   c->descriptoresAbiertos, 0);
    if (c->descriptoresMaximos)
        t += FormatoPrometheus::Familia("process_max_fds", "gauge",
                                        "Limite de descriptores de archivo abiertos.",
                                        *c->descriptoresMaximos, 0);
    t += FormatoPrometheus::Familia("process_virtual_memory_bytes", "gauge",
                                    "Memoria virtual en bytes.", c->virtualBytes, 0);
    t += FormatoPrometheus::Familia("process_resident_memory_bytes", "gauge",
                                    "Memoria residente en bytes.", c->residenteBytes, 0);
    t += FormatoPrometheus::Familia("process_start_time_seconds", "gauge",
                                    "Momento de inicio del proceso (segundos desde 1970).",
                                    c->inicioSegundos, 2);
    return t;
}
