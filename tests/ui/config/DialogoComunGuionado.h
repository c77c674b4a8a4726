#pragma once

#include "core/common/ErrorVerificador.h"
#include "ui/config/DialogoComun.h"

#include <QList>
#include <QQueue>
#include <variant>

// A common dialog that answers from a script and remembers what it was asked. Each answer is
// a value, `Cancelar{}` or `Fallar{}` (the dialog fails). Installed while it lives.
class DialogoComunGuionado : public DialogoComun {
public:
    struct Cancelar {};
    struct Fallar {};
    template <typename T> using Respuesta = std::variant<T, Cancelar, Fallar>;

    struct Pedido {
        QString tipo; // "fuente", "color", "archivo"
        QFont fuente;
        QColor color;
        QString titulo;
        QString filtro;
    };

    DialogoComunGuionado() { mAnterior = instalarDialogoComun(this); }
    ~DialogoComunGuionado() override { instalarDialogoComun(mAnterior); }

    QQueue<Respuesta<Fuente>> fuentes;
    QQueue<Respuesta<QColor>> colores;
    QQueue<Respuesta<QString>> archivos;
    QList<Pedido> pedidos;

    std::optional<Fuente> elegirFuente(QWidget*, const QFont& inicial) override {
        pedidos.append({QStringLiteral("fuente"), inicial, {}, {}, {}});
        return responder(fuentes);
    }
    std::optional<QColor> elegirColor(QWidget*, const QColor& inicial) override {
        pedidos.append({QStringLiteral("color"), {}, inicial, {}, {}});
        return responder(colores);
    }
    std::optional<QString> elegirArchivo(QWidget*, const QString& titulo,
                                         const QString& filtro) override {
        pedidos.append({QStringLiteral("archivo"), {}, {}, titulo, filtro});
        return responder(archivos);
    }

private:
    // An answer the script did not give is a cancel.
    template <typename T> static std::optional<T> responder(QQueue<Respuesta<T>>& cola) {
        if (cola.isEmpty())
            return std::nullopt;
        const Respuesta<T> respuesta = cola.dequeue();
        if (std::holds_alternative<Fallar>(respuesta))
            throw ErrorVerificador(32755, QStringLiteral("El diálogo no se pudo mostrar"));
        if (std::holds_alternative<Cancelar>(respuesta))
            return std::nullopt;
        return std::get<T>(respuesta);
    }

    DialogoComun* mAnterior = nullptr;
};
