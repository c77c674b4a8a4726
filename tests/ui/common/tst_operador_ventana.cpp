#include "support/core/EscanerTeclado.h"
#include "support/ui/PruebaVentanas.h"
#include "support/ui/RespuestaModal.h"
#include "ui/common/OperadorVentana.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a shown box looked like, captured while it was open.
struct CajaVista {
    QString titulo;
    QString texto;
    QStringList botones;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QString porDefecto;
};

CajaVista ver(QWidget* ventana) {
    auto* caja = qobject_cast<QMessageBox*>(ventana);
    CajaVista vista;
    if (!caja)
        return vista;
    vista.titulo = caja->windowTitle();
    vista.texto = caja->text();
    vista.icono = caja->icon();
    // Buttons in the order the box lays them out, as a person reads them.
    QList<QAbstractButton*> botones = caja->buttons();
    std::sort(botones.begin(), botones.end(), [](auto* a, auto* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (QAbstractButton* boton : botones)
        vista.botones << boton->text();
    if (caja->defaultButton())
        vista.porDefecto = caja->defaultButton()->text();
    return vista;
}

QAbstractButton* botonConTexto(QWidget* ventana, const QString& texto) {
    auto* caja = qobject_cast<QMessageBox*>(ventana);
    const QList<QAbstractButton*> botones = caja ? caja->buttons() : QList<QAbstractButton*>();
    for (QAbstractButton* boton : botones) {
        if (boton->text() == texto)
            return boton;
    }
    return nullptr;
}

// A program folder whose workstation file has every box answer itself after one second;
// the program's folder while it lives.
class ProgramaQueRespondeSolo {
public:
    ProgramaQueRespondeSolo() {
        QFile ini(mCarpeta.filePath("cn000pr.ini"));
        mValido = ini.open(QIODevice::WriteOnly) &&
                  ini.write("[Verificador]\r\nRespuestaAutomatica=1\r\n") > 0;
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
    }
    ~ProgramaQueRespondeSolo() { qunsetenv("VERIFICADOR_CARPETA"); }
    bool valido() const { return mValido; }

private:
    QTemporaryDir mCarpeta;
    bool mValido = false;
};

} // namespace

class TstOperadorVentana : public QObject {
    Q_OBJECT

private slots:
    // Every button of every style answers its own code.
    void botonesYRespuestas_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QStringList>("botones");
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("pulsar");
        QTest::addColumn<int>("respuesta");

        const QStringList aceptar{"Aceptar"};
        const QStringList aceptarCancelar{"Aceptar", "Cancelar"};
        const QStringList ari{"&Anular", "&Reintentar", "&Omitir"};
        const QStringList siNoCancelar{"&Sí", "&No", "Cancelar"};
        const QStringList siNo{"&Sí", "&No"};
        const QStringList reintentarCancelar{"&Reintentar", "Cancelar"};
        const int critico = QMessageBox::Critical, pregunta = QMessageBox::Question,
                  exclamacion = QMessageBox::Warning, informacion = QMessageBox::Information,
                  ninguno = QMessageBox::NoIcon;

        QTest::newRow("0 aceptar") << 0 << aceptar << ninguno << "Aceptar" << 1;
        QTest::newRow("64 aceptar") << 64 << aceptar << informacion << "Aceptar" << 1;
        QTest::newRow("1 aceptar") << 1 + 32 << aceptarCancelar << pregunta << "Aceptar" << 1;
        QTest::newRow("1 cancelar") << 1 + 32 << aceptarCancelar << pregunta << "Cancelar" << 2;
        QTest::newRow("2 anular") << 2 + 16 << ari << critico << "&Anular" << 3;
        QTest::newRow("2 reintentar") << 2 + 16 << ari << critico << "&Reintentar" << 4;
        QTest::newRow("2 omitir") << 2 + 48 << ari << exclamacion << "&Omitir" << 5;
        QTest::newRow("3 si") << 3 + 32 << siNoCancelar << pregunta << "&Sí" << 6;
        QTest::newRow("3 no") << 3 + 32 << siNoCancelar << pregunta << "&No" << 7;
        QTest::newRow("3 cancelar") << 3 + 48 << siNoCancelar << exclamacion << "Cancelar" << 2;
        QTest::newRow("4 si") << 4 + 16 << siNo << critico << "&Sí" << 6;
        QTest::newRow("4 no") << 4 + 16 << siNo << critico << "&No" << 7;
        QTest::newRow("5 reintentar")
            << 5 + 64 << reintentarCancelar << informacion << "&Reintentar" << 4;
        QTest::newRow("5 cancelar") << 5 << reintentarCancelar << ninguno << "Cancelar" << 2;
    }
    void botonesYRespuestas() {
        QFETCH(int, estilo);
        QFETCH(QStringList, botones);
        QFETCH(int, icono);
        QFETCH(QString, pulsar);
        QFETCH(int, respuesta);

        CajaVista vista;
        alAbrirseModal([&](QWidget* ventana) {
            vista = ver(ventana);
            QAbstractButton* boton = botonConTexto(ventana, pulsar);
            if (boton)
                QTest::mouseClick(boton, Qt::LeftButton);
            else
                ventana->close();
        });
        OperadorVentana operadorVentana;
        const int obtenida = operadorVentana.mostrarMensaje(QStringLiteral("¿Seguimos?"), estilo,
                                                            QStringLiteral("Atencion"));
        QCOMPARE(vista.titulo, QStringLiteral("Atencion"));
        QCOMPARE(vista.texto, QStringLiteral("¿Seguimos?"));
        QCOMPARE(vista.botones, botones);
        QCOMPARE(int(vista.icono), icono);
        QCOMPARE(obtenida, respuesta);
    }

    // Closing the box's window gives Cancel where there is one, else the cautious answer.
    void cierre_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("aceptar") << 0 << 1;
        QTest::newRow("aceptar cancelar") << 1 << 2;
        QTest::newRow("anular reintentar omitir") << 2 << 3;
        QTest::newRow("si no cancelar") << 3 << 2;
        QTest::newRow("si no") << 4 << 7;
        QTest::newRow("reintentar cancelar") << 5 << 2;
    }
    void cierre() {
        QFETCH(int, estilo);
        QFETCH(int, respuesta);
        alAbrirseModal([](QWidget* ventana) { ventana->close(); });
        OperadorVentana operadorVentana;
        QCOMPARE(operadorVentana.mostrarMensaje(QStringLiteral("x"), estilo, QString()), respuesta);
        QVERIFY(!operadorVentana.sinRespuesta());
    }

    // Style bits 256 and 512 make the second or third button the default one; Enter does not
    // press it (no key answers), a click does.
    void botonPorDefecto_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("porDefecto");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("primero") << 2 << "&Anular" << 3;
        QTest::newRow("segundo") << 3 + 256 << "&No" << 7;
        QTest::newRow("tercero") << 2 + 512 << "&Omitir" << 5;
        QTest::newRow("fuera de rango") << 4 + 512 << "&Sí" << 6;
    }
    void botonPorDefecto() {
        QFETCH(int, estilo);
        QFETCH(QString, porDefecto);
        QFETCH(int, respuesta);
        CajaVista vista;
        bool abiertaTrasEnter = false;
        alAbrirseModal([&](QWidget* ventana) {
            vista = ver(ventana);
            QTest::keyClick(ventana, Qt::Key_Return);
            QTest::keyClick(ventana, Qt::Key_Escape);
            abiertaTrasEnter = ventana->isVisible();
            QTest::mouseClick(qobject_cast<QMessageBox*>(ventana)->defaultButton(), Qt::LeftButton);
        });
        OperadorVentana operadorVentana;
        QCOMPARE(operadorVentana.mostrarMensaje(QStringLiteral("x"), estilo, QString()), respuesta);
        QCOMPARE(vista.porDefecto, porDefecto);
        QVERIFY(abiertaTrasEnter);
    }

    // A scanner typing into the box: codes with the buttons' letters, Enter, Esc and Space, at
    // its real pace through the window system's road (shortcuts first). Nothing answers; every
    // key goes, in order, to the keys' destination (the kiosk's buffer). Nobody clicking, the
    // box answers itself after RespuestaAutomatica seconds with the answer that keeps the
    // kiosk working, and says so.
    void tecladoNoResponde_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("si no") << 4 + 16 << "N\rn\rNo\r7799584910432N" << int(Operador::Si);
        QTest::newRow("si no cancelar") << 3 + 32 + 256
                                        << "N\x1b"
                                           "C\rS"
                                        << int(Operador::Si);
        QTest::newRow("anular reintentar omitir")
            << 2 + 16 << "A\rR\rO\x1b 7790000000017" << int(Operador::Reintentar);
        QTest::newRow("reintentar cancelar") << 5 << "C\x1b\rR" << int(Operador::Reintentar);
        QTest::newRow("aceptar cancelar") << 1 << "C\x1b\r" << int(Operador::Aceptar);
        QTest::newRow("aceptar") << 0 << "A\r\x1b" << int(Operador::Aceptar);
    }
    void tecladoNoResponde() {
        QFETCH(int, estilo);
        QFETCH(QString, teclas);
        QFETCH(int, respuesta);
        const ProgramaQueRespondeSolo programa;
        QVERIFY(programa.valido());

        OperadorVentana operadorVentana;
        QString recibidas;
        operadorVentana.setDestinoTeclas([&](QKeyEvent* evento) { recibidas += evento->text(); });
        QStringList solas;
        operadorVentana.setAlResponderSolo([&](const QString& titulo, int dada) {
            solas << titulo + " " + QString::number(dada);
        });
        // Keys typed before the box showed, then one code typed into it.
        EscanerTeclado escaner(7);
        escaner.setPausaMaxima(0);
        bool abiertaTrasTeclas = false;
        alAbrirseModal([&](QWidget* caja) {
            escaner.Escanear({teclas});
            // Every key sent reached the box, which is still up.
            QTRY_VERIFY(escaner.terminado());
            QTRY_COMPARE(recibidas.size(), teclas.size() + 1);
            abiertaTrasTeclas = caja->isVisible();
        });
        const int dada = operadorVentana.mostrarMensaje(QStringLiteral("¿Seguimos?"), estilo,
                                                        QStringLiteral("Atencion"));
        QVERIFY(abiertaTrasTeclas);
        QCOMPARE(dada, respuesta);
        QVERIFY(operadorVentana.sinRespuesta());
        QCOMPARE(solas, QStringList{"Atencion " + QString::number(respuesta)});
        // Every key with a text reached the destination in order; Esc carries its own.
        QString esperadas = teclas + "\r";
        QCOMPARE(recibidas, esperadas);
    }

    // On a touch monitor the shopper stands in front of the box: a tap on "No" (which would
    // close the kiosk) answers nothing, and the box answers itself as it does unattended; a
    // real mouse still answers.
    void toquesNoResponden() {
        const ProgramaQueRespondeSolo programa;
        QVERIFY(programa.valido());
        static QPointingDevice* const pantalla = QTest::createTouchDevice();
        const int siNo = int(Operador::SiNo) + int(Operador::Pregunta);
        const QString texto = QStringLiteral("Elija NO para cerrar la aplicacion");

        OperadorVentana operadorVentana;
        bool seguiaAbierta = false;
        alAbrirseModal([&](QWidget* caja) {
            QAbstractButton* no = botonConTexto(caja, "&No");
            QVERIFY(no);
            const QPoint centro = no->mapTo(caja, no->rect().center());
            QTest::touchEvent(caja, pantalla).press(0, centro);
            QTest::touchEvent(caja, pantalla).release(0, centro);
            QTest::qWait(200);
            seguiaAbierta = caja->isVisible();
        });
        const int tocada = operadorVentana.mostrarMensaje(texto, siNo, QStringLiteral("Conexion"));
        QVERIFY(seguiaAbierta);
        QVERIFY(operadorVentana.sinRespuesta());
        QVERIFY(tocada != int(Operador::No));

        alAbrirseModal(
            [&](QWidget* caja) { QTest::mouseClick(botonConTexto(caja, "&No"), Qt::LeftButton); });
        QCOMPARE(operadorVentana.mostrarMensaje(texto, siNo, QStringLiteral("Conexion")),
                 int(Operador::No));
    }

    // Nobody answering, a failed step is tried again once; the same box right after that Retry
    // gives the routine up (Abort), never Ignore, which would go on as if the step had run.
    // Another box, or the one after the Abort, starts with Retry again.
    void reintentoAutomaticoUnaVez() {
        const ProgramaQueRespondeSolo programa;
        QVERIFY(programa.valido());
        OperadorVentana operadorVentana;
        const int ari = int(Operador::AbortarReintentarIgnorar) + int(Operador::Critico);
        const auto caja = [&](const char* texto) {
            return operadorVentana.mostrarMensaje(QString::fromUtf8(texto), ari,
                                                  QStringLiteral("Cfg"));
        };
        QList<int> dadas;
        for (const char* texto : {"bloqueo", "bloqueo", "bloqueo", "otro", "bloqueo"})
            dadas << caja(texto);
        const QList<int> esperadas{Operador::Reintentar, Operador::Abortar, Operador::Reintentar,
                                   Operador::Reintentar, Operador::Reintentar};
        QCOMPARE(dadas, esperadas);
        QVERIFY(operadorVentana.sinRespuesta());
    }

    // Keys typed across a box's life are never lost nor reordered: before it they reach the
    // window under it; while it is up, the keys' destination; once it has answered itself, the
    // window again, which has the focus back.
    void teclasAlrededorDeLaCaja() {
        const ProgramaQueRespondeSolo programa;
        QVERIFY(programa.valido());
        QLineEdit ventana;
        ventana.show();
        ventana.activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow() == ventana.windowHandle());
        OperadorVentana operadorVentana;
        QString bajoLaCaja;
        operadorVentana.setDestinoTeclas([&](QKeyEvent* evento) { bajoLaCaja += evento->text(); });
        QStringList codigos;
        for (qint64 i = 0; i < 80; ++i)
            codigos << QString::number(7790000000000 + i * 7919);
        EscanerTeclado escaner(11);
        escaner.setPausaMaxima(40);
        escaner.Escanear(codigos);
        QTRY_VERIFY(!ventana.text().isEmpty());
        QString antes;
        alAbrirseModal([&](QWidget*) { antes = ventana.text(); });
        QCOMPARE(operadorVentana.mostrarMensaje(QStringLiteral("x"), 4, QStringLiteral("t")),
                 int(Operador::Si));
        QTRY_VERIFY_WITH_TIMEOUT(escaner.terminado(), 60000);
        const QString todo = codigos.join(QString());
        const auto recibidos = [&] {
            return ventana.text().size() + bajoLaCaja.size() - bajoLaCaja.count(QLatin1Char('\r'));
        };
        QTRY_COMPARE_WITH_TIMEOUT(recibidos(), todo.size(), 3000);
        QVERIFY(!bajoLaCaja.isEmpty());
        QVERIFY(ventana.text().size() > antes.size());
        QString sinEnter = bajoLaCaja;
        sinEnter.remove(QLatin1Char('\r'));
        QCOMPARE(antes + sinEnter + ventana.text().mid(antes.size()), todo);
    }

    // Line ends of every kind break the line; outside text is never taken as markup.
    void textoPlano() {
        CajaVista vista;
        Qt::TextFormat formato = Qt::AutoText;
        alAbrirseModal([&](QWidget* ventana) {
            vista = ver(ventana);
            formato = qobject_cast<QMessageBox*>(ventana)->textFormat();
            ventana->close();
        });
        OperadorVentana operadorVentana;
        instalarOperador(&operadorVentana);
        const int obtenida = operador().mostrarMensaje(
            QStringLiteral("<b>uno</b>\rdos\r\ntres\ncuatro"), 16, QStringLiteral("Error"));
        instalarOperador(nullptr);
        QCOMPARE(obtenida, 1);
        QCOMPARE(vista.texto, QStringLiteral("<b>uno</b>\ndos\ntres\ncuatro"));
        QCOMPARE(formato, Qt::PlainText);
    }
};

PRUEBA_CON_VENTANAS(TstOperadorVentana)
#include "tst_operador_ventana.moc"
