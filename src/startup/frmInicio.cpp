/*
 * Builds and runs the main window. The constructor lays out a menu bar, a toolbar of frequent
 * tasks, a scaled environment picture, two trees inside frames and a status bar. Form_Load fills
 * the task tree for gsUsuario, appends a separator and an exit entry, hides both frames and turns
 * the tree into the menu bar. A toolbar button's numeric tag becomes giCodFormulario, and
 * frmPosInicio is loaded and unloaded around it. The audit row opened in Form_Load is closed in
 * Form_Unload, which runs only after Form_QueryUnload lets the close go ahead.
 */
#include "startup/frmInicio.h"

#include "core/ConsultasSql.h"
#include "core/Globales.h"
#include "core/Mensajes.h"
#include "dialogs/frmResources.h"
#include "platform/sys/ForeignWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "startup/ArbolMenues.h"
#include "startup/AuditoriaTareas.h"
#include "startup/ComboYListView.h"
#include "startup/Func_DunelMenues.h"
#include "startup/Glob_ZUB.h"
#include "startup/MenuesUsuarios.h"
#include "startup/frmPosInicio.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace zub {

namespace {

// The program's icon: a green square with the program's initial.
QIcon iconoPrograma()
{
    // The rounded square is inset by one pixel on each side, so its 30×30 body and antialiased
    // edge stay inside the 32×32 pixmap.
    QPixmap dibujo(32, 32);
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 128, 0));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(Qt::white);
    QFont letra = p.font();
    letra.setBold(true);
    letra.setPixelSize(22);
    p.setFont(letra);
    p.drawText(dibujo.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    return QIcon(dibujo);
}

// The picture of an environment: the installation's kind written over a soft gradient.
QIcon dibujarAmbiente(const QString &texto, const QColor &color)
{
    // No transparent fill is needed here because the gradient covers the whole 800×500 pixmap.
    QPixmap dibujo(800, 500);
    QPainter p(&dibujo);
    QLinearGradient degradado(0, 0, 0, dibujo.height());
    // The gradient runs from a strong lightening at the top to a milder one at the bottom, and the
    // text uses a darker shade of the same colour.
    degradado.setColorAt(0, color.lighter(170));
    degradado.setColorAt(1, color.lighter(120));
    p.fillRect(dibujo.rect(), degradado);
    p.setPen(color.darker(150));
    QFont letra = p.font();
    letra.setBold(true);
    letra.setPixelSize(64);
    p.setFont(letra);
    p.drawText(dibujo.rect(), Qt::AlignCenter, texto);
    return QIcon(dibujo);
}

// One frequent-task button: clave is both caption and tooltip, codigo becomes the button's tag,
// which ToolbarFrecuentes_ButtonClick parses into giCodFormulario, and imagen is the standard
// style icon shown on it.
struct BotonFrecuente
{
    const char *clave;
    const char *codigo;
    QStyle::StandardPixmap imagen;
};

const BotonFrecuente kBotonesFrecuentes[] = {
    {"Versiones", "197", QStyle::SP_FileDialogDetailedView},
    {"Códigos Generales", "108", QStyle::SP_FileDialogInfoView},
    {"Modulo Imp/Exp", "104", QStyle::SP_DriveNetIcon},
    {"Monitor", "112", QStyle::SP_ComputerIcon},
    {"Usuarios", "106", QStyle::SP_DirHomeIcon},
};

} // namespace

frmInicio::frmInicio(QWidget *parent)
    : ui::Form(parent)
{
    // The layout is built top to bottom: menu bar, toolbar, picture, the two frames, then the
    // status bar.
    setObjectName(QStringLiteral("frmInicio"));
    setWindowIcon(iconoPrograma());
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);

    auto *disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);

    // The design-time menu, replaced by the one built from the user's tasks.
    mnu_zub = new QMenuBar(this);
    mnu_zub->setObjectName(QStringLiteral("mnu_zub"));
    mnu_zub->addMenu(QStringLiteral("ZUB"));
    disposicion->setMenuBar(mnu_zub);

    ImgFrecuentes = new ui::ImageList(this);
    ImgFrecuentes->setObjectName(QStringLiteral("ImgFrecuentes"));
    ToolbarFrecuentes = new ui::Toolbar(this);
    ToolbarFrecuentes->setObjectName(QStringLiteral("ToolbarFrecuentes"));
    ToolbarFrecuentes->setImageList(ImgFrecuentes);
    ToolbarFrecuentes->setIconSize(QSize(24, 24));
    // The buttons are created before the toolbar enters the layout, and each one refers to an
    // image that crearBotonesFrecuentes itself adds to ImgFrecuentes.
    crearBotonesFrecuentes();
    disposicion->addWidget(ToolbarFrecuentes);

    ImgList = new ui::ImageList(this);
    ImgList->setObjectName(QStringLiteral("ImgList"));
    // Image indices follow the order of the Add calls and count from 1, as setImagenAmbiente
    // expects. With four images, setImagenAmbiente(7) falls back to 0 and clears the picture.
    ImgList->Add(iconoPrograma());
    ImgList->Add(dibujarAmbiente(QStringLiteral("PRODUCCIÓN"), QColor(0, 110, 60)));
    ImgList->Add(dibujarAmbiente(QStringLiteral("PRUEBA"), QColor(170, 110, 0)));
    ImgList->Add(dibujarAmbiente(QStringLiteral("CAPACITACIÓN"), QColor(30, 80, 160)));

    Img = new ui::Label(QString(), this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setScaledContents(true);
    Img->setMinimumSize(1, 1);
    // The Ignored policy and the 1×1 minimum stop the scaled pixmap from setting the window's
    // size. The stretch factor of 1 gives the picture all spare height.
    Img->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    disposicion->addWidget(Img, 1);

    FrameBotones = new ui::Frame(QString(), this);
    FrameBotones->setObjectName(QStringLiteral("FrameBotones"));
    ArbolMenues = new ui::TreeView(FrameBotones);
    ArbolMenues->setObjectName(QStringLiteral("ArbolMenues"));
    Frame1 = new ui::Frame(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Arbol_MenuesSistema = new ui::TreeView(Frame1);
    Arbol_MenuesSistema->setObjectName(QStringLiteral("Arbol_MenuesSistema"));
    // Each frame gets its own inner layout holding its tree, and then the frame itself is added to
    // the main layout.
    for (ui::Frame *marco : {FrameBotones, Frame1}) {
        auto *interior = new QVBoxLayout(marco);
        interior->addWidget(marco == FrameBotones ? ArbolMenues : Arbol_MenuesSistema);
        disposicion->addWidget(marco);
    }

    BarradeEstado = new ui::StatusBar(this);
    BarradeEstado->setObjectName(QStringLiteral("BarradeEstado"));
    // The loop adds four panels so that the indices 2 to 5 used below exist: Panel(5) gets its
    // text, and index 2 is the one BarradeEstado_PanelClick reacts to.
    for (int i = 2; i <= 5; ++i)
        BarradeEstado->AddPanel();
    BarradeEstado->Panel(5)->setText(QStringLiteral("Prod"));
    disposicion->addWidget(BarradeEstado);

    connect(ToolbarFrecuentes, &ui::Toolbar::ButtonClick, this, &frmInicio::ToolbarFrecuentes_ButtonClick);
    connect(BarradeEstado, &ui::StatusBar::PanelClick, this, &frmInicio::BarradeEstado_PanelClick);
}

frmInicio::~frmInicio() = default;

void frmInicio::crearBotonesFrecuentes()
{
    // ImgFrecuentes starts empty, so the nth image added has index n. Passing imagen++ to
    // AddButton ties each button to the image added just before it.
    int imagen = 1;
    for (const BotonFrecuente &datos : kBotonesFrecuentes) {
        ImgFrecuentes->Add(style()->standardIcon(datos.imagen));
        const QString clave = QString::fromUtf8(datos.clave);
        ui::ToolbarButton *boton = ToolbarFrecuentes->AddButton(-1, clave, QString(), ui::ToolbarButton::Default, imagen++);
        boton->setToolTipText(clave);
        boton->setTag(QString::fromLatin1(datos.codigo));
        // The action's object name carries the code, for example "ToolbarFrecuentes_197", so each
        // button can be found by name.
        boton->action()->setObjectName(QStringLiteral("ToolbarFrecuentes_") + QString::fromLatin1(datos.codigo));
        // A separator follows every button, the last one included.
        ToolbarFrecuentes->AddButton(-1, QString(), QString(), ui::ToolbarButton::Separator);
    }
}

void frmInicio::setImagenAmbiente(int indice)
{
    // Any index outside 1..Count() is stored as 0, which means no picture.
    m_imagenAmbiente = indice >= 1 && indice <= ImgList->Count() ? indice : 0;
    mostrarImagen();
}

void frmInicio::mostrarImagen()
{
    if (m_imagenAmbiente == 0) {
        Img->clear();
        return;
    }
    // Before the label has a size, the pixmap is drawn at 800×500, the size the environment
    // pictures were painted at.
    const QSize tamanio = Img->size().isEmpty() ? QSize(800, 500) : Img->size();
    Img->setPixmap(ImgList->Image(m_imagenAmbiente).pixmap(tamanio));
}

void frmInicio::resizeEvent(QResizeEvent *event)
{
    ui::Form::resizeEvent(event);
    // The picture is rendered again at the new label size after every resize, instead of reusing
    // the old pixmap.
    mostrarImagen();
}

bool frmInicio::Form_Load()
{
    // The fiscal year and the current year both come from the server's date, not from the local
    // clock.
    const QDateTime hoy = FechaServidor(false);
    giEjercicio = qint16(hoy.date().year());
    giAnioActual = qint16(hoy.date().year());

    // The returned row id is kept in gsRowidAcceso so that Form_Unload can close the same audit
    // entry.
    gsRowidAcceso = RegistrarEntradaAuditoria(QString::fromLatin1(kSistemaZub), QStringLiteral("ACCESO"), gsUsuario);
    CargarDatosVentanaInicio();

    // When no tree can be loaded for the user, Form_Load stops before pruning or building any menu
    // and returns false.
    if (!CargarArbolMenuPrincipal(ArbolMenues, QString::fromLatin1(kSistemaZub), gsUsuario)) {
        MostrarMensajePorCodigo(125);
        return false;
    }
    // The entry kept by its key: the pruning below may remove nodes.
    const QString clavePrimerItem = ArbolMenues->SelectedItem() ? ArbolMenues->SelectedItem()->Key() : QString();
    RecorrerArbolMenues(ArbolMenues);
    // The first entry is looked up again by its key, so the stored pointer refers to the node in
    // the pruned tree.
    m_primerItem = clavePrimerItem.isEmpty() ? nullptr : ArbolMenues->Node(clavePrimerItem);

    // The separator and the exit entry take the next two free keys.
    const auto siguienteClave = [this] {
        // The next key is taken from the key of the node at index Count(), the last one. For
        // example, a last key "n42" gives mid(1,5) "42", and the result is "n43". The second call
        // sees the separator just added and so yields "n44". A key with no number parses as 0 and
        // gives "n1".
        const ui::TreeNode *ultimo = ArbolMenues->Count() > 0 ? ArbolMenues->Node(ArbolMenues->Count()) : nullptr;
        const int numero = ultimo ? ultimo->Key().mid(1, 5).toInt() : 0;
        return QStringLiteral("n") + QString::number(numero + 1);
    };
    ui::TreeNode *separador = nullptr;
    ui::TreeNode *salir = nullptr;
    if (m_primerItem) {
        separador = ArbolMenues->Add(m_primerItem, ui::TreeView::Child, siguienteClave(), QStringLiteral("-"));
        salir = ArbolMenues->Add(m_primerItem, ui::TreeView::Child, siguienteClave(), QStringLiteral("Salir"));
    } else {
        // A start menu whose entry 01 is no submenu: the exit entry closes the bar itself.
        separador = ArbolMenues->Add(siguienteClave(), QStringLiteral("-"));
        salir = ArbolMenues->Add(siguienteClave(), QStringLiteral("Salir"));
    }
    Q_UNUSED(separador)
    if (salir)
        salir->setTag(QStringLiteral("  255"));

    gbEnDesarrollo = false;
    Frame1->setVisible(false);
    FrameBotones->setVisible(false);

    // The bar starts at the first start-menu entry or, when there is none, at the first root node.
    // If neither exists, index 1 is used.
    const ui::TreeNode *inicioBarra = m_primerItem ? m_primerItem : GetPrimerNodoRaiz(ArbolMenues);
    ConstruirMenuPrincipal(this, ArbolMenues, inicioBarra ? inicioBarra->Index() : 1);
    mnu_zub = nullptr; // replaced by the bar just built

    giTotalAdministradores = GetTotalAdministradores();
    gbMenuesSistemaMenuesCargado = false;
    gbMenuesSistemaUsuariosCargado = false;
    return true;
}

void frmInicio::Form_Activate()
{
    frmPosInicio::Descargar();
    ui::setMousePointer(ui::PointerDefault);
}

void frmInicio::ToolbarFrecuentes_ButtonClick(ui::ToolbarButton *Button)
{
    giCodFormulario = 0;
    // giCodFormulario is reset first, so a hidden button, a missing button or a tag that is not a
    // number leaves it at 0 and nothing is run. A tag of "197" gives 197.
    if (Button && Button->Visible()) {
        bool esNumero = false;
        const int codigo = Button->Tag().trimmed().toInt(&esNumero);
        giCodFormulario = esNumero ? qint16(codigo) : 0;
    }
    if (giCodFormulario != 0) {
        // The form is unloaded before Cargar because Cargar returns an instance that is already
        // loaded, and the task only runs in the constructor. Unloading it again afterwards means
        // it never stays loaded.
        frmPosInicio::Descargar();
        frmPosInicio::Cargar();
        frmPosInicio::Descargar();
    }
    update();
}

void frmInicio::BarradeEstado_PanelClick(int Index)
{
    // Only a click on panel 2 does anything.
    if (Index == 2)
        ListarVersionesInstaladas(QString::fromLatin1(kSistemaZub), QString::fromLatin1(kSistemaZub));
}

void frmInicio::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode)
    const qint16 respuesta = MostrarMensajePorCodigo(61);
    // Any answer other than 6 or 1 sets Cancel and keeps the window open.
    if (respuesta != 6 && respuesta != 1)
        Cancel = 1;
}

void frmInicio::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    RegistrarSalidaAuditoria(gsRowidAcceso, 0, 0, 0, 0);
    if (auto *recursos = ui::Form::loaded<frmResources>())
        recursos->Unload();
    frmPosInicio::Descargar();
    if (ui::Form *usuarios = ui::Form::loadedForm(u"frmUsuarios"))
        usuarios->Unload();
    // After the child forms are closed, the foreground goes to the window named by
    // gsMunicipalidad. If that window cannot be raised, an error box is shown.
    if (!sys::raiseForeignWindow(gsMunicipalidad))
        ui::MessageBox::show(QStringLiteral("El sistema principal se cancelo"), ui::MessageBox::Critical, QStringLiteral("Error"));
}

} // namespace zub
