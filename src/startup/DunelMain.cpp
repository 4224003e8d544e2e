/*
 * Runs the program's start-up. Main takes a one-copy lock, splits the argument text into
 * gvArgumentos and opens three connections with the user's credentials. It then validates the
 * user, closes that user's stale audit rows, checks for a duplicate session, and finally loads and
 * shows frmInicio. Each refusal after the hourglass is set goes through terminarInicio so the
 * pointer is reset. The lock and the argument text are kept in function-local statics: the lock
 * lives until LiberarInstancia is called or the process ends.
 */
#include "startup/DunelMain.h"

#include "core/BusquedasCatalogo.h"
#include "core/Conexion.h"
#include "core/Configuracion.h"
#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Globales.h"
#include "core/Mensajes.h"
#include "platform/sys/SingleInstance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "startup/AuditoriaTareas.h"
#include "startup/Glob_ZUB.h"
#include "startup/SesionesUsuario.h"
#include "startup/frmInicio.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace zub {

namespace {

QString &textoArgumentos()
{
    static QString texto;
    return texto;
}

// Held for the whole run: while it lives, a second copy of the program finds it.
std::unique_ptr<sys::SingleInstance> &instancia()
{
    static std::unique_ptr<sys::SingleInstance> unica;
    return unica;
}

// Ends a refused start: the hourglass goes, the one-copy lock is released with the process.
bool terminarInicio()
{
    ui::setMousePointer(ui::PointerDefault);
    return false;
}

// Ends the start with the system box of a failure the administrator must look into.
bool terminarConError(const QString &motivo)
{
    terminarInicio();
    ui::MessageBox::show(motivo + QStringLiteral("\rContactarse con el Administrador del Sistema."), ui::MessageBox::Critical,
                         QStringLiteral("ERROR"));
    return false;
}

} // namespace

void setLineaDeComandos(const QString &texto)
{
    textoArgumentos() = texto;
}

QString lineaDeComandos()
{
    return textoArgumentos();
}

QStringList ParsearLineaDeComandos(int maxPalabras)
{
    return ParsearLineaDeComandos(lineaDeComandos(), maxPalabras);
}

QStringList ParsearLineaDeComandos(const QString &texto, int maxPalabras)
{
    // The list has maxPalabras + 1 slots, and element 0 stays empty so that words are numbered
    // from 1. Example: "juan  clave" with a maximum of 10 gives ["", "juan", "clave"].
    QStringList palabras(qMax(0, maxPalabras) + 1);
    int n = 0;
    bool enPalabra = false;
    for (const QChar c : texto) {
        if (c == u' ' || c == u'\t') {
            enPalabra = false;
            continue;
        }
        if (!enPalabra) {
            // Example: "a b c" with a maximum of 2 stops on reaching "c" and returns ["", "a",
            // "b"].
            if (n == maxPalabras)
                break;
            ++n;
            enPalabra = true;
        }
        palabras[n] += c;
    }
    return palabras.mid(0, n + 1);
}

bool ValidarUsuarioSistema(const QString &usuario, const QString &sistema)
{
    RecordsetPtr rs;
    Cargar_Recordset(QStringLiteral("SELECT estado_usuario,cod_usuario FROM ") + NombreConOwner(QStringLiteral("usuarios"))
                         + QStringLiteral(" WHERE usuario='") + SqlTexto(usuario) + QStringLiteral("'"),
                     rs, gcnPrincipal);
    // A failed query refuses the user without showing any message.
    if (!rs || rs->State() != db::adStateOpen)
        return false;
    if (rs->RecordCount() < 1) {
        MostrarMensajePorCodigo(123);
        return false;
    }
    rs->MoveFirst();
    // Only state "N" lets the user in.
    if (rs->Fields(QStringLiteral("estado_usuario")).Value().toString() != QLatin1String("N")) {
        MostrarMensajePorCodigo(122);
        return false;
    }
    // The user code is stored before the menu check, so it stays set even if that check refuses
    // the user.
    giCodUsuario = qint16(rs->Fields(QStringLiteral("cod_usuario")).Value().toInt());

    bool leido = false;
    // `leido` is false when the count could not be read; in that case the user is refused
    // silently.
    const QVariant cantidad = GetValorConsulta(QStringLiteral("SELECT COUNT(*) FROM ") + NombreConOwner(QStringLiteral("usuario_menu"))
                                                   + QStringLiteral(" WHERE usuario='") + SqlTexto(usuario)
                                                   + QStringLiteral("' AND sistema='") + SqlTexto(sistema) + QStringLiteral("'"),
                                               QVariant(0), gcnPrincipal, &leido);
    if (!leido)
        return false;
    if (cantidad.toLongLong() > 0) {
        // The type is looked up for the global gsUsuario, not for the `usuario` parameter.
        gsTipoUsuario = GetTipoUsuario(gsUsuario);
        return true;
    }
    MostrarMensajePorCodigo(124);
    return false;
}

bool ValidarIngresoUsuario(const QString &usuario)
{
    if (!CargarParametrosGenerales(usuario)) {
        MostrarMensajePorCodigo(37);
        return false;
    }
    return ValidarUsuarioSistema(usuario, QString::fromLatin1(kSistemaZub));
}

void LiberarInstancia()
{
    instancia().reset();
}

bool Main()
{
    gbEnDesarrollo = true;

    instancia() = std::make_unique<sys::SingleInstance>(QStringLiteral("ZUB"));
    if (instancia()->anotherIsRunning()) {
        // The lock is released before the message is shown, so this process does not keep holding
        // it.
        instancia().reset();
        ui::MessageBox::show(QStringLiteral("La aplicación está activa"), ui::MessageBox::Critical, QStringLiteral("Aviso"));
        return false;
    }

    // The hourglass stays until the main window is active.
    ui::setMousePointer(ui::PointerHourglass);
    giMinutosInactividad = 1;

    gvArgumentos = ParsearLineaDeComandos(10);
    InicializarNombresEquipo();

    // Element 0 is always empty, so a size of 5 means four words: the user, the password, the base
    // folder and the version.
    if (gvArgumentos.size() < 5) {
        const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        return terminarConError(QStringLiteral("Los argumentos de ") + programa + QStringLiteral(" son incorrectos"));
    }
    // The user name is upper-cased; the password is used exactly as given.
    const QString usuario = gvArgumentos.at(1).toUpper();
    const QString clave = gvArgumentos.at(2);
    gsCarpetaBase = gvArgumentos.at(3);
    gsVersion = gvArgumentos.at(4);
    gsUsuarioWindows = GetUsuarioWindows();

    // The first connection that fails stops the series.
    const bool conectado = ConectarBaseDeDatos(gcnPrincipal, usuario, clave, gsServidor)
        && ConectarBaseDeDatos(gcnAuditoria, usuario, clave, gsServidor)
        && ConectarBaseDeDatos(gcnAuxiliar, usuario, clave, gsServidor);
    if (!conectado)
        return terminarConError(QStringLiteral("No se puede realizar la conexión con el usuario: ") + usuario);

    if (!ValidarIngresoUsuario(usuario))
        return terminarInicio();

    CargarParametrosSeguimiento();
    // Open rows for this user and desktop account become 'A' before the duplicate-session check
    // runs.
    CerrarEntradasAuditoriaAbiertas(usuario, gsUsuarioWindows);

    if (VerificarSesionDuplicada(usuario))
        return terminarInicio();

    auto *ventana = new frmInicio;
    // If the window fails to load it is deleted and the start is refused.
    if (!ventana->Form_Load()) {
        delete ventana;
        return terminarInicio();
    }
    ventana->show();
    ventana->activateWindow();
    return true;
}

} // namespace zub
