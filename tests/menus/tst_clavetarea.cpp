/*
 * Drives the task-password prompt through PedirClaveTarea against a test database, answering the
 * modal dialog from a zero-delay timer. Each test opens a fixture session, connects gcnAuditoria
 * as ADMIN and registers an audit entry whose rowid it keeps. It then checks the return value, the
 * message boxes shown and the entry's state and flags, read back as the superuser. Answers for
 * frmMsgBox are queued before the prompt opens, so the boxes that wrong tries raise do not wait
 * for a user.
 */
#include "core/CoreFixture.h"

#include "controls/MyPasswordChar.h"
#include "menus/frmClaveTarea.h"
#include "startup/AuditoriaTareas.h"
#include "startup/PermisosTarea.h"

#include <QTimer>
#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {

const QString kTarea = QStringLiteral("DEPURACION_AUDITORIA");
const QString kTitulo = QStringLiteral("Depuración de la auditoría");

// Types each try into the prompt once it is on screen, pressing Enter after each.
void responderConClaves(const QStringList &claves, QString *titulo = nullptr)
{
    // The zero-delay timer fires only once PedirClaveTarea is inside the dialog's own event loop,
    // so the form is loaded and visible when the lambda looks for it, and the typed keys are
    // handled by that loop.
    QTimer::singleShot(0, [claves, titulo] {
        auto *dialogo = ui::Form::loaded<frmClaveTarea>();
        QVERIFY(dialogo && dialogo->isVisible());
        if (titulo)
            *titulo = dialogo->Caption();
        for (const QString &clave : claves) {
            // Clearing first keeps each try from being appended to the text of the one before.
            dialogo->textPassWord->Texto->clear();
            QTest::keyClicks(dialogo->textPassWord->Texto, clave);
            QTest::keyClick(dialogo->textPassWord->Texto, Qt::Key_Return);
        }
    });
}

QString estado(const Sesion &s, const QString &rowid)
{
    return s.db.valueAsSuperuser(QStringLiteral("SELECT estado || '/' || altas || modis || bajas || impres FROM owner_dunel.auditoria WHERE rowid = ")
                                 + rowid);
}

} // namespace

// The task-password prompt: the database decides, three tries, a refusal recorded as 'R'.
class tst_clavetarea final : public QObject
{
    Q_OBJECT

private:
    void conectar(Sesion &s)
    {
        QVERIFY(s.conectado);
        // Every test calls this first: it opens gcnAuditoria as ADMIN on gsServidor, beside the
        // fixture session's own connection.
        QVERIFY(ConectarBaseDeDatos(gcnAuditoria, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
    }

private Q_SLOTS:
    void theRightPasswordOpensTheTask()
    {
        Sesion s;
        conectar(s);
        const QString rowid = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), kTarea, gsUsuario);
        QString titulo;
        responderConClaves({QStringLiteral("depurar")}, &titulo);
        QVERIFY(PedirClaveTarea(true, QStringLiteral("ZUB"), kTarea, 0, rowid, kTitulo));
        QCOMPARE(titulo, kTitulo);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        // 'I/0000' is the state the entry had when it was registered, so a right password leaves
        // it unchanged.
        QCOMPARE(estado(s, rowid), QStringLiteral("I/0000"));
        QVERIFY(!ui::Form::loaded<frmClaveTarea>());
    }

    void threeWrongPasswordsRefuseTheTask()
    {
        Sesion s;
        conectar(s);
        gbSeguimientoSql = true; // the trace records every statement, the password masked
        const QString rowid = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), kTarea, gsUsuario);
        // One answer of 1 is queued for each of the two boxes that the wrong tries raise.
        frmMsgBox::setNextAnswer(1);
        frmMsgBox::setNextAnswer(1);
        // dos'x holds a quote, so the log check below also looks for the doubled form dos''x that
        // an escaped SQL literal would show.
        responderConClaves({QStringLiteral("uno"), QStringLiteral("dos'x"), QStringLiteral("tres")});
        QVERIFY(!PedirClaveTarea(true, QStringLiteral("ZUB"), kTarea, 0, rowid, kTitulo));
        const auto mostrados = frmMsgBox::mostrados();
        QCOMPARE(mostrados.size(), 2);
        QCOMPARE(mostrados.at(0).mensaje, s.mensaje(86));
        QCOMPARE(estado(s, rowid), QStringLiteral("R/0000"));
        // Neither the second nor the third try, raw or escaped, may appear in any of the three log
        // folders.
        for (const QString &carpeta : {QStringLiteral("Seguimiento"), QStringLiteral("Errores Sql"), QStringLiteral("Sql")}) {
            const QString log = s.log(carpeta);
            QVERIFY2(!log.contains(QStringLiteral("tres")) && !log.contains(QStringLiteral("dos'x"))
                         && !log.contains(QStringLiteral("dos''x")), qPrintable(carpeta));
        }
        // The password check is still traced, with the password replaced by asterisks.
        QVERIFY(s.log(QStringLiteral("Seguimiento")).contains(QStringLiteral("claveTareaCorrecta('ZUB','")
                                                              + kTarea + QStringLiteral("','********')")));
    }

    void aRefusedUnauditedTaskWritesNothing()
    {
        Sesion s;
        conectar(s);
        const QString rowid = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), kTarea, gsUsuario);
        frmMsgBox::setNextAnswer(1);
        frmMsgBox::setNextAnswer(1);
        responderConClaves({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The fourth argument is 2 here, not 0; with it a refused prompt leaves the entry at 'I',
        // as the test name says for a task that is not audited.
        QVERIFY(!PedirClaveTarea(true, QStringLiteral("ZUB"), kTarea, 2, rowid, kTitulo));
        QCOMPARE(estado(s, rowid), QStringLiteral("I/0000"));
    }

    void theCloseBoxCountsAsARefusal()
    {
        Sesion s;
        conectar(s);
        const QString rowid = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), kTarea, gsUsuario);
        // Closing the window instead of typing must still end the prompt with false.
        QTimer::singleShot(0, [] {
            auto *dialogo = ui::Form::loaded<frmClaveTarea>();
            QVERIFY(dialogo);
            dialogo->close();
        });
        // With 1 as the fourth argument the refusal is recorded as 'R', the same as with 0 after
        // three wrong tries.
        QVERIFY(!PedirClaveTarea(true, QStringLiteral("ZUB"), kTarea, 1, rowid, kTitulo));
        QCOMPARE(estado(s, rowid), QStringLiteral("R/0000"));
    }
};

QTEST_MAIN(tst_clavetarea)
#include "tst_clavetarea.moc"
