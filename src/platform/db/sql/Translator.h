#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zub::db::sql {

// What a statement is, as far as the session needs to know to give it Oracle's behaviour.
enum class StatementKind {
    Empty,      // nothing but blanks and comments
    Query,      // SELECT / WITH / VALUES (see Translation::locksRows for FOR UPDATE)
    Dml,        // INSERT, UPDATE, DELETE, MERGE
    Lock,       // LOCK TABLE
    Block,      // anonymous PL/SQL block, run as DO
    Call,       // CALL of a procedure ({ call ... } escapes included)
    Ddl,        // CREATE, ALTER, DROP, TRUNCATE, GRANT, REVOKE, COMMENT, RENAME...: commits first
    Commit,     // COMMIT [WORK]
    Rollback,   // ROLLBACK [WORK]
    Savepoint,  // SAVEPOINT x / ROLLBACK TO [SAVEPOINT] x: sent as they are, inside the transaction
    Session,    // SET ..., and whatever else runs on its own without opening a transaction
};

// The result of translating one Oracle statement.
struct Translation
{
    QString text;                 // the PostgreSQL text; `?` markers numbered $1, $2, ...
    StatementKind kind = StatementKind::Empty;
    QString verb;                 // first keyword of the Oracle text, upper case: "INSERT", "DELETE"...
    bool opensTransaction = false; // Oracle would make it transactional: DML, FOR UPDATE, LOCK, block, call
    bool locksRows = false;        // SELECT ... FOR UPDATE
    // A block that held COMMIT or ROLLBACK: the layer reads which one ran (set_config
    // 'zub.block_txn') after the DO block and then ends the transaction itself.
    bool blockEndsTransaction = false;
    int parameterCount = 0;       // `?` markers, in order (the return-value marker included)
    bool returnsValue = false;    // "{ ? = call f(...) }": the first marker receives f's result
    // The statement's grammar without its literal values: two texts of the same shape parse
    // alike. Empty when that cannot be promised (prefixed strings, several statements). A block
    // is one DO with a quoted body, which always parses: parseSafe.
    QString shape;
    bool parseSafe = false;
    QStringList quotedNames;      // names written between double quotes: result columns keep their case
    bool namesRowid = false;      // the Oracle text mentions ROWID (a trailing rowid column is then shown)
    QString error;                // why it cannot be run, naming the construct; empty when ok

    bool ok() const { return error.isEmpty(); }
};

// Translates an Oracle SQL statement or anonymous block into PostgreSQL. Literals, quoted
// identifiers and comments are never rewritten; a construct that cannot be run gives an error
// that names it and no text. Translations are cached by text, so repeating a statement is cheap.
// Thread-safe.
Translation translate(QStringView oracleText);

// The same, without the cache (tests, and texts that are known to be used once).
Translation translateUncached(QStringView oracleText);

} // namespace zub::db::sql
