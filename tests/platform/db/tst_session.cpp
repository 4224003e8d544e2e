/*
 * Runs Oracle-dialect statements through Connection and Command against a live server and checks
 * results, native error numbers and inTransaction() after each step. init gives every test a new
 * TestDatabase with its fixture, and cleanup destroys it. Each test opens its own Connections with
 * the admin connection text. Facts that must hold outside the session under test are read through
 * superValue, which queries as superuser in PostgreSQL syntax, and the expected values assume it
 * sees only committed work. Tests with two connections use a NOWAIT failure in one session to show
 * a row lock still held by the other.
 */
#include "DbFixture.h"

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QtTest>

using namespace zub::db;
using zub::test::TestDatabase;

// Oracle's session behaviour, on the real server: transactions, statement atomicity, blocks,
// DDL, error numbers.
class tst_session final : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Returns the single value of sql run as superuser. An error is only logged, not fatal, so the
    // caller's QCOMPARE against the expected value is what reports the failure.
    QString superValue(const QString &sql)
    {
        QString error;
        const QString v = m_db->valueAsSuperuser(sql, &error);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return v;
    }
    // Native number of the first error, or 0 when the collection is empty, so comparing with a
    // nonzero number also fails when nothing was recorded.
    static int firstError(const Connection &c) { return c.Errors().Count() ? c.Errors().Item(0).NativeError : 0; }

private Q_SLOTS:
    // Runs before every test function, so committed changes from one test are not seen by the
    // next, which starts on a new TestDatabase and a newly created fixture.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        // A fixture error aborts the test here, before any Connection touches the database.
        const QString error = zub::test::createFixture(*m_db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Runs after every test function, including failed ones, and releases the database before the
    // next init.
    void cleanup() { m_db.reset(); }

    // A failed statement in an open transaction must undo only itself: the insert of cod 10 and
    // the lock on row 1, both taken earlier, must survive the duplicate-key failure.
    void failedInsertKeepsEarlierWorkAndRowLocks()
    {
        Connection a, b;
        QVERIFY(a.Open(zub::test::adminConnectionText));
        QVERIFY(b.Open(zub::test::adminConnectionText));
        QVERIFY(a.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (10, 'Diez')")));
        QVERIFY(a.Execute(QStringLiteral("SELECT * FROM padres WHERE cod = 1 FOR UPDATE NOWAIT")));
        // cod 10 is already pending in this transaction, so this fails with native 1.
        QVERIFY(!a.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (10, 'Otra vez')")));
        QCOMPARE(firstError(a), 1);
        QVERIFY(a.inTransaction());
        // The lock taken before the failure is still held.
        QVERIFY(!b.Execute(QStringLiteral("SELECT * FROM padres WHERE cod = 1 FOR UPDATE NOWAIT")));
        // 54 is the lock-busy number whose description starts "ORA-00054: " (see
        // nowaitFailsUntilRollBack).
        QCOMPARE(firstError(b), 54);
        // The block's COMMIT ends a's whole transaction, so cods 10 and 11 are both committed,
        // giving "10,11", and the lock on row 1 is released for b.
        QVERIFY(a.Execute(QStringLiteral("BEGIN INSERT INTO padres (cod, nombre) VALUES(11, 'Once'); COMMIT; END;")));
        QVERIFY(!a.inTransaction());
        QCOMPARE(superValue(QStringLiteral("SELECT string_agg(cod::text, ',' ORDER BY cod) FROM owner_dunel.padres WHERE cod >= 10")),
                 QStringLiteral("10,11"));
        QVERIFY(b.Execute(QStringLiteral("SELECT * FROM padres WHERE cod = 1 FOR UPDATE NOWAIT")));
    }

    // Neither a syntax error nor a duplicate key may discard earlier work in the same transaction.
    void syntaxErrorsAndRepeatedStatementsUndoOnlyThemselves()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (60, 'Sesenta')")));
        QVERIFY(!c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (61 'falta la coma')")));
        QCOMPARE(firstError(c), 900);
        // Statements of one shape, values apart: after the first the layer sends each with its
        // savepoint in one message; a failure still undoes only itself.
        for (int i = 0; i < 3; ++i) {
            // With i = 0, 1, 2 this inserts cods 62, 63 and 64. Each one is then inserted again
            // and moved onto the existing cod 1, and both of those attempts fail with native 1.
            QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (%1, 'fila %1')").arg(62 + i)));
            QVERIFY(!c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (%1, 'repetida')").arg(62 + i)));
            QCOMPARE(firstError(c), 1);
            QVERIFY(!c.Execute(QStringLiteral("BEGIN UPDATE padres SET cod = 1 WHERE cod = %1; END;").arg(62 + i)));
            QCOMPARE(firstError(c), 1);
        }
        // Expected "60,62,63,64": cod 61 never got in because of the syntax error, and 62 to 64
        // keep their own numbers because each failed block update was undone.
        QVERIFY(c.Execute(QStringLiteral("COMMIT")));
        QCOMPARE(superValue(QStringLiteral("SELECT string_agg(cod::text, ',' ORDER BY cod) FROM owner_dunel.padres WHERE cod >= 60")),
                 QStringLiteral("60,62,63,64"));
    }

    // A NOWAIT lock request fails at once while another session holds the row, and succeeds once
    // that session rolls back.
    void nowaitFailsUntilRollBack()
    {
        Connection a, b;
        QVERIFY(a.Open(zub::test::adminConnectionText));
        QVERIFY(b.Open(zub::test::adminConnectionText));
        QVERIFY(a.Execute(QStringLiteral("SELECT * FROM padres WHERE cod = 2 FOR UPDATE NOWAIT")));
        QVERIFY(!b.Execute(QStringLiteral("SELECT * FROM padres WHERE cod = 2 FOR UPDATE NOWAIT")));
        QCOMPARE(firstError(b), 54);
        QVERIFY(b.Errors().Item(0).Description.startsWith(QLatin1String("ORA-00054: ")));
        // The statement text is mixed case; it is still accepted as a rollback and releases a's
        // lock on row 2.
        QVERIFY(a.Execute(QStringLiteral("RollBack")));
        QVERIFY(!a.inTransaction());
        auto rs = b.Execute(QStringLiteral("SELECT * FROM padres WHERE cod = 2 FOR UPDATE NOWAIT"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        // The successful Execute leaves b's error collection empty, although b's earlier failure
        // had filled it.
        QVERIFY(b.Errors().isEmpty());
    }

    // Each row gives a statement that must fail, its expected native number, and text the
    // description must contain. The check is a substring match, so some rows give only a fragment
    // such as "child record found" or "ORA-01438: ".
    void errorNumbers_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("native");
        QTest::addColumn<QString>("description");

        QTest::newRow("unique key") << "INSERT INTO padres (cod, nombre) VALUES (1, 'x')" << 1
                                    << "ORA-00001: unique constraint (OWNER_DUNEL.PADRES_PKEY) violated";
        QTest::newRow("delete of a referenced parent") << "DELETE padres WHERE cod = 1" << 2292
                                                       << "ORA-02292: integrity constraint (OWNER_DUNEL.HIJOS_PADRE_FKEY) violated - child record found";
        QTest::newRow("update of a referenced key") << "UPDATE padres SET cod = 9 WHERE cod = 1" << 2292 << "child record found";
        QTest::newRow("orphan insert") << "INSERT INTO hijos (cod, padre) VALUES (5, 77)" << 2291
                                       << "ORA-02291: integrity constraint (OWNER_DUNEL.HIJOS_PADRE_FKEY) violated - parent key not found";
        QTest::newRow("orphan update") << "UPDATE hijos SET padre = 77" << 2291 << "parent key not found";
        QTest::newRow("not null") << "INSERT INTO padres (cod, nombre) VALUES (7, '')" << 1400
                                  << "ORA-01400: cannot insert NULL into (\"OWNER_DUNEL\".\"PADRES\".\"NOMBRE\")";
        // Row 2 is named 'Dos' in the fixture (see blockCommitsEverythingPending), so the update
        // matches nothing and SQL%NOTFOUND raises -20101, which is reported as native 20101.
        QTest::newRow("stale row in the update block")
            << "BEGIN UPDATE padres SET nombre='Nuevo' WHERE cod='2' AND nombre='Viejo' ;  IF SQL%NOTFOUND THEN  raise_application_error(-20101, 'Error: Registro Desactualizado.');  ELSE  COMMIT;  END IF; END;"
            << 20101 << "ORA-20101: Error: Registro Desactualizado.";
        QTest::newRow("block deleting a referenced parent") << "BEGIN DELETE padres WHERE cod = 1; COMMIT; END;" << 2292 << "child record found";
        QTest::newRow("too many digits") << "INSERT INTO padres (cod, nombre) VALUES (12345, 'x')" << 1438 << "ORA-01438: ";
        QTest::newRow("unknown table") << "SELECT * FROM no_existe" << 942 << "ORA-00942: table or view does not exist";
        QTest::newRow("unknown column") << "SELECT nada FROM padres" << 904 << "ORA-00904: \"NADA\": invalid identifier";
        QTest::newRow("unlike types compared") << "SELECT * FROM padres WHERE cod = USERENV('TERMINAL')" << 932 << "ORA-00932: inconsistent datatypes";
        QTest::newRow("block that does not compile") << "BEGIN UPDATE padres SET nada = 1; END;" << 6550 << "ORA-06550: ";
        // A non-literal error number is refused by the translator (see tst_translator refused),
        // and the refusal reaches the caller as native 900 naming RAISE_APPLICATION_ERROR.
        QTest::newRow("untranslatable") << "BEGIN raise_application_error(v, 'x'); END;" << 900 << "RAISE_APPLICATION_ERROR";
    }
    // Runs each statement twice: in a fresh session with no transaction, and after a pending
    // insert of cod 50. In both passes it expects exactly one error, carrying the native number
    // and the provider-level providerErrorNumber, with the transaction state unchanged.
    void errorNumbers()
    {
        QFETCH(QString, statement);
        QFETCH(int, native);
        QFETCH(QString, description);
        for (bool inTransaction : {false, true}) {
            Connection c;
            QVERIFY(c.Open(zub::test::adminConnectionText));
            if (inTransaction)
                QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (50, 'pendiente')")));
            QVERIFY(!c.Execute(statement));
            QCOMPARE(c.Errors().Count(), 1);
            const Error e = c.Errors().Item(0);
            QCOMPARE(e.NativeError, native);
            QCOMPARE(e.Number, providerErrorNumber);
            QVERIFY2(e.Description.contains(description), qPrintable(e.Description));
            // The failure undid only itself.
            QCOMPARE(c.inTransaction(), inTransaction);
            if (inTransaction) {
                // The pending insert is still visible to its own session after the failure.
                auto rs = c.Execute(QStringLiteral("SELECT nombre FROM padres WHERE cod = 50"));
                QVERIFY(rs);
                QCOMPARE(rs->RecordCount(), 1);
            }
            // Clear must empty the collection that the failure filled.
            c.Errors().Clear();
            QVERIFY(c.Errors().isEmpty());
        }
    }

    // The table diferida has a check that runs at commit, so the duplicate insert succeeds and
    // COMMIT fails with native 1. The failed commit still ends the transaction, and the superuser
    // count of 0 shows nothing was kept.
    void commitOfAFailedTransactionIsNoSuccess()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO diferida VALUES (1)")));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO diferida VALUES (1)"))); // checked at commit
        QVERIFY(!c.Execute(QStringLiteral("COMMIT")));
        QCOMPARE(firstError(c), 1);
        QVERIFY(!c.inTransaction());
        QCOMPARE(superValue(QStringLiteral("SELECT count(*) FROM owner_dunel.diferida")), QStringLiteral("0"));
    }

    // A COMMIT inside a block commits everything pending in the session, including the insert of
    // cod 20 made before the block. Ordered by cod 2, 20, this gives "Doce,Veinte".
    void blockCommitsEverythingPending()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (20, 'Veinte')")));
        // The update block as the row writers build it, with the commit in the ELSE branch.
        QVERIFY(c.Execute(QStringLiteral("BEGIN UPDATE padres SET nombre='Doce' WHERE cod='2' AND nombre='Dos' ;  IF SQL%NOTFOUND THEN  raise_application_error(-20101, 'Error: Registro Desactualizado.');  ELSE  COMMIT;  END IF; END;")));
        QVERIFY(!c.inTransaction());
        QCOMPARE(superValue(QStringLiteral("SELECT string_agg(nombre, ',' ORDER BY cod) FROM owner_dunel.padres WHERE cod IN (2, 20)")),
                 QStringLiteral("Doce,Veinte"));
    }

    // The block's second update matches no row (cod 99), so it raises -20101 before its COMMIT
    // runs. The whole block is undone, but the insert of cod 21 made earlier stays pending.
    void failedBlockKeepsPendingWorkUncommitted()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (21, 'Veintiuno')")));
        QVERIFY(!c.Execute(QStringLiteral("BEGIN UPDATE padres SET nombre='x' WHERE cod=3; UPDATE padres SET nombre='y' WHERE cod=99;  IF SQL%NOTFOUND THEN  raise_application_error(-20101, 'Error: Registro Desactualizado.');  ELSE  COMMIT;  END IF; END;")));
        QCOMPARE(firstError(c), 20101);
        QVERIFY(c.inTransaction());
        // Count 0 from outside: cod 21 is not committed yet; the later COMMIT makes it 1.
        QCOMPARE(superValue(QStringLiteral("SELECT count(*) FROM owner_dunel.padres WHERE cod = 21")), QStringLiteral("0"));
        auto rs = c.Execute(QStringLiteral("SELECT nombre FROM padres WHERE cod = 3"));
        QVERIFY(rs);
        QCOMPARE(rs->Fields(0).Value().toString(), QStringLiteral("O'Brien")); // the block's first update undone
        QVERIFY(c.Execute(QStringLiteral("COMMIT")));
        QCOMPARE(superValue(QStringLiteral("SELECT count(*) FROM owner_dunel.padres WHERE cod = 21")), QStringLiteral("1"));
    }

    // cod < 3 matches rows 1 and 2, so SQL%ROWCOUNT is 2. The first block passes, and the second
    // raises -20102 with the message 'filas 2'.
    void blockRowCount()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("BEGIN UPDATE padres SET nombre = nombre WHERE cod < 3; IF SQL%ROWCOUNT <> 2 THEN raise_application_error(-20102, 'filas ' || SQL%ROWCOUNT); END IF; END;")));
        QVERIFY(!c.Execute(QStringLiteral("BEGIN UPDATE padres SET nombre = nombre WHERE cod < 3; IF SQL%ROWCOUNT <> 3 THEN raise_application_error(-20102, 'filas ' || SQL%ROWCOUNT); END IF; END;")));
        QCOMPARE(firstError(c), 20102);
        QCOMPARE(c.Errors().Item(0).Description, QStringLiteral("ORA-20102: filas 2"));
        // Deleting an absent cod leaves SQL%FOUND false, so the block does not raise.
        QVERIFY(c.Execute(QStringLiteral("BEGIN DELETE hijos WHERE cod = 999; IF SQL%FOUND THEN raise_application_error(-20103, 'x'); END IF; END;")));
        // SELECT INTO without a row is NO_DATA_FOUND, as in PL/SQL.
        QVERIFY(!c.Execute(QStringLiteral("DECLARE v NUMBER; BEGIN SELECT cod INTO v FROM padres WHERE cod = 99; END;")));
        QCOMPARE(firstError(c), 1403);
        // A %TYPE declaration followed by SELECT INTO on row 1, whose name is 'Uno', so nothing is
        // raised.
        QVERIFY(c.Execute(QStringLiteral("DECLARE v padres.nombre%TYPE; BEGIN SELECT nombre INTO v FROM padres WHERE cod = 1; "
                                         "IF v <> 'Uno' THEN raise_application_error(-20104, v); END IF; END;")));
    }

    // DDL commits the pending work before it runs, even when the DDL itself fails, and leaves no
    // transaction open.
    void ddlCommitsPendingWork()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (30, 'Treinta')")));
        QVERIFY(c.Execute(QStringLiteral("CREATE TABLE owner_dunel.nueva (a numeric(3))")));
        QVERIFY(!c.inTransaction());
        // With no transaction left, RollbackTrans still succeeds and undoes nothing, so cod 30
        // stays committed.
        QVERIFY(c.RollbackTrans());
        QCOMPARE(superValue(QStringLiteral("SELECT count(*) FROM owner_dunel.padres WHERE cod = 30")), QStringLiteral("1"));
        QCOMPARE(superValue(QStringLiteral("SELECT to_regclass('owner_dunel.nueva') IS NOT NULL")), QStringLiteral("t"));
        // A DDL that fails has still committed what was pending, as Oracle's does.
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (31, 'Treinta y uno')")));
        // nueva already exists, so this fails with native 955. The insert of cod 31 before it is
        // committed anyway.
        QVERIFY(!c.Execute(QStringLiteral("CREATE TABLE owner_dunel.nueva (a numeric(3))")));
        QCOMPARE(firstError(c), 955);
        QCOMPARE(superValue(QStringLiteral("SELECT count(*) FROM owner_dunel.padres WHERE cod = 31")), QStringLiteral("1"));
    }

    // BeginTrans returns 1, but a plain SELECT after it still leaves inTransaction false; only the
    // UPDATE opens a transaction.
    void plainSelectsOpenNoTransaction()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QCOMPARE(c.BeginTrans(), 1);
        QVERIFY(c.Execute(QStringLiteral("SELECT * FROM padres")));
        QVERIFY(!c.inTransaction());
        QVERIFY(c.Execute(QStringLiteral("UPDATE padres SET nombre = 'Uno' WHERE cod = 1")));
        QVERIFY(c.inTransaction());
        QVERIFY(c.Execute(QStringLiteral("ROLLBACK")));
        QVERIFY(!c.inTransaction());
    }

    // SET ROLE is issued inside an open transaction, and the rollback afterwards must not undo it:
    // current_user still reports the role.
    void sessionSettingsOutliveARollback()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("UPDATE padres SET nombre = nombre WHERE cod = 1")));
        QVERIFY(c.Execute(QStringLiteral("SET ROLE dunel_usuarios")));
        QVERIFY(c.Execute(QStringLiteral("RollBack")));
        auto rs = c.Execute(QStringLiteral("SELECT current_user FROM dual"));
        QVERIFY(rs);
        QCOMPARE(rs->value(0, 0).toString(), QStringLiteral("dunel_usuarios"));
    }

    // Close discards pending work. A closed connection answers with native 3114, and the same
    // object can be opened again. Destroying it with work pending also rolls back, so neither cod
    // 40 nor cod 41 is left.
    void closeRollsBack()
    {
        {
            Connection c;
            QVERIFY(c.Open(zub::test::adminConnectionText));
            QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (40, 'Cuarenta')")));
            c.Close();
            QCOMPARE(c.State(), int(adStateClosed));
            QVERIFY(!c.Execute(QStringLiteral("SELECT 1 FROM dual")));
            QCOMPARE(firstError(c), 3114);
            QVERIFY(c.Open(zub::test::adminConnectionText));
            QVERIFY(c.Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (41, 'Cuarenta y uno')")));
        } // destroyed with work pending
        QCOMPARE(superValue(QStringLiteral("SELECT count(*) FROM owner_dunel.padres WHERE cod IN (40, 41)")), QStringLiteral("0"));
    }

    void emptyTextIsNull()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("BEGIN INSERT INTO hijos (cod, padre, obs) VALUES (101, 1, ''); COMMIT; END;")));
        QCOMPARE(superValue(QStringLiteral("SELECT obs IS NULL FROM owner_dunel.hijos WHERE cod = 101")), QStringLiteral("t"));
        // '' compares as NULL, and a comparison with NULL matches no row, so the count is 0 even
        // though obs is empty for row 101.
        auto rs = c.Execute(QStringLiteral("SELECT count(*) FROM hijos WHERE obs = ''"));
        QVERIFY(rs);
        QCOMPARE(rs->value(0, 0).toInt(), 0);
        // Concatenation takes NULL as the empty text; an empty result is NULL.
        rs = c.Execute(QStringLiteral("SELECT 'a' || obs || 'b', obs || '', nombre || ' ' || padres.cod, 'x' || NULL FROM padres, hijos WHERE padres.cod = 1 AND hijos.cod = 101"));
        QVERIFY(rs);
        // Traced for row 101, where obs is NULL: 'a'||NULL||'b' gives "ab"; NULL||'' is empty and
        // so NULL; 'Uno'||' '||1 gives "Uno 1"; 'x'||NULL gives "x".
        QCOMPARE(rs->value(0, 0).toString(), QStringLiteral("ab"));
        QVERIFY(rs->value(0, 1).isNull());
        QCOMPARE(rs->value(0, 2).toString(), QStringLiteral("Uno 1"));
        QCOMPARE(rs->value(0, 3).toString(), QStringLiteral("x"));
        // A bound empty text is stored as NULL too.
        Command cmd(&c);
        cmd.CommandText = QStringLiteral("UPDATE hijos SET obs = ? WHERE cod = 100");
        cmd.Append(Command::CreateParameter(QStringLiteral("result0"), adVarChar, adParamInput, 40, QString()));
        QVERIFY(cmd.Execute());
        rs = c.Execute(QStringLiteral("SELECT obs FROM hijos WHERE cod = 100"));
        QVERIFY(rs && rs->Fields(0).isNull());
    }

    // SYSDATE and USER come back under those column names, with a timestamp type and the
    // upper-case user name. SYSDATE has whole-second precision and follows the statement time, not
    // the transaction start.
    void serverDateUserAndSequences()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        QVERIFY(c.Execute(QStringLiteral("UPDATE padres SET nombre = nombre WHERE cod = 1"))); // transaction open
        auto first = c.Execute(QStringLiteral("SELECT SYSDATE, USER FROM dual"));
        QVERIFY(first);
        QCOMPARE(first->Fields(0).Name(), QStringLiteral("SYSDATE"));
        QCOMPARE(first->Fields(0).Type(), int(adDBTimeStamp));
        QCOMPARE(first->Fields(1).Name(), QStringLiteral("USER"));
        QCOMPARE(first->Fields(1).Value().toString(), QStringLiteral("ADMIN"));
        const QDateTime t1 = first->Fields(0).Value().toDateTime();
        // The server date must be within 5 seconds of the local clock, and carry no milliseconds.
        QVERIFY(qAbs(t1.secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(t1.time().msec(), 0);
        // Sleeping more than one second makes the next whole-second SYSDATE strictly later, even
        // inside the open transaction.
        QTest::qSleep(1100);
        // Statement time, not transaction time: the open transaction does not freeze it.
        auto second = c.Execute(QStringLiteral("SELECT SYSDATE FROM dual"));
        QVERIFY(second);
        QVERIFY(second->Fields(0).Value().toDateTime() > t1);

        // The fixture's sequence is fresh, so its first NEXTVAL is 1. The owner-qualified call
        // below then gives 2, and CurrVal in the same row reads that same 2.
        auto seq = c.Execute(QStringLiteral("SELECT sec_hijos.NEXTVAL FROM dual"));
        QVERIFY(seq);
        QCOMPARE(seq->Fields(0).Name(), QStringLiteral("NEXTVAL"));
        QCOMPARE(seq->Fields(0).Value().toInt(), 1);
        seq = c.Execute(QStringLiteral("SELECT OWNER_DUNEL.sec_hijos.nextval, sec_hijos.CurrVal FROM DUAL"));
        QVERIFY(seq);
        QCOMPARE(seq->value(0, 0).toInt(), 2);
        QCOMPARE(seq->value(0, 1).toInt(), 2);
    }

    // Calls through the call escape with in/out and out parameters, as a stored procedure by name,
    // and as a function with a return value, plus a call with too few bound parameters.
    void procedureCalls()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        Command cmd(&c);
        cmd.CommandText = QStringLiteral("{ call duplicar(?, ?) }");
        cmd.Append(Command::CreateParameter(QStringLiteral("result0"), adVarChar, adParamInputOutput, 200, QStringLiteral("ab")));
        cmd.Append(Command::CreateParameter(QStringLiteral("result1"), adInteger, adParamOutput, 20));
        QVERIFY2(cmd.Execute(), qPrintable(c.Errors().Item(0).Description));
        // Lookup by name ignores case: "RESULT0" finds the parameter appended as "result0".
        QCOMPARE(cmd.Parameters(QStringLiteral("RESULT0"))->Value.toString(), QStringLiteral("abab"));
        QCOMPARE(cmd.Parameters().at(1).Value.toInt(), 2);

        Command proc(&c);
        proc.CommandType = adCmdStoredProc;
        proc.CommandText = QStringLiteral("registrar('por procedimiento')");
        // The procedure writes a row, so the session is left in a transaction until the COMMIT
        // below; the row then reads back as cod 200.
        QVERIFY(proc.Execute());
        QVERIFY(c.inTransaction());
        QVERIFY(c.Execute(QStringLiteral("COMMIT")));
        QCOMPARE(superValue(QStringLiteral("SELECT obs FROM owner_dunel.hijos WHERE cod = 200")), QStringLiteral("por procedimiento"));

        Command fn(&c);
        fn.CommandText = QStringLiteral("{ ? = call doble(?) }");
        fn.Append(Command::CreateParameter(QStringLiteral("result0"), adInteger, adParamReturnValue, 20));
        fn.Append(Command::CreateParameter(QStringLiteral("result1"), adInteger, adParamInput, 20, 21));
        QVERIFY2(fn.Execute(), qPrintable(c.Errors().Item(0).Description));
        // The return value lands in the first parameter (doble of 21 is 42), and the input
        // parameter keeps its 21.
        QCOMPARE(fn.Parameters().at(0).Value.toInt(), 42);
        QCOMPARE(fn.Parameters().at(1).Value.toInt(), 21);

        Command wrong(&c);
        wrong.CommandText = QStringLiteral("{ call duplicar(?, ?) }");
        wrong.Append(Command::CreateParameter(QStringLiteral("result0"), adVarChar, adParamInputOutput, 200, QStringLiteral("x")));
        // Only one parameter is appended for two placeholders, and Execute fails with native 1008.
        QVERIFY(!wrong.Execute());
        QCOMPARE(firstError(c), 1008);
    }

    // The server ends this session's backend from outside. The first call afterwards fails with 28
    // or 3113; either is accepted. Later calls fail with 3114, as on a closed connection, and
    // Requery and Close must return normally.
    void lostSessionIsAnErrorNotACrash()
    {
        Connection c;
        QVERIFY(c.Open(zub::test::adminConnectionText));
        auto rs = c.Execute(QStringLiteral("SELECT pg_backend_pid() FROM dual"));
        QVERIFY(rs);
        const QString pid = rs->value(0, 0).toString();
        QVERIFY(m_db->execAsSuperuser(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)).isEmpty());
        // Gives the termination time to reach the session before the next statement.
        QTest::qWait(200);
        QVERIFY(!c.Execute(QStringLiteral("SELECT 1 FROM dual")));
        const int first = firstError(c);
        QVERIFY2(first == 28 || first == 3113, qPrintable(c.Errors().Item(0).Description));
        QVERIFY(!c.Execute(QStringLiteral("SELECT 1 FROM dual")));
        QCOMPARE(firstError(c), 3114);
        QVERIFY(rs->Requery() == false);
        c.Close();
    }
};

QTEST_GUILESS_MAIN(tst_session)
#include "tst_session.moc"
