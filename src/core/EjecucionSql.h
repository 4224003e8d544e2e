#pragma once

// Statement execution and recordsets: the road of nearly every statement to the database. None of
// these lets a database error escape: executors return false, loaders leave the recordset closed,
// the lock test returns true. Every one times the statement (slow-statement log above
// glTimeoutSql seconds), writes the SQL-error log and the SQL trace as its header says, and shows
// the hourglass while it runs. A connection argument left empty means gcnPrincipal.

#include "core/Globales.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zub {

// Runs one statement that returns no rows. True on success (glErrorOracle 0).
// On failure gsDetalleErrorSql keeps the error's description and the result is false. Whether the
// error is shown: `mostrarCartel` True (or omitted, which sets the caller's variable to True)
// shows it; False with no expected error keeps it silent; False with expected error -1 keeps every
// error silent; False with an expected error equal to the Oracle number keeps that one silent;
// False with any other expected error shows it and sets the caller's variable to True.
// Shown: the mapped numbered message, an SQL-error log record with gsUltimoMensaje, and the trace
// record of this statement starts with " ERROR:[message]". Silent: glErrorOracle = the number,
// the connection's Errors are cleared, and the log record says "<n> .Error que no Muestra Cartel.".
bool EjecutarSQL(const QString &sSQL, bool *mostrarCartel = nullptr,
                 std::optional<qint32> errorEsperado = std::nullopt, const ConexionPtr &conexion = ConexionPtr());
inline bool EjecutarSQL(const QString &sSQL, bool mostrarCartel, std::optional<qint32> errorEsperado = std::nullopt,
                        const ConexionPtr &conexion = ConexionPtr())
{
    return EjecutarSQL(sSQL, &mostrarCartel, errorEsperado, conexion);
}

// Runs a stored-procedure call without output parameters: "name(arguments)". Same result, flags
// and logs as EjecutarSQL; gsDetalleErrorSql is not changed.
bool EjecutarSQLSTP(const QString &sSQL, bool *mostrarCartel = nullptr,
                    std::optional<qint32> errorEsperado = std::nullopt, const ConexionPtr &conexion = ConexionPtr());
inline bool EjecutarSQLSTP(const QString &sSQL, bool mostrarCartel, std::optional<qint32> errorEsperado = std::nullopt,
                           const ConexionPtr &conexion = ConexionPtr())
{
    return EjecutarSQLSTP(sSQL, &mostrarCartel, errorEsperado, conexion);
}

// Calls a stored procedure as "{ call " + sSQL + "}" with one "?" per element of `parametros`.
// On entry each element is a descriptor "type,direction,size[,value]" (adVarChar/adInteger;
// adParamInput/adParamOutput/adParamInputOutput/adParamReturnValue/adParamUnknown; letter case
// ignored; empty items take adVarChar, adParamOutput, 20; 0 or 1 items: a 20-character text
// output; 2 items are refused). After a successful call every element holds its parameter's value
// (a null value as an empty text). A refused descriptor shows its "Error Interno" message and
// returns false before anything is sent. Failures otherwise as EjecutarSQLSTP.
bool EjecutarSqlSTPOutPut(const QString &sSQL, QStringList &parametros, bool *mostrarCartel = nullptr,
                          std::optional<qint32> errorEsperado = std::nullopt, const ConexionPtr &conexion = ConexionPtr());

// Opens `sSQL` as a static client-side recordset into `rs` (always a new object). With `orden`
// not empty and no "ORDER BY" in the query: orden shorter than 5 characters gets
// " ORDER BY " + orden + "  ASC" (or "  DESC" when descendente is not 0); a longer orden that
// already ends in ASC or DESC is appended as it is; otherwise with the direction.
// On failure the error is shown and logged and `rs` stays closed (State() 0).
void CargarRecordset(RecordsetPtr &rs, const QString &sSQL, const QString &orden = QString(),
                     const ConexionPtr &conexion = ConexionPtr(), qint32 descendente = 0);
// The short loader: no ordering, no SQL-error log; on failure only the error message.
void Cargar_Recordset(const QString &sSQL, RecordsetPtr &rs, const ConexionPtr &conexion = ConexionPtr());

// Tries "SELECT columnas FROM tabla WHERE condicion FOR UPDATE NOWAIT". False: the rows are now
// locked by the connection's open transaction (until its COMMIT or ROLLBACK). True: they are not
// free (held by another session, Oracle 54, shown as nothing) or another error (shown); with
// `mostrarMensaje` message 59 follows.
bool RegistroBloqueado(const QString &tabla, const QString &columnas, const QString &condicion,
                       bool mostrarMensaje, const ConexionPtr &conexion = ConexionPtr());

// The builder of CargarRecordset's source text (exposed for the tests of its ordering rules).
QString ArmarFuenteConOrden(const QString &sSQL, const QString &orden, qint32 descendente);

} // namespace zub
