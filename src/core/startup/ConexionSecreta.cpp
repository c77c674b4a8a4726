#include "core/startup/ConexionSecreta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMarcaClave[] = "@password";
constexpr std::size_t kLargoMarca = sizeof(kMarcaClave) - 1;

// A connection line is one line of markers: a file far larger than that is not one.
constexpr qint64 kTamanoMaximo = 64 * 1024;

LineaConexion sinUsar(const QString& ruta, const QString& motivo) {
    return {{}, QStringLiteral("El archivo de conexión «%1» %2").arg(ruta, motivo)};
}

// The first non-blank line of an open file of at most kTamanoMaximo bytes.
LineaConexion primeraLinea(int descriptor, const QString& ruta) {
    QByteArray contenido;
    char bloque[4096];
    for (;;) {
        const ssize_t leidos = ::read(descriptor, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos < 0)
            return {{},
                    QStringLiteral("No se puede leer el archivo de conexión «%1»: %2.")
                        .arg(ruta, QString::fromLocal8Bit(std::strerror(errno)))};
        if (leidos == 0)
            break;
        contenido.append(bloque, leidos);
        // It may have grown since it was measured.
        if (contenido.size() > kTamanoMaximo)
            return sinUsar(ruta, QStringLiteral("es demasiado grande (más de %1 bytes); no se usa.")
                                     .arg(kTamanoMaximo));
    }
    for (const QByteArray& linea : contenido.split('\n')) {
        const QString texto = QString::fromUtf8(linea).trimmed();
        if (!texto.isEmpty())
            return {texto, {}};
    }
    return {{}, QStringLiteral("El archivo de conexión «%1» está vacío.").arg(ruta)};
}

// Opens `ruta` without ever waiting (a FIFO or a device would), and reads it only when it is
// a regular file of bounded size; with `privado`, also only when it belongs to this user and
// nobody else may read or change it (it holds a password, and whoever can write it can point
// the kiosk at another database).
LineaConexion leerArchivo(const QString& ruta, bool privado) {
    const QByteArray nombre = QFile::encodeName(ruta);
    const int descriptor = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return {{}, QStringLiteral("No existe el archivo de conexión «%1».").arg(ruta)};
        return {{},
                QStringLiteral("No se puede leer el archivo de conexión «%1»: %2.")
                    .arg(ruta, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    const struct Cierre {
        int descriptor;
        ~Cierre() { ::close(descriptor); }
    } cierre{descriptor};
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode))
        return sinUsar(ruta, QStringLiteral("no es un archivo común (es una carpeta, una tubería "
                                            "o un dispositivo); no se usa."));
    if (privado) {
        if (datos.st_uid != ::geteuid())
            return sinUsar(ruta, QStringLiteral("pertenece a otro usuario; contiene la clave, así "
                                                "que no se usa. Debe ser del usuario que ejecuta "
                                                "el verificador."));
        if (datos.st_mode & (S_IWGRP | S_IWOTH))
            return sinUsar(ruta,
                           QStringLiteral("puede ser modificado por otros usuarios; no se usa. "
                                          "Déjelo solo para su dueño: chmod 600 %1")
                               .arg(ruta));
        if (datos.st_mode & (S_IRGRP | S_IROTH))
            return sinUsar(ruta, QStringLiteral("puede ser leído por otros usuarios; contiene la "
                                                "clave, así que no se usa. Déjelo legible solo "
                                                "por su dueño: chmod 600 %1")
                                     .arg(ruta));
    }
    if (datos.st_size > kTamanoMaximo)
        return sinUsar(ruta, QStringLiteral("es demasiado grande (%1 bytes; el máximo es %2); no "
                                            "se usa.")
                                 .arg(qint64(datos.st_size))
                                 .arg(kTamanoMaximo));
    // A regular file never blocks: reads may wait for the disk again.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return primeraLinea(descriptor, ruta);
}

bool esMarcaClave(const char* texto) {
    for (std::size_t i = 0; i < kLargoMarca; ++i)
        if (std::tolower(static_cast<unsigned char>(texto[i])) != kMarcaClave[i])
            return false;
    return true;
}

// Hides the value in [desde, fin) of an argument of `largo` bytes; returns where the argument's
// text goes on after the hidden value.
std::size_t ocultarValor(char* argumento, std::size_t largo, std::size_t desde, std::size_t fin) {
    const std::size_t valor = fin - desde;
    if (valor < 3) {
        std::memset(argumento + desde, '*', valor);
        return fin;
    }
    std::memcpy(argumento + desde, "***", 3);
    std::memmove(argumento + desde + 3, argumento + fin, largo - fin);
    std::memset(argumento + largo - (valor - 3), ' ', valor - 3);
    return desde + 3;
}

// Hides the values in one argument. `pendiente` says that the previous argument ended with the
// marker and no value yet; it tells the same to the next argument.
void ocultarEnArgumento(char* argumento, bool& pendiente) {
    const std::size_t largo = std::strlen(argumento);
    std::size_t i = 0;
    const auto saltarUnion = [&] {
        while (i < largo && argumento[i] == ' ')
            ++i;
        if (i < largo && argumento[i] == '=')
            ++i;
        while (i < largo && argumento[i] == ' ')
            ++i;
    };
    const auto ocultarHastaPuntoYComa = [&] {
        const char* puntoYComa =
            static_cast<const char*>(std::memchr(argumento + i, ';', largo - i));
        const std::size_t fin = puntoYComa ? std::size_t(puntoYComa - argumento) : largo;
        pendiente = i == largo;
        i = ocultarValor(argumento, largo, i, fin);
    };
    if (pendiente) {
        saltarUnion();
        ocultarHastaPuntoYComa();
    }
    while (i + kLargoMarca <= largo) {
        if (!esMarcaClave(argumento + i)) {
            ++i;
            continue;
        }
        i += kLargoMarca;
        saltarUnion();
        ocultarHastaPuntoYComa();
    }
}

} // namespace

LineaConexion ResolverLineaConexion(const QString& marcas, const QString& archivo) {
    if (!archivo.isEmpty()) {
        if (!marcas.trimmed().isEmpty())
            return {{},
                    QStringLiteral("Indique la conexión con --conexion o en la línea de órdenes, "
                                   "no ambas.")};
        return leerArchivo(archivo, true);
    }
    if (!marcas.trimmed().isEmpty())
        return {marcas, {}};
    const QString credenciales = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    const QString credencial = QDir(credenciales).filePath(QStringLiteral("conexion"));
    if (!credenciales.isEmpty() && QFileInfo::exists(credencial))
        return leerArchivo(credencial, false);
    return {};
}

void OcultarClaves(int argc, char** argv) {
    bool pendiente = false;
    for (int i = 1; i < argc; ++i)
        ocultarEnArgumento(argv[i], pendiente);
}

void ProtegerMemoria() {
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
