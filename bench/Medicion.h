#pragma once

#include <QJsonObject>
#include <QList>
#include <algorithm>
#include <cmath>

// Durations of repeated runs of one operation, in microseconds, and their summary.
class Medicion {
public:
    void agregar(double microsegundos) { mMuestras.append(microsegundos); }
    // Room for `n` runs, written once now: a memory figure taken meanwhile does not count
    // the samples' own storage.
    void reservar(qsizetype n) {
        mMuestras.resize(n);
        mMuestras.resize(0);
    }
    qsizetype cantidad() const { return mMuestras.size(); }

    double percentil(double p) const {
        if (mMuestras.isEmpty())
            return 0;
        QList<double> ordenadas = mMuestras;
        std::sort(ordenadas.begin(), ordenadas.end());
        const auto indice = qsizetype(std::ceil(p / 100.0 * double(ordenadas.size()))) - 1;
        return ordenadas.at(std::clamp<qsizetype>(indice, 0, ordenadas.size() - 1));
    }
    double mediana() const { return percentil(50); }
    double p99() const { return percentil(99); }

    QJsonObject json() const {
        return {{QStringLiteral("n"), double(cantidad())},
                {QStringLiteral("mediana_us"), mediana()},
                {QStringLiteral("p99_us"), p99()},
                {QStringLiteral("max_us"), percentil(100)}};
    }

private:
    QList<double> mMuestras;
};

// Resident memory of this process in kilobytes.
long MemoriaResidenteKb();
