/*
 * Translates a stored-routine call in the brace escape form ({call p(…)} or {? = call f(…)}), or a
 * bare name(args) text, into a PostgreSQL CALL or SELECT. Each '?' is mapped by its direction to a
 * bound $n or to a NULL placeholder. translateCall tokenises the text and drops one trailing ';'.
 * It then decides between the escape form, a bare call and not a call, reads the dotted name, and
 * requires the argument parentheses to close the text. Last, it checks the '?' count against
 * `directions` while rebuilding the argument text. An unrecognised result leaves the text to
 * ordinary SQL; fail() instead marks it recognised with an error.
 */
#include "platform/db/sql/dialect/Calls.h"

#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/dialect/Packages.h"
#include "platform/db/sql/dialect/QueryStructure.h"

namespace zub::db::sql {

using dialect::firstIn;
using dialect::lastIn;
using dialect::matchParen;
using dialect::npos;

namespace {

// The first words of SQL statements and blocks: a text starting with one is no bare call.
bool isStatementWord(const Token &t)
{
    // Matched through Token::is; a text whose first word is in this list is left to ordinary SQL.
    static const char16_t *const words[] = {
        u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"MERGE", u"BEGIN", u"DECLARE", u"CREATE", u"ALTER",
        u"DROP", u"GRANT", u"REVOKE", u"SET", u"LOCK", u"COMMIT", u"ROLLBACK", u"SAVEPOINT", u"TRUNCATE",
        u"WITH", u"EXECUTE", u"EXEC", u"CALL", u"COMMENT", u"RENAME", u"VALUES", u"EXPLAIN", u"RELEASE",
        u"SHOW", u"DO", u"ANALYZE", u"VACUUM", u"END", u"TABLE"};
    for (const char16_t *w : words)
        if (t.is(QStringView(w)))
            return true;
    return false;
}

// Recognised is set so the caller reports the message rather than running the text as ordinary
// SQL.
CallStatement fail(const QString &message)
{
    CallStatement c;
    c.recognised = true;
    c.error = message;
    return c;
}

} // namespace

CallStatement translateCall(QStringView oracle, const std::vector<ParameterDirection> &directions)
{
    TokenizeResult r = tokenize(oracle);
    if (!r.error.isEmpty())
        return CallStatement{};
    const TokenList &t = r.tokens;
    std::size_t b = firstIn(t, 0, t.size());
    std::size_t e = t.size();
    std::size_t last = lastIn(t, b, e);
    // Only one trailing ';' is dropped: e moves onto it and last is recomputed within the shorter
    // range.
    if (last != npos && t[last].isPunct(u';')) {
        e = last;
        last = lastIn(t, b, e);
    }
    if (b >= e || last == npos)
        return CallStatement{};

    // { [? =] call name(args) }
    bool escape = false;
    int returnParam = -1;
    // In the escape form the closing '}' must be the last token. A leading "? =" sets returnParam
    // to 0, so that the first '?' index belongs to the return value.
    if (t[b].isOperator(u"{")) {
        if (!t[last].isOperator(u"}"))
            return fail(QStringLiteral("llamada sin la llave de cierre"));
        escape = true;
        e = last;
        b = nextSignificant(t, b);
        if (b < e && t[b].kind == TokenKind::Parameter) {
            const std::size_t eq = nextSignificant(t, b);
            if (eq >= e || !t[eq].isOperator(u"="))
                return fail(QStringLiteral("llamada mal formada: se esperaba '?= call'"));
            returnParam = 0;
            b = nextSignificant(t, eq);
        }
        if (b >= e || !t[b].is(u"CALL"))
            return fail(QStringLiteral("llamada mal formada: falta CALL"));
        b = nextSignificant(t, b);
        last = lastIn(t, b, e);
    } else if (t[b].kind != TokenKind::Word || isStatementWord(t[b])) {
        return CallStatement{};
    }

    // The routine's name: one to three parts.
    QStringList parts;
    // The name is words or quoted identifiers separated by '.'. Outside the escape form, a
    // malformed name means the text is not a call rather than a failed call.
    std::size_t i = b;
    for (;;) {
        if (i >= e || (t[i].kind != TokenKind::Word && t[i].kind != TokenKind::QuotedIdent))
            return escape ? fail(QStringLiteral("llamada sin el nombre del procedimiento")) : CallStatement{};
        parts << t[i].text;
        const std::size_t next = nextSignificant(t, i);
        if (next < e && t[next].isPunct(u'.')) {
            i = nextSignificant(t, next);
            continue;
        }
        i = next;
        break;
    }
    std::size_t close = npos;
    if (i < e) {
        if (!t[i].isPunct(u'('))
            return escape ? fail(QStringLiteral("llamada mal formada después del nombre")) : CallStatement{};
        // The ')' matching the first '(' must be the last token, so a text such as p(1) x is not
        // taken as a bare call.
        close = matchParen(t, i, e);
        if (close == npos || close != last)
            return escape ? fail(QStringLiteral("llamada mal formada: paréntesis")) : CallStatement{};
    } else if (!escape) {
        return CallStatement{}; // a lone word is not taken for a call
    }
    // routineName maps the parts to the name that is emitted, and is empty when there are too many
    // parts.
    const QString name = routineName(parts);
    if (name.isEmpty())
        return fail(QStringLiteral("nombre de procedimiento con demasiadas partes: %1").arg(parts.join(u'.')));

    CallStatement c;
    c.recognised = true;
    // With a return '?', argument markers are numbered from 1. Only a Parameter token whose text
    // is exactly "?" counts; other parameter tokens are copied as text. For example, {? = call
    // f(?, ?)} gives markers = 3.
    int marker = returnParam == 0 ? 1 : 0;
    const int markers = [&] {
        int n = marker;
        for (std::size_t k = b; k < e; ++k)
            if (t[k].kind == TokenKind::Parameter && t[k].text == QLatin1String("?"))
                ++n;
        return n;
    }();
    // Empty directions treat every marker as Input; otherwise there must be exactly one direction
    // per marker.
    if (!directions.empty() && int(directions.size()) != markers)
        return fail(QStringLiteral("la llamada tiene %1 marcas '?' y %2 parámetros").arg(markers).arg(directions.size()));
    auto direction = [&](int index) {
        return index < int(directions.size()) ? directions[std::size_t(index)] : ParameterDirection::Input;
    };
    // The return marker must be described as ReturnValue or Output.
    if (returnParam == 0 && !directions.empty() && direction(0) != ParameterDirection::ReturnValue
        && direction(0) != ParameterDirection::Output)
        return fail(QStringLiteral("el primer parámetro de '? = call' debe ser de retorno"));

    QString args;
    if (close != npos) {
        // The arguments are rebuilt from every token's text, trivia included, with each '?'
        // replaced. For example, {call p(?, ?, ?)} with Input, Output and InputOutput gives "CALL
        // p($1, NULL, $2)", inputs [0, 2] and outputs [1, 2].
        for (std::size_t k = i + 1; k < close; ++k) {
            const Token &tok = t[k];
            if (tok.kind == TokenKind::Parameter && tok.text == QLatin1String("?")) {
                const int index = marker++;
                switch (direction(index)) {
                case ParameterDirection::Output:
                    // The server wants a placeholder in each OUT position; the value comes back.
                    args += QStringLiteral("NULL");
                    c.outputs.push_back(index);
                    break;
                case ParameterDirection::InputOutput:
                    c.inputs.push_back(index);
                    c.outputs.push_back(index);
                    // $n follows the count of bound inputs, so the numbering skips output markers.
                    args += u'$' + QString::number(c.inputs.size());
                    break;
                case ParameterDirection::ReturnValue:
                    return fail(QStringLiteral("parámetro de retorno dentro de los argumentos"));
                case ParameterDirection::Input:
                case ParameterDirection::Unknown:
                    c.inputs.push_back(index);
                    args += u'$' + QString::number(c.inputs.size());
                    break;
                }
                continue;
            }
            args += tok.text;
        }
    }
    // Index 0 is put first in outputs, and any argument output makes this form fail. For example,
    // {? = call f(?)} with ReturnValue and Input gives "SELECT f($1)", inputs [1] and outputs [0].
    if (returnParam == 0) {
        c.outputs.insert(c.outputs.begin(), 0);
        if (c.outputs.size() > 1)
            return fail(QStringLiteral("'? = call' con parámetros de salida"));
        c.sql = QStringLiteral("SELECT %1(%2)").arg(name, args);
    } else {
        c.sql = QStringLiteral("CALL %1(%2)").arg(name, args);
    }
    return c;
}

} // namespace zub::db::sql
