#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// The look of the kiosk screen. The five skin numbers stand for the skins the kiosk has had;
// here each is the Fusion style with its own colours.
class AspectoKiosco {
public:
    // The skin's accent colour (welcome bar, selections, buttons).
    static QColor Acento(int numero);
    // Applies the style and the palette of skin `numero` (1 to 5) to the window; dialogs opened
    // over it take its palette.
    static void Aplicar(QWidget* formulario, int numero);
    // Fixed looks of the screen's own elements (welcome bar, code box).
    static void Decorar(QWidget* formulario);
    // What the screen shows where no background picture was painted yet.
    static void PintarFondoVacio(QPainter& pintor, const QRect& area);
};
