#pragma once

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class Conexion;

// The rows of one statement, in the part ADO's recordset plays. Rows are read on open, as a
// client-side cursor does, so the connection is free for other statements while a recordset
// is open. A recordset opened with an updatable lock can add a row or change the current one
// (AddNew / AsignarCampo / Update) when its statement reads one table. Fields are found by
// name without regard to case. Misuse raises ADO's errors (3704, 3705, 3021, 3265, 3219,
// 3251).
class Recordset {
public:
    enum TipoCursor {
        adOpenForwardOnly = 0,
        adOpenKeyset = 1,
        adOpenDynamic = 2,
        adOpenStatic = 3
    };
    enum TipoBloqueo {
        adLockReadOnly = 1,
        adLockPessimistic = 2,
        adLockOptimistic = 3,
        adLockBatchOptimistic = 4
    };
    enum Estado { adStateClosed = 0, adStateOpen = 1 };

    // The recordset's own cursor and lock types, used when an open is given none.
    int CursorType = adOpenForwardOnly;
    int LockType = adLockReadOnly;

    void Open(const QString& fuente, Conexion& conexion, int cursorType, int lockType,
              int opciones = -1);
    // Opens with a read statement in which each Conexion::LiteralValor() stands for the next
    // of `valores`, bound and not written (the statement prepared once per connection).
    // `lockType` other than read-only makes its rows updatable.
    void AbrirConValores(const QString& fuente, const QStringList& valores, Conexion& conexion,
                         int lockType = adLockReadOnly);
    // Takes the rows of a statement already run (the rows an execute returns); read-only.
    void Cargar(QSqlQuery& consulta, Conexion& conexion);
    void Close();
    int State() const { return mAbierto ? adStateOpen : adStateClosed; }
    QString Fuente() const { return mFuente; }

    bool Eof() const;
    bool Bof() const;
    void MoveNext();
    void MoveFirst();

    int CantidadCampos() const;
    QString NombreCampo(int indice) const;
    QVariant Campo(const QString& nombre) const;
    QVariant Campo(int indice) const;

    void AddNew();
    void AsignarCampo(const QString& nombre, const QVariant& valor);
    void Update();
    void CancelUpdate();
    bool EdicionPendiente() const { return mEditando; }

private:
    void exigirAbierto() const;
    int indiceCampo(const QString& nombre) const;
    QString tabla() const;
    QVariant comoTipoDeCampo(int indice, const QVariant& valor) const;

    Conexion* mConexion = nullptr;
    QString mFuente;
    bool mAbierto = false;
    int mBloqueo = adLockReadOnly;
    QSqlRecord mCampos;
    QList<QVariantList> mFilas;
    qsizetype mPosicion = 0;
    bool mEditando = false;
    bool mNueva = false;
    QVariantList mEdicion;
    QList<bool> mModificados;
};
