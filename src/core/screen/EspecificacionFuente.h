#pragma once

#include "core/common/EjecutorPasos.h"

#include <QFont>
#include <QString>

// The stored font of a kiosk field: "F " + face + ", T " + size + ", L " + style, where the
// style is "Bold", "Italic" or empty. The configuration dialog writes it, the kiosk reads it.
class EspecificacionFuente {
public:
    QString cara;      // empty: the face is not changed
    qint32 tamano = 0; // 0 or less: the size is not changed
    QString estilo;

    // The key of a field: "Verificador_Publicidad_" + field for the advertising family,
    // "Verificador_" + field otherwise.
    static QString Clave(const QString& campo, bool publicidad);

    // Reads a stored text by the position rules of its markers (a marker that is missing
    // counts as position 0). A size that is not a whole 32-bit number after rounding is a
    // failing step: handed to `alFallar`, and read as 0.
    static EspecificacionFuente Leer(const QString& valor, const EjecutorPasos::AlFallar& alFallar);

    // The stored text of a font. `tamano` is written as given: the callers decide between a
    // whole number and the machine's decimals.
    static QString Escribir(const QString& cara, const QString& tamano, const QString& estilo);
    // "Bold" for bold (also bold and italic), "Italic" for italic alone, else empty.
    static QString EstiloDe(bool negrita, bool cursiva);

    // Applies what was read: face and size when given; bold or italic only ever switched on.
    void AplicarA(QFont& fuente) const;

    // The whole reading of a label's stored font (`valor` as `Cfg` returned it) onto its
    // font. A blank advertising description takes 28 points; any other blank changes nothing.
    static void Cargar(QFont& fuente, const QString& campo, bool publicidad, const QString& valor,
                       const EjecutorPasos::AlFallar& alFallar);
};
