#include "core/common/ErrorVerificador.h"
#include "core/startup/ArchivoBases.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

bool SinComillas(const RegistroBase& r) {
    for (const QString* campo : {&r.nombre, &r.baseDatos, &r.usuario, &r.servidor})
        if (campo->contains(QLatin1Char('"')))
            return false;
    return true;
}

} // namespace

// The bytes are a connection list as found in the program folder: every record reads or is
// error 62, and a record registered after them reads back as written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("BASES.TXT"));
    {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        archivo.write(reinterpret_cast<const char*>(datos), qint64(largo));
    }
    ArchivoBases bases(ruta);
    bases.cargar();
    const qsizetype cantidad = bases.cantidad();
    RegistroBase nuevo{QStringLiteral("VENTAS / SRV01"), QStringLiteral("ventas"),
                       QStringLiteral("ventas"), QStringLiteral("ventas"),
                       QStringLiteral("srv01:1433")};
    for (qsizetype i = 0; i < cantidad; ++i) {
        try {
            const RegistroBase registro = bases.registro(i);
            if (SinComillas(registro))
                nuevo = registro;
        } catch (const ErrorVerificador& error) {
            if (error.numero() != 62)
                std::abort();
        }
    }
    bases.RegistrarConexion(nuevo.nombre, nuevo.baseDatos, nuevo.usuario, nuevo.clave,
                            nuevo.servidor);
    bases.cargar();
    if (bases.cantidad() != cantidad + 1)
        std::abort();
    const RegistroBase leido = bases.registro(cantidad);
    if (leido.nombre != nuevo.nombre.trimmed() || leido.baseDatos != nuevo.baseDatos.trimmed() ||
        leido.usuario != nuevo.usuario.trimmed() || leido.servidor != nuevo.servidor.trimmed())
        std::abort();
    return 0;
}
