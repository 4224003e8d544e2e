/*
 * Recovers the shape of a token range. The functions walk tokens left to right, counting
 * parentheses so that only depth-0 tokens decide anything, and they skip trivia when looking at
 * neighbours. split cuts a range at separators, parseBlock marks the clauses of one SELECT, and
 * splitSetOperators cuts a query expression at its set operators. Absent parts come back as npos
 * or an invalid Span.
 */
#include "platform/db/sql/dialect/QueryStructure.h"

namespace zub::db::sql::dialect {

// `open` must hold a '(', because depth counts from zero and only a return to zero ends the scan.
// For "f ( a ( b ) )" with open at 1, depth goes 1, 2, 1, 0, and 6 is returned.
std::size_t matchParen(const TokenList &t, std::size_t open, std::size_t end)
{
    int depth = 0;
    for (std::size_t i = open; i < end && i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Punct)
            continue;
        if (t[i].isPunct(u'('))
            ++depth;
        else if (t[i].isPunct(u')') && --depth == 0)
            return i;
    }
    return npos;
}

std::size_t firstIn(const TokenList &t, std::size_t b, std::size_t e)
{
    while (b < e && t[b].isTrivia())
        ++b;
    return b;
}

// Looks no lower than `floor`, so any result lies in [floor, i); when i <= floor, nothing is
// examined.
std::size_t prevSignificant(const TokenList &t, std::size_t i, std::size_t floor)
{
    while (i > floor) {
        --i;
        if (!t[i].isTrivia())
            return i;
    }
    return npos;
}

std::size_t lastIn(const TokenList &t, std::size_t b, std::size_t e)
{
    return prevSignificant(t, e, b);
}

namespace {

// n separators give n+1 pieces, with the separators themselves excluded, and pieces may be empty:
// "a , , b" gives a, an empty span and b. An empty range gives no pieces at all.
template<typename IsSeparator>
std::vector<Span> split(const TokenList &t, Span s, IsSeparator isSeparator)
{
    std::vector<Span> out;
    if (s.empty())
        return out;
    DepthWalk walk;
    std::size_t start = s.b;
    for (std::size_t i = s.b; i < s.e; ++i) {
        // atTop must see every token to keep its depth right, so it is asked first, and
        // isSeparator is asked only at depth 0.
        if (walk.atTop(t[i]) && isSeparator(i)) {
            out.push_back({start, i});
            start = i + 1;
        }
    }
    out.push_back({start, s.e});
    return out;
}

} // namespace

std::vector<Span> splitCommas(const TokenList &t, Span s)
{
    return split(t, s, [&](std::size_t i) { return t[i].isPunct(u','); });
}

std::vector<Span> splitConjuncts(const TokenList &t, Span s, bool *sawOr)
{
    if (sawOr)
        *sawOr = false;
    // The splitter asks only about tokens at depth 0, so a BETWEEN seen here owns the next AND.
    int pendingBetween = 0;
    // For "x BETWEEN 1 AND 2 AND y = 3", the first AND only cancels the pending BETWEEN and the
    // second one splits, giving two pieces. OR never splits; it only sets the flag.
    return split(t, s, [&](std::size_t i) {
        const Token &tok = t[i];
        if (tok.is(u"BETWEEN")) {
            ++pendingBetween;
            return false;
        }
        if (tok.is(u"OR")) {
            if (sawOr)
                *sawOr = true;
            return false;
        }
        if (tok.is(u"AND")) {
            if (pendingBetween > 0) {
                --pendingBetween;
                return false;
            }
            return true;
        }
        return false;
    });
}

// Returns an all-invalid block unless the range starts with SELECT. Each depth-0 clause keyword
// ends the clause in progress at that point and opens one that runs to the range's end, until the
// next keyword closes it.
QueryBlock parseBlock(const TokenList &t, Span s)
{
    QueryBlock q;
    Span *current = nullptr;
    auto open = [&](Span &clause, std::size_t contentStart) {
        current = &clause;
        clause.b = contentStart;
        clause.e = s.e;
    };
    auto close = [&](std::size_t at) {
        if (current)
            current->e = at;
    };
    std::size_t i = firstIn(t, s.b, s.e);
    if (i >= s.e || !t[i].is(u"SELECT"))
        return q;
    std::size_t content = nextSignificant(t, i);
    if (content < s.e && (t[content].is(u"DISTINCT") || t[content].is(u"UNIQUE"))) {
        q.distinct = true;
    }
    current = &q.select;
    // The span starts right after SELECT, so a DISTINCT or UNIQUE stays in the select text.
    q.select = {i + 1, s.e};
    DepthWalk walk;
    for (i = i + 1; i < s.e; ++i) {
        const Token &tok = t[i];
        if (!walk.atTop(tok) || tok.kind != TokenKind::Word)
            continue;
        const std::size_t n1 = nextSignificant(t, i);
        const bool n1Exists = n1 < s.e;
        // Only the first depth-0 FROM and the first depth-0 WHERE open a clause; a later one stays
        // in the text of the open clause.
        if (tok.is(u"FROM") && !q.from.valid()) {
            close(i);
            open(q.from, i + 1);
        } else if (tok.is(u"WHERE") && !q.where.valid()) {
            close(i);
            open(q.where, i + 1);
        } else if (tok.is(u"START") && n1Exists && t[n1].is(u"WITH")) {
            close(i);
            open(q.startWith, n1 + 1);
            i = n1;
        } else if (tok.is(u"CONNECT") && n1Exists && t[n1].is(u"BY")) {
            close(i);
            std::size_t c = n1 + 1;
            const std::size_t n2 = nextSignificant(t, n1);
            if (n2 < s.e && t[n2].is(u"NOCYCLE")) {
                q.nocycle = true;
                c = n2 + 1;
            }
            open(q.connectBy, c);
            // The loop's increment then lands on the first content token, which is past NOCYCLE
            // when NOCYCLE is present.
            i = c - 1;
        } else if (tok.is(u"GROUP") && n1Exists && t[n1].is(u"BY")) {
            close(i);
            open(q.groupBy, n1 + 1);
            i = n1;
        } else if (tok.is(u"HAVING")) {
            close(i);
            open(q.having, i + 1);
        } else if (tok.is(u"ORDER") && n1Exists && (t[n1].is(u"BY") || t[n1].is(u"SIBLINGS"))) {
            close(i);
            std::size_t c = n1 + 1;
            if (t[n1].is(u"SIBLINGS")) {
                const std::size_t n2 = nextSignificant(t, n1);
                if (n2 >= s.e || !t[n2].is(u"BY"))
                    continue;
                q.orderSiblings = true;
                c = n2 + 1;
            }
            open(q.orderBy, c);
            i = c - 1;
        } else if (tok.is(u"FOR") && n1Exists && t[n1].is(u"UPDATE")) {
            close(i);
            // This span starts at FOR itself, so unlike the other clauses it keeps its keywords in
            // its text.
            open(q.forUpdate, i);
        }
    }
    return q;
}

// The first operand has an empty op; each later one starts after its operator and any ALL or
// DISTINCT. "a UNION all b MINUS c" gives the ops "", "UNION ALL" and "EXCEPT".
std::vector<SetOperand> splitSetOperators(const TokenList &t, Span s)
{
    std::vector<SetOperand> out;
    DepthWalk walk;
    SetOperand current{{s.b, s.e}, QString()};
    for (std::size_t i = s.b; i < s.e; ++i) {
        const Token &tok = t[i];
        if (!walk.atTop(tok) || tok.kind != TokenKind::Word)
            continue;
        if (tok.is(u"UNION") || tok.is(u"INTERSECT") || tok.is(u"MINUS") || tok.is(u"EXCEPT")) {
            current.span.e = i;
            out.push_back(current);
            QString op = tok.text.toUpper();
            if (op == QLatin1String("MINUS"))
                op = QStringLiteral("EXCEPT");
            std::size_t next = nextSignificant(t, i);
            if (next < s.e && (t[next].is(u"ALL") || t[next].is(u"DISTINCT"))) {
                op += u' ' + t[next].text.toUpper();
                i = next;
            }
            current = SetOperand{{i + 1, s.e}, op};
        }
    }
    out.push_back(current);
    return out;
}

// Only Word tokens can match.
bool isExpressionKeyword(const Token &tok)
{
    static const char16_t *const words[] = {
        u"AND", u"OR", u"NOT", u"NULL", u"IS", u"IN", u"LIKE", u"BETWEEN", u"ESCAPE", u"TRUE",
        u"FALSE", u"CASE", u"WHEN", u"THEN", u"ELSE", u"END", u"EXISTS", u"ANY", u"ALL", u"SOME",
        u"PRIOR", u"LEVEL", u"SELECT", u"FROM", u"WHERE", u"AS", u"DISTINCT", u"SYSDATE", u"USER",
        u"ROWNUM"};
    if (tok.kind != TokenKind::Word)
        return false;
    for (const char16_t *w : words)
        if (tok.is(QStringView(w)))
            return true;
    return false;
}

} // namespace zub::db::sql::dialect
