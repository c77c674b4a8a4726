#pragma once

#include <QString>

// Settings of the generic lookup component: the connection it uses and the mask file that
// tells which columns each of its lookups shows.
struct AjustesConsultas {
    QString gConnString;
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;
};
AjustesConsultas& ajustesConsultas();

// One record of the mask file is this many bytes long.
inline constexpr qint64 kLargoMascara = 1202;

// Appends the eleven lookup masks to the file named by gRutaMascaraConsultas (created when
// missing) as fixed-length records. Throws ErrorVerificador when the file cannot be written.
void RegistrarMascarasConsultas();
