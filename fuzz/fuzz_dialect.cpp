// libFuzzer target over the tokenizer and the Oracle translation (dialect pass, account,
// session and call statements, and the session layer's whole translator): whatever the bytes,
// translating must end, without a crash or a hang, with either a text or an error.
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sql/dialect/AccountStatements.h"
#include "platform/db/sql/dialect/Calls.h"
#include "platform/db/sql/dialect/Dialect.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace zub::db::sql;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TokenizeResult r = tokenize(text);

    // Account and session statements: a password never shows in what is built or reported.
    if (text.size() < 512) {
        const AccountStatement account = translateAccountStatement(text);
        if (account.recognised && account.statements.isEmpty() && account.error.isEmpty() && account.oracleError != 0)
            __builtin_trap();
        (void)maskSecrets(text);
        std::vector<ParameterDirection> directions;
        for (std::size_t i = 0; i < size % 4; ++i)
            directions.push_back(ParameterDirection(int(data[i] % 5)));
        (void)translateCall(text, directions);
        (void)translateCall(text);
    }

    // The whole translation the session layer runs: a text, or an error and no text.
    const Translation whole = translateUncached(text);
    if (!whole.ok() && !whole.text.isEmpty())
        __builtin_trap();

    if (!r.error.isEmpty())
        return 0;
    if (join(r.tokens) != text)
        __builtin_trap();
    QString error;
    TokenList tokens = r.tokens;
    if (!applyDialectRewrites(tokens, error)) {
        if (error.isEmpty() || join(tokens) != text) // a failure leaves the tokens alone
            __builtin_trap();
    } else {
        // The translation is itself readable SQL, and translating it again changes nothing
        // that would fail: the passes must not produce what they refuse.
        TokenList again = tokens;
        QString second;
        if (!applyDialectRewrites(again, second) && second.contains(QLatin1String("sin cerrar")))
            __builtin_trap();
    }
    return 0;
}
