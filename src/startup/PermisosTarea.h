#pragma once

// What a user may do in a task, the task's audit level and description, and its password.

#include <QString>

class QObject;

namespace zub {

// The user's four rights on the task: a restriction of the user for the task replaces the user's
// own levels; a right is granted when the user's level is at least the task's. A task the
// catalogue does not know grants nothing and shows message 85.
void GetPermisosTarea(const QString &sistema, const QString &usuario, const QString &tarea, bool &acceso, bool &alta,
                      bool &baja, bool &modi);

// The access right; with it, shows or hides the form's add, modify and delete buttons and tells
// the form's controller ("cl") the three rights. A form without them (or none) is accepted.
bool HabilitarBotonesSegunPermisos(QObject *frm, const QString &usuario, const QString &sistema, const QString &tarea);

// The task's description, audit level (0 "N" or none, 1 "D", 2 "S"; another letter leaves
// nivelAuditoria as it was) and whether it has a password. existe False: nothing else written.
void GetDatosAuditoriaTarea(const QString &sistema, const QString &tarea, bool &hayClave, QString &descripcion,
                            qint32 &nivelAuditoria, bool &existe);

// True when the task may run: no password, or the right one typed in the prompt. A refusal
// closes the run's audit row `idEntrada` as refused ('R') unless the task is not audited (2).
bool PedirClaveTarea(bool hayClave, const QString &sistema, const QString &tarea, qint32 nivelAuditoria,
                     const QString &idEntrada, const QString &titulo);

} // namespace zub
