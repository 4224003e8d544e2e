#pragma once

#include "platform/ui/Form.h"

namespace zub {

// The invisible dispatcher: loading it runs the task of giCodFormulario. It is never shown; the
// main window unloads it again.
class frmPosInicio final : public ui::Form
{
    Q_OBJECT

public:
    explicit frmPosInicio(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(frmPosInicio)

    // Loads the dispatcher (which runs the task) unless it is loaded already.
    static frmPosInicio *Cargar();
    // Unloads it when it is loaded.
    static void Descargar();

    // The form codes that have a task form of this program.
    static bool esCodigoDeTarea(int codigo);

private:
    void Form_Load();
};

} // namespace zub
