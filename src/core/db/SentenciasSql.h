#pragma once

#include <QString>
#include <QVariant>

// How the session writes values into statements and builds the statements of its lookups.
// Texts become literals with their apostrophes doubled (LiteralSql); numbers are written with a
// decimal point, no exponent and no trailing zeros; nothing else reaches a statement as text.
class SentenciasSql {
public:
    // `Valor` as a statement literal: "@" a number with a decimal point (a Null is 0), "'" a
    // quoted text (a Null is NULL); any other delimiter writes numbers as numbers and anything
    // else as a quoted text.
    static QString Valor(const QVariant& Valor, const QString& Delimitador);

    // A value of type code `tipo` as the lookups write it: 7 a trimmed text literal followed by
    // a blank; 3, 4 and 5 the number its leading characters spell (0 when none); any other a
    // number when it reads as one, a text literal otherwise.
    static QString ValorDeTipo(int tipo, const QVariant& valor);

    // The statement of ExisteEnTabla: the first row of `Tabla` whose `Campo` holds the value,
    // or that meets `Condicion` when one is given.
    static QString ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                 const QString& Campo, int Tipodato, const QString& Condicion);
    // The statement of DatosTabla: the first row of `Tabla` whose `Campo` holds the value and
    // that meets `Condicion`. `Tipodato` is a type code or the text "'" (text).
    static QString DatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                              const QString& Campo, const QVariant& Tipodato,
                              const QString& Condicion, bool UsaTrim);
};
