#pragma once

#include <QQueue>
#include <QString>

// The keystrokes in front of the code box, in the order they came, cut into codes at each
// Enter. A code is complete only with its Enter: characters typed while earlier codes are
// handled or shown stay behind them in order, and become the next code when its own Enter
// arrives, so that no code is ever looked up in part. Characters are taken as a line edit takes
// them (a key's text whose first character is printable; Backspace removes the last pending
// one); every other key leaves the buffer as it is.
class BufferTeclado {
public:
    enum class Resultado { Nada, Texto, CodigoCompleto };

    // One key press: its key code and the text it carries.
    Resultado Tecla(int tecla, const QString& texto);

    // Complete codes not yet taken, oldest first.
    bool HayCodigo() const { return !mCodigos.isEmpty(); }
    qsizetype CodigosEnEspera() const { return mCodigos.size(); }
    QString TomarCodigo();
    // The characters typed since the last Enter.
    const QString& Pendiente() const { return mPendiente; }

    // Takes back the newest complete code (one that must not be handled).
    QString QuitarUltimo();
    // Empties the buffer; returns the complete codes it held, oldest first.
    QStringList Descartar();

private:
    QString mPendiente;
    QQueue<QString> mCodigos;
};
