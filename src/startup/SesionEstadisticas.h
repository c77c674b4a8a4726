#pragma once

// Connects gDBEstadisticas to the statistics database TL_ESTADISTICAS on the main session's
// server, without messages, and takes the command time-out from its "TimeOut" key into
// gTimeOutConsultas (90 seconds when the key is 0, missing, or the database unreachable).
void AbrirEstadisticas();
