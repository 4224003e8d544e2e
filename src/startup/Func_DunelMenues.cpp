/*
 * Turns the task tree into a QMenuBar. ConstruirMenuPrincipal resets the id counter to 200 and
 * walks the top-level nodes, and AgregarNodoAlMenu recurses into each node's children. A task in
 * the same group as the preceding task gets a fresh id from 200 upward: the id is written into its
 * tag and mapped back to the form code through garrCodFormularioRemapeado. EjecutarOpcionMenu
 * decides what a command does from the range its id falls in. giCodFormularioNodo carries the last
 * task's code from one call to the next.
 */
#include "startup/Func_DunelMenues.h"

#include "platform/ui/Form.h"
#include "platform/ui/TreeView.h"
#include "startup/ArbolMenues.h"
#include "startup/Glob_ZUB.h"
#include "startup/frmInicio.h"
#include "startup/frmPosInicio.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace zub {

namespace {

int codigoDeNodo(const ui::TreeNode *nodo)
{
    // Characters 2 to 4 of the tag hold the code. Example: "XX123" gives 123. A null node gives 0.
    return nodo ? nodo->Tag().mid(2, 3).trimmed().toInt() : 0;
}

// A dispatcher still loaded from an earlier command would not run the new one: it goes first.
void ejecutarTarea()
{
    frmPosInicio::Descargar();
    frmPosInicio::Cargar()->Hide();
}

} // namespace

bool MismoGrupoQueAnterior(const ui::TreeNode *nodo, int codigoAnterior)
{
    const ui::TreeNode *encontrado = nullptr;
    // The nearest task sibling before the node is looked for first, then the nearest one after it.
    for (const ui::TreeNode *previo = nodo->Previous(); previo; previo = previo->Previous()) {
        if (EsNodoTarea(previo)) {
            encontrado = previo;
            break;
        }
    }
    if (!encontrado) {
        for (const ui::TreeNode *siguiente = nodo->Next(); siguiente; siguiente = siguiente->Next()) {
            if (EsNodoTarea(siguiente)) {
                encontrado = siguiente;
                break;
            }
        }
    }
    if (!encontrado)
        return false;
    // A non-zero previous code is the reference; when it is 0, the found sibling's own code is
    // used instead.
    const int referencia = codigoAnterior != 0 ? codigoAnterior : codigoDeNodo(encontrado);
    return codigoDeNodo(nodo) == referencia;
}

void RegistrarRemapeo(qint16 codigo, qint16 id)
{
    // Id 200 maps to index 0, and ids below 200 are ignored. The list is padded with zeros up to
    // the needed index.
    const int indice = id - 200;
    if (indice < 0)
        return;
    while (garrCodFormularioRemapeado.size() <= indice)
        garrCodFormularioRemapeado.append(0);
    garrCodFormularioRemapeado[indice] = codigo;
}

void RenumerarTagNodo(ui::TreeNode *nodo, qint16 id)
{
    const QString anterior = nodo->Tag();
    // The first two characters are kept, the three-digit zero-padded id goes next, and everything
    // after position 5 follows. Example: "AB123xyz" with id 201 becomes "AB201xyz".
    nodo->setTag(anterior.left(2) + QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')) + anterior.mid(5));
}

void AgregarNodoAlMenu(ui::TreeNode *nodo, QWidget *menu, qint16 &idSiguiente)
{
    if (EsNodoTarea(nodo)) {
        const qint16 codigo = qint16(codigoDeNodo(nodo));
        if (MismoGrupoQueAnterior(nodo, giCodFormularioNodo)) {
            RegistrarRemapeo(codigo, idSiguiente);
            giCodFormularioNodo = codigo;
            RenumerarTagNodo(nodo, idSiguiente);
            ++idSiguiente;
            // The identifiers from 250 to 255 mean other things: renumbering goes on above them.
            if (idSiguiente == 250)
                idSiguiente = 256;
        } else {
            giCodFormularioNodo = codigo;
        }
    } else {
        // A non-task node resets the code, so the next task is not compared with a task that came
        // before a submenu.
        giCodFormularioNodo = 0;
    }

    if (nodo->Children() > 0) {
        auto *submenu = new QMenu(nodo->Text(), menu);
        submenu->setObjectName(QStringLiteral("menu_") + nodo->Key());
        for (ui::TreeNode *hijo = nodo->Child(); hijo; hijo = hijo->Next())
            AgregarNodoAlMenu(hijo, submenu, idSiguiente);
        // The bar and a popup menu both take a submenu through its menu action.
        menu->addAction(submenu->menuAction());
        return;
    }
    if (nodo->Text() == QLatin1String("-")) {
        const ui::TreeNode *previo = nodo->Previous();
        // Consecutive "-" lines collapse into a single separator.
        if (previo && previo->Text() == QLatin1String("-"))
            return;
        auto *separador = new QAction(menu);
        separador->setSeparator(true);
        separador->setData(kIdSeparador);
        menu->addAction(separador);
        return;
    }
    if (!EsNodoTarea(nodo))
        return; // a menu without entries does not appear
    // The id is read from the tag after any renumbering, so a remapped task's command carries its
    // new id.
    const int id = nodo->Tag().mid(2).trimmed().toInt();
    auto *accion = new QAction(nodo->Text(), menu);
    accion->setObjectName(QStringLiteral("accion_") + nodo->Key());
    accion->setData(id);
    // Hovering records the id; running the command resets it to 0.
    QObject::connect(accion, &QAction::hovered, accion, [id] { iUltimoIdMenu = qint16(id & 0xFFFF); });
    QObject::connect(accion, &QAction::triggered, accion, [id] {
        EjecutarOpcionMenu(id);
        iUltimoIdMenu = 0;
    });
    menu->addAction(accion);
}

void MostrarMenuPrincipal(ui::Form *form, QMenuBar *menu)
{
    if (!form || !menu)
        return;
    if (QLayout *disposicion = form->layout()) {
        if (QWidget *anterior = disposicion->menuBar(); anterior && anterior != menu)
            anterior->deleteLater();
        disposicion->setMenuBar(menu);
    }
    menu->show();
}

void ConstruirMenuPrincipal(ui::Form *form, ui::TreeView *arbol, int indiceInicio)
{
    giProximoIdMenu = 200;
    auto *barra = new QMenuBar(form);
    barra->setObjectName(QStringLiteral("glMenuBarra"));
    glMenuBarra = barra;
    for (ui::TreeNode *nodo = arbol->Node(indiceInicio); nodo; nodo = nodo->Next())
        AgregarNodoAlMenu(nodo, barra, giProximoIdMenu);
    MostrarMenuPrincipal(form, barra);
}

void EjecutarOpcionMenu(int id)
{
    // Ids 1 to 99 only unload the dispatcher. Ids 101 to 199 are themselves form codes. Ids 200 to
    // 249 and above 255 go through the remap list. Id 255 closes the main window. Any other id
    // does nothing.
    if (id >= 1 && id <= 99) {
        frmPosInicio::Descargar();
    } else if (id >= 101 && id <= 199) {
        giCodFormulario = qint16(id);
        ejecutarTarea();
    } else if ((id >= 200 && id <= 249) || id > 255) {
        const int indice = id - 200;
        // An id past the end of the remap list runs nothing.
        if (indice < garrCodFormularioRemapeado.size()) {
            giCodFormulario = garrCodFormularioRemapeado.at(indice);
            ejecutarTarea();
        }
    } else if (id == kIdSalir) {
        if (auto *inicio = ui::Form::loaded<frmInicio>())
            inicio->Unload();
    }
}

} // namespace zub
