#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zub::db::sql {

// What one Oracle account or session statement becomes on PostgreSQL:
//   CREATE USER u IDENTIFIED BY p [DEFAULT TABLESPACE a] [TEMPORARY TABLESPACE b]
//   ALTER USER u IDENTIFIED BY p
//   DROP USER u [CASCADE]
//   GRANT {CONNECT | CREATE SESSION | CREATE USER | ALTER USER | DROP USER | role}, … TO u, … [WITH ADMIN OPTION]
//   REVOKE {…}, … FROM u, …
//   SET ROLE r [IDENTIFIED BY p] | SET ROLE ALL | SET ROLE NONE
//   ALTER SYSTEM KILL SESSION 'sid,serial#' [IMMEDIATE]
//   ALTER TABLE t {DISABLE | ENABLE} [VALIDATE | NOVALIDATE] CONSTRAINT c
//   LOCK TABLE t [, …] IN mode MODE [NOWAIT]
//   SET TRANSACTION USE ROLLBACK SEGMENT s          (nothing to do here)
// User and role names are checked (a letter, then letters, digits, _ $ #; at most 30) before
// any statement is built. Account passwords go into the statements only as SCRAM verifiers;
// a role's password (SET ROLE) goes as a quoted literal to a function whose failure the server
// does not log with its statement, and `secret` tells the layer to keep both the Oracle text and
// the statements out of its own logs and trace.
//
// applyDialectRewrites() runs these too, each as one PostgreSQL statement that the session
// layer classifies like Oracle does: the account DDL as a CREATE (pending work committed first,
// the statement on its own), LOCK TABLE as a LOCK, the others as a query or as nothing.
struct AccountStatement
{
    bool recognised = false;  // false: not one of these statements; translate it as ordinary SQL
    QStringList statements;   // PostgreSQL statements to run in order; may be empty (nothing to do)
    bool ddl = false;         // Oracle commits pending work first and the statement on its own
    bool transactional = false; // must run inside the open transaction (LOCK TABLE)
    bool secret = false;      // a password is in the text: log maskSecrets() of it, never `statements`
    QString error;            // refused before anything was built; names the fault, never a password
    int oracleError = 0;      // Oracle's number for that refusal
};

AccountStatement translateAccountStatement(QStringView oracle);

// The text with every password after IDENTIFIED BY, and the typed password given to the task
// password check claveTareaCorrecta, replaced by asterisks, for logs and traces.
QString maskSecrets(QStringView oracle);

// How a connection tells v$session and USERENV who it is: either the application name it
// connects with ("program|process|os user|terminal", cut to what the server keeps), or, where
// the parts are longer or not ASCII, the statement it runs right after it opens (outside any
// transaction, so that no rollback takes it back).
QString sessionApplicationName(const QString &program, const QString &process, const QString &osUser,
                               const QString &terminal);
QString sessionRegistration(const QString &program, const QString &terminal, const QString &osUser,
                            const QString &machine, const QString &process);

} // namespace zub::db::sql
