#include "core/startup/LineaComando.h"

#include "core/db/TextoServidor.h"
#include "core/startup/GlobalesInicio.h"

QString ValorParametro(const QString& lineaComando, const QString& marca) {
    const qsizetype inicio = lineaComando.indexOf(marca, 0, Qt::CaseInsensitive);
    if (marca.isEmpty() || inicio < 0)
        return QString();
    const qsizetype desde = inicio + marca.size();
    // A value that no ";" closes runs to the end of the text, as if the text ended with one.
    qsizetype fin = lineaComando.indexOf(QLatin1Char(';'), inicio);
    if (fin < 0)
        fin = lineaComando.size();
    QString valor = lineaComando.mid(desde, fin - desde);
    // Only the "=" that joins marker and value goes; one inside a password stays.
    const qsizetype igual = valor.indexOf(QLatin1Char('='));
    if (igual >= 0)
        valor.remove(igual, 1);
    return valor.trimmed();
}

bool ParametroPresente(const QString& lineaComando, const QString& marca) {
    return !marca.isEmpty() && lineaComando.contains(marca, Qt::CaseInsensitive);
}

LineaComando LineaComando::leer(const QString& lineaComando) {
    const auto valor = [&](const char* marca) {
        return ValorParametro(lineaComando, QLatin1String(marca));
    };
    LineaComando leida;
    leida.parametroAdicional = valor("@ParametroAdicional");
    leida.servidor = valor("@Server");
    leida.baseDatos = valor("@DbName");
    leida.usuario = valor("@Usuario");

    leida.usuarioSistema = ParametroPresente(lineaComando, QStringLiteral("@UsuarioLogeado"))
                               ? valor("@UsuarioLogeado")
                               : leida.usuario;
    if (leida.usuarioSistema.trimmed().isEmpty())
        leida.usuarioSistema = leida.usuario;

    leida.clave = valor("@Password");
    if (ParametroPresente(lineaComando, QStringLiteral("@Password"))) {
        leida.claveSistema = leida.clave.compare(leida.baseDatos, Qt::CaseInsensitive) == 0
                                 ? QString::fromLatin1(kClaveGuardada)
                                 : leida.clave;
    }
    return leida;
}

bool LineaComando::esOracle() const {
    return TextoServidor::Leer(servidor).oracleAlInicio;
}

QString LineaComando::servidorSinMarca() const {
    if (!esOracle())
        return servidor;
    QString sinMarca = servidor;
    sinMarca.remove(sinMarca.indexOf(QLatin1Char('#')), 1);
    return sinMarca;
}

QString NombreServidor(const QString& servidor) {
    return TextoServidor::Leer(servidor).nombre();
}

QString TextoConexionOracle(const QString& baseDatos, const QString& usuario,
                            const QString& clave) {
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + baseDatos +
           QStringLiteral(";User Id=") + usuario + QStringLiteral(";Password=") + clave +
           QLatin1Char(';');
}

QString TextoConexionReportes(const QString& baseDatos, const QString& usuario,
                              const QString& clave) {
    return QStringLiteral("DSN=") + baseDatos + QStringLiteral("; UID=") + usuario +
           QStringLiteral("; PWD=") + clave;
}

QString ArgumentosAccesoDirecto(const QString& servidor, const QString& baseDatos,
                                const QString& usuario) {
    return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + baseDatos +
           QStringLiteral("; @usuario=") + usuario +
           QStringLiteral("; @Password=; @ParametroAdicional=; brio@ ; @UsuarioLogeado = ; "
                          "@Caja=;");
}
