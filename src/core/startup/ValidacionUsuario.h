#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Checking the ERP user of the run against TA_USUARIOS, and the action log of failed logins.

// The system codes whose users may run this executable.
QStringList SistemasDelEjecutable();

// True when `usuario` is the database's own login (named like the database, any password) or
// a user of this program's systems whose stored password equals `clave` without regard to
// case. On success gUsuarioSistema takes `usuario`.
bool ValidarUsuario(QString& usuario, QString& clave);

// When gClaveSistema is the marker "* *", it takes the password stored for gUsuarioSistema;
// with no such user it keeps the marker.
void LeerClaveGuardada();

// Writes one row of the action log V_MV_CPTEACCIONES. Failures are skipped silently.
void RegistrarAccion(QString& tipoComprobante, QString& idComprobante, QString& idComplemento,
                     bool alta, bool modificacion, QString& descripcion, QString& cuenta,
                     bool error);

// The database server's date and time to the second; when the server gives none, the
// operation date of the ERP when it works by day, else the computer's clock.
QDateTime FechaServidor();
