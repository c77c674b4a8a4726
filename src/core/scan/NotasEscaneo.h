#pragma once

#include "core/common/ErrorVerificador.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the daily log is told of a scan or a rotation's row: plain lines (a refused label, an
// ignored amount), the lines of ERP prices that cannot be shown (a warning each), failing steps
// with the routine that names them, and a setting that switched a detail off.
struct NotasEscaneo {
    struct Falla {
        QString rutina;
        ErrorVerificador error;
    };
    QStringList trazas;
    QStringList preciosNoUtilizables;
    QList<Falla> fallas;
    std::optional<ErrorVerificador> ajusteFallido;

    // Everything in the kiosk's daily log; a failing step as the screen reports one.
    void Anotar() const;
};
