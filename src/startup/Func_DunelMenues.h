#pragma once

// The main window's menu bar, built from the user's task tree: menus become popup menus, tasks
// commands whose identifier is the task's form code, separators stay separators, and the exit
// entry closes the program. A command runs when the user activates it; closing a menu without
// choosing (Esc, a click outside) runs nothing.

#include <QList>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace zub::ui {
class Form;
class TreeNode;
class TreeView;
} // namespace zub::ui

namespace zub {

inline QPointer<QMenuBar> glMenuBarra;
inline qint16 giProximoIdMenu = 200;
inline qint16 giCodFormularioNodo = 0;
inline QList<qint16> garrCodFormularioRemapeado;
inline qint16 iUltimoIdMenu = 0;

// Identifiers of the bar's lines.
inline constexpr int kIdSeparador = 254;
inline constexpr int kIdSalir = 255;

// Builds the bar from the node of index `indiceInicio` and its following siblings and puts it on
// `form` (replacing any bar it had).
void ConstruirMenuPrincipal(ui::Form *form, ui::TreeView *arbol, int indiceInicio);
// Appends `nodo` with its descendants to `menu` (the bar or a popup menu).
void AgregarNodoAlMenu(ui::TreeNode *nodo, QWidget *menu, qint16 &idSiguiente);
bool MismoGrupoQueAnterior(const ui::TreeNode *nodo, int codigoAnterior);
void RegistrarRemapeo(qint16 codigo, qint16 id);
void RenumerarTagNodo(ui::TreeNode *nodo, qint16 id);
void MostrarMenuPrincipal(ui::Form *form, QMenuBar *menu);
// Runs a command of the bar.
void EjecutarOpcionMenu(int id);

} // namespace zub
