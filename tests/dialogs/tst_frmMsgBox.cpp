/*
 * Exercises the program's message box by filling its public fields the way the message procedures
 * do, loading it with Cargar and showing it modally with an answer queued through
 * frmMsgBox::setNextAnswer. A hook set with setAlMostrar runs while the box is on screen, so a
 * test can grab pictures, read geometry or click controls before the box returns the queued
 * answer. After each show, frmMsgBox::mostrados() holds a record of what was displayed, such as
 * buttons, default button, title and detail flag. ui::MessageBox::asked() collects the separate
 * warnings raised for bad definitions, and init clears answers, records and hook before every
 * test.
 */
#include "core/Globales.h"
#include "core/Mensajes.h"
#include "dialogs/frmMsgBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QtTest>

using namespace zub;

namespace {

// Builds the screenshot folder under the directory named by ZUB_BINARY_DIR; mkpath on a folder
// that already exists is not an error, so every capture can call this.
QString carpetaCapturas()
{
    const QString path = QString::fromLocal8Bit(qgetenv("ZUB_BINARY_DIR")) + QStringLiteral("/screenshots");
    QDir().mkpath(path);
    return path;
}

// One box definition as a test fills it; the defaults give a confirmation text, button set 0,
// default code 0, icon 32, no row captions and a hidden detail link.
struct Caja
{
    QString mensaje = QStringLiteral("¿Confirma la eliminación del registro actual?");
    QString titulo = QStringLiteral("Confirmación");
    qint16 botones = 0;
    qint16 defecto = 0;
    qint16 icono = 32;
    // Comma-separated captions that replace the standard button texts, as
    // captionsOfTheRowReplaceTheStandardOnes shows with "Grabar,Descartar".
    QString captions;
    bool detalle = false;
};

// Shows a box the way the message procedures do and returns its result.
qint16 mostrar(const Caja &c)
{
    // QPointer becomes null if the box is destroyed while modal, so the guarded Unload below is
    // skipped instead of touching a deleted object.
    QPointer<frmMsgBox> caja = new frmMsgBox;
    caja->Mensaje = c.mensaje;
    caja->titulo = c.titulo;
    caja->TipoBotones = c.botones;
    caja->DefaultBotones = c.defecto;
    caja->TipoMensaje = c.icono;
    caja->TextoBotones = c.captions;
    caja->Cargar();
    // The detail link's visibility is set after Cargar and before the modal show.
    caja->LabelDetalle->setVisible(c.detalle);
    const qint16 r = caja->MostrarModal();
    if (caja)
        caja->Unload();
    return r;
}

} // namespace

// The program's message box: its button sets and their results, the default button, Esc, the
// captions of a message row, the detail link and the layout that follows the text.
class tst_frmMsgBox final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function; clearing the answers also resets the record of shown boxes,
    // which is why buttonSets can expect exactly one record per show in each row.
    void init()
    {
        frmMsgBox::clearAnswers();
        frmMsgBox::setAlMostrar(nullptr);
        ui::MessageBox::clearAnswers();
    }

    // Each row gives the button set, the default code, the captions expected, the result of each
    // button in order, the caption of the default button, the result Esc gives and the icon.
    // Example: set 3 with default 256 shows Si, No and Cancelar answering 6, 7 and 2, marks "No"
    // as default, and Esc yields 2.
    void buttonSets_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<int>("defecto");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("resultados");
        QTest::addColumn<QString>("botonDefecto");
        QTest::addColumn<int>("esc");
        QTest::addColumn<int>("icono");

        QTest::newRow("0 Aceptar") << 0 << 0 << QStringList{"Aceptar"} << QList<int>{1} << "Aceptar" << 1 << 64;
        QTest::newRow("1 Aceptar Cancelar") << 1 << 0 << QStringList{"Aceptar", "Cancelar"} << QList<int>{1, 2}
                                            << "Aceptar" << 2 << 48;
        QTest::newRow("2 Abortar Reintentar Ignorar") << 2 << 512 << QStringList{"Abortar", "Reintentar", "Ignorar"}
                                                      << QList<int>{3, 4, 5} << "Ignorar" << 5 << 16;
        QTest::newRow("3 Si No Cancelar") << 3 << 256 << QStringList{"Si", "No", "Cancelar"} << QList<int>{6, 7, 2}
                                          << "No" << 2 << 32;
        QTest::newRow("4 Si No") << 4 << 256 << QStringList{"Si", "No"} << QList<int>{6, 7} << "No" << 7 << 32;
        // Default code 768 with only two buttons raises no warning here and leaves the first
        // button as default.
        QTest::newRow("5 Reintentar Cancelar, default 768") << 5 << 768 << QStringList{"Reintentar", "Cancelar"}
                                                            << QList<int>{4, 2} << "Reintentar" << 2 << 48;
    }
    void buttonSets()
    {
        QFETCH(int, botones);
        QFETCH(int, defecto);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, resultados);
        QFETCH(QString, botonDefecto);
        QFETCH(int, esc);
        QFETCH(int, icono);

        Caja c;
        c.botones = qint16(botones);
        c.defecto = qint16(defecto);
        c.icono = qint16(icono);
        // Each button answers its own result.
        for (int r : resultados) {
            frmMsgBox::setNextAnswer(r);
            QCOMPARE(int(mostrar(c)), r);
        }
        // Esc answers the last button shown; the picture of this set is taken meanwhile.
        QPixmap captura;
        int izquierdaSegundo = -1;
        // Runs while the Esc box is on screen, keeping its picture and the left edge of
        // CmdGenerico[2] in twips.
        frmMsgBox::setAlMostrar([&](frmMsgBox &caja) {
            captura = caja.grab();
            izquierdaSegundo = ui::geometryTwips(caja.CmdGenerico[2]).left;
        });
        // Answer 0 takes the Esc path: the result must equal the row's esc value, for example 7
        // for the Si/No set.
        frmMsgBox::setNextAnswer(0);
        QCOMPARE(int(mostrar(c)), esc);
        QVERIFY(!captura.isNull());
        QVERIFY(captura.save(carpetaCapturas() + QStringLiteral("/frmMsgBox_botones_%1.png").arg(botones)));
        // Set 4 stands 500 twips left of the design places; the others stay.
        const int esperada = botones == 4 ? 1584 - 500 : 1584;
        // The tolerance is under 15 twips either way, so set 4 accepts 1070 to 1098 around 1084.
        QVERIFY2(qAbs(izquierdaSegundo - esperada) < 15, qPrintable(QString::number(izquierdaSegundo)));

        const auto vistos = frmMsgBox::mostrados();
        // One record per button plus the Esc show.
        QCOMPARE(vistos.size(), resultados.size() + 1);
        QCOMPARE(vistos.last().botones, captions);
        QCOMPARE(vistos.last().botonDefecto, botonDefecto);
        QCOMPARE(vistos.last().titulo, QStringLiteral("Confirmación"));
        // A valid definition raises no separate warning.
        QVERIFY(ui::MessageBox::asked().isEmpty());
    }

    void captionsOfTheRowReplaceTheStandardOnes()
    {
        // A single caption replaces "Aceptar" of set 0; for set 4 queuing 7 picks the second
        // button, now captioned "Descartar".
        Caja c;
        c.captions = QStringLiteral("Continuar");
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(mostrar(c)), 1);
        QCOMPARE(frmMsgBox::mostrados().last().botones, QStringList{"Continuar"});

        c.botones = 4;
        c.captions = QStringLiteral("Grabar,Descartar");
        frmMsgBox::setNextAnswer(7);
        QCOMPARE(int(mostrar(c)), 7);
        QCOMPARE(frmMsgBox::mostrados().last().botones, (QStringList{"Grabar", "Descartar"}));
    }

    // Each row gives a bad set or default, the warning text expected and what Esc returns: unknown
    // set 7 returns 0, unknown default 100 on set 1 returns 2, and default 512 on single-button
    // set 0 returns 1.
    void definitionErrorsAreReported_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<int>("defecto");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("esc");
        QTest::newRow("unknown set") << 7 << 0 << "Error en la definición del Error en la Tabla ERROR_DB" << 0;
        QTest::newRow("unknown default") << 1 << 100 << "Error en el default de Boton para este Error de tabla ERROR_VB" << 2;
        QTest::newRow("default beyond the set") << 0 << 512 << "Error en el default de Boton para este Error de tabla ERROR_VB" << 1;
    }
    void definitionErrorsAreReported()
    {
        QFETCH(int, botones);
        QFETCH(int, defecto);
        QFETCH(QString, aviso);
        QFETCH(int, esc);
        Caja c;
        c.botones = qint16(botones);
        c.defecto = qint16(defecto);
        frmMsgBox::setNextAnswer(0);
        QCOMPARE(int(mostrar(c)), esc);
        // The warning is shown through ui::MessageBox before the box itself, and is recorded
        // there, not in mostrados.
        QVERIFY(!ui::MessageBox::asked().isEmpty());
        QCOMPARE(ui::MessageBox::asked().first().prompt, aviso);
    }

    void detailLinkSwapsTheTextAndTheWindowFollows()
    {
        // Global detail text that the link swaps in for the message.
        gsDetalleErrorSql = QStringLiteral("ORA-01400: cannot insert NULL into (\"OWNER_DUNEL\".\"USUARIOS\".\"NOMBRE\") "
                                           "null value in column \"nombre\" of relation \"usuarios\" violates not-null constraint");
        Caja c;
        c.mensaje = QStringLiteral("Falta un dato obligatorio.");
        c.icono = 16;
        c.detalle = true;
        QStringList textos;
        QStringList enlaces;
        QList<int> alturas;
        // Samples text, link caption and height three times: on showing, after the first click and
        // after the second.
        frmMsgBox::setAlMostrar([&](frmMsgBox &caja) {
            auto estado = [&] {
                textos << caja.TextoMensaje->text();
                enlaces << caja.LabelDetalle->text();
                alturas << caja.height();
            };
            estado();
            caja.grab().save(carpetaCapturas() + QStringLiteral("/frmMsgBox_detalle.png"));
            QTest::mouseClick(caja.LabelDetalle, Qt::LeftButton);
            estado();
            caja.grab().save(carpetaCapturas() + QStringLiteral("/frmMsgBox_detalle_abierto.png"));
            QTest::mouseClick(caja.LabelDetalle, Qt::LeftButton);
            estado();
        });
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(mostrar(c)), 1);
        QVERIFY(frmMsgBox::mostrados().last().detalle);
        QCOMPARE(textos, (QStringList{c.mensaje, gsDetalleErrorSql, c.mensaje}));
        QCOMPARE(enlaces, (QStringList{"Detalle", "Mensaje original", "Detalle"}));
        // Opening the detail grows the window and closing it returns to the exact first height.
        QVERIFY(alturas.at(1) > alturas.at(0));
        QCOMPARE(alturas.at(2), alturas.at(0));
        QVERIFY(QFile::exists(carpetaCapturas() + QStringLiteral("/frmMsgBox_detalle_abierto.png")));
    }

    void longAndSeveralLineTextsGrowTheWindow()
    {
        QList<int> alturas;
        QList<int> anchos;
        QString tooltip;
        frmMsgBox::setAlMostrar([&](frmMsgBox &caja) {
            alturas << caja.height();
            // Width in twips; the short text stays below 2800 and the long one at most 2815, so
            // long text wraps and grows the height instead of the width.
            anchos << ui::pixelsToTwips(caja.TextoMensaje->width());
            tooltip = caja.TextoMensaje->toolTip();
        });
        Caja c;
        c.mensaje = QStringLiteral("Corto.");
        mostrar(c);
        c.mensaje = QStringLiteral("Un texto largo sin saltos de línea que no entra en el ancho del cuadro y por eso "
                                   "se corta en varias líneas, haciendo crecer la ventana hacia abajo.");
        mostrar(c);
        // Lines separated by CR LF; the tooltip shows them on one line with two spaces where each
        // pair stood.
        c.mensaje = QStringLiteral("Uno\r\nDos\r\nTres\r\nCuatro");
        mostrar(c);
        QVERIFY(anchos.at(0) < 2800);
        QVERIFY(anchos.at(1) <= 2800 + 15);
        QVERIFY(alturas.at(1) > alturas.at(0));
        QVERIFY(alturas.at(2) > alturas.at(0));
        QCOMPARE(tooltip, QStringLiteral("Uno  Dos  Tres  Cuatro"));
        // Three CR LF breaks give 4 lines, and an empty text gives 0.
        QCOMPARE(frmMsgBox::CantidadDeLineas(c.mensaje), qint16(4));
        QCOMPARE(frmMsgBox::CantidadDeLineas(QString()), qint16(0));
    }

    // MostrarMensajeSimple shows one "&Aceptar" button, keeps its text in gsUltimoMensaje and
    // leaves the pointer as it found it.
    void plainMessagesAndThePointer()
    {
        ui::setMousePointer(ui::PointerHourglass);
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(MostrarMensajeSimple(QStringLiteral("No se puede establecer los parametros de la base"),
                                          QStringLiteral("ERROR"), 16)),
                 1);
        auto visto = frmMsgBox::mostrados().last();
        QCOMPARE(visto.botones, QStringList{"&Aceptar"});
        QCOMPARE(visto.titulo, QStringLiteral("ERROR"));
        QCOMPARE(gsUltimoMensaje, QStringLiteral("No se puede establecer los parametros de la base"));
        // The box showed the arrow and gave the hourglass back.
        QCOMPARE(ui::mousePointer(), int(ui::PointerHourglass));
        ui::setMousePointer(ui::PointerDefault);

        frmMsgBox::setNextAnswer(1);
        MostrarAdvertencia(QStringLiteral("Cuidado"), QStringLiteral("Aviso"));
        // MostrarAdvertencia shows its box with message type 48.
        QCOMPARE(int(frmMsgBox::mostrados().last().tipoMensaje), 48);
    }
};

QTEST_MAIN(tst_frmMsgBox)
#include "tst_frmMsgBox.moc"
