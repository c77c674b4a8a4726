#pragma once

#include <QHash>
#include <QString>
#include <functional>

// Settings the screen reads on every display (the fonts of its labels), read once per
// initialisation: a display then sends no statement, and lets no event paint a half-updated
// screen between its steps. Emptied when the screen initialises again or its settings change.
class CacheAjustes {
public:
    using Lector = std::function<QString(const QString& clave)>;

    // The value of `clave`, read with `leer` the first time it is asked after Vaciar.
    QString Valor(const QString& clave, const Lector& leer);
    void Vaciar() { mValores.clear(); }

private:
    QHash<QString, QString> mValores;
};
