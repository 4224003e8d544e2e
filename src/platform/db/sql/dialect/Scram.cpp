/*
 * Builds the SCRAM-SHA-256 verifier string from a password. The password is
 * compatibility-normalised, UTF-8 encoded and salted by hi(); StoredKey and ServerKey are derived
 * from that result with HMAC and SHA-256, and they are written in base64 after the iteration count
 * and the salt.
 */
#include "platform/db/sql/dialect/Scram.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace zub::db::sql {

namespace {

constexpr int iterations = 4096;

QByteArray hmac(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// PBKDF2-HMAC-SHA-256 with one output block, as SCRAM's Hi() defines it.
QByteArray hi(const QByteArray &password, const QByteArray &salt)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // The salt is followed by the big-endian block index 1. Later rounds reuse the keyed MAC after
    // reset() and XOR each output into the 32-byte result.
    mac.addData(salt + QByteArray("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < out.size(); ++k)
            out[k] = char(out[k] ^ u[k]);
    }
    return out;
}

} // namespace

QString scramVerifier(const QString &password, const QByteArray &givenSalt)
{
    QByteArray salt = givenSalt;
    // Without a salt, 16 random bytes are taken from the system generator, so each call gives a
    // different verifier; a given salt makes the result repeatable.
    if (salt.isEmpty()) {
        salt.resize(16);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    }
    // The server prepares the password with SASLprep; compatibility normalisation is that
    // for every password this program writes.
    const QByteArray salted = hi(password.normalized(QString::NormalizationForm_KC).toUtf8(), salt);
    const QByteArray clientKey = hmac(salted, "Client Key");
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey = hmac(salted, "Server Key");
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

} // namespace zub::db::sql
