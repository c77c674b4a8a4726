#pragma once

// Connects gDBEstadisticas to the statistics database TL_ESTADISTICAS on the main session's
// server, without messages, as a secondary session (DB_Dll::setSecundaria), and takes the
// command time-out from its "TimeOut" key into gTimeOutConsultas (90 seconds when the key is
// 0, missing, not read, or the database unreachable). A missing key is added with 0; a value
// that was not read is never written.
void AbrirEstadisticas();
