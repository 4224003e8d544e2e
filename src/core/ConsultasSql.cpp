/*
 * Builds and runs the small SQL queries on top of CargarRecordset. SqlTexto and EntreComillas
 * quote values, NombreConOwner adds the owner, and ReemplazarMacrosTablas expands "//"-prefixed
 * templates whose {NAME} marks become owner-qualified names. GetValorConsulta, ContarRegistros,
 * FechaServidor, ArmarListaDesdeConsulta, EsRegistroFijo and GetValorCampo each open one recordset
 * and read either its first row or every row. They rely on CargarRecordset to report failures.
 * Only GetValorConsulta and ArmarListaDesdeConsulta pass their text through
 * ReemplazarMacrosTablas.
 */
#include "core/ConsultasSql.h"

#include "core/EjecucionSql.h"
#include "core/Mensajes.h"
#include "platform/ui/MousePointer.h"

namespace zub {

QString SqlTexto(const QString &valor)
{
    QString v = valor;
    // Example: O'Brien becomes O''Brien.
    return v.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString NombreConOwner(const QString &nombre, const QString &owner)
{
    // gsOwner is read at call time, so a name built before gsOwner changes keeps the old owner.
    return (owner.isEmpty() ? gsOwner : owner) + QLatin1Char('.') + nombre;
}

QString QuitarOwner(const QString &texto, const QString &owner)
{
    QString t = texto;
    if (owner.isEmpty())
        return t.remove(gsOwner + QLatin1Char('.'));
    return t.remove(owner);
}

bool TieneOrderBy(const QString &sql)
{
    return sql.toUpper().contains(QLatin1String("ORDER BY"));
}

QString ReemplazarMacrosTablas(QString &sql, const QString &prefijo, const QString &abre, const QString &cierra)
{
    if (!sql.startsWith(prefijo))
        return sql;
    QString texto = sql.mid(prefijo.size());
    // Example with gsOwner "OWN": "//SELECT * FROM {clientes}" loses "//", then a = 14 and c = 23,
    // nombre = "clientes", and the text becomes "SELECT * FROM OWN.clientes".
    while (texto.contains(abre)) {
        const qsizetype a = texto.indexOf(abre);
        const qsizetype c = texto.indexOf(cierra);
        // c is the first closing mark in the whole text, so a '}' that stands before the first '{'
        // stops the expansion.
        if (c > a) {
            const QString nombre = texto.mid(a + abre.size(), c - a - abre.size());
            // Every occurrence of the same macro is replaced at once, so a repeated {NAME} takes
            // one pass of the loop.
            texto.replace(abre + nombre + cierra, NombreConOwner(nombre), Qt::CaseSensitive);
        } else {
            MostrarMensajeSimple(QStringLiteral("Error en la confección de la consulta ASIGOWNER no aplicable"),
                                 QStringLiteral("Error Interno"), 16);
            break;
        }
    }
    // The caller's variable is overwritten with the expanded text, so a later call finds no prefix
    // and leaves it unchanged.
    sql = texto;
    return sql;
}

QVariant GetValorConsulta(QString &sql, const QVariant &defecto, const ConexionPtr &conexion, bool *ok)
{
    ReemplazarMacrosTablas(sql);
    RecordsetPtr rs;
    CargarRecordset(rs, sql, QString(), conexion);
    // An invalid QVariant, not defecto, tells callers that the query itself failed.
    if (rs->State() != db::adStateOpen) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    if (ok)
        *ok = true;
    if (rs->RecordCount() < 1)
        return defecto;
    // A null column value comes back as a null QVariant, not as the default.
    return rs->value(0, 0);
}

QVariant GetValorConsulta(const QString &sql, const QVariant &defecto, const ConexionPtr &conexion, bool *ok)
{
    QString copia = sql;
    return GetValorConsulta(copia, defecto, conexion, ok);
}

qint32 ContarRegistros(const QString &tabla, const QString &condicion)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + NombreConOwner(tabla);
    if (!condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;
    bool ok = false;
    const QVariant v = GetValorConsulta(sql, QVariant(), ConexionPtr(), &ok);
    return ok && !v.isNull() ? qint32(v.toLongLong()) : -1;
}

QDateTime FechaServidor(bool conHora)
{
    RecordsetPtr rs;
    CargarRecordset(rs, QStringLiteral("SELECT sysdate FROM dual"));
    if (rs->State() != db::adStateOpen || rs->RecordCount() < 1)
        return QDateTime();
    const QDateTime ahora = rs->value(0, 0).toDateTime();
    // Without the hour, only the server's date is kept, at 00:00; the local clock is never used.
    return conHora ? ahora : QDateTime(ahora.date(), QTime(0, 0));
}

QString ArmarListaDesdeConsulta(QString &sql, const QString &separador, const QString &delimitador,
                                const QString &reemplazoNulo)
{
    ReemplazarMacrosTablas(sql);
    RecordsetPtr rs;
    CargarRecordset(rs, sql);
    QString lista;
    for (int fila = 0; fila < rs->rowCount(); ++fila) {
        for (int col = 0; col < rs->fieldCount(); ++col) {
            const QString valor = rs->isNull(fila, col) ? reemplazoNulo : rs->value(fila, col).toString();
            const QString envuelto = delimitador + valor + delimitador;
            // The separator goes only between items, and all columns of a row come before the next
            // row: two rows holding "x" and "y", with separator ";" and no delimiter, give "x;y".
            if (!lista.isEmpty())
                lista += separador + envuelto;
            else
                lista = envuelto;
        }
    }
    return lista;
}

bool EsRegistroFijo(const QString &tabla, const QString &condicion)
{
    RecordsetPtr rs;
    CargarRecordset(rs, QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + condicion);
    if (rs->RecordCount() < 1)
        return false;
    const int col = rs->fieldIndex(QStringLiteral("Fijo"));
    if (col < 0 || rs->isNull(0, col))
        return false;
    return rs->value(0, col).toString().toUpper() == QLatin1String("S");
}

QString GetValorCampo(const QString &tabla, const QString &campo, const QString &condicion)
{
    // The pointer is set by hand and restored once the value is read; there is one return path.
    ui::setMousePointer(ui::PointerHourglass);
    RecordsetPtr rs;
    CargarRecordset(rs, QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + NombreConOwner(tabla)
                            + QStringLiteral(" WHERE ") + condicion);
    QString valor;
    if (rs->RecordCount() >= 1 && !rs->isNull(0, 0))
        valor = rs->value(0, 0).toString();
    ui::setMousePointer(ui::PointerDefault);
    return valor;
}

QString EntreComillas(const QString &texto, bool mantenerComillas)
{
    if (texto.isEmpty())
        return QStringLiteral("NULL");
    // Example: "'abc'" and "NULL" are kept as they are; with mantenerComillas false, "NULL"
    // becomes the quoted text 'NULL'.
    if (mantenerComillas && (texto.startsWith(QLatin1Char('\'')) || texto == QLatin1String("NULL")))
        return texto;
    return QLatin1Char('\'') + SqlTexto(texto) + QLatin1Char('\'');
}

} // namespace zub
