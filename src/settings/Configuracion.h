#pragma once

#include <QString>
#include <QVariant>

// The ERP's configuration table TA_CONFIGURACION: one text value per key. Every read and
// write is one exchange with the database; nothing is cached.

// Table name used by Cfg and GrabaCfg; Cfg sets "TA_CONFIGURACION" when it is blank.
extern QString gTablaConfiguracion;

// The value stored under `clave` (not trimmed), " " when there is no row, "" when the main
// session is not open or the read failed.
QString Cfg(const QString& clave);
// The same on the statistics database.
QString CfgTL(const QString& clave);
// Inserts or updates the row of `clave` (stored trimmed and upper-cased) with the trimmed
// text of `valor`, in group "DATOS". Failures are skipped without a message.
void GrabaCfg(const QString& clave, const QVariant& valor);
// The same on the statistics database, in group `grupo`.
void GrabaCfgTL(const QString& clave, const QVariant& valor, const QString& grupo);

// A SI/NO setting of the kiosk's own: "SI" trimmed, in any letter case; anything else is NO.
bool EsSi(const QString& valor);
