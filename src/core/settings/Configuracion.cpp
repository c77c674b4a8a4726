#include "core/settings/Configuracion.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Operador.h"
#include "core/db/DB_Dll.h"
#include "core/db/TratamientoErrores.h"

QString gTablaConfiguracion;

namespace {

using Accion = EjecutorPasos::Accion;

// The rows of a key, found without regard to the key's letter case whatever the table's
// collation (a PostgreSQL ERP's varchar compares with it), the key bound, never written into
// the statement. A row already spelled in capitals, as writes store new keys, comes first:
// reads and writes take the same row when a case-sensitive table holds more than one.
QString seleccion(const QString& columnas, const QString& tabla) {
    return QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tabla +
           QStringLiteral(" with(nolock)  WHERE UPPER(CLAVE) = UPPER(") + Conexion::LiteralValor() +
           QStringLiteral(") ORDER BY CASE WHEN CLAVE = UPPER(CLAVE) THEN 0 ELSE 1 END");
}

// One read: the value, " " without a row; nothing when it could not be read. An open that
// failed has had its own box: given up there, the read is given up with no second box. Any
// other failure asks the operator: Retry reads again from the start, any other answer gives the
// read up. A lost secondary session asks nobody: it is being reconnected in the background.
std::optional<QString> leer(DB_Dll& sesion, const QString& tabla, const QString& clave,
                            const QString& rutina) {
    std::optional<QString> resultado;
    const auto perdida = [&sesion] { return sesion.EsSecundaria() && !sesion.gOpenFlag; };
    if (perdida())
        return resultado;
    QString sentencia = seleccion(QStringLiteral("VALOR, valoraux"), tabla);
    Recordset rs;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            sesion.AbrirRecordsetConValores(sentencia, {clave.trimmed()}, rs);
            if (rs.State() != Recordset::adStateOpen)
                return;
            resultado = rs.Eof() ? QStringLiteral(" ") : ValorTexto(rs.Campo(u"VALOR"_qs));
            sesion.CierraRecordset(rs);
        },
    };
    EjecutorPasos::ejecutar(pasos, [&](const ErrorVerificador& error) {
        resultado.reset();
        sesion.CierraRecordset(rs);
        if (!perdida() && TratamientoErroresGlobal(error, -1, rutina) == Operador::Reintentar)
            return Accion::Repetir;
        return Accion::Terminar;
    });
    return resultado;
}

void grabar(DB_Dll& sesion, const QString& tabla, const QString& clave, const QVariant& valor,
            const QString& grupo) {
    QString sentencia = seleccion(QStringLiteral("*"), tabla);
    Recordset rs;
    bool nueva = false;
    const QList<EjecutorPasos::Paso> pasos = {
        [&] {
            sesion.AbrirRecordsetConValores(sentencia, {clave.trimmed()}, rs,
                                            Recordset::adLockOptimistic);
        },
        [&] {
            nueva = rs.Eof();
            if (nueva)
                rs.AddNew();
            else
                rs.MoveFirst();
        },
        [&] { rs.AsignarCampo(u"Grupo"_qs, grupo); },
        // A row found keeps the key as the store spelled it.
        [&] {
            if (nueva)
                rs.AsignarCampo(u"Clave"_qs, clave.trimmed().toUpper());
        },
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

namespace {

quint64 gLecturasFallidas = 0;

} // namespace

quint64 LecturasCfgFallidas() {
    return gLecturasFallidas;
}

std::optional<QString> LeerCfg(const QString& clave) {
    std::optional<QString> valor;
    if (gDB().gOpenFlag) {
        if (gTablaConfiguracion.trimmed().isEmpty())
            gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        valor = leer(gDB(), gTablaConfiguracion, clave, QStringLiteral("Cfg"));
    }
    if (!valor)
        ++gLecturasFallidas;
    return valor;
}

std::optional<QString> LeerCfgTL(const QString& clave) {
    return leer(gDBEstadisticas(), QStringLiteral("TA_CONFIGURACION"), clave,
                QStringLiteral("CfgTL"));
}

QString Cfg(const QString& clave) {
    return LeerCfg(clave).value_or(QString());
}

QString CfgTL(const QString& clave) {
    return LeerCfgTL(clave).value_or(QString());
}

void GrabaCfg(const QString& clave, const QVariant& valor) {
    grabar(gDB(), gTablaConfiguracion, clave, valor, QStringLiteral("DATOS"));
}

void GrabaCfgTL(const QString& clave, const QVariant& valor, const QString& grupo) {
    grabar(gDBEstadisticas(), QStringLiteral("TA_CONFIGURACION"), clave, valor, grupo);
}
