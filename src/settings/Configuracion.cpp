#include "settings/Configuracion.h"

#include "common/Comun.h"
#include "common/EjecutorPasos.h"
#include "common/Operador.h"
#include "db/DB_Dll.h"
#include "db/TratamientoErrores.h"

QString gTablaConfiguracion;

namespace {

using Accion = EjecutorPasos::Accion;

QString lectura(const QString& tabla, const QString& clave) {
    return QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla +
           QStringLiteral(" with(nolock)  WHERE CLAVE = ") + LiteralSql(clave.trimmed());
}

// One read: the value, " " without a row. `reintenta`: Retry repeats the failed step
// (CfgTL); otherwise Retry ends the read like Abort (Cfg).
QString leer(DB_Dll& sesion, QString sentencia, const QString& rutina, bool reintenta) {
    QString resultado;
    bool sinFila = false;
    Recordset rs;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] { sesion.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true); },
        [&] { sinFila = rs.Eof(); },
        [&] { resultado = sinFila ? QStringLiteral(" ") : ValorTexto(rs.Campo(u"VALOR"_qs)); },
        [&] { sesion.CierraRecordset(rs); },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        const int respuesta = TratamientoErroresGlobal(error, -1, rutina);
        if (respuesta == Operador::Ignorar)
            return Accion::Seguir;
        if (reintenta && respuesta == Operador::Reintentar)
            return Accion::Repetir;
        sesion.CierraRecordset(rs);
        resultado.clear();
        return Accion::Terminar;
    });
    return resultado;
}

void grabar(DB_Dll& sesion, const QString& tabla, const QString& clave, const QVariant& valor,
            const QString& grupo) {
    QString sentencia = QStringLiteral("SELECT * FROM ") + tabla +
                        QStringLiteral(" with(nolock)  WHERE CLAVE = ") + LiteralSql(clave);
    Recordset rs;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            sesion.AbrirRecordset(sentencia, rs, &sesion.gCnn, Recordset::adOpenDynamic,
                                  Recordset::adLockOptimistic, -1, true);
        },
        [&] {
            if (rs.Eof())
                rs.AddNew();
            else
                rs.MoveFirst();
        },
        [&] { rs.AsignarCampo(u"Grupo"_qs, grupo); },
        [&] { rs.AsignarCampo(u"Clave"_qs, clave.trimmed().toUpper()); },
        [&] { rs.AsignarCampo(u"Valor"_qs, ValorTexto(valor).trimmed()); },
        [&] { rs.AsignarCampo(u"PoliticaNegocio"_qs, false); },
        [&] { rs.Update(); },
        [&] { sesion.CierraRecordset(rs); },
    };
    EjecutorPasos::ejecutar(pasos, EjecutorPasos::saltarSilencioso());
}

} // namespace

bool EsSi(const QString& valor) {
    return valor.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

QString Cfg(const QString& clave) {
    if (!gDB().gOpenFlag)
        return QString();
    if (gTablaConfiguracion.trimmed().isEmpty())
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    return leer(gDB(), lectura(gTablaConfiguracion, clave), QStringLiteral("Cfg"), false);
}

QString CfgTL(const QString& clave) {
    return leer(gDBEstadisticas(), lectura(QStringLiteral("TA_CONFIGURACION"), clave),
                QStringLiteral("CfgTL"), true);
}

void GrabaCfg(const QString& clave, const QVariant& valor) {
    grabar(gDB(), gTablaConfiguracion, clave, valor, QStringLiteral("DATOS"));
}

void GrabaCfgTL(const QString& clave, const QVariant& valor, const QString& grupo) {
    grabar(gDBEstadisticas(), QStringLiteral("TA_CONFIGURACION"), clave, valor, grupo);
}
