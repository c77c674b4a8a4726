#pragma once

#include "core/common/EjecutorPasos.h"
#include "core/common/ErrorVerificador.h"
#include "core/db/Conexion.h"
#include "core/db/Reconexion.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// The database session: one connection with its parameters, the statement and recordset
// operations, the lookups, and the error treatment of its own operations. Callers write SQL
// Server's dialect; the session rewrites it for the synonym tables, for Oracle on request,
// and (through its connection) for SQLite and PostgreSQL.
class DB_Dll {
public:
    DB_Dll() = default;
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // True when the last connect or reconnect succeeded.
    bool gOpenFlag = false;
    QVariant gIgnoraPassWord;
    Conexion gCnn;
    QVariant gCursorLocation;
    // OLE DB provider name; empty is read as "SQLOLEDB".
    QString gProveedor;
    QString gDsn;
    // Server text: a "#" anywhere marks Oracle; `sqlite` and `pg:HOST[:PORT]` select our
    // SQLite and PostgreSQL clients.
    QString gServidor;
    // The server text gServidor was cut from, port included ("SRV01:1500"): where a SQL Server
    // connection goes when gServidor is its name. Empty: gServidor itself.
    QString gDireccionServidor;
    // Database name (Oracle: data source; SQLite: the file, relative to the program folder).
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    // Error log path; empty: "TLERR.LOG" in the program folder.
    QString gLogErr;
    bool ParametrosSQL = false;
    qint16 gTLTimeOut = 0;

    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }
    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }

    // Connects; afterwards gOpenFlag tells whether gCnn is open.
    void OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString,
                         bool ValidaAdmin, bool MuestraError);
    // Reopens gCnn with its own connection text; gOpenFlag tells the outcome.
    void ReintentaConectar();

    bool ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                       Recordset* LRCS = nullptr, int Tipodato = 8, const QString& Condicion = {},
                       bool SoloLectura = true);
    // The text of `CampoDevuelto` in the first row found; "" when none; an empty variant when
    // the session is not open. `Tipodato` is a type code or the text "'" (text).
    QVariant DatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                        const QString& CampoDevuelto, const QString& Campo,
                        const QVariant& Tipodato = 8, const QString& Condicion = {},
                        bool UsaTrim = true, bool IgnoraError = false);
    bool ExisteTablaDB(const QString& Tabla);
    // The lookups' statements are SentenciasSql's.
    // `Valor` as a statement literal (SentenciasSql::Valor).
    QVariant SQLValue(const QVariant& Valor, const QString& Delimitador) const;

    void CierraRecordset(Recordset& LrcsTemp);
    // Runs a statement; with `LRCS` given, it receives the rows the statement returns.
    // `SentenciaSQL` is left holding what was sent. Failures end it silently.
    void EjecutaConsultaSQL(QString& SentenciaSQL, qint64& RecordsAffected,
                            Recordset* LRCS = nullptr);
    // Opens `LRCS` with the statement (translated; `SentenciaSQL` keeps the synonym form).
    void AbrirRecordset(QString& SentenciaSQL, Recordset& LRCS, Conexion* Conexionactiva = nullptr,
                        int CursorType = Recordset::adOpenForwardOnly,
                        int LockType = Recordset::adLockReadOnly, int Options = -1,
                        bool ConvOracle = true);

    // AbrirRecordset for a read statement in which each Conexion::LiteralValor() stands for the
    // next text of `valores`: bound, not written, and the statement prepared once per
    // connection. While the connection groups reads (a scan's lookups), events wait for the
    // group's end. `LockType` adLockOptimistic makes the rows updatable (a statement on one
    // table). `avisar` false: a failure other than a lost connection is raised to the caller,
    // with no box and no log line (a setting's statement, whose fault the caller reports).
    void AbrirRecordsetConValores(QString& SentenciaSQL, const QStringList& valores,
                                  Recordset& LRCS, int LockType = Recordset::adLockReadOnly,
                                  bool avisar = true);

    QString ORACLE_Dicc(const QString& SentenciaSQL) const;
    QString SS_TSinonimos(const QString& SentenciaSQL) const;

    QVariant ArchivoErrores() const { return QVariant(gLogErr); }
    void setArchivoErrores(const QVariant& valor) { gLogErr = valor.toString(); }
    int TratamientoErrores(const ErrorVerificador& CodErr, int Botones = -1,
                           const QString& Rutina = {});

    // A secondary session (the statistics database) never stops the program: its loss is
    // asked nobody, it goes to the daily log (and /salud) under its own database's name, the
    // failing operation gives up (raised to its caller), and the session is reconnected in the
    // background, after the pauses of an outage, until it is back.
    void setSecundaria(bool secundaria) { mSecundaria = secundaria; }
    bool EsSecundaria() const { return mSecundaria; }

    // Statements this session has sent to its database.
    qint64 SentenciasEnviadas() const { return gCnn.SentenciasEnviadas(); }
    // The connection text names Oracle (after its first character, as the recordset open
    // reads it).
    bool EsOracle() const;

private:
    void ArmarCadenaConexion();
    bool PedirParametros();
    void EjecutaScriptOracle(const QString& texto, qint64& RecordsAffected);
    QString TextoErrorConexion(const ErrorConexion& error) const;
    // A lost connection won back by Reconexion::Recuperar (`contador`: attempts already made).
    // Returns once reconnected. Loss (with `motivo`, why it was lost) and recovery go to the
    // daily log.
    void ReconectarOTerminar(int contador, const QString& motivo);
    // A connect failure that waiting mends: the server is not there (not a refused login).
    static bool ServidorAusente(const ErrorConexion& error);
    // The first connect met no server and nobody answered: waits for it, out of service, with
    // the same connection text (`motivo`: why the connect failed). True when the connection is
    // open.
    bool EsperarServidor(const QString& motivo);
    // Asks whether to reconnect the session's own database, or end the program.
    bool PreguntarConexionPerdida() const;
    // The secondary session is lost (`motivo`): logged, closed, retried in the background.
    void PerderSecundaria(const QString& motivo);
    void ReintentarEnSegundoPlano(int intento);
    // Why the connection was lost or refused: its first error entry ("" when none).
    QString MotivoPerdida() const;
    // The steps and error handling of AbrirRecordset around `abrir`, given the statement as sent.
    void AbrirConReconexion(QString& SentenciaSQL, Recordset& LRCS, bool ConvOracle,
                            const std::function<void(const QString&)>& abrir, bool avisar = true);
    EjecutorPasos::Accion FalloDeConsulta(const ErrorVerificador& error, int& contador,
                                          bool insisteAntesDePreguntar);

    bool mSecundaria = false;
    bool mReintentoPendiente = false;
    // The synonyms' rewriting of the statements sent, by what decides it (a scan sends the
    // same few statements again and again).
    mutable QHash<QString, QString> mSinonimos;
    mutable QString mClaveSinonimos;
    // Expires with the session: a background retry never reaches a session that is gone.
    std::shared_ptr<int> mVida = std::make_shared<int>(0);
};

// The main session, created on first use and kept for the whole run.
DB_Dll& gDB();
// The session on the statistics database.
DB_Dll& gDBEstadisticas();
