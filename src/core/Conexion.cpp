/*
 * Opens and closes the database connections used by the application. ConectarBaseDeDatos derives
 * the database password from the application one and records user, password and connection text in
 * the session globals. It then opens a new connection, starts its transaction and applies the
 * session statements that EstablecerParametrosBase reads through gcnPrincipal. The derived
 * password is "R" + clave + clave reversed, and ExtraerClaveUsuario takes back the first half of
 * what follows the "R". CerrarSession and DeshacerTransaccion roll back, close and drop a
 * connection, while AbrirConexionVerificador opens one with its password used as given.
 */
#include "core/Conexion.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Logs.h"
#include "core/Mensajes.h"
#include "platform/sys/SystemNames.h"
#include "platform/ui/MousePointer.h"

#include <algorithm>
#include <cmath>

namespace zub {

namespace {

// The connection text names the ODBC provider and data source; usuario and clave are inserted
// exactly as they come, with nothing doubled or quoted.
QString textoConexion(const QString &usuario, const QString &clave)
{
    return QStringLiteral("Provider=MSDASQL;") + QStringLiteral(";DSN=") + QStringLiteral("Oracle")
        + QStringLiteral(";UID=") + usuario + QStringLiteral(";PWD=") + clave;
}

} // namespace

bool ConectarBaseDeDatos(ConexionPtr &conexion, const QString &usuario, const QString &clave, const QString &servidor)
{
    Q_UNUSED(servidor)
    const QString claveBase = ArmarClaveBaseDatos(clave);
    // The globals are set before the open is tried, so after a failed attempt they still hold this
    // user and the derived password.
    gsUsuario = usuario;
    gsClaveBase = claveBase;

    // The guard restores the pointer when it leaves scope, which covers each of the three return
    // paths below.
    ui::MousePointerGuard reloj(ui::PointerHourglass);
    gsConexionOdbc = textoConexion(usuario, claveBase);
    gsCadenaConexion = gsConexionOdbc;

    conexion = std::make_shared<db::Connection>();
    if (!conexion->Open(gsCadenaConexion)) {
        MostrarErrorConexion(conexion.get());
        return false;
    }
    // The transaction starts before the session statements run, so the rollback below can undo
    // whatever they changed.
    conexion->BeginTrans();
    if (!EstablecerParametrosBase(usuario, QStringLiteral("ZUB"), conexion)) {
        // A session without its settings is not used: nothing it did stays behind.
        conexion->RollbackTrans();
        conexion->Close();
        return false;
    }
    return true;
}

bool EstablecerParametrosBase(const QString &usuario, const QString &sistema, const ConexionPtr &conexion)
{
    const QString u = SqlTexto(usuario);
    const QString s = SqlTexto(sistema);
    const QStringList lecturas = {
        QStringLiteral("SELECT * FROM ParametrosBase WHERE habilitado='S' AND sistema='TODOS'"),
        QStringLiteral("SELECT * FROM ParametrosBase WHERE habilitado='S' AND sistema='") + s + QStringLiteral("'"),
        QStringLiteral("SELECT * FROM ParametrosBaseXUsuario WHERE habilitado='S' AND sistema='TODOS' AND usuario='") + u
            + QStringLiteral("'"),
        QStringLiteral("SELECT * FROM ParametrosBaseXUsuario WHERE habilitado='S' AND sistema='") + s
            + QStringLiteral("' AND usuario='") + u + QStringLiteral("'"),
    };
    for (const QString &lectura : lecturas) {
        RecordsetPtr rs;
        CargarRecordset(rs, lectura, QString(), gcnPrincipal);
        // A read that did not open ends the whole setup with false; CargarRecordset has already
        // reported its error.
        if (rs->State() != db::adStateOpen)
            return false;
        const int col = rs->fieldIndex(QStringLiteral("queryparametro"));
        for (int fila = 0; fila < rs->rowCount(); ++fila) {
            // A null queryparametro becomes an empty statement, which is still sent to
            // EjecutarSQL.
            const QString sentencia = rs->isNull(fila, col) ? QString() : rs->value(fila, col).toString();
            // The statement runs on the new connection, not on gcnPrincipal where it was read.
            if (!EjecutarSQL(sentencia, nullptr, std::nullopt, conexion)) {
                MostrarMensajeSimple(QStringLiteral("No se puede establecer los parametros de la base"), QStringLiteral("ERROR"), 16);
                return false;
            }
        }
    }
    return true;
}

QString ArmarClaveBaseDatos(const QString &clave)
{
    return QLatin1Char('R') + clave + InvertirTexto(clave);
}

QString ExtraerClaveUsuario(const QString &claveBase)
{
    const QString resto = claveBase.mid(1);
    // Halves round to the even number, as the rest of the family computes it.
    const qsizetype n = qsizetype(std::nearbyint(double(resto.size()) / 2.0));
    // Example: "Rabccba" leaves resto "abccba", n = 6 / 2 = 3, result "abc", which is the clave
    // that ArmarClaveBaseDatos turned into "Rabccba".
    return resto.left(n);
}

QString InvertirTexto(const QString &texto)
{
    QString r = texto;
    std::reverse(r.begin(), r.end());
    return r;
}

void CerrarSession(ConexionPtr &conexion)
{
    if (gbSeguimientoSql)
        GrabarSeguimiento(QStringLiteral("SEG"), QStringLiteral("CerrarSession"), QStringLiteral("Session.Rollback"));
    DeshacerTransaccion(conexion);
}

void DeshacerTransaccion(ConexionPtr &conexion)
{
    // An empty pointer is only reset, so a second call on the same variable does nothing more.
    if (conexion) {
        conexion->RollbackTrans();
        conexion->Close();
    }
    conexion.reset();
}

void AbrirConexionVerificador(const QString &usuario, const QString &clave, ConexionPtr &conexion)
{
    // Unlike ConectarBaseDeDatos, the pointer is set and restored by hand, the password is not
    // derived, and gsUsuario and gsConexionOdbc are left as they were.
    ui::setMousePointer(ui::PointerHourglass);
    gsCadenaConexion = textoConexion(usuario, clave);
    conexion = std::make_shared<db::Connection>();
    if (conexion->Open(gsCadenaConexion))
        conexion->BeginTrans();
    else
        MostrarErrorConexion(conexion.get());
    ui::setMousePointer(ui::PointerDefault);
}

void InicializarNombresEquipo()
{
    gsServidor = QStringLiteral("server_dunel");
    gsNombrePC = sys::workstationName();
}

QString GetUsuarioWindows()
{
    return sys::logonUserName();
}

} // namespace zub
