#include "ui/startup/AccesoDirecto.h"

#include "core/common/ErrorVerificador.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr long kErrorEscritura = 75; // path/file access error

bool reservado(QChar c) {
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reservados.contains(c);
}

// One argument by the quoting rules of the Exec key.
QString citado(const QString& argumento) {
    QString resultado;
    bool hayReservado = argumento.isEmpty();
    for (const QChar c : argumento) {
        hayReservado = hayReservado || reservado(c);
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            resultado += QLatin1Char('\\');
        resultado += c;
    }
    return hayReservado ? QLatin1Char('"') + resultado + QLatin1Char('"') : argumento;
}

} // namespace

QString AccesoDirecto::ValorTexto(const QString& texto) {
    QString resultado;
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '\\':
            resultado += QLatin1String("\\\\");
            break;
        case '\n':
            resultado += QLatin1String("\\n");
            break;
        case '\t':
            resultado += QLatin1String("\\t");
            break;
        case '\r':
            resultado += QLatin1String("\\r");
            break;
        default:
            resultado += c;
        }
    }
    return resultado;
}

QString AccesoDirecto::ValorExec(const QStringList& argumentos) {
    QStringList citados;
    for (const QString& argumento : argumentos)
        citados << citado(argumento).replace(QLatin1Char('%'), QLatin1String("%%"));
    return ValorTexto(citados.join(QLatin1Char(' ')));
}

void AccesoDirecto::Escribir(const QString& ruta, const QString& nombre,
                             const QStringList& argumentos) {
    const QString contenido = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Version=1.0\n"
                                             "Name=") +
                              ValorTexto(nombre) + QStringLiteral("\nExec=") +
                              ValorExec(argumentos) +
                              QStringLiteral("\nIcon=verificador\n"
                                             "Terminal=false\n");
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido.toUtf8()) < 0 ||
        !archivo.commit())
        throw ErrorVerificador(kErrorEscritura, archivo.errorString());
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ExeOwner | QFile::ExeUser);
}
