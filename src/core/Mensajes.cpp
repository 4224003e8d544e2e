/*
 * Turns catalogue codes, plain texts and database errors into modal frmMsgBox boxes. Each box goes
 * through mostrarCaja, which creates it, lets the caller fill its public fields and call Cargar,
 * runs it modally and then unloads it. MostrarMensajePorCodigo reads one row of errores_vb, fills
 * the row's "@" placeholders and copies its button, icon, default, title, help and caption columns
 * into the box. ManejarErrorBaseDatos turns a native database number into a catalogue code through
 * TablaErroresOracle. The flag g_leyendoCatalogo is raised only around the catalogue read, so an
 * error reported during that read is shown plainly.
 */
#include "core/Mensajes.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Utilidades.h"
#include "dialogs/frmMsgBox.h"

#include <QPointer>

namespace zub {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Set while the catalogue of messages is being read: a failure of that read must not ask the
// catalogue again for the message of its own error.
bool g_leyendoCatalogo = false;

// Loads, shows modally and unloads one box whose variables the caller has set in `preparar`.
template <typename Preparar>
qint16 mostrarCaja(Preparar preparar)
{
    // A QPointer goes null if the box is destroyed while it is shown, so the cleanup below is
    // skipped instead of touching a deleted widget; the result is read before that cleanup.
    QPointer<frmMsgBox> caja = new frmMsgBox;
    preparar(*caja);
    const qint16 resultado = caja->MostrarModal();
    if (caja) {
        caja->LabelDetalle->setVisible(false);
        caja->Unload();
    }
    return resultado;
}

// Both helpers read column col of the first row only; a null column gives an empty text here and 0
// in numeroOCero.
QString textoOVacio(const RecordsetPtr &rs, int col)
{
    return rs->isNull(0, col) ? QString() : TextoDeValor(rs->value(0, col));
}

qint16 numeroOCero(const RecordsetPtr &rs, int col)
{
    return rs->isNull(0, col) ? qint16(0) : qint16(rs->value(0, col).toInt());
}

} // namespace

const QList<MapeoErrorOracle> &TablaErroresOracle()
{
    // Each entry maps a native database error number to a catalogue code and an optional parameter
    // text, and the list is built once on first use. ManejarErrorBaseDatos scans the whole list,
    // so a later entry with the same number would win.
    static const QList<MapeoErrorOracle> tabla = {
        {1, 1, {}},         {54, 59, {}},       {904, 5, {}},       {1400, -2, {}},
        {1438, -403, {}},   {2292, 3, {}},      {6550, -2000, {}},  {20101, 6, {}},
        {20103, 3, {}},     {20104, 130, {}},   {20105, 131, {}},   {20106, 132, {}},
        {20107, 133, {}},   {20108, 186, {}},   {20109, 212, {}},   {20110, 213, {}},
        {20111, 239, {}},   {20112, 313, {}},   {20113, 169, QStringLiteral("Módulo Horario")},
        {20114, 327, {}},   {20115, 328, {}},   {20116, 368, {}},   {20117, 369, {}},
        {20118, 370, {}},   {20121, 377, QStringLiteral("21")},
    };
    return tabla;
}

qint16 MostrarMensajePorCodigo(qint16 codigo, const QVariantList &parametros)
{
    // Refuses at once while the catalogue itself is being read, so a failure of that read cannot
    // lead to another read.
    if (g_leyendoCatalogo)
        return -1;
    // Abs() makes a negative code read the same row as its positive one; the sign only decides
    // whether the Detalle link is shown.
    const QString sql = QStringLiteral("SELECT mensaje, boton, tipo_ventana, boton_default, titulo, help, captions ")
        + QStringLiteral(" FROM ") + NombreConOwner(QStringLiteral("errores_vb"))
        + QStringLiteral(" WHERE codigo_error=Abs(") + QString::number(codigo) + QStringLiteral(")");
    RecordsetPtr rs;
    g_leyendoCatalogo = true;
    Cargar_Recordset(sql, rs);
    g_leyendoCatalogo = false;
    // A read that failed leaves the recordset closed, and then no box is shown.
    if (rs->State() != db::adStateOpen)
        return -1;
    if (rs->RecordCount() < 1) {
        MostrarMensajeSimple(QStringLiteral("El código de error :") + QString::number(codigo)
                                 + QStringLiteral(" no se encuentra cargado.") + kCrLf + QStringLiteral("Error en tabla ERRORES"),
                             QStringLiteral("ERROR"), 16);
        return -1;
    }

    QString texto = textoOVacio(rs, 0);
    // Each parameter replaces the first remaining "@". For example, "Falta @ en @" with ("A","B")
    // gives "Falta A en B"; a text with no "@" first gets CRLF plus one, so its single parameter
    // shows on a new line. Extra parameters stop the loop, and with too few the remaining "@" stay
    // in the text.
    if (!parametros.isEmpty()) {
        if (!texto.contains(QLatin1Char('@')))
            texto += kCrLf + QLatin1Char('@');
        for (const QVariant &p : parametros) {
            const qsizetype i = texto.indexOf(QLatin1Char('@'));
            if (i < 0)
                break;
            texto.replace(i, 1, p.isNull() || !p.isValid() ? QString() : TextoDeValor(p));
        }
    } else if (texto.contains(QLatin1Char('@'))) {
        MostrarMensajeSimple(QStringLiteral("Falta definir Parámetros.") + kCrLf + QStringLiteral("Ver el Mensaje: ") + kCrLf + texto,
                             QStringLiteral("ERROR"), 16);
        return -1;
    }

    // Column order of the SELECT: 0 mensaje, 1 boton, 2 tipo_ventana, 3 boton_default, 4 titulo, 5
    // help, 6 captions.
    const QString titulo = textoOVacio(rs, 4);
    const qint16 botones = numeroOCero(rs, 1);
    const qint16 defecto = numeroOCero(rs, 3);
    const qint16 icono = numeroOCero(rs, 2);
    const QString captions = textoOVacio(rs, 6);
    const QString ayuda = textoOVacio(rs, 5);
    // The fields are set before Cargar because Cargar builds buttons, icon, default and layout
    // from them and runs only once per box. The Detalle link is shown after Cargar because Cargar
    // hides it.
    return mostrarCaja([&](frmMsgBox &caja) {
        caja.Mensaje = texto;
        gsUltimoMensaje = texto;
        caja.titulo = titulo;
        caja.TipoBotones = botones;
        caja.DefaultBotones = defecto;
        caja.TipoMensaje = icono;
        caja.TextoBotones = captions;
        caja.Textohelp = ayuda;
        caja.Cargar();
        caja.LabelDetalle->setVisible(codigo < 0);
    });
}

qint16 MostrarMensajeSimple(const QString &mensaje, const QString &titulo, qint16 tipoMensaje)
{
    return mostrarCaja([&](frmMsgBox &caja) {
        caja.Mensaje = mensaje;
        gsUltimoMensaje = mensaje;
        caja.titulo = titulo;
        caja.TipoBotones = 0;
        caja.DefaultBotones = 0;
        caja.TipoMensaje = tipoMensaje;
        caja.Cargar();
        // Set after Cargar, which gives the single button its plain "Aceptar" caption; the "&"
        // adds the keyboard mnemonic.
        caja.CmdGenerico[2]->setText(QStringLiteral("&Aceptar"));
    });
}

qint16 MostrarAdvertencia(const QString &mensaje, const QString &titulo)
{
    return MostrarMensajeSimple(mensaje, titulo, 48);
}

void ManejarErrorBaseDatos(const ConexionPtr &conexion, std::optional<qint32> codigoError)
{
    ManejarErrorBaseDatos(ConexionODefecto(conexion), codigoError);
}

void ManejarErrorBaseDatos(db::Connection *conexion, std::optional<qint32> codigoError)
{
    // With no connection given, gcnPrincipal is used, and it may itself be null; only the branches
    // that need cn test it.
    db::Connection *cn = conexion ? conexion : gcnPrincipal.get();
    qint32 numero = 0;
    if (codigoError) {
        numero = *codigoError;
    } else {
        // With nothing to report, the function returns without showing anything and without
        // clearing.
        if (!cn || cn->Errors().isEmpty())
            return;
        numero = cn->Errors().Item(0).NativeError;
        glErrorOracle = numero;
    }

    // While the catalogue itself is being read, its failure is told plainly.
    const MapeoErrorOracle *mapeo = nullptr;
    // While the catalogue is being read the mapping is skipped, because a mapped message would be
    // refused there and show nothing; the number then reaches one of the plain boxes below.
    if (!g_leyendoCatalogo) {
        for (const MapeoErrorOracle &m : TablaErroresOracle()) {
            if (m.errorOracle == numero)
                mapeo = &m;
        }
    }
    if (mapeo) {
        // Example: 20113 shows message 169 with "Módulo Horario" as its one parameter. 1400 shows
        // message -2 with no parameter, so that box also offers the Detalle link.
        if (mapeo->parametro.isEmpty())
            MostrarMensajePorCodigo(mapeo->codigoMensaje);
        else
            MostrarMensajePorCodigo(mapeo->codigoMensaje, QVariantList{mapeo->parametro});
    } else if (!codigoError && cn) {
        const db::Error e = cn->Errors().Item(0);
        MostrarMensajeSimple(e.Description + QStringLiteral("\r Number: ") + QString::number(e.Number),
                             QStringLiteral("ERROR"), 16);
    } else {
        MostrarMensajeSimple(QStringLiteral("Error Interno: El error ") + QString::number(numero)
                                 + QStringLiteral(" no esta contemplado"),
                             QStringLiteral("ERROR"), 16);
    }
    // Clearing keeps the same error from being reported again by a later call on this connection.
    if (cn)
        cn->Errors().Clear();
}

void MostrarErrorConexion(db::Connection *conexion)
{
    if (!conexion || conexion->Errors().isEmpty())
        return;
    const db::Error e = conexion->Errors().Item(0);
    // 1017 gets a fixed text and 1033 and 1034 show nothing, yet every case clears the errors
    // below.
    if (e.NativeError == 1017) {
        MostrarMensajeSimple(QStringLiteral("El Nombre/Contraseña son Incorrectos"),
                             QStringLiteral("Error al Conectarse a la Base"), 16);
    } else if (e.NativeError != 1033 && e.NativeError != 1034) {
        MostrarMensajeSimple(e.Description + QStringLiteral("\r Number: ") + QString::number(e.Number)
                                 + QStringLiteral("\r\rContactarse con el Administrador del Sistema."),
                             QStringLiteral("ERROR"), 16);
    }
    conexion->Errors().Clear();
}

} // namespace zub
