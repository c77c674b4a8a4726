#pragma once

#include "core/db/CacheTraduccion.h"
#include "core/db/Dialecto.h"
#include "core/db/ErrorConexion.h"
#include "core/db/SentenciasPreparadas.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>

// The session's connection, in the part ADO's connection plays: it opens from a connection
// text, runs statements, keeps the error collection of the last failure and reports its state.
// The connection text is the one the session builds (SQL Server or Oracle form); its server
// (`sqlite`, `pg:HOST[:PORT]`, anything else for SQL Server) chooses the client. Statements
// arrive in SQL Server's dialect and are rewritten for SQLite and PostgreSQL here, so that
// every caller, also those using the connection directly, writes one dialect.
class Conexion {
public:
    enum Estado { adStateClosed = 0, adStateOpen = 1 };

    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // ADO's Open: `usuario` and `clave` are used only when the text names no login. Raises
    // 3705 when already open; a refused connect fills `Errors` and raises.
    void Open(const QString& texto, const QString& usuario = {}, const QString& clave = {},
              int opciones = -1);
    // Raises 3704 when not open.
    void Close();
    int State() const { return mAbierta ? adStateOpen : adStateClosed; }
    QString ConnectionString() const { return mTexto; }

    int CursorLocation = 3;
    int CommandTimeout() const { return mTiempoEspera; }
    void setCommandTimeout(int segundos);
    int IsolationLevel() const { return mAislamiento; }
    void setIsolationLevel(int nivel);
    QString DefaultDatabase() const { return mBaseDefecto; }
    void setDefaultDatabase(const QString& base);

    // The error collection: the entries of the last failure the database reported. Errors the
    // connection raises itself (3704, 3705, 3709) leave it as it is, as ADO's do.
    QList<ErrorConexion> Errors;

    // Runs a statement (translated to the connection's dialect; a batch split into its
    // statements) and returns the rows of the last one. `esLectura` allows one silent
    // reconnect and resend when the connection is found lost, as idle connection resiliency
    // does: a read that never reached the server is safe to send again.
    QSqlQuery Execute(const QString& sentencia, qint64* afectados = nullptr,
                      bool esLectura = false);
    // The literal a read statement writes where ConsultarConValores binds a value.
    static QString LiteralValor();
    // Runs a read statement (SQL Server's dialect) in which each LiteralValor() stands for the
    // next text of `valores`: translated and prepared once per connection and text, the values
    // bound at each run. Counted, failing and reconnecting as Execute does for a read.
    std::shared_ptr<QSqlQuery> ConsultarConValores(const QString& sentencia,
                                                   const QStringList& valores);
    // Reads between IniciarLectura and TerminarLectura (nested pairs count as one) share one
    // read transaction where the database gains from it (SQLite: one lock and one snapshot
    // instead of one per statement). Any write, transaction or reconnection ends it first.
    void IniciarLectura();
    void TerminarLectura();
    bool EnLecturaAgrupada() const { return mLecturas > 0; }
    // Statements currently prepared (they are dropped on every close and reconnection).
    qsizetype SentenciasPreparadasActuales() const { return mPreparadas.Tamano(); }

    // Runs a statement built by the program with bound values, untranslated.
    QSqlQuery EjecutarPreparada(const QString& sentencia, const QVariantList& valores);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // Tables and views of the database (ADO's table schema).
    QStringList Tablas();
    // The table's primary key columns, empty when it has none.
    QStringList ClavePrimaria(const QString& tabla);

    // The ODBC text a SQL Server or Oracle connection text opens with (empty for the others).
    static QString TextoOdbc(const QString& texto);

    Dialecto dialecto() const { return mDialecto; }
    QSqlDatabase baseDatos() const;
    // Statements sent to the database since the connection object was made.
    qint64 SentenciasEnviadas() const { return mEnviadas; }
    // The database file of a SQLite connection.
    QString ArchivoSqlite() const { return mArchivo; }
    // Folder where a SQLite database named without a folder is looked for (the main
    // database's folder); empty: the program folder.
    void setCarpetaBase(const QString& carpeta) { mCarpetaBase = carpeta; }
    // The server text as given ("SRV01:1500", "SRV01\\VENTAS,1500"), from which the session's
    // server name was cut: a SQL Server connection text naming that server goes to its port.
    void setDireccionServidor(const QString& servidor) { mDireccionServidor = servidor; }
    // Seconds a connect (the SQL Browser's answer included) may take.
    static constexpr int kSegundosConexion = 5;

private:
    // What one exchange with the database is for the metrics: a statement, or the control of a
    // transaction or the list of tables (sent, but no statement's success).
    enum class Envio { Sentencia, Control };
    // Every exchange with the database goes through here and is counted once, for the
    // connection and the metrics; `envio` sends it and tells whether it succeeded.
    bool enviarContada(const std::function<bool()>& envio, Envio clase = Envio::Sentencia);
    void abrirDestino(const QString& texto, const QString& usuario, const QString& clave);
    void aplicarAjustes();
    QSqlQuery enviar(const QString& texto, qint64* afectados, bool esLectura);
    [[noreturn]] void fallarSentencia(const QSqlQuery& consulta);
    [[noreturn]] void fallar(const QSqlError& error, const QString& sqlState);
    void controlTransaccion(bool (QSqlDatabase::*operacion)(), bool inicia);
    bool reabrirEnSilencio();
    std::shared_ptr<QSqlQuery> consultarConValores(const QString& sentencia,
                                                   const QStringList& valores, bool puedeReabrir);
    void cerrarLectura();
    void olvidarSesion();

    QString mNombre;
    QString mTexto;
    QString mUsuarioOpen;
    QString mClaveOpen;
    QString mArchivo;
    QString mCarpetaBase;
    QString mDireccionServidor;
    QString mBaseDefecto;
    Dialecto mDialecto = Dialecto::SqlServer;
    bool mAbierta = false;
    bool mEnTransaccion = false;
    int mTiempoEspera = 30;
    int mAislamiento = 4096;
    qint64 mEnviadas = 0;
    CacheTraduccion mTraducciones;
    SentenciasPreparadas mPreparadas;
    int mLecturas = 0;
    bool mLecturaAbierta = false;
};

// Groups the reads of its lifetime on `conexion` (see Conexion::IniciarLectura).
class LecturaAgrupada {
public:
    explicit LecturaAgrupada(Conexion& conexion)
        : mConexion(conexion) {
        mConexion.IniciarLectura();
    }
    ~LecturaAgrupada() { mConexion.TerminarLectura(); }
    LecturaAgrupada(const LecturaAgrupada&) = delete;
    LecturaAgrupada& operator=(const LecturaAgrupada&) = delete;

private:
    Conexion& mConexion;
};
