#pragma once

// Connections to the shared database and the derived database passwords.

#include "core/Globales.h"

#include <QString>

namespace zub {

// Opens a new connection for `usuario` with application password `clave` into `conexion` (a new
// object), begins its transaction and runs the session statements of ParametrosBase and
// ParametrosBaseXUsuario. Sets gsUsuario and gsClaveBase first (also when the attempt fails),
// then gsCadenaConexion and gsConexionOdbc. On failure: the connection message (wrong name or
// password: "El Nombre/Contraseña son Incorrectos"; nothing when the server is down) or the
// session statement's error and "No se puede establecer los parametros de la base"; a connection
// whose session statements failed is rolled back and closed; the result is false. The pointer
// shape is restored on every path. `servidor` is accepted and not used.
bool ConectarBaseDeDatos(ConexionPtr &conexion, const QString &usuario, const QString &clave, const QString &servidor);

// Runs on `conexion` the enabled session statements, read on gcnPrincipal in this order:
// ParametrosBase for 'TODOS', for `sistema`, then ParametrosBaseXUsuario for 'TODOS' and for
// `sistema`, both for `usuario`. Stops at the first failing statement (its error shown, then
// "No se puede establecer los parametros de la base") or unreadable table, returning false.
bool EstablecerParametrosBase(const QString &usuario, const QString &sistema, const ConexionPtr &conexion);

// "R" + clave + clave reversed.
QString ArmarClaveBaseDatos(const QString &clave);
// The application password held in a derived one.
QString ExtraerClaveUsuario(const QString &claveBase);
QString InvertirTexto(const QString &texto);

// Rolls back, closes and releases the connection (conexion becomes empty); CerrarSession also
// writes the trace record "Session.Rollback" when the trace is on.
void CerrarSession(ConexionPtr &conexion);
void DeshacerTransaccion(ConexionPtr &conexion);

// Opens the verifier account's connection (password as given); a failure is shown and leaves
// `conexion` closed: callers test conexion->State().
void AbrirConexionVerificador(const QString &usuario, const QString &clave, ConexionPtr &conexion);

// gsServidor = "server_dunel", gsNombrePC = this workstation's name.
void InicializarNombresEquipo();
// The logon name of the desktop user.
QString GetUsuarioWindows();

} // namespace zub
