#pragma once

#include "ui/config/DialogoComun.h"

// The common dialog on Qt's own font, colour and file dialogs.
class DialogoComunQt : public DialogoComun {
public:
    std::optional<Fuente> elegirFuente(QWidget* padre, const QFont& inicial) override;
    std::optional<QColor> elegirColor(QWidget* padre, const QColor& inicial) override;
    std::optional<QString> elegirArchivo(QWidget* padre, const QString& titulo,
                                         const QString& filtro) override;

    // "Descripción|*.a;*.b" as Qt writes a name filter: "Descripción (*.a *.b)".
    static QString FiltroQt(const QString& filtro);
};
