#include "app/ModoConsulta.h"

#include "core/common/CartelProgreso.h"
#include "core/common/Operador.h"
#include "core/common/SalidaPrograma.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/lookup/AjustesPrecio.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/settings/Configuracion.h"
#include "core/settings/FormatoRegional.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"
#include "core/startup/ValidacionUsuario.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>
#include <variant>

namespace {

constexpr int kEncontrado = 0;
constexpr int kInexistente = 1;
constexpr int kError = 2;

// Nobody is at a screen: every message goes to standard error and is answered with the button
// that gives up, so that nothing is retried for ever.
class OperadorSinPantalla : public Operador {
public:
    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override {
        std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        switch (estilo & 7) {
        case SoloAceptar:
            return Aceptar;
        case AbortarReintentarIgnorar:
            return Abortar;
        case SiNo:
            return No;
        default:
            return Cancelar;
        }
    }
};

struct Pedido {
    QString codigo;
    bool json = false;
    std::optional<QString> demo;
    QString marcas;
};

std::variant<Pedido, QString> leerPedido(const OrdenPrograma& orden, const QString& marcas) {
    Pedido pedido{orden.codigo, orden.json, std::nullopt, marcas};
    if (orden.demo) {
        // A folder is a plain argument; markers carry an "@".
        const QStringList& resto = orden.posicionales;
        if (resto.size() > 1 || (resto.size() == 1 && resto.first().contains(QLatin1Char('@'))) ||
            !orden.archivoConexion.isEmpty())
            return QStringLiteral("Indique --demo o los parámetros de conexión, no ambos.");
        pedido.demo = resto.isEmpty() ? QStringLiteral("demo") : resto.first();
        pedido.marcas.clear();
    } else if (pedido.marcas.trimmed().isEmpty()) {
        return QStringLiteral("Faltan los parámetros de conexión (o --demo).");
    }
    return pedido;
}

// The markers of the demo in `carpeta`, created when missing; the demo folder becomes the
// program folder, as it is for the kiosk on the demo.
QString prepararDemo(const QString& carpeta) {
    const QString absoluta = QDir(carpeta).absolutePath();
    if (!DemoErp::existe(absoluta))
        DemoErp::crear(absoluta, DemoErp::Opciones{});
    qputenv("VERIFICADOR_CARPETA", absoluta.toUtf8());
    return DemoErp::lineaComandos(absoluta);
}

// A connection that could not be made, with the database's own record of why.
struct FalloConexion {
    QString sqlState;
    long nativo = 0;
    QString mensaje;
};

// The failure on standard error, and with --json also as an object on standard output, so
// that a script reads the same fields whichever way it asked.
void informarFallo(const Pedido& pedido, const QString& sqlState, const QVariant& nativo,
                   const QString& mensaje, const QString& encabezado) {
    if (!sqlState.isEmpty())
        std::fprintf(stderr, "%s: %s\nEstado SQL: %s, código nativo: %s\n",
                     qUtf8Printable(encabezado), qUtf8Printable(mensaje), qUtf8Printable(sqlState),
                     qUtf8Printable(nativo.toString()));
    else
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(encabezado), qUtf8Printable(mensaje));
    if (!pedido.json)
        return;
    const QJsonObject error{
        {QStringLiteral("sqlstate"), sqlState.isEmpty() ? QJsonValue() : QJsonValue(sqlState)},
        {QStringLiteral("codigo_nativo"),
         sqlState.isEmpty() ? QJsonValue() : QJsonValue::fromVariant(nativo)},
        {QStringLiteral("mensaje"), mensaje},
    };
    const QByteArray salida = QJsonDocument(QJsonObject{{QStringLiteral("error"), error}})
                                  .toJson(QJsonDocument::Compact) +
                              '\n';
    std::fwrite(salida.constData(), 1, size_t(salida.size()), stdout);
}

// The price check proper; raises ErrorVerificador or FalloConexion on any failure.
int consultar(const Pedido& pedido) {
    const QString marcas = pedido.demo ? prepararDemo(*pedido.demo) : pedido.marcas;
    // The program folder is known: amounts in its regional format.
    AplicarFormatoRegional();
    DB_Dll& sesion = gDB();
    // The sessions' error logs go nowhere: a check from the command line leaves no trace.
    sesion.gLogErr = QStringLiteral("/dev/null");
    gDBEstadisticas().gLogErr = sesion.gLogErr;

    QString error;
    if (!ConectarSinVentanas(marcas, error)) {
        const ErrorConexion registro =
            sesion.gCnn.Errors.isEmpty() ? ErrorConexion{} : sesion.gCnn.Errors.first();
        throw FalloConexion{registro.SQLState, registro.NativeError, error};
    }
    LeerClaveGuardada();
    if (!ValidarUsuario(gUsuarioSistema, gClaveSistema))
        throw ErrorVerificador(
            0, QStringLiteral("El usuario o clave en la base de datos es incorrecto!"));

    AtencionEscaneo atencion;
    atencion.LeerAjustes(Cfg);
    const ResultadoEscaneo resultado =
        atencion.Atender(sesion, AjustesPrecio::Leer(Cfg), pedido.codigo, 0);
    // No log line: what the kiosk would log is told on standard error.
    const NotasEscaneo& notas = resultado.notas;
    for (const QString& linea : notas.trazas + notas.preciosNoUtilizables)
        std::fprintf(stderr, "%s\n", qUtf8Printable(linea));
    if (resultado.desenlace == ResultadoEscaneo::Desenlace::Error && !notas.fallas.isEmpty())
        throw notas.fallas.first().error;
    // A setting that fails against the ERP is named; the article is still shown.
    if (notas.ajusteFallido)
        std::fprintf(stderr, "Aviso: %s\n", qUtf8Printable(notas.ajusteFallido->descripcion()));
    const QByteArray salida = pedido.json ? resultado.json() : resultado.texto();
    std::fwrite(salida.constData(), 1, size_t(salida.size()), stdout);
    return resultado.encontrado() ? kEncontrado : kInexistente;
}

} // namespace

int ModoConsulta(const OrdenPrograma& orden, const QString& lineaConexion) {
    const auto pedido = leerPedido(orden, lineaConexion);
    if (const QString* motivo = std::get_if<QString>(&pedido)) {
        std::fputs(qUtf8Printable(ErrorDeUso(orden, *motivo).texto), stderr);
        return kError;
    }
    OperadorSinPantalla operadorSinPantalla;
    instalarOperador(&operadorSinPantalla);
    instalarCartelProgreso(nullptr);
    // A lost connection given up ends here, not in the middle of the process.
    instalarSalidaPrograma([](int codigo) { throw ProgramaTerminado{codigo}; });
    const Pedido& datos = std::get<Pedido>(pedido);
    try {
        return consultar(datos);
    } catch (const FalloConexion& fallo) {
        informarFallo(datos, fallo.sqlState, qlonglong(fallo.nativo), fallo.mensaje,
                      QStringLiteral("Error"));
    } catch (const ErrorVerificador& error) {
        const QString numero =
            error.numero() == 0 ? QString() : QStringLiteral(" (%1)").arg(error.numero());
        informarFallo(datos, QString(), QVariant(), error.descripcion(),
                      QStringLiteral("Error") + numero);
    } catch (const ProgramaTerminado&) {
        informarFallo(datos, QString(), QVariant(),
                      QStringLiteral("Consulta abandonada: se perdió la conexión con la base de "
                                     "datos."),
                      QStringLiteral("Error"));
    }
    return kError;
}
