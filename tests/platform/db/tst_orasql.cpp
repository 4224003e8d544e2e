/*
 * Checks the orasql command-line runner as a child process found under ZUB_BINARY_DIR. It checks
 * CSV output with upper-case headers, ORA- lines for failed statements, going on after an error,
 * and an exit status of 1 when anything failed. Each test makes its own TestDatabase. The lock
 * test keeps one runner's stdin open so its session and row lock stay alive, while a second runner
 * tries the same lock.
 */
#include "DbFixture.h"

#include <QProcess>
#include <QtTest>

using zub::test::TestDatabase;

// The command-line runner: CSV rows, ORA- lines, going on after an error, the exit status, and
// statements piped in running as they arrive (so one process can hold a lock another tries).
class tst_orasql final : public QObject
{
    Q_OBJECT

    static QString program() { return qEnvironmentVariable("ZUB_BINARY_DIR") + QStringLiteral("/orasql"); }

    // Polls in 200 ms steps for up to 20 s, appending stdout to out. It counts newlines in
    // everything gathered so far, so the target is cumulative: 2 and then 4 for the same buffer.
    static bool waitForLines(QProcess &p, QByteArray &out, int lines)
    {
        QElapsedTimer t;
        t.start();
        while (out.count('\n') < lines && t.elapsed() < 20000) {
            p.waitForReadyRead(200);
            out += p.readAllStandardOutput();
        }
        return out.count('\n') >= lines;
    }

private Q_SLOTS:
    void runsAScript()
    {
        TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(zub::test::createFixture(db).isEmpty());
        QTemporaryFile script;
        QVERIFY(script.open());
        // A semicolon ends a plain statement, but the PL/SQL block ends only at the '/' line, so
        // the ';' inside 'Dos; dos' and after UPDATE do not split it.
        script.write("SELECT cod, nombre, importe FROM padres\n ORDER BY cod;\n"
                     "INSERT INTO padres (cod, nombre) VALUES (1, 'repetido');\n"
                     "BEGIN\n  UPDATE padres SET nombre = 'Dos; dos' WHERE cod = 2;\n  COMMIT;\nEND;\n/\n"
                     "SELECT nombre FROM padres WHERE cod = 2;\n");
        script.close();
        QProcess p;
        p.start(program(), {QStringLiteral("ADMIN"), QStringLiteral("Radminnimda"), script.fileName()});
        QVERIFY(p.waitForFinished(30000));
        // The duplicate INSERT fails, the later statements still run, and the status is 1.
        QCOMPARE(p.exitCode(), 1);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // A null importe prints as an empty field, numbers print with two decimals (10.5 as
        // 10.50), and the apostrophe in O'Brien is not quoted.
        QCOMPARE(out, QStringLiteral("COD,NOMBRE,IMPORTE\n1,Uno,10.50\n2,Dos,\n3,O'Brien,3.00\n"
                                     "ORA-00001: unique constraint (OWNER_DUNEL.PADRES_PKEY) violated\n"
                                     "NOMBRE\nDos; dos\n"));
    }

    void wrongPasswordFails()
    {
        TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QProcess p;
        p.start(program(), {QStringLiteral("ADMIN"), QStringLiteral("mala")});
        // Closing stdin gives the runner end of input, so it exits after the failed login.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                 QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }

    void pipedStatementsHoldALock()
    {
        TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(zub::test::createFixture(db).isEmpty());
        QProcess holder;
        holder.start(program(), {QStringLiteral("admin"), QStringLiteral("Radminnimda")});
        QVERIFY(holder.waitForStarted());
        // stdin stays open, so the holder's session and its row lock last.
        holder.write("SELECT cod FROM padres WHERE cod = 1 FOR UPDATE NOWAIT;\n");
        QByteArray held;
        // The header and the one row mean the lock is held.
        QVERIFY(waitForLines(holder, held, 2));
        QCOMPARE(held, QByteArray("COD\n1\n"));

        // Starts a fresh runner for one NOWAIT lock attempt, closes its stdin so it finishes, and
        // returns its status and output.
        auto tryLock = [&] {
            QProcess other;
            other.start(program(), {QStringLiteral("admin"), QStringLiteral("Radminnimda")});
            other.write("SELECT cod FROM padres WHERE cod = 1 FOR UPDATE NOWAIT;\n");
            other.closeWriteChannel();
            other.waitForFinished(30000);
            return std::make_pair(other.exitCode(), QString::fromUtf8(other.readAllStandardOutput()));
        };
        auto [rc, out] = tryLock();
        QCOMPARE(rc, 1);
        QVERIFY2(out.startsWith(QLatin1String("ORA-00054: ")), qPrintable(out));

        holder.write("RollBack;\nSELECT 'libre' estado FROM dual;\n");
        // The second SELECT's two lines bring the count to 4, which shows that the RollBack before
        // them has run.
        QVERIFY(waitForLines(holder, held, 4));
        std::tie(rc, out) = tryLock();
        // The lock was released, so the fresh runner gets the row and exits with 0.
        QCOMPARE(rc, 0);
        QCOMPARE(out, QStringLiteral("COD\n1\n"));
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        // Closing stdin ends the holder; no statement failed, so it exits with 0.
        QCOMPARE(holder.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_orasql)
#include "tst_orasql.moc"
