#include "scan_record/RegistroEscaneos.h"

#include "common/Rutas.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

QVariant Opcional(const std::optional<double>& valor) {
    return valor ? QVariant(*valor) : QVariant(QMetaType::fromType<double>());
}

} // namespace

QString RegistroEscaneos::rutaPorDefecto() {
    return CarpetaPrograma() + QStringLiteral("escaneos.db");
}

QString RegistroEscaneos::esquema() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS escaneos ("
                          " id INTEGER PRIMARY KEY,"
                          " momento TEXT NOT NULL,"
                          " codigo TEXT NOT NULL,"
                          " normalizado TEXT,"
                          " resultado TEXT NOT NULL,"
                          " articulo TEXT,"
                          " precio TEXT,"
                          " con_imagen INTEGER NOT NULL DEFAULT 0,"
                          " resolucion_ms REAL,"
                          " pintado_ms REAL)");
}

QString RegistroEscaneos::textoMomento(const QDateTime& momento) {
    return momento.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

RegistroEscaneos::RegistroEscaneos(const QString& ruta, int diasRetencion, int loteMaximo,
                                   int esperaMs)
    : mRuta(ruta)
    , mDias(diasRetencion > 0 ? diasRetencion : kDiasPorDefecto)
    , mLote(qMax(1, loteMaximo))
    , mEsperaMs(qMax(1, esperaMs)) {
    std::unique_lock bloqueo(mMutex);
    mHilo = std::thread([this] { trabajar(); });
    // The thread says whether the file opened before the first scan can be queued.
    mEscrito.wait(bloqueo, [this] { return mAbierto.load() || !mError.isEmpty(); });
}

RegistroEscaneos::~RegistroEscaneos() {
    {
        std::lock_guard bloqueo(mMutex);
        mTerminar = true;
    }
    mHayTrabajo.notify_all();
    if (mHilo.joinable())
        mHilo.join();
}

QString RegistroEscaneos::error() const {
    std::lock_guard bloqueo(mMutex);
    return mError;
}

void RegistroEscaneos::anotar(const Escaneo& escaneo) {
    if (!mAbierto)
        return;
    bool lleno = false;
    {
        std::lock_guard bloqueo(mMutex);
        mPendientes.push_back(escaneo);
        ++mAnotados;
        lleno = qsizetype(mPendientes.size()) >= mLote;
    }
    if (lleno)
        mHayTrabajo.notify_all();
}

void RegistroEscaneos::volcar() {
    if (!mAbierto)
        return;
    std::unique_lock bloqueo(mMutex);
    const qint64 hasta = mAnotados;
    mVolcarYa = true;
    mHayTrabajo.notify_all();
    mEscrito.wait(bloqueo, [&] { return mProcesados.load() >= hasta || !mAbierto.load(); });
}

void RegistroEscaneos::trabajar() {
    const QString nombre =
        QStringLiteral("escaneos-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        base.setDatabaseName(mRuta);
        base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        QString fallo;
        if (!base.open()) {
            fallo = base.lastError().text();
        } else {
            QSqlQuery q(base);
            for (const QString& sentencia :
                 {QStringLiteral("PRAGMA journal_mode=WAL"),
                  QStringLiteral("PRAGMA synchronous=FULL"), esquema(),
                  QStringLiteral("CREATE INDEX IF NOT EXISTS escaneos_momento ON "
                                 "escaneos(momento)")}) {
                if (!q.exec(sentencia)) {
                    fallo = q.lastError().text();
                    break;
                }
            }
        }
        QDate podadoEl;
        const auto podar = [&] {
            const QDate hoy = QDate::currentDate();
            if (podadoEl == hoy)
                return;
            podadoEl = hoy;
            QSqlQuery q(base);
            q.prepare(QStringLiteral("DELETE FROM escaneos WHERE momento < ?"));
            q.addBindValue(textoMomento(QDateTime(hoy.addDays(-mDias), QTime(0, 0))));
            q.exec();
        };
        {
            std::lock_guard bloqueo(mMutex);
            if (fallo.isEmpty())
                mAbierto = true;
            else
                mError = fallo;
        }
        mEscrito.notify_all();
        if (fallo.isEmpty()) {
            podar();
            QSqlQuery insertar(base);
            insertar.prepare(QStringLiteral(
                "INSERT INTO escaneos (momento, codigo, normalizado, resultado, articulo, precio,"
                " con_imagen, resolucion_ms, pintado_ms) VALUES (?,?,?,?,?,?,?,?,?)"));
            for (;;) {
                std::deque<Escaneo> lote;
                bool terminar = false;
                {
                    std::unique_lock bloqueo(mMutex);
                    mHayTrabajo.wait_for(bloqueo, std::chrono::milliseconds(mEsperaMs), [&] {
                        return mTerminar || mVolcarYa || qsizetype(mPendientes.size()) >= mLote;
                    });
                    lote.swap(mPendientes);
                    mVolcarYa = false;
                    terminar = mTerminar;
                }
                if (!lote.empty()) {
                    base.transaction();
                    for (const Escaneo& e : lote) {
                        insertar.addBindValue(textoMomento(e.momento));
                        insertar.addBindValue(e.codigo);
                        insertar.addBindValue(e.normalizado);
                        insertar.addBindValue(Escaneo::nombre(e.resultado));
                        insertar.addBindValue(e.articulo);
                        insertar.addBindValue(e.precio);
                        insertar.addBindValue(e.conImagen ? 1 : 0);
                        insertar.addBindValue(Opcional(e.resolucionMs));
                        insertar.addBindValue(Opcional(e.pintadoMs));
                        insertar.exec();
                    }
                    // A batch that cannot be committed is dropped: the record never holds
                    // the kiosk back.
                    if (base.commit())
                        mConfirmados += qint64(lote.size());
                    else
                        base.rollback();
                    mProcesados += qint64(lote.size());
                }
                mEscrito.notify_all();
                if (terminar)
                    break;
                podar();
            }
        }
        {
            std::lock_guard bloqueo(mMutex);
            mAbierto = false;
        }
        mEscrito.notify_all();
        base.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}
