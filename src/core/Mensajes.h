#pragma once

// Numbered messages of the catalogue errores_vb, the plain message boxes, and the mapping of the
// database's errors to numbered messages. Every box is the program's own frmMsgBox, shown modally;
// the results are the standard ones: 1 Aceptar, 2 Cancelar, 3 Abortar, 4 Reintentar, 5 Ignorar,
// 6 Si, 7 No.

#include "core/Globales.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <type_traits>

namespace zub {

// Shows row Abs(codigo) of errores_vb. Each parameter, in order, replaces the next "@" of the
// text (a text without "@" gets a line break and one "@" first); a null parameter shows as an
// empty text. A negative code also shows the box's "Detalle" link to the last database error.
// Returns the box's result, or -1 when the row was not shown: no such row ("El código de error
// :…"), a text with "@" and no parameters ("Falta definir Parámetros."), or the catalogue could not
// be read (its database error is shown plainly; asking again from inside that failure is refused).
// Sets gsUltimoMensaje to the text shown.
qint16 MostrarMensajePorCodigo(qint16 codigo, const QVariantList &parametros = {});

namespace detail {
template <typename T>
QVariant comoParametro(const T &valor)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return valor;
    else if constexpr (std::is_convertible_v<const T &, QString>)
        return QVariant(QString(valor));
    else
        return QVariant::fromValue(valor);
}
} // namespace detail

// The same with the parameters written out: MostrarMensajePorCodigo(169, "Usuario").
template <typename First, typename... Rest>
    requires(!std::is_same_v<std::decay_t<First>, QVariantList>)
qint16 MostrarMensajePorCodigo(qint16 codigo, const First &primero, const Rest &...resto)
{
    return MostrarMensajePorCodigo(codigo, QVariantList{detail::comoParametro(primero), detail::comoParametro(resto)...});
}

// A fixed text with one "&Aceptar" button and the icon `tipoMensaje` (16 critical, 32 question,
// 48 exclamation, 64 information). Sets gsUltimoMensaje. Returns 1.
qint16 MostrarMensajeSimple(const QString &mensaje, const QString &titulo, qint16 tipoMensaje);
// MostrarMensajeSimple with the exclamation icon.
qint16 MostrarAdvertencia(const QString &mensaje, const QString &titulo);

// Shows the database error of a failed statement: the Oracle number (read from the connection's
// first error, then kept in glErrorOracle, or the one given) is looked up in the mapping table and
// shown as its numbered message; an unmapped number is shown plainly. The connection's Errors are
// cleared afterwards. A connection without errors and no number given: nothing is shown.
// No connection given: gcnPrincipal.
void ManejarErrorBaseDatos(const ConexionPtr &conexion = ConexionPtr(), std::optional<qint32> codigoError = std::nullopt);
void ManejarErrorBaseDatos(db::Connection *conexion, std::optional<qint32> codigoError = std::nullopt);

// Reports a connection that could not be opened: 1017 "El Nombre/Contraseña son Incorrectos",
// 1033 and 1034 nothing, anything else the provider's text. Clears the connection's Errors.
void MostrarErrorConexion(db::Connection *conexion);
inline void MostrarErrorConexion(const ConexionPtr &conexion) { MostrarErrorConexion(conexion.get()); }

// One row of the Oracle-error mapping used by ManejarErrorBaseDatos.
struct MapeoErrorOracle
{
    qint32 errorOracle;
    qint16 codigoMensaje;
    QString parametro; // empty: the message gets no parameter
};
const QList<MapeoErrorOracle> &TablaErroresOracle();

} // namespace zub
