#include "core/fleet/ResumenEscaneos.h"

#include "core/fleet/RegistroEscaneos.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kTope = 20;

QDateTime Momento(const QString& texto) {
    return QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

double ResumenEscaneos::proporcionInexistentes() const {
    const int buscados = encontrados + inexistentes;
    return buscados ? double(inexistentes) / buscados : 0.0;
}

ResumenEscaneos::Percentiles ResumenEscaneos::Calcular(QList<double> valores) {
    Percentiles p;
    p.muestras = int(valores.size());
    if (valores.isEmpty())
        return p;
    std::sort(valores.begin(), valores.end());
    const auto rango = [&](double q) {
        const auto n = valores.size();
        const qsizetype i = qsizetype(std::ceil(q * double(n))) - 1;
        return valores.at(std::clamp<qsizetype>(i, 0, n - 1));
    };
    p.p50 = rango(0.50);
    p.p90 = rango(0.90);
    p.p95 = rango(0.95);
    p.p99 = rango(0.99);
    p.maximo = valores.last();
    return p;
}

std::optional<ResumenEscaneos> ResumenEscaneos::Leer(const QString& ruta, const QDate& desde,
                                                     const QDate& hasta, QString* error) {
    const auto fallar = [&](const QString& motivo) -> std::optional<ResumenEscaneos> {
        if (error)
            *error = motivo;
        return std::nullopt;
    };
    if (!QFileInfo::exists(ruta))
        return fallar(QStringLiteral("No existe el registro de escaneos %1.").arg(ruta));
    ResumenEscaneos r;
    r.desde = desde;
    r.hasta = hasta;
    for (QDate dia = desde; dia <= hasta; dia = dia.addDays(1))
        r.porDia.insert(dia, 0);
    const QString nombre = QUuid::createUuid().toString(QUuid::Id128);
    QString motivo;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        base.setDatabaseName(ruta);
        base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        QSqlQuery q;
        if (!base.open()) {
            motivo = base.lastError().text();
        } else {
            q = QSqlQuery(base);
            // A record the kiosk has not opened since it read GS1 codes lacks their columns.
            bool conGs1 = false;
            if (q.exec(QStringLiteral("PRAGMA table_info(escaneos)")))
                while (q.next())
                    conGs1 = conGs1 || q.value(1).toString().compare(QLatin1String("gtin"),
                                                                     Qt::CaseInsensitive) == 0;
            q.finish();
            q.setForwardOnly(true);
            q.prepare(
                QStringLiteral("SELECT momento, codigo, normalizado, resultado, articulo, precio, "
                               "con_imagen, resolucion_ms, pintado_ms, %1 FROM escaneos WHERE "
                               "momento >= ? AND momento < ? ORDER BY momento, id")
                    .arg(conGs1 ? QStringLiteral("gtin, lote, vencimiento, descripcion")
                                : QStringLiteral("NULL, NULL, NULL, NULL")));
            q.addBindValue(RegistroEscaneos::textoMomento(QDateTime(desde, QTime(0, 0))));
            q.addBindValue(
                RegistroEscaneos::textoMomento(QDateTime(hasta.addDays(1), QTime(0, 0))));
            if (!q.exec())
                motivo = q.lastError().text();
        }
        QHash<QString, CodigoInexistente> inexistentes;
        QHash<QString, ArticuloEscaneado> articulos;
        QHash<QString, ArticuloEscaneado> sinImagen;
        QMap<QStringList, LoteVencido> vencidos;
        QList<double> resoluciones, pintados;
        while (motivo.isEmpty() && q.next()) {
            const QDateTime momento = Momento(q.value(0).toString());
            const QString resultado = q.value(3).toString();
            ++r.total;
            if (momento.isValid()) {
                ++r.porHora[std::size_t(momento.time().hour())];
                ++r.porDia[momento.date()];
            }
            if (!q.value(7).isNull())
                resoluciones << q.value(7).toDouble();
            if (!q.value(8).isNull())
                pintados << q.value(8).toDouble();
            const QDate vencimiento = QDate::fromString(q.value(11).toString(), Qt::ISODate);
            if (resultado == QLatin1String("encontrado") && vencimiento.isValid() &&
                momento.isValid() && vencimiento < momento.date()) {
                const QStringList clave{q.value(9).toString(), q.value(10).toString(),
                                        q.value(11).toString()};
                LoteVencido& v = vencidos[clave];
                v.gtin = clave.at(0);
                v.lote = clave.at(1);
                v.vencimiento = vencimiento;
                v.descripcion = q.value(12).toString();
                ++v.veces;
            }
            if (resultado == QLatin1String("encontrado")) {
                ++r.encontrados;
                const QString articulo = q.value(4).toString();
                ArticuloEscaneado& a = articulos[articulo];
                a.articulo = articulo;
                ++a.veces;
                a.precio = q.value(5).toString();
                if (!q.value(6).toBool()) {
                    ArticuloEscaneado& s = sinImagen[articulo];
                    s.articulo = articulo;
                    ++s.veces;
                    s.precio = a.precio;
                }
            } else if (resultado == QLatin1String("inexistente")) {
                ++r.inexistentes;
                QString codigo = q.value(2).toString();
                if (codigo.isEmpty())
                    codigo = q.value(1).toString();
                CodigoInexistente& c = inexistentes[codigo];
                if (!c.veces)
                    c.primero = momento;
                c.codigo = codigo;
                ++c.veces;
                c.ultimo = momento;
            } else if (resultado == QLatin1String("error")) {
                ++r.errores;
            } else if (resultado == QLatin1String("salida")) {
                ++r.salidas;
            }
        }
        const auto porVeces = [](const auto& a, const auto& b) {
            if (a.veces != b.veces)
                return a.veces > b.veces;
            if constexpr (requires { a.codigo; })
                return a.codigo < b.codigo;
            else
                return a.articulo < b.articulo;
        };
        r.masInexistentes = inexistentes.values();
        std::sort(r.masInexistentes.begin(), r.masInexistentes.end(), porVeces);
        r.masInexistentes = r.masInexistentes.mid(0, kTope);
        r.masEscaneados = articulos.values();
        std::sort(r.masEscaneados.begin(), r.masEscaneados.end(), porVeces);
        r.masEscaneados = r.masEscaneados.mid(0, kTope);
        r.articulosSinImagen = int(sinImagen.size());
        r.sinImagen = sinImagen.values();
        std::sort(r.sinImagen.begin(), r.sinImagen.end(), porVeces);
        r.sinImagen = r.sinImagen.mid(0, kTope);
        r.lotesVencidos = vencidos.values();
        // Most seen first; among equals the oldest expiry (the map's order breaks the rest).
        std::stable_sort(r.lotesVencidos.begin(), r.lotesVencidos.end(),
                         [](const LoteVencido& a, const LoteVencido& b) {
                             return a.veces != b.veces ? a.veces > b.veces
                                                       : a.vencimiento < b.vencimiento;
                         });
        r.resolucion = Calcular(resoluciones);
        r.pintado = Calcular(pintados);
        base.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    if (!motivo.isEmpty())
        return fallar(QStringLiteral("No se pudo leer el registro de escaneos: ") + motivo);
    return r;
}
