/*
 * Runs a parametrised SQL command on a connection's session. Execute wraps a stored-procedure name
 * in a call escape and translates the text. It checks that markers and parameters match in number,
 * then encodes input values as UTF-8 bytes. It reads output values back from the single row a call
 * returns. Errors go to the session's error list, which the connection shares.
 */
#include "platform/db/Command.h"

#include "platform/db/Connection.h"
#include "platform/db/detail/ErrorMap.h"
#include "platform/db/detail/Session.h"
#include "platform/db/sql/Translator.h"

#include <QDateTime>

namespace zub::db {

Parameter *Command::Parameters(const QString &name)
{
    // Linear scan: among names equal up to case, the first one appended wins.
    for (Parameter &p : m_parameters) {
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

namespace {

bool sendsValue(const Parameter &p)
{
    // adParamUnknown is treated as an input, so its value is sent.
    return p.Direction == adParamInput || p.Direction == adParamInputOutput || p.Direction == adParamUnknown;
}

bool receivesValue(const Parameter &p)
{
    return p.Direction == adParamOutput || p.Direction == adParamInputOutput || p.Direction == adParamReturnValue;
}

// Dates and date-times become fixed year-month-day text, and booleans become "1" or "0". Any other
// value uses its QVariant text. An invalid, null or empty value gives nullopt, which is sent as
// NULL.
std::optional<QByteArray> encode(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    if (v.typeId() == QMetaType::Bool)
        return QByteArray(v.toBool() ? "1" : "0");
    const QString s = v.toString();
    if (s.isEmpty()) // Oracle stores an empty text as NULL
        return std::nullopt;
    return s.toUtf8();
}

} // namespace

RecordsetPtr Command::Execute(qint64 *recordsAffected)
{
    if (recordsAffected)
        *recordsAffected = -1;
    if (!m_connection)
        return nullptr;
    auto session = m_connection->session();
    QString text = CommandText;
    if (CommandType == adCmdStoredProc) {
        QString call = text.trimmed();
        // Example: "pkg.p" becomes "{ call pkg.p() }", while "pkg.p(?, ?)" keeps its own
        // arguments.
        if (!call.contains(u'('))
            call += QStringLiteral("()");
        text = QStringLiteral("{ call %1 }").arg(call);
    }
    const sql::Translation st = sql::translate(text);
    // This is checked only when translation succeeded. A count mismatch fails before anything is
    // sent, leaving Oracle code 1008 in the errors.
    if (st.ok() && st.parameterCount != m_parameters.size()) {
        session->errors().Clear();
        session->errors().append(detail::oracleError(
            1008, QStringLiteral("not all variables bound (%1 markers, %2 parameters)").arg(st.parameterCount).arg(m_parameters.size())));
        return nullptr;
    }
    detail::ParamValues values;
    values.reserve(std::size_t(m_parameters.size()));
    // With a function result marker, parameter 0 holds the result and gets no bound value, so
    // values has one entry fewer than m_parameters.
    for (qsizetype i = st.returnsValue ? 1 : 0; i < m_parameters.size(); ++i) {
        const Parameter &p = m_parameters.at(i);
        values.push_back(sendsValue(p) ? encode(p.Value) : std::nullopt);
    }

    const detail::Outcome out = session->run(st, &values);
    if (!out.ok)
        return nullptr;
    if (recordsAffected)
        *recordsAffected = out.affected;

    auto rs = Recordset::create();
    if (!out.rows)
        return rs;
    // A procedure call answers its output parameters as one row, in marker order.
    bool hasOutputs = false;
    for (const Parameter &p : std::as_const(m_parameters))
        hasOutputs = hasOutputs || receivesValue(p);
    if ((st.kind == sql::StatementKind::Call || st.returnsValue) && hasOutputs) {
        Recordset row;
        row.adopt(out.rows, text, session);
        // Receiving parameters take columns in order. Example: parameters in a, out b, inout c
        // take columns 0 and 1 into b and c, and a is untouched. A missing column leaves the value
        // as it was but still advances col.
        int col = 0;
        for (qsizetype i = 0; i < m_parameters.size(); ++i) {
            Parameter &p = m_parameters[i];
            // A function call answers only its result, in the first column.
            if (st.returnsValue ? i != 0 : !receivesValue(p))
                continue;
            if (row.rowCount() > 0 && col < row.fieldCount()) {
                const QVariant v = row.value(0, col);
                p.Value = p.Type == adInteger && !v.isNull() ? QVariant(v.toInt()) : v;
            }
            ++col;
        }
        // The output row has been read into the parameters, so the recordset handed back holds no
        // rows.
        return rs;
    }
    rs->adopt(out.rows, text, session);
    return rs;
}

} // namespace zub::db
