#include "ui/common/EntornoQt.h"

#include <QtGlobal>

void PrepararEntornoQt() {
    // Qt's own event dispatcher, not GLib's. Keys are kept in order by processing events
    // without user input while a key is handled; under X11 the GLib dispatcher then leaves the
    // keys held back unseen until the X server sends something else, and a scan typed during a
    // display waited for the whole display (seconds).
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // The price is drawn a few hundred pixels tall. Qt rasterises glyphs above 64 pixels as
    // paths at every paint (the largest part of a scan's repaint); cached, a price's digits
    // are drawn as the small texts are.
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "512");
}
