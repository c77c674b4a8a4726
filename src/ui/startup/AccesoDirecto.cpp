#include "ui/startup/AccesoDirecto.h"

#include "core/common/ErrorVerificador.h"
#include "core/startup/TextoAccesoDirecto.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr long kErrorEscritura = 75; // path/file access error

} // namespace

void AccesoDirecto::Escribir(const QString& ruta, const QString& nombre,
                             const QStringList& argumentos) {
    const QString contenido = TextoAccesoDirecto::Contenido(nombre, argumentos);
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido.toUtf8()) < 0 ||
        !archivo.commit())
        throw ErrorVerificador(kErrorEscritura, archivo.errorString());
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ExeOwner | QFile::ExeUser);
}
