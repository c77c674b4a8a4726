#include "core/pictures/DescargaPublicidad.h"
#include "core/fleet/MetricasKiosco.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/pictures/DescargadorWeb.h"
#include "core/pictures/ImagenesPublicidad.h"
#include "core/pictures/ProxyDescarga.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/settings/Configuracion.h"
#include "core/startup/SesionEstadisticas.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

const QString DescargaPublicidad::kNombreLista =
    QStringLiteral("Imagenes_publicidad_Descargar.txt");

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// The program's executable name without extension: the vendor's server keeps one folder per
// program.
QString NombreEjecutable() {
    if (!QCoreApplication::instance())
        return QStringLiteral("verificador");
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QByteArray Segmento(const QString& texto) {
    return QUrl::toPercentEncoding(texto);
}

bool EsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

DescargaPublicidad::DescargaPublicidad(Traza traza, QObject* parent)
    : QObject(parent)
    , mTraza(std::move(traza)) {
    mPlazo.setSingleShot(true);
    connect(&mPlazo, &QTimer::timeout, this, [this] {
        trazar(QStringLiteral("Descarga de publicidad interrumpida: superó TiempoTotalDescarga "
                              "(%1 s)")
                   .arg(mPlazo.interval() / 1000));
        // Whatever is running is dropped; what arrived stays.
        mPendientes.clear();
        mIncompleta = true;
        finalizar(mListaObtenida);
    });
}

DescargaPublicidad::~DescargaPublicidad() = default;

void DescargaPublicidad::trazar(const QString& texto) const {
    if (mTraza)
        mTraza(texto);
}

QList<QByteArray> DescargaPublicidad::LineasLista(const QByteArray& texto) {
    QList<QByteArray> lineas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lineas.append(texto.mid(inicio, i - inicio));
        if (c == '\r' && i + 1 < texto.size() && texto.at(i + 1) == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        lineas.append(texto.mid(inicio));
    return lineas;
}

bool DescargaPublicidad::EsNombreArchivoSeguro(const QByteArray& linea) {
    if (linea.isEmpty() || linea.size() > 255 || linea == "." || linea == "..")
        return false;
    for (const char c : linea) {
        if (c == '/' || c == '\\' || EsControl(static_cast<unsigned char>(c)))
            return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString nombre = utf8(linea);
    if (utf8.hasError())
        return false;
    for (const QChar c : nombre) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

double DescargaPublicidad::ajusteNumerico(const QString& clave, double porDefecto) const {
    const QString texto = AjusteEquipo(clave);
    const double valor = ValorNumerico(texto);
    if (valor > 0)
        return valor;
    trazar(QStringLiteral("Valor no válido de %1 en cn000pr.ini (\"%2\"): se usa %3")
               .arg(clave, texto, QString::number(porDefecto)));
    return porDefecto;
}

QUrl DescargaPublicidad::carpetaServidor(const QString& codigoCuenta) const {
    const QString clave = codigoCuenta.isEmpty() ? QStringLiteral("ServidorPublicidad")
                                                 : QStringLiteral("ServidorArchivosClientes");
    const QString texto = AjusteEquipo(clave).trimmed();
    if (texto.isEmpty()) {
        trazar(
            QStringLiteral("Descarga de publicidad omitida: falta %1 en cn000pr.ini").arg(clave));
        return {};
    }
    const QUrl servidor(texto, QUrl::StrictMode);
    const QString esquema = servidor.scheme().toLower();
    if (!servidor.isValid() || servidor.host().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        trazar(QStringLiteral("Descarga de publicidad omitida: %1 no es una dirección http o "
                              "https (\"%2\")")
                   .arg(clave, texto));
        return {};
    }
    QByteArray carpeta = servidor.toEncoded(QUrl::StripTrailingSlash);
    if (codigoCuenta.isEmpty())
        carpeta += "/imgpublicidad/" + Segmento(NombreEjecutable()) + '/';
    else
        carpeta += "/Clientes/" + Segmento(codigoCuenta) + "/PUBLICIDAD/";
    return QUrl::fromEncoded(carpeta, QUrl::StrictMode);
}

QUrl DescargaPublicidad::enServidor(const QString& nombre) const {
    return QUrl::fromEncoded(mServidor.toEncoded() + Segmento(nombre), QUrl::StrictMode);
}

void DescargaPublicidad::iniciar(const QString& codigoCuenta, const QString& carpeta) {
    if (mEnCurso)
        finalizar(false);
    mEnCurso = true;
    mListaObtenida = false;
    mIncompleta = false;
    mPendientes.clear();
    mDestino.clear();
    const QString cuenta = codigoCuenta.trimmed();
    mServidor = carpetaServidor(cuenta);
    if (mServidor.isEmpty()) {
        // Told from the event loop, as every other end.
        QTimer::singleShot(0, this, [this] {
            if (mEnCurso && mServidor.isEmpty())
                finalizar(true);
        });
        return;
    }
    const int segundos =
        qRound(qMin(ajusteNumerico(QStringLiteral("TiempoDescarga"), 30), 86400.0));
    const int total =
        qRound(qMin(ajusteNumerico(QStringLiteral("TiempoTotalDescarga"), 120), 86400.0));
    const double megas = ajusteNumerico(QStringLiteral("TamanoMaximoImagen"), 20);
    mDescargador =
        std::make_unique<DescargadorWeb>(qMax(segundos, 1), static_cast<qint64>(megas * kMegabyte));
    // Stores behind a proxy: the key's, or the system's configuration.
    auto proxy = std::make_unique<ProxyDescarga>(AjusteEquipo(QStringLiteral("Proxy")));
    if (!proxy->valido())
        trazar(QStringLiteral("Valor no válido de Proxy en cn000pr.ini (\"%1\"): se usa la "
                              "configuración del sistema")
                   .arg(AjusteEquipo(QStringLiteral("Proxy"))));
    mDescargador->setFabricaProxy(proxy.release());
    mPlazo.start(qMax(total, 1) * 1000);

    mDestino = NormalizarRuta(carpeta);
    const QString lista = mDestino + kNombreLista;
    QFile::remove(lista);
    mUrlLista = enServidor(cuenta.isEmpty() ? QStringLiteral("lista.txt") : kNombreLista);
    mDescargador->iniciar(mUrlLista, lista, [this](DescargadorWeb::Resultado resultado) {
        listaDescargada(resultado);
    });
}

void DescargaPublicidad::listaDescargada(DescargadorWeb::Resultado resultado) {
    if (resultado != DescargadorWeb::Resultado::Completa) {
        // A missing advertising folder is the store's choice: nothing to say, nothing to retry.
        if (QFileInfo(mDestino).isDir()) {
            trazar(
                QStringLiteral("Descarga de publicidad fallida: la lista %1 no se pudo descargar "
                               "(%2)")
                    .arg(mUrlLista.toDisplayString(QUrl::RemoveUserInfo), mDescargador->motivo()));
            mIncompleta = true;
        }
        finalizar(false);
        return;
    }
    QFile archivoLista(mDestino + kNombreLista);
    if (archivoLista.open(QIODevice::ReadOnly))
        mPendientes = LineasLista(archivoLista.readAll());
    archivoLista.close();
    mListaObtenida = true;
    mLineas = int(mPendientes.size());
    mNumeroLinea = 0;
    siguienteImagen();
}

void DescargaPublicidad::siguienteImagen() {
    while (!mPendientes.isEmpty()) {
        const QByteArray linea = mPendientes.takeFirst();
        ++mNumeroLinea;
        if (linea.isEmpty())
            continue;
        if (!EsNombreArchivoSeguro(linea)) {
            trazar(QStringLiteral("Línea %1 de la lista de publicidad descartada, no es un nombre "
                                  "de archivo: %2")
                       .arg(mNumeroLinea)
                       .arg(TratamientoVerificador::UnaLinea(QString::fromUtf8(linea.left(300)))));
            continue;
        }
        const QString nombre = QString::fromUtf8(linea);
        // The old copy stays on screen while its new one downloads; a download that fails
        // removes it.
        mDescargador->iniciar(enServidor(nombre), mDestino + nombre,
                              [this, nombre](DescargadorWeb::Resultado resultado) {
                                  MetricasKiosco::global().descargaPublicidad(
                                      resultado == DescargadorWeb::Resultado::Completa
                                          ? MetricasKiosco::Descarga::Completa
                                      : resultado == DescargadorWeb::Resultado::Fallida
                                          ? MetricasKiosco::Descarga::Fallida
                                          : MetricasKiosco::Descarga::Excedida);
                                  if (resultado == DescargadorWeb::Resultado::Excedida)
                                      trazar(QStringLiteral("Imagen de publicidad %1 descartada: "
                                                            "supera TamanoMaximoImagen")
                                                 .arg(nombre));
                                  // Not one the refresh itself cut short.
                                  else if (resultado == DescargadorWeb::Resultado::Fallida &&
                                           mEnCurso)
                                      trazar(QStringLiteral("Imagen de publicidad %1 no "
                                                            "descargada (%2)")
                                                 .arg(TratamientoVerificador::UnaLinea(nombre),
                                                      mDescargador->motivo()));
                                  siguienteImagen();
                              });
        return;
    }
    finalizar(true);
}

void DescargaPublicidad::finalizar(bool listaObtenida) {
    if (!mEnCurso)
        return;
    mEnCurso = false;
    mPlazo.stop();
    mPendientes.clear();
    if (mDescargador)
        mDescargador->cancelar();
    if (!mDestino.isEmpty())
        QFile::remove(mDestino + kNombreLista);
    emit terminada(listaObtenida);
}

bool DescargaPublicidad::descargar(const QString& codigoCuenta, const QString& carpeta) {
    bool listaObtenida = false;
    QEventLoop espera;
    const auto conexion = connect(this, &DescargaPublicidad::terminada, &espera, [&](bool lista) {
        listaObtenida = lista;
        espera.quit();
    });
    iniciar(codigoCuenta, carpeta);
    if (mEnCurso)
        espera.exec();
    disconnect(conexion);
    return listaObtenida;
}

namespace {

// The customer account code: "FTP_CODIGOCTA" of the statistics database, reconnected first.
QString LeerCodigoCuenta() {
    QString codigo;
    EjecutorPasos::ejecutar({
                                [] { AbrirEstadisticas(); },
                                [&] { codigo = CfgTL(QStringLiteral("FTP_CODIGOCTA")); },
                            },
                            EjecutorPasos::saltarSilencioso());
    return codigo;
}

} // namespace

void DescargarImagenesPublicidad(QString& RutaDestino, bool& HuboError, QString& CodigoCuenta) {
    Q_UNUSED(RutaDestino);
    DescargaPublicidad descarga(qOverload<const QString&>(&TratamientoVerificador::Traza));
    CodigoCuenta = LeerCodigoCuenta();
    EjecutorPasos::ejecutar({[&] {
                                if (!descarga.descargar(CodigoCuenta, CarpetaPublicidad()))
                                    HuboError = true;
                            }},
                            EjecutorPasos::saltarSilencioso());
}

void IniciarDescargaImagenesPublicidad(DescargaPublicidad& descarga) {
    const QString codigoCuenta = LeerCodigoCuenta();
    EjecutorPasos::ejecutar({[&] { descarga.iniciar(codigoCuenta, CarpetaPublicidad()); }},
                            EjecutorPasos::saltarSilencioso());
}
