#pragma once

#include <QString>
#include <exception>

// The error state a failing step raises: number, description and the component that raised it.
// Every routine that reports through an error dialog receives one of these.
class ErrorVerificador : public std::exception {
public:
    ErrorVerificador(long numero, QString descripcion,
                     QString fuente = QStringLiteral("verificador"))
        : mNumero(numero)
        , mDescripcion(std::move(descripcion))
        , mFuente(std::move(fuente))
        , mTexto(mDescripcion.toUtf8()) {}

    long numero() const { return mNumero; }
    const QString& descripcion() const { return mDescripcion; }
    const QString& fuente() const { return mFuente; }
    const char* what() const noexcept override { return mTexto.constData(); }

private:
    long mNumero;
    QString mDescripcion;
    QString mFuente;
    QByteArray mTexto;
};
