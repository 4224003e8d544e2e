/*
 * Tests the start-up check for other open sessions of the same user against a live per-test
 * database. OtraSesion opens a second connection as that user under a chosen workstation name, and
 * VerificarSesionDuplicada is called with a scripted reply to its prompt. vive then asks
 * pg_stat_activity whether the other backend survived. A true return refuses the start; false lets
 * it go on, either because no other session exists or because the other one was ended.
 */
#include "StartupFixture.h"

#include "core/Conexion.h"
#include "startup/SesionesUsuario.h"

#include <QtTest>


using namespace zub;
using zub::test::OtraSesion;
using zub::test::Sesion;

namespace {

// Returned as text: "1" while the backend lives, "0" once it has ended.
QString vive(const Sesion &s, int pid)
{
    return s.db.valueAsSuperuser(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid));
}

// Message texts only, in the order shown, for size and content checks.
QStringList mostrados()
{
    QStringList textos;
    for (const auto &m : frmMsgBox::mostrados())
        textos << m.mensaje;
    return textos;
}

} // namespace

// Other open sessions of the user at start-up, and ending them through the verifier account.
class tst_sesiones final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A plain process id is excluded by inequality; one with a thread part after ':' is excluded
    // by its process prefix, so every thread of process 1234 matches.
    void excludesTheProgramsOwnProcess_data()
    {
        QTest::addColumn<QString>("proceso");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("process") << "1234" << " nro_proceso <> '1234'";
        QTest::newRow("process and thread") << "1234:5678" << " not nro_proceso like '1234:%'";
    }
    void excludesTheProgramsOwnProcess()
    {
        QFETCH(QString, proceso);
        QFETCH(QString, condicion);
        QCOMPARE(CondicionExcluirSesionPropia(proceso), condicion);
    }

    void buildsTheRefusalText_data()
    {
        QTest::addColumn<QVariant>("so");
        QTest::addColumn<QVariant>("terminal");
        QTest::addColumn<QVariant>("programa");
        QTest::addColumn<QString>("texto");
        // A QVariant typed as QString but holding no value, as a null column reads.
        const QVariant nulo(QMetaType::fromType<QString>());
        QTest::newRow("all known") << QVariant("juan") << QVariant("PC1") << QVariant("zub")
                                   << "ADMIN se encuentra conectado:\r     Usuario Windows [juan].\r     Terminal [PC1].\r     Programa [zub].";
        QTest::newRow("no terminal") << QVariant("juan") << nulo << QVariant("zub")
                                     << "ADMIN se encuentra conectado:\r].\r     Programa [zub].";
        QTest::newRow("no program") << QVariant("juan") << QVariant("PC1") << nulo
                                    << "ADMIN se encuentra conectado:\r     Usuario Windows [juan].\r     Terminal [PC1].\r].";
    }
    void buildsTheRefusalText()
    {
        QFETCH(QVariant, so);
        QFETCH(QVariant, terminal);
        QFETCH(QVariant, programa);
        QFETCH(QString, texto);
        QCOMPARE(TextoSesionConectada(QStringLiteral("ADMIN"), so, terminal, programa), texto);
    }

    // With only this program's own session the check returns false and shows nothing; the count
    // function is true for ADMIN and false for OPERADOR, who has no open session.
    void noOtherSessionLetsTheStartGoOn()
    {
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(!VerificarSesionDuplicada(QStringLiteral("ADMIN")));
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        QVERIFY(GetCantidadSesionesUsuario(QStringLiteral("ADMIN")));
        QVERIFY(!GetCantidadSesionesUsuario(QStringLiteral("OPERADOR")));
    }

    void aSessionOnAnotherWorkstationRefusesTheStart()
    {
        Sesion s;
        QVERIFY(s.conectado);
        // A session under another workstation name is not ended from here: the start is refused
        // after one message listing its user, terminal and program, and its backend stays alive.
        OtraSesion otra(QStringLiteral("ADMIN"), QStringLiteral("admin"), QStringLiteral("OTRA-PC"));
        QVERIFY2(otra.abierta(), qPrintable(otra.error()));
        frmMsgBox::setNextAnswer(1);
        QVERIFY(VerificarSesionDuplicada(QStringLiteral("ADMIN")));
        const QStringList textos = mostrados();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().contains(QStringLiteral("ADMIN se encuentra conectado:\r     Usuario Windows [otro].\r     Terminal [OTRA-PC].\r     Programa [zubotra].")),
                 qPrintable(textos.first()));
        QCOMPARE(vive(s, otra.pid()), QStringLiteral("1"));
    }

    void aSessionOnThisWorkstationIsEndedThroughTheVerifier()
    {
        Sesion s;
        QVERIFY(s.conectado);
        // Same workstation name as this program, so the other session can be ended; with reply 6
        // its backend is gone and the start goes on.
        OtraSesion otra(QStringLiteral("ADMIN"), QStringLiteral("admin"), gsNombrePC);
        QVERIFY2(otra.abierta(), qPrintable(otra.error()));
        gbSeguimientoSql = true; // the trace records the verifier's statements, masked
        frmMsgBox::setNextAnswer(6);
        QVERIFY(!VerificarSesionDuplicada(QStringLiteral("ADMIN")));
        const auto vistos = frmMsgBox::mostrados();
        QCOMPARE(vistos.size(), 1);
        QVERIFY2(vistos.first().mensaje.contains(QStringLiteral("ADMIN")), qPrintable(vistos.first().mensaje));
        QVERIFY2(vistos.first().mensaje.contains(QStringLiteral("\r     Programa [zubotra]")), qPrintable(vistos.first().mensaje));
        QCOMPARE(vive(s, otra.pid()), QStringLiteral("0"));
        // The verifier's passwords stay out of the logs.
        QVERIFY(s.log(QStringLiteral("Seguimiento")).contains(QStringLiteral("SET ROLE")));
        // Each log folder is scanned for the verifier's password texts.
        for (const QString &carpeta : {QStringLiteral("Errores Sql"), QStringLiteral("Sql"), QStringLiteral("Seguimiento")}) {
            QVERIFY(!s.log(carpeta).contains(QStringLiteral("pumkor")));
            QVERIFY(!s.log(carpeta).contains(QStringLiteral("dompelut")));
        }
    }

    void withoutItsOwnSessionTheProgramOffersToEndNothing()
    {
        Sesion s;
        QVERIFY(s.conectado);
        // A session list that does not show this program's own sessions.
        const QString vista = QStringLiteral(
            "CREATE OR REPLACE VIEW owner_dunel.vis_conecciones AS "
            "SELECT nro_session, nro_proceso, nombre_usuario, usuario_so, terminal, programa, sid, serial "
            "FROM owner_dunel.sesiones_abiertas() WHERE programa IS DISTINCT FROM '%1'")
                                  .arg(QCoreApplication::applicationName());
        // The replaced view hides every row whose program is this application's name, so the check
        // cannot find its own session and refuses under the Seguridad title instead of ending
        // anything.
        QVERIFY2(s.db.execAsSuperuser(vista).isEmpty(), "fixture");
        OtraSesion otra(QStringLiteral("ADMIN"), QStringLiteral("admin"), gsNombrePC);
        QVERIFY2(otra.abierta(), qPrintable(otra.error()));
        frmMsgBox::setNextAnswer(1);
        QVERIFY(VerificarSesionDuplicada(QStringLiteral("ADMIN")));
        const auto vistos = frmMsgBox::mostrados();
        QCOMPARE(vistos.size(), 1);
        QCOMPARE(vistos.first().titulo, QStringLiteral("Seguridad"));
        QVERIFY(vistos.first().mensaje.startsWith(QStringLiteral("No se pudo identificar la sesión de este programa")));
        QCOMPARE(vive(s, otra.pid()), QStringLiteral("1"));
    }

    void refusingToEndThemRefusesTheStart()
    {
        Sesion s;
        QVERIFY(s.conectado);
        OtraSesion otra(QStringLiteral("ADMIN"), QStringLiteral("admin"), gsNombrePC);
        QVERIFY2(otra.abierta(), qPrintable(otra.error()));
        // With reply 7 nothing is ended, and the start is refused.
        frmMsgBox::setNextAnswer(7);
        QVERIFY(VerificarSesionDuplicada(QStringLiteral("ADMIN")));
        QCOMPARE(frmMsgBox::mostrados().size(), 1); // 585 only, no 208
        QCOMPARE(vive(s, otra.pid()), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_sesiones)
#include "tst_sesiones.moc"
