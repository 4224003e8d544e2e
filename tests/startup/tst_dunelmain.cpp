/*
 * Drives the startup function Main through its refusal and success paths. Each test builds its own
 * Arranque to prepare database rows and the command line, then inspects the globals, the loaded
 * forms, the recorded message boxes and the audit rows. The checks rely on Main stopping at the
 * first failing step, so a refusal leaves the later connections and frmInicio unset.
 * ParsearLineaDeComandos is tested alone through data rows, and one test launches the built binary
 * as a separate process.
 */
#include "StartupFixture.h"

#include "core/ConsultasSql.h"
#include "platform/sys/SingleInstance.h"
#include "platform/ui/MousePointer.h"
#include "startup/AuditoriaTareas.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

using namespace zub;
using zub::test::Arranque;

// The program's start: command line, one copy per workstation user, connections, the user's
// checks, open audit runs of an earlier process, and the session's own audit row.
class tst_dunelmain final : public QObject
{
    Q_OBJECT

private:
    // The executable's name without folder or suffix, which Main's bad-arguments message embeds.
    static QString programa() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

private Q_SLOTS:
    void initTestCase() { test::carpetaDeEjecucionPropia(); }

    // The parser's result always starts with an empty element, followed by words split on runs of
    // blanks and tabs, with quotes grouping nothing, and at most limite words. For example, "a b
    // c" with limit 2 gives {"", "a", "b"}.
    void splitsTheCommandLine_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QStringList>("palabras");
        // Even empty text yields the single leading empty element.
        QTest::newRow("nothing") << QString() << 10 << QStringList{QString()};
        QTest::newRow("four words") << "ADMIN clave /base/ 1.0" << 10 << QStringList{QString(), "ADMIN", "clave", "/base/", "1.0"};
        QTest::newRow("blanks and tabs") << "  ADMIN\t\tclave   /base/ \t1.0  " << 10
                                         << QStringList{QString(), "ADMIN", "clave", "/base/", "1.0"};
        QTest::newRow("quotes mean nothing") << "u c \"/mis datos/\" v" << 10
                                             << QStringList{QString(), "u", "c", "\"/mis", "datos/\"", "v"};
        QTest::newRow("eleventh word not read") << "1 2 3 4 5 6 7 8 9 10 11 12" << 10
                                                << QStringList{QString(), "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        QTest::newRow("limit two") << "a b c" << 2 << QStringList{QString(), "a", "b"};
    }
    void splitsTheCommandLine()
    {
        QFETCH(QString, texto);
        QFETCH(int, limite);
        QFETCH(QStringList, palabras);
        QCOMPARE(ParsearLineaDeComandos(texto, limite), palabras);
    }

    void aSecondCopyIsRefused()
    {
        Arranque a;
        // This object takes the "ZUB" single-instance slot first, so the check inside Main sees
        // another copy running.
        sys::SingleInstance otraCopia(QStringLiteral("ZUB"));
        QVERIFY(!otraCopia.anotherIsRunning());
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!Main());
        const auto preguntas = ui::MessageBox::asked();
        QCOMPARE(preguntas.size(), 1);
        QCOMPARE(preguntas.first().prompt, QStringLiteral("La aplicación está activa"));
        QCOMPARE(preguntas.first().title, QStringLiteral("Aviso"));
        QCOMPARE(preguntas.first().style, int(ui::MessageBox::Critical));
        // Refused before anything connects.
        QVERIFY(!gcnPrincipal);
        QVERIFY(!ui::Form::loaded<frmInicio>());
    }

    void missingWordsEndTheStart_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::newRow("no command line") << QString();
        // Three words is too few for Main; both rows give the same message, which names the
        // executable and uses "\r" between its two lines.
        QTest::newRow("three words") << "ADMIN admin /base/";
    }
    void missingWordsEndTheStart()
    {
        QFETCH(QString, linea);
        Arranque a;
        setLineaDeComandos(linea);
        QVERIFY(!Main());
        const auto preguntas = ui::MessageBox::asked();
        QCOMPARE(preguntas.size(), 1);
        QCOMPARE(preguntas.first().prompt, QStringLiteral("Los argumentos de ") + programa()
                                               + QStringLiteral(" son incorrectos\rContactarse con el Administrador del Sistema."));
        QCOMPARE(preguntas.first().title, QStringLiteral("ERROR"));
        QVERIFY(!gcnPrincipal);
    }

    void aWrongPasswordEndsTheProgramAfterItsMessage()
    {
        Arranque a;
        // The user is given in lower case, but the message shows ADMIN, so the name is upper-cased
        // before connecting.
        a.lineaDe(QStringLiteral("admin"), QStringLiteral("otra"));
        QVERIFY(!Main());
        QCOMPARE(test::mensajesMostrados(), QStringList{QStringLiteral("El Nombre/Contraseña son Incorrectos")});
        QCOMPARE(test::preguntasSimples(),
                 QStringList{QStringLiteral("No se puede realizar la conexión con el usuario: ADMIN\rContactarse con el Administrador del Sistema.")});
        // The later connections are not attempted.
        QVERIFY(!gcnAuditoria);
        QVERIFY(!ui::Form::loaded<frmInicio>());
        // After the failure, the mouse pointer is back to the default.
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void aMissingStartParameterEndsWithItsOwnMessage()
    {
        Arranque a;
        // With the MUNICIPALIDAD parameter gone, Main shows message 48 and then message 37, in
        // that order, and stops before the main window.
        QVERIFY2(a.ejecutar(QStringLiteral("DELETE FROM owner_dunel.config WHERE nombre_parametro = 'MUNICIPALIDAD'")).isEmpty(),
                 "fixture");
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!Main());
        const QStringList mostrados = test::mensajesMostrados();
        QCOMPARE(mostrados.size(), 2);
        QCOMPARE(mostrados.at(0), a.sesion.mensaje(48));
        QCOMPARE(mostrados.at(1), a.sesion.mensaje(37));
        QVERIFY(!ui::Form::loaded<frmInicio>());
    }

    void theUserChecksRefuse_data()
    {
        QTest::addColumn<QString>("preparacion");
        QTest::addColumn<int>("mensaje");
        // Each row breaks one user check and names the message expected: no user row gives 123,
        // state 'n' in lower case gives 122, and menus that belong only to another system give
        // 124.
        QTest::newRow("not in usuarios") << "DELETE FROM owner_dunel.usuario_menu WHERE usuario = 'ADMIN';"
                                            "DELETE FROM owner_dunel.usuarios WHERE usuario = 'ADMIN'" << 123;
        QTest::newRow("state lower-case n") << "UPDATE owner_dunel.usuarios SET estado_usuario = 'n' WHERE usuario = 'ADMIN'" << 122;
        QTest::newRow("menus of other programs only") << "UPDATE owner_dunel.usuario_menu SET sistema = 'Drumal' WHERE usuario = 'ADMIN'"
                                                      << 124;
    }
    void theUserChecksRefuse()
    {
        QFETCH(QString, preparacion);
        QFETCH(int, mensaje);
        Arranque a;
        QVERIFY2(a.ejecutar(preparacion).isEmpty(), "fixture");
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!Main());
        QCOMPARE(test::mensajesMostrados(), QStringList{a.sesion.mensaje(mensaje)});
        QVERIFY(!ui::Form::loaded<frmInicio>());
    }

    void aStartOpensTheSessionRowAndTheExitClosesIt()
    {
        Arranque a;
        a.lineaDe(QStringLiteral("admin"), QStringLiteral("admin"));
        QVERIFY(Main());
        auto *inicio = ui::Form::loaded<frmInicio>();
        QVERIFY(inicio);
        QVERIFY(inicio->isVisible());
        QVERIFY(!gbEnDesarrollo);
        QCOMPARE(gsUsuario, QStringLiteral("ADMIN"));
        QCOMPARE(gsTipoUsuario, QStringLiteral("A"));
        QVERIFY(giCodUsuario > 0);
        QVERIFY(gcnPrincipal && gcnAuditoria && gcnAuxiliar);
        QVERIFY(test::mensajesMostrados().isEmpty());
        QVERIFY(!gsRowidAcceso.isEmpty());
        const QString fila = QStringLiteral("SELECT %1 FROM owner_dunel.auditoria WHERE rowid = ") + gsRowidAcceso;
        QCOMPARE(a.valor(fila.arg(QStringLiteral("sistema || '/' || tarea || '/' || usuario || '/' || estado || '/' || usr_win"))),
                 QStringLiteral("ZUB/ACCESO/ADMIN/I/") + gsUsuarioWindows);

        // Closing asks message 61; "No" keeps the session.
        frmMsgBox::setNextAnswer(7);
        // Unload returns false while the session stays, and the row is still 'I'.
        QVERIFY(!inicio->Unload());
        QCOMPARE(a.valor(fila.arg(QStringLiteral("estado"))), QStringLiteral("I"));

        frmMsgBox::setNextAnswer(6);
        // The Ok answer is ready for the box that reports no main program window, which the exit
        // shows after the Yes.
        ui::MessageBox::setNextAnswer(ui::MessageBox::Ok);
        QVERIFY(inicio->Unload());
        // Once closed, the row is 'N', its four counts are concatenated as "0000", and salida is
        // set.
        QCOMPARE(a.valor(fila.arg(QStringLiteral("estado || '/' || altas || modis || bajas || impres || '/' || (salida IS NOT NULL)"))),
                 QStringLiteral("N/0000/true"));
        // No window of the family's main program here: the exit says so.
        QCOMPARE(test::preguntasSimples(), QStringList{QStringLiteral("El sistema principal se cancelo")});
        QCOMPARE(ui::MessageBox::asked().first().title, QStringLiteral("Error"));
    }

    void runsLeftOpenByAnEarlierProcessEndAbnormal()
    {
        Arranque a;
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(Main());
        const QString anterior = gsRowidAcceso;
        // A run of another desktop account of the same user stays as it is.
        gsUsuarioWindows = QStringLiteral("otra_cuenta");
        const QString deOtraCuenta = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), QStringLiteral("USUARIOS"), gsUsuario);
        QVERIFY(!deOtraCuenta.isEmpty());

        // The process ends without its exit: window and connections simply go.
        test::descargarFormularios();
        LiberarInstancia();
        gcnPrincipal.reset();
        gcnAuditoria.reset();
        gcnAuxiliar.reset();

        // The expectations hold only if this second Main closes runs by the workstation's own
        // account rather than the otra_cuenta left in gsUsuarioWindows: the earlier row becomes
        // 'A', the other account's row stays 'I', and a new 'I' row is opened.
        QVERIFY(Main());
        const QString estado = QStringLiteral("SELECT estado FROM owner_dunel.auditoria WHERE rowid = ");
        QCOMPARE(a.valor(estado + anterior), QStringLiteral("A"));
        QCOMPARE(a.valor(estado + deOtraCuenta), QStringLiteral("I"));
        QCOMPARE(a.valor(estado + gsRowidAcceso), QStringLiteral("I"));
    }

    void anotherSessionOnThisWorkstationIsEndedAtStart()
    {
        Arranque a;
        // A second database session registered under this workstation's name. Main reports it in
        // one frmMsgBox, answered by the 6 set below, and ends it, so its pid disappears from
        // pg_stat_activity while start-up still reaches frmInicio.
        test::OtraSesion otra(QStringLiteral("ADMIN"), QStringLiteral("admin"), sys::workstationName());
        QVERIFY2(otra.abierta(), qPrintable(otra.error()));
        frmMsgBox::setNextAnswer(6);
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(Main());
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QVERIFY(frmMsgBox::mostrados().first().mensaje.contains(QStringLiteral("Programa [zubotra]")));
        QCOMPARE(a.valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(otra.pid())), QStringLiteral("0"));
        QVERIFY(ui::Form::loaded<frmInicio>());
    }

    void theProgramItselfEndsOnBadArguments()
    {
        // The real program, offscreen: nobody answers its box, and it ends with a failure status.
        QProcess zub;
        // Two words are too few. The offscreen platform lets the box appear with no display, and
        // the run must end normally with exit code 1 and the argument message on standard error.
        zub.setProgram(qEnvironmentVariable("ZUB_BINARY_DIR") + QStringLiteral("/zub"));
        zub.setArguments({QStringLiteral("ADMIN"), QStringLiteral("admin")});
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        zub.setProcessEnvironment(entorno);
        zub.start();
        QVERIFY(zub.waitForFinished(30000));
        QCOMPARE(zub.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zub.exitCode(), 1);
        QVERIFY(QString::fromUtf8(zub.readAllStandardError()).contains(QStringLiteral("Los argumentos de zub son incorrectos")));
    }

    void anApostropheInTheUserNameReachesTheDatabaseIntact()
    {
        Arranque a;
        QVERIFY(ConectarBaseDeDatos(gcnPrincipal, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        // Message 123 is the "no such user" answer, which can only come back if the quoted name
        // formed a valid statement.
        QVERIFY(!ValidarUsuarioSistema(QStringLiteral("O'BRIEN"), QStringLiteral("ZUB")));
        // The statement ran and found no such user (not a syntax error).
        QCOMPARE(test::mensajesMostrados(), QStringList{a.sesion.mensaje(123)});
    }
};

QTEST_MAIN(tst_dunelmain)
#include "tst_dunelmain.moc"
