#include "core/startup/AperturaSilenciosa.h"

#include "core/db/DB_Dll.h"

void AbrirSinAviso(const QString& sentencia, Recordset& filas, int cursor, int bloqueo) {
    DB_Dll& db = gDB();
    const QString traducida = db.SS_TSinonimos(sentencia);
    filas.Open(db.EsOracle() ? db.ORACLE_Dicc(traducida) : traducida, db.gCnn, cursor, bloqueo);
}
