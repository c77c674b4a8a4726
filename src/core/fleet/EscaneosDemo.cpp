#include "core/fleet/EscaneosDemo.h"

#include "core/common/Comun.h"
#include "core/demo/Gtin.h"
#include "core/fleet/RegistroEscaneos.h"
#include "core/lookup/PresentacionArticulo.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>
#include <tuple>

namespace {

struct ArticuloDemo {
    QString id;
    QString descripcion;
    QString codigoBarras;
    double importe = 0;
    bool conImagen = false;
};

// The demo's picture folder as its setting names it, under the demo's folder (not the running
// program's) when relative.
QString CarpetaImagenes(QSqlDatabase& base, const QString& rutaErp) {
    QSqlQuery q(base);
    QString ruta;
    if (q.exec(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'RutaImagenes'")) &&
        q.next())
        ruta = NormalizarRuta(q.value(0).toString().trimmed());
    return QDir::isAbsolutePath(ruta) ? ruta
                                      : QFileInfo(rutaErp).absolutePath() + QLatin1Char('/') + ruta;
}

// Whether the kiosk shows `id` with a picture: the file it looks for, and one that decodes.
bool ConImagen(const QString& carpeta, const QString& id) {
    const QString ruta = PresentacionArticulo::BuscarImagen(carpeta, id);
    if (ruta.isEmpty())
        return false;
    QImageReader lector(ruta);
    return lector.canRead() && lector.size().isValid();
}

QList<ArticuloDemo> LeerArticulos(const QString& rutaErp, QString& comercio, QString* error) {
    QList<ArticuloDemo> articulos;
    const QString nombre = QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        base.setDatabaseName(rutaErp);
        base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (base.open()) {
            QSqlQuery q(base);
            if (q.exec(
                    QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'Nombre'")) &&
                q.next())
                comercio = q.value(0).toString().trimmed();
            const QString imagenes = CarpetaImagenes(base, rutaErp);
            if (q.exec(QStringLiteral("SELECT a.IdArticulo, b.Precio1, a.Descripcion, "
                                      "a.CodigoBarra FROM V_MA_ARTICULOS a "
                                      "JOIN v_ma_precios b ON b.idarticulo = a.IdArticulo AND "
                                      "b.idlista = '1' ORDER BY a.IdArticulo LIMIT 400"))) {
                while (q.next()) {
                    const QString id = q.value(0).toString();
                    const QString barras = q.value(3).toString().trimmed();
                    articulos.append({id, q.value(2).toString().trimmed(),
                                      barras.isEmpty() ? id : barras, q.value(1).toDouble(),
                                      ConImagen(imagenes, id.trimmed())});
                }
            } else if (error) {
                *error = q.lastError().text();
            }
        } else if (error) {
            *error = base.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(nombre);
    return articulos;
}

} // namespace

int EscaneosDemo::Llenar(const QString& ruta, const QString& rutaErp, const QDateTime& fin,
                         QString* error) {
    QString comercio;
    const QList<ArticuloDemo> articulos = LeerArticulos(rutaErp, comercio, error);
    if (articulos.isEmpty())
        return -1;
    const QDateTime inicio = fin.addDays(-7);
    QRandomGenerator azar(20240305);
    // Codes the ERP does not know, some scanned far more often than others: mostly articles
    // still to add, and among them misreads (a wrong check digit, a cut code) and the store's
    // own scale labels.
    QStringList desconocidos;
    for (int i = 0; i < 45; ++i) {
        const QString doce = QStringLiteral("779%1").arg(azar.bounded(100000000, 999999999));
        const QString gtin = CompletarGtin(doce);
        if (i % 9 == 4)
            desconocidos << doce + QString::number((DigitoControlGtin(doce) + 3) % 10);
        else if (i % 9 == 7)
            desconocidos << CompletarGtin(
                QStringLiteral("2%1").arg(azar.bounded(10000000, 99999999)) +
                QStringLiteral("000"));
        else if (i % 15 == 8)
            desconocidos << gtin.left(10);
        else
            desconocidos << gtin;
    }
    // Shoppers per hour of the day (the store opens 8 to 21).
    const int porHora[24] = {0,  0,  0,  0,  0,  0,  0,  0,  8,  14, 22, 30,
                             34, 26, 16, 14, 18, 26, 34, 38, 28, 12, 0,  0};
    const auto sesgado = [&](qsizetype n) {
        // Low indexes much more likely: a few articles sell far more than the rest.
        const double u = azar.generateDouble();
        return qsizetype(std::floor(std::pow(u, 2.6) * double(n)));
    };
    const auto cola = [&](double base, double dispersion) {
        // Log-normal-like times with a long tail.
        const double u1 = qMax(1e-9, azar.generateDouble());
        const double u2 = azar.generateDouble();
        const double normal = std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
        return base * std::exp(dispersion * normal);
    };
    int escritos = 0;
    {
        RegistroEscaneos registro(ruta, RegistroEscaneos::kDiasPorDefecto, 256, 50);
        if (!registro.abierto()) {
            if (error)
                *error = registro.error();
            return -1;
        }
        registro.anotarComercio(comercio);
        // Two outages of the ERP's server in the week, as the kiosk records them.
        for (const auto& [dias, hora, minutos] : {std::tuple{3, 10, 14}, std::tuple{1, 18, 47}}) {
            const QDateTime desde(fin.date().addDays(-dias), QTime(hora, 12));
            if (desde.addSecs(minutos * 60) > fin)
                continue;
            registro.anotarServicio(desde, true);
            registro.anotarServicio(desde.addSecs(minutos * 60), false);
        }
        for (QDate dia = inicio.date(); dia <= fin.date(); dia = dia.addDays(1)) {
            const double factor = dia.dayOfWeek() == 6 ? 1.5 : dia.dayOfWeek() == 7 ? 0.6 : 1.0;
            for (int hora = 0; hora < 24; ++hora) {
                const int cuantos = int(std::lround(porHora[hora] * factor)) +
                                    (porHora[hora] ? int(azar.bounded(0, 6)) : 0);
                for (int k = 0; k < cuantos; ++k) {
                    Escaneo e;
                    e.momento =
                        QDateTime(dia, QTime(hora, int(azar.bounded(60)), int(azar.bounded(60)),
                                             int(azar.bounded(1000))));
                    // Drawn all the same, so that the earlier scans stay as they were.
                    const bool fuera = e.momento < inicio || e.momento > fin;
                    const double tipo = azar.generateDouble();
                    e.resolucionMs = cola(4.0, 0.5);
                    e.pintadoMs = *e.resolucionMs + cola(22.0, 0.45);
                    if (tipo < 0.085) {
                        e.resultado = Escaneo::Resultado::Inexistente;
                        e.codigo = desconocidos.at(sesgado(desconocidos.size()));
                        e.normalizado = e.codigo;
                    } else if (tipo < 0.088) {
                        e.resultado = Escaneo::Resultado::Error;
                        e.codigo = articulos.at(sesgado(articulos.size())).id;
                        e.pintadoMs.reset();
                    } else {
                        const ArticuloDemo& a = articulos.at(sesgado(articulos.size()));
                        e.resultado = Escaneo::Resultado::Encontrado;
                        // Scanned by its barcode, as a shopper does.
                        e.codigo = a.codigoBarras;
                        e.articulo = a.id;
                        e.descripcion = a.descripcion;
                        e.codigoBarras = a.codigoBarras;
                        e.importe = a.importe;
                        e.conImagen = a.conImagen;
                    }
                    if (fuera)
                        continue;
                    registro.anotar(e);
                    ++escritos;
                }
            }
        }
        registro.volcar();
    }
    return escritos;
}
