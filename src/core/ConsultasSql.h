#pragma once

// SQL templates ("//" + text with {NAME} macros), the owner qualifier, quoting of values, and the
// small queries the whole program uses.

#include "core/Globales.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zub {

// The one place that makes a value safe between apostrophes: every apostrophe doubled. Returns the
// value without surrounding apostrophes, for texts built as "... = '" + SqlTexto(v) + "'".
QString SqlTexto(const QString &valor);

// owner + "." + nombre; an empty owner means gsOwner.
QString NombreConOwner(const QString &nombre, const QString &owner = QString());
// The text without `owner`; an empty owner removes every gsOwner + ".".
QString QuitarOwner(const QString &texto, const QString &owner = QString());
// True when the upper-cased text holds "ORDER BY" (one blank) anywhere.
bool TieneOrderBy(const QString &sql);

// Expands a template: a text beginning with `prefijo` loses it and every abre+NAME+cierra becomes
// NombreConOwner(NAME). Other texts come back unchanged. A closing mark before the first opening
// mark (or none) shows "Error en la confección de la consulta ASIGOWNER no aplicable" and leaves the
// rest unexpanded, so the database reports the faulty statement. The caller's variable receives
// the result too.
QString ReemplazarMacrosTablas(QString &sql, const QString &prefijo = QStringLiteral("//"),
                               const QString &abre = QStringLiteral("{"), const QString &cierra = QStringLiteral("}"));

// First column of the first row of a query or template (expanded in the caller's variable);
// `defecto` when there is no row; a null value is returned as a null QVariant. When the query
// fails (its error already shown and logged) the result is an invalid QVariant, not the default,
// and *ok (when given) is false.
QVariant GetValorConsulta(QString &sql, const QVariant &defecto, const ConexionPtr &conexion = ConexionPtr(),
                          bool *ok = nullptr);
QVariant GetValorConsulta(const QString &sql, const QVariant &defecto, const ConexionPtr &conexion = ConexionPtr(),
                          bool *ok = nullptr);

// Rows of the owner-qualified `tabla` that satisfy `condicion` (empty: all rows); -1 when the
// count could not be read.
qint32 ContarRegistros(const QString &tabla, const QString &condicion = QString());

// The server's date and time (conHora) or its date at midnight. Invalid when it cannot be read.
QDateTime FechaServidor(bool conHora);

// The values of every row and column, each null replaced by `reemplazoNulo`, wrapped in
// `delimitador` and joined by `separador` ("'A','NULL','B'").
QString ArmarListaDesdeConsulta(QString &sql, const QString &separador, const QString &delimitador,
                                const QString &reemplazoNulo);

// True when the first row that `condicion` selects in `tabla` (used as given) has "S" (any case)
// in its column Fijo; no row, no such column or a null value give false.
bool EsRegistroFijo(const QString &tabla, const QString &condicion);

// The column's value in the first selected row of the owner-qualified table, as text; empty when
// no row is selected or the value is null.
QString GetValorCampo(const QString &tabla, const QString &campo, const QString &condicion);

// A value ready for an SQL text: empty gives "NULL"; with `mantenerComillas` a text that starts
// with an apostrophe or is exactly "NULL" is taken as already written for SQL and kept; anything
// else goes between apostrophes with its own apostrophes doubled.
QString EntreComillas(const QString &texto, bool mantenerComillas = true);

} // namespace zub
