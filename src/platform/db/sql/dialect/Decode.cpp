#include "platform/db/sql/dialect/Rewriter.h"

// DECODE(x, s1, r1, …, [default]) with any number of pairs. Oracle compares NULL with NULL as
// equal here, and gives the result the type of the first result: a text first result makes
// every result text, a number makes every result a number.
namespace zub::db::sql::dialect {

namespace {

enum class ArgKind { Null, Text, Number, Other };

ArgKind kindOf(const TokenList &t, Span s)
{
    const std::size_t first = firstIn(t, s.b, s.e);
    const std::size_t last = lastIn(t, s.b, s.e);
    if (first >= s.e || first != last)
        return ArgKind::Other;
    const Token &tok = t[first];
    if (tok.is(u"NULL") || (tok.kind == TokenKind::String && tok.text == QLatin1String("''")))
        return ArgKind::Null;
    if (tok.kind == TokenKind::String)
        return ArgKind::Text;
    if (tok.kind == TokenKind::Number)
        return ArgKind::Number;
    return ArgKind::Other;
}

} // namespace

QString rewriteDecode(Rewriter &r, std::size_t word, std::size_t close)
{
    const TokenList &t = r.t;
    const std::size_t open = nextSignificant(t, word);
    const auto args = splitCommas(t, {open + 1, close});
    if (args.size() < 3) {
        r.fail(QStringLiteral("DECODE con menos de tres argumentos en la posición %1").arg(t[word].pos + 1));
        return QString();
    }
    std::vector<QString> text;
    std::vector<ArgKind> kinds;
    text.reserve(args.size());
    for (const Span &a : args) {
        if (firstIn(t, a.b, a.e) >= a.e) {
            r.fail(QStringLiteral("DECODE con un argumento vacío en la posición %1").arg(t[word].pos + 1));
            return QString();
        }
        text.push_back(r.span(a).trimmed());
        kinds.push_back(kindOf(t, a));
    }
    const std::size_t pairs = (args.size() - 1) / 2;
    const bool hasDefault = (args.size() - 1) % 2 == 1;

    // A search list of non-null literals can use CASE x WHEN …, which evaluates x once;
    // otherwise NULL must match NULL, which only IS NOT DISTINCT FROM does.
    bool literalSearches = true;
    for (std::size_t p = 0; p < pairs; ++p) {
        const ArgKind k = kinds[1 + 2 * p];
        if (k != ArgKind::Text && k != ArgKind::Number)
            literalSearches = false;
    }

    const ArgKind first = kinds[2];
    auto result = [&](std::size_t index) -> QString {
        const QString &value = text[index];
        const ArgKind k = kinds[index];
        if (index == 2 || k == ArgKind::Null)
            return value;
        if ((first == ArgKind::Text || first == ArgKind::Null) && k != ArgKind::Text)
            return QStringLiteral("CAST(%1 AS text)").arg(value);
        if (first == ArgKind::Number && k == ArgKind::Text)
            return QStringLiteral("CAST(%1 AS numeric)").arg(value);
        return value;
    };

    QString out = QStringLiteral("(CASE");
    if (literalSearches)
        out += u' ' + text[0];
    for (std::size_t p = 0; p < pairs; ++p) {
        const std::size_t s = 1 + 2 * p;
        if (literalSearches)
            out += QStringLiteral(" WHEN ") + text[s];
        else if (kinds[s] == ArgKind::Null)
            out += QStringLiteral(" WHEN ") + text[0] + QStringLiteral(" IS NULL");
        else
            out += QStringLiteral(" WHEN ") + text[0] + QStringLiteral(" IS NOT DISTINCT FROM ") + text[s];
        out += QStringLiteral(" THEN ") + result(s + 1);
    }
    if (hasDefault)
        out += QStringLiteral(" ELSE ") + result(args.size() - 1);
    out += QStringLiteral(" END)");
    return out;
}

} // namespace zub::db::sql::dialect
