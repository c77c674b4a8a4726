// The configuration table through the session, the ERP-wide settings and the file check, on
// SQLite files.

#include "../db/BasePrueba.h"
#include "core/common/Comun.h"
#include "core/settings/ClavesQuiosco.h"
#include "core/settings/Configuracion.h"
#include "core/settings/ConfiguracionGeneral.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QFile>
#include <QSet>
#include <algorithm>

using namespace prueba;

class TstConfiguracion : public QObject {
    Q_OBJECT

    CarpetaProgramaTemporal* mCarpeta = nullptr;

    QString leer(const QString& sentencia) const {
        return leerSqlite(mCarpeta->ruta("erp.db"), sentencia).toString();
    }

private slots:
    void init() {
        mCarpeta = new CarpetaProgramaTemporal;
        crearSqlite(mCarpeta->ruta("erp.db"),
                    esquemaBasico() +
                        QStringList{"INSERT INTO TA_CONFIGURACION VALUES ('VERIFICADOR_SEGUNDOS', "
                                    "'DATOS', ' 5 ', '', 0)",
                                    "INSERT INTO TA_CONFIGURACION VALUES ('NULO', 'DATOS', NULL, "
                                    "'', 0)"});
        crearSqlite(
            mCarpeta->ruta("TL_ESTADISTICAS.db"),
            {esquemaBasico().first(),
             "INSERT INTO TA_CONFIGURACION VALUES ('TIMEOUT', 'BaseDeDatos', '45', '', 0)"});
        abrirSqlite(gDB(), "erp.db");
        QVERIFY(gDB().gOpenFlag);
        gTablaConfiguracion.clear();
    }
    void cleanup() {
        reiniciar(gDB());
        reiniciar(gDBEstadisticas());
        delete mCarpeta;
    }

    void cfg_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::newRow("tal cual, sin recortar") << "VERIFICADOR_SEGUNDOS"
                                                << " 5 ";
        QTest::newRow("mayusculas y blancos en la clave") << "  verificador_Segundos "
                                                          << " 5 ";
        QTest::newRow("sin fila") << "NO_EXISTE"
                                  << " ";
        QTest::newRow("nulo") << "NULO"
                              << "";
        QTest::newRow("apostrofe") << "O'HARA"
                                   << " ";
    }
    void cfg() {
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        OperadorGuionado operador;
        QCOMPARE(Cfg(clave), valor);
        QCOMPARE(gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
        QVERIFY(operador.mensajes().isEmpty());
    }

    // One read is one statement; one write is its read and its insert or update.
    void sentenciasPorLlamada() {
        Cfg("X");
        qint64 antes = gDB().SentenciasEnviadas();
        Cfg("VERIFICADOR_SEGUNDOS");
        QCOMPARE(gDB().SentenciasEnviadas(), antes + 1);
        antes = gDB().SentenciasEnviadas();
        GrabaCfg("NUEVA", "1");
        QCOMPARE(gDB().SentenciasEnviadas(), antes + 2);
        antes = gDB().SentenciasEnviadas();
        GrabaCfg("NUEVA", "2");
        QCOMPARE(gDB().SentenciasEnviadas(), antes + 2);
    }

    // A closed session reads "" and sends nothing.
    void cfgConSesionCerrada() {
        gDB().gOpenFlag = false;
        const qint64 antes = gDB().SentenciasEnviadas();
        QCOMPARE(Cfg("VERIFICADOR_SEGUNDOS"), QString());
        QCOMPARE(gDB().SentenciasEnviadas(), antes);
    }

    void grabaCfg_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("claveGuardada");
        QTest::addColumn<QString>("valorGuardado");
        QTest::newRow("medidas") << "Verificador_Medidas" << QVariant(" 1920x1080 ")
                                 << "VERIFICADOR_MEDIDAS"
                                 << "1920x1080";
        QTest::newRow("numero") << "VERIFICADOR_COLOR" << QVariant(16777215) << "VERIFICADOR_COLOR"
                                << "16777215";
        QTest::newRow("apostrofes") << " L'clave " << QVariant("d'Artagnan") << "L'CLAVE"
                                    << "d'Artagnan";
        QTest::newRow("existente")
            << "verificador_segundos" << QVariant("9") << "VERIFICADOR_SEGUNDOS"
            << "9";
    }
    void grabaCfg() {
        QFETCH(QString, clave);
        QFETCH(QVariant, valor);
        QFETCH(QString, claveGuardada);
        QFETCH(QString, valorGuardado);
        Cfg("X");
        GrabaCfg(clave, valor);
        const QString donde = " FROM TA_CONFIGURACION WHERE CLAVE = " + LiteralSql(claveGuardada);
        QCOMPARE(leer("SELECT COUNT(*)" + donde), QStringLiteral("1"));
        QCOMPARE(leer("SELECT CLAVE" + donde), claveGuardada);
        QCOMPARE(leer("SELECT VALOR" + donde), valorGuardado);
        QCOMPARE(leer("SELECT Grupo" + donde), QStringLiteral("DATOS"));
        QCOMPARE(leer("SELECT PoliticaNegocio" + donde), QStringLiteral("0"));
        // The next read with the key as the caller wrote it finds the value.
        QCOMPARE(Cfg(clave), valorGuardado);
    }

    // Two rows of one key: the read takes the first, the write updates it and takes it over.
    void dosFilasDeUnaClave() {
        crearSqlite(mCarpeta->ruta("erp.db"),
                    {"DELETE FROM TA_CONFIGURACION",
                     "INSERT INTO TA_CONFIGURACION VALUES ('K', 'OTRO', 'primero', '', 1)",
                     "INSERT INTO TA_CONFIGURACION VALUES ('K', 'DATOS', 'segundo', '', 0)"});
        QCOMPARE(Cfg("K"), QStringLiteral("primero"));
        GrabaCfg("K", "nuevo");
        QCOMPARE(leer("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Grupo = 'DATOS'"),
                 QStringLiteral("2"));
        QCOMPARE(leer("SELECT VALOR FROM TA_CONFIGURACION WHERE rowid = 1"),
                 QStringLiteral("nuevo"));
        QCOMPARE(leer("SELECT VALOR FROM TA_CONFIGURACION WHERE rowid = 2"),
                 QStringLiteral("segundo"));
    }

    // The table of the kiosk's keys: no key twice under two spellings (keys are found whatever
    // their letter case, so two spellings would be one setting read and written as two), and
    // every default within its key's range.
    void clavesQuiosco() {
        QSet<QString> vistas;
        for (const ClavesQuiosco::Clave* clave : ClavesQuiosco::Todas()) {
            QVERIFY2(!vistas.contains(clave->nombre.toUpper()), qPrintable(clave->nombre));
            vistas.insert(clave->nombre.toUpper());
            QCOMPARE(clave->nombre, clave->nombre.trimmed());
            if (clave->rango && !clave->porDefecto.isEmpty())
                QVERIFY2(clave->admite(clave->porDefecto), qPrintable(clave->nombre));
        }
        QVERIFY(vistas.contains(QStringLiteral("VERIFICAOFERTA")));
    }

    void admite_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("admitido");
        QTest::newRow("espera") << "Verificador_Espera"
                                << " 600 " << true;
        QTest::newRow("espera minima") << "Verificador_Espera"
                                       << "1" << true;
        QTest::newRow("espera cero") << "Verificador_Espera"
                                     << "0" << false;
        QTest::newRow("espera larga") << "Verificador_Espera"
                                      << "601" << false;
        QTest::newRow("espera decimal") << "Verificador_Espera"
                                        << "2.5" << false;
        QTest::newRow("espera vacia") << "Verificador_Espera"
                                      << "" << false;
        QTest::newRow("color blanco") << "Verificador_ColorFondo"
                                      << "16777215" << true;
        QTest::newRow("color de mas") << "Verificador_ColorFondo"
                                      << "16777216" << false;
        QTest::newRow("color negativo") << "Verificador_ColorLetra"
                                        << "-1" << false;
        QTest::newRow("texto sin rango") << "TextoVerificador"
                                         << "cualquiera" << true;
    }
    void admite() {
        QFETCH(QString, clave);
        QFETCH(QString, texto);
        QFETCH(bool, admitido);
        const auto& todas = ClavesQuiosco::Todas();
        const auto it =
            std::find_if(todas.begin(), todas.end(),
                         [&](const ClavesQuiosco::Clave* c) { return c->nombre == clave; });
        QVERIFY(it != todas.end());
        QCOMPARE((*it)->admite(texto), admitido);
    }

    // A store's row keeps the spelling it has ("Verificaoferta", as the kiosk window used to
    // read it): the table's key reads it, writes over it, and adds no second row.
    void claveDeLaTiendaConservada_data() {
        QTest::addColumn<QString>("guardada");
        QTest::newRow("como la leia la ventana") << "Verificaoferta";
        QTest::newRow("como la graba el dialogo") << "VerificaOferta";
        QTest::newRow("mayusculas") << "VERIFICAOFERTA";
    }
    void claveDeLaTiendaConservada() {
        QFETCH(QString, guardada);
        crearSqlite(mCarpeta->ruta("erp.db"), {"INSERT INTO TA_CONFIGURACION VALUES (" +
                                               LiteralSql(guardada) + ", 'DATOS', ' SI ', '', 0)"});
        QVERIFY(ClavesQuiosco::VerificaOferta.esSi());
        ClavesQuiosco::VerificaOferta.grabar("NO");
        QVERIFY(!ClavesQuiosco::VerificaOferta.esSi());
        QCOMPARE(
            leer("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE UPPER(CLAVE) = 'VERIFICAOFERTA'"),
            QStringLiteral("1"));
        QCOMPARE(leer("SELECT CLAVE FROM TA_CONFIGURACION WHERE UPPER(CLAVE) = 'VERIFICAOFERTA'"),
                 guardada);
        QCOMPARE(leer("SELECT VALOR FROM TA_CONFIGURACION WHERE UPPER(CLAVE) = 'VERIFICAOFERTA'"),
                 QStringLiteral("NO"));
    }

    // A key without a row, or with a blank value, reads as its default.
    void leerOPorDefecto_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("leido");
        QTest::newRow("sin fila") << QString() << "5";
        QTest::newRow("blancos") << "   "
                                 << "5";
        QTest::newRow("valor recortado") << " 7 "
                                         << "7";
    }
    void leerOPorDefecto() {
        QFETCH(QString, valor);
        QFETCH(QString, leido);
        if (!valor.isNull())
            crearSqlite(mCarpeta->ruta("erp.db"),
                        {"INSERT INTO TA_CONFIGURACION VALUES ('VERIFICADOR_ESPERA', 'DATOS', " +
                         LiteralSql(valor) + ", '', 0)"});
        QCOMPARE(ClavesQuiosco::Espera.leerOPorDefecto(), leido);
    }

    // A write whose open fails changes nothing and tells no one.
    void grabaCfgFallaEnSilencio() {
        OperadorGuionado operador;
        gTablaConfiguracion = QStringLiteral("TA_NO_EXISTE");
        GrabaCfg("CLAVE", "valor");
        QCOMPARE(leer("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'CLAVE'"),
                 QStringLiteral("0"));
        // The recordset open reports its own failure; the write itself adds no message.
        for (const auto& m : operador.mensajes())
            QVERIFY(m.titulo.contains("AbrirRecordset"));
    }

    // A failing read is not read, whatever the answers: the open shows its own box (Retry opens
    // again), and nothing more is asked once it is given up. Nobody answering, it is tried
    // again once, then given up.
    void cfgFallida_data() {
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<bool>("sinPersona");
        QTest::addColumn<int>("mensajes");
        QTest::newRow("anular") << QList<int>{Operador::Abortar} << false << 1;
        QTest::newRow("omitir") << QList<int>{Operador::Ignorar} << false << 1;
        QTest::newRow("reintentar, luego anular")
            << QList<int>{Operador::Reintentar, Operador::Abortar} << false << 2;
        QTest::newRow("nadie responde") << QList<int>{} << true << 2;
    }
    void cfgFallida() {
        QFETCH(QList<int>, respuestas);
        QFETCH(bool, sinPersona);
        QFETCH(int, mensajes);
        gTablaConfiguracion = QStringLiteral("TA_NO_EXISTE");
        gDB().gLogErr = mCarpeta->ruta("sesion.log");
        OperadorGuionado operador;
        for (int respuesta : respuestas)
            operador.responder({respuesta});
        operador.setSinPersona(sinPersona);
        operador.setRespuestaPorDefecto(Operador::Cancelar);
        QCOMPARE(LeerCfg("X"), std::nullopt);
        QCOMPARE(operador.mensajes().size(), mensajes);
        for (const auto& mensaje : operador.mensajes())
            QCOMPARE(mensaje.titulo,
                     QStringLiteral("QSQLITE - AbrirRecordset Aviso al operador!!! - 5 "));
        QVERIFY(QFile::exists(mCarpeta->ruta("sesion.log")));
        gDB().gLogErr.clear();
    }

    // The statistics database is found beside the main one.
    void estadisticasJuntoALaPrincipal() {
        reiniciar(gDBEstadisticas());
        DB_Dll& tl = gDBEstadisticas();
        tl.gServidor = gDB().gServidor;
        tl.gDBName = tl.gUsuario = QStringLiteral("TL_ESTADISTICAS");
        tl.gUserPassWord = QStringLiteral("clave");
        tl.OpenServerADODB(false, 3, QString(), true, false);
        QVERIFY(tl.gOpenFlag);
        QVERIFY(tl.gEsAdmin);
        QCOMPARE(CfgTL(" TimeOut "), QStringLiteral("45"));
        GrabaCfgTL("TimeOut", 0, "BaseDeDatos");
        QCOMPARE(CfgTL("TIMEOUT"), QStringLiteral("0"));
        QCOMPARE(
            leerSqlite(mCarpeta->ruta("TL_ESTADISTICAS.db"), "SELECT Grupo FROM TA_CONFIGURACION")
                .toString(),
            QStringLiteral("BaseDeDatos"));
    }

    void cargarConfiguracionGeneral_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("activo");
        QTest::newRow("SI") << "SI" << true;
        QTest::newRow("minusculas") << "si" << true;
        QTest::newRow("mezcla") << "Si" << true;
        QTest::newRow("con blanco") << "SI " << false;
        QTest::newRow("NO") << "NO" << false;
    }
    void cargarConfiguracionGeneral() {
        QFETCH(QString, valor);
        QFETCH(bool, activo);
        crearSqlite(mCarpeta->ruta("erp.db"),
                    {"INSERT INTO TA_CONFIGURACION VALUES ('SS_CONFIDENCIALIDAD', 'DATOS', " +
                         LiteralSql(valor) + ", '', 0)",
                     "INSERT INTO TA_CONFIGURACION VALUES ('UTILIZARFECHADIA', 'DATOS', " +
                         LiteralSql(valor) + ", '', 0)",
                     "INSERT INTO TA_CONFIGURACION VALUES ('ASIGNACIONAUTOMATICADELOTEING', "
                     "'DATOS', " +
                         LiteralSql(valor) + ", '', 0)"});
        gConfidencialidad = gUsarFechaDia = gLoteAutomaticoIngreso = true;
        gLoteAutomaticoIngresoOP = true;
        CargarConfiguracionGeneral(mCarpeta->ruta(""));
        QCOMPARE(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
        QCOMPARE(gConfidencialidad, activo);
        QCOMPARE(gUsarFechaDia, activo);
        QCOMPARE(gLoteAutomaticoIngreso, activo);
        QCOMPARE(gLoteAutomaticoIngresoOP, false);
    }

    void existeArchivo_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("existe");
        QTest::newRow("vacio existente") << "vacio.txt" << true;
        QTest::newRow("entre comillas") << "\"vacio.txt\"" << true;
        QTest::newRow("comillas dentro") << "va\"cio.txt" << true;
        QTest::newRow("otra caja") << "VACIO.TXT" << true;
        QTest::newRow("barra invertida") << "sub\\foto.jpg" << true;
        QTest::newRow("inexistente") << "nada.txt" << false;
        QTest::newRow("carpeta") << "sub" << false;
        QTest::newRow("ruta vacia") << "" << false;
        QTest::newRow("enlace roto") << "roto.txt" << false;
        QTest::newRow("ilegible") << "secreto.txt" << false;
    }
    void existeArchivo() {
        QFETCH(QString, ruta);
        QFETCH(bool, existe);
        QDir().mkpath(mCarpeta->ruta("sub"));
        for (const char* nombre : {"vacio.txt", "sub/foto.jpg", "secreto.txt"}) {
            QFile f(mCarpeta->ruta(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile::link(mCarpeta->ruta("no-esta.txt"), mCarpeta->ruta("roto.txt"));
        QFile::setPermissions(mCarpeta->ruta("secreto.txt"), QFileDevice::WriteOwner);
        const bool root = QFile(mCarpeta->ruta("secreto.txt")).open(QIODevice::ReadOnly);
        if (root && ruta == QLatin1String("secreto.txt"))
            QSKIP("run as root: permissions do not stop reading");
        QCOMPARE(ExisteArchivo(ruta), existe);
    }
};

PRUEBA_SIN_VENTANAS(TstConfiguracion)
#include "tst_configuracion.moc"
