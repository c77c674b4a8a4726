#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

// While it lives, what the process writes to standard error goes to a file.
class ErrorCapturado {
public:
    ErrorCapturado();
    ~ErrorCapturado();

    ErrorCapturado(const ErrorCapturado&) = delete;
    ErrorCapturado& operator=(const ErrorCapturado&) = delete;

    // "device:inode" of the file standard error now goes to, as systemd writes JOURNAL_STREAM.
    QByteArray dispositivoNodo() const;
    // What was written to standard error so far; it stays captured.
    QString leido() const;
    // Gives standard error back and returns what was written to it.
    QString texto();

private:
    void restaurar();

    QTemporaryFile mArchivo;
    int mAnterior = -1;
};
