/*
 * Builds a hidden form that holds named picture buttons and image lists for other forms to borrow.
 * The constructor makes one command button per kOrigenes row, gives it a standard style icon and
 * files it by name in m_botones. vestir then copies those icons onto same-named buttons of a
 * target form, adding a tool tip and optional hiding, driven by one of three fixed row tables.
 * SetInfoFontControles is separate: it restyles the caption controls of a given form.
 */
#include "dialogs/frmResources.h"

#include "core/Globales.h"
#include "platform/ui/ControlInfo.h"

#include <QAbstractButton>
#include <QStyle>

namespace zub {

namespace {

// One source button: the object name it is stored and looked up under, and the style picture it
// shows.
struct Origen
{
    const char *nombre;
    QStyle::StandardPixmap imagen;
};

// The pictures of the standard buttons.
const Origen kOrigenes[] = {
    {"CmdCerrar", QStyle::SP_DialogCloseButton},     {"CmdPrimero", QStyle::SP_MediaSkipBackward},
    {"CmdAnterior", QStyle::SP_MediaSeekBackward},   {"CmdSiguiente", QStyle::SP_MediaSeekForward},
    {"CmdUltimo", QStyle::SP_MediaSkipForward},      {"CmdOrden", QStyle::SP_ToolBarVerticalExtensionButton},
    {"CmdBuscar", QStyle::SP_FileDialogContentsView}, {"CmdConsultar", QStyle::SP_FileDialogInfoView},
    {"CmdGrabar", QStyle::SP_DialogSaveButton},      {"CmdCancel", QStyle::SP_DialogCancelButton},
    {"CmdAceptar", QStyle::SP_DialogOkButton},       {"CmdCancelar", QStyle::SP_DialogCancelButton},
    {"CmdAgregar", QStyle::SP_FileDialogNewFolder},  {"CmdModificar", QStyle::SP_FileDialogDetailedView},
    {"CmdBorrar", QStyle::SP_TrashIcon},             {"CmdConfirmar", QStyle::SP_DialogApplyButton},
    {"CmdImprimir", QStyle::SP_FileIcon},            {"CmdArbol", QStyle::SP_DirOpenIcon},
    {"CmdHerramientas", QStyle::SP_FileDialogListView}, {"CmdRefresh", QStyle::SP_BrowserReload},
    {"CmdCancelItem", QStyle::SP_DialogDiscardButton}, {"CmdGrabarItem", QStyle::SP_DialogSaveButton},
    {"CmdAIzquierda", QStyle::SP_ArrowLeft},         {"CmdADerecha", QStyle::SP_ArrowRight},
    {"Arriba", QStyle::SP_ArrowUp},                  {"Abajo", QStyle::SP_ArrowDown},
};

} // namespace

frmResources::frmResources(QWidget *parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmResources"));
    setCaption(QStringLiteral("Formulario de Resources - Permanece Invisible"));
    // Each row becomes a button owned by this form. A repeated name would replace the earlier hash
    // entry, because QHash::insert overwrites.
    for (const Origen &origen : kOrigenes) {
        auto *boton = new ui::CommandButton(QString(), this);
        const QString nombre = QString::fromLatin1(origen.nombre);
        boton->setObjectName(nombre);
        // The icon comes from this form's own style, so the pictures follow the platform style in
        // use when the form is built.
        boton->setPicture(style()->standardIcon(origen.imagen));
        m_botones.insert(nombre, boton);
    }
    ListadeImagenesInicio = new ui::ImageList(this);
    ListadeImagenesInicio->setObjectName(QStringLiteral("ListadeImagenesInicio"));
    for (QStyle::StandardPixmap imagen : {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown, QStyle::SP_BrowserReload})
        ListadeImagenesInicio->Add(style()->standardIcon(imagen));
    Imagenes = new ui::ImageList(this);
    Imagenes->setObjectName(QStringLiteral("Imagenes"));
    Label1 = new ui::Label(QStringLiteral("Height:  390"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new ui::Label(QStringLiteral("Width:   410"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
}

frmResources *frmResources::instancia()
{
    return ui::Form::instance<frmResources>();
}

// Applies `cantidad` rows to form `f`. Each row names a button of f (destino) and a stored source
// button (origen). A row is skipped when either side is missing or the target is not a
// QAbstractButton, so a form may lack any listed button. A null form does nothing.
void frmResources::vestir(QObject *f, const Fila *filas, int cantidad)
{
    if (!f)
        return;
    for (int i = 0; i < cantidad; ++i) {
        auto *destino = qobject_cast<QAbstractButton *>(ui::findControl(f, QString::fromLatin1(filas[i].destino)));
        const ui::CommandButton *origen = boton(QString::fromLatin1(filas[i].origen));
        if (!destino || !origen)
            continue;
        // The caption is cleared so the button shows only the borrowed icon, and its name moves to
        // the tool tip.
        destino->setText(QString());
        destino->setIcon(origen->icon());
        destino->setToolTip(QString::fromUtf8(filas[i].tooltip));
        // Hiding goes one way only: a false flag leaves the current visibility as it is.
        if (filas[i].ocultar)
            destino->setVisible(false);
    }
}

void frmResources::GetInfoResources(QObject *f)
{
    // Every target here takes the picture of the same-named source. Only CmdHerramientas is
    // hidden, so the form keeps that button but does not show it.
    static const Fila filas[] = {
        {"CmdCerrar", "CmdCerrar", "Cerrar", false},       {"CmdPrimero", "CmdPrimero", "Primero", false},
        {"CmdAnterior", "CmdAnterior", "Anterior", false}, {"CmdSiguiente", "CmdSiguiente", "Siguiente", false},
        {"CmdUltimo", "CmdUltimo", "Ultimo", false},       {"CmdOrden", "CmdOrden", "Orden", false},
        {"CmdBuscar", "CmdBuscar", "Buscar", false},       {"CmdConsultar", "CmdConsultar", "Consultar", false},
        {"CmdGrabar", "CmdGrabar", "Grabar", false},       {"CmdCancel", "CmdCancel", "Cancelar", false},
        {"CmdAceptar", "CmdAceptar", "Aceptar", false},    {"CmdCancelar", "CmdCancelar", "Cancelar", false},
        {"CmdAgregar", "CmdAgregar", "Agregar", false},    {"CmdModificar", "CmdModificar", "Modificar", false},
        {"CmdBorrar", "CmdBorrar", "Borrar", false},       {"CmdConfirmar", "CmdConfirmar", "Confirmar", false},
        {"CmdImprimir", "CmdImprimir", "Imprimir", false}, {"CmdArbol", "CmdArbol", "Arbol", false},
        {"CmdHerramientas", "CmdHerramientas", "Herramientas", true},
        {"CmdRefresh", "CmdRefresh", "Actualizar", false},
    };
    vestir(f, filas, int(std::size(filas)));
}

void frmResources::GetInfoResourcesItem(QObject *f)
{
    // Two targets borrow item pictures: CmdCancel shows the CmdCancelItem picture with tool tip
    // "Salir", and CmdGrabar shows the CmdGrabarItem picture with "Actualizar Item".
    static const Fila filas[] = {
        {"CmdCancel", "CmdCancelItem", "Salir", false},
        {"CmdGrabar", "CmdGrabarItem", "Actualizar Item", false},
        {"CmdCerrar", "CmdCerrar", "Cerrar", false},
        {"CmdConsultar", "CmdConsultar", "Consultar", false},
        {"CmdHerramientas", "CmdHerramientas", "Herramientas", true},
        {"CmdImprimir", "CmdImprimir", "Imprimir", false},
    };
    vestir(f, filas, int(std::size(filas)));
}

void frmResources::GetInfoResourcesFiltro(QObject *f)
{
    // Same as the item table without CmdImprimir, and here CmdHerramientas stays visible.
    static const Fila filas[] = {
        {"CmdCancel", "CmdCancelItem", "Salir", false},
        {"CmdGrabar", "CmdGrabarItem", "Actualizar Item", false},
        {"CmdCerrar", "CmdCerrar", "Cerrar", false},
        {"CmdConsultar", "CmdConsultar", "Consultar", false},
        {"CmdHerramientas", "CmdHerramientas", "Herramientas", false},
    };
    vestir(f, filas, int(std::size(filas)));
}

void frmResources::SetInfoFontControles(QWidget *form, const QString &sTipoletra, qint16 iSize, bool bNegrita)
{
    if (!form)
        return;
    // findChildren walks every descendant, not only direct children. glColorLabel is read at each
    // call, so a later change to it affects only later calls.
    const QList<QWidget *> controles = form->findChildren<QWidget *>();
    for (QWidget *control : controles) {
        if (ui::isCaptionControl(control))
            ui::applyCaptionStyle(control, sTipoletra, iSize, bNegrita, quint32(glColorLabel));
    }
}

} // namespace zub
