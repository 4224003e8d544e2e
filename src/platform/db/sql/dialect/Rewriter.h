#pragma once

#include "platform/db/sql/dialect/QueryStructure.h"

#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

// The walk over one statement that the dialect rewrites share: each rewrite reads a range of
// the original tokens and writes PostgreSQL text, asking the walk for the text of the
// sub-ranges it keeps, so nested constructs (a DECODE inside a CONNECT BY subquery) are
// translated wherever they stand.
namespace zub::db::sql::dialect {

class Rewriter
{
public:
    explicit Rewriter(const TokenList &tokens) : t(tokens), skip(tokens.size(), false) {}

    // The whole statement.
    QString statement();
    // Any range: parentheses, function rewrites, identifiers; a SELECT met at this level
    // starts a query that runs to the next ';' at this depth.
    QString span(std::size_t b, std::size_t e);
    QString span(Span s) { return s.valid() ? span(s.b, s.e) : QString(); }
    // A query expression: set operators, then each block.
    QString query(std::size_t b, std::size_t e);
    // One SELECT block.
    QString block(Span s);

    bool failed() const { return !error.isEmpty(); }
    void fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
    }
    QString nextName(const char *prefix) { return QString::fromLatin1(prefix) + QString::number(++counter); }

    const TokenList &t;
    std::vector<bool> skip; // tokens a rewrite has consumed, such as the (+) markers
    std::unordered_map<std::size_t, QString> subst; // tokens a rewrite writes otherwise (LEVEL, PRIOR x)
    QString error;

private:
    int counter = 0;
};

// The rewrites; each returns the PostgreSQL text of its construct.
// DECODE(…) starting at the word DECODE; `close` is the index of its ')'.
QString rewriteDecode(Rewriter &r, std::size_t word, std::size_t close);
// NVL(a, b).
QString rewriteNvl(Rewriter &r, std::size_t word, std::size_t close);
// A block with (+) markers in its WHERE clause.
QString rewriteOuterJoin(Rewriter &r, const QueryBlock &q, Span s);
// A block with START WITH / CONNECT BY.
QString rewriteConnectBy(Rewriter &r, const QueryBlock &q, Span s);
// A query expression with more than one operand: MINUS → EXCEPT, left-to-right grouping.
QString rewriteSetOperators(Rewriter &r, const std::vector<SetOperand> &operands);
// INSERT INTO name alias: the index of the alias word when the form is there, else npos.
std::size_t insertAliasAt(const TokenList &t, std::size_t into, std::size_t end);

// Words that name a table in a FROM item: the alias, or the last part of the name.
struct FromItem
{
    Span span;
    QString table;  // text of the table (or subquery) part
    Span tableSpan;
    QString alias;  // as written; empty when none
    QString key;    // lower-case name by which columns are qualified
};
FromItem parseFromItem(const TokenList &t, Span s);

} // namespace zub::db::sql::dialect
