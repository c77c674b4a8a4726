#pragma once

// Text, number, path, encoding and INI helpers that the whole program relies on.

#include <QString>
#include <QVariant>
#include <optional>

// `carpeta` with `\` turned into `/` and ending with exactly one `/`; an empty text stays empty.
QString NormalizarRuta(const QString& carpeta);

// `texto` as one line of a log: CR, LF and tab written "\r", "\n", "\t", any other control
// character (a NUL included) and the Unicode line separators as "\xNN", so that nothing it
// holds can cut or split the line.
QString TextoEnUnaLinea(const QString& texto);

// The value's text; Null (or an invalid value) gives "".
QString ValorTexto(const QVariant& valor);

// The number a value holds, read as ValorNumerico reads it but unrounded; may be infinite or
// NaN. Empty for Null and for a text that is no number.
std::optional<double> NumeroLeido(const QVariant& valor);

// The value as a number with four decimals. Numbers are taken as they are; a text is read in
// the machine's regional format and, failing that, as a plain point decimal; anything else,
// and "", give 0.
double ValorNumerico(const QVariant& valor);

// The trimmed code with every apostrophe doubled: between single quotes it matches the code
// as the ERP stores it and can never end the literal. The width is accepted for the callers'
// sake; codes are not padded.
QString FormatoCodigo(const QString& codigo, int ancho = 25);

// `texto` between apostrophes, ready to stand in a statement: the one way outside text enters
// SQL.
QString LiteralSql(const QString& texto);

QString QuitarCaracter(const QString& texto, QChar caracter);
// Number of blank-separated words.
int ContarPalabras(const QString& texto);
// `texto` cut to at most `largo` characters.
QString LimitarTexto(const QString& texto, int largo);

// Reversible password encoding. An encoded text never holds a comma, a double quote or a line
// break. Decoding a text that is not in this encoding returns it unchanged, so passwords that
// other tools stored in plain text still compare.
QString CodificarTexto(const QString& texto);
QString DecodificarTexto(const QString& texto);

// The computer's name.
QString NombreEquipo();
// A short identity of the running session (the login name), fixed for the run.
QString IdentidadSesion();
// Folder for temporary files, ending with `/`.
QString CarpetaTemporal();

// The key's value in the INI file `archivo` of the program folder or, when that file does not
// have it, in the file of the same name in the system folder (CarpetaSistema); `porDefecto`
// when neither has it. Sections and keys are found whatever their letter case.
QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto);
// The same from section [Verificador] of the workstation file "cn000pr.ini", with the
// defaults of the workstation settings for the keys that have one.
QString AjusteEquipo(const QString& clave);
