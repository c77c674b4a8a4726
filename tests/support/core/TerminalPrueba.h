#pragma once

// A pseudo-terminal standing in for a serial scanner: the kiosk opens its slave by name, the
// test writes the scanner's bytes into its master. Closing the master hangs the line up.

#include <QByteArray>
#include <QString>

class TerminalPrueba {
public:
    TerminalPrueba();
    ~TerminalPrueba();
    TerminalPrueba(const TerminalPrueba&) = delete;
    TerminalPrueba& operator=(const TerminalPrueba&) = delete;

    bool valida() const { return mMaestro >= 0; }
    // The slave's device path (/dev/pts/N).
    const QString& nombre() const { return mNombre; }
    // Writes `bytes` whole; false when it could not.
    bool enviar(const QByteArray& bytes);
    // Hangs the line up, as a scanner pulled out.
    void colgar();

private:
    int mMaestro = -1;
    int mEsclavo = -1;
    QString mNombre;
};
