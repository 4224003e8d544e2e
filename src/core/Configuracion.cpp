/*
 * Reads values from the config table and loads them into the session globals. leerParametro builds
 * one exact-match query on the owner-qualified config table. The GetParametroConfig overloads turn
 * its result into text or a range-checked integer and show the numbered message when that fails,
 * while GetParametroConfigConDefecto compares without regard to case and falls back to a default
 * in silence. CargarParametrosGenerales uses these in a fixed order and stops at the first
 * failure; it first gives gsOwner a starting value because every config read is qualified with it.
 * CargarParametrosSeguimiento reads the trace settings and uses gsUsuario for the per-user mode.
 */
#include "core/Configuracion.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Globales.h"
#include "core/Mensajes.h"

#include <limits>

namespace zub {

namespace {

// The system name used by the defaulted reads below.
const QString kZub = QStringLiteral("ZUB");

// The content of one parameter: nullopt when there is no row or config could not be read (its
// database error has then been shown by the loader).
std::optional<QString> leerParametro(const QString &nombre, const std::optional<QString> &sistema)
{
    // Without sistema the query is fixed to 'ZUB'; when several rows match, only the first one is
    // used.
    const QString sql = QStringLiteral("      SELECT contenido ") + QStringLiteral(" FROM ") + NombreConOwner(QStringLiteral("config"))
        + (sistema ? QStringLiteral(" WHERE sistema='") + SqlTexto(*sistema) + QStringLiteral("' AND")
                   : QStringLiteral(" WHERE sistema='ZUB' AND"))
        + QStringLiteral("           nombre_parametro = '") + SqlTexto(nombre) + QStringLiteral("'");
    RecordsetPtr rs;
    CargarRecordset(rs, sql, QString(), gcnPrincipal);
    // A failed read and a missing row both give nullopt, so callers treat them alike; a failed
    // read has already shown its own error.
    if (rs->State() != db::adStateOpen || rs->RecordCount() < 1)
        return std::nullopt;
    return rs->isNull(0, 0) ? QString() : rs->value(0, 0).toString();
}

qint16 avisarFalta(qint16 codigo, const std::optional<QString> &parametroMensaje)
{
    if (parametroMensaje)
        return MostrarMensajePorCodigo(codigo, QVariantList{*parametroMensaje});
    return MostrarMensajePorCodigo(codigo);
}

template <typename Entero>
bool leerEntero(Entero &valor, const QString &nombre, qint16 codigo, const std::optional<QString> &sistema,
                const std::optional<QString> &parametroMensaje)
{
    const std::optional<QString> texto = leerParametro(nombre, sistema);
    bool ok = false;
    // A missing parameter leaves ok false and so takes the same message path as a non-number; the
    // text is trimmed first, so " 15 " reads as 15 while "1.5" is refused.
    const qlonglong n = texto ? texto->trimmed().toLongLong(&ok) : 0;
    // The range is that of the target type: "40000" parses as a qlonglong but exceeds 32767, so
    // for a qint16 the message is shown and valor keeps its value.
    if (!ok || n < std::numeric_limits<Entero>::min() || n > std::numeric_limits<Entero>::max()) {
        avisarFalta(codigo, parametroMensaje);
        return false;
    }
    valor = Entero(n);
    return true;
}

} // namespace

bool GetParametroConfig(QString &valor, const QString &nombreParametro, qint16 codigoMensaje,
                        const std::optional<QString> &sistema, const std::optional<QString> &parametroMensaje)
{
    const std::optional<QString> texto = leerParametro(nombreParametro, sistema);
    if (!texto) {
        avisarFalta(codigoMensaje, parametroMensaje);
        return false;
    }
    valor = *texto;
    return true;
}

bool GetParametroConfig(qint16 &valor, const QString &nombreParametro, qint16 codigoMensaje,
                        const std::optional<QString> &sistema, const std::optional<QString> &parametroMensaje)
{
    return leerEntero(valor, nombreParametro, codigoMensaje, sistema, parametroMensaje);
}

bool GetParametroConfig(qint32 &valor, const QString &nombreParametro, qint16 codigoMensaje,
                        const std::optional<QString> &sistema, const std::optional<QString> &parametroMensaje)
{
    return leerEntero(valor, nombreParametro, codigoMensaje, sistema, parametroMensaje);
}

QString GetParametroConfigConDefecto(const QString &sistema, const QString &nombreParametro, const QString &defecto)
{
    const QString sql = QStringLiteral("SELECT CONTENIDO FROM ") + NombreConOwner(QStringLiteral("CONFIG"))
        + QStringLiteral(" WHERE upper(Nombre_parametro)=") + EntreComillas(nombreParametro.toUpper())
        + QStringLiteral(" AND upper(Sistema)=") + EntreComillas(sistema.toUpper());
    const QVariant v = GetValorConsulta(sql, defecto);
    if (!v.isValid())
        return defecto;
    return v.isNull() ? QString() : v.toString();
}

// A function-local static, built on the first call and shared afterwards; TABLESPACE_TEMPORAL
// carries code 0 because it is read with a default and never shows a message.
const QList<ParametroInicio> &ParametrosDeInicio()
{
    static const QList<ParametroInicio> lista = {
        {"OWNER_DB", 47, nullptr},           {"COLOR_LABEL", 360, "COLOR_LABEL"},
        {"TABLESPACE_TEMPORAL", 0, nullptr}, {"RPTORGANISMO", 380, "RPTORGANISMO"},
        {"RPTNOMBREORG", 380, "RPTNOMBREORG"}, {"MUNICIPALIDAD", 48, nullptr},
        {"TIMER_ABM", 114, nullptr},         {"COD_LOCALIDAD", 126, nullptr},
        {"COD_PROVINCIA", 128, nullptr},     {"COD_NACIONALIDAD", 211, nullptr},
        {"LIMITE_AVISO_FILTROS", 215, nullptr}, {"CALLE_POSTAL", 224, nullptr},
        {"NRO_POSTAL", 225, nullptr},        {"CODPOS", 226, nullptr},
    };
    return lista;
}

bool CargarParametrosGenerales(const QString &usuario)
{
    // Reads one text parameter of the 'ZUB' system and passes the message parameter only when one
    // is named.
    const auto texto = [](QString &g, const char *nombre, qint16 codigo, const char *parametro = nullptr) {
        return GetParametroConfig(g, QString::fromLatin1(nombre), codigo, std::nullopt,
                                  parametro ? std::optional<QString>(QString::fromLatin1(parametro)) : std::nullopt);
    };

    // leerParametro qualifies config with gsOwner, so OWNER_DB is read under this starting owner
    // before its value replaces it.
    gsOwner = QStringLiteral("OWNER_DUNEL");
    if (!texto(gsOwner, "OWNER_DB", 47))
        return false;

    // The owner this user works in, as the database decides it for the configured owner.
    RecordsetPtr rs;
    // OwnerDeUsuario is itself qualified with the configured owner, and apostrophes in user and
    // owner are doubled.
    CargarRecordset(rs, QStringLiteral(" SELECT ")
                            + NombreConOwner(QStringLiteral("OwnerDeUsuario('") + SqlTexto(usuario) + QStringLiteral("','")
                                             + SqlTexto(gsOwner) + QStringLiteral("')"))
                            + QStringLiteral(" FROM dual"));
    if (rs->State() != db::adStateOpen)
        return false;
    // An empty result or a null value keeps the configured owner; only a read that did not open
    // stops the load.
    if (rs->RecordCount() > 0 && !rs->isNull(0, 0))
        gsOwner = rs->value(0, 0).toString();

    if (!GetParametroConfig(glColorLabel, QStringLiteral("COLOR_LABEL"), 360, std::nullopt, QStringLiteral("COLOR_LABEL")))
        return false;
    // This read cannot stop the load: a missing row gives "temporary_data".
    gsTablespaceTemporal = GetParametroConfigConDefecto(kZub, QStringLiteral("TABLESPACE_TEMPORAL"), QStringLiteral("temporary_data"));
    if (!texto(gsRptOrganismo, "RPTORGANISMO", 380, "RPTORGANISMO"))
        return false;
    if (!texto(gsRptNombreOrg, "RPTNOMBREORG", 380, "RPTNOMBREORG"))
        return false;
    if (!texto(gsMunicipalidad, "MUNICIPALIDAD", 48))
        return false;
    if (!GetParametroConfig(giMinutosInactividad, QStringLiteral("TIMER_ABM"), 114))
        return false;
    // The description is looked up even when COD_LOCALIDAD is missing, so gsLocalidad is
    // reassigned before the result is tested; a missing row or a failed lookup leaves it empty.
    const bool hayLocalidad = texto(gsCodLocalidad, "COD_LOCALIDAD", 126);
    const QVariant localidad = GetValorConsulta(QStringLiteral("SELECT Descripcion FROM ") + NombreConOwner(QStringLiteral("localidades"))
                                                    + QStringLiteral(" WHERE Codigo='") + SqlTexto(gsCodLocalidad) + QStringLiteral("'"),
                                                QString());
    gsLocalidad = localidad.isNull() ? QString() : localidad.toString();
    if (!hayLocalidad)
        return false;
    // The remaining reads are chained with &&, so the first failure ends the evaluation and the
    // later globals keep their previous values.
    return texto(gsCodProvincia, "COD_PROVINCIA", 128)
        && GetParametroConfig(giCodNacionalidad, QStringLiteral("COD_NACIONALIDAD"), 211)
        && texto(gsLimiteAvisoFiltros, "LIMITE_AVISO_FILTROS", 215)
        && texto(gsCallePostal, "CALLE_POSTAL", 224)
        && texto(gsNroPostal, "NRO_POSTAL", 225)
        && texto(gsCodPostal, "CODPOS", 226);
}

void CargarParametrosSeguimiento()
{
    bool ok = false;
    // A TIMEOUT_SQL that is missing or not a whole number gives 1 second; "30 " trims to 30.
    const qint32 timeout = GetParametroConfigConDefecto(kZub, QStringLiteral("TIMEOUT_SQL"), QStringLiteral("1")).trimmed().toInt(&ok);
    glTimeoutSql = ok ? timeout : 1;

    // Reset on every call, so any mode other than USUARIO leaves the per-user flag false.
    gbSeguimientoPorUsuario = false;
    const QString modo = GetParametroConfigConDefecto(kZub, QStringLiteral("SEGUIMIENTO_SQL"), QStringLiteral("DESHABILITADO"));
    bool activo = false;
    // The mode is compared exactly: "full" in lower case matches neither branch, and tracing stays
    // off.
    if (modo == QLatin1String("FULL")) {
        activo = true;
    } else if (modo == QLatin1String("USUARIO")) {
        // The user's row, read once: whether the column exists at all, and what it holds.
        RecordsetPtr rs;
        CargarRecordset(rs, QStringLiteral("SELECT * FROM ") + NombreConOwner(QStringLiteral("USUARIOS"))
                                + QStringLiteral(" WHERE USUARIO='") + SqlTexto(gsUsuario) + QStringLiteral("'"));
        // A read that did not open, or a table without a SEGUIMIENTO_SQL column, leaves col at -1,
        // and tracing stays off with no message.
        const int col = rs->State() == db::adStateOpen ? rs->fieldIndex(QStringLiteral("SEGUIMIENTO_SQL")) : -1;
        if (col >= 0) {
            // Tracing needs a row for the user, a non-null value and exactly "S".
            gbSeguimientoPorUsuario = rs->RecordCount() > 0 && !rs->isNull(0, col)
                && rs->value(0, col).toString() == QLatin1String("S");
            activo = gbSeguimientoPorUsuario;
        }
    }
    // The extended setting is read only when tracing is on; otherwise gbSeguimientoExtendido keeps
    // the value it had.
    if (activo)
        gbSeguimientoExtendido = GetParametroConfigConDefecto(kZub, QStringLiteral("SEGUIMIENTO_SQL_EXTENDIDO"), QStringLiteral("N"))
            == QLatin1String("S");
    gbSeguimientoSql = activo;
}

bool ExisteCampoEnRecordset(const db::RecordsetPtr &rs, const QString &nombre)
{
    // A null or unopened recordset gives false without any field names being read.
    if (!rs || rs->State() != db::adStateOpen)
        return false;
    // Both sides are upper-cased, so "fijo" matches a field named "FIJO".
    const QString buscado = nombre.toUpper();
    for (int i = 0; i < rs->fieldCount(); ++i) {
        if (rs->fieldName(i).toUpper() == buscado)
            return true;
    }
    return false;
}

} // namespace zub
