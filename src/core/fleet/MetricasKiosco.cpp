#include "core/fleet/MetricasKiosco.h"

#include "core/fleet/FormatoPrometheus.h"
#include "core/fleet/MetricasProceso.h"
#include "core/startup/OrdenPrograma.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace {

const auto Cabecera = FormatoPrometheus::Cabecera;

QByteArray Valor(const QByteArray& serie, std::uint64_t valor) {
    return serie + ' ' + QByteArray::number(valor) + '\n';
}

// A moment as a gauge in seconds since 1970; nothing while it never happened, so that
// `time() - x` never reads decades.
QByteArray Momento(const QByteArray& nombre, const QByteArray& ayuda, std::int64_t ms) {
    if (ms == 0)
        return {};
    return FormatoPrometheus::Familia(nombre, "gauge", ayuda, double(ms) / 1000.0, 3);
}

QString Iso(std::int64_t ms) {
    return ms == 0 ? QString()
                   : QDateTime::fromMSecsSinceEpoch(ms).toOffsetFromUtc(0).toString(Qt::ISODate);
}

} // namespace

MetricasKiosco& MetricasKiosco::global() {
    static MetricasKiosco metricas;
    return metricas;
}

std::int64_t MetricasKiosco::ahoraMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

void MetricasKiosco::registrarEscaneo(const Escaneo& escaneo) {
    mEscaneos[std::size_t(escaneo.resultado)].fetch_add(1, std::memory_order_relaxed);
    if (escaneo.resolucionMs)
        mResolucion.observar(*escaneo.resolucionMs);
    if (escaneo.pintadoMs)
        mPintado.observar(*escaneo.pintadoMs);
    mUltimoEscaneoMs.store(escaneo.momento.isValid() ? escaneo.momento.toMSecsSinceEpoch()
                                                     : ahoraMs(),
                           std::memory_order_relaxed);
}

void MetricasKiosco::sentenciaExitosa() {
    mUltimaSentenciaMs.store(ahoraMs(), std::memory_order_relaxed);
}

void MetricasKiosco::conexionPerdida() {
    mPerdidas.fetch_add(1, std::memory_order_relaxed);
    mSesion.store(false, std::memory_order_relaxed);
}

void MetricasKiosco::reconexion() {
    mReconexiones.fetch_add(1, std::memory_order_relaxed);
    mSesion.store(true, std::memory_order_relaxed);
}

void MetricasKiosco::descargaPublicidad(Descarga resultado) {
    mDescargas[std::size_t(resultado)].fetch_add(1, std::memory_order_relaxed);
}

void MetricasKiosco::imagenEnCache(bool acierto) {
    (acierto ? mAciertos : mFallos).fetch_add(1, std::memory_order_relaxed);
}

void MetricasKiosco::fijarUltimoError(const QString& texto) {
    QMutexLocker bloqueo(&mTextos);
    mUltimoError = texto.left(500);
    mUltimoErrorMs = ahoraMs();
}

void MetricasKiosco::fijarInformacion(const QString& base, const QString& equipo) {
    QMutexLocker bloqueo(&mTextos);
    mBase = base;
    mEquipo = equipo;
}

QByteArray MetricasKiosco::exposicion() const {
    QByteArray t;
    t.reserve(4096);
    t += Cabecera("verificador_escaneos_total", "counter", "Escaneos por resultado.");
    for (Escaneo::Resultado r : {Escaneo::Resultado::Encontrado, Escaneo::Resultado::Inexistente,
                                 Escaneo::Resultado::Error, Escaneo::Resultado::Salida})
        t += Valor("verificador_escaneos_total{resultado=\"" + Escaneo::nombre(r).toUtf8() + "\"}",
                   escaneos(r));
    t += mResolucion.exposicion("verificador_resolucion_seconds",
                                "Tiempo desde Enter hasta resolver el articulo.");
    t += mPintado.exposicion("verificador_pintado_seconds",
                             "Tiempo desde Enter hasta la respuesta pintada.");
    t += Cabecera("verificador_sentencias_total", "counter", "Sentencias enviadas a la base.");
    t += Valor("verificador_sentencias_total", mSentencias.load());
    t += Cabecera("verificador_conexiones_perdidas_total", "counter",
                  "Conexiones con el ERP perdidas.");
    t += Valor("verificador_conexiones_perdidas_total", mPerdidas.load());
    t += Cabecera("verificador_reconexiones_total", "counter", "Reconexiones logradas.");
    t += Valor("verificador_reconexiones_total", mReconexiones.load());
    t += Cabecera("verificador_escaneos_perdidos_total", "counter",
                  "Escaneos que el registro de escaneos no pudo guardar.");
    t += Valor("verificador_escaneos_perdidos_total", mEscaneosPerdidos.load());
    t += Cabecera("verificador_sesion_abierta", "gauge", "1 si la sesion con el ERP esta abierta.");
    t += Valor("verificador_sesion_abierta", mSesion.load() ? 1 : 0);
    t += Momento("verificador_ultimo_escaneo_timestamp_seconds",
                 "Momento del ultimo escaneo (segundos desde 1970).", mUltimoEscaneoMs.load());
    t += Momento("verificador_ultima_sentencia_exitosa_timestamp_seconds",
                 "Momento de la ultima sentencia exitosa (segundos desde 1970).",
                 mUltimaSentenciaMs.load());
    t += Cabecera("verificador_pasadas_rotacion_total", "counter",
                  "Pasadas de la rotacion de ofertas.");
    t += Valor("verificador_pasadas_rotacion_total", mPasadas.load());
    t += Cabecera("verificador_precios_invalidos_total", "counter",
                  "Articulos cuyo precio en el ERP no es un importe utilizable.");
    t += Valor("verificador_precios_invalidos_total", mPreciosInvalidos.load());
    t += Cabecera("verificador_descargas_publicidad_total", "counter",
                  "Descargas de imagenes de publicidad por resultado.");
    const char* nombres[] = {"completa", "fallida", "excedida"};
    for (std::size_t i = 0; i < mDescargas.size(); ++i)
        t += Valor(QByteArray("verificador_descargas_publicidad_total{resultado=\"") + nombres[i] +
                       "\"}",
                   mDescargas[i].load());
    t += Cabecera("verificador_cache_imagenes_total", "counter",
                  "Pedidos a la cache de imagenes: aciertos y fallos.");
    t += Valor("verificador_cache_imagenes_total{resultado=\"acierto\"}", mAciertos.load());
    t += Valor("verificador_cache_imagenes_total{resultado=\"fallo\"}", mFallos.load());
    t += Cabecera("verificador_build_info", "gauge", "Version del programa y de Qt.");
    t += "verificador_build_info{version=\"" +
         FormatoPrometheus::Etiqueta(TextoVersion().section(QLatin1Char(' '), 1).trimmed()) +
         "\",qt=\"" + FormatoPrometheus::Etiqueta(QString::fromLatin1(qVersion())) + "\"} 1\n";
    {
        QMutexLocker bloqueo(&mTextos);
        t += Cabecera("verificador_info", "gauge", "Base de la tienda y equipo.");
        t += "verificador_info{base=\"" + FormatoPrometheus::Etiqueta(mBase) + "\",equipo=\"" +
             FormatoPrometheus::Etiqueta(mEquipo) + "\"} 1\n";
    }
    t += MetricasProceso::exposicion();
    return t;
}

MetricasKiosco::Salud MetricasKiosco::salud() const {
    QJsonObject objeto;
    const bool abierta = mSesion.load();
    objeto.insert(QStringLiteral("sesion_abierta"), abierta);
    const std::int64_t escaneo = mUltimoEscaneoMs.load();
    objeto.insert(QStringLiteral("ultimo_escaneo"),
                  escaneo ? QJsonValue(Iso(escaneo)) : QJsonValue(QJsonValue::Null));
    {
        QMutexLocker bloqueo(&mTextos);
        QJsonObject error;
        if (mUltimoErrorMs) {
            error.insert(QStringLiteral("momento"), Iso(mUltimoErrorMs));
            error.insert(QStringLiteral("texto"), mUltimoError);
        }
        objeto.insert(QStringLiteral("ultimo_error"),
                      mUltimoErrorMs ? QJsonValue(error) : QJsonValue(QJsonValue::Null));
    }
    return {abierta ? 200 : 503, QJsonDocument(objeto).toJson(QJsonDocument::Compact)};
}
