#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace zub::db::sql {

// What the translator may rewrite and what it must leave alone: literals, quoted identifiers
// and comments are tokens of their own, so no rewrite ever reaches inside them.
enum class TokenKind {
    Word,        // keyword or unquoted identifier: letters, digits, _ $ # (serial#)
    QuotedIdent, // "Name", quotes included in text
    String,      // 'text', quotes included, '' inside kept as written
    Number,      // 12, 1.5, .5, 1e10
    Operator,    // || <= >= <> != := => ** and single characters + - * / = < > % @ !
    Punct,       // ( ) , ; .
    Parameter,   // ? placeholder, or :name bind
    Whitespace,
    Comment,     // -- to the end of the line, or /* ... */
};

struct Token
{
    TokenKind kind = TokenKind::Whitespace;
    QString text;
    qsizetype pos = 0; // offset in the source text

    // Case-insensitive comparison for words ("select" is SELECT); false for any other kind.
    bool is(QStringView word) const;
    bool isPunct(QChar c) const { return kind == TokenKind::Punct && text.size() == 1 && text.at(0) == c; }
    bool isOperator(QStringView op) const { return kind == TokenKind::Operator && text == op; }
    bool isTrivia() const { return kind == TokenKind::Whitespace || kind == TokenKind::Comment; }
    // The unquoted value of a string literal: 'O''Brien' -> O'Brien.
    QString stringValue() const;
};

using TokenList = std::vector<Token>;

struct TokenizeResult
{
    TokenList tokens;
    QString error; // empty when the whole text was read
};

// Splits an Oracle SQL or PL/SQL text into tokens. An unterminated literal, quoted identifier
// or comment is an error that names it and where it starts.
TokenizeResult tokenize(QStringView sql);

// The text of the tokens, in order.
QString join(const TokenList &tokens);
QString join(TokenList::const_iterator first, TokenList::const_iterator last);

// Index of the next token after i that is not whitespace or a comment; tokens.size() when none.
std::size_t nextSignificant(const TokenList &tokens, std::size_t i);
// Index of the first significant token at or after i.
std::size_t firstSignificant(const TokenList &tokens, std::size_t i = 0);

// The string-literal form of a value: apostrophes doubled, enclosed in apostrophes.
QString quoteLiteral(QStringView value);

} // namespace zub::db::sql
