/*
 * Catalogue lookups that build their SQL as text, quoting each text argument with comillas and
 * qualifying each table with NombreConOwner, then read only the first row of the result. Two
 * loaders are used, CargarRecordset(rs, sql) and Cargar_Recordset(sql, rs), with their arguments
 * in opposite order. The two anonymous helpers share the reading: primerTexto turns a one-column
 * query into a string, and entero16 reads a cell into a 16-bit integer only when it is not null.
 * GetTipoCampoDiccionario asks the dictionary lookups first and only then queries the caller's
 * table.
 */
#include "core/BusquedasCatalogo.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Utilidades.h"

namespace zub {

namespace {

// Passes the value through SqlTexto and wraps it in single quotes, so it goes into the SQL as a
// text literal.
QString comillas(const QString &v)
{
    return QLatin1Char('\'') + SqlTexto(v) + QLatin1Char('\'');
}

QString primerTexto(const QString &sql)
{
    RecordsetPtr rs;
    CargarRecordset(rs, sql);
    // No rows and a null first cell both give "", so callers cannot tell them apart.
    if (rs->RecordCount() < 1 || rs->isNull(0, 0))
        return QString();
    return TextoDeValor(rs->value(0, 0));
}

// On a null cell valor is left as it was, so the caller can give up without having written
// anything.
bool entero16(const RecordsetPtr &rs, int col, qint16 &valor)
{
    if (rs->isNull(0, col))
        return false;
    valor = qint16(rs->value(0, col).toInt());
    return true;
}

} // namespace

QString GetMenuHijo(const QString &sistema, const QString &menu, qint16 item)
{
    return primerTexto(QStringLiteral("SELECT menu_hijo FROM ") + NombreConOwner(QStringLiteral("menues"))
                       + QStringLiteral(" WHERE sistema=") + comillas(sistema) + QStringLiteral(" AND menu=") + comillas(menu)
                       + QStringLiteral(" AND item=") + QString::number(item));
}

QString GetFormularioDeItemMenu(const QString &sistema, const QString &menu, const QString &item)
{
    // A numeric item goes in unquoted and trimmed (" 12 " becomes 12); any other item goes in as a
    // quoted text literal.
    const QString itemSql = EsNumerico(item) ? item.trimmed() : comillas(item);
    RecordsetPtr rs;
    // TO_CHAR with '000' pads the form code to three digits, and LTRIM drops the leading blank
    // kept for the sign, so 7 becomes "007".
    CargarRecordset(rs, QStringLiteral("SELECT LTRIM(TO_CHAR(t.cod_formulario,'000')) AS cod_formulario,t.tarea FROM ")
                            + NombreConOwner(QStringLiteral("vis_tareas")) + QStringLiteral(" t,")
                            + NombreConOwner(QStringLiteral("tareas_menues")) + QStringLiteral(" tm WHERE t.tarea=tm.tarea AND ")
                            + QStringLiteral("t.sistema=") + comillas(sistema) + QStringLiteral(" AND tm.sistema=") + comillas(sistema)
                            + QStringLiteral(" AND ") + QStringLiteral("tm.menu=") + comillas(menu) + QStringLiteral(" AND tm.item=")
                            + itemSql);
    if (rs->RecordCount() < 1)
        return QString();
    // The form code and the task are joined with no separator, so "007" and "T1" give "007T1".
    return TextoDeValor(rs->value(0, 0)) + TextoDeValor(rs->value(0, 1));
}

QString GetTipoUsuario(const QString &usuario)
{
    return primerTexto(QStringLiteral("SELECT tipo_usuario FROM ") + NombreConOwner(QStringLiteral("usuarios"))
                       + QStringLiteral(" WHERE usuario=") + comillas(usuario));
}

bool GetPermisosUsuario(const QString &usuario, qint16 &acceso, qint16 &alta, qint16 &modi, qint16 &baja)
{
    RecordsetPtr rs;
    // The columns are selected in the order acceso, alta, baja, modi, so column 2 holds baja and
    // column 3 holds modi.
    Cargar_Recordset(QStringLiteral("SELECT permiso_acceso,permiso_alta,permiso_baja,permiso_modi FROM ")
                         + NombreConOwner(QStringLiteral("usuarios")) + QStringLiteral(" WHERE usuario=") + comillas(usuario),
                     rs);
    if (rs->RecordCount() < 1)
        return false;
    qint16 a = 0, b = 0, c = 0, d = 0;
    // Column 3 goes to modi and column 2 to baja, matching the SELECT. All four are read into
    // locals first, so the out-parameters are written only when no level is null.
    if (!entero16(rs, 0, a) || !entero16(rs, 1, b) || !entero16(rs, 3, c) || !entero16(rs, 2, d))
        return false;
    acceso = a;
    alta = b;
    modi = c;
    baja = d;
    return true;
}

void GetDatosTarea(const QString &sistema, const QString &codigoOTarea, qint16 &acceso, qint16 &alta, qint16 &baja,
                   qint16 &modi, QString &descripcion, QString &tarea, QString &codFormulario)
{
    // The quote opened after sistema is closed by whichever branch follows.
    QString sql = QStringLiteral("SELECT tarea,cod_formulario,permiso_acceso,permiso_alta,permiso_baja,permiso_modi,descripcion FROM ")
        + NombreConOwner(QStringLiteral("vis_tareas")) + QStringLiteral(" WHERE sistema='") + SqlTexto(sistema);
    if (EsNumerico(codigoOTarea))
        sql += QStringLiteral("' AND cod_formulario=") + codigoOTarea.trimmed();
    else
        sql += QStringLiteral("' AND tarea='") + SqlTexto(codigoOTarea) + QStringLiteral("'");
    RecordsetPtr rs;
    Cargar_Recordset(sql, rs);
    if (rs->RecordCount() < 1) {
        tarea.clear();
        codFormulario.clear();
        acceso = alta = baja = modi = -1;
        descripcion.clear();
        return;
    }
    tarea = TextoDeValor(rs->value(0, 0));
    codFormulario = TextoDeValor(rs->value(0, 1));
    acceso = qint16(rs->value(0, 2).toInt());
    alta = qint16(rs->value(0, 3).toInt());
    baja = qint16(rs->value(0, 4).toInt());
    modi = qint16(rs->value(0, 5).toInt());
    descripcion = TextoDeValor(rs->value(0, 6));
}

bool HayTablaEnDiccionario(const QString &tabla)
{
    const QVariant v = GetValorConsulta(QStringLiteral(" SELECT DISTINCT tabla ") + QStringLiteral(" FROM ")
                                            + NombreConOwner(QStringLiteral("DICCIONARIO")) + QStringLiteral(" WHERE tabla = ")
                                            + comillas(tabla),
                                        QString());
    return !TextoDeValor(v).isEmpty();
}

bool HayCampoEnDiccionario(const QString &tabla, const QString &campo)
{
    const QVariant v = GetValorConsulta(QStringLiteral(" SELECT DISTINCT nom_campofisico ") + QStringLiteral(" FROM ")
                                            + NombreConOwner(QStringLiteral("DICCIONARIO")) + QStringLiteral(" WHERE tabla = ")
                                            + comillas(tabla) + QStringLiteral("   AND nom_campofisico = ") + comillas(campo),
                                        QString());
    return !TextoDeValor(v).isEmpty();
}

QString GetTipoCampoDiccionario(const QString &tabla, const QString &campo)
{
    // Both lookups run before the check. campo and tabla go into the next query unquoted, so they
    // are first checked against the dictionary.
    const bool hayCampo = HayCampoEnDiccionario(tabla, campo);
    const bool hayTabla = HayTablaEnDiccionario(tabla);
    if (!hayCampo || !hayTabla)
        return QString();
    RecordsetPtr rs;
    // WHERE 1=2 returns no rows but still describes the column, and the type is read from that
    // description.
    CargarRecordset(rs, QStringLiteral(" SELECT ") + campo + QStringLiteral(" FROM ") + NombreConOwner(tabla)
                            + QStringLiteral(" WHERE 1=2 "));
    if (rs->State() != db::adStateOpen || rs->fieldCount() < 1)
        return QString();
    switch (rs->fieldType(0)) {
    case db::adNumeric: return QStringLiteral("N");
    case db::adDBTimeStamp: return QStringLiteral("D");
    case db::adVarChar: return QStringLiteral("C");
    default: return QString();
    }
}

} // namespace zub
