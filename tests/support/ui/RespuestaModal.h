#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `accion` on the next modal window that opens, found from the event loop through
// QApplication::activeModalWidget(), so a test can answer a box or a dialog that the code under
// test shows with exec(). `salvo` (a modal window already open) is skipped. Returns the poll,
// which a test stops when no window opened: its action may refer to what is gone by then.
QTimer* alAbrirseModal(std::function<void(QWidget*)> accion, QWidget* salvo = nullptr);
