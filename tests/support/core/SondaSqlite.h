#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Watches a SQLite connection of the Qt driver from inside SQLite: counts the work of its
// statements (one step per thousand virtual machine instructions, the same on a loaded machine
// as on an idle one) and calls a hook as each statement starts running.
class SondaSqlite {
public:
    explicit SondaSqlite(const QSqlDatabase& base);
    ~SondaSqlite();
    SondaSqlite(const SondaSqlite&) = delete;
    SondaSqlite& operator=(const SondaSqlite&) = delete;

    qint64 pasos() const { return mPasos; }
    // Called with the statement's text when it starts running (on the connection's thread).
    void alIniciar(std::function<void(const QString& sentencia)> hook) {
        mAlIniciar = std::move(hook);
    }

private:
    static int progreso(void* sonda);
    static int traza(unsigned tipo, void* sonda, void* sentencia, void* texto);

    void* mConexion = nullptr;
    qint64 mPasos = 0;
    std::function<void(const QString&)> mAlIniciar;
};
