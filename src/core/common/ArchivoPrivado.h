#pragma once

#include <QByteArray>
#include <QString>

// Files of this user in a folder that others can write to (the temporary folder): a folder of
// the user's own, and appends that never follow a symbolic link planted by someone else.
namespace ArchivoPrivado {

// `base` + "verificador-<uid>/", created with mode 700 when missing. An existing entry is used
// only when it is a real folder (not a link) owned by this user; its mode is brought to 700.
// Empty when no such folder can be had; `motivo` then says why.
QString Carpeta(const QString& base, QString* motivo = nullptr);

// Appends `datos` to `ruta`, creating it with mode 600. The file is opened without following
// a symbolic link and must be a regular file owned by this user. False when nothing was written.
bool Anexar(const QString& ruta, const QByteArray& datos, QString* motivo = nullptr);

} // namespace ArchivoPrivado
