/*
 * Decides what a user may do in a task by comparing four numeric levels read from the database.
 * The task's required levels come from vis_tareas, and the user's come from the user's restriction
 * row for that task or, when there is none, from the users table. HabilitarBotonesSegunPermisos
 * builds on GetPermisosTarea to show or hide a form's buttons and pass the rights to its
 * controller. GetDatosAuditoriaTarea reads the task's description, audit letter and password flag.
 * PedirClaveTarea takes that flag and level to run the password dialog and audit a refusal.
 */
#include "startup/PermisosTarea.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Globales.h"
#include "core/Mensajes.h"
#include "menus/frmClaveTarea.h"
#include "platform/ui/ByName.h"
#include "platform/ui/ControlInfo.h"
#include "startup/AuditoriaTareas.h"

#include <QWidget>

namespace zub {

namespace {

// Four levels, either required by a task or held by a user; each starts at 0 and stays 0 when no
// row is read.
struct Niveles
{
    qint16 acceso = 0;
    qint16 alta = 0;
    qint16 baja = 0;
    qint16 modi = 0;
};

// Three outcomes, so a caller can tell a failed query, whose error was already shown, from one
// that found nothing.
enum class Lectura { Fallida, SinFilas, Leida };

// A query that failed has shown its own error; only one that ran and found nothing is "no row".
Lectura leerNiveles(const QString &sql, Niveles &niveles)
{
    RecordsetPtr rs;
    Cargar_Recordset(sql, rs, gcnPrincipal);
    // A null or closed recordset counts as a failed read.
    if (!rs || rs->State() != db::adStateOpen)
        return Lectura::Fallida;
    if (rs->RecordCount() < 1)
        return Lectura::SinFilas;
    // Only the first row is read; any further rows are ignored.
    rs->MoveFirst();
    // Each column goes through toInt and is narrowed to qint16, so a null column reads as level 0.
    niveles.acceso = qint16(rs->Fields(QStringLiteral("permiso_acceso")).Value().toInt());
    niveles.alta = qint16(rs->Fields(QStringLiteral("permiso_alta")).Value().toInt());
    niveles.baja = qint16(rs->Fields(QStringLiteral("permiso_baja")).Value().toInt());
    niveles.modi = qint16(rs->Fields(QStringLiteral("permiso_modi")).Value().toInt());
    return Lectura::Leida;
}

// The shared select list; each caller appends its own FROM and WHERE. The task query also selects
// descripcion, which leerNiveles does not read.
const QString kColumnasNiveles = QStringLiteral("SELECT permiso_acceso,permiso_alta,permiso_baja,permiso_modi");

} // namespace

void GetPermisosTarea(const QString &sistema, const QString &usuario, const QString &tarea, bool &acceso, bool &alta,
                      bool &baja, bool &modi)
{
    // All four start false, so every early return below grants nothing.
    acceso = alta = baja = modi = false;
    Niveles deTarea;
    const Lectura tareaLeida = leerNiveles(kColumnasNiveles + QStringLiteral(",descripcion FROM ")
                                               + NombreConOwner(QStringLiteral("vis_tareas")) + QStringLiteral(" WHERE sistema='")
                                               + SqlTexto(sistema) + QStringLiteral("' AND tarea='") + SqlTexto(tarea)
                                               + QStringLiteral("'"),
                                           deTarea);
    // Message 85 is shown only for a task the catalogue lacks; a failed query already showed its
    // own error.
    if (tareaLeida != Lectura::Leida) {
        if (tareaLeida == Lectura::SinFilas)
            MostrarMensajePorCodigo(85, tarea);
        return;
    }
    Niveles deUsuario;
    Lectura usuarioLeido = leerNiveles(kColumnasNiveles + QStringLiteral(" FROM ")
                                           + NombreConOwner(QStringLiteral("restricciones_usuario"))
                                           + QStringLiteral(" WHERE sistema='") + SqlTexto(sistema) + QStringLiteral("' AND tarea='")
                                           + SqlTexto(tarea) + QStringLiteral("' AND usuario='") + SqlTexto(usuario)
                                           + QStringLiteral("'"),
                                       deUsuario);
    // The users table is read only on SinFilas. A failed restriction query does not fall back to
    // it and ends with nothing granted.
    if (usuarioLeido == Lectura::SinFilas)
        usuarioLeido = leerNiveles(kColumnasNiveles + QStringLiteral(" FROM ") + NombreConOwner(QStringLiteral("usuarios"))
                                       + QStringLiteral(" WHERE usuario='") + SqlTexto(usuario) + QStringLiteral("'"),
                                   deUsuario);
    // A user without a row has no level at all, and levels that could not be read grant nothing.
    if (usuarioLeido != Lectura::Leida)
        return;
    // For example, a task requiring alta 2 and a user holding alta 1 give alta false; equal levels
    // grant the right.
    acceso = deUsuario.acceso >= deTarea.acceso;
    alta = deUsuario.alta >= deTarea.alta;
    baja = deUsuario.baja >= deTarea.baja;
    modi = deUsuario.modi >= deTarea.modi;
}

bool HabilitarBotonesSegunPermisos(QObject *frm, const QString &usuario, const QString &sistema, const QString &tarea)
{
    bool acceso = false, alta = false, baja = false, modi = false;
    GetPermisosTarea(sistema, usuario, tarea, acceso, alta, baja, modi);
    // Without access the form is left untouched.
    if (!acceso)
        return false;
    // With no form the rights are known and there is nothing to adjust.
    if (!frm)
        return true;
    // A control that is missing or is not a widget is skipped silently.
    const auto mostrar = [frm](const char *nombre, bool visible) {
        if (auto *boton = qobject_cast<QWidget *>(ui::findControl(frm, QString::fromLatin1(nombre))))
            boton->setVisible(visible);
    };
    mostrar("CmdAgregar", alta);
    mostrar("CmdModificar", modi);
    mostrar("CmdBorrar", baja);
    // A form with no "cl" property, or whose value is not a QObject, gets only the button changes.
    if (const auto controlador = ui::propertyByName(frm, QStringLiteral("cl"))) {
        if (auto *cl = controlador->value<QObject *>()) {
            ui::setPropertyByName(cl, QStringLiteral("acbPermisoAlta"), alta);
            ui::setPropertyByName(cl, QStringLiteral("acbPermisoModi"), modi);
            ui::setPropertyByName(cl, QStringLiteral("acbPermisoBaja"), baja);
        }
    }
    return true;
}

void GetDatosAuditoriaTarea(const QString &sistema, const QString &tarea, bool &hayClave, QString &descripcion,
                            qint32 &nivelAuditoria, bool &existe)
{
    RecordsetPtr rs;
    Cargar_Recordset(QStringLiteral("SELECT descripcion,tipo_auditoria FROM ") + NombreConOwner(QStringLiteral("vis_tareas"))
                         + QStringLiteral(" WHERE sistema='") + SqlTexto(sistema) + QStringLiteral("' AND tarea='")
                         + SqlTexto(tarea) + QStringLiteral("'"),
                     rs, gcnPrincipal);
    // With existe false, hayClave, descripcion and nivelAuditoria keep whatever the caller had.
    if (!rs || rs->State() != db::adStateOpen || rs->RecordCount() < 1) {
        existe = false;
        return;
    }
    existe = true;
    rs->MoveFirst();
    descripcion = rs->Fields(QStringLiteral("descripcion")).Value().toString();
    const QVariant tipo = rs->Fields(QStringLiteral("tipo_auditoria")).Value();
    // A null or invalid column becomes an empty letter, which maps to level 0.
    const QString letra = (tipo.isValid() && !tipo.isNull()) ? tipo.toString() : QString();
    if (letra.isEmpty() || letra == QLatin1String("N"))
        nivelAuditoria = 0;
    else if (letra == QLatin1String("D"))
        nivelAuditoria = 1;
    else if (letra == QLatin1String("S"))
        nivelAuditoria = 2;

    RecordsetPtr clave;
    // Asks the database function hayClaveTarea through DUAL; a value of 1 means the task has a
    // password.
    Cargar_Recordset(QStringLiteral("SELECT ") + NombreConOwner(QString()) + QStringLiteral("hayClaveTarea('") + SqlTexto(sistema)
                         + QStringLiteral("','") + SqlTexto(tarea) + QStringLiteral("') AS hayClave FROM DUAL"),
                     clave, gcnPrincipal);
    // A check that failed (its error was shown) cannot tell that the task is free: the prompt is
    // asked for and the database decides, so a protected task never opens without its password.
    if (!clave || clave->State() != db::adStateOpen) {
        hayClave = true;
        return;
    }
    // A query that ran but returned no row means no password.
    if (clave->RecordCount() < 1) {
        hayClave = false;
        return;
    }
    clave->MoveFirst();
    // Any value other than 1 means no password.
    hayClave = clave->Fields(QStringLiteral("hayClave")).Value().toInt() == 1;
}

bool PedirClaveTarea(bool hayClave, const QString &sistema, const QString &tarea, qint32 nivelAuditoria,
                     const QString &idEntrada, const QString &titulo)
{
    if (!hayClave)
        return true;
    // sistema and Tarea are set before exec so the dialog checks the password of this task.
    auto *dialogo = ui::Form::instance<frmClaveTarea>();
    dialogo->sistema = sistema;
    dialogo->Tarea = tarea;
    dialogo->setCaption(titulo);
    dialogo->exec();
    // The result is taken before Unload.
    const bool correcta = dialogo->clave_correcta;
    // A wrong or cancelled password writes the refusal 'R' with zero counts to the run's audit
    // row, except at level 2.
    if (!correcta && nivelAuditoria != 2)
        RegistrarSalidaAuditoria(idEntrada, 0, 0, 0, 0, QStringLiteral("R"));
    dialogo->Unload();
    return correcta;
}

} // namespace zub
