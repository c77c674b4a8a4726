#include "core/demo/DemoErp.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/demo/CargaDemo.h"
#include "core/demo/CatalogoDemo.h"
#include "core/demo/ImagenesDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

const QString DemoErp::kArchivoErp = QStringLiteral("erp.db");
const QString DemoErp::kArchivoEstadisticas = QStringLiteral("TL_ESTADISTICAS.db");
const QString DemoErp::kArchivoEquipo = QStringLiteral("cn000pr.ini");
const QString DemoErp::kCarpetaImagenes = QStringLiteral("Imagenes/ImagenesWeb/");
const QString DemoErp::kCarpetaPublicidad = QStringLiteral("IMAGENES/IMAGENES_PUBLICIDAD/");
const QString DemoErp::kNombreComercio = QStringLiteral("Supermercado El Molino");
const QString DemoErp::kUsuario = QStringLiteral("DEMO");
const QString DemoErp::kClave = QStringLiteral("demo");

namespace {

const QString kFuente = QStringLiteral("DemoErp");

[[noreturn]] void fallar(const QString& descripcion) {
    throw ErrorVerificador(0, descripcion, kFuente);
}

// A SQLite file built under a temporary name and put in place only once it is complete.
class ArchivoSqlite {
public:
    explicit ArchivoSqlite(const QString& ruta)
        : mRuta(ruta)
        , mTemporal(ruta + QStringLiteral(".creando"))
        , mConexion(QUuid::createUuid().toString(QUuid::Id128)) {
        QFile::remove(mTemporal);
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConexion);
        base.setDatabaseName(mTemporal);
        if (!base.open())
            fallar(QStringLiteral("No se puede crear %1: %2")
                       .arg(QDir::toNativeSeparators(mTemporal), base.lastError().text()));
        // A file being built needs no crash safety: if creation fails it is thrown away.
        QSqlQuery pragmas(base);
        for (const char* pragma :
             {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF", "PRAGMA temp_store = MEMORY",
              "PRAGMA cache_size = -131072", "PRAGMA page_size = 16384", "PRAGMA threads = 2"})
            pragmas.exec(QString::fromLatin1(pragma));
    }

    ~ArchivoSqlite() {
        cerrar();
        QFile::remove(mTemporal);
    }

    QSqlDatabase base() const { return QSqlDatabase::database(mConexion, false); }

    void confirmar() {
        cerrar();
        QFile::remove(mRuta);
        if (!QFile::rename(mTemporal, mRuta))
            fallar(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(mRuta)));
    }

private:
    void cerrar() {
        if (QSqlDatabase::contains(mConexion)) {
            QSqlDatabase::database(mConexion, false).close();
            QSqlDatabase::removeDatabase(mConexion);
        }
    }

    QString mRuta;
    QString mTemporal;
    QString mConexion;
};

template <typename Carga> void crearSqlite(const QString& ruta, Carga carga) {
    ArchivoSqlite archivo(ruta);
    {
        QSqlDatabase base = archivo.base();
        carga(base);
    }
    archivo.confirmar();
}

// The workstation file: the demo reaches no database server and downloads nothing, so the
// driver keys stay out; the label goes to the system's printer (or a PDF beside the demo), and
// skin 1 is set for whoever runs it.
void escribirArchivoEquipo(const QString& ruta) {
    QFile::remove(ruta);
    QSettings ini(ruta, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Verificador/ServidorPublicidad"), QString());
    ini.setValue(QStringLiteral("Verificador/TiempoDescarga"), 30);
    ini.setValue(QStringLiteral("Verificador/TamanoMaximoImagen"), 20);
    ini.setValue(QStringLiteral("Verificador/Impresora"), QString());
    // The store's prices read "$ 4.509,90" whatever the session's locale.
    ini.setValue(QStringLiteral("Verificador/Regional"), QStringLiteral("es_AR"));
    ini.setValue(IdentidadSesion() + QStringLiteral("Styles/Styles"), 1);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        fallar(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(ruta)));
}

} // namespace

bool DemoErp::existe(const QString& carpeta) {
    return QFileInfo::exists(QDir(carpeta).filePath(kArchivoErp));
}

void DemoErp::crear(const QString& carpeta, const Opciones& opciones) {
    if (opciones.articulos < 0 || opciones.articulos > kMaximoArticulos)
        fallar(QStringLiteral("El número de artículos debe estar entre 0 y %1.")
                   .arg(kMaximoArticulos));
    const QDir dir(carpeta);
    if (!QDir().mkpath(dir.absolutePath()))
        fallar(QStringLiteral("No se puede crear la carpeta %1.")
                   .arg(QDir::toNativeSeparators(dir.absolutePath())));
    // The ERP file marks a complete demo: it goes first out and last in.
    QFile::remove(dir.filePath(kArchivoErp));
    escribirArchivoEquipo(dir.filePath(kArchivoEquipo));
    if (opciones.imagenes)
        ImagenesDemo::escribir(dir.absolutePath(), CatalogoDemo(opciones.articulos));
    crearSqlite(dir.filePath(kArchivoEstadisticas),
                [](QSqlDatabase& base) { CargaDemo::cargarEstadisticas(base); });
    crearSqlite(dir.filePath(kArchivoErp), [&](QSqlDatabase& base) {
        CargaDemo::cargarErp(base, opciones.articulos, opciones.detallesComprador);
    });
}

QString DemoErp::lineaComandos(const QString& carpeta) {
    return QStringLiteral("@Server=sqlite; @DbName=%1; @Usuario=%2; @Password=%3;")
        .arg(QDir(carpeta).absoluteFilePath(kArchivoErp), kUsuario, kClave);
}
