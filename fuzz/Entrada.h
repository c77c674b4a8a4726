#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the text a scanner, a shortcut or a database would hand over.
inline QString TextoDeEntrada(const uint8_t* datos, size_t largo) {
    return QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo));
}
