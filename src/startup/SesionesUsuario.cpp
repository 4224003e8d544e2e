/*
 * Checks at start-up whether the user already has other database sessions. The program's own
 * client process number is found through its server session id in vis_conecciones and excluded
 * from a query of the user's sessions. A session on another workstation refuses the start.
 * Sessions on this workstation can be ended once the user agrees, through a separate verifier
 * connection that enables a role and kills each by sid and serial, and then the check runs again.
 * The remaining functions build the exclusion condition and the message text, and tell whether a
 * user has any session.
 */
#include "startup/SesionesUsuario.h"

#include "core/Conexion.h"
#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Mensajes.h"
#include "core/Utilidades.h"

namespace zub {

namespace {

// Carriage return used to break lines in message texts.
const QString kCr = QStringLiteral("\r");

// condicion is appended after AND as it stands, so it must be a complete condition such as
// CondicionExcluirSesionPropia returns.
QString consultaOtrasSesiones(const QString &usuario, const QString &condicion)
{
    return QStringLiteral("SELECT usuario_so,terminal,programa FROM vis_conecciones WHERE nombre_usuario='") + SqlTexto(usuario)
        + QStringLiteral("' AND ") + condicion;
}

// Message 208 describes only the first row.
void mostrarSesionConectada(const QString &usuario, const RecordsetPtr &rs)
{
    rs->MoveFirst();
    MostrarMensajePorCodigo(208, TextoSesionConectada(usuario, rs->Fields(QStringLiteral("usuario_so")).Value(),
                                                      rs->Fields(QStringLiteral("terminal")).Value(),
                                                      rs->Fields(QStringLiteral("programa")).Value()));
}

bool esNulo(const QVariant &valor)
{
    return !valor.isValid() || valor.isNull();
}

} // namespace

// For example, "1234" is one item and gives nro_proceso <> '1234'. "1234:5678" has two items and
// gives not nro_proceso like '1234:%', which leaves out every thread of process 1234.
QString CondicionExcluirSesionPropia(const QString &proceso)
{
    QString lista = proceso;
    if (CantidadItemsLista(lista, QStringLiteral(":")) == 1)
        return QStringLiteral(" nro_proceso <> '") + SqlTexto(proceso) + QStringLiteral("'");
    return QStringLiteral(" not nro_proceso like '") + SqlTexto(GetItemLista(proceso, QStringLiteral(":"), 1))
        + QStringLiteral(":%'");
}

QString TextoSesionConectada(const QString &usuario, const QVariant &usuarioSo, const QVariant &terminal,
                             const QVariant &programa)
{
    // A value the view does not know leaves its part of the text out.
    QString texto = usuario + QStringLiteral(" se encuentra conectado:") + kCr;
    // The Windows user and terminal appear only when both are known.
    if (!esNulo(usuarioSo) && !esNulo(terminal))
        texto += QStringLiteral("     Usuario Windows [") + usuarioSo.toString() + QStringLiteral("].") + kCr
            + QStringLiteral("     Terminal [") + terminal.toString();
    texto += QStringLiteral("].") + kCr;
    if (!esNulo(programa))
        texto += QStringLiteral("     Programa [") + programa.toString();
    texto += QStringLiteral("].");
    return texto;
}

bool VerificarSesionDuplicada(const QString &usuario)
{
    bool leido = false;
    // Server session id of the main connection; leido is false when the query could not be read.
    const QVariant sesion = GetValorConsulta(QStringLiteral("SELECT USERENV('SESSIONID') FROM DUAL"), QVariant(), gcnPrincipal, &leido);
    QString proceso;
    if (leido && !esNulo(sesion)) {
        // MAX picks a single process when the view lists several rows for this session.
        const QVariant valor = GetValorConsulta(QStringLiteral("SELECT MAX(nro_proceso) FROM vis_conecciones WHERE nro_session=")
                                                    + TextoDeValor(sesion),
                                                QVariant(), gcnPrincipal, &leido);
        if (leido && !esNulo(valor))
            proceso = valor.toString().trimmed();
    }
    if (proceso.isEmpty()) {
        // Without the program's own session the other sessions cannot be told from it, and
        // offering to end them could end this one.
        MostrarMensajeSimple(QStringLiteral("No se pudo identificar la sesión de este programa en la base de datos, "
                                            "por lo que no se puede verificar si el usuario ")
                                 + usuario + QStringLiteral(" tiene otras sesiones abiertas.") + kCr
                                 + QStringLiteral("Contactarse con el Administrador del Sistema."),
                             QStringLiteral("Seguridad"), 16);
        // True refuses the start.
        return true;
    }
    const QString condicion = CondicionExcluirSesionPropia(proceso);

    RecordsetPtr otras;
    CargarRecordset(otras, consultaOtrasSesiones(usuario, condicion), QString(), gcnPrincipal);
    if (!otras || otras->State() != db::adStateOpen)
        return true; // the view could not be read: its error was shown; nothing was checked
    // No other session was found, so the start goes ahead.
    if (otras->RecordCount() < 1)
        return false;

    otras->MoveFirst();
    const QVariant terminal = otras->Fields(QStringLiteral("terminal")).Value();
    // Only the first other session's terminal decides. An unknown terminal or another workstation
    // refuses with message 208 and offers no ending.
    if (esNulo(terminal) || terminal.toString() != gsNombrePC) {
        mostrarSesionConectada(usuario, otras);
        return true;
    }

    // The user's other sessions on this workstation, with the sid and serial that
    // TerminarSesionesUsuario needs to end them.
    RecordsetPtr locales;
    CargarRecordset(locales,
                    QStringLiteral("SELECT programa,sid,serial FROM vis_conecciones WHERE nombre_usuario='") + SqlTexto(usuario)
                        + QStringLiteral("' AND ") + QStringLiteral(" terminal = '") + SqlTexto(gsNombrePC)
                        + QStringLiteral("' AND ") + condicion,
                    QString(), gcnPrincipal);
    if (!locales || locales->State() != db::adStateOpen)
        return true;
    QString programas;
    for (locales->MoveFirst(); !locales->Eof(); locales->MoveNext())
        programas += kCr + QStringLiteral("     Programa [") + TextoDeValor(locales->Fields(QStringLiteral("programa")).Value())
            + QStringLiteral("]");

    // Only answers 6 and 1 let the sessions be ended; any other answer keeps the start refused.
    const qint16 respuesta = MostrarMensajePorCodigo(585, usuario, programas);
    if (respuesta != 6 && respuesta != 1)
        return true;
    TerminarSesionesUsuario(locales, usuario);

    // Checks again for sessions anywhere. Any still listed, whether on another workstation or not
    // ended, refuses the start.
    CargarRecordset(otras, consultaOtrasSesiones(usuario, condicion), QString(), gcnPrincipal);
    if (!otras || otras->State() != db::adStateOpen)
        return true;
    if (otras->RecordCount() > 0) {
        mostrarSesionConectada(usuario, otras);
        return true;
    }
    return false;
}

bool TerminarSesionesUsuario(const RecordsetPtr &rs, const QString &usuario)
{
    Q_UNUSED(usuario)
    ConexionPtr verificador;
    // The verifier account gets its own connection; if it does not open, nothing is ended.
    AbrirConexionVerificador(QString::fromLatin1(kCuentaVerificador), QStringLiteral("dompelut"), verificador);
    if (!verificador || verificador->State() != db::adStateOpen)
        return false;
    // Once the verifier connection is open, every exit passes it to DeshacerTransaccion.
    if (!rs || rs->State() != db::adStateOpen) {
        DeshacerTransaccion(verificador);
        return false;
    }
    rs->MoveFirst();
    // The role is enabled on the verifier connection before any kill statement runs on it.
    EjecutarSQL(QStringLiteral("SET ROLE ALTERAR_SISTEMA IDENTIFIED BY pumkor"), true, std::nullopt, verificador);
    for (; !rs->Eof(); rs->MoveNext()) {
        // Oracle's kill statement takes 'sid,serial', for example '123,4567'.
        const QString sesion = TextoDeValor(rs->Fields(QStringLiteral("sid")).Value()) + QStringLiteral(",")
            + TextoDeValor(rs->Fields(QStringLiteral("serial")).Value());
        EjecutarSQL(QStringLiteral("ALTER SYSTEM kill SESSION '") + SqlTexto(sesion) + QStringLiteral("'"), true, std::nullopt,
                    verificador);
    }
    DeshacerTransaccion(verificador);
    return false;
}

bool GetCantidadSesionesUsuario(const QString &usuario)
{
    // Counts every session of the user, the caller's own included; 0 is the default when nothing
    // is read.
    const QVariant cantidad = GetValorConsulta(QStringLiteral("SELECT COUNT(*) FROM vis_conecciones WHERE nombre_usuario='")
                                                   + SqlTexto(usuario) + QStringLiteral("'"),
                                               QVariant(0), gcnPrincipal);
    return cantidad.toLongLong() > 0;
}

} // namespace zub
