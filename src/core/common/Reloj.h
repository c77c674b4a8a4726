#pragma once

#include <QDateTime>

// The current date and time. Waits, logs and records read the time through here so that tests
// can fix it (a wait across midnight, a log of the next day).
class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDateTime ahora() const = 0;
};

// The clock in use; the system clock until another is installed.
const Reloj& reloj();
// Installs `nuevo` (not owned; nullptr restores the system clock) and returns the previous one.
const Reloj* instalarReloj(const Reloj* nuevo);

// Seconds since midnight with hundredths, as the waits measure elapsed time.
double SegundosDelDia(const QDateTime& momento);
