#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zub {

// The program's own modal message box. The message procedures (MostrarMensajeSimple,
// MostrarMensajePorCodigo, MostrarAdvertencia) are its only callers: they set the public variables,
// call Cargar(), adjust controls, call MostrarModal() and unload the box.
//
// Button sets (TipoBotones): 0 Aceptar; 1 Aceptar, Cancelar; 2 Abortar, Reintentar, Ignorar;
// 3 Si, No, Cancelar; 4 Si, No; 5 Reintentar, Cancelar. DefaultBotones 0/256/512 names the
// first/second/third button shown; 768 the first. Esc, the close box and an unload from outside
// return the result of the last button shown.
class frmMsgBox final : public ui::Form
{
    Q_OBJECT

public:
    explicit frmMsgBox(QWidget *parent = nullptr);
    ~frmMsgBox() override;
    Q_DISABLE_COPY_MOVE(frmMsgBox)

    QString Mensaje;
    QString Textohelp;
    qint16 boton = 0;
    QString titulo;
    qint16 TipoMensaje = 0;
    qint16 TipoBotones = 0;
    qint16 TipoVentana = 0;
    qint16 DefaultBotones = 0;
    QString TextoBotones;
    qint16 Resultado = 0;

    // Controls; CmdGenerico[1..3] are the button array (index 0 unused).
    ui::CommandButton *CmdGenerico[4] = {};
    ui::Label *PICTipo = nullptr;
    ui::ImageList *ImageList1 = nullptr;
    ui::Label *TextoMensaje = nullptr;
    ui::Label *LabelDetalle = nullptr;

    // The load steps, with the variables as set: buttons, icon, pointer, caption and text, hidden
    // detail link, default button.
    void Cargar();
    // Shows the box modally and returns Resultado (also when the box was unloaded meanwhile).
    qint16 MostrarModal();

    // Lines of a text: 0 when empty, else 1 plus its CR LF pairs.
    static qint16 CantidadDeLineas(const QString &Texto);

    // --- test seams ---------------------------------------------------------------------------
    // The next box shown presses the visible button whose result is `resultado`; a result that no
    // button gives (0 for instance) presses Esc. Without a queued answer an offscreen run presses
    // Esc, with a warning, so no run ever waits for a person.
    static void setNextAnswer(int resultado);
    // Called with each box once it is on screen, before it is answered (screenshots, clicks).
    static void setAlMostrar(std::function<void(frmMsgBox &)> alMostrar);
    struct Mostrado
    {
        QString titulo;
        QString mensaje;          // the text as shown
        qint16 tipoBotones = 0;
        qint16 tipoMensaje = 0;
        QStringList botones;      // captions of the visible buttons, left to right
        QString botonDefecto;     // caption of the button that had the focus
        bool detalle = false;     // the "Detalle" link was visible
        qint16 resultado = 0;
    };
    static QList<Mostrado> mostrados();
    static void clearAnswers();

    // Layout steps, run on every activation and after each detail toggle.
    void AcomodarVentana();

public Q_SLOTS:
    void CmdGenerico_Click(int Index);
    void LabelDetalle_Click();
    void TextoMensaje_Click();

protected:
    void Form_KeyDown(int &KeyCode, int &Shift) override;
    void Form_Unload(int &Cancel) override;
    void Form_Activate() override;

private:
    void ArmarBotones();
    void MostrarIcono();
    void SetearBotonDefault();
    void ponerTexto(const QString &texto);
    void ajustarEnlace();
    void responderPrueba();

    int m_indice[3] = {0, 0, 0}; // array index of the first, second, third button shown
    int m_indiceDefecto = 0;
    QString m_textoOriginal;
    int m_punteroAlCargar = 0;
    bool m_cargado = false;
    bool m_respondido = false;
};

} // namespace zub
