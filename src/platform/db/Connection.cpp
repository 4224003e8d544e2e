/*
 * Wraps one database session behind an ADO-like connection. Open parses an ODBC-style connection
 * text, keeps a copy with passwords masked, and opens the session with service, encoding,
 * application name, user and password. Execute translates a statement and wraps its rows in a
 * recordset that shares the session. Commit, rollback, state and errors all go to the same session
 * object, which Command also reaches through session().
 */
#include "platform/db/Connection.h"

#include "platform/db/Recordset.h"
#include "platform/db/detail/ErrorMap.h"
#include "platform/db/detail/Session.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sql/dialect/AccountStatements.h"
#include "platform/sys/SystemNames.h"

#include <QCoreApplication>

namespace zub::db {
namespace {

// Splits "Key=Value;Key=Value" (ODBC style: empty items skipped, a value may be braced {a;b}).
QList<std::pair<QString, QString>> parseConnectionText(const QString &text)
{
    // Example: "DSN=x; ;PWD={a;b};UID=u" gives DSN x, PWD a;b and UID u. The blank item has no "="
    // and is skipped. Keys are trimmed, values are not.
    QList<std::pair<QString, QString>> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) { // an item without "=": skipped
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype v = eq + 1;
        QString value;
        if (v < n && text.at(v) == u'{') {
            // An unclosed brace takes the rest of the text as the value. After a closing brace,
            // anything up to the next ';' is dropped.
            const qsizetype close = text.indexOf(u'}', v + 1);
            value = text.mid(v + 1, (close < 0 ? n : close) - v - 1);
            i = close < 0 ? n : close + 1;
            const qsizetype next = text.indexOf(u';', i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype end = text.indexOf(u';', v);
            value = text.mid(v, (end < 0 ? n : end) - v);
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty())
            out.append({key, value});
    }
    return out;
}

} // namespace

Connection::Connection()
    : m_session(std::make_shared<detail::Session>())
{
}

Connection::~Connection()
{
    Close();
}

bool Connection::Open(const QString &connectionText)
{
    // Any earlier session and its errors are discarded first, so a failed Open leaves the
    // connection closed.
    m_session->close();
    m_session->errors().Clear();
    QString dsn;
    QString user;
    QString password;
    QStringList masked;
    for (const auto &[key, value] : parseConnectionText(connectionText)) {
        // Keys match regardless of case, and a later key of the same kind overwrites an earlier
        // one.
        const QString k = key.toUpper();
        const bool isPassword = k == QLatin1String("PWD") || k == QLatin1String("PASSWORD");
        if (k == QLatin1String("DSN"))
            dsn = value;
        else if (k == QLatin1String("UID") || k == QLatin1String("USER ID"))
            user = value;
        else if (isPassword)
            password = value;
        // The masked copy keeps every item that has a key, in order and with the key's original
        // case, including unknown keys.
        masked << key + u'=' + (isPassword ? QStringLiteral("****") : value);
    }
    m_maskedText = masked.join(u';');
    m_user = user;
    // m_maskedText and m_user are already set when an empty DSN makes Open fail.
    if (dsn.isEmpty()) {
        m_session->errors().append(detail::oracleError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified")));
        return false;
    }
    // Who the session is, for v$session and USERENV: program, process, OS user, workstation, the
    // same names the program compares its own sessions with.
    const QString program = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("zub")
                                                                          : QCoreApplication::applicationName();
    const QString process = QString::number(QCoreApplication::applicationPid());
    const QString osUser = sys::logonUserName();
    const QString terminal = sys::workstationName();
    const QString published = sql::sessionApplicationName(program, process, osUser, terminal);
    // Oracle user names are case-insensitive: the role is the lower-case name.
    std::vector<std::pair<QByteArray, QByteArray>> params{
        {"service", dsn.toUtf8()},
        {"client_encoding", "UTF8"},
        {"application_name", published.toUtf8()},
    };
    if (!user.isEmpty())
        params.push_back({"user", user.toLower().toUtf8()});
    // Always given, also when empty, so libpq never falls back to a password file of its own.
    params.push_back({"password", password.toUtf8()});
    if (!m_session->open(params))
        return false;
    // The application name holds short ASCII names only; longer or accented ones are registered
    // whole, or a long workstation name would not match its own sessions.
    if (published != program.left(20) + u'|' + process + u'|' + osUser + u'|' + terminal)
        detail::ResultPtr(PQexec(m_session->raw(),
                                 sql::sessionRegistration(program, terminal, osUser, terminal, process).toUtf8().constData()));
    return true;
}

RecordsetPtr Connection::Execute(const QString &text, qint64 *recordsAffected)
{
    // Set to -1 first, so a failure leaves a defined value; only a successful run writes the real
    // count.
    if (recordsAffected)
        *recordsAffected = -1;
    const sql::Translation st = sql::translate(text);
    const detail::Outcome out = m_session->run(st);
    if (!out.ok)
        return nullptr;
    if (recordsAffected)
        *recordsAffected = out.affected;
    auto rs = Recordset::create();
    // Without rows, the recordset is returned as created, with nothing adopted.
    if (out.rows)
        rs->adopt(out.rows, text, m_session);
    return rs;
}

int Connection::BeginTrans()
{
    // Only reports whether the session is open (1) or not (0); nothing is started here.
    return m_session->isOpen() ? 1 : 0;
}

bool Connection::CommitTrans()
{
    // Clearing first makes Errors hold only what this commit reports.
    m_session->errors().Clear();
    return m_session->commit();
}

bool Connection::RollbackTrans()
{
    m_session->errors().Clear();
    return m_session->rollback();
}

void Connection::Close()
{
    m_session->close();
}

int Connection::State() const
{
    return m_session->isOpen() ? adStateOpen : adStateClosed;
}

ErrorList &Connection::Errors()
{
    return m_session->errors();
}

const ErrorList &Connection::Errors() const
{
    return m_session->errors();
}

bool Connection::inTransaction() const
{
    return m_session->inTransaction();
}

} // namespace zub::db
