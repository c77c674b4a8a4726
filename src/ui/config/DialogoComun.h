#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

// The platform's common dialog (font, colour and file-open) as the configuration dialog uses
// it. The program shows Qt's dialogs; tests install one that answers from a script. Every
// operation returns nothing when the operator cancels; a dialog that fails throws
// ErrorVerificador.
class DialogoComun {
public:
    // What the font dialog gives back.
    struct Fuente {
        QString cara;
        float tamano = 0; // points, single precision
        bool negrita = false;
        bool cursiva = false;
    };

    virtual ~DialogoComun() = default;

    virtual std::optional<Fuente> elegirFuente(QWidget* padre, const QFont& inicial) = 0;
    virtual std::optional<QColor> elegirColor(QWidget* padre, const QColor& inicial) = 0;
    // `filtro` as the platform writes it: "Descripción|*.a;*.b".
    virtual std::optional<QString> elegirArchivo(QWidget* padre, const QString& titulo,
                                                 const QString& filtro) = 0;
};

// The common dialog in use: Qt's, until another is installed.
DialogoComun& dialogoComun();
// Installs `nuevo` (not owned; nullptr restores Qt's) and returns the previous one.
DialogoComun* instalarDialogoComun(DialogoComun* nuevo);
