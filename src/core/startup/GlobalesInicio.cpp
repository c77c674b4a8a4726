#include "core/startup/GlobalesInicio.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <optional>

QString gUsuarioSistema;
QString gClaveSistema;
QString gParametroAdicional;
QString gConexionReportes;
qint16 gTimeOutConsultas = 90;

namespace {
std::optional<QString> gLineaFijada;
}

QString LineaComandoProceso() {
    if (gLineaFijada)
        return *gLineaFijada;
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

void FijarLineaComando(const QString& linea) {
    gLineaFijada = linea;
}

QString NombreEjecutable() {
    // The application name is the executable's unless the program names itself; tests name
    // themselves to play another executable of the ERP.
    return QCoreApplication::applicationName();
}

QString TituloPrograma() {
    const QString titulo = QGuiApplication::applicationDisplayName().trimmed();
    return titulo.isEmpty() ? NombreEjecutable() : titulo;
}
