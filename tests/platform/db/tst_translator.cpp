/*
 * Checks the translation of Oracle SQL into PostgreSQL. Each input is translated into a
 * Translation, which carries the rewritten text, the statement kind, whether it opens a
 * transaction, or an error with empty text. It also carries details the connection layer reads,
 * such as parameter count, quoted names, and a shape shared by texts that differ only in their
 * values. rewrites and kinds call translateUncached so every row is translated afresh. refused and
 * details go through translate, and details also checks that its repeated answer is the same.
 */
#include "platform/db/sql/Translator.h"

#include <QtTest>

using namespace zub::db::sql;

// Lets StatementKind be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(zub::db::sql::StatementKind)

class tst_translator final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rewrites_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("postgres");

        // '' becomes NULL, so the comparison can never match (see emptyTextIsNull in tst_session).
        QTest::newRow("empty literal is NULL")
            << "SELECT * FROM usuarios WHERE clave = ''" << "SELECT * FROM usuarios WHERE clave = NULL";
        QTest::newRow("literals, quoted names and comments untouched")
            << "SELECT /* SYSDATE '' */ 'SYSDATE FROM dual', \"user\", 'O''Brien' FROM t"
            << "SELECT /* SYSDATE '' */ 'SYSDATE FROM dual', \"user\", 'O''Brien' FROM t";
        // A bare FROM dual is dropped, and sysdate becomes a function call.
        QTest::newRow("server date")
            << "SELECT sysdate FROM dual" << "SELECT sysdate()";
        QTest::newRow("sysdate in an expression and a where")
            << "SELECT TO_CHAR(SYSDATE,'DD/MM/YYYY') FROM DUAL WHERE SYSDATE > fecha"
            << "SELECT TO_CHAR(sysdate(),'DD/MM/YYYY') WHERE sysdate() > fecha";
        // As a select item, USER gets the alias "USER", so the column keeps that name; in a
        // condition it gets no alias.
        QTest::newRow("user as a select item")
            << "SELECT USER FROM dual" << "SELECT upper(CURRENT_USER::text) AS \"USER\"";
        QTest::newRow("user in a condition")
            << "SELECT * FROM t WHERE usuario = USER" << "SELECT * FROM t WHERE usuario = upper(CURRENT_USER::text)";
        QTest::newRow("sequence")
            << "SELECT cod_audit_seq.NextVal FROM DUAL" << "SELECT nextval('cod_audit_seq')";
        // The owner-qualified sequence name is lower-cased and passed to nextval as one quoted
        // text.
        QTest::newRow("owner-qualified sequence")
            << "SELECT OWNER_DUNEL.COD_AUDIT_DETALLADA_SEQ.NextVal FROM DUAL"
            << "SELECT nextval('owner_dunel.cod_audit_detallada_seq')";
        QTest::newRow("currval in an insert")
            << "INSERT INTO t VALUES (s.CURRVAL, 'x')" << "INSERT INTO t VALUES (currval('s'), 'x')";
        QTest::newRow("delete without from")
            << "DELETE usuarios WHERE usuario='X'" << "DELETE FROM usuarios WHERE usuario='X'";
        QTest::newRow("delete with from untouched")
            << "DELETE FROM usuarios WHERE usuario='X'" << "DELETE FROM usuarios WHERE usuario='X'";
        // The owner is dropped from a three-part owner.package.procedure name but kept on a
        // two-part owner.function name.
        QTest::newRow("owner.package.procedure call")
            << "SELECT OWNER_DUNEL.pkg_archivo.importar_exportar('a') FROM dual"
            << "SELECT pkg_archivo.importar_exportar('a')";
        QTest::newRow("owner.function call kept")
            << "SELECT OWNER_DUNEL.hayClaveTarea(1) FROM dual" << "SELECT OWNER_DUNEL.hayClaveTarea(1)";
        QTest::newRow("dual with an alias kept")
            << "SELECT d.dummy FROM dual d" << "SELECT d.dummy FROM dual d";
        // Each ? is numbered left to right, so the first becomes $1 and the second $2.
        QTest::newRow("parameters numbered")
            << "UPDATE t SET a = ? WHERE b = ?" << "UPDATE t SET a = $1 WHERE b = $2";
        QTest::newRow("call escape")
            << "{ call pkg.proc(?, ?) }" << "CALL pkg.proc($1, $2)";
        QTest::newRow("call escape without arguments")
            << "{ call proc }" << "CALL proc()";
        QTest::newRow("final semicolon of a statement")
            << "SELECT 1 FROM dual;" << "SELECT 1";
        // A block becomes a DO body between dollar tags. DELETE gets its FROM, and COMMIT becomes
        // a transaction-local set_config of zub.block_txn to 'commit'.
        QTest::newRow("delete block with commit")
            << "BEGIN DELETE PADRES WHERE cod=1; COMMIT; END;"
            << "DO $zub$BEGIN DELETE FROM PADRES WHERE cod=1; PERFORM pg_catalog.set_config('zub.block_txn', 'commit', true); END;$zub$";
        // SQL%NOTFOUND becomes NOT FOUND. raise_application_error(-20101, m) becomes ERRCODE
        // '45101' with the message prefixed by 'ORA-20101: '.
        QTest::newRow("stale-row update block, commit in the else branch")
            << "BEGIN UPDATE T SET A=1 WHERE K=1 AND N=2 ;  IF SQL%NOTFOUND THEN  raise_application_error(-20101, 'Error: Registro Desactualizado.');  ELSE  COMMIT;  END IF; END;"
            << "DO $zub$BEGIN UPDATE T SET A=1 WHERE K=1 AND N=2 ;  IF NOT FOUND THEN  RAISE EXCEPTION USING ERRCODE = '45101', MESSAGE = 'ORA-20101: Error: Registro Desactualizado.';  ELSE  PERFORM pg_catalog.set_config('zub.block_txn', 'commit', true);  END IF; END;$zub$";
        // SQL%ROWCOUNT reads a declared zub_rowcount, filled by GET DIAGNOSTICS right after the
        // DML. An expression message is wrapped in parentheses after the prefix.
        QTest::newRow("rowcount and a message built from an expression")
            << "BEGIN UPDATE t SET a=1; IF SQL%ROWCOUNT > 1 THEN RAISE_APPLICATION_ERROR(-20102, 'filas ' || SQL%ROWCOUNT); END IF; END;"
            << "DO $zub$DECLARE zub_rowcount bigint := 0; BEGIN UPDATE t SET a=1; GET DIAGNOSTICS zub_rowcount = ROW_COUNT; IF zub_rowcount > 1 THEN RAISE EXCEPTION USING ERRCODE = '45102', MESSAGE = 'ORA-20102: ' || ( 'filas ' || zub_rowcount); END IF; END;$zub$";
        // NUMBER(4) becomes numeric(4). INTO gets STRICT, so a missing row raises (native 1403 in
        // tst_session). DUP_VAL_ON_INDEX becomes unique_violation.
        QTest::newRow("PL/SQL declarations, SELECT INTO and exception names")
            << "DECLARE v NUMBER(4); BEGIN SELECT cod INTO v FROM t WHERE a = 1; EXCEPTION WHEN DUP_VAL_ON_INDEX THEN NULL; END;"
            << "DO $zub$DECLARE v numeric(4); BEGIN SELECT cod INTO STRICT v FROM t WHERE a = 1; EXCEPTION WHEN unique_violation THEN NULL; END;$zub$";
        // The body already contains $zub$, so the tag becomes $zub1$; otherwise the literal would
        // end the body early.
        QTest::newRow("dollar tag not in the body")
            << "BEGIN INSERT INTO t VALUES ('$zub$'); END;"
            << "DO $zub1$BEGIN INSERT INTO t VALUES ('$zub$'); END;$zub1$";
    }
    void rewrites()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, postgres);
        const Translation t = translateUncached(oracle);
        QVERIFY2(t.ok(), qPrintable(t.error));
        QCOMPARE(t.text, postgres);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<StatementKind>("kind");
        QTest::addColumn<bool>("opensTransaction");

        QTest::newRow("select") << "SELECT * FROM t" << StatementKind::Query << false;
        // FOR UPDATE takes row locks and so opens a transaction, unlike a plain SELECT (see
        // plainSelectsOpenNoTransaction).
        QTest::newRow("select for update") << "SELECT * FROM t WHERE a=1 FOR UPDATE NOWAIT" << StatementKind::Query << true;
        QTest::newRow("insert") << " INSERT INTO t (a) VALUES(1)" << StatementKind::Dml << true;
        QTest::newRow("delete") << "DELETE t WHERE a=1" << StatementKind::Dml << true;
        QTest::newRow("lock") << "LOCK TABLE t IN EXCLUSIVE MODE NOWAIT" << StatementKind::Lock << true;
        QTest::newRow("block") << "BEGIN NULL; END;" << StatementKind::Block << true;
        QTest::newRow("call") << "{ call p(?) }" << StatementKind::Call << true;
        // DDL and GRANT do not open a transaction; in tst_session, DDL commits what was pending
        // and leaves none open.
        QTest::newRow("ddl") << "CREATE TABLE x (a int)" << StatementKind::Ddl << false;
        QTest::newRow("grant") << "GRANT dunel_usuarios TO pepe" << StatementKind::Ddl << false;
        QTest::newRow("commit") << "COMMIT" << StatementKind::Commit << false;
        QTest::newRow("commit work") << "commit work;" << StatementKind::Commit << false;
        QTest::newRow("RollBack") << "RollBack" << StatementKind::Rollback << false;
        QTest::newRow("rollback to savepoint") << "ROLLBACK TO SAVEPOINT a" << StatementKind::Savepoint << false;
        QTest::newRow("set role") << "SET ROLE ALL" << StatementKind::Session << false;
        // A text holding only a comment is the Empty kind and opens nothing.
        QTest::newRow("only a comment") << "-- nada\n" << StatementKind::Empty << false;
    }
    void kinds()
    {
        QFETCH(QString, oracle);
        QFETCH(StatementKind, kind);
        QFETCH(bool, opensTransaction);
        const Translation t = translateUncached(oracle);
        QVERIFY2(t.ok(), qPrintable(t.error));
        QCOMPARE(t.kind, kind);
        QCOMPARE(t.opensTransaction, opensTransaction);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("names");

        QTest::newRow("unterminated literal") << "SELECT 'abc FROM dual" << "literal";
        QTest::newRow("application error number not a literal") << "BEGIN raise_application_error(v_num, 'x'); END;" << "RAISE_APPLICATION_ERROR";
        QTest::newRow("application error number out of range") << "BEGIN raise_application_error(-1000, 'x'); END;" << "RAISE_APPLICATION_ERROR";
        QTest::newRow("commit with options") << "COMMIT FORCE '1.2.3'" << "COMMIT";
        QTest::newRow("call escape unclosed") << "{ call p(?) " << "}";
        QTest::newRow("parameter inside a block") << "BEGIN UPDATE t SET a = ?; END;" << "bloque";
        QTest::newRow("savepoint inside a block") << "BEGIN SAVEPOINT a; END;" << "SAVEPOINT";
        // A bare END is refused rather than passed to the server.
        QTest::newRow("the server's own transaction end") << "END" << "END";
    }
    void refused()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, names);
        const Translation t = translate(oracle);
        QVERIFY(!t.ok());
        QVERIFY2(t.error.contains(names), qPrintable(t.error));
        // A refusal must carry no text at all, so no half-translated statement can reach the
        // server.
        QVERIFY(t.text.isEmpty()); // nothing half-translated
    }

    void details()
    {
        // The quoted alias is listed without its quotes, a reference to rowid is flagged, and the
        // single ? is counted.
        Translation t = translate(u"SELECT cod AS \"Mi Col\", rowid FROM t WHERE x = ?");
        QCOMPARE(t.quotedNames, QStringList{QStringLiteral("Mi Col")});
        QVERIFY(t.namesRowid);
        QCOMPARE(t.parameterCount, 1);
        // The return-value ? counts as a parameter, and the function call is issued as SELECT
        // f($1).
        t = translate(u"{ ? = call f(?) }");
        QVERIFY(t.returnsValue);
        QCOMPARE(t.parameterCount, 2);
        QCOMPARE(t.text, QStringLiteral("SELECT f($1)"));
        QCOMPARE(translate(u"DELETE T WHERE a=1").verb, QStringLiteral("DELETE"));
        // Texts that differ only in their values share a shape; prefixed strings and several
        // statements have none; blocks always parse.
        QCOMPARE(translate(u"UPDATE t SET a = 'x', b = 1 WHERE c = 2.5").shape, QStringLiteral("UPDATE t SET a = '?', b = 0 WHERE c = 0.0"));
        QCOMPARE(translate(u"UPDATE t SET a = 'O''Brien', b = 17 WHERE c = 0.25").shape, translate(u"UPDATE t SET a = 'x', b = 1 WHERE c = 2.5").shape);
        // A prefixed string such as E'...' and a text with two statements get an empty shape,
        // while a block is always marked parseSafe.
        QVERIFY(translate(u"SELECT E'\\x' FROM t").shape.isEmpty());
        QVERIFY(translate(u"SELECT 1 FROM t; SELECT 2 FROM t").shape.isEmpty());
        QVERIFY(translate(u"BEGIN NULL; END;").parseSafe);
        // The cache hands out the same translation again.
        QCOMPARE(translate(u"SELECT sysdate FROM dual").text, QStringLiteral("SELECT sysdate()"));
        // The second identical call must return the same text as the first, now from the cache.
        QCOMPARE(translate(u"SELECT sysdate FROM dual").text, QStringLiteral("SELECT sysdate()"));
    }
};

QTEST_GUILESS_MAIN(tst_translator)
#include "tst_translator.moc"
