/*
 * Asks for a task's password and lets the database decide. Enter in the password box runs one
 * query through claveTareaCorrecta with sistema, Tarea and the typed text. An answer of 1 sets
 * clave_correcta and hides the form. Refusals are counted, and the third one hides the form
 * without setting the flag.
 */
#include "menus/frmClaveTarea.h"

#include "controls/MyPasswordChar.h"
#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Globales.h"
#include "core/Mensajes.h"
#include "platform/ui/KeyCodes.h"
#include "startup/frmInicio.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

namespace zub {

frmClaveTarea::frmClaveTarea(QWidget *parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmClaveTarea"));
    setBorderStyle(3);
    lblLabels = new ui::Label(QStringLiteral("Contraseña: "), this);
    lblLabels->setObjectName(QStringLiteral("lblLabels"));
    textPassWord = new MyPasswordChar(this);
    textPassWord->setObjectName(QStringLiteral("textPassWord"));
    textPassWord->setMinimumWidth(160);
    auto *fila = new QHBoxLayout(this);
    fila->addWidget(lblLabels);
    fila->addWidget(textPassWord, 1);
    connect(textPassWord, &MyPasswordChar::KeyDown, this, &frmClaveTarea::textPassWord_KeyDown);
    // Form_Load runs once, here, so clave_correcta and the try count are reset only at
    // construction.
    Form_Load();
}

void frmClaveTarea::Form_Load()
{
    if (auto *inicio = ui::Form::loaded<frmInicio>())
        setWindowIcon(inicio->windowIcon());
    clave_correcta = false;
    iIntentos = 0;
    adjustSize();
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        // The form is centred after adjustSize, so the laid-out size is the one used.
        move(area.center() - rect().center());
    }
}

void frmClaveTarea::textPassWord_KeyDown(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift)
    if (KeyCode != ui::VbKeyReturn)
        return;
    // The logs and the trace mask the typed password of this call (OcultarClaves).
    const QString sql = QStringLiteral("SELECT ") + NombreConOwner(QString()) + QStringLiteral("claveTareaCorrecta('")
        + SqlTexto(sistema) + QStringLiteral("','") + SqlTexto(Tarea) + QStringLiteral("','") + SqlTexto(textPassWord->Text())
        + QStringLiteral("') AS clave_correcta FROM DUAL");
    RecordsetPtr rs;
    CargarRecordset(rs, sql);
    bool aceptada = false;
    // Anything but a result row whose clave_correcta is 1 counts as a refusal, including a query
    // that returned no rows.
    if (rs->State() != 0 && rs->RecordCount() > 0) {
        rs->MoveFirst();
        aceptada = rs->Fields(QStringLiteral("clave_correcta")).Value().toInt() == 1;
    }
    if (aceptada) {
        clave_correcta = true;
        Hide();
        return;
    }
    // Example: a third wrong password makes iIntentos 3, and the form hides with no message 86.
    // After the first two tries the message shows and the focus returns to the box.
    ++iIntentos;
    if (iIntentos >= 3) {
        Hide();
        return;
    }
    MostrarMensajePorCodigo(86);
    textPassWord->setFocus();
}

void frmClaveTarea::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // The close box counts as a refusal: the window only hides, so its caller reads the answer.
    if (UnloadMode == FromControlMenu) {
        Cancel = 1;
        Hide();
    }
}

} // namespace zub
