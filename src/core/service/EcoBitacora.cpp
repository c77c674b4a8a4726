#include "core/service/EcoBitacora.h"

#include <QRegularExpression>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

EcoBitacora::Prioridad PrioridadQt(QtMsgType tipo) {
    switch (tipo) {
    case QtDebugMsg:
        return EcoBitacora::Prioridad::Depuracion;
    case QtInfoMsg:
        return EcoBitacora::Prioridad::Informacion;
    case QtWarningMsg:
        return EcoBitacora::Prioridad::Aviso;
    case QtCriticalMsg:
        return EcoBitacora::Prioridad::Error;
    case QtFatalMsg:
        break;
    }
    return EcoBitacora::Prioridad::Critica;
}

void ManejadorQt(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
    // Qt's own messages name their category ("qt.network.ssl"); the default one says nothing.
    const QLatin1String categoria(contexto.category ? contexto.category : "default");
    const QString texto = categoria == QLatin1String("default")
                              ? mensaje
                              : QString(categoria) + QStringLiteral(": ") + mensaje;
    EcoBitacora::Escribir(PrioridadQt(tipo), QDateTime::currentDateTime(), texto);
}

} // namespace

QString EcoBitacora::SinClaves(const QString& linea) {
    static const QRegularExpression clave(
        QStringLiteral("(\\b(?:pwd|passwd|password|clave\\w*)\\s*=\\s*)[^;\\s]+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString limpia = linea;
    limpia.replace(clave, QStringLiteral("\\1***"));
    return limpia;
}

QString EcoBitacora::Sello(const QDateTime& momento) {
    return momento.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"));
}

bool EcoBitacora::HaciaDiario() {
    // systemd's protocol: JOURNAL_STREAM is "device:inode" of the stream it connected, in
    // decimal; standard error is that stream only while both still match.
    const QByteArray valor = qgetenv("JOURNAL_STREAM");
    const qsizetype dosPuntos = valor.indexOf(':');
    if (dosPuntos <= 0)
        return false;
    bool dispositivoLeido = false;
    bool nodoLeido = false;
    const qulonglong dispositivo = valor.left(dosPuntos).toULongLong(&dispositivoLeido);
    const qulonglong nodo = valor.mid(dosPuntos + 1).toULongLong(&nodoLeido);
    struct stat datos {};
    if (!dispositivoLeido || !nodoLeido || ::fstat(STDERR_FILENO, &datos) != 0)
        return false;
    return qulonglong(datos.st_dev) == dispositivo && qulonglong(datos.st_ino) == nodo;
}

QByteArray EcoBitacora::Forma(Prioridad prioridad, const QDateTime& momento, const QString& texto,
                              bool diario) {
    // The journal's time with the zone's offset, so that it reads the same from anywhere.
    const QString inicio =
        diario ? QStringLiteral("<%1>").arg(int(prioridad)) +
                     momento.toOffsetFromUtc(momento.offsetFromUtc()).toString(Qt::ISODate) +
                     QLatin1Char(' ')
               : QStringLiteral("verificador: ") + Sello(momento) + QLatin1Char(' ');
    QByteArray salida;
    // Each line its own record: a journal line without the prefix would lose its priority.
    // Blank lines (a Qt warning's trailing ones) say nothing.
    for (const QString& linea : SinClaves(texto).split(QLatin1Char('\n'))) {
        if (!linea.trimmed().isEmpty())
            salida += (inicio + linea + QLatin1Char('\n')).toUtf8();
    }
    return salida;
}

void EcoBitacora::Escribir(Prioridad prioridad, const QDateTime& momento, const QString& texto) {
    const QByteArray salida = Forma(prioridad, momento, texto, HaciaDiario());
    // One write, so that lines of two threads never mix.
    std::fwrite(salida.constData(), 1, size_t(salida.size()), stderr);
    std::fflush(stderr);
}

QtMessageHandler EcoBitacora::InstalarManejadorQt() {
    return qInstallMessageHandler(ManejadorQt);
}
