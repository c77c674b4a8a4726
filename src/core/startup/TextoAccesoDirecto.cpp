#include "core/startup/TextoAccesoDirecto.h"

#include "core/startup/GlobalesInicio.h"
#include "core/startup/LineaComando.h"

#include <QCoreApplication>

namespace {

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

QString TextoAccesoDirecto::Nombre() {
    return TituloPrograma().replace(QLatin1Char('/'), QLatin1Char('-'));
}

QStringList TextoAccesoDirecto::Comando(const QString& servidor, const QString& baseDatos,
                                        const QString& usuario) {
    QStringList argumentos;
    const QString carpeta = qEnvironmentVariable("VERIFICADOR_CARPETA");
    if (!carpeta.trimmed().isEmpty())
        argumentos << QStringLiteral("env") << QStringLiteral("VERIFICADOR_CARPETA=") + carpeta;
    argumentos << QCoreApplication::applicationFilePath()
               << ArgumentosAccesoDirecto(servidor, baseDatos, usuario);
    return argumentos;
}

QString TextoAccesoDirecto::ValorTexto(const QString& texto) {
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

QString TextoAccesoDirecto::ValorExec(const QStringList& argumentos) {
    QStringList citados;
    for (const QString& argumento : argumentos)
        citados << citado(argumento).replace(QLatin1Char('%'), QLatin1String("%%"));
    return ValorTexto(citados.join(QLatin1Char(' ')));
}

QString TextoAccesoDirecto::Contenido(const QString& nombre, const QStringList& argumentos) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=") +
           ValorTexto(nombre) + QStringLiteral("\nExec=") + ValorExec(argumentos) +
           QStringLiteral("\nIcon=verificador\n"
                          "Terminal=false\n");
}
