#pragma once

#include "platform/db/sql/Tokenizer.h"

#include <cstddef>
#include <vector>

// The shape of a statement as the dialect rewrites need it: parentheses, the clauses of a
// query block at its own depth, and lists split at the commas or ANDs of that depth.
namespace zub::db::sql::dialect {

inline constexpr std::size_t npos = std::size_t(-1);

// Half-open range of token indices.
struct Span
{
    std::size_t b = npos;
    std::size_t e = npos;
    bool valid() const { return b != npos; }
    bool empty() const { return !valid() || b >= e; }
};

// Follows the parentheses of a left-to-right walk: atTop(tok) is true for a token that stands
// at depth 0 of the walk, the parentheses themselves excluded.
struct DepthWalk
{
    int depth = 0;
    bool atTop(const Token &tok)
    {
        if (tok.isPunct(u'(')) {
            ++depth;
            return false;
        }
        if (tok.isPunct(u')')) {
            --depth;
            return false;
        }
        return depth == 0;
    }
};

// Index of the ')' that closes the '(' at `open`, or npos when the text ends first.
std::size_t matchParen(const TokenList &t, std::size_t open, std::size_t end);

// First significant token in [b, e), or e.
std::size_t firstIn(const TokenList &t, std::size_t b, std::size_t e);
// Last significant token in [b, e), or npos.
std::size_t lastIn(const TokenList &t, std::size_t b, std::size_t e);
// Previous significant token before i (not before `floor`), or npos.
std::size_t prevSignificant(const TokenList &t, std::size_t i, std::size_t floor = 0);

// The pieces of [b, e) between separators at depth 0: commas, or the ANDs of a condition
// (the AND of BETWEEN x AND y excluded). `sawOr` tells whether an OR stood at depth 0.
std::vector<Span> splitCommas(const TokenList &t, Span s);
std::vector<Span> splitConjuncts(const TokenList &t, Span s, bool *sawOr = nullptr);

// The clauses of one query block SELECT … [FROM …] [WHERE …] [START WITH …] [CONNECT BY …]
// [GROUP BY …] [HAVING …] [ORDER [SIBLINGS] BY …] [FOR UPDATE …]; each span holds the clause's
// content without its keywords. START WITH and CONNECT BY may come in either order.
struct QueryBlock
{
    Span select, from, where, startWith, connectBy, groupBy, having, orderBy, forUpdate;
    bool nocycle = false;
    bool orderSiblings = false;
    bool distinct = false; // SELECT DISTINCT / UNIQUE
};
QueryBlock parseBlock(const TokenList &t, Span s);

// Set operators at depth 0 of a query expression.
struct SetOperand
{
    Span span;
    QString op; // operator text before this operand ("UNION ALL", "MINUS", …); empty for the first
};
std::vector<SetOperand> splitSetOperators(const TokenList &t, Span s);

// Whether the word is one of SQL's reserved words of expressions (never a bare column).
bool isExpressionKeyword(const Token &tok);

} // namespace zub::db::sql::dialect
