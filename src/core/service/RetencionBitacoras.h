#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// How long the logs are kept: the daily logs for `DiasBitacora` days, TLERR.LOG up to a size.
// The files' contents and formats are not touched.
class RetencionBitacoras {
public:
    // TLERR.LOG is moved aside to TLERR.LOG.1 (replacing an older one) once it reaches this.
    static constexpr qint64 kLimiteTlerr = 5 * 1024 * 1024;
    static constexpr int kDiasPorDefecto = 90;

    // The workstation key DiasBitacora (1 to 3650); unreadable or absent: 90, said on standard
    // error when unreadable.
    static int DiasConservados();

    // Deletes from `carpeta` the daily logs "VERIFICADOR_DD-MM-YYYY.LOG" whose day lies more
    // than `dias` days before `hoy`; other files stay. Returns the names deleted.
    static QStringList BorrarDiariosViejos(const QString& carpeta, const QDate& hoy, int dias);

    // When the regular file at `ruta` has reached `limite` bytes, it becomes `ruta` + ".1" and
    // the next line starts a new file. True when it was rotated.
    static bool RotarSiExcede(const QString& ruta, qint64 limite = kLimiteTlerr);
};
