/*
 * Tests the audit-row functions against a live database. Each test connects gcnAuditoria as ADMIN,
 * opens rows with RegistrarEntradaAuditoria, closes them with RegistrarSalidaAuditoria or
 * CerrarEntradasAuditoriaAbiertas, and reads them back through fila. The rowid returned at entry
 * is the handle that every later call and query uses. gsUsuarioWindows must be set before each
 * entry, because the row's usr_win column is filled from it and not from any argument.
 */
#include "core/CoreFixture.h"

#include "startup/AuditoriaTareas.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

// One audit row per run: its entry, its exit and the clean-up of runs left open.
class tst_auditoria final : public QObject
{
    Q_OBJECT

private:
    static QString fila(const Sesion &s, const QString &rowid)
    {
        return s.db.valueAsSuperuser(QStringLiteral("SELECT sistema || '/' || tarea || '/' || usuario || '/' || estado || '/' || "
                                                    "altas || ',' || bajas || ',' || modis || ',' || impres || '/' || usr_win "
                                                    "FROM owner_dunel.auditoria WHERE rowid = ")
                                     + rowid);
    }

private Q_SLOTS:
    void entryAndExit()
    {
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(ConectarBaseDeDatos(gcnAuditoria, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        // The apostrophe checks that the account name is stored unaltered. The third argument
        // "ignorado" appears nowhere in the row, whose user column reads ADMIN, the connected
        // user.
        gsUsuarioWindows = QStringLiteral("o'brien");
        const QString rowid = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), QStringLiteral("USUARIOS"), QStringLiteral("ignorado"));
        QVERIFY(!rowid.isEmpty());
        QCOMPARE(fila(s, rowid), QStringLiteral("ZUB/USUARIOS/ADMIN/I/0,0,0,0/o'brien"));
        // The argument order puts deletions before modifications.
        RegistrarSalidaAuditoria(rowid, 1, 2, 3, 4);
        QCOMPARE(fila(s, rowid), QStringLiteral("ZUB/USUARIOS/ADMIN/N/1,2,3,4/o'brien"));
        // A refused run stays refused.
        const QString rechazada = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), QStringLiteral("MONITOR"), QString());
        // The exit with "R" marks the run refused. The next exit, with counts of 5, leaves the
        // state R and the counts at zero.
        RegistrarSalidaAuditoria(rechazada, 0, 0, 0, 0, QStringLiteral("R"));
        RegistrarSalidaAuditoria(rechazada, 5, 5, 5, 5);
        QCOMPARE(fila(s, rechazada), QStringLiteral("ZUB/MONITOR/ADMIN/R/0,0,0,0/o'brien"));
        // An empty identifier changes nothing and shows nothing.
        RegistrarSalidaAuditoria(QString(), 1, 1, 1, 1);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        // No row may have altas = 1 and bajas = 1, which shows that the exit with the empty
        // identifier updated nothing.
        QCOMPARE(s.db.valueAsSuperuser(QStringLiteral("SELECT count(*) FROM owner_dunel.auditoria WHERE altas = 1 AND bajas = 1")),
                 QStringLiteral("0"));
    }

    void cleanUpTouchesOnlyThisDesktopAccount()
    {
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(ConectarBaseDeDatos(gcnAuditoria, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        gsUsuarioWindows = QStringLiteral("cuenta_a");
        const QString deA = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), QStringLiteral("ACCESO"), QString());
        gsUsuarioWindows = QStringLiteral("cuenta_b");
        const QString deB = RegistrarEntradaAuditoria(QStringLiteral("ZUB"), QStringLiteral("ACCESO"), QString());
        // Only runs of ADMIN on cuenta_a are closed: deA becomes 'A', while deB, opened under
        // cuenta_b, stays 'I'.
        CerrarEntradasAuditoriaAbiertas(QStringLiteral("ADMIN"), QStringLiteral("cuenta_a"));
        // Field 3 of the flattened row (counting from 0) is estado.
        QCOMPARE(fila(s, deA).section(u'/', 3, 3), QStringLiteral("A"));
        QCOMPARE(fila(s, deB).section(u'/', 3, 3), QStringLiteral("I"));
        // Only 'R' is protected: a later exit turns 'A' into 'N'.
        RegistrarSalidaAuditoria(deA, 0, 0, 0, 0);
        QCOMPARE(fila(s, deA).section(u'/', 3, 3), QStringLiteral("N"));
    }
};

QTEST_MAIN(tst_auditoria)
#include "tst_auditoria.moc"
