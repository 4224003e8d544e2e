#pragma once

#include "platform/db/Error.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace zub::db {

namespace detail {
class Session;
}
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

// ADO's object states.
enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

// One Oracle session over a PostgreSQL connection, with ADO's Connection surface.
//
// Session behaviour (what Oracle gives and the program relies on):
// - a transaction is opened lazily, before the first DML, SELECT ... FOR UPDATE, LOCK, block or
//   call; plain SELECTs while no transaction is open run on their own;
// - inside a transaction each statement is atomic: a failed statement undoes only itself, earlier
//   work and row locks survive;
// - the statement texts "COMMIT" and "ROLLBACK" (any letter case) end the transaction; a COMMIT
//   the server turned into a rollback is reported as an error;
// - a block "BEGIN ...; COMMIT; END;" runs without its COMMIT, then the layer commits everything
//   pending, as Oracle does;
// - DDL commits what is pending and then runs on its own;
// - Close() (and destruction) roll back whatever is pending.
// Errors never escape as exceptions: a failing call returns false / a null recordset and leaves
// the Oracle-numbered error in Errors().
class Connection final
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens with an ODBC-style text: "Provider=MSDASQL;;DSN=Oracle;UID=user;PWD=password".
    // DSN names a libpq service (pg_service.conf), UID is the Oracle user (the role is its lower
    // case). A failure leaves the connection closed with one error: 1017 wrong user or password,
    // 28000 account locked, 1033 server starting or stopping, 1034 no server, 12154 unknown data
    // source. The password is never part of an error text.
    bool Open(const QString &connectionText);

    // Runs one Oracle statement or block. For a query, the rows as an open recordset; for any other
    // statement a closed recordset; nullptr on failure (see Errors()). `recordsAffected` receives
    // the rows inserted, updated or deleted (-1 when not applicable).
    RecordsetPtr Execute(const QString &text, qint64 *recordsAffected = nullptr);

    // The session is always in a transaction, so BeginTrans only confirms it (level 1).
    int BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    void Close();
    int State() const; // adStateOpen or adStateClosed

    ErrorList &Errors();
    const ErrorList &Errors() const;

    // The connection text with the password masked; safe for logs.
    QString ConnectionString() const { return m_maskedText; }
    // The Oracle user name as given in UID.
    QString userName() const { return m_user; }
    // True while a transaction is open on the server (work or locks pending).
    bool inTransaction() const;

    // For Recordset and Command.
    std::shared_ptr<detail::Session> session() const { return m_session; }

private:
    std::shared_ptr<detail::Session> m_session;
    QString m_maskedText;
    QString m_user;
};

} // namespace zub::db
