#pragma once

// One row of auditoria per task run and per session: its entry, its exit, and the clean-up of
// the runs an earlier process left open.

#include <QString>

#include <optional>

namespace zub {

// Inserts the run's row (state 'I') on the audit connection and returns its row identifier, or
// an empty text when the row could not be made or read back. `usuario` is not written: the
// database fills it with the session's user.
QString RegistrarEntradaAuditoria(const QString &sistema, const QString &tarea, const QString &usuario);

// Closes the row with state `estado` ("N" when not given) and the four counts, unless it was
// refused ('R'). Note the order: deletions before modifications.
void RegistrarSalidaAuditoria(const QString &rowid, qint16 altas, qint16 bajas, qint16 modis, qint16 impres,
                              const std::optional<QString> &estado = std::nullopt);

// The user's rows of that desktop account still in state 'I' become 'A' (ended abnormally).
void CerrarEntradasAuditoriaAbiertas(const QString &usuario, const QString &usuarioWindows);

} // namespace zub
