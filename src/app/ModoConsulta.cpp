#include "app/ModoConsulta.h"

#include "common/CartelProgreso.h"
#include "common/Operador.h"
#include "common/SalidaPrograma.h"
#include "db/DB_Dll.h"
#include "demo/DemoErp.h"
#include "lookup/ConsultaPrecio.h"
#include "settings/Configuracion.h"
#include "startup/GlobalesInicio.h"
#include "startup/InicioSistema.h"
#include "startup/ValidacionUsuario.h"

#include <QDir>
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

// The price check proper; raises ErrorVerificador on any failure.
int consultar(const Pedido& pedido) {
    const QString marcas = pedido.demo ? prepararDemo(*pedido.demo) : pedido.marcas;
    DB_Dll& sesion = gDB();
    // The sessions' error logs go nowhere: a check from the command line leaves no trace.
    sesion.gLogErr = QStringLiteral("/dev/null");
    gDBEstadisticas().gLogErr = sesion.gLogErr;

    QString error;
    if (!ConectarSinVentanas(marcas, error))
        throw ErrorVerificador(0, error);
    LeerClaveGuardada();
    if (!ValidarUsuario(gUsuarioSistema, gClaveSistema))
        throw ErrorVerificador(
            0, QStringLiteral("El usuario o clave en la base de datos es incorrecto!"));

    const AjustesPrecio ajustes = AjustesPrecio::Leer(Cfg);
    const ConsultaPrecio consulta = ConsultaPrecio::Ejecutar(sesion, ajustes, pedido.codigo);
    const QByteArray salida = pedido.json ? consulta.json() : consulta.texto();
    std::fwrite(salida.constData(), 1, size_t(salida.size()), stdout);
    return consulta.presentacion.encontrado() ? kEncontrado : kInexistente;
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
    try {
        return consultar(std::get<Pedido>(pedido));
    } catch (const ErrorVerificador& error) {
        const QString numero =
            error.numero() == 0 ? QString() : QStringLiteral(" (%1)").arg(error.numero());
        std::fprintf(stderr, "Error%s: %s\n", qUtf8Printable(numero),
                     qUtf8Printable(error.descripcion()));
    } catch (const ProgramaTerminado&) {
        std::fprintf(stderr, "Consulta abandonada: se perdió la conexión con la base de datos.\n");
    }
    return kError;
}
