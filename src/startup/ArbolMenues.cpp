/*
 * Builds the task tree from a menu recordset and reads back the positions and form codes stored in
 * node Tags. LlenarArbolMenues walks the rows in order, keeping in padres the latest node of each
 * level so that a row at level n hangs under the one stored for level n - 1, and places entries
 * among their siblings by item number through BuscarPosicionHijo. Tags start with the two-digit
 * item, followed by the menu or a three-digit form code, which ItemDeNodo, EsNodoTarea and
 * GetCodigoFormularioNodo parse. CargarArbolMenuPrincipal queries one user's menus and fills the
 * tree in mode 0 with permission filtering; RecorrerArbolMenues removes childless menu nodes.
 */
#include "startup/ArbolMenues.h"

#include "core/BusquedasCatalogo.h"
#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Utilidades.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "startup/Glob_ZUB.h"
#include "startup/PermisosTarea.h"
#include "startup/frmInicio.h"

namespace zub {

namespace {

constexpr quint32 kColorNodo = 0x8000;
constexpr quint32 kColorGrupo = 0x8080;

QString texto(const RecordsetPtr &rec, const char *campo)
{
    return TextoDeValor(rec->Fields(QString::fromLatin1(campo)).Value());
}

bool esFilaTarea(const RecordsetPtr &rec)
{
    // A task row has a title other than the separator "-" and no submenu in menu_hijo.
    return texto(rec, "titulo") != QLatin1String("-") && rec->Fields(QStringLiteral("menu_hijo")).isNull();
}

// The two buttons of a frequent task follow the user's access right on it.
void actualizarBotonesFrecuentes(const QString &codigoFormulario, bool acceso)
{
    auto *inicio = ui::Form::loaded<frmInicio>();
    if (!inicio || !inicio->ToolbarFrecuentes)
        return;
    int primero = 0;
    // Only the five codes listed have buttons; each owns two consecutive ones, e.g. code 108 shows
    // or hides buttons 3 and 4. Any other code returns.
    switch (codigoFormulario.trimmed().toInt()) {
    case 197: primero = 1; break;
    case 108: primero = 3; break;
    case 104: primero = 5; break;
    case 112: primero = 7; break;
    case 106: primero = 9; break;
    default: return;
    }
    for (int i = primero; i <= primero + 1; ++i) {
        if (ui::ToolbarButton *boton = inicio->ToolbarFrecuentes->Button(i))
            boton->setVisible(acceso);
    }
}

ui::TreeNode *agregarNodo(ui::TreeView *arbol, ui::TreeNode *relativo, int relacion, const QString &clave, const QString &titulo)
{
    return relativo ? arbol->Add(relativo, relacion, clave, titulo) : arbol->Add(clave, titulo);
}

} // namespace

int ItemDeNodo(const ui::TreeNode *nodo)
{
    if (!nodo)
        return 0;
    bool ok = false;
    // E.g. Tag "03104" gives 3; a Tag whose first two characters are not a number gives 0.
    const int item = nodo->Tag().left(2).trimmed().toInt(&ok);
    return ok ? item : 0;
}

bool EsNodoSeparador(const ui::TreeNode *nodo)
{
    if (!nodo)
        return false;
    return nodo->Tag().left(9) == QLatin1String("Separador") || nodo->Text() == QLatin1String("-");
}

bool EsNodoTarea(const ui::TreeNode *nodo)
{
    if (!nodo)
        return false;
    // Characters 3 to 5 must pass EsNumerico, e.g. "104" in Tag "03104".
    return EsNumerico(nodo->Tag().mid(2, 3)) && !EsNodoSeparador(nodo);
}

QString GetCodigoFormularioNodo(const ui::TreeNode *nodo)
{
    return EsNodoTarea(nodo) ? nodo->Tag().mid(2, 3) : QString();
}

ui::TreeNode *BuscarNodoRaiz(const QString &textoBuscado, ui::TreeView *arbol)
{
    if (!arbol || arbol->Count() == 0)
        return nullptr;
    for (ui::TreeNode *nodo = arbol->Node(1); nodo; nodo = nodo->Next()) {
        if (nodo->Text() == textoBuscado)
            return nodo;
    }
    return nullptr;
}

ui::TreeNode *BuscarNodoHijo(const QString &textoBuscado, ui::TreeNode *nodo)
{
    if (!nodo)
        return nullptr;
    for (ui::TreeNode *hijo = nodo->Child(); hijo; hijo = hijo->Next()) {
        if (hijo->Text() == textoBuscado)
            return hijo;
    }
    return nullptr;
}

ui::TreeNode *GetPrimerNodoRaiz(ui::TreeView *arbol)
{
    ui::TreeNode *nodo = arbol ? arbol->Node(1) : nullptr;
    while (nodo && nodo->Previous())
        nodo = nodo->Previous();
    return nodo;
}

void BuscarPosicionHijo(ui::TreeNode *padre, ui::TreeNode *&relativo, int &relacion, int item)
{
    if (padre && padre->Children() == 0) {
        relativo = padre;
        relacion = ui::TreeView::Child;
        return;
    }
    // Without a parent, relativo already holds the first top-level node and the siblings are
    // counted from it.
    ui::TreeNode *hermano = padre ? padre->Child() : relativo;
    if (!hermano) {
        relativo = padre;
        relacion = ui::TreeView::Child;
        return;
    }
    if (item <= ItemDeNodo(hermano)) {
        relativo = hermano;
        relacion = ui::TreeView::Previous;
        return;
    }
    ui::TreeNode *anterior = hermano;
    // Stops at the first sibling numbered at or above item and inserts after the one before it,
    // e.g. with siblings 1, 3, 5, item 4 goes after 3, while item 3 goes after 1, before the
    // existing 3.
    for (ui::TreeNode *nodo = hermano; nodo; nodo = nodo->Next()) {
        if (ItemDeNodo(nodo) >= item)
            break;
        anterior = nodo;
    }
    relativo = anterior;
    relacion = ui::TreeView::Next;
}

ui::TreeNode *UbicarItemsPrimerNivel(const RecordsetPtr &rec, ui::TreeView *arbol)
{
    if (!rec || rec->State() != db::adStateOpen || rec->RecordCount() < 1 || !arbol)
        return nullptr;
    rec->MoveFirst();
    const int cantidad = arbol->Count();
    int posicion = 1;
    for (; !rec->Eof(); rec->MoveNext()) {
        // Only level-1 rows numbered 01 are looked for; the matching node's Tag is the item
        // followed by the menu, as LlenarArbolMenues sets it for non-task rows.
        if (texto(rec, "item") != QLatin1String("01") || rec->Fields(QStringLiteral("nro_nivel")).Value().toInt() != 1)
            continue;
        const QString buscado = QStringLiteral("01") + texto(rec, "menu");
        while (posicion <= cantidad) {
            ui::TreeNode *nodo = arbol->Node(posicion++);
            if (nodo && nodo->Tag() == buscado)
                return nodo;
        }
    }
    return nullptr;
}

void LlenarArbolMenues(const RecordsetPtr &rec, ui::TreeView *arbol, int modo, bool agruparPorSistema, bool filtrarPermisos,
                       bool codigoConFormato, bool agregarMenuAlTag)
{
    ui::MousePointerGuard reloj;
    arbol->Clear();
    if (!rec || rec->State() != db::adStateOpen || rec->RecordCount() < 1)
        return;

    rec->MoveFirst();
    int contador = 0;
    QString prefijoAnterior;
    // padres[0] holds the group node, if any, for level-1 rows; padres[n] holds the latest level-n
    // node, the parent for level n + 1.
    ui::TreeNode *padres[5] = {};
    ui::TreeNode *programaActual = nullptr;
    QString sistemaActual;
    bool primeraFila = true;
    QString ultimoGrupo;
    const QString zub = QString::fromLatin1(kSistemaZub);

    for (; !rec->Eof(); rec->MoveNext()) {
        const QString menu = texto(rec, "menu");
        const QString item = texto(rec, "item");
        const int nivel = rec->Fields(QStringLiteral("nro_nivel")).Value().toInt();
        const bool esTarea = esFilaTarea(rec);
        QString programa = zub;

        if (modo == 1) {
            const QString sistema = texto(rec, "sistema");
            // A new system reuses a top-level node with its name if one exists, so systems that
            // reappear later share one root.
            if (primeraFila || sistema != sistemaActual) {
                // contador makes every key "n" plus a number unique; it also grows on rows that
                // end up skipped, so keys can have gaps.
                ++contador;
                programaActual = BuscarNodoRaiz(sistema, arbol);
                if (!programaActual)
                    programaActual = arbol->Add(QStringLiteral("n") + QString::number(contador), sistema);
                sistemaActual = sistema;
            }
            ++contador;
            // A group node opens when the three-character menu prefix changes, or for a level-1
            // row marked modificable "S" whose menu differs from the last group.
            if (menu.left(3) != prefijoAnterior
                || (menu != ultimoGrupo && texto(rec, "modificable") == QLatin1String("S") && nivel == 1)) {
                padres[0] = arbol->Add(programaActual, ui::TreeView::Child, QStringLiteral("n") + QString::number(contador), menu);
                if (padres[0])
                    padres[0]->setForeColor(kColorGrupo);
                ultimoGrupo = menu;
                ++contador;
            }
            programa = sistema;
        } else {
            ++contador;
            if (agruparPorSistema) {
                if (menu.left(3) != prefijoAnterior) {
                    const QString sistema = texto(rec, "sistema");
                    // Mode 2 titles the group "menu ( sistema ) " and keeps the system name in its
                    // Tag.
                    const QString titulo = modo == 2 ? menu + QStringLiteral(" ( ") + sistema + QStringLiteral(" ) ") : menu;
                    padres[0] = arbol->Add(QStringLiteral("n") + QString::number(contador), titulo);
                    if (padres[0]) {
                        padres[0]->setForeColor(kColorGrupo);
                        padres[0]->setTag(sistema);
                    }
                    ++contador;
                }
                if (modo == 2)
                    programa = texto(rec, "sistema");
            } else {
                padres[0] = nullptr;
            }
        }
        primeraFila = false;
        prefijoAnterior = menu.left(3);

        QString datosTarea;
        bool acceso = true;
        if (esTarea) {
            datosTarea = GetFormularioDeItemMenu(programa, menu, item);
            if (filtrarPermisos) {
                bool alta = false, baja = false, modi = false;
                // The first three characters of datosTarea are used as the form code and the rest
                // goes to the permission lookup; only acceso is used here.
                GetPermisosTarea(programa, gsUsuario, datosTarea.mid(3), acceso, alta, baja, modi);
                actualizarBotonesFrecuentes(datosTarea.left(3), acceso);
            }
        }
        // A denied task is dropped before padres is updated, so it never becomes a parent.
        if (filtrarPermisos && esTarea && !acceso)
            continue;
        if (nivel < 1 || nivel > 5)
            continue;

        const QString clave = QStringLiteral("n") + QString::number(contador);
        const QString titulo = texto(rec, "titulo");
        ui::TreeNode *nodo = nullptr;
        const int numeroItem = item.trimmed().toInt();
        // Under a group in modes 0 and 2, entries are appended in row order; in mode 1 they fall
        // to the last branch and are sorted by item under padres[0].
        if (nivel == 1 && padres[0] && modo != 1) {
            nodo = arbol->Add(padres[0], ui::TreeView::Child, clave, titulo);
        } else if (nivel == 1 && !padres[0]) {
            if (arbol->Count() == 0) {
                nodo = arbol->Add(clave, titulo);
            } else {
                ui::TreeNode *relativo = GetPrimerNodoRaiz(arbol);
                int relacion = ui::TreeView::Next;
                BuscarPosicionHijo(nullptr, relativo, relacion, numeroItem);
                nodo = agregarNodo(arbol, relativo, relacion, clave, titulo);
            }
        } else {
            ui::TreeNode *padre = padres[nivel - 1];
            if (!padre)
                continue;
            ui::TreeNode *relativo = nullptr;
            int relacion = ui::TreeView::Child;
            BuscarPosicionHijo(padre, relativo, relacion, numeroItem);
            nodo = agregarNodo(arbol, relativo, relacion, clave, titulo);
        }
        if (!nodo)
            continue;
        // Level-5 nodes are never stored, so they cannot take children.
        if (nivel <= 4)
            padres[nivel] = nodo;
        // Mode 1 trees stay collapsed; in the others every node's ancestors are expanded as it is
        // added.
        if (modo != 1)
            nodo->EnsureVisible();
        nodo->setForeColor(kColorNodo);

        if (modo == 1) {
            if (codigoConFormato && esTarea) {
                const QString codigo = datosTarea.left(3).trimmed();
                // E.g. item "02" with code "7" gives "02007"; an empty code gives "02000", and
                // agregarMenuAlTag appends the menu.
                nodo->setTag(item + (codigo.isEmpty() ? QStringLiteral("000") : QStringLiteral("%1").arg(codigo.toInt(), 3, 10, QLatin1Char('0')))
                             + (agregarMenuAlTag ? menu : QString()));
            } else {
                nodo->setTag(item + menu);
            }
        } else if ((filtrarPermisos || codigoConFormato) && esTarea) {
            nodo->setTag(item + datosTarea.left(3));
        } else {
            nodo->setTag(item + menu);
        }
    }

    rec->MoveFirst();
    if (arbol->Count() > 0 && arbol->isEnabled()) {
        if (ui::TreeNode *primero = UbicarItemsPrimerNivel(rec, arbol))
            arbol->setSelectedItem(primero);
    }
    rec->MoveFirst();
}

bool CargarArbolMenuPrincipal(ui::TreeView *arbol, const QString &sistema, const QString &usuario)
{
    ui::MousePointerGuard reloj;
    const QString menuInicio = QStringLiteral("SELECT menu FROM ") + NombreConOwner(QStringLiteral("usuario_menu"))
        + QStringLiteral(" WHERE sistema='") + SqlTexto(sistema) + QStringLiteral("' AND usuario='") + SqlTexto(usuario)
        + QStringLiteral("'");
    // A CONNECT BY query from the user's start menu down through menu_hijo, returning rows
    // depth-first with each parent before its children, as padres needs; level is the depth, and
    // TO_CHAR with '00' pads item to two digits, e.g. 5 gives "05", with LTRIM removing the
    // leading space.
    const QString consulta = QStringLiteral("SELECT titulo,level AS nro_nivel,menu,menu_hijo,LTRIM(TO_CHAR(item,'00')) AS item ")
        + QStringLiteral(" FROM ") + NombreConOwner(QStringLiteral("menues")) + QStringLiteral(" WHERE sistema='") + SqlTexto(sistema)
        + QStringLiteral("' ") + QStringLiteral(" START WITH menu = (") + menuInicio + QStringLiteral(") ")
        + QStringLiteral(" CONNECT BY PRIOR menu_hijo=menu ");
    RecordsetPtr rec;
    Cargar_Recordset(consulta, rec, gcnPrincipal);
    // A query that failed has shown its error: the tree stays as it was.
    if (!rec || rec->State() != db::adStateOpen || rec->RecordCount() < 1)
        return false;
    arbol->setVisible(false);
    LlenarArbolMenues(rec, arbol, 0, false, true);
    arbol->setVisible(true);
    return true;
}

void RecorrerNodo(ui::TreeView *arbol, ui::TreeNode *&nodo)
{
    // Tasks and separators stay; a menu with children is walked; a childless menu is removed.
    if (!nodo || EsNodoSeparador(nodo) || EsNodoTarea(nodo))
        return;
    if (nodo->Children() > 0) {
        // A visit removes at most the visited node itself, never the sibling after it.
        for (ui::TreeNode *hijo = nodo->Child(); hijo;) {
            // The next sibling is read first because visiting hijo may remove it. A menu emptied
            // by this visit stays until another pass.
            ui::TreeNode *siguiente = hijo->Next();
            RecorrerNodo(arbol, hijo);
            hijo = siguiente;
        }
        return;
    }
    // Read before Remove, which destroys the node; nodo then points to the following sibling.
    ui::TreeNode *siguiente = nodo->Next();
    arbol->Remove(nodo);
    nodo = siguiente;
}

void RecorrerArbolMenues(ui::TreeView *arbol)
{
    if (!arbol || arbol->Count() == 0)
        return;
    for (ui::TreeNode *nodo = GetPrimerNodoRaiz(arbol); nodo;) {
        ui::TreeNode *siguiente = nodo->Next();
        RecorrerNodo(arbol, nodo);
        nodo = siguiente;
    }
}

} // namespace zub
