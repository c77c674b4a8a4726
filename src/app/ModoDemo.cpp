#include "app/ModoDemo.h"

#include "app/ModoKiosco.h"

#include "common/ErrorVerificador.h"
#include "demo/DemoErp.h"
#include "demo/DemoPostgres.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <optional>
#include <variant>

namespace {

const QString kUso =
    QStringLiteral("Uso: verificador --crear-demo CARPETA|pg:SERVIDOR[:PUERTO]/BASE "
                   "[--articulos N] [--reemplazar] [--si-falta]");

void escribir(std::FILE* salida, const QString& texto) {
    std::fputs(texto.toUtf8().constData(), salida);
    std::fputc('\n', salida);
}

int rechazar(const QString& motivo) {
    escribir(stderr, motivo);
    escribir(stderr, kUso);
    return 2;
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

// Reads the command line; a text when it is refused.
std::variant<PedidoDemo, QString> leerPedido(const QStringList& argumentos) {
    PedidoDemo pedido;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos.at(i);
        if (argumento == QLatin1String("--articulos") ||
            argumento.startsWith(QLatin1String("--articulos="))) {
            QString valor;
            if (argumento.contains(QLatin1Char('=')))
                valor = argumento.section(QLatin1Char('='), 1);
            else if (i + 1 < argumentos.size())
                valor = argumentos.at(++i);
            else
                return QStringLiteral("Falta el número de artículos después de --articulos.");
            const auto articulos = leerArticulos(valor);
            if (!articulos)
                return QStringLiteral("El número de artículos no es válido: «%1». Indique un "
                                      "número entero entre 0 y %2.")
                    .arg(valor)
                    .arg(DemoErp::kMaximoArticulos);
            pedido.articulos = *articulos;
        } else if (argumento == QLatin1String("--reemplazar")) {
            pedido.reemplazar = true;
        } else if (argumento == QLatin1String("--si-falta")) {
            pedido.siFalta = true;
        } else if (argumento.startsWith(QLatin1String("--"))) {
            return QStringLiteral("Opción desconocida: «%1».").arg(argumento);
        } else if (pedido.carpeta.isEmpty() && !argumento.isEmpty()) {
            pedido.carpeta = argumento;
        } else {
            return QStringLiteral("Sobra el argumento «%1».").arg(argumento);
        }
    }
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
    informarCreada(pedido, reloj);
    return 0;
}

// The same into a PostgreSQL database: `pg:SERVIDOR[:PUERTO]/BASE`.
int crearEnPostgres(const PedidoDemo& pedido) {
    DemoPostgres::Servidor servidor;
    const QString base = pedido.carpeta.section(QLatin1Char('/'), 1);
    if (!DemoPostgres::leerServidor(pedido.carpeta.section(QLatin1Char('/'), 0, 0), servidor) ||
        base.isEmpty() || base.contains(QLatin1Char('/')))
        return rechazar(QStringLiteral("El destino «%1» no es válido: escriba "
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

int ModoCrearDemo(const QStringList& argumentos) {
    const auto pedido = leerPedido(argumentos);
    if (const QString* motivo = std::get_if<QString>(&pedido))
        return rechazar(*motivo);
    const PedidoDemo& leido = std::get<PedidoDemo>(pedido);
    return leido.carpeta.startsWith(QLatin1String("pg:")) ? crearEnPostgres(leido) : crear(leido);
}

int ModoDemo(const QStringList& argumentos) {
    if (argumentos.size() > 1 ||
        (argumentos.size() == 1 && argumentos.first().startsWith(QLatin1String("--"))))
        return rechazar(QStringLiteral("Uso: verificador --demo [CARPETA]"));
    PedidoDemo pedido;
    pedido.carpeta = argumentos.isEmpty() ? QStringLiteral("demo") : argumentos.first();
    pedido.siFalta = true;
    if (const int estado = crear(pedido); estado != 0)
        return estado;
    return EjecutarKioscoDemo(pedido.carpeta);
}
