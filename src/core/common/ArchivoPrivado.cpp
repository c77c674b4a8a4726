#include "core/common/ArchivoPrivado.h"

#include "core/common/Comun.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchivoPrivado {

namespace {

QString errorSistema() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool fallar(QString* motivo, const QString& texto) {
    if (motivo)
        *motivo = texto;
    return false;
}

} // namespace

QString Carpeta(const QString& base, QString* motivo) {
    const QString carpeta =
        NormalizarRuta(base) + QStringLiteral("verificador-") + QString::number(geteuid());
    const QByteArray ruta = QFile::encodeName(carpeta);
    if (mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST) {
        fallar(motivo,
               QStringLiteral("no se pudo crear la carpeta %1: %2").arg(carpeta, errorSistema()));
        return {};
    }
    // Opened without following a link, then checked through the open handle: nothing can be
    // swapped between the check and the use.
    const int fd = open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        fallar(motivo, QStringLiteral("la carpeta %1 no es una carpeta propia: %2")
                           .arg(carpeta, errorSistema()));
        return {};
    }
    struct stat datos {};
    const bool propia = fstat(fd, &datos) == 0 && S_ISDIR(datos.st_mode) &&
                        datos.st_uid == geteuid() &&
                        ((datos.st_mode & 077) == 0 || fchmod(fd, 0700) == 0);
    close(fd);
    if (!propia) {
        fallar(motivo, QStringLiteral("la carpeta %1 pertenece a otro usuario").arg(carpeta));
        return {};
    }
    return carpeta + u'/';
}

bool Anexar(const QString& ruta, const QByteArray& datos, QString* motivo) {
    const int fd = open(QFile::encodeName(ruta).constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return fallar(motivo, QStringLiteral("no se pudo abrir %1: %2").arg(ruta, errorSistema()));
    struct stat estado {};
    if (fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode) || estado.st_uid != geteuid()) {
        close(fd);
        return fallar(motivo, QStringLiteral("%1 no es un archivo propio").arg(ruta));
    }
    qsizetype escritos = 0;
    while (escritos < datos.size()) {
        const ssize_t n = write(fd, datos.constData() + escritos, datos.size() - escritos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        escritos += n;
    }
    const bool completo = escritos == datos.size();
    if (!completo)
        fallar(motivo, QStringLiteral("no se pudo escribir %1: %2").arg(ruta, errorSistema()));
    close(fd);
    return completo;
}

} // namespace ArchivoPrivado
