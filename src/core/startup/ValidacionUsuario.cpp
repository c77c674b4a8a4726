#include "core/startup/ValidacionUsuario.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Reloj.h"
#include "core/db/DB_Dll.h"
#include "core/settings/Configuracion.h"
#include "core/settings/ConfiguracionGeneral.h"
#include "core/startup/AperturaSilenciosa.h"
#include "core/startup/CamposSentencia.h"
#include "core/startup/GlobalesInicio.h"

namespace {

// Reads the date-time a driver hands back for a server date: a date-time value, or its text.
QDateTime comoFechaHora(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    const QString texto = valor.toString().trimmed();
    for (const QString& formato :
         {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
          QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
          QStringLiteral("dd/MM/yyyy HH:mm:ss")}) {
        const QDateTime leida = QDateTime::fromString(texto, formato);
        if (leida.isValid())
            return leida;
    }
    return QDateTime::fromString(texto, Qt::ISODate);
}

QDate comoFecha(const QString& texto) {
    for (const QString& formato :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yy")}) {
        const QDate leida = QDate::fromString(texto.trimmed(), formato);
        if (leida.isValid())
            return leida;
    }
    return QDate();
}

// The first row's stored password, decoded; a Null password reads as empty.
QString claveDe(const Recordset& usuarios) {
    return DecodificarTexto(ValorTexto(usuarios.Campo(QStringLiteral("Password"))));
}

bool hayFila(const Recordset& filas) {
    return filas.State() == Recordset::adStateOpen && !filas.Eof();
}

} // namespace

QStringList SistemasDelEjecutable() {
    if (NombreEjecutable().compare(QLatin1String("VUVOVO"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("VUVOVO")};
    return {QStringLiteral("cn000pr"), QStringLiteral("BRIO")};
}

bool ValidarUsuario(QString& usuario, QString& clave) {
    DB_Dll& db = gDB();
    if (usuario.compare(db.gDBName, Qt::CaseInsensitive) == 0) {
        gUsuarioSistema = usuario;
        return true;
    }
    QStringList condiciones;
    for (const QString& sistema : SistemasDelEjecutable())
        condiciones << QStringLiteral("(NOMBRE = %1 AND SISTEMA = %2)")
                           .arg(LiteralSql(usuario.trimmed()), LiteralSql(sistema));
    QString sentencia = QStringLiteral("SELECT * FROM TA_USUARIOS with(nolock) WHERE ") +
                        condiciones.join(QStringLiteral(" OR "));
    Recordset usuarios;
    db.AbrirRecordset(sentencia, usuarios);
    bool valido = false;
    if (hayFila(usuarios)) {
        gUsuarioSistema = usuario;
        valido = claveDe(usuarios).compare(clave, Qt::CaseInsensitive) == 0;
    }
    db.CierraRecordset(usuarios);
    return valido;
}

void LeerClaveGuardada() {
    if (gClaveSistema != QLatin1String(kClaveGuardada))
        return;
    DB_Dll& db = gDB();
    QString sentencia = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                        LiteralSql(gUsuarioSistema);
    Recordset usuarios;
    db.AbrirRecordset(sentencia, usuarios);
    if (hayFila(usuarios))
        gClaveSistema = claveDe(usuarios);
    db.CierraRecordset(usuarios);
}

void RegistrarAccion(QString& tipoComprobante, QString& idComprobante, QString& idComplemento,
                     bool alta, bool modificacion, QString& descripcion, QString& cuenta,
                     bool error) {
    if (idComplemento.isEmpty())
        idComplemento = QStringLiteral("0");
    const QString tipoAccion = error          ? QStringLiteral("'ER'")
                               : alta         ? QStringLiteral("'A'")
                               : modificacion ? QStringLiteral("'M'")
                                              : QStringLiteral("'B'");
    QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    EjecutorPasos::ejecutar(
        {
            [&] {
                const QString proceso =
                    NombreEjecutable().trimmed() + QLatin1Char(' ') + gParametroAdicional;
                gCampos = {
                    {QStringLiteral("TC"), QLatin1Char('\'') +
                                               FormatoCodigo(tipoComprobante.trimmed(), 4) +
                                               QLatin1Char('\'')},
                    {QStringLiteral("IdComprobante"), LiteralSql(idComprobante)},
                    // The complement is a number: only a number may stand unquoted.
                    {QStringLiteral("IdComplemento"),
                     QString::number(ValorNumerico(idComplemento), 'g', 15)},
                    {QStringLiteral("Tipo_accion"), tipoAccion},
                    {QStringLiteral("FECHAHORA"),
                     LiteralSql(FechaServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))},
                    {QStringLiteral("Usuario"), LiteralSql(gUsuarioSistema)},
                    {QStringLiteral("PC"), LiteralSql(NombreEquipo())},
                    {QStringLiteral("SYSTEMUSER"),
                     LiteralSql(LimitarTexto(descripcion, 255).trimmed())},
                    {QStringLiteral("Proceso"), LiteralSql(LimitarTexto(proceso, 255))},
                    {QStringLiteral("ProcesoLote"), LiteralSql(QString())},
                    {QStringLiteral("Cuenta"),
                     LiteralSql(LimitarTexto(cuenta.trimmed(), 15).trimmed())},
                };
            },
            [&] { ArmarInsert(sentencia, gCampos, true); },
            [&] {
                qint64 afectados = 0;
                gDB().EjecutaConsultaSQL(sentencia, afectados);
            },
        },
        EjecutorPasos::saltarSilencioso());
}

QDateTime FechaServidor() {
    QDateTime fecha;
    Recordset filas;
    EjecutorPasos::ejecutar(
        {
            [&] {
                AbrirSinAviso(QStringLiteral("select  getDate() as fecha"), filas,
                              Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
            },
            [&] {
                if (hayFila(filas)) {
                    const QDateTime leida = comoFechaHora(filas.Campo(QStringLiteral("fecha")));
                    // Read back from its text to the second, as the ERP's records keep it.
                    const QTime hora = leida.time();
                    if (leida.isValid())
                        fecha = QDateTime(leida.date(),
                                          QTime(hora.hour(), hora.minute(), hora.second()));
                }
            },
            [&] {
                if (!fecha.isValid() && gUsarFechaDia) {
                    const QDate operacion = comoFecha(Cfg(QStringLiteral("FECHAOPERHASTA")));
                    if (operacion.isValid())
                        fecha = QDateTime(operacion, QTime(0, 0));
                }
            },
            [&] { gDB().CierraRecordset(filas); },
        },
        EjecutorPasos::saltarSilencioso());
    return fecha.isValid() ? fecha : reloj().ahora();
}
