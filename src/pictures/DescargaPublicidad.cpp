#include "pictures/DescargaPublicidad.h"

#include "common/Comun.h"
#include "common/EjecutorPasos.h"
#include "pictures/DescargadorWeb.h"
#include "pictures/ImagenesPublicidad.h"
#include "presentation/TratamientoVerificador.h"
#include "settings/Configuracion.h"
#include "startup/SesionEstadisticas.h"

#include <QCoreApplication>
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

DescargaPublicidad::DescargaPublicidad(Traza traza)
    : mTraza(std::move(traza)) {}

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

bool DescargaPublicidad::descargar(const QString& codigoCuenta, const QString& carpeta) {
    const QString cuenta = codigoCuenta.trimmed();
    const QUrl servidor = carpetaServidor(cuenta);
    if (servidor.isEmpty())
        return true;
    const int segundos =
        qRound(qMin(ajusteNumerico(QStringLiteral("TiempoDescarga"), 30), 86400.0));
    const double megas = ajusteNumerico(QStringLiteral("TamanoMaximoImagen"), 20);
    const DescargadorWeb descargador(qMax(segundos, 1), static_cast<qint64>(megas * kMegabyte));

    const QString destino = NormalizarRuta(carpeta);
    const QString lista = destino + kNombreLista;
    QFile::remove(lista);
    const auto enServidor = [&](const QString& nombre) {
        return QUrl::fromEncoded(servidor.toEncoded() + Segmento(nombre), QUrl::StrictMode);
    };
    const QUrl urlLista = enServidor(cuenta.isEmpty() ? QStringLiteral("lista.txt") : kNombreLista);
    if (descargador.descargar(urlLista, lista) != DescargadorWeb::Resultado::Completa)
        return false;

    mLineas = 0;
    QFile archivoLista(lista);
    QList<QByteArray> lineas;
    if (archivoLista.open(QIODevice::ReadOnly))
        lineas = LineasLista(archivoLista.readAll());
    archivoLista.close();
    for (const QByteArray& linea : lineas) {
        ++mLineas;
        if (linea.isEmpty())
            continue;
        if (!EsNombreArchivoSeguro(linea)) {
            trazar(QStringLiteral("Línea %1 de la lista de publicidad descartada, no es un nombre "
                                  "de archivo: %2")
                       .arg(mLineas)
                       .arg(TratamientoVerificador::UnaLinea(QString::fromUtf8(linea.left(300)))));
            continue;
        }
        const QString nombre = QString::fromUtf8(linea);
        const QString imagen = destino + nombre;
        QFile::remove(imagen);
        if (descargador.descargar(enServidor(nombre), imagen) ==
            DescargadorWeb::Resultado::Excedida)
            trazar(QStringLiteral("Imagen de publicidad %1 descartada: supera TamanoMaximoImagen")
                       .arg(nombre));
    }
    QFile::remove(lista);
    return true;
}

void DescargarImagenesPublicidad(QString& RutaDestino, bool& HuboError, QString& CodigoCuenta) {
    Q_UNUSED(RutaDestino);
    DescargaPublicidad descarga(&TratamientoVerificador::Traza);
    EjecutorPasos::ejecutar({
                                [] { AbrirEstadisticas(); },
                                [&] { CodigoCuenta = CfgTL(QStringLiteral("FTP_CODIGOCTA")); },
                                [&] {
                                    if (!descarga.descargar(CodigoCuenta, CarpetaPublicidad()))
                                        HuboError = true;
                                },
                            },
                            EjecutorPasos::saltarSilencioso());
}
