#pragma once

// Other open sessions of a user: the start-up check, ending them through the verifier account,
// and whether a user is connected.

#include "core/Globales.h"

#include <QString>

namespace zub {

// The account that ends sessions and the role it enables for that. Installation constants of
// the database; they never reach a log, the trace or a message.
inline constexpr const char *kCuentaVerificador = "VERIFICADOR";

// True when the start must be refused: another session of the user remains (message 208), the
// user did not let the program end the ones on this workstation (message 585), or the program's
// own session cannot be told apart from the others.
bool VerificarSesionDuplicada(const QString &usuario);

// Ends every session of `rs` (columns sid and serial) from the verifier's connection. `usuario`
// is not used. Always false.
bool TerminarSesionesUsuario(const RecordsetPtr &rs, const QString &usuario);

// True when the user has at least one open session (the caller's own included).
bool GetCantidadSesionesUsuario(const QString &usuario);

// The condition that leaves out the sessions of the program's own client process `proceso`:
// that process text, or with a thread part ("1234:5678") every thread of process 1234.
QString CondicionExcluirSesionPropia(const QString &proceso);

// The text of message 208's parameter, from one row of vis_conecciones.
QString TextoSesionConectada(const QString &usuario, const QVariant &usuarioSo, const QVariant &terminal,
                             const QVariant &programa);

} // namespace zub
