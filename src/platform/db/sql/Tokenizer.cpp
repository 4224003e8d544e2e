/*
 * Splits SQL text into tokens that cover every character, blanks and comments included, so joining
 * the whole list gives back the exact text; each token keeps its kind, its text and its starting
 * offset. tokenize reads from left to right and picks a branch by the current character. It stops
 * at the first unclosed comment, string literal or quoted identifier, returning the tokens read so
 * far with a message that names the 1-based position. The other functions help callers work with
 * the list: joining ranges, skipping trivia and quoting literals.
 */
#include "platform/db/sql/Tokenizer.h"

namespace zub::db::sql {

// Only Word tokens match, ignoring case, so a string or quoted identifier never equals a keyword.
bool Token::is(QStringView word) const
{
    return kind == TokenKind::Word && QStringView(text).compare(word, Qt::CaseInsensitive) == 0;
}

// Undoes a string literal's quoting: 'it''s' gives it's. Any other token, and a String shorter
// than two characters, comes back unchanged.
QString Token::stringValue() const
{
    if (kind != TokenKind::String || text.size() < 2)
        return text;
    QString inner = text.mid(1, text.size() - 2);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner;
}

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// $ and # may continue a word but never start one.
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// A 1-based position followed by up to 30 characters of text starting there.
QString where(QStringView sql, qsizetype pos)
{
    return QStringLiteral("posición %1: %2").arg(pos + 1).arg(sql.mid(pos, 30).toString());
}

} // namespace

TokenizeResult tokenize(QStringView sql)
{
    TokenizeResult out;
    // A rough guess of one token per three characters, to avoid regrowing the vector.
    out.tokens.reserve(std::size_t(sql.size() / 3 + 4));
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // One blank and the one-character punctuation are most of the tokens of a statement: they
    // share one string each instead of allocating their own.
    static const QString space = QStringLiteral(" ");
    static const QString puncts[] = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","),
                                     QStringLiteral(";"), QStringLiteral("."), QStringLiteral("=")};
    // A single space and the one-character ( ) , ; . = tokens reuse a static string; "=" arrives
    // as an Operator and the others as Punct, so both kinds are accepted. Every other token copies
    // its text from sql.
    auto push = [&](TokenKind kind, qsizetype start, qsizetype end) {
        if (end - start == 1) {
            const QChar ch = sql[start];
            if (kind == TokenKind::Whitespace && ch == u' ') {
                out.tokens.push_back(Token{kind, space, start});
                return;
            }
            for (const QString &p : puncts) {
                if (p.at(0) == ch && (kind == TokenKind::Punct || kind == TokenKind::Operator)) {
                    out.tokens.push_back(Token{kind, p, start});
                    return;
                }
            }
        }
        out.tokens.push_back(Token{kind, sql.mid(start, end - start).toString(), start});
    };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(TokenKind::Whitespace, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment stops before the newline, which then begins the next whitespace
            // token.
            while (i < n && sql[i] != u'\n')
                ++i;
            push(TokenKind::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            if (end < 0) {
                out.error = QStringLiteral("comentario sin cerrar en ") + where(sql, start);
                return out;
            }
            i = end + 2;
            push(TokenKind::Comment, start, i);
        } else if (c == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == u'\'') {
                    // A doubled quote is an escaped quote inside the literal, not its end.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed) {
                out.error = QStringLiteral("literal sin cerrar en ") + where(sql, start);
                return out;
            }
            push(TokenKind::String, start, i);
        } else if (c == u'"') {
            // A quoted identifier ends at the next double quote.
            const qsizetype end = sql.indexOf(u'"', i + 1);
            if (end < 0) {
                out.error = QStringLiteral("identificador entre comillas sin cerrar en ") + where(sql, start);
                return out;
            }
            i = end + 1;
            push(TokenKind::QuotedIdent, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            // A dot followed by another dot ends the number before the first dot.
            if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            // The exponent is taken only when digits follow: "2e" gives Number 2, then Word e.
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql[i]))
                ++i;
            push(TokenKind::Word, start, i);
        } else if (c == u'?') {
            ++i;
            push(TokenKind::Parameter, start, i);
        } else if (c == u':' && i + 1 < n && isWordStart(sql[i + 1])) {
            ++i;
            while (i < n && isWordPart(sql[i]))
                ++i;
            push(TokenKind::Parameter, start, i);
        } else if (c == u'(' || c == u')' || c == u',' || c == u';' || c == u'.') {
            ++i;
            push(TokenKind::Punct, start, i);
        } else {
            // Two-character operators are tried first; any other character becomes a one-character
            // Operator, including characters that no other branch accepts.
            static const char16_t *const twoChar[] = {u"||", u"<=", u">=", u"<>", u"!=", u":=", u"=>", u"**", u"^="};
            bool matched = false;
            if (i + 1 < n) {
                for (const char16_t *op : twoChar) {
                    if (sql[i] == QChar(op[0]) && sql[i + 1] == QChar(op[1])) {
                        i += 2;
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched)
                ++i;
            push(TokenKind::Operator, start, i);
        }
    }
    return out;
}

// The total length is measured first so the result is allocated once.
QString join(TokenList::const_iterator first, TokenList::const_iterator last)
{
    qsizetype size = 0;
    for (auto it = first; it != last; ++it)
        size += it->text.size();
    QString out;
    out.reserve(size);
    for (auto it = first; it != last; ++it)
        out += it->text;
    return out;
}

QString join(const TokenList &tokens)
{
    return join(tokens.cbegin(), tokens.cend());
}

// Returns tokens.size() when no significant token is left.
std::size_t firstSignificant(const TokenList &tokens, std::size_t i)
{
    while (i < tokens.size() && tokens[i].isTrivia())
        ++i;
    return i;
}

std::size_t nextSignificant(const TokenList &tokens, std::size_t i)
{
    return firstSignificant(tokens, i + 1);
}

// The inverse of Token::stringValue: it's gives 'it''s'.
QString quoteLiteral(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (QChar c : value) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

} // namespace zub::db::sql
