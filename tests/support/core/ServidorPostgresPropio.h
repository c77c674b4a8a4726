#pragma once

#include "core/demo/DemoPostgres.h"

#include <QString>

// A PostgreSQL server of the test's own, made with the run's script (VERIFICADOR_PG_SCRIPT) in
// a folder of its own and removed with the object, so that a test may stop and start it while
// the tests running beside it keep the run's server.
class ServidorPostgresPropio {
public:
    ServidorPostgresPropio();
    ~ServidorPostgresPropio();

    ServidorPostgresPropio(const ServidorPostgresPropio&) = delete;
    ServidorPostgresPropio& operator=(const ServidorPostgresPropio&) = delete;

    // False when the run gives no script or the server could not be made (the tests then skip).
    bool disponible() const { return !mPuerto.isEmpty(); }
    QString puerto() const { return mPuerto; }
    // Its address for DemoPostgres, as the run's superuser.
    DemoPostgres::Servidor servidor() const;

    // Stops it (fast: sessions are cut) or starts it again; true when the script succeeded.
    bool parar();
    bool iniciar();
    bool parado() const { return mParado; }

private:
    bool accion(const QString& nombre) const;

    QString mScript;
    QString mCarpeta;
    QString mPuerto;
    bool mParado = false;
};
