#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"

#include <QHash>

namespace zub {

// The never-shown store of the program's shared pictures: the standard buttons of the task forms
// take their icons and tool tips from it, and captions of labels, option buttons and frames take
// one font and colour.
class frmResources final : public ui::Form
{
    Q_OBJECT

public:
    explicit frmResources(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(frmResources)

    // The loaded one, or one created now.
    static frmResources *instancia();

    // The standard buttons of a task form, of an item or filter form, of the import/export runner.
    // A button the form lacks is passed over.
    void GetInfoResources(QObject *f);
    void GetInfoResourcesItem(QObject *f);
    void GetInfoResourcesFiltro(QObject *f);
    // Caption font and colour (glColorLabel) for the option buttons, frames and the field labels
    // (lblLabels) of `form`; other controls keep their fonts.
    void SetInfoFontControles(QWidget *form, const QString &sTipoletra = QStringLiteral("Arial"), qint16 iSize = 7,
                              bool bNegrita = true);

    ui::CommandButton *boton(const QString &nombre) const { return m_botones.value(nombre); }

    ui::ImageList *ListadeImagenesInicio = nullptr;
    ui::ImageList *Imagenes = nullptr;
    ui::Label *Label1 = nullptr;
    ui::Label *Label2 = nullptr;

private:
    struct Fila
    {
        const char *destino;
        const char *origen;
        const char *tooltip;
        bool ocultar;
    };
    void vestir(QObject *f, const Fila *filas, int cantidad);

    QHash<QString, ui::CommandButton *> m_botones;
};

} // namespace zub
