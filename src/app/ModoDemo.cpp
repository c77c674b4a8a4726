#include "app/ModoDemo.h"

#include "app/ModoKiosco.h"

#include "core/common/ErrorVerificador.h"
#include "core/demo/DemoErp.h"
#include "core/demo/DemoPostgres.h"
#include "core/fleet/EscaneosDemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <optional>
#include <variant>

namespace {

void escribir(std::FILE* salida, const QString& texto) {
    std::fputs(texto.toUtf8().constData(), salida);
    std::fputc('\n', salida);
}

int rechazar(const OrdenPrograma& orden, const QString& motivo) {
    const SalidaInmediata salida = ErrorDeUso(orden, motivo);
    std::fputs(salida.texto.toUtf8().constData(), stderr);
    return salida.estado;
}

struct PedidoDemo {
    QString carpeta;
    qint64 articulos = DemoErp::kArticulosPorDefecto;
    bool reemplazar = false;
    bool siFalta = false;
};

std::optional<qint64> leerArticulos(const QString& texto) {
    bool valido = false;
    const qint64 articulos = texto.trimmed().toLongLong(&valido);
    if (!valido || articulos < 0 || articulos > DemoErp::kMaximoArticulos)
        return std::nullopt;
    return articulos;
}

// Checks the command line's values; a text when they are refused.
std::variant<PedidoDemo, QString> leerPedido(const OrdenPrograma& orden) {
    PedidoDemo pedido;
    if (orden.articulos) {
        const auto articulos = leerArticulos(*orden.articulos);
        if (!articulos)
            return QStringLiteral("El número de artículos no es válido: «%1». Indique un "
                                  "número entero entre 0 y %2.")
                .arg(*orden.articulos)
                .arg(DemoErp::kMaximoArticulos);
        pedido.articulos = *articulos;
    }
    pedido.reemplazar = orden.reemplazar;
    pedido.siFalta = orden.siFalta;
    if (orden.posicionales.size() > 1)
        return QStringLiteral("Sobra el argumento «%1».").arg(orden.posicionales.at(1));
    pedido.carpeta = orden.posicionales.value(0);
    if (pedido.carpeta.isEmpty())
        return QStringLiteral("Falta la carpeta donde crear la demostración.");
    if (pedido.reemplazar && pedido.siFalta)
        return QStringLiteral("--reemplazar y --si-falta no pueden usarse juntas.");
    return pedido;
}

void informarCreada(const PedidoDemo& pedido, const QElapsedTimer& reloj) {
    escribir(stdout, QStringLiteral("Demostración creada en «%1»: %2 artículos en %3 s.")
                         .arg(QDir::toNativeSeparators(pedido.carpeta),
                              QLocale().toString(pedido.articulos),
                              QLocale().toString(double(reloj.elapsed()) / 1000.0, 'f', 1)));
}

// Creates the demo unless the folder already holds one; 0 when a demo is there afterwards.
int crear(const PedidoDemo& pedido) {
    const QString nombre = QDir::toNativeSeparators(pedido.carpeta);
    const QFileInfo info(pedido.carpeta);
    if (info.exists() && !info.isDir()) {
        escribir(stderr, QStringLiteral("«%1» no es una carpeta.").arg(nombre));
        return 1;
    }
    if (DemoErp::existe(pedido.carpeta)) {
        if (pedido.siFalta) {
            escribir(stdout, QStringLiteral("La demostración de «%1» ya existe.").arg(nombre));
            return 0;
        }
        if (!pedido.reemplazar) {
            escribir(stderr, QStringLiteral("La carpeta «%1» ya contiene una demostración. Use "
                                            "--reemplazar para crearla de nuevo.")
                                 .arg(nombre));
            return 1;
        }
    }
    QElapsedTimer reloj;
    reloj.start();
    try {
        DemoErp::crear(pedido.carpeta, {pedido.articulos, true});
    } catch (const ErrorVerificador& error) {
        escribir(stderr, QStringLiteral("No se pudo crear la demostración en «%1»: %2")
                             .arg(nombre, error.descripcion()));
        return 1;
    }
    // A week of scans in the demo's record, for the report (--informe --demo).
    const QDir dir(pedido.carpeta);
    QFile::remove(dir.filePath(QStringLiteral("escaneos.db")));
    QString motivo;
    if (pedido.articulos > 0 && EscaneosDemo::Llenar(dir.filePath(QStringLiteral("escaneos.db")),
                                                     dir.filePath(DemoErp::kArchivoErp),
                                                     QDateTime::currentDateTime(), &motivo) < 0)
        escribir(stderr, QStringLiteral("Sin semana de escaneos de demostración: ") + motivo);
    informarCreada(pedido, reloj);
    return 0;
}

// The same into a PostgreSQL database: `pg:SERVIDOR[:PUERTO]/BASE`.
int crearEnPostgres(const OrdenPrograma& orden, const PedidoDemo& pedido) {
    DemoPostgres::Servidor servidor;
    const QString base = pedido.carpeta.section(QLatin1Char('/'), 1);
    if (!DemoPostgres::leerServidor(pedido.carpeta.section(QLatin1Char('/'), 0, 0), servidor) ||
        base.isEmpty() || base.contains(QLatin1Char('/')))
        return rechazar(orden, QStringLiteral("El destino «%1» no es válido: escriba "
                                              "pg:SERVIDOR[:PUERTO]/BASE.")
                                   .arg(pedido.carpeta));
    const auto siExiste = pedido.reemplazar ? DemoPostgres::SiExiste::Reemplazar
                          : pedido.siFalta  ? DemoPostgres::SiExiste::Conservar
                                            : DemoPostgres::SiExiste::Rechazar;
    QElapsedTimer reloj;
    reloj.start();
    try {
        if (!DemoPostgres::crear(servidor, base, pedido.articulos, siExiste)) {
            escribir(stdout, QStringLiteral("La demostración de «%1» ya existe.").arg(base));
            return 0;
        }
    } catch (const ErrorVerificador& error) {
        escribir(stderr, QStringLiteral("No se pudo crear la demostración en «%1»: %2")
                             .arg(pedido.carpeta, error.descripcion()));
        return 1;
    }
    informarCreada(pedido, reloj);
    return 0;
}

} // namespace

int ModoCrearDemo(const OrdenPrograma& orden) {
    const auto pedido = leerPedido(orden);
    if (const QString* motivo = std::get_if<QString>(&pedido))
        return rechazar(orden, *motivo);
    const PedidoDemo& leido = std::get<PedidoDemo>(pedido);
    return leido.carpeta.startsWith(QLatin1String("pg:")) ? crearEnPostgres(orden, leido)
                                                          : crear(leido);
}

int ModoDemo(const OrdenPrograma& orden) {
    PedidoDemo pedido;
    pedido.carpeta = orden.posicionales.value(0, QStringLiteral("demo"));
    pedido.siFalta = true;
    if (const int estado = crear(pedido); estado != 0)
        return estado;
    return EjecutarKioscoDemo(pedido.carpeta);
}
