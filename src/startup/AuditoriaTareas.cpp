/*
 * Writes one audit row per task run. RegistrarEntradaAuditoria takes the next number from a
 * sequence on the audit connection, inserts the row under that number and returns the row's ROWID.
 * The caller later passes that ROWID to RegistrarSalidaAuditoria, which fills in the state and the
 * four counts. CerrarEntradasAuditoriaAbiertas marks as 'A' a user's rows that are still 'I' with
 * no exit time. Every write runs as an anonymous PL/SQL block that ends in COMMIT, so each one is
 * committed as soon as it runs.
 */
#include "startup/AuditoriaTareas.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Globales.h"
#include "core/Utilidades.h"

namespace zub {

QString RegistrarEntradaAuditoria(const QString &sistema, const QString &tarea, const QString &usuario)
{
    Q_UNUSED(usuario)
    RecordsetPtr rs;
    // The number is read from the sequence through dual before the insert, so the same value can
    // be used both to write the row and to find it again.
    Cargar_Recordset(QStringLiteral("SELECT ") + NombreConOwner(QStringLiteral("cod_audit_seq")) + QStringLiteral(".nextval FROM dual"),
                     rs, gcnAuditoria);
    // Without a number no row is written, as after a failed insert.
    if (!rs || rs->State() != db::adStateOpen || rs->RecordCount() < 1)
        return QString();
    rs->MoveFirst();
    const QString identificador = TextoDeValor(rs->Fields(0).Value());

    // Values are given by position: the number, sistema, tarea, eight NULL columns, then the
    // desktop user. `usuario` is never passed.
    EjecutarSQL(QStringLiteral("BEGIN INSERT INTO ") + NombreConOwner(QStringLiteral("auditoria")) + QStringLiteral(" VALUES (")
                    + identificador + QStringLiteral(",'") + SqlTexto(sistema) + QStringLiteral("','") + SqlTexto(tarea)
                    + QStringLiteral("',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'") + SqlTexto(gsUsuarioWindows)
                    + QStringLiteral("'); COMMIT; END;"),
                true, std::nullopt, gcnAuditoria);

    RecordsetPtr fila;
    // The ROWID is read on the main connection, while the insert ran on the audit connection. It
    // can see the row only because the block above committed it; if the row is not found, an empty
    // text is returned.
    Cargar_Recordset(QStringLiteral("SELECT ROWID FROM ") + NombreConOwner(QStringLiteral("auditoria"))
                         + QStringLiteral(" WHERE cod_auditoria=") + identificador,
                     fila, gcnPrincipal);
    if (!fila || fila->State() != db::adStateOpen || fila->RecordCount() < 1)
        return QString();
    fila->MoveFirst();
    return TextoDeValor(fila->Fields(0).Value());
}

void RegistrarSalidaAuditoria(const QString &rowid, qint16 altas, qint16 bajas, qint16 modis, qint16 impres,
                              const std::optional<QString> &estado)
{
    // When no state is given, the row is closed with "N".
    const QString valorEstado = estado ? *estado : QStringLiteral("N");
    // Rows already in state 'R' are left unchanged. The counts are qint16, so each is written as a
    // decimal between -32768 and 32767, and the ROWID is compared as quoted text.
    EjecutarSQL(QStringLiteral("BEGIN UPDATE ") + NombreConOwner(QStringLiteral("auditoria")) + QStringLiteral(" SET estado='")
                    + SqlTexto(valorEstado) + QStringLiteral("', altas=") + QString::number(altas) + QStringLiteral(",modis=")
                    + QString::number(modis) + QStringLiteral(",bajas=") + QString::number(bajas) + QStringLiteral(",impres=")
                    + QString::number(impres) + QStringLiteral(" WHERE estado <> 'R' AND rowid='") + SqlTexto(rowid)
                    + QStringLiteral("'  ; COMMIT; END;"),
                true, std::nullopt, gcnAuditoria);
}

void CerrarEntradasAuditoriaAbiertas(const QString &usuario, const QString &usuarioWindows)
{
    // This runs on the main connection. It only touches rows with no salida value, for this exact
    // pair of user and desktop account.
    EjecutarSQL(QStringLiteral("BEGIN UPDATE ") + NombreConOwner(QStringLiteral("auditoria")) + QStringLiteral(" SET estado='A' ")
                    + QStringLiteral(" WHERE salida IS NULL AND usuario='") + SqlTexto(usuario) + QStringLiteral("' AND usr_win='")
                    + SqlTexto(usuarioWindows) + QStringLiteral("' AND estado='I'; COMMIT; END;"),
                true, std::nullopt, gcnPrincipal);
}

} // namespace zub
