#pragma once

// The task tree: a tree view filled from the menu tables of the family, in one of three modes,
// and the node predicates and lookups that the menu bar and the menu forms use.

#include "core/Globales.h"

#include <QString>

namespace zub::ui {
class TreeNode;
class TreeView;
} // namespace zub::ui

namespace zub {

// Fills `arbol` with the menus of `usuario` in `sistema`, keeping only the tasks the user may
// open. False (tree untouched) when the query gave no row.
bool CargarArbolMenuPrincipal(ui::TreeView *arbol, const QString &sistema, const QString &usuario);

// Fills `arbol` from the rows of a hierarchical menu query (titulo, nro_nivel, menu, menu_hijo,
// item, and sistema / modificable in modes 1 and 2). modo 0: one program; 1: one root per
// program with a node per menu group; 2: one root per run of rows of one menu prefix.
void LlenarArbolMenues(const RecordsetPtr &rec, ui::TreeView *arbol, int modo, bool agruparPorSistema,
                       bool filtrarPermisos = false, bool codigoConFormato = false, bool agregarMenuAlTag = false);

// The node of the start menu's entry 01 (when it is a submenu), or null.
ui::TreeNode *UbicarItemsPrimerNivel(const RecordsetPtr &rec, ui::TreeView *arbol);

// Where a new entry of position `item` goes among the children of `padre` (or, with no parent,
// among the top-level nodes, `relativo` then giving the first of them): the relative node and the
// relationship (4 child, 3 previous, 2 next).
void BuscarPosicionHijo(ui::TreeNode *padre, ui::TreeNode *&relativo, int &relacion, int item);

ui::TreeNode *BuscarNodoRaiz(const QString &texto, ui::TreeView *arbol);
ui::TreeNode *BuscarNodoHijo(const QString &texto, ui::TreeNode *nodo);
ui::TreeNode *GetPrimerNodoRaiz(ui::TreeView *arbol);

bool EsNodoTarea(const ui::TreeNode *nodo);
bool EsNodoSeparador(const ui::TreeNode *nodo);
// Characters 3 to 5 of a task node's Tag; empty for any other node.
QString GetCodigoFormularioNodo(const ui::TreeNode *nodo);

// Removes the menus that have no entries (one pass).
void RecorrerArbolMenues(ui::TreeView *arbol);
void RecorrerNodo(ui::TreeView *arbol, ui::TreeNode *&nodo);

// The position of an entry among its siblings: the number in the first two characters of its Tag.
int ItemDeNodo(const ui::TreeNode *nodo);

} // namespace zub
