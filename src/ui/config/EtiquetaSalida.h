#pragma once

#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>

class QPainter;

// The exit-code label: the code as a Code 128 barcode with the code in plain text under it.
// The code is encoded on construction, so a code that cannot be encoded fails before anything
// is printed.
class EtiquetaSalida {
public:
    // Error number of a label that cannot be printed, as the platform numbers printer errors.
    static constexpr long kErrorImpresion = 482;

    // Throws ErrorVerificador when Zint cannot encode `codigo` (empty, or characters outside
    // Latin-1).
    explicit EtiquetaSalida(const QString& codigo);

    const QString& codigo() const { return mCodigo; }
    // Width of the symbol in modules, quiet zones excluded.
    int modulos() const { return mModulos; }

    // The page of one label.
    static QPageSize tamanoPagina();

    // Paints the label filling `area` (in the painter's coordinates).
    void dibujar(QPainter& pintor, const QRectF& area) const;

private:
    QString mCodigo;
    // The bars, in Zint's vector units, and the size of the whole symbol in those units.
    QList<QRectF> mBarras;
    QSizeF mTamanoSimbolo;
    int mModulos = 0;
};
