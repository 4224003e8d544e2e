#pragma once

// Single-purpose lookups on the catalogues of users, menus, tasks and the data dictionary. Each runs
// its query afresh on gcnPrincipal. A query that fails has its error shown and logged by the loader;
// the lookup then answers as for "no row" (the *ok flags, where given, tell the difference).

#include <QString>

namespace zub {

// menues.menu_hijo of the entry, or "".
QString GetMenuHijo(const QString &sistema, const QString &menu, qint16 item);
// The task of a menu entry: the three-digit form code followed by the task identifier, or "".
QString GetFormularioDeItemMenu(const QString &sistema, const QString &menu, const QString &item);
// usuarios.tipo_usuario ("A" or "O"), or "".
QString GetTipoUsuario(const QString &usuario);
// The user's four levels. False (the out-parameters untouched) when the user has no row or a
// level is null.
bool GetPermisosUsuario(const QString &usuario, qint16 &acceso, qint16 &alta, qint16 &modi, qint16 &baja);
// A task by form code (when codigoOTarea is numeric) or by identifier. A task the catalogue does
// not know: empty texts and -1 for all four rights.
void GetDatosTarea(const QString &sistema, const QString &codigoOTarea, qint16 &acceso, qint16 &alta, qint16 &baja,
                   qint16 &modi, QString &descripcion, QString &tarea, QString &codFormulario);
bool HayTablaEnDiccionario(const QString &tabla);
bool HayCampoEnDiccionario(const QString &tabla, const QString &campo);
// "N" number, "D" date, "C" text, or "" (not in the dictionary, or another type).
QString GetTipoCampoDiccionario(const QString &tabla, const QString &campo);

} // namespace zub
