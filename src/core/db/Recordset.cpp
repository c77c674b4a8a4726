#include "core/db/Recordset.h"

#include "core/db/Conexion.h"
#include "core/db/MapaErrores.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

using namespace ErroresAdo;

void Recordset::Open(const QString& fuente, Conexion& conexion, int cursorType, int lockType,
                     int opciones) {
    Q_UNUSED(opciones)
    if (mAbierto)
        throw ErrorAdo(kYaAbierto);
    QSqlQuery consulta = conexion.Execute(fuente, nullptr, true);
    Cargar(consulta, conexion);
    mFuente = fuente;
    CursorType = cursorType;
    mBloqueo = lockType;
}

void Recordset::AbrirConValores(const QString& fuente, const QStringList& valores,
                                Conexion& conexion, int lockType) {
    if (mAbierto)
        throw ErrorAdo(kYaAbierto);
    const std::shared_ptr<QSqlQuery> consulta = conexion.ConsultarConValores(fuente, valores);
    Cargar(*consulta, conexion);
    mFuente = fuente;
    mBloqueo = lockType;
}

void Recordset::Cargar(QSqlQuery& consulta, Conexion& conexion) {
    mCampos = consulta.record();
    mFilas.clear();
    while (consulta.next()) {
        QVariantList fila;
        fila.reserve(mCampos.count());
        for (int i = 0; i < mCampos.count(); ++i)
            fila.append(consulta.value(i));
        mFilas.append(fila);
    }
    consulta.finish();
    mConexion = &conexion;
    mFuente = consulta.lastQuery();
    CursorType = adOpenForwardOnly;
    mBloqueo = adLockReadOnly;
    mPosicion = 0;
    mEditando = false;
    mAbierto = true;
}

void Recordset::Close() {
    exigirAbierto();
    if (mEditando)
        throw ErrorAdo(kOperacionNoPermitida);
    mAbierto = false;
    mFilas.clear();
    mCampos.clear();
}

void Recordset::exigirAbierto() const {
    if (!mAbierto)
        throw ErrorAdo(kNoAbierto);
}

bool Recordset::Eof() const {
    exigirAbierto();
    return mPosicion >= mFilas.size();
}

bool Recordset::Bof() const {
    exigirAbierto();
    return mFilas.isEmpty();
}

void Recordset::MoveNext() {
    if (Eof())
        throw ErrorAdo(kSinFilaActual);
    if (mEditando)
        Update();
    ++mPosicion;
}

void Recordset::MoveFirst() {
    exigirAbierto();
    if (mEditando)
        Update();
    mPosicion = 0;
}

int Recordset::CantidadCampos() const {
    exigirAbierto();
    return mCampos.count();
}

QString Recordset::NombreCampo(int indice) const {
    exigirAbierto();
    if (indice < 0 || indice >= mCampos.count())
        throw ErrorAdo(kCampoInexistente);
    return mCampos.fieldName(indice);
}

int Recordset::indiceCampo(const QString& nombre) const {
    exigirAbierto();
    const int indice = mCampos.indexOf(nombre.trimmed());
    if (indice < 0)
        throw ErrorAdo(kCampoInexistente);
    return indice;
}

QVariant Recordset::Campo(const QString& nombre) const {
    return Campo(indiceCampo(nombre));
}

QVariant Recordset::Campo(int indice) const {
    exigirAbierto();
    if (indice < 0 || indice >= mCampos.count())
        throw ErrorAdo(kCampoInexistente);
    if (mEditando)
        return mEdicion.at(indice);
    if (mPosicion >= mFilas.size())
        throw ErrorAdo(kSinFilaActual);
    return mFilas.at(mPosicion).at(indice);
}

void Recordset::AddNew() {
    exigirAbierto();
    if (mBloqueo == adLockReadOnly)
        throw ErrorAdo(kNoAdmitido);
    if (mEditando)
        Update();
    mEdicion = QVariantList(mCampos.count());
    mModificados = QList<bool>(mCampos.count(), false);
    mNueva = true;
    mEditando = true;
}

void Recordset::AsignarCampo(const QString& nombre, const QVariant& valor) {
    const int indice = indiceCampo(nombre);
    if (mBloqueo == adLockReadOnly)
        throw ErrorAdo(kNoAdmitido);
    if (!mEditando) {
        if (mPosicion >= mFilas.size())
            throw ErrorAdo(kSinFilaActual);
        mEdicion = mFilas.at(mPosicion);
        mModificados = QList<bool>(mCampos.count(), false);
        mNueva = false;
        mEditando = true;
    }
    mEdicion[indice] = comoTipoDeCampo(indice, valor);
    mModificados[indice] = true;
}

// The value in the column's type where the database would not convert it itself (a flag
// into a numeric column, a number given as text).
QVariant Recordset::comoTipoDeCampo(int indice, const QVariant& valor) const {
    if (valor.isNull() || !valor.isValid())
        return valor;
    const QMetaType tipo = mCampos.field(indice).metaType();
    const bool esBooleano = valor.typeId() == QMetaType::Bool;
    if (tipo.id() == QMetaType::Bool)
        return QVariant(valor.toBool());
    if (esBooleano)
        return QVariant(valor.toBool() ? 1 : 0);
    QVariant convertido = valor;
    if (tipo.isValid() && tipo.id() != QMetaType::QString && convertido.convert(tipo))
        return convertido;
    return valor;
}

QString Recordset::tabla() const {
    static const QRegularExpression reDesde(QStringLiteral("\\bFROM\\s+([^\\s,()]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = reDesde.match(mFuente);
    if (!m.hasMatch())
        throw ErrorAdo(kNoAdmitido);
    QString nombre = m.captured(1);
    nombre.remove(u'[');
    nombre.remove(u']');
    nombre.remove(u'"');
    if (nombre.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        nombre = nombre.mid(4);
    return nombre;
}

void Recordset::Update() {
    exigirAbierto();
    if (!mEditando)
        return;
    const QString nombreTabla = tabla();
    QSqlDriver* driver = mConexion->baseDatos().driver();
    auto columna = [&](int i) {
        return driver->escapeIdentifier(mCampos.fieldName(i), QSqlDriver::FieldName);
    };
    QStringList asignadas;
    QVariantList valores;
    for (int i = 0; i < mCampos.count(); ++i) {
        if (mModificados.at(i)) {
            asignadas.append(columna(i));
            valores.append(mEdicion.at(i));
        }
    }
    if (mNueva) {
        QString sentencia;
        if (asignadas.isEmpty()) {
            sentencia = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreTabla);
        } else {
            QStringList marcas(asignadas.size(), QStringLiteral("?"));
            sentencia = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(nombreTabla, asignadas.join(u','), marcas.join(u','));
        }
        mConexion->EjecutarPreparada(sentencia, valores);
        mFilas.append(mEdicion);
        mPosicion = mFilas.size() - 1;
    } else if (!asignadas.isEmpty()) {
        // The row is found by its primary key, or, without one, by all the values read.
        const QVariantList& original = mFilas.at(mPosicion);
        QList<int> identidad;
        const QStringList clave = mConexion->ClavePrimaria(nombreTabla);
        for (const QString& campo : clave) {
            const int i = mCampos.indexOf(campo);
            if (i < 0) {
                identidad.clear();
                break;
            }
            identidad.append(i);
        }
        if (identidad.isEmpty()) {
            for (int i = 0; i < mCampos.count(); ++i)
                identidad.append(i);
        }
        QStringList condiciones;
        for (int i : identidad) {
            if (original.at(i).isNull()) {
                condiciones.append(columna(i) + QStringLiteral(" IS NULL"));
            } else {
                condiciones.append(columna(i) + QStringLiteral(" = ?"));
                valores.append(original.at(i));
            }
        }
        for (QString& a : asignadas)
            a += QStringLiteral(" = ?");
        const QString sentencia =
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(nombreTabla, asignadas.join(u','), condiciones.join(QLatin1String(" AND ")));
        if (mConexion->EjecutarPreparada(sentencia, valores).numRowsAffected() < 1)
            throw ErrorAdo(kFilaNoUbicada);
        mFilas[mPosicion] = mEdicion;
    }
    mEditando = false;
}

void Recordset::CancelUpdate() {
    exigirAbierto();
    mEditando = false;
}
