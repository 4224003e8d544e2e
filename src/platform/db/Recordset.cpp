/*
 * Keeps one shared server result per recordset and converts cell text to a QVariant only when a
 * value is read. Open and Requery translate the Oracle text with sql::translate, run it on the
 * connection's session, and hand the rows to adopt or to m_data. The cursor is the single integer
 * m_pos (0 BOF, 1..n a record, n+1 EOF), and every move method clamps it into that range. Find
 * tokenizes a "column op value" criterion and scans rows from the cursor. Field objects hold a
 * pointer to the recordset and re-read currentRow on each call, so they follow the cursor.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/db/detail/Session.h"
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/Translator.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

namespace zub::db {

using detail::ValueKind;

namespace {

// A single static default FieldInfo (empty name, adVarChar), so out-of-range lookups can still
// return a reference.
const FieldInfo &noField()
{
    static const FieldInfo none;
    return none;
}

// The QVariant type used for a null of this kind; Numeric gives double even though whole non-null
// values come back as qlonglong.
QMetaType metaTypeOf(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Int: return QMetaType::fromType<int>();
    case ValueKind::BigInt: return QMetaType::fromType<qlonglong>();
    case ValueKind::Numeric: return QMetaType::fromType<double>();
    case ValueKind::Float: return QMetaType::fromType<double>();
    case ValueKind::Bool: return QMetaType::fromType<bool>();
    case ValueKind::DateTime:
    case ValueKind::Date: return QMetaType::fromType<QDateTime>();
    case ValueKind::Binary: return QMetaType::fromType<QByteArray>();
    case ValueKind::Text: break;
    }
    return QMetaType::fromType<QString>();
}

// Digits are read at fixed offsets without checking them, and fractions and any zone suffix are
// ignored; a value of 10 to 18 characters becomes midnight, while 19 or more also reads the time
// at offsets 11, 14 and 17.
QDateTime parseTimestamp(const char *s, int len)
{
    // "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+zz]" as the server writes it with DateStyle ISO.
    auto num = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count && i < len; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    };
    if (len < 10)
        return QDateTime();
    const QDate d(num(0, 4), num(5, 2), num(8, 2));
    QTime t(0, 0, 0);
    if (len >= 19)
        t = QTime(num(11, 2), num(14, 2), num(17, 2));
    // Server dates are local, zone-less times. Building a local QDateTime asks the time-zone
    // database each time (microseconds per value, the whole cost of reading a large result), so
    // the local offset is looked up once per hour of the calendar and the value carries it.
    thread_local QHash<qint64, int> offsets;
    // One cache entry per calendar hour: Julian day 2460000 at hour 13 gives key 2460000*24+13 =
    // 59040013.
    const qint64 key = d.toJulianDay() * 24 + t.hour();
    auto it = offsets.constFind(key);
    if (it == offsets.cend()) {
        // The whole cache is dropped past 100000 entries to bound memory; being thread_local it
        // needs no lock.
        if (offsets.size() > 100000)
            offsets.clear();
        // The offset is taken at the start of the hour and reused for every minute of it.
        it = offsets.insert(key, QDateTime(d, QTime(t.hour(), 0)).offsetFromUtc());
    }
    return QDateTime(d, t, Qt::OffsetFromUTC, *it);
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

// Requires non-null data; the cursor goes on the first row, or stays at 0 for an empty result,
// where Bof and Eof are then both true.
void Recordset::adopt(std::shared_ptr<detail::ResultData> data, const QString &source, std::weak_ptr<detail::Session> session)
{
    m_data = std::move(data);
    m_source = source;
    m_session = std::move(session);
    m_open = true;
    m_pos = m_data->rows > 0 ? 1 : 0;
}

bool Recordset::Open(const QString &source, Connection &connection)
{
    const QString text = source; // may be m_source itself
    // Closing first means any failure below leaves the recordset closed, with m_source already
    // holding the new text.
    Close();
    m_source = text;
    const sql::Translation st = sql::translate(text);
    auto session = connection.session();
    const detail::Outcome out = session->run(st);
    if (!out.ok)
        return false;
    if (!out.rows) {
        // A statement without rows leaves the recordset closed, as ADO does.
        return true;
    }
    // The session is kept only as a weak_ptr, so the recordset does not keep the session alive;
    // Requery fails once it is gone.
    adopt(out.rows, text, session);
    return true;
}

bool Recordset::Requery()
{
    auto session = m_session.lock();
    // On any failure the old rows and cursor position are left as they were.
    if (!session || m_source.isEmpty())
        return false;
    const sql::Translation st = sql::translate(m_source);
    const detail::Outcome out = session->run(st);
    // A statement that returns no rows also counts as failure here.
    if (!out.ok || !out.rows)
        return false;
    m_data = out.rows;
    // ADO puts the cursor on the first record after a requery.
    m_pos = m_data->rows > 0 ? 1 : 0;
    return true;
}

void Recordset::Close()
{
    // Only this recordset's share of the result is released; other holders of the same ResultData
    // keep it.
    m_data.reset();
    m_open = false;
    m_pos = 0;
}

int Recordset::State() const
{
    return m_open ? adStateOpen : adStateClosed;
}

int Recordset::RecordCount() const
{
    return m_data ? m_data->rows : -1;
}

bool Recordset::Bof() const
{
    return !m_data || m_data->rows == 0 || m_pos < 1;
}

bool Recordset::Eof() const
{
    return !m_data || m_data->rows == 0 || m_pos > m_data->rows;
}

void Recordset::MoveFirst()
{
    if (m_data)
        m_pos = m_data->rows > 0 ? 1 : 0;
}

void Recordset::MoveLast()
{
    if (m_data)
        m_pos = m_data->rows;
}

void Recordset::MoveNext()
{
    // Stops at n+1 (EOF); further calls change nothing.
    if (m_data && m_pos <= m_data->rows)
        ++m_pos;
}

void Recordset::MovePrevious()
{
    if (m_data && m_pos > 0)
        --m_pos;
}

void Recordset::Move(int numRecords, int start)
{
    if (!m_data)
        return;
    // A positive start is a 1-based bookmark; 0 means the current record.
    const int from = start > 0 ? start : m_pos;
    const qint64 target = qint64(from) + numRecords;
    // Computed in 64 bits and clamped to 0..n+1: with 5 rows at position 4, Move(3) gives 7,
    // clamped to 6 (EOF); Move(-10) gives 0 (BOF).
    m_pos = int(qBound(qint64(0), target, qint64(m_data->rows) + 1));
    // An empty result has no EOF position of its own, so the cursor stays at 0.
    if (m_data->rows == 0)
        m_pos = 0;
}

int Recordset::AbsolutePosition() const
{
    if (!m_data)
        return adPosUnknown;
    if (m_data->rows == 0)
        return adPosUnknown;
    if (m_pos < 1)
        return adPosBOF;
    if (m_pos > m_data->rows)
        return adPosEOF;
    return m_pos;
}

void Recordset::setAbsolutePosition(int position)
{
    // Out-of-range positions are ignored and the cursor does not move.
    if (m_data && position >= 1 && position <= m_data->rows)
        m_pos = position;
}

int Recordset::currentRow() const
{
    // Converts the 1-based cursor into a 0-based row index for value and isNull.
    return (m_data && m_pos >= 1 && m_pos <= m_data->rows) ? m_pos - 1 : -1;
}

int Recordset::fieldCount() const
{
    return m_data ? int(m_data->fields.size()) : 0;
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_data)
        return -1;
    // A linear, case-insensitive scan; when two columns share a name, the first one wins.
    for (std::size_t i = 0; i < m_data->fields.size(); ++i) {
        if (m_data->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const FieldInfo &Recordset::fieldInfo(int col) const
{
    if (!m_data || col < 0 || col >= int(m_data->fields.size()))
        return noField();
    return m_data->fields[std::size_t(col)];
}

Field Recordset::Fields(int index) const
{
    if (index < 0 || index >= fieldCount())
        return Field();
    return Field(this, index);
}

Field Recordset::Fields(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? Field() : Field(this, i);
}

bool Recordset::isNull(int row, int col) const
{
    // Out-of-range cells are treated as null, which lets Find and text rely on this check.
    if (!m_data || row < 0 || row >= m_data->rows || col < 0 || col >= fieldCount())
        return true;
    return PQgetisnull(m_data->result.get(), row, col);
}

QString Recordset::text(int row, int col) const
{
    if (isNull(row, col))
        return QString();
    const PGresult *r = m_data->result.get();
    return QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col));
}

QVariant Recordset::value(int row, int col) const
{
    if (!m_data || row < 0 || row >= m_data->rows || col < 0 || col >= fieldCount())
        return QVariant();
    const ValueKind kind = m_data->kinds[std::size_t(col)];
    const PGresult *r = m_data->result.get();
    // A null cell still carries its column type, so callers can tell a null number from a missing
    // field.
    if (PQgetisnull(r, row, col))
        return QVariant(metaTypeOf(kind));
    const char *s = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (kind) {
    case ValueKind::Int:
        // Malformed text converts to 0, because the ok flag is not checked.
        return QVariant(QByteArray::fromRawData(s, len).toInt());
    case ValueKind::BigInt:
        return QVariant(QByteArray::fromRawData(s, len).toLongLong());
    case ValueKind::Numeric: {
        const QByteArray b = QByteArray::fromRawData(s, len);
        bool ok = false;
        // "42" becomes qlonglong 42, and "5.00" or "1e3" become double; an integer too long for 64
        // bits fails toLongLong and falls through to double.
        if (!b.contains('.') && !b.contains('e') && !b.contains('E')) {
            const qlonglong v = b.toLongLong(&ok);
            if (ok)
                return QVariant(v);
        }
        // A whole value written with decimals (numeric(10,2) 5.00) is still a whole number.
        const double d = b.toDouble(&ok);
        return QVariant(d);
    }
    case ValueKind::Float:
        return QVariant(QByteArray::fromRawData(s, len).toDouble());
    case ValueKind::Bool:
        // The server writes booleans as 't' or 'f'.
        return QVariant(s[0] == 't');
    case ValueKind::DateTime:
    case ValueKind::Date:
        return QVariant(parseTimestamp(s, len));
    case ValueKind::Binary: {
        size_t n = 0;
        // Decodes the server's escaped bytea text; the buffer is libpq's and must be released with
        // PQfreemem after copying.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(s), &n);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return QVariant(out);
    }
    case ValueKind::Text:
        break;
    }
    return QVariant(QString::fromUtf8(s, len));
}

bool Recordset::Find(const QString &criteria, int skipRecords, int searchDirection, QString *error)
{
    auto bad = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (error)
        error->clear();
    if (!m_data)
        return bad(QStringLiteral("el recordset está cerrado"));
    const auto tokens = sql::tokenize(criteria);
    if (!tokens.error.isEmpty())
        return bad(tokens.error);
    std::vector<sql::Token> t;
    for (const auto &tok : tokens.tokens) {
        // Tokens flagged as trivia are dropped, so only column, operator and value tokens remain.
        if (!tok.isTrivia())
            t.push_back(tok);
    }
    // column op value; a negative number is an operator and a number.
    if (t.size() < 3)
        return bad(QStringLiteral("criterio no válido: %1").arg(criteria));
    QString column = t[0].text;
    // A quoted or bracketed column name loses its first and last characters before lookup.
    if (t[0].kind == sql::TokenKind::QuotedIdent || (column.startsWith(u'[') && column.endsWith(u']')))
        column = column.mid(1, column.size() - 2);
    const int col = fieldIndex(column);
    if (col < 0)
        return bad(QStringLiteral("no existe la columna %1").arg(column));
    QString op = t[1].text.toUpper();
    std::size_t v = 2;
    // Joins an operator the tokenizer split in two, so "<" "=" becomes "<=" and "<" ">" becomes
    // "<>".
    if (t[1].kind == sql::TokenKind::Operator && t.size() > 3 && t[2].kind == sql::TokenKind::Operator
        && (t[2].text == u"=" || t[2].text == u">")) { // "<" "=" written apart
        op += t[2].text;
        v = 3;
    }
    bool negative = false;
    if (v < t.size() && t[v].isOperator(u"-")) {
        negative = true;
        ++v;
    }
    // Exactly one value token must be left after the operator and an optional minus sign.
    if (v + 1 != t.size())
        return bad(QStringLiteral("criterio no válido: %1").arg(criteria));
    const sql::Token &valueToken = t[v];
    QString wanted;
    bool numeric = false;
    if (valueToken.kind == sql::TokenKind::String) {
        wanted = valueToken.stringValue();
    } else if (valueToken.kind == sql::TokenKind::Number) {
        wanted = (negative ? QStringLiteral("-") : QString()) + valueToken.text;
        numeric = true;
    } else {
        return bad(QStringLiteral("valor no válido en el criterio: %1").arg(criteria));
    }
    static const QStringList ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                                 QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("LIKE")};
    if (!ops.contains(op))
        return bad(QStringLiteral("operador no válido en el criterio: %1").arg(op));

    QRegularExpression like;
    if (op == QLatin1String("LIKE")) {
        QString pattern;
        // % and * become ".*", _ and ? become ".", and everything else is escaped, so 'AB%' gives
        // the anchored pattern "AB.*", which matches "abc" because matching ignores case.
        for (QChar ch : wanted) {
            if (ch == u'%' || ch == u'*')
                pattern += QStringLiteral(".*");
            else if (ch == u'_' || ch == u'?')
                pattern += u'.';
            else
                pattern += QRegularExpression::escape(QString(ch));
        }
        like = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    }
    const double wantedNumber = wanted.toDouble();
    const int type = fieldType(col);
    // A quoted value against an adNumeric or adInteger column is still compared as a number.
    const bool compareNumbers = numeric || type == adNumeric || type == adInteger;

    auto matches = [&](int row) {
        // A null cell never matches, not even with <> or !=.
        if (isNull(row, col))
            return false;
        const QString have = text(row, col);
        if (op == QLatin1String("LIKE"))
            return like.match(have).hasMatch();
        int cmp = 0;
        if (compareNumbers) {
            bool ok = false;
            const double h = have.toDouble(&ok);
            if (!ok)
                return false;
            cmp = h < wantedNumber ? -1 : (h > wantedNumber ? 1 : 0);
        } else if (type == adDBTimeStamp) {
            const QDateTime h = value(row, col).toDateTime();
            // The wanted text must be dd/MM/yyyy HH:mm:ss or dd/MM/yyyy (taken as midnight);
            // anything else matches no row.
            QDateTime w = QDateTime::fromString(wanted, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!w.isValid())
                w = QDateTime(QDate::fromString(wanted, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
            if (!w.isValid())
                return false;
            cmp = h < w ? -1 : (h > w ? 1 : 0);
        } else {
            cmp = have.compare(wanted, Qt::CaseInsensitive);
        }
        if (op == QLatin1String("="))
            return cmp == 0;
        if (op == QLatin1String("<>") || op == QLatin1String("!="))
            return cmp != 0;
        if (op == QLatin1String("<"))
            return cmp < 0;
        if (op == QLatin1String(">"))
            return cmp > 0;
        if (op == QLatin1String("<="))
            return cmp <= 0;
        // Only >= is left once the other operators have been tested.
        return cmp >= 0;
    };

    const int n = m_data->rows;
    const int step = searchDirection == adSearchBackward ? -1 : 1;
    int row = currentRow();
    if (row < 0)
        row = (m_pos < 1) ? (step > 0 ? 0 : -1) : (step > 0 ? n : n - 1);
    row += skipRecords * step;
    for (; row >= 0 && row < n; row += step) {
        if (matches(row)) {
            m_pos = row + 1;
            return true;
        }
    }
    // Nothing found: the cursor goes to EOF for a forward search and to BOF for a backward one.
    m_pos = step > 0 ? n + 1 : 0;
    return false;
}

// Field ---------------------------------------------------------------------------------------

QString Field::Name() const
{
    // Field keeps a raw pointer, so the recordset must outlive every Field taken from it.
    return m_rs ? m_rs->fieldName(m_col) : QString();
}

QVariant Field::Value() const
{
    // At BOF or EOF currentRow is -1, so value returns an invalid QVariant.
    return m_rs ? m_rs->value(m_rs->currentRow(), m_col) : QVariant();
}

bool Field::isNull() const
{
    // An invalid Field counts as null.
    return !m_rs || m_rs->isNull(m_rs->currentRow(), m_col);
}

int Field::Type() const
{
    // An invalid Field reports 0 for its type and for the sizes below.
    return m_rs ? m_rs->fieldInfo(m_col).type : 0;
}

int Field::Precision() const
{
    return m_rs ? m_rs->fieldInfo(m_col).precision : 0;
}

int Field::NumericScale() const
{
    return m_rs ? m_rs->fieldInfo(m_col).numericScale : 0;
}

int Field::DefinedSize() const
{
    return m_rs ? m_rs->fieldInfo(m_col).definedSize : 0;
}

} // namespace zub::db
