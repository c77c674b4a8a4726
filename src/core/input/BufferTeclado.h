#pragma once

#include <QQueue>
#include <QString>
#include <Qt>

// The keystrokes in front of the code box, in the order they came, cut into codes at each
// Enter. A code is complete only with its Enter: characters typed while earlier codes are
// handled or shown stay behind them in order, and become the next code when its own Enter
// arrives, so that no code is ever looked up in part. Characters are taken as a line edit takes
// them (a key's text whose first character is printable; Backspace removes the last pending
// one), and so is the GS a scanner sends between the fields of a GS1 code (Ctrl+], whatever
// text the platform gives it); every other key leaves the buffer as it is. A code has at most
// kLargoMaximo characters: the keys past it are discarded until the next Enter, and the first of
// them says so once, so that a burst of keys without Enter costs no more per key than a code does.
class BufferTeclado {
public:
    enum class Resultado { Nada, Texto, CodigoCompleto, Descartada };

    // Longer than any code a scanner sends the kiosk (a GS1 Digital Link included).
    static constexpr qsizetype kLargoMaximo = 512;

    // One key press: its key code, the text it carries and its modifiers.
    Resultado Tecla(int tecla, const QString& texto,
                    Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    // A whole code from another source (a serial scanner), after the complete codes before it;
    // the characters typed since the last Enter stay pending. Too long a code is discarded.
    Resultado Codigo(const QString& codigo);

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
    bool mDesbordado = false; // keys were discarded since the last Enter
};
