#include "core/fleet/Histograma.h"

#include "core/fleet/FormatoPrometheus.h"

#include <cmath>

void Histograma::observar(double milisegundos) {
    if (!(milisegundos >= 0))
        milisegundos = 0;
    for (std::size_t i = 0; i < kLimitesMs.size(); ++i) {
        if (milisegundos <= kLimitesMs[i]) {
            mCubetas[i].fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }
    mSumaMicros.fetch_add(std::uint64_t(std::llround(milisegundos * 1000.0)),
                          std::memory_order_relaxed);
    mCuenta.fetch_add(1, std::memory_order_relaxed);
}

QByteArray Histograma::exposicion(const QByteArray& nombre, const QByteArray& ayuda) const {
    QByteArray texto = FormatoPrometheus::Cabecera(nombre, "histogram", ayuda);
    // The count is read first: buckets observed after it may make the cumulative figures
    // exceed it by a little, never fall short of what `_count` says.
    const std::uint64_t cuenta = mCuenta.load(std::memory_order_relaxed);
    std::uint64_t acumulado = 0;
    for (std::size_t i = 0; i < kLimitesMs.size(); ++i) {
        acumulado += mCubetas[i].load(std::memory_order_relaxed);
        texto += nombre + "_bucket{le=\"" + QByteArray::number(kLimitesMs[i] / 1000.0, 'g', 6) +
                 "\"} " + QByteArray::number(qMin(acumulado, cuenta)) + '\n';
    }
    texto += nombre + "_bucket{le=\"+Inf\"} " + QByteArray::number(cuenta) + '\n';
    texto += nombre + "_sum " +
             QByteArray::number(double(mSumaMicros.load(std::memory_order_relaxed)) / 1e6, 'f', 6) +
             '\n';
    texto += nombre + "_count " + QByteArray::number(cuenta) + '\n';
    return texto;
}
