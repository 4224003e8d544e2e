#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QMenuBar>

namespace zub {

// The main window: the session's audit row, the start-window texts, the user's task tree (never
// shown) and the menu bar and frequent-task toolbar built from it. Closing it asks message 61,
// closes the session's audit row and hands the foreground back to the family's main program.
class frmInicio final : public ui::Form
{
    Q_OBJECT

public:
    explicit frmInicio(QWidget *parent = nullptr);
    ~frmInicio() override;
    Q_DISABLE_COPY_MOVE(frmInicio)

    // The load steps. False when the user has no task tree: message 125 was shown and the
    // program must end (the window is then deleted, not unloaded).
    bool Form_Load();

    ui::Frame *FrameBotones = nullptr;
    ui::TreeView *ArbolMenues = nullptr;
    ui::Frame *Frame1 = nullptr;
    ui::TreeView *Arbol_MenuesSistema = nullptr;
    ui::Toolbar *ToolbarFrecuentes = nullptr;
    ui::ImageList *ImgFrecuentes = nullptr;
    ui::StatusBar *BarradeEstado = nullptr;
    ui::Label *Img = nullptr;
    ui::ImageList *ImgList = nullptr;
    QMenuBar *mnu_zub = nullptr;

    // The node the window keeps while it loads: the first entry of the start menu.
    ui::TreeNode *nodoPrimerItem() const { return m_primerItem; }
    // The picture shown by Img (the environment's), for checks.
    int imagenAmbiente() const { return m_imagenAmbiente; }
    void setImagenAmbiente(int indice);

public Q_SLOTS:
    void ToolbarFrecuentes_ButtonClick(zub::ui::ToolbarButton *Button);
    void BarradeEstado_PanelClick(int Index);

protected:
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void crearBotonesFrecuentes();
    void mostrarImagen();

    ui::TreeNode *m_primerItem = nullptr;
    int m_imagenAmbiente = 0;
};

// Lays out and labels the main window while it loads: size, status-bar panels, caption,
// environment picture; the ten toolbar buttons start hidden.
void CargarDatosVentanaInicio();

// The program's own version as "V.major.minor.revision".
QString VersionPrograma();

} // namespace zub
