#pragma once

#include <QByteArray>
#include <array>
#include <atomic>
#include <cstdint>

// A Prometheus histogram of durations with fixed buckets, updated and read without locks:
// the window's thread observes, the exposer's thread reads.
class Histograma {
public:
    // Upper bounds in milliseconds.
    static constexpr std::array<double, 12> kLimitesMs{1,   2,   5,   10,   20,   50,
                                                       100, 200, 500, 1000, 2000, 5000};

    void observar(double milisegundos);
    // The `_bucket`, `_sum` and `_count` lines of `nombre`, in seconds.
    QByteArray exposicion(const QByteArray& nombre, const QByteArray& ayuda) const;
    std::uint64_t cuenta() const { return mCuenta.load(std::memory_order_relaxed); }

private:
    std::array<std::atomic<std::uint64_t>, kLimitesMs.size()> mCubetas{};
    std::atomic<std::uint64_t> mCuenta{0};
    std::atomic<std::uint64_t> mSumaMicros{0};
};
