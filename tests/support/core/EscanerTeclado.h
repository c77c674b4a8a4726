#pragma once

#include <QStringList>
#include <atomic>
#include <random>
#include <thread>

// A barcode scanner on a thread of its own: it types each code and Enter at its real pace (a
// character every 1 to 2 ms) after a random pause, whatever the program is doing meanwhile.
// Its keys go into the platform's own queue of input events, as a keyboard's do: the program
// takes them in order when it processes input (never inside a loop that excludes input), and
// each goes to the window that has the focus then (a message box when one is up), through the
// shortcuts first.
class EscanerTeclado {
public:
    explicit EscanerTeclado(unsigned semilla = 1);
    ~EscanerTeclado();

    EscanerTeclado(const EscanerTeclado&) = delete;
    EscanerTeclado& operator=(const EscanerTeclado&) = delete;

    // Pause before each code, in milliseconds, drawn evenly from [0, pausaMaxima].
    void setPausaMaxima(int ms) { mPausaMaxima = ms; }
    // Starts typing `codigos`, each followed by Enter ("\r" inside one is Enter too, "\x1b" Esc,
    // "\b" Backspace, " " Space); returns at once.
    void Escanear(const QStringList& codigos);
    // Queues the keys of `teclas` at once from the calling thread (same keys as Escanear, no
    // Enter added): the program takes them when it next processes input.
    static void Encolar(const QString& teclas);
    // The thread has queued its last key.
    bool terminado() const { return mTerminado; }
    // Key presses queued so far.
    qsizetype enviadas() const { return mEnviadas; }
    // Waits for the thread.
    void Esperar();

private:
    std::mt19937 mAzar;
    int mPausaMaxima = 120;
    std::thread mHilo;
    std::atomic<bool> mTerminado{true};
    std::atomic<bool> mParar{false};
    std::atomic<qsizetype> mEnviadas{0};
};
