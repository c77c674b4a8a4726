#pragma once

#include <QString>

// Exit codes of a start-up that does not reach the kiosk.
inline constexpr int kSalidaInicioCancelado = 0;
inline constexpr int kSalidaInicioFallido = 1;

// The start-up sequence: reads the command line, connects the main and the statistics
// sessions (asking through the connection dialog when parameters are missing), loads the
// ERP-wide settings, validates the ERP user with up to three retries through the dialog and
// records the entry. When it returns the session is open and the user validated; otherwise
// the program has ended through TerminarPrograma.
void IniciarSistema(QString& ConnString, int lCursor);

// The same connection without any window, for the program's command-line modes: parses the
// markers of `lineaComando`, connects the main and statistics sessions and loads the settings.
// Does not validate the ERP user. On failure returns false with the reason in Spanish.
bool ConectarSinVentanas(const QString& lineaComando, QString& error);
