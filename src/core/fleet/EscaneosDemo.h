#pragma once

#include <QDate>
#include <QString>

// A plausible week of scans for the demo's record, so that a newcomer sees a full report at
// once: opening hours with a midday and an evening peak, the demo's articles (a few far more
// than the rest), some codes the ERP does not know scanned again and again, and times with a
// tail. The same every time for the same articles and day.
class EscaneosDemo {
public:
    // Writes the week ending on `hasta` into the record `ruta`, reading the articles and their
    // prices from the demo ERP `rutaErp`; the number of scans written, or -1.
    static int Llenar(const QString& ruta, const QString& rutaErp, const QDate& hasta,
                      QString* error = nullptr);
};
