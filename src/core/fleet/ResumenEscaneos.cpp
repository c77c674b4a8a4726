#include "core/fleet/ResumenEscaneos.h"

#include "core/fleet/PistaCodigo.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

QDateTime Momento(const QString& texto) {
    return QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// The record's queries over one period. A step that fails keeps its reason in `motivo` and the
// steps after it do nothing.
class Consulta {
public:
    Consulta(QSqlDatabase& base, const QDate& desde, const QDate& hasta)
        : mBase(base)
        // Times are "yyyy-MM-dd HH:mm:ss.zzz": the day's text alone sorts before its first
        // moment, and followed by '~' after its last, with no next day to compute.
        , mDesde(desde.toString(QStringLiteral("yyyy-MM-dd")))
        , mHasta(hasta.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('~')) {
        QSqlQuery q(mBase);
        for (const char* tabla : {"escaneos", "servicio"})
            if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(tabla))))
                while (q.next())
                    mColumnas.insert(QLatin1String(tabla) + QLatin1Char('.') +
                                     q.value(1).toString().toLower());
        if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            while (q.next())
                mTablas.insert(q.value(0).toString().toLower());
    }

    // `columna` of `tabla`, or NULL in a record written before it existed.
    QString col(const char* columna, const char* tabla = "escaneos") const {
        return mColumnas.contains(QLatin1String(tabla) + QLatin1Char('.') + QLatin1String(columna))
                   ? QString::fromLatin1(columna)
                   : QStringLiteral("NULL");
    }
    bool tieneTabla(const char* tabla) const { return mTablas.contains(QLatin1String(tabla)); }

    // Runs `sentencia` where "%P" stands for the period's condition on `momento`, and hands each
    // row to `fila`.
    template <typename Fila>
    void filas(QString sentencia, Fila&& fila, const QVariantList& valores = {}) {
        if (!motivo.isEmpty())
            return;
        sentencia.replace(QLatin1String("%P"),
                          QLatin1String("momento >= :desde AND momento < :hasta"));
        QSqlQuery q(mBase);
        q.setForwardOnly(true);
        q.prepare(sentencia);
        if (sentencia.contains(QLatin1String(":desde"))) {
            q.bindValue(QStringLiteral(":desde"), mDesde);
            q.bindValue(QStringLiteral(":hasta"), mHasta);
        }
        for (qsizetype i = 0; i < valores.size(); ++i)
            q.bindValue(QStringLiteral(":v%1").arg(i), valores.at(i));
        if (!q.exec()) {
            motivo = q.lastError().text();
            return;
        }
        while (q.next())
            fila(q);
    }

    // Nearest-rank percentiles of `columna`, each read by its rank, no values held.
    ResumenEscaneos::Percentiles percentiles(const char* columna) {
        ResumenEscaneos::Percentiles p;
        if (col(columna) == QLatin1String("NULL"))
            return p;
        const QString condicion = QStringLiteral(" FROM escaneos WHERE %P AND %1 IS NOT NULL")
                                      .arg(QLatin1String(columna));
        filas(QStringLiteral("SELECT count(*), max(%1)").arg(QLatin1String(columna)) + condicion,
              [&](QSqlQuery& q) {
                  p.muestras = q.value(0).toInt();
                  p.maximo = q.value(1).toDouble();
              });
        const auto rango = [&](double cuantil) {
            double valor = 0;
            const qint64 i = std::clamp<qint64>(qint64(std::ceil(cuantil * double(p.muestras))) - 1,
                                                0, p.muestras - 1);
            filas(QStringLiteral("SELECT %1").arg(QLatin1String(columna)) + condicion +
                      QStringLiteral(" ORDER BY %1 LIMIT 1 OFFSET :v0").arg(QLatin1String(columna)),
                  [&](QSqlQuery& q) { valor = q.value(0).toDouble(); }, {i});
            return valor;
        };
        if (p.muestras > 0) {
            p.p50 = rango(0.50);
            p.p90 = rango(0.90);
            p.p95 = rango(0.95);
            p.p99 = rango(0.99);
        }
        return p;
    }

    QString motivo;

private:
    QSqlDatabase& mBase;
    QString mDesde;
    QString mHasta;
    QSet<QString> mColumnas;
    QSet<QString> mTablas;
};

ResumenEscaneos::ArticuloEscaneado Articulo(const QSqlQuery& q) {
    // articulo, veces, descripcion, codigo_barras, importe, precio
    ResumenEscaneos::ArticuloEscaneado a;
    a.articulo = q.value(0).toString();
    a.veces = q.value(1).toInt();
    a.descripcion = q.value(2).toString();
    a.codigoBarras = q.value(3).toString();
    if (!q.value(4).isNull())
        a.importe = q.value(4).toDouble();
    a.precio = q.value(5).toString();
    return a;
}

} // namespace

double ResumenEscaneos::proporcionInexistentes() const {
    const int buscados = encontrados + inexistentes;
    return buscados ? double(inexistentes) / buscados : 0.0;
}

std::optional<ResumenEscaneos> ResumenEscaneos::Leer(const QString& ruta, const QDate& desde,
                                                     const QDate& hasta, QString* error,
                                                     const QDateTime& ahora) {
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
    if (desde.daysTo(hasta) < kDiasConCeros)
        for (QDate dia = desde; dia <= hasta; dia = dia.addDays(1))
            r.porDia.insert(dia, 0);
    const QString nombre = QUuid::createUuid().toString(QUuid::Id128);
    QString motivo;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        base.setDatabaseName(ruta);
        base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!base.open()) {
            motivo = base.lastError().text();
        } else {
            Consulta c(base, desde, hasta);
            c.filas(QStringLiteral("SELECT resultado, count(*) FROM escaneos WHERE %P "
                                   "GROUP BY resultado"),
                    [&](QSqlQuery& q) {
                        const QString resultado = q.value(0).toString();
                        const int n = q.value(1).toInt();
                        r.total += n;
                        if (resultado == QLatin1String("encontrado"))
                            r.encontrados = n;
                        else if (resultado == QLatin1String("inexistente"))
                            r.inexistentes = n;
                        else if (resultado == QLatin1String("error"))
                            r.errores = n;
                        else if (resultado == QLatin1String("salida"))
                            r.salidas = n;
                    });
            c.filas(QStringLiteral("SELECT substr(momento, 12, 2), count(*) FROM escaneos WHERE %P "
                                   "GROUP BY 1"),
                    [&](QSqlQuery& q) {
                        bool numero = false;
                        const int hora = q.value(0).toString().toInt(&numero);
                        if (numero && hora >= 0 && hora < 24)
                            r.porHora[std::size_t(hora)] += q.value(1).toInt();
                    });
            c.filas(QStringLiteral("SELECT substr(momento, 1, 10), count(*) FROM escaneos WHERE %P "
                                   "GROUP BY 1"),
                    [&](QSqlQuery& q) {
                        const QDate dia = QDate::fromString(q.value(0).toString(), Qt::ISODate);
                        if (dia.isValid())
                            r.porDia[dia] += q.value(1).toInt();
                    });
            c.filas(QStringLiteral("SELECT CASE WHEN normalizado IS NULL OR normalizado = '' THEN "
                                   "codigo ELSE normalizado END AS c, count(*), min(momento), "
                                   "max(momento) FROM escaneos WHERE resultado = 'inexistente' "
                                   "AND %P GROUP BY c ORDER BY 2 DESC, c"),
                    [&](QSqlQuery& q) {
                        CodigoInexistente i;
                        i.codigo = q.value(0).toString();
                        i.veces = q.value(1).toInt();
                        i.primero = Momento(q.value(2).toString());
                        i.ultimo = Momento(q.value(3).toString());
                        i.pista = PistaCodigo::Para(i.codigo);
                        r.masInexistentes << i;
                    });
            // The row of the last scan gives the shown data (SQLite takes the bare columns from
            // the row of max()).
            const QString articulos =
                QStringLiteral("SELECT articulo, count(*), %1, %2, %3, precio, max(momento) FROM "
                               "escaneos WHERE resultado = 'encontrado' AND %P %4 GROUP BY "
                               "articulo ORDER BY 2 DESC, articulo %5")
                    .arg(c.col("descripcion"), c.col("codigo_barras"), c.col("importe"));
            c.filas(articulos.arg(QString(), QStringLiteral("LIMIT %1").arg(kTope)),
                    [&](QSqlQuery& q) { r.masEscaneados << Articulo(q); });
            c.filas(articulos.arg(QStringLiteral("AND con_imagen = 0"), QString()),
                    [&](QSqlQuery& q) { r.sinImagen << Articulo(q); });
            if (c.col("vencimiento") != QLatin1String("NULL"))
                c.filas(
                    QStringLiteral("SELECT gtin, lote, vencimiento, count(*), descripcion, "
                                   "max(momento) FROM escaneos WHERE resultado = 'encontrado' "
                                   "AND %P AND vencimiento IS NOT NULL AND vencimiento <> '' "
                                   "AND vencimiento < substr(momento, 1, 10) GROUP BY gtin, "
                                   "lote, vencimiento ORDER BY 4 DESC, vencimiento, gtin, lote"),
                    [&](QSqlQuery& q) {
                        LoteVencido v;
                        v.gtin = q.value(0).toString();
                        v.lote = q.value(1).toString();
                        v.vencimiento = QDate::fromString(q.value(2).toString(), Qt::ISODate);
                        v.veces = q.value(3).toInt();
                        v.descripcion = q.value(4).toString();
                        r.lotesVencidos << v;
                    });
            r.resolucion = c.percentiles("resolucion_ms");
            r.pintado = c.percentiles("pintado_ms");
            if (c.tieneTabla("servicio")) {
                // Outages cut to the period, and to now: one still going on counts until now.
                const QDateTime inicio(desde, QTime(0, 0));
                const QDateTime fin = std::min(QDateTime(hasta.addDays(1), QTime(0, 0)), ahora);
                std::optional<QDateTime> fueraDesde;
                QString causa;
                const QString colCausa = c.col("causa", "servicio");
                c.filas(QStringLiteral("SELECT fuera, %1 FROM servicio WHERE momento < :v0 "
                                       "ORDER BY momento DESC, id DESC LIMIT 1")
                            .arg(colCausa),
                        [&](QSqlQuery& q) {
                            if (q.value(0).toBool()) {
                                fueraDesde = inicio;
                                causa = q.value(1).toString();
                                ++r.interrupciones;
                            }
                        },
                        {desde.toString(QStringLiteral("yyyy-MM-dd"))});
                c.filas(QStringLiteral("SELECT momento, fuera, %1 FROM servicio WHERE %P ORDER BY "
                                       "momento, id")
                            .arg(colCausa),
                        [&](QSqlQuery& q) {
                            const QDateTime momento = std::min(Momento(q.value(0).toString()), fin);
                            const bool fuera = q.value(1).toBool();
                            if (fuera && !fueraDesde) {
                                fueraDesde = momento;
                                causa = q.value(2).toString();
                                ++r.interrupciones;
                            } else if (!fuera && fueraDesde) {
                                r.periodosFueraDeServicio
                                    << Interrupcion{*fueraDesde, momento, false, causa};
                                fueraDesde.reset();
                            }
                        });
                if (fueraDesde)
                    r.periodosFueraDeServicio
                        << Interrupcion{*fueraDesde, fin, fin == ahora, causa};
                for (const Interrupcion& periodo : std::as_const(r.periodosFueraDeServicio))
                    r.segundosFueraDeServicio += periodo.segundos();
            }
            if (c.tieneTabla("datos"))
                c.filas(QStringLiteral("SELECT valor FROM datos WHERE clave = 'comercio'"),
                        [&](QSqlQuery& q) { r.comercio = q.value(0).toString().trimmed(); });
            motivo = c.motivo;
        }
        base.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    if (!motivo.isEmpty())
        return fallar(QStringLiteral("No se pudo leer el registro de escaneos: ") + motivo);
    return r;
}
