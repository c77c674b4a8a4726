#pragma once

#include "core/db/Dialecto.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The statements of a text as the connection's dialect runs them, translated once per text:
// the kiosk sends the same few texts again and again, and the translation's regular
// expressions cost more than an indexed read.
class CacheTraduccion {
public:
    // The pieces of `texto` (split and each translated), from the cache when it was seen. Other
    // dialects run the text as it is.
    QStringList Piezas(const QString& texto, Dialecto dialecto);
    void Vaciar() { mPiezas.clear(); }
    qsizetype Tamano() const { return mPiezas.size(); }

    // Texts kept at most; the cache starts afresh when it is full (statements built with
    // their values inline would otherwise grow it without end).
    static constexpr qsizetype kMaximo = 512;

private:
    Dialecto mDialecto = Dialecto::SqlServer;
    QHash<QString, QStringList> mPiezas;
};
