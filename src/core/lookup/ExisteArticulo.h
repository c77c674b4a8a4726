#pragma once

// Resolution of a scanned or typed code to an article of V_MA_ARTICULOS.

#include <QString>
#include <QStringList>

class DB_Dll;
class Recordset;

// Tries the code as identifier, main barcode, box barcode and alternative barcodes, removing a
// quantity prefix, a lot prefix (when the ERP assigns lots automatically) and the minus of a
// negative scale label. True when an article was found: `codigo` is then its IdArticulo and
// `recordset` is on its row. False: `codigo` is the normalised code and `recordset` is empty.
// A blank code sends no statement. No error handling of its own: a failure reaches the caller.
bool ExisteArticulo(DB_Dll& sesion, QString& codigo, Recordset& recordset);

// The article of a code the ERP may keep in several forms (a GTIN as GTIN-14, GTIN-13, GTIN-12
// or GTIN-8): one statement per column, all the forms at once, in the order of the second pass
// (main barcode, box barcode, alternative barcodes 1 to 4, identifier), stopping at the first
// row. `formas` always holds as many texts, so that each statement is prepared once. True when
// found: `codigo` is then its IdArticulo and `recordset` is on its row; otherwise `codigo` is
// left as it is. No error handling of its own.
bool ExisteArticuloEnFormas(DB_Dll& sesion, const QStringList& formas, QString& codigo,
                            Recordset& recordset);
