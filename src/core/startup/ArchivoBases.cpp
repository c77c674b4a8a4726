#include "core/startup/ArchivoBases.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/common/Rutas.h"
#include "core/db/TextoServidor.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr long kErrorLecturaPasada = 62;
constexpr long kErrorPermiso = 70;
constexpr qsizetype kCampos = 5;

// A field that holds a comma is written between quotes, so that it reads back whole.
QString campoEscrito(const QString& texto) {
    const QString limpio = texto.trimmed();
    return limpio.contains(QLatin1Char(',')) ? QLatin1Char('"') + limpio + QLatin1Char('"')
                                             : limpio;
}

} // namespace

ArchivoBases::ArchivoBases(QString ruta)
    : mRuta(std::move(ruta)) {}

QString ArchivoBases::rutaPorDefecto() {
    return CarpetaPrograma() + QStringLiteral("BASES.TXT");
}

bool ArchivoBases::existe() const {
    return QFileInfo(mRuta).isFile();
}

void ArchivoBases::cargar() {
    mLineas.clear();
    mNumerosLinea.clear();
    QFile archivo(mRuta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorVerificador(kErrorPermiso, QStringLiteral("No se puede leer ") + mRuta + ": " +
                                                  archivo.errorString());
    const QString contenido = QString::fromUtf8(archivo.readAll());
    static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
    const QStringList lineas = contenido.split(finDeLinea);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].trimmed().isEmpty())
            continue;
        mLineas << lineas[i];
        mNumerosLinea << int(i + 1);
    }
}

RegistroBase ArchivoBases::registro(qsizetype indice) const {
    const QStringList campos = Campos(mLineas.at(indice));
    if (campos.size() < kCampos)
        throw ErrorVerificador(
            kErrorLecturaPasada,
            QStringLiteral("La entrada pasa del final del archivo (%1, línea %2)")
                .arg(QFileInfo(mRuta).fileName())
                .arg(mNumerosLinea.at(indice)));
    return {campos[0], campos[1], campos[2], campos[3], campos[4]};
}

QStringList ArchivoBases::Campos(const QString& linea) {
    QStringList campos;
    qsizetype i = 0;
    const qsizetype largo = linea.size();
    while (true) {
        while (i < largo && (linea[i] == QLatin1Char(' ') || linea[i] == QLatin1Char('\t')))
            ++i;
        QString campo;
        if (i < largo && linea[i] == QLatin1Char('"')) {
            const qsizetype cierre = linea.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype fin = cierre < 0 ? largo : cierre;
            campo = linea.mid(i + 1, fin - i - 1);
            // Anything between the closing quote and the comma is not part of the field.
            i = linea.indexOf(QLatin1Char(','), fin);
            if (i < 0)
                i = largo;
        } else {
            qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            if (coma < 0)
                coma = largo;
            campo = linea.mid(i, coma - i);
            while (campo.endsWith(QLatin1Char(' ')) || campo.endsWith(QLatin1Char('\t')))
                campo.chop(1);
            i = coma;
        }
        campos << campo;
        if (i >= largo)
            return campos;
        ++i; // the comma
    }
}

void ArchivoBases::RegistrarConexion(const QString& nombre, const QString& baseDatos,
                                     const QString& usuario, const QString& clave,
                                     const QString& servidor) const {
    QFile archivo(mRuta);
    QByteArray actual;
    if (archivo.exists()) {
        if (!archivo.open(QIODevice::ReadOnly))
            throw ErrorVerificador(kErrorPermiso, QStringLiteral("No se puede leer ") + mRuta +
                                                      ": " + archivo.errorString());
        actual = archivo.readAll();
        archivo.close();
    }
    const qsizetype ultimoFin = actual.lastIndexOf("\r\n");
    const QByteArray ultimaLinea = ultimoFin < 0 ? actual : actual.mid(ultimoFin + 2);

    // Blank as the reader skips it: only blanks and tabs. A line holding anything else (even a
    // vertical tab) would otherwise glue itself to the new record's name.
    const bool abierta = std::any_of(ultimaLinea.begin(), ultimaLinea.end(),
                                     [](char c) { return c != ' ' && c != '\t'; });
    QByteArray agregado;
    if (abierta)
        agregado += '\r';
    const QStringList campos{campoEscrito(nombre), campoEscrito(baseDatos), campoEscrito(usuario),
                             campoEscrito(CodificarTexto(clave)), campoEscrito(servidor)};
    agregado += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
    if (!archivo.open(QIODevice::Append) || archivo.write(agregado) != agregado.size())
        throw ErrorVerificador(kErrorPermiso, QStringLiteral("No se puede escribir ") + mRuta +
                                                  ": " + archivo.errorString());
}

QString ArchivoBases::NombreConexion(const QString& baseDatos, const QString& servidor) {
    return baseDatos.trimmed().toUpper() + QStringLiteral(" / ") +
           SinPuerto(servidor.trimmed().toUpper());
}

QString ArchivoBases::PuertoDe(const QString& servidor) {
    return TextoServidor::Leer(servidor).puertoDosPuntos();
}

QString ArchivoBases::SinPuerto(const QString& servidor) {
    return TextoServidor::Leer(servidor).sinPuertoDosPuntos();
}
