#pragma once

// Resolution of a scanned or typed code to an article of V_MA_ARTICULOS.

#include <QString>

class DB_Dll;
class Recordset;

// Tries the code as identifier, main barcode, box barcode and alternative barcodes, removing a
// quantity prefix, a lot prefix (when the ERP assigns lots automatically) and the minus of a
// negative scale label. True when an article was found: `codigo` is then its IdArticulo and
// `recordset` is on its row. False: `codigo` is the normalised code and `recordset` is empty.
// A blank code sends no statement. No error handling of its own: a failure reaches the caller.
bool ExisteArticulo(DB_Dll& sesion, QString& codigo, Recordset& recordset);
