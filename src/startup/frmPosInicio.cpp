/*
 * Runs the task selected in giCodFormulario as the form is created, because the constructor calls
 * Form_Load. Cargar reuses an instance that is already loaded, so a new run needs Descargar first.
 * Code 255 does nothing, codes outside the known list show message 139 with the code, and known
 * codes show a notice.
 */
#include "startup/frmPosInicio.h"

#include "core/Mensajes.h"
#include "startup/Glob_ZUB.h"

namespace zub {

frmPosInicio::frmPosInicio(QWidget *parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmPosInicio"));
    Form_Load();
}

// If an instance is already loaded, it is returned and Form_Load does not run again.
frmPosInicio *frmPosInicio::Cargar()
{
    if (auto *cargado = ui::Form::loaded<frmPosInicio>())
        return cargado;
    return new frmPosInicio;
}

void frmPosInicio::Descargar()
{
    if (auto *cargado = ui::Form::loaded<frmPosInicio>())
        cargado->Unload();
}

bool frmPosInicio::esCodigoDeTarea(int codigo)
{
    switch (codigo) {
    case 101: case 104: case 105: case 106: case 107: case 108: case 109: case 110: case 111: case 112:
    case 113: case 115: case 121: case 122: case 123: case 124: case 125: case 193: case 194: case 195:
    case 196: case 197: case 198: case 199:
        return true;
    default:
        return false;
    }
}

void frmPosInicio::Form_Load()
{
    const int codigo = giCodFormulario;
    if (codigo == 255)
        return;
    // For example, code 150 is not in the list, so message 139 is shown with "150" as its
    // argument.
    if (!esCodigoDeTarea(codigo)) {
        MostrarMensajePorCodigo(139, QString::number(codigo));
        return;
    }
    // The forms of the tasks are not part of this version yet: the user is told so plainly.
    MostrarMensajeSimple(QStringLiteral("La tarea elegida todavía no está disponible en esta versión del sistema."),
                         QStringLiteral("Aviso"), 64);
}

} // namespace zub
