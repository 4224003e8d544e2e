#pragma once

// Configuration parameters (table config) and the loading of the start-up and trace settings into
// the session globals of Globales.h.

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace zub {

// Reads parameter `nombreParametro` of `sistema` ("ZUB" when omitted; name and system compared
// exactly). Found: `valor` receives it and the result is true. Missing, unreadable, or not a whole
// number where `valor` is a number: numbered message `codigoMensaje` (with `parametroMensaje` as
// its one parameter when given) and false, `valor` untouched. A null content reads as "".
bool GetParametroConfig(QString &valor, const QString &nombreParametro, qint16 codigoMensaje,
                        const std::optional<QString> &sistema = std::nullopt,
                        const std::optional<QString> &parametroMensaje = std::nullopt);
bool GetParametroConfig(qint16 &valor, const QString &nombreParametro, qint16 codigoMensaje,
                        const std::optional<QString> &sistema = std::nullopt,
                        const std::optional<QString> &parametroMensaje = std::nullopt);
bool GetParametroConfig(qint32 &valor, const QString &nombreParametro, qint16 codigoMensaje,
                        const std::optional<QString> &sistema = std::nullopt,
                        const std::optional<QString> &parametroMensaje = std::nullopt);

// The parameter's content (name and system compared without regard to case), or `defecto` when
// there is no row. Never shows a message of its own.
QString GetParametroConfigConDefecto(const QString &sistema, const QString &nombreParametro, const QString &defecto);

// Loads the start-up parameters into their globals, in order: OWNER_DB (then gsOwner from the
// database function OwnerDeUsuario), COLOR_LABEL, TABLESPACE_TEMPORAL, RPTORGANISMO, RPTNOMBREORG,
// MUNICIPALIDAD, TIMER_ABM, COD_LOCALIDAD (and gsLocalidad), COD_PROVINCIA, COD_NACIONALIDAD,
// LIMITE_AVISO_FILTROS, CALLE_POSTAL, NRO_POSTAL, CODPOS. Stops with false at the first missing one,
// after its own message (47, 360, 380, 48, 114, 126, 128, 211, 215, 224, 225, 226).
bool CargarParametrosGenerales(const QString &usuario);

// Loads glTimeoutSql, gbSeguimientoSql, gbSeguimientoPorUsuario and gbSeguimientoExtendido from
// TIMEOUT_SQL, SEGUIMIENTO_SQL ("FULL", or "USUARIO" with the user's usuarios.SEGUIMIENTO_SQL = "S")
// and SEGUIMIENTO_SQL_EXTENDIDO. Missing parameters take their defaults; no message.
void CargarParametrosSeguimiento();

// True when one of the recordset's fields is named `nombre` (letter case ignored).
bool ExisteCampoEnRecordset(const db::RecordsetPtr &rs, const QString &nombre);

// The codes of the start-up parameters' messages, in loading order (for checks of the catalogue).
struct ParametroInicio
{
    const char *nombre;
    qint16 codigoMensaje; // 0: never missing
    const char *parametroMensaje;
};
const QList<ParametroInicio> &ParametrosDeInicio();

} // namespace zub
