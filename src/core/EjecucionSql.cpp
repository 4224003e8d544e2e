/*
 * Runs SQL on a connection, either the one given or the default from ConexionODefecto, and does
 * the same bookkeeping after each statement. That bookkeeping covers timing on a monotonic clock,
 * a slow-statement log above glTimeoutSql, error handling and the trace line. EjecutarSQL and
 * EjecutarSQLSTP share ejecutar and differ only in sending text or a stored-procedure command.
 * EjecutarSqlSTPOutPut builds a "{ call ... }" command from textual parameter descriptors and
 * copies the results back into the caller's list. CargarRecordset and Cargar_Recordset open
 * recordsets, and RegistroBloqueado tests a row lock with FOR UPDATE NOWAIT.
 */
#include "core/EjecucionSql.h"

#include "core/ConsultasSql.h"
#include "core/Logs.h"
#include "core/Mensajes.h"
#include "framework/Lista.h"
#include "platform/db/Command.h"
#include "platform/ui/MousePointer.h"

#include <QElapsedTimer>

namespace zub {

namespace {

const QString kSistema = QStringLiteral("ZUB");

// Whole seconds on a monotonic clock: the time of day jumps at midnight and with clock changes.
qint16 segundosDesde(const QElapsedTimer &reloj)
{
    const qint64 s = reloj.elapsed() / 1000;
    // Capped to fit qint16: a statement taking 40000 seconds is reported as 32767.
    return qint16(qMin<qint64>(s, 32767));
}

// What is left after a failed statement: shown (mapped message, log with it, trace prefix) or
// silent (number kept, errors cleared, log says so). `mostrarCartel` is the caller's variable.
void tratarFallo(db::Connection *cn, const QString &sentenciaLog, bool &mostrarCartel,
                 std::optional<qint32> errorEsperado, QString &prefijo)
{
    // Only the connection's first error is examined; without a connection the native number is 0.
    const qint32 nativo = cn ? cn->Errors().Item(0).NativeError : 0;
    // This applies only when the caller asked for silence and named an expected error: -1 keeps
    // any error silent, a matching number stays silent, and any other number turns the message
    // back on in the caller's variable. For example, expected 1 with native 1 stays silent, while
    // native 2 is shown.
    if (!mostrarCartel && errorEsperado.has_value())
        mostrarCartel = *errorEsperado != -1 && *errorEsperado != nativo;
    if (mostrarCartel) {
        ManejarErrorBaseDatos(cn);
        GrabarLogErrorSql(kSistema, sentenciaLog, gsUltimoMensaje);
        // The prefix carries the message into the trace line that cerrarEjecucion writes.
        prefijo = QStringLiteral(" ERROR:[") + gsUltimoMensaje + QStringLiteral("]");
    } else {
        // The silent path keeps the number for the caller and clears the connection's errors, so
        // later error handling does not pick them up.
        glErrorOracle = nativo;
        if (cn)
            cn->Errors().Clear();
        GrabarLogErrorSql(kSistema, sentenciaLog,
                          QString::number(glErrorOracle) + QStringLiteral(" .Error que no Muestra Cartel."));
    }
}

// What every executor leaves after the statement: the slow-statement log, the error prefix of
// the trace, and the trace itself.
void cerrarEjecucion(const QString &sSQL, qint16 segundos, const QString &prefijo, const QString &procedimiento)
{
    // The comparison is strict: a statement that takes exactly glTimeoutSql seconds is not logged.
    if (segundos > glTimeoutSql)
        GrabarLogSqlLento(kSistema, sSQL, segundos);
    // Overwritten on every call, so it is empty after a successful statement.
    gsPrefijoErrorSeguimiento = prefijo;
    if (gbSeguimientoSql)
        GrabarSeguimiento(QStringLiteral("SEG"), procedimiento, prefijo + sSQL);
}

// Opens the recordset on the connection, timed; a slow one is logged.
bool abrirMidiendo(db::Recordset &rs, db::Connection *cn, const QString &fuente)
{
    QElapsedTimer cronometro;
    cronometro.start();
    // Without a connection the open is not attempted and the result is false.
    const bool ok = cn && rs.Open(*cn);
    const qint16 segundos = segundosDesde(cronometro);
    if (segundos > glTimeoutSql)
        GrabarLogSqlLento(kSistema, fuente, segundos);
    return ok;
}

// The three executors share everything but how the statement is sent.
enum class Forma { Texto, Procedimiento };

bool ejecutar(Forma forma, const QString &sSQL, bool *mostrarCartel, std::optional<qint32> errorEsperado,
              const ConexionPtr &conexion, const char *nombreProcedimiento)
{
    ui::MousePointerGuard reloj(ui::PointerHourglass);
    bool mostrarLocal = true;
    // Without a caller variable, a local true is used: errors are shown by default, and the
    // silent-path decision stays inside this call.
    bool &mostrar = mostrarCartel ? *mostrarCartel : mostrarLocal;
    db::Connection *cn = ConexionODefecto(conexion);

    QString prefijo;
    QElapsedTimer cronometro;
    cronometro.start();
    bool ok = false;
    if (cn) {
        if (forma == Forma::Texto) {
            // An Execute that returns null counts as a failure.
            ok = cn->Execute(sSQL) != nullptr;
        } else {
            db::Command cmd(cn);
            cmd.CommandType = db::adCmdStoredProc;
            cmd.CommandText = sSQL;
            ok = cmd.Execute() != nullptr;
        }
    }
    const qint16 segundos = segundosDesde(cronometro);
    // For procedures the pointer is reset at once, and the guard restores it again on exit.
    if (forma == Forma::Procedimiento)
        ui::setMousePointer(ui::PointerDefault);

    if (ok) {
        glErrorOracle = 0;
    } else {
        // The detail text is set only for plain-text statements, and it is "Sin conexión" when
        // there is no connection.
        if (forma == Forma::Texto)
            gsDetalleErrorSql = cn ? cn->Errors().Item(0).Description : QStringLiteral("Sin conexión");
        tratarFallo(cn, sSQL, mostrar, errorEsperado, prefijo);
    }
    cerrarEjecucion(sSQL, segundos, prefijo, QString::fromLatin1(nombreProcedimiento));
    return ok;
}

// The defaults describe a 20-character varchar output parameter with no value; any item left empty
// in a descriptor keeps its default.
struct Descriptor
{
    int tipo = db::adVarChar;
    int direccion = db::adParamOutput;
    int largo = 20;
    QString valor;
};

// Reads one descriptor; an empty optional after showing the refusal.
std::optional<Descriptor> leerDescriptor(const QString &texto)
{
    Lista items;
    items.Init(texto, QStringLiteral(","));
    QStringList partes = items.GetArray().mid(0, items.Count);
    for (QString &p : partes)
        p = p.trimmed();
    Descriptor d;
    const QString titulo = QStringLiteral("Error Interno");
    // One item or none gives the default descriptor, not an error: "ADINTEGER" alone still yields
    // a varchar output of 20.
    if (partes.size() <= 1)
        return d;
    // Exactly two items are refused, since the size item is required once a direction is given.
    if (partes.size() == 2) {
        MostrarMensajeSimple(QStringLiteral("El string de los parametros debe contener 3 paramtros separados por ,(coma).EjecutarSqlSTPOutPut"),
                             titulo, 16);
        return std::nullopt;
    }
    const QString tipo = partes.at(0).toUpper();
    if (tipo == QLatin1String("ADVARCHAR"))
        d.tipo = db::adVarChar;
    else if (tipo == QLatin1String("ADINTEGER"))
        d.tipo = db::adInteger;
    else if (!tipo.isEmpty()) {
        MostrarMensajeSimple(QStringLiteral("Tipo de dato inválido o no definido. EjecutarSqlSTPOutPut"), titulo, 16);
        return std::nullopt;
    }
    const QString dir = partes.at(1).toUpper();
    if (dir == QLatin1String("ADPARAMINPUT"))
        d.direccion = db::adParamInput;
    else if (dir == QLatin1String("ADPARAMINPUTOUTPUT"))
        d.direccion = db::adParamInputOutput;
    else if (dir == QLatin1String("ADPARAMOUTPUT"))
        d.direccion = db::adParamOutput;
    else if (dir == QLatin1String("ADPARAMRETURNVALUE"))
        d.direccion = db::adParamReturnValue;
    else if (dir == QLatin1String("ADPARAMUNKNOWN"))
        d.direccion = db::adParamUnknown;
    else if (!dir.isEmpty()) {
        MostrarMensajeSimple(QStringLiteral("Tipo de direccion inválido o no definido. EjecutarSqlSTPOutPut"), titulo, 16);
        return std::nullopt;
    }
    if (!partes.at(2).isEmpty()) {
        bool numero = false;
        const double largo = partes.at(2).toDouble(&numero);
        if (!numero) {
            MostrarMensajeSimple(QStringLiteral("El tamaño debe ser numérico. EjecutarSqlSTPOutPut"), titulo, 16);
            return std::nullopt;
        }
        // The size is rounded, so "10.6" gives 11.
        d.largo = int(qRound(largo));
    }
    // A value is passed only with exactly four items, and only to what the procedure reads.
    if (partes.size() == 4
        && (d.direccion == db::adParamInput || d.direccion == db::adParamInputOutput))
        d.valor = partes.at(3);
    return d;
}

} // namespace

bool EjecutarSQL(const QString &sSQL, bool *mostrarCartel, std::optional<qint32> errorEsperado,
                 const ConexionPtr &conexion)
{
    return ejecutar(Forma::Texto, sSQL, mostrarCartel, errorEsperado, conexion, "EjecutarSQL");
}

bool EjecutarSQLSTP(const QString &sSQL, bool *mostrarCartel, std::optional<qint32> errorEsperado,
                    const ConexionPtr &conexion)
{
    return ejecutar(Forma::Procedimiento, sSQL, mostrarCartel, errorEsperado, conexion, "EjecutarSQLSTP");
}

bool EjecutarSqlSTPOutPut(const QString &sSQL, QStringList &parametros, bool *mostrarCartel,
                          std::optional<qint32> errorEsperado, const ConexionPtr &conexion)
{
    ui::MousePointerGuard reloj(ui::PointerHourglass);
    bool mostrarLocal = true;
    bool &mostrar = mostrarCartel ? *mostrarCartel : mostrarLocal;
    db::Connection *cn = ConexionODefecto(conexion);

    db::Command cmd(cn);
    cmd.CommandType = db::adCmdText;
    // The procedure text is wrapped in the ODBC call escape and sent as a plain-text command.
    cmd.CommandText = QStringLiteral("{ call ") + sSQL + QStringLiteral("}");
    for (int i = 0; i < parametros.size(); ++i) {
        // Descriptors are read in order; the first bad one returns false before anything is
        // executed, with no error bookkeeping or trace line.
        const std::optional<Descriptor> d = leerDescriptor(parametros.at(i));
        if (!d)
            return false;
        // Parameters are named result0, result1 and so on by position, and the read-back below
        // uses the same names.
        cmd.Append(db::Command::CreateParameter(QStringLiteral("result") + QString::number(i), d->tipo,
                                                d->direccion, d->largo, d->valor));
    }

    ui::setMousePointer(ui::PointerHourglass);
    QString prefijo;
    QElapsedTimer cronometro;
    cronometro.start();
    const bool ok = cn && cmd.Execute() != nullptr;
    const qint16 segundos = segundosDesde(cronometro);
    ui::setMousePointer(ui::PointerDefault);
    if (ok) {
        glErrorOracle = 0;
        for (int i = 0; i < parametros.size(); ++i) {
            const db::Parameter *p = cmd.Parameters(QStringLiteral("result") + QString::number(i));
            // Every entry of the caller's list is replaced, input ones included, and a null value
            // becomes "".
            parametros[i] = p && !p->Value.isNull() ? p->Value.toString() : QString();
        }
    } else {
        // Unlike ejecutar, this path leaves gsDetalleErrorSql unchanged.
        tratarFallo(cn, sSQL, mostrar, errorEsperado, prefijo);
    }
    cerrarEjecucion(sSQL, segundos, prefijo, QStringLiteral("EjecutarSQLSTPOutPut"));
    return ok;
}

QString ArmarFuenteConOrden(const QString &sSQL, const QString &orden, qint32 descendente)
{
    // The caller's order is ignored when the statement already has ORDER BY.
    if (orden.isEmpty() || TieneOrderBy(sSQL))
        return sSQL;
    const QString direccion = descendente == 0 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // An order shorter than five characters cannot end in its own direction: "a" gives " ORDER BY
    // a  ASC".
    if (orden.size() < 5)
        return sSQL + QStringLiteral(" ORDER BY ") + orden + QStringLiteral("  ") + direccion;
    QString fin = orden;
    while (fin.endsWith(QLatin1Char(' ')))
        fin.chop(1);
    // Example: "fecha desc " loses its trailing blank, right(4) is "desc", upper "DESC" matches,
    // and the order is used as given; "nombre" gives "MBRE", so the direction is appended.
    fin = fin.right(4).toUpper().trimmed();
    if (fin == QLatin1String("ASC") || fin == QLatin1String("DESC"))
        return sSQL + QStringLiteral(" ORDER BY ") + orden;
    return sSQL + QStringLiteral(" ORDER BY ") + orden + QStringLiteral("  ") + direccion;
}

void CargarRecordset(RecordsetPtr &rs, const QString &sSQL, const QString &orden, const ConexionPtr &conexion,
                     qint32 descendente)
{
    db::Connection *cn = ConexionODefecto(conexion);
    // rs is always a new recordset, even on failure, so callers test rs->State().
    rs = db::Recordset::create();
    const QString fuente = ArmarFuenteConOrden(sSQL, orden, descendente);
    rs->setSource(fuente);
    const bool ok = abrirMidiendo(*rs, cn, fuente);
    QString prefijo;
    if (!ok) {
        // A failed open is reported and logged, and the trace line carries the error prefix.
        ManejarErrorBaseDatos(cn);
        GrabarLogErrorSql(kSistema, fuente, gsUltimoMensaje);
        prefijo = QStringLiteral(" ERROR:[") + gsUltimoMensaje + QStringLiteral("]");
    }
    if (gbSeguimientoSql)
        GrabarSeguimiento(QStringLiteral("SEG"), QStringLiteral("CargarRecordset"), prefijo + fuente);
}

void Cargar_Recordset(const QString &sSQL, RecordsetPtr &rs, const ConexionPtr &conexion)
{
    db::Connection *cn = ConexionODefecto(conexion);
    rs = db::Recordset::create();
    rs->setSource(sSQL);
    // Unlike CargarRecordset, this adds no ORDER BY, writes no error log and puts no error prefix
    // on the trace.
    if (!abrirMidiendo(*rs, cn, sSQL))
        ManejarErrorBaseDatos(cn);
    if (gbSeguimientoSql)
        GrabarSeguimiento(QStringLiteral("SEG"), QStringLiteral("Cargar_Recordset"), sSQL);
}

bool RegistroBloqueado(const QString &tabla, const QString &columnas, const QString &condicion, bool mostrarMensaje,
                       const ConexionPtr &conexion)
{
    ui::MousePointerGuard reloj(ui::PointerHourglass);
    db::Connection *cn = ConexionODefecto(conexion);
    const QString sql = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" WHERE ") + condicion + QStringLiteral(" FOR UPDATE NOWAIT");
    bool bloqueado = false;
    // Any failure to lock the row, including having no connection, counts as locked.
    if (!cn || !cn->Execute(sql)) {
        bloqueado = true;
        // Native error 54 is cleared without a message; any other failure is shown. Both count as
        // locked.
        if (cn && cn->Errors().Item(0).NativeError == 54)
            cn->Errors().Clear();
        else
            ManejarErrorBaseDatos(cn);
    }
    if (mostrarMensaje && bloqueado)
        MostrarMensajePorCodigo(59);
    if (gbSeguimientoSql)
        GrabarSeguimiento(QStringLiteral("SEG"), QStringLiteral("RegistroBloqueado"), sql);
    return bloqueado;
}

} // namespace zub
