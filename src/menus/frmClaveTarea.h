#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace zub {

class MyPasswordChar;

// The task-password prompt: up to three tries, decided by the database; it hides itself (never
// unloads) so that its caller can read clave_correcta.
class frmClaveTarea final : public ui::Form
{
    Q_OBJECT

public:
    explicit frmClaveTarea(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(frmClaveTarea)

    QString sistema;
    QString Tarea;
    bool clave_correcta = false;

    MyPasswordChar *textPassWord = nullptr;
    ui::Label *lblLabels = nullptr;

    // The number of refused tries in this showing.
    qint16 intentos() const { return iIntentos; }

public Q_SLOTS:
    void textPassWord_KeyDown(int &KeyCode, int &Shift);

protected:
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    void Form_Load();

    qint16 iIntentos = 0;
};

} // namespace zub
