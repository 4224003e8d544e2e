#pragma once

#include <QByteArray>
#include <QString>

namespace zub::db::sql {

// The SCRAM-SHA-256 verifier of a password, in the form the server stores
// ("SCRAM-SHA-256$4096:salt$StoredKey:ServerKey"). Sent in place of the password, the
// password itself never reaches the server, its logs or its activity views.
QString scramVerifier(const QString &password, const QByteArray &salt = QByteArray());

} // namespace zub::db::sql
