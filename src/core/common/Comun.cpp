#include "core/common/Comun.h"

#include "core/common/ArchivoIni.h"

#include "core/common/Rutas.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QSettings>
#include <QSysInfo>
#include <cmath>

QString NormalizarRuta(const QString& carpeta) {
    QString ruta = carpeta;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ruta.isEmpty())
        return ruta;
    while (ruta.size() > 1 && ruta.endsWith(QLatin1String("//")))
        ruta.chop(1);
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    return ruta;
}

QString TextoEnUnaLinea(const QString& texto) {
    QString linea;
    linea.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('\r'))
            linea += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            linea += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            linea += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            linea += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            linea += c;
    }
    return linea;
}

QString ValorTexto(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return QString();
    return valor.toString();
}

std::optional<double> NumeroLeido(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return std::nullopt;
    double numero = 0;
    bool leido = false;
    switch (valor.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString texto = valor.toString().trimmed();
        numero = QLocale().toDouble(texto, &leido);
        if (!leido)
            numero = QLocale::c().toDouble(texto, &leido);
        break;
    }
    default:
        numero = valor.toDouble(&leido);
    }
    return leido ? std::optional(numero) : std::nullopt;
}

double ValorNumerico(const QVariant& valor) {
    const std::optional<double> numero = NumeroLeido(valor);
    if (!numero || !std::isfinite(*numero))
        return 0;
    return std::nearbyint(*numero * 10000.0) / 10000.0;
}

QString FormatoCodigo(const QString& codigo, int ancho) {
    Q_UNUSED(ancho)
    QString texto = codigo.trimmed();
    texto.replace(QLatin1Char('\''), QLatin1String("''"));
    return texto;
}

QString LiteralSql(const QString& texto) {
    QString doblado = texto;
    doblado.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doblado + QLatin1Char('\'');
}

QString QuitarCaracter(const QString& texto, QChar caracter) {
    QString resultado = texto;
    resultado.remove(caracter);
    return resultado;
}

int ContarPalabras(const QString& texto) {
    return int(texto.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

QString LimitarTexto(const QString& texto, int largo) {
    return texto.left(qMax(0, largo));
}

namespace {

// Marks an encoded password; the payload is base64url, which holds no comma, quote or break.
const QLatin1String kMarcaCodificado("$V1$");
const QByteArray kClaveCodificacion("VerificadorPrecios");

QByteArray mezclar(QByteArray datos) {
    for (qsizetype i = 0; i < datos.size(); ++i)
        datos[i] = char(datos[i] ^ kClaveCodificacion[i % kClaveCodificacion.size()]);
    return datos;
}

} // namespace

QString CodificarTexto(const QString& texto) {
    return kMarcaCodificado + QString::fromLatin1(mezclar(texto.toUtf8())
                                                      .toBase64(QByteArray::Base64UrlEncoding |
                                                                QByteArray::OmitTrailingEquals));
}

QString DecodificarTexto(const QString& texto) {
    if (!texto.startsWith(kMarcaCodificado))
        return texto;
    const auto decodificado = QByteArray::fromBase64Encoding(
        texto.mid(kMarcaCodificado.size()).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        return texto;
    return QString::fromUtf8(mezclar(*decodificado));
}

QString NombreEquipo() {
    return QSysInfo::machineHostName();
}

QString IdentidadSesion() {
    static const QString identidad = [] {
        QString usuario = qEnvironmentVariable("USER");
        if (usuario.isEmpty())
            usuario = qEnvironmentVariable("USERNAME");
        return usuario;
    }();
    return identidad;
}

QString CarpetaTemporal() {
    return NormalizarRuta(QDir::tempPath());
}

QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto) {
    for (const QString& ruta : ArchivoIni::Rutas(archivo)) {
        if (const auto valor = ArchivoIni(ruta).valor(seccion, clave))
            return *valor;
    }
    return porDefecto;
}

QString AjusteEquipo(const QString& clave) {
    static const QHash<QString, QString> porDefecto = {
        {QStringLiteral("DriverSqlServer"), QStringLiteral("FreeTDS")},
        {QStringLiteral("VersionTDS"), QStringLiteral("7.4")},
        {QStringLiteral("ClaveEstadisticas"), QStringLiteral("KR_VOLTANEMIRSA")},
        {QStringLiteral("TiempoDescarga"), QStringLiteral("30")},
        {QStringLiteral("TamanoMaximoImagen"), QStringLiteral("20")},
        {QStringLiteral("TiempoTotalDescarga"), QStringLiteral("120")},
        {QStringLiteral("CodigoSalida"), QStringLiteral("KWZTB")},
        {QStringLiteral("Metricas"), QStringLiteral("127.0.0.1:9471")},
        {QStringLiteral("DiasEscaneos"), QStringLiteral("180")},
    };
    return LeerIni(QStringLiteral("cn000pr.ini"), QStringLiteral("Verificador"), clave,
                   porDefecto.value(clave));
}
