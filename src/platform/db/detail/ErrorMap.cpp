#include "platform/db/detail/ErrorMap.h"

#include <QRegularExpression>

namespace zub::db::detail {
namespace {

QString field(const PGresult *r, int code)
{
    const char *v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

// "OWNER_DUNEL.PK_USUARIOS" as Oracle names a constraint.
QString qualified(const QString &schema, const QString &name)
{
    if (schema.isEmpty())
        return name.toUpper();
    return schema.toUpper() + u'.' + name.toUpper();
}

// The name between the first pair of double quotes of a server message.
QString quoted(const QString &message)
{
    const qsizetype a = message.indexOf(u'"');
    const qsizetype b = a < 0 ? -1 : message.indexOf(u'"', a + 1);
    return b < 0 ? QString() : message.mid(a + 1, b - a - 1);
}

struct Simple
{
    const char *sqlState;
    int number;
    const char *text;
};

// SQLSTATEs whose Oracle text needs nothing from the server's message.
constexpr Simple simpleErrors[] = {
    {"55P03", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {"42P01", 942, "table or view does not exist"},
    {"22003", 1438, "value larger than specified precision allowed for this column"},
    {"22012", 1476, "divisor is equal to zero"},
    {"22P02", 1722, "invalid number"},
    {"21000", 1427, "single-row subquery returns more than one row"},
    {"P0002", 1403, "no data found"},
    {"P0003", 1422, "exact fetch returns more than requested number of rows"},
    {"40P01", 60, "deadlock detected while waiting for resource"},
    {"57014", 1013, "user requested cancel of current operation"},
    {"22008", 1847, "day of month must be between 1 and last day of month"},
    {"22007", 1858, "a non-numeric character was found where a numeric was expected"},
    {"42501", 1031, "insufficient privileges"},
    {"57P01", 28, "your session has been killed"},
    {"25P02", 2091, "transaction rolled back"},
    {"42P07", 955, "name is already used by an existing object"},
};

} // namespace

Error oracleError(int nativeError, const QString &text, const QString &sqlState)
{
    Error e;
    e.NativeError = nativeError;
    e.Number = providerErrorNumber;
    e.Description = QStringLiteral("ORA-%1: %2").arg(nativeError, 5, 10, QLatin1Char('0')).arg(text);
    e.SQLState = sqlState;
    return e;
}

Error mapResultError(const PGresult *result, const sql::Translation *statement)
{
    const QString state = field(result, PG_DIAG_SQLSTATE);
    QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    const QString schema = field(result, PG_DIAG_SCHEMA_NAME);
    const QString table = field(result, PG_DIAG_TABLE_NAME);
    const QString constraint = field(result, PG_DIAG_CONSTRAINT_NAME);
    const QString column = field(result, PG_DIAG_COLUMN_NAME);
    const QString detail = field(result, PG_DIAG_MESSAGE_DETAIL);

    // Errors raised by our own database code already carry their Oracle number: SQLSTATE 45nnn is
    // ORA-20nnn, and any message may start with "ORA-nnnnn: ".
    static const QRegularExpression oraPrefix(QStringLiteral("^ORA-(\\d{5}): ?"));
    const auto m = oraPrefix.match(message);
    if (state.size() == 5 && state.startsWith(QLatin1String("45"))) {
        bool ok = false;
        const int n = state.mid(2).toInt(&ok);
        if (ok)
            return oracleError(20000 + n, m.hasMatch() ? message.mid(m.capturedLength()) : message, state);
    }
    if (m.hasMatch())
        return oracleError(m.captured(1).toInt(), message.mid(m.capturedLength()), state);

    const bool block = statement && (statement->kind == sql::StatementKind::Block);

    if (state == QLatin1String("23505"))
        return oracleError(1, QStringLiteral("unique constraint (%1) violated").arg(qualified(schema, constraint)), state);
    if (state == QLatin1String("23502")) {
        return oracleError(1400, QStringLiteral("cannot insert NULL into (\"%1\".\"%2\".\"%3\")")
                                     .arg(schema.toUpper(), table.toUpper(), column.toUpper()), state);
    }
    if (state == QLatin1String("23503")) {
        // Same SQLSTATE for both sides of a foreign key: the statement tells an orphan insert
        // from the delete of a parent, the server's wording settles updates and blocks.
        bool child = false; // true: 2292, a child row still refers to the row
        if (message.startsWith(QLatin1String("update or delete on table")) || detail.contains(QLatin1String("is still referenced")))
            child = true;
        else if (message.startsWith(QLatin1String("insert or update on table")) || detail.contains(QLatin1String("is not present")))
            child = false;
        else if (statement)
            child = statement->verb == QLatin1String("DELETE");
        if (child)
            return oracleError(2292, QStringLiteral("integrity constraint (%1) violated - child record found").arg(qualified(schema, constraint)), state);
        return oracleError(2291, QStringLiteral("integrity constraint (%1) violated - parent key not found").arg(qualified(schema, constraint)), state);
    }
    // What Oracle finds when it compiles a block (unknown names, syntax) is a PL/SQL compile error.
    if (block && (state.startsWith(QLatin1String("42")) || state == QLatin1String("0A000"))) {
        const Error inner = mapResultError(result, nullptr);
        return oracleError(6550, QStringLiteral("PL/SQL: %1").arg(inner.Description), state);
    }
    // "operator does not exist: integer = text": Oracle would have compared unlike types.
    if (state == QLatin1String("42883") && message.startsWith(QLatin1String("operator does not exist")))
        return oracleError(932, QStringLiteral("inconsistent datatypes: %1").arg(message.section(u':', 1).trimmed()), state);
    if (state == QLatin1String("42703") || state == QLatin1String("42883")) {
        QString name = quoted(message);
        if (state == QLatin1String("42883")) // function f(integer) does not exist: the name before "("
            name = message.section(u' ', 1, 1).section(u'(', 0, 0);
        return oracleError(904, QStringLiteral("\"%1\": invalid identifier").arg(name.toUpper()), state);
    }
    if (state == QLatin1String("22001"))
        return oracleError(12899, QStringLiteral("value too large for column (%1)").arg(message), state);
    if (state == QLatin1String("23514"))
        return oracleError(2290, QStringLiteral("check constraint (%1) violated").arg(qualified(schema, constraint)), state);
    if (state == QLatin1String("42601"))
        return oracleError(900, QStringLiteral("invalid SQL statement: %1").arg(message), state);
    for (const Simple &s : simpleErrors) {
        if (state == QLatin1String(s.sqlState))
            return oracleError(s.number, QString::fromLatin1(s.text), state);
    }
    // Anything else keeps the server's own words, so nothing is lost for the administrator.
    return oracleError(604, QStringLiteral("error occurred at recursive SQL level 1: %1 (SQLSTATE %2)").arg(message, state), state);
}

Error mapConnectError(const QString &libpqMessage)
{
    static const QRegularExpression stateRe(QStringLiteral("(?:FATAL|ERROR):\\s+([0-9A-Z]{5}):"));
    const auto m = stateRe.match(libpqMessage);
    const QString state = m.hasMatch() ? m.captured(1) : QString();
    if (state == QLatin1String("28P01"))
        return oracleError(1017, QStringLiteral("invalid username/password; logon denied"), state);
    if (state == QLatin1String("28000")) {
        if (libpqMessage.contains(QLatin1String("not permitted to log in")))
            return oracleError(28000, QStringLiteral("the account is locked"), state);
        return oracleError(1017, QStringLiteral("invalid username/password; logon denied"), state);
    }
    if (state == QLatin1String("57P03"))
        return oracleError(1033, QStringLiteral("ORACLE initialization or shutdown in progress"), state);
    if (state == QLatin1String("3D000"))
        return oracleError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"), state);
    if (state == QLatin1String("53300"))
        return oracleError(18, QStringLiteral("maximum number of sessions exceeded"), state);
    if (libpqMessage.contains(QLatin1String("definition of service"))
        || libpqMessage.contains(QLatin1String("service file")))
        return oracleError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
    if (state.isEmpty())
        return oracleError(1034, QStringLiteral("ORACLE not available"));
    // Only the first line of the server's words: libpq's verbose text holds no password, but
    // nothing more than needed goes into a message that may be logged.
    return oracleError(12154, libpqMessage.section(u'\n', 0, 0).trimmed(), state);
}

Error mapLostConnection(const QString &libpqMessage)
{
    if (libpqMessage.contains(QLatin1String("57P01")) || libpqMessage.contains(QLatin1String("terminating connection due to administrator command")))
        return oracleError(28, QStringLiteral("your session has been killed"), QStringLiteral("57P01"));
    return oracleError(3113, QStringLiteral("end-of-file on communication channel"));
}

} // namespace zub::db::detail
