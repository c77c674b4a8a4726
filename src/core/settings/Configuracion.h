#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The ERP's configuration table TA_CONFIGURACION: one text value per key. Every read and
// write is one exchange with the database; nothing is cached.

// Table name used by Cfg and GrabaCfg; Cfg sets "TA_CONFIGURACION" when it is blank.
extern QString gTablaConfiguracion;

// Keys are found whatever their letter case, in reads and writes alike.

// The value stored under `clave` (not trimmed), " " when there is no row; nothing when it
// could not be read (the main session is not open, or the read failed whatever the operator
// answered: Retry repeats it). A value not read is never to be written back.
std::optional<QString> LeerCfg(const QString& clave);
// The same on the statistics database (a lost statistics session is not read, and not asked
// about).
std::optional<QString> LeerCfgTL(const QString& clave);
// How many reads of LeerCfg have failed since the program started: a form that loads many keys
// compares it before and after, to know whether all of them were read.
quint64 LecturasCfgFallidas();
// LeerCfg and LeerCfgTL with "" for a value not read.
QString Cfg(const QString& clave);
QString CfgTL(const QString& clave);
// Updates the row of `clave` with the trimmed text of `valor`, in group "DATOS", or inserts one
// (its key stored trimmed and upper-cased); a row found keeps its key's spelling. Failures are
// skipped without a message.
void GrabaCfg(const QString& clave, const QVariant& valor);
// The same on the statistics database, in group `grupo`.
void GrabaCfgTL(const QString& clave, const QVariant& valor, const QString& grupo);

// A SI/NO setting of the kiosk's own: "SI" trimmed, in any letter case; anything else is NO.
bool EsSi(const QString& valor);
