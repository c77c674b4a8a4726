#include "core/startup/OrdenPrograma.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

using Modo = OrdenPrograma::Modo;

const QString kMarcas =
    QStringLiteral("\" ; @Server=...; @DbName=...; @Usuario=...; @Password=...;\"");

struct Opcion {
    const char* nombre;
    const char* valor; // empty: a switch
    const char* ayuda;
    const char* faltaValor;
};

// Every option of every mode, in the order --help lists them.
const Opcion kOpciones[] = {
    {"conexion", "ARCHIVO",
     "Lee la línea de conexión (los mismos parámetros @Server, @DbName, @Usuario y @Password) "
     "de ARCHIVO, que solo debe poder leer su dueño.",
     "Falta el archivo después de --conexion."},
    {"demo", "", "Usa la demostración de CARPETA (por defecto ./demo), creada si falta.", ""},
    {"consultar", "CODIGO", "Muestra lo que el verificador mostraría para CODIGO, sin pantalla.",
     "Falta el código a consultar."},
    {"json", "", "Con --consultar: la respuesta como un objeto JSON.", ""},
    {"crear-demo", "", "Escribe la demostración en CARPETA o en pg:SERVIDOR[:PUERTO]/BASE.", ""},
    {"articulos", "N", "Con --crear-demo: cantidad de artículos de la demostración.",
     "Falta el número de artículos después de --articulos."},
    {"reemplazar", "", "Con --crear-demo: reemplaza una demostración existente.", ""},
    {"si-falta", "", "Con --crear-demo: no hace nada si la demostración ya existe.", ""},
    {"informe", "",
     "Escribe el informe de escaneos del registro escaneos.db (de la carpeta del programa, o de "
     "la demostración con --demo).",
     ""},
    {"desde", "FECHA",
     "Con --informe: primer día (AAAA-MM-DD); por defecto, seis días antes de "
     "--hasta.",
     "Falta la fecha después de --desde."},
    {"hasta", "FECHA", "Con --informe: último día (AAAA-MM-DD); por defecto, hoy.",
     "Falta la fecha después de --hasta."},
    {"salida", "ARCHIVO",
     "Con --informe: archivo .pdf, .html o .csv (por defecto informe-escaneos.pdf).",
     "Falta el archivo después de --salida."},
    {"help", "", "Muestra esta ayuda.", ""},
    {"version", "", "Muestra la versión del programa.", ""},
};

QStringList opcionesDelModo(Modo modo) {
    switch (modo) {
    case Modo::Kiosco:
        return {QStringLiteral("conexion")};
    case Modo::Demo:
        return {QStringLiteral("demo")};
    case Modo::Consulta:
        return {QStringLiteral("consultar"), QStringLiteral("json"), QStringLiteral("demo"),
                QStringLiteral("conexion")};
    case Modo::CrearDemo:
        return {QStringLiteral("crear-demo"), QStringLiteral("articulos"),
                QStringLiteral("reemplazar"), QStringLiteral("si-falta")};
    case Modo::Informe:
        return {QStringLiteral("informe"), QStringLiteral("desde"), QStringLiteral("hasta"),
                QStringLiteral("salida"), QStringLiteral("demo")};
    }
    return {};
}

// The mode the arguments name, read without the parser so that a usage error can still
// show the right usage line.
Modo modoDe(const QStringList& argumentos) {
    const auto tiene = [&](const char* opcion) {
        const QString larga = QLatin1String("--") + QLatin1String(opcion);
        for (const QString& argumento : argumentos)
            if (argumento == larga || argumento.startsWith(larga + QLatin1Char('=')))
                return true;
        return false;
    };
    if (tiene("crear-demo"))
        return Modo::CrearDemo;
    if (tiene("informe"))
        return Modo::Informe;
    if (tiene("consultar"))
        return Modo::Consulta;
    if (tiene("demo"))
        return Modo::Demo;
    return Modo::Kiosco;
}

QString textoOpcion(const Opcion& opcion) {
    QString texto = QLatin1String("--") + QLatin1String(opcion.nombre);
    if (*opcion.valor)
        texto += QLatin1Char(' ') + QLatin1String(opcion.valor);
    return texto;
}

// QCommandLineParser says what went wrong in English; the option is named between quotes.
QString motivoEnCastellano(const QCommandLineParser& analizador) {
    if (!analizador.unknownOptionNames().isEmpty()) {
        const QString nombre = analizador.unknownOptionNames().first();
        return QStringLiteral("Opción desconocida: «%1%2».")
            .arg(nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nombre);
    }
    const QRegularExpression entreComillas(QStringLiteral("'-*([^']+)'"));
    const QString nombre = entreComillas.match(analizador.errorText()).captured(1);
    for (const Opcion& opcion : kOpciones)
        if (nombre == QLatin1String(opcion.nombre) && *opcion.faltaValor)
            return QString::fromUtf8(opcion.faltaValor);
    return QStringLiteral("La opción «--%1» no admite un valor.").arg(nombre);
}

} // namespace

QString OrdenPrograma::uso() const {
    switch (modo) {
    case Modo::Kiosco:
        return QStringLiteral("Uso: verificador [--conexion ARCHIVO | %1]").arg(kMarcas);
    case Modo::Demo:
        return QStringLiteral("Uso: verificador --demo [CARPETA]");
    case Modo::Consulta:
        return QStringLiteral("Uso: verificador --consultar CODIGO [--json] [--demo [CARPETA] | "
                              "--conexion ARCHIVO | @Server=...; @DbName=...; @Usuario=...; "
                              "@Password=...;]");
    case Modo::CrearDemo:
        return QStringLiteral("Uso: verificador --crear-demo CARPETA|pg:SERVIDOR[:PUERTO]/BASE "
                              "[--articulos N] [--reemplazar] [--si-falta]");
    case Modo::Informe:
        return QStringLiteral("Uso: verificador --informe [--desde FECHA] [--hasta FECHA] "
                              "[--salida ARCHIVO.pdf|ARCHIVO.html|ARCHIVO.csv] [--demo [CARPETA]]");
    }
    return {};
}

SalidaInmediata ErrorDeUso(const OrdenPrograma& orden, const QString& motivo) {
    return {kEstadoUsoIncorrecto, motivo + QLatin1Char('\n') + orden.uso() +
                                      QStringLiteral("\nMás información: verificador --help\n")};
}

std::variant<OrdenPrograma, SalidaInmediata> LeerOrden(const QStringList& argumentos) {
    QCommandLineParser analizador;
    analizador.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const Opcion& opcion : kOpciones)
        analizador.addOption(QCommandLineOption(QString::fromLatin1(opcion.nombre),
                                                QString::fromUtf8(opcion.ayuda),
                                                QString::fromLatin1(opcion.valor)));
    OrdenPrograma orden;
    orden.modo = modoDe(argumentos);
    if (!analizador.parse(QStringList{QStringLiteral("verificador")} + argumentos))
        return ErrorDeUso(orden, motivoEnCastellano(analizador));
    if (analizador.isSet(QStringLiteral("help")))
        return SalidaInmediata{0, TextoAyuda()};
    if (analizador.isSet(QStringLiteral("version")))
        return SalidaInmediata{0, TextoVersion()};

    const QStringList permitidas = opcionesDelModo(orden.modo);
    for (const QString& nombre : analizador.optionNames()) {
        if (!permitidas.contains(nombre))
            return ErrorDeUso(orden, QStringLiteral("La opción «--%1» no corresponde a este uso "
                                                    "del programa.")
                                         .arg(nombre));
    }
    orden.posicionales = analizador.positionalArguments();
    orden.archivoConexion = analizador.value(QStringLiteral("conexion"));
    orden.codigo = analizador.value(QStringLiteral("consultar"));
    orden.json = analizador.isSet(QStringLiteral("json"));
    orden.demo = analizador.isSet(QStringLiteral("demo"));
    if (analizador.isSet(QStringLiteral("articulos")))
        orden.articulos = analizador.value(QStringLiteral("articulos"));
    orden.reemplazar = analizador.isSet(QStringLiteral("reemplazar"));
    orden.siFalta = analizador.isSet(QStringLiteral("si-falta"));

    // "--consultar --json" names no code: the next option is not one.
    if (orden.modo == Modo::Consulta &&
        (orden.codigo.isEmpty() || orden.codigo.startsWith(QLatin1String("--"))))
        return ErrorDeUso(orden, QStringLiteral("Falta el código a consultar."));
    if (analizador.isSet(QStringLiteral("conexion")) && orden.archivoConexion.isEmpty())
        return ErrorDeUso(orden, QStringLiteral("Falta el archivo después de --conexion."));
    if (orden.modo == Modo::Informe) {
        const auto fecha = [&](const char* opcion, QDate& dia) {
            const QString texto = analizador.value(QLatin1String(opcion));
            if (!analizador.isSet(QLatin1String(opcion)))
                return true;
            dia = QDate::fromString(texto, Qt::ISODate);
            return dia.isValid();
        };
        if (!fecha("hasta", orden.hasta))
            return ErrorDeUso(orden, QStringLiteral("Fecha no válida en --hasta (AAAA-MM-DD)."));
        if (!fecha("desde", orden.desde))
            return ErrorDeUso(orden, QStringLiteral("Fecha no válida en --desde (AAAA-MM-DD)."));
        if (!orden.hasta.isValid())
            orden.hasta = QDate::currentDate();
        if (!orden.desde.isValid())
            orden.desde = orden.hasta.addDays(-6);
        if (orden.desde > orden.hasta)
            return ErrorDeUso(orden, QStringLiteral("--desde es posterior a --hasta."));
        orden.salida = analizador.value(QStringLiteral("salida"));
        if (orden.salida.isEmpty())
            orden.salida = QStringLiteral("informe-escaneos.pdf");
        const QString extension = orden.salida.section(QLatin1Char('.'), -1).toLower();
        if (extension != QLatin1String("pdf") && extension != QLatin1String("html") &&
            extension != QLatin1String("csv"))
            return ErrorDeUso(orden,
                              QStringLiteral("El informe se escribe en .pdf, .html o .csv."));
        if (orden.posicionales.size() > (orden.demo ? 1 : 0))
            return ErrorDeUso(
                orden, QStringLiteral("Sobra el argumento «%1».").arg(orden.posicionales.last()));
    }
    if (orden.modo == Modo::Demo && orden.posicionales.size() > 1)
        return ErrorDeUso(orden,
                          QStringLiteral("Sobra el argumento «%1».").arg(orden.posicionales.at(1)));
    return orden;
}

QString TextoAyuda() {
    QString texto =
        QStringLiteral("Verificador de precios: el quiosco donde el cliente escanea un producto "
                       "y ve su precio.\n\n"
                       "Uso:\n"
                       "  verificador [%1]\n"
                       "  verificador --conexion ARCHIVO\n"
                       "  verificador --demo [CARPETA]\n"
                       "  verificador --consultar CODIGO [--json] [--demo [CARPETA] | "
                       "--conexion ARCHIVO | %1]\n"
                       "  verificador --crear-demo CARPETA|pg:SERVIDOR[:PUERTO]/BASE "
                       "[--articulos N] [--reemplazar] [--si-falta]\n"
                       "  verificador --informe [--desde FECHA] [--hasta FECHA] "
                       "[--salida ARCHIVO.pdf|ARCHIVO.html|ARCHIVO.csv] [--demo [CARPETA]]\n\n"
                       "Sin parámetros de conexión se abre el diálogo de conexión. Con "
                       "$CREDENTIALS_DIRECTORY definido, la línea de conexión se lee de su "
                       "archivo «conexion».\n\nOpciones:\n")
            .arg(kMarcas);
    for (const Opcion& opcion : kOpciones)
        texto += QStringLiteral("  %1\n      %2\n")
                     .arg(textoOpcion(opcion), QString::fromUtf8(opcion.ayuda));
    texto += QStringLiteral("\nEstado de salida: 0 al salir con el código de salida, 1 ante un "
                            "error, 2 ante una línea de órdenes incorrecta.\n"
                            "Manual completo: man verificador\n");
    return texto;
}

QString TextoVersion() {
    return QStringLiteral("verificador %1\n").arg(QStringLiteral(VERIFICADOR_VERSION));
}
