// libFuzzer target over the tokenizer and the Oracle dialect translation: whatever the bytes,
// translating must end, without a crash, with either a text or an error.
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/dialect/Dialect.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    zub::db::sql::TokenizeResult r = zub::db::sql::tokenize(text);
    if (!r.error.isEmpty())
        return 0;
    if (zub::db::sql::join(r.tokens) != text)
        __builtin_trap();
    QString error;
    zub::db::sql::TokenList tokens = r.tokens;
    if (!zub::db::sql::applyDialectRewrites(tokens, error)) {
        if (error.isEmpty() || zub::db::sql::join(tokens) != text) // a failure leaves the tokens alone
            __builtin_trap();
    }
    return 0;
}
