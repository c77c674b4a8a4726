#include "support/core/SondaSqlite.h"

#include <QByteArray>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <stdexcept>

SondaSqlite::SondaSqlite(const QSqlDatabase& base) {
    const QVariant manejador = base.driver() ? base.driver()->handle() : QVariant();
    if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("not an open SQLite connection");
    sqlite3* conexion = *static_cast<sqlite3* const*>(manejador.data());
    if (!conexion)
        throw std::runtime_error("not an open SQLite connection");
    mConexion = conexion;
    sqlite3_progress_handler(conexion, 1000, &SondaSqlite::progreso, this);
    sqlite3_trace_v2(conexion, SQLITE_TRACE_STMT, &SondaSqlite::traza, this);
}

SondaSqlite::~SondaSqlite() {
    auto* conexion = static_cast<sqlite3*>(mConexion);
    sqlite3_progress_handler(conexion, 0, nullptr, nullptr);
    sqlite3_trace_v2(conexion, 0, nullptr, nullptr);
}

int SondaSqlite::progreso(void* sonda) {
    ++static_cast<SondaSqlite*>(sonda)->mPasos;
    return 0;
}

int SondaSqlite::traza(unsigned tipo, void* sonda, void* sentencia, void* texto) {
    auto* self = static_cast<SondaSqlite*>(sonda);
    if (tipo == SQLITE_TRACE_STMT && self->mAlIniciar) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
        self->mAlIniciar(QString::fromUtf8(sql ? sql : static_cast<const char*>(texto)));
    }
    return 0;
}
