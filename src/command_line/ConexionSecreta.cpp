#include "command_line/ConexionSecreta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cstring>
#include <sys/prctl.h>

namespace {

constexpr char kMarcaClave[] = "@password";
constexpr std::size_t kLargoMarca = sizeof(kMarcaClave) - 1;

LineaConexion leerPrimeraLinea(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("No se puede leer el archivo de conexión «%1»: %2.")
                    .arg(ruta, archivo.errorString())};
    while (!archivo.atEnd()) {
        const QString linea = QString::fromUtf8(archivo.readLine()).trimmed();
        if (!linea.isEmpty())
            return {linea, {}};
    }
    return {{}, QStringLiteral("El archivo de conexión «%1» está vacío.").arg(ruta)};
}

// The file holds a password: only its owner may read it.
LineaConexion leerArchivoPrivado(const QString& ruta) {
    const QFileInfo info(ruta);
    if (!info.exists())
        return {{}, QStringLiteral("No existe el archivo de conexión «%1».").arg(ruta)};
    const auto ajenos = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (info.permissions() & ajenos)
        return {{},
                QStringLiteral("El archivo de conexión «%1» puede ser leído por otros usuarios; "
                               "contiene la clave, así que no se usa. Déjelo legible solo por su "
                               "dueño: chmod 600 %1")
                    .arg(ruta)};
    return leerPrimeraLinea(ruta);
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
        return leerArchivoPrivado(archivo);
    }
    if (!marcas.trimmed().isEmpty())
        return {marcas, {}};
    const QString credenciales = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    const QString credencial = QDir(credenciales).filePath(QStringLiteral("conexion"));
    if (!credenciales.isEmpty() && QFileInfo::exists(credencial))
        return leerPrimeraLinea(credencial);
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
