/*
 * A modal message box: the caller sets its public fields, calls Cargar once to build the buttons,
 * icon, default button and layout, and then MostrarModal runs the dialog. Each button keeps its
 * result code in its "Tag" property; Resultado starts as the rightmost visible button's code, so
 * closing with Esc still yields a value. Layout is designed in twips and converted through px and
 * tw. A file-wide answer queue, an alMostrar callback and a history let code answer boxes:
 * MostrarModal schedules responderPrueba, which records the box, runs the callback, and then
 * clicks the queued answer or sends Esc.
 */
#include "dialogs/frmMsgBox.h"

#include "core/Globales.h"
#include "core/Utilidades.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QQueue>
#include <QStyle>
#include <QTimer>

namespace zub {

namespace {

// Design values in twips.
constexpr int kBotonTop = 1068;
constexpr int kBotonAlto = 336;
// Indexed by button number 1 to 3, like CmdGenerico; entry 0 only keeps the indices aligned.
constexpr int kBotonLeft[4] = {0, 588, 1584, 2664};
constexpr int kBotonAncho[4] = {0, 900, 984, 984};
constexpr int kTextoLeft = 696;
constexpr int kTextoTop = 264;
constexpr int kTextoAnchoInicial = 3336;
constexpr int kTextoAnchoMaximo = 2800;
constexpr int kAnchoVentana = 4230;
constexpr int kDetalleLeft = 3576;
constexpr int kDetalleAncho = 516;
constexpr int kAltoVentana = 1800;
// What the window's height includes beyond its client area (caption and borders).
constexpr int kMarcoVentana = 400;

// Queued results for boxes that no person answers; each box answered from a non-empty queue takes
// one from the front.
QQueue<int> &respuestas()
{
    static QQueue<int> cola;
    return cola;
}

std::function<void(frmMsgBox &)> &alMostrar()
{
    static std::function<void(frmMsgBox &)> f;
    return f;
}

// Each box answered by responderPrueba adds one entry, with resultado -32768 until MostrarModal
// fills in the real result.
QList<frmMsgBox::Mostrado> &historial()
{
    static QList<frmMsgBox::Mostrado> lista;
    return lista;
}

// Outlives each box, so MostrarModal still has a result when exec returns after the box was
// destroyed.
qint16 g_ultimoResultado = 0;

// CR LF, and a CR or LF alone, are line breaks on screen.
QString paraPantalla(const QString &texto)
{
    QString t = texto;
    // CRLF is replaced first; replacing CR and LF separately would turn it into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int px(int twips)
{
    return ui::twipsToPixels(twips);
}

int tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}

} // namespace

frmMsgBox::frmMsgBox(QWidget *parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setBorderStyle(3);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setKeyPreview(true);
    setModal(true);
    resize(px(kAnchoVentana), px(kAltoVentana));

    for (int i = 1; i <= 3; ++i) {
        auto *b = new ui::CommandButton(QString(), this);
        b->setObjectName(QStringLiteral("CmdGenerico_") + QString::number(i));
        ui::setGeometryTwips(b, {kBotonLeft[i], kBotonTop, kBotonAncho[i], kBotonAlto});
        CmdGenerico[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { CmdGenerico_Click(i); });
    }
    setTabOrder(CmdGenerico[1], CmdGenerico[2]);
    setTabOrder(CmdGenerico[2], CmdGenerico[3]);

    PICTipo = new ui::Label(QString(), this);
    PICTipo->setObjectName(QStringLiteral("PICTipo"));
    ui::setGeometryTwips(PICTipo, {120, 216, 480, 480});
    PICTipo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ImageList1 = new ui::ImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    const QStyle *estilo = style();
    // The order makes TipoMensaje / 16 the image number: 16 critical, 32 question, 48 warning and
    // 64 information.
    ImageList1->Add(estilo->standardIcon(QStyle::SP_MessageBoxCritical));
    ImageList1->Add(estilo->standardIcon(QStyle::SP_MessageBoxQuestion));
    ImageList1->Add(estilo->standardIcon(QStyle::SP_MessageBoxWarning));
    ImageList1->Add(estilo->standardIcon(QStyle::SP_MessageBoxInformation));

    TextoMensaje = new ui::Label(QString(), this);
    TextoMensaje->setObjectName(QStringLiteral("TextoMensaje"));
    TextoMensaje->setWordWrap(true);
    TextoMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps characters such as "<" in a message from being taken as markup.
    TextoMensaje->setTextFormat(Qt::PlainText);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(7.5);
    TextoMensaje->setFont(arial);
    ui::setGeometryTwips(TextoMensaje, {kTextoLeft, kTextoTop, kTextoAnchoInicial, 195});
    connect(TextoMensaje, &ui::Label::Click, this, &frmMsgBox::TextoMensaje_Click);

    LabelDetalle = new ui::Label(QStringLiteral("Detalle"), this);
    LabelDetalle->setObjectName(QStringLiteral("LabelDetalle"));
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPointSizeF(8.25);
    sans.setUnderline(true);
    LabelDetalle->setFont(sans);
    LabelDetalle->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette paleta = LabelDetalle->palette();
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Highlight));
    LabelDetalle->setPalette(paleta);
    LabelDetalle->setCursor(Qt::PointingHandCursor);
    ui::setGeometryTwips(LabelDetalle, {kDetalleLeft, 0, kDetalleAncho, 240});
    ajustarEnlace();
    LabelDetalle->setVisible(false);
    connect(LabelDetalle, &ui::Label::Click, this, &frmMsgBox::LabelDetalle_Click);
}

frmMsgBox::~frmMsgBox() = default;

void frmMsgBox::ArmarBotones()
{
    for (int i = 1; i <= 3; ++i)
        CmdGenerico[i]->setVisible(false);
    m_indice[0] = m_indice[1] = m_indice[2] = 0;

    struct Boton { int indice; const char *caption; int resultado; };
    // Each entry holds the button to use, its caption and the result kept in its Tag. m_indice
    // keeps the used buttons in order, so TipoBotones 1 gives Aceptar on button 2 (result 1),
    // Cancelar on button 3 (result 2) and m_indice {2, 3, 0}.
    QList<Boton> botones;
    switch (TipoBotones) {
    case 0: botones = {{2, "Aceptar", 1}}; break;
    case 1: botones = {{2, "Aceptar", 1}, {3, "Cancelar", 2}}; break;
    case 2: botones = {{1, "Abortar", 3}, {2, "Reintentar", 4}, {3, "Ignorar", 5}}; break;
    case 3: botones = {{1, "Si", 6}, {2, "No", 7}, {3, "Cancelar", 2}}; break;
    case 4: botones = {{2, "Si", 6}, {3, "No", 7}}; break;
    // Offered by the message catalogue form, so the box shows it as well.
    case 5: botones = {{2, "Reintentar", 4}, {3, "Cancelar", 2}}; break;
    default:
        // An unknown TipoBotones leaves all three buttons hidden, so SetearBotonDefault then finds
        // no button and shows its own message as well.
        ui::MessageBox::show(QStringLiteral("Error en la definición del Error en la Tabla ERROR_DB"), ui::MessageBox::OkOnly);
        return;
    }
    for (int k = 0; k < botones.size(); ++k) {
        ui::CommandButton *b = CmdGenerico[botones.at(k).indice];
        b->setText(QString::fromUtf8(botones.at(k).caption));
        b->setProperty("Tag", QString::number(botones.at(k).resultado));
        b->setVisible(true);
        m_indice[k] = botones.at(k).indice;
    }
    if (TipoBotones == 4) {
        for (int i = 2; i <= 3; ++i)
            ui::setGeometryTwips(CmdGenerico[i], {kBotonLeft[i] - 500, kBotonTop, kBotonAncho[i], kBotonAlto});
    }
    if (!TextoBotones.isEmpty()) {
        for (int k = 0; k < 3; ++k) {
            // Item k of the comma list renames the k-th used button: with TipoBotones 3,
            // "Guardar,,Salir" gives Guardar, No and Salir.
            const QString caption = GetItemLista(TextoBotones, QStringLiteral(","), qint16(k + 1));
            // An item left empty keeps the standard caption: a button without caption says nothing.
            if (m_indice[k] != 0 && !caption.isEmpty())
                CmdGenerico[m_indice[k]]->setText(caption);
        }
    }
}

void frmMsgBox::MostrarIcono()
{
    // 16 gives image 1 and 64 gives image 4; 0 rounds to 0 and clears the picture.
    const int n = qRound(TipoMensaje / 16.0);
    if (n >= 1 && n <= ImageList1->Count())
        PICTipo->setPixmap(ImageList1->Image(n).pixmap(32, 32));
    else
        PICTipo->clear();
}

void frmMsgBox::SetearBotonDefault()
{
    int indice = 0;
    // 0 and 768 pick the first used button, 256 the second and 512 the third. A position without a
    // button, such as 512 with two buttons, falls back to button 1 after the message.
    switch (DefaultBotones) {
    case 0:
    case 768: indice = m_indice[0]; break;
    case 256: indice = m_indice[1]; break;
    case 512: indice = m_indice[2]; break;
    default: break;
    }
    if (indice == 0) {
        ui::MessageBox::show(QStringLiteral("Error en el default de Boton para este Error de tabla ERROR_VB"), ui::MessageBox::OkOnly);
        indice = 1;
    }
    m_indiceDefecto = indice;
}

void frmMsgBox::ajustarEnlace()
{
    // Right-aligned: a longer caption grows to the left.
    const int derecha = px(kDetalleLeft + kDetalleAncho);
    // Never narrower than the design width; the 4 extra pixels leave room beyond the measured
    // text.
    const int ancho = qMax(px(kDetalleAncho), QFontMetrics(LabelDetalle->font()).horizontalAdvance(LabelDetalle->text()) + 4);
    LabelDetalle->setGeometry(derecha - ancho, 0, ancho, LabelDetalle->height());
}

void frmMsgBox::ponerTexto(const QString &texto)
{
    // The raw text, with its original line breaks, is kept for responderPrueba's record, because
    // the label holds the screen form.
    TextoMensaje->setProperty("TextoCrudo", texto);
    TextoMensaje->setText(paraPantalla(texto));
    QString unaLinea = texto;
    unaLinea.replace(QLatin1Char('\r'), QLatin1Char(' '));
    unaLinea.replace(QLatin1Char('\n'), QLatin1Char(' '));
    TextoMensaje->setToolTip(unaLinea);
}

void frmMsgBox::Cargar()
{
    // Runs once per box: MostrarModal calls it again, and fields changed after the first call are
    // not applied.
    if (m_cargado)
        return;
    m_cargado = true;
    ArmarBotones();
    MostrarIcono();
    // The pointer is restored in Form_Unload.
    m_punteroAlCargar = ui::mousePointer();
    ui::setMousePointer(ui::PointerDefault);
    setWindowTitle(titulo);
    ponerTexto(Mensaje);
    m_textoOriginal = Mensaje;
    LabelDetalle->setVisible(false);
    SetearBotonDefault();
    AcomodarVentana();
}

void frmMsgBox::AcomodarVentana()
{
    // The text keeps its natural size up to 2800 twips wide, then wraps and grows in height.
    const QFontMetrics fm(TextoMensaje->font());
    const QString texto = TextoMensaje->text();
    // The text is first measured without bounds; only a text wider than 2800 twips is measured
    // again, wrapped at that width.
    const QRect natural = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, texto);
    int ancho = natural.width() + 2;
    int alto = natural.height();
    if (tw(ancho) > kTextoAnchoMaximo) {
        ancho = px(kTextoAnchoMaximo);
        alto = fm.boundingRect(QRect(0, 0, ancho, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto).height();
    }
    if (texto.isEmpty())
        alto = fm.height();
    TextoMensaje->setGeometry(px(kTextoLeft), px(kTextoTop), ancho, alto);

    // Worked example: a 195-twip text with the 336-twip design button height gives 528 + 195 + 336
    // + 500 = 1559. The client area is then 1559 - 400 = 1159 twips high, and each button's top is
    // 1159 - 150 - 336 = 673.
    const int altoVentana = 2 * kTextoTop + tw(alto) + ui::geometryTwips(CmdGenerico[1]).height + 500;
    setFixedSize(px(kAnchoVentana), px(altoVentana - kMarcoVentana));
    for (int i = 1; i <= 3; ++i) {
        ui::TwipsRect r = ui::geometryTwips(CmdGenerico[i]);
        r.top = altoVentana - kMarcoVentana - 150 - r.height;
        ui::setGeometryTwips(CmdGenerico[i], r);
    }

    // What closing without a button returns; a button already pressed keeps its answer.
    if (!m_respondido) {
        Resultado = 0;
        // The rightmost visible button wins: TipoBotones 0 gives 1 (Aceptar), 1 gives 2 (Cancelar)
        // and 4 gives 7 (No).
        for (int i : {3, 2, 1}) {
            if (!CmdGenerico[i]->isHidden()) {
                Resultado = qint16(CmdGenerico[i]->property("Tag").toInt());
                break;
            }
        }
        g_ultimoResultado = Resultado;
    }
    for (int i = 1; i <= 3; ++i)
        CmdGenerico[i]->setFocusPolicy(CmdGenerico[i]->isHidden() ? Qt::NoFocus : Qt::StrongFocus);
    ui::CommandButton *defecto = m_indiceDefecto > 0 ? CmdGenerico[m_indiceDefecto] : nullptr;
    if (defecto && defecto->isEnabled() && !defecto->isHidden()) {
        defecto->setDefault(true);
        defecto->setFocus();
    }
}

qint16 frmMsgBox::MostrarModal()
{
    Cargar();
    QPointer<frmMsgBox> self(this);
    // The zero-delay timer lets responderPrueba run from inside exec's event loop once the dialog
    // is up. It is queued only when there is a queued answer, a callback or nobody to answer.
    if (!respuestas().isEmpty() || alMostrar() || ui::nobodyToAnswer())
        QTimer::singleShot(0, this, &frmMsgBox::responderPrueba);
    exec();
    // If the box was destroyed during exec, its Resultado cannot be read, so g_ultimoResultado is
    // used instead; it is written on each click and unload and by the layout.
    const qint16 resultado = self ? Resultado : g_ultimoResultado;
    // Fills the result into the history entry that responderPrueba left pending for this box.
    if (!historial().isEmpty() && historial().last().resultado == -32768)
        historial().last().resultado = resultado;
    return resultado;
}

void frmMsgBox::responderPrueba()
{
    // A box already hidden when the timer fires is neither recorded nor answered.
    if (!isVisible())
        return;
    Mostrado m;
    m.titulo = windowTitle();
    m.mensaje = TextoMensaje->property("TextoCrudo").toString();
    m.tipoBotones = TipoBotones;
    m.tipoMensaje = TipoMensaje;
    for (int i = 1; i <= 3; ++i) {
        if (!CmdGenerico[i]->isHidden())
            m.botones << CmdGenerico[i]->text();
    }
    // The default recorded is the focused button, or else the default index when that button is
    // visible.
    if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
        m.botonDefecto = b->text();
    else if (m_indiceDefecto > 0 && !CmdGenerico[m_indiceDefecto]->isHidden())
        m.botonDefecto = CmdGenerico[m_indiceDefecto]->text();
    m.detalle = !LabelDetalle->isHidden();
    m.resultado = -32768;
    historial().append(m);

    QPointer<frmMsgBox> self(this);
    if (alMostrar())
        alMostrar()(*this);
    // The callback may have closed or destroyed the box, and then nothing more is done.
    if (!self || !isVisible())
        return;

    int respuesta = 0;
    if (!respuestas().isEmpty()) {
        respuesta = respuestas().dequeue();
    } else if (!ui::nobodyToAnswer()) {
        return; // a person answers
    } else {
        // Without a queued answer, the box is closed with Esc, so its result is the one
        // AcomodarVentana chose.
        qWarning("Unanswered message box \"%s\" closed with Esc", qUtf8Printable(m.mensaje));
    }
    for (int i = 1; i <= 3; ++i) {
        // A result of 0, or one that no visible button carries, also ends in the Esc below.
        if (!CmdGenerico[i]->isHidden() && CmdGenerico[i]->property("Tag").toInt() == respuesta && respuesta != 0) {
            CmdGenerico[i]->click();
            return;
        }
    }
    QWidget *destino = focusWidget() ? focusWidget() : this;
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

void frmMsgBox::CmdGenerico_Click(int Index)
{
    // m_respondido keeps a later AcomodarVentana, from Form_Activate or the Detalle link, from
    // replacing this answer.
    Resultado = qint16(CmdGenerico[Index]->property("Tag").toInt());
    g_ultimoResultado = Resultado;
    m_respondido = true;
    Hide();
}

void frmMsgBox::LabelDetalle_Click()
{
    // Toggles between gsDetalleErrorSql and the text kept by Cargar. The link then grows to fit
    // its new caption, and the window is laid out again for the new text.
    if (LabelDetalle->text() == QLatin1String("Detalle")) {
        ponerTexto(gsDetalleErrorSql);
        LabelDetalle->setText(QStringLiteral("Mensaje original"));
    } else {
        ponerTexto(m_textoOriginal);
        LabelDetalle->setText(QStringLiteral("Detalle"));
    }
    ajustarEnlace();
    AcomodarVentana();
}

void frmMsgBox::TextoMensaje_Click()
{
    // Copies the screen form of the text, with every line break as LF.
    QGuiApplication::clipboard()->setText(TextoMensaje->text());
}

void frmMsgBox::Form_KeyDown(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift)
    if (KeyCode == ui::VbKeyEscape) {
        // Setting KeyCode to 0 consumes the key; Resultado stays as set by AcomodarVentana or by a
        // click.
        KeyCode = 0;
        Unload();
    }
}

void frmMsgBox::Form_Activate()
{
    if (m_respondido || !isVisible())
        return;
    AcomodarVentana();
}

void frmMsgBox::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    g_ultimoResultado = Resultado;
    // Only a box that ran Cargar saved a pointer to restore.
    if (m_cargado)
        ui::setMousePointer(m_punteroAlCargar);
    // The box and the two forms opened before it repaint what it covered.
    const QList<ui::Form *> forms = ui::Form::loadedForms();
    // With five loaded forms, forms 2, 3 and 4 are repainted.
    for (qsizetype i = qMax<qsizetype>(0, forms.size() - 3); i < forms.size(); ++i)
        forms.at(i)->update();
}

qint16 frmMsgBox::CantidadDeLineas(const QString &Texto)
{
    if (Texto.isEmpty())
        return 0;
    // Only CRLF counts as a break: "a\r\nb" gives 2, while "a\nb" gives 1.
    return qint16(1 + Texto.count(QStringLiteral("\r\n")));
}

void frmMsgBox::setNextAnswer(int resultado)
{
    respuestas().enqueue(resultado);
}

void frmMsgBox::setAlMostrar(std::function<void(frmMsgBox &)> f)
{
    alMostrar() = std::move(f);
}

QList<frmMsgBox::Mostrado> frmMsgBox::mostrados()
{
    return historial();
}

// Clears the queue and the history; the alMostrar callback stays.
void frmMsgBox::clearAnswers()
{
    respuestas().clear();
    historial().clear();
}

} // namespace zub
