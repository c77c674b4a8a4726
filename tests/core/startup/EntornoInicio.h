#pragma once

// What the start-up tests share: a scripted connection dialog, an observed progress sign, and
// the demo ERP on SQLite or PostgreSQL with a clean session around each test.

#include "core/common/CartelProgreso.h"
#include "core/common/DialogoConexion.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoPostgres.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"
#include "core/startup/MascarasConsultas.h"
#include "support/core/DemoTemporal.h"
#include "support/core/FilasSql.h"
#include "support/core/PostgresDemo.h"

#include <QDir>
#include <QQueue>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// A connection dialog that answers from a script and remembers what it was shown.
class DialogoGuionado : public DialogoConexion {
public:
    struct Respuesta {
        bool aceptar = true;
        QString usuario;
        QString clave;
        std::optional<QString> baseDatos; // unset: leave the box as it was filled
        std::optional<QString> servidor;
    };

    DialogoGuionado()
        : mAnterior(instalarDialogoConexion(this)) {}
    ~DialogoGuionado() override { instalarDialogoConexion(mAnterior); }

    void responder(const Respuesta& respuesta) { mRespuestas.enqueue(respuesta); }
    const QList<DatosConexion>& mostrados() const { return mMostrados; }

    // With no answer left the operator cancels.
    bool pedir(DatosConexion& datos) override {
        mMostrados.append(datos);
        if (mRespuestas.isEmpty())
            return false;
        const Respuesta respuesta = mRespuestas.dequeue();
        datos.usuario = respuesta.usuario;
        datos.clave = respuesta.clave;
        if (respuesta.baseDatos)
            datos.baseDatos = *respuesta.baseDatos;
        if (respuesta.servidor)
            datos.servidor = *respuesta.servidor;
        return respuesta.aceptar;
    }

private:
    QQueue<Respuesta> mRespuestas;
    QList<DatosConexion> mMostrados;
    DialogoConexion* mAnterior;
};

// A progress sign that records what it is asked to show.
class CartelObservado : public CartelProgreso {
public:
    CartelObservado()
        : mAnterior(instalarCartelProgreso(this)) {}
    ~CartelObservado() override { instalarCartelProgreso(mAnterior); }

    QString titulo;
    QStringList lineas;
    bool abierto = false;
    int cierres = 0;

    void CartelInicio(const QString& t, bool) override {
        titulo = t;
        abierto = true;
    }
    bool CartelMostrar(const std::optional<QVariant>& l1, const std::optional<QVariant>& l2,
                       const std::optional<QVariant>& l3) override {
        lineas = {l1 ? l1->toString() : QString(), l2 ? l2->toString() : QString(),
                  l3 ? l3->toString() : QString()};
        return false;
    }
    void CartelCerrar() override {
        abierto = false;
        ++cierres;
    }

private:
    CartelProgreso* mAnterior;
};

// One demo ERP the tests connect to, on one platform.
class BaseDemo {
public:
    virtual ~BaseDemo() = default;
    virtual QString plataforma() const = 0;
    // Server and database texts of the command line.
    virtual QString servidor() const = 0;
    virtual QString baseDatos() const = 0;
    // A plain connection of the test's own to the ERP, to prepare and check rows.
    virtual QSqlDatabase erp() = 0;
    // A second, independent ERP on the same platform (for a retry that changes database).
    virtual std::unique_ptr<BaseDemo> otra() = 0;

    QString lineaComandos(const QString& usuario, std::optional<QString> clave) const {
        QString linea = QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3;")
                            .arg(servidor(), baseDatos(), usuario);
        if (clave)
            linea += QStringLiteral(" @Password=%1;").arg(*clave);
        return linea;
    }

    // Runs a statement on the ERP; the test fails when the database refuses it.
    void ejecutar(const QString& sentencia) {
        QSqlQuery consulta(erp());
        QVERIFY2(consulta.exec(sentencia), qPrintable(sentencia));
    }
    // The rows of a statement, each as its values in column order (texts).
    QList<QStringList> filas(const QString& sentencia) { return FilasSql(erp(), sentencia); }
    int contar(const QString& tabla) {
        return filas(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).first().first().toInt();
    }
};

class BaseSqlite : public BaseDemo {
public:
    BaseSqlite()
        : mDemo(20, false) {
        mDemo.usarComoCarpetaPrograma();
    }
    QString plataforma() const override { return QStringLiteral("SQLite"); }
    QString servidor() const override { return QStringLiteral("sqlite"); }
    QString baseDatos() const override { return mDemo.rutaErp(); }
    QSqlDatabase erp() override {
        if (!mErp.isValid())
            mErp = mDemo.erp();
        return mErp;
    }
    std::unique_ptr<BaseDemo> otra() override {
        auto nueva = std::make_unique<BaseSqlite>();
        mDemo.usarComoCarpetaPrograma(); // the program folder stays this one's
        return nueva;
    }
    QString carpeta() const { return mDemo.carpeta(); }

private:
    DemoTemporal mDemo;
    QSqlDatabase mErp;
};

// The demo on the tests' PostgreSQL server, reached as the ERP's programs reach it: the login
// named like the database, and TL_ESTADISTICAS with its own login. The program folder is a
// temporary one.
class BasePostgres : public BaseDemo {
public:
    BasePostgres() {
        QVERIFY(mCarpeta.isValid());
        mCarpetaAnterior = qgetenv("VERIFICADOR_CARPETA");
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
        const QString rol = identificador(mDemo.nombreBase());
        sentencias(mDemo.erp(),
                   {QStringLiteral("CREATE ROLE %1 LOGIN").arg(rol),
                    QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(rol),
                    QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON "
                                   "TABLES TO %1")
                        .arg(rol)});
        // Every test process shares the statistics login: made once, under a lock.
        sentencias(mDemo.estadisticas(),
                   {QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kCerrojo),
                    QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE "
                                   "rolname = 'TL_ESTADISTICAS') THEN CREATE ROLE "
                                   "\"TL_ESTADISTICAS\" LOGIN; END IF; END $$"),
                    QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO "
                                   "\"TL_ESTADISTICAS\""),
                    QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kCerrojo)});
    }
    ~BasePostgres() override {
        if (mCarpetaAnterior.isNull())
            qunsetenv("VERIFICADOR_CARPETA");
        else
            qputenv("VERIFICADOR_CARPETA", mCarpetaAnterior);
        // The login goes with the database: its grants first, then the role.
        QSqlQuery(mDemo.erp())
            .exec(QStringLiteral("DROP OWNED BY %1").arg(identificador(mDemo.nombreBase())));
        const QString conexion = QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase servidor = DemoPostgres::conectar(PostgresDemo::servidorDePruebas(),
                                                           QStringLiteral("postgres"), conexion);
            mErp = QSqlDatabase();
            QSqlQuery(servidor).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                         .arg(identificador(mDemo.nombreBase())));
            QSqlQuery(servidor).exec(
                QStringLiteral("DROP ROLE IF EXISTS %1").arg(identificador(mDemo.nombreBase())));
            servidor.close();
        }
        QSqlDatabase::removeDatabase(conexion);
    }
    QString plataforma() const override { return QStringLiteral("PostgreSQL"); }
    QString servidor() const override { return mServidor.isEmpty() ? mDemo.servidor() : mServidor; }
    QString baseDatos() const override { return mDemo.nombreBase(); }
    QSqlDatabase erp() override {
        if (!mErp.isValid())
            mErp = mDemo.erp();
        return mErp;
    }
    // The same server under another name: "localhost" is the loopback address too.
    std::unique_ptr<BaseDemo> otra() override {
        auto nueva = std::make_unique<BasePostgres>();
        nueva->mServidor =
            mDemo.servidor().replace(QStringLiteral("pg:") + PostgresDemo::servidorDePruebas().host,
                                     QStringLiteral("pg:localhost"));
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
        return nueva;
    }

private:
    static constexpr int kCerrojo = 5150771;

    static QString identificador(const QString& nombre) {
        return QLatin1Char('"') + nombre + QLatin1Char('"');
    }
    static void sentencias(QSqlDatabase base, const QStringList& lista) {
        for (const QString& sentencia : lista) {
            QSqlQuery consulta(base);
            QVERIFY2(consulta.exec(sentencia),
                     qPrintable(sentencia + QLatin1Char(' ') + consulta.lastError().text()));
        }
    }

    QTemporaryDir mCarpeta;
    QByteArray mCarpetaAnterior;
    PostgresDemo mDemo;
    QSqlDatabase mErp;
    QString mServidor;
};

// Makes the demo of one data row (a platform of plataformasDePrueba()).
inline std::unique_ptr<BaseDemo> crearBaseDemo(const QString& plataforma) {
    if (plataforma == QLatin1String("PostgreSQL"))
        return std::make_unique<BasePostgres>();
    return std::make_unique<BaseSqlite>();
}

inline void cerrarSesiones() {
    for (DB_Dll* sesion : {&gDB(), &gDBEstadisticas()}) {
        if (sesion->gCnn.State() == Conexion::adStateOpen)
            sesion->gCnn.Close();
        sesion->gCnn.Errors.clear();
        sesion->gOpenFlag = false;
        sesion->gServidor.clear();
        sesion->gDBName.clear();
        sesion->gUsuario.clear();
        sesion->gUserPassWord.clear();
        sesion->gConnString.clear();
        sesion->gProveedor.clear();
    }
    gUsuarioSistema.clear();
    gClaveSistema.clear();
    gParametroAdicional.clear();
    gConexionReportes.clear();
    gTimeOutConsultas = 90;
    ajustesConsultas() = AjustesConsultas();
}

// The platforms every database test runs on: SQLite always, PostgreSQL when a server is given.
inline QStringList plataformasDePrueba() {
    QStringList plataformas{QStringLiteral("SQLite")};
    if (PostgresDemo::disponible())
        plataformas << QStringLiteral("PostgreSQL");
    return plataformas;
}

// A data table whose only column is the platform.
inline void columnaPlataforma() {
    QTest::addColumn<QString>("plataforma");
    for (const QString& plataforma : plataformasDePrueba())
        QTest::addRow("%s", qPrintable(plataforma)) << plataforma;
}
