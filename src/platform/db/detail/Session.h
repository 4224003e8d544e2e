#pragma once

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/detail/Pq.h"
#include "platform/db/sql/Translator.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

namespace zub::db::detail {

// How a column's values are read back.
enum class ValueKind { Int, BigInt, Numeric, Float, Bool, DateTime, Date, Text, Binary };

// The rows of one result, held once: the server's result buffer plus the column descriptions.
struct ResultData
{
    ResultPtr result;
    std::vector<FieldInfo> fields; // visible columns only
    std::vector<ValueKind> kinds;
    int rows = 0;
};

using ParamValues = std::vector<std::optional<QByteArray>>; // nullopt = NULL

// What running one statement gave.
struct Outcome
{
    bool ok = false;
    std::shared_ptr<ResultData> rows; // set for statements that return rows
    qint64 affected = -1;
};

// The libpq connection of an Oracle session and the session's transaction logic. Owned by a
// Connection through a shared pointer; recordsets keep a weak one for Requery.
class Session final
{
public:
    Session() = default;
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Connects with libpq keywords; on failure returns false with the Oracle error in errors().
    bool open(const std::vector<std::pair<QByteArray, QByteArray>> &params);
    bool isOpen() const { return m_conn != nullptr; }
    void close(); // rolls back what is pending, then disconnects
    bool inTransaction() const;

    // Runs one translated statement with Oracle's session behaviour. Errors go to errors().
    Outcome run(const sql::Translation &statement, const ParamValues *params = nullptr);
    bool commit();
    bool rollback();

    ErrorList &errors() { return m_errors; }
    PGconn *raw() const { return m_conn.get(); }

private:
    ResultPtr execSingle(const QByteArray &sql, const ParamValues *params);
    bool oneMessage(const QByteArray &sql, std::size_t expected, std::vector<ResultPtr> &results);
    bool pipeline(const std::vector<const char *> &sqls, std::size_t stmtIndex, const ParamValues *params,
                  std::vector<ResultPtr> &results);
    bool checkAlive(const PGresult *failed);
    bool fail(const PGresult *result, const sql::Translation *statement);
    void addError(const Error &e) { m_errors.append(e); }
    std::shared_ptr<ResultData> makeRows(ResultPtr result, const sql::Translation &statement);
    ValueKind kindOf(Oid type);
    bool finishBlock(const PGresult *flag);
    void replaySettings();
    void rememberShape(const QString &shape);

    ConnPtr m_conn;
    ErrorList m_errors;
    QHash<Oid, ValueKind> m_typeKinds;
    // SET statements run inside the open transaction: Oracle's session settings outlive a
    // rollback, the server's would not, so they are run again after one.
    QList<QByteArray> m_settingsInTransaction;
    // Shapes of statements the server has parsed (see Translation::shape): such a statement can
    // share one simple-protocol message with its savepoint, since no syntax error can keep the
    // savepoint from being taken.
    QSet<QString> m_parsedShapes;
    bool m_lost = false;
};

} // namespace zub::db::detail
