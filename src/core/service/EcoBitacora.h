#pragma once

#include <QString>

// Every line the kiosk writes to its daily log or to TLERR.LOG is also written to standard
// error, so that a service's journal holds the kiosk's life. Passwords never reach it.
class EcoBitacora {
public:
    // `linea` with the value of every password-like key ("Pwd=", "Password=", "@Password=",
    // "Clave…=") replaced by "***".
    static QString SinClaves(const QString& linea);
    // Writes "verificador: " + SinClaves(linea) and a line end to standard error.
    static void Escribir(const QString& linea);
};
