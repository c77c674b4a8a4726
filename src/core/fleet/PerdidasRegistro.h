#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// What the daily log is told of the scans the record gave up on: the first loss of each cause
// at once (a record that stays unwritable must not fill the log), and, when the program ends,
// how many each cause lost in all where that is more than its first line said.
class PerdidasRegistro {
public:
    // The line for `cantidad` scans lost to `causa`; none when that cause was said already.
    std::optional<QString> Perdidos(qint64 cantidad, const QString& causa);
    // The totals not yet said, one line per cause.
    QStringList Totales() const;

private:
    struct Cuenta {
        qint64 dichos = 0;
        qint64 total = 0;
    };
    QMap<QString, Cuenta> mCausas;
};
