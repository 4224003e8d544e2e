/*
 * Writes the program's log files and the SQL trace, and shows a task form's information box. Each
 * daily log is named by the server's weekday, so its name repeats every week. Before each record
 * is appended, a file of that name last written before today is deleted. The server's date is read
 * straight from gcnPrincipal rather than through the logged loaders. Every statement, message and
 * trace text passes through OcultarClaves first. Records are appended as UTF-8 lines, each ended
 * by CR LF.
 */
#include "core/Logs.h"

#include "core/Globales.h"
#include "core/Mensajes.h"
#include "platform/db/sql/dialect/AccountStatements.h"
#include "platform/ui/Form.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QRegularExpression>

namespace zub {

namespace {

// Joins the lines of the information box that MostrarInformacionForm builds.
const QString kCrLf = QStringLiteral("\r\n");

QString carpetaLogs()
{
    return gsCarpetaBase + QStringLiteral("LogsFiles/");
}

// The server's date for a log record, read without going through the logged loaders: a slow or
// failing date query would otherwise log itself again without end. When it cannot be read, the
// workstation's date stands in.
QDate fechaServidorSinLog()
{
    // The query is tried only on an open main connection; otherwise the workstation's date is
    // used.
    if (gcnPrincipal && gcnPrincipal->State() == db::adStateOpen) {
        const db::RecordsetPtr rs = gcnPrincipal->Execute(QStringLiteral("SELECT sysdate FROM dual"));
        if (rs && rs->RecordCount() > 0)
            return rs->value(0, 0).toDateTime().date();
        // Reached when the query gave no recordset or no row; the errors it left on the main
        // connection are cleared before falling back to the workstation's date.
        gcnPrincipal->Errors().Clear();
    }
    return QDate::currentDate();
}

QString diaSemana(const QDate &fecha)
{
    static const char *const dias[] = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
    // dayOfWeek counts Monday as 1 and Sunday as 7, so Monday gives index 0 ("Lu") and Sunday
    // gives index 6 ("Do").
    return QString::fromLatin1(dias[(fecha.dayOfWeek() - 1) % 7]);
}

QString fechaEstacion()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString horaEstacion()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Appends the lines (each ended by CR LF) to the file, creating its folder when missing.
bool agregar(const QString &path, const QStringList &lineas, bool reescribir = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // With reescribir the file is emptied first; otherwise records are added at its end. A file
    // that will not open gives false, and nothing is written.
    if (!f.open(reescribir ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append)))
        return false;
    QByteArray datos;
    for (const QString &l : lineas)
        datos += l.toUtf8() + "\r\n";
    // True only when every byte of the record was written.
    return f.write(datos) == datos.size();
}

QString nombreForm(const QObject *form)
{
    if (!form)
        return QString();
    // A ui::Form gives its Name; any other object gives its objectName.
    if (auto *f = qobject_cast<const ui::Form *>(form))
        return f->Name();
    return form->objectName();
}

// The last loaded form's name; empty when none is loaded.
QString ultimoForm()
{
    const QList<ui::Form *> forms = ui::Form::loadedForms();
    // The form taken is the last one in loadedForms' list.
    return forms.isEmpty() ? QString() : forms.last()->Name();
}

QString lineaPc()
{
    return gsNombrePC + QStringLiteral("  - Usuario Win    : ") + gsUsuarioWindows;
}

QString propiedad(const QObject *o, const char *nombre)
{
    return o ? o->property(nombre).toString() : QString();
}

// The statement that enables the program's role with its password, compared word for word.
bool esSentenciaRolZub(const QString &sql)
{
    // The statement is upper-cased before the match, so letter case does not matter, but the
    // blanks and the six-letter password must be exactly as written here.
    static const QRegularExpression re(QStringLiteral("^SET ROLE ROL_ZUB IDENTIFIED BY [A-Z]{6}$"));
    return re.match(sql.toUpper()).hasMatch();
}

} // namespace

// The session layer's masking runs first; then every occurrence of the derived password is
// replaced, with letter case counting.
QString OcultarClaves(const QString &texto)
{
    // Read as the session layer reads the statement, so every way of writing IDENTIFIED BY that
    // it runs is hidden too (no blank before a quoted password, a comment between the words).
    QString t = db::sql::maskSecrets(texto);
    // The derived password has at least "R" plus two characters of a real password.
    if (gsClaveBase.size() > 1)
        t.replace(gsClaveBase, QStringLiteral("********"));
    return t;
}

namespace {

QString rutaLog(const QString &sistema, const QString &carpeta, const QString &sufijo, const QString &dia)
{
    // For example, folder "Sql", weekday "Lu", sistema "ZUB" and suffix "Sql" give gsCarpetaBase +
    // "LogsFiles/Sql/LuZUBSql.log".
    return carpetaLogs() + carpeta + QLatin1Char('/') + dia + sistema + sufijo + QStringLiteral(".log");
}

void depurarAnterior(const QString &path, const QDate &hoy)
{
    const QFileInfo info(path);
    // A file already written today is kept. A file of the same weekday name from an earlier day is
    // last week's, so it is removed and the new record starts a fresh file.
    if (info.exists() && info.lastModified().date() < hoy)
        QFile::remove(path);
}

// Today's log of a kind, by the server's date read once for its name, its purge and its record;
// last week's file of the same weekday gives way first.
struct LogDelDia
{
    QString path;
    QDate fecha;
};

// The date is read once, so the file name, the purge and a record's "Time" line all use the same
// server day.
LogDelDia logDelDia(const QString &sistema, const QString &carpeta, const QString &sufijo)
{
    const QDate hoy = fechaServidorSinLog();
    LogDelDia log{rutaLog(sistema, carpeta, sufijo, diaSemana(hoy)), hoy};
    depurarAnterior(log.path, hoy);
    return log;
}

} // namespace

QString GetPathLog(const QString &sistema, const QString &carpeta, const QString &sufijo, bool conDia)
{
    // Without conDia the name has no weekday, and unlike logDelDia this function deletes nothing.
    return rutaLog(sistema, carpeta, sufijo, conDia ? diaSemana(fechaServidorSinLog()) : QString());
}

void DepurarLogSemanaAnterior(const QString &path)
{
    // The existence test comes first, so a missing file costs no server query.
    if (QFileInfo::exists(path))
        depurarAnterior(path, fechaServidorSinLog());
}

// For example, 7 gives "7s"; 120 gives "2m" with no seconds part; 125 gives 125/60 = 2 and 125%60
// = 5, so "2m5s".
QString FormatearDuracion(qint16 segundos)
{
    if (segundos < 60)
        return QString::number(segundos) + QLatin1Char('s');
    QString texto = QString::number(segundos / 60) + QLatin1Char('m');
    if (segundos % 60 != 0)
        texto += QString::number(segundos % 60) + QLatin1Char('s');
    return texto;
}

void GrabarLogSqlLento(const QString &sistema, const QString &sql, qint16 segundos)
{
    // The file's weekday comes from the server, but its "Realizado el" line uses the workstation's
    // date and hour.
    const LogDelDia log = logDelDia(sistema, QStringLiteral("Sql"), QStringLiteral("Sql"));
    QStringList l;
    l << QStringLiteral("Versión  : ") + gsVersion
      << QStringLiteral("Realizado el: ") + fechaEstacion() + QStringLiteral(" - ") + horaEstacion()
      << QStringLiteral("Usuario     : ") + gsUsuario
      << QStringLiteral("Tarea       : ") + gsIdTareaActual;
    const QString form = ultimoForm();
    if (!form.isEmpty())
        l << QStringLiteral("Form        : ") + form;
    l << QStringLiteral("PC          : ") + lineaPc()
      << QStringLiteral("SQL  :") + OcultarClaves(sql)
      << QStringLiteral("Tardó:") + FormatearDuracion(segundos)
      << QString();
    // A write failure is ignored, so logging never interrupts the slow statement's caller.
    agregar(log.path, l);
}

void GrabarLogErrorSql(const QString &sistema, const QString &sql, const QString &mensaje)
{
    // The role statement is dropped before anything else, so neither its file nor the server's
    // date is touched.
    if (esSentenciaRolZub(sql))
        return;
    const LogDelDia log = logDelDia(sistema, QStringLiteral("Errores Sql"), QStringLiteral("ErrSql"));
    QStringList l;
    l << QStringLiteral("Versión  : ") + gsVersion
      << QStringLiteral("Realizado: ") + fechaEstacion() + QStringLiteral(" - ") + horaEstacion()
      << QStringLiteral("Usuario  : ") + gsUsuario
      << QStringLiteral("Tarea    : ") + gsIdTareaActual;
    const QString form = ultimoForm();
    if (!form.isEmpty())
        l << QStringLiteral("Form     : ") + form;
    l << QStringLiteral("PC       : ") + lineaPc()
      << QStringLiteral("SQL      : ") + OcultarClaves(sql)
      << QStringLiteral("Mensaje  : ") + OcultarClaves(mensaje)
      << QString();
    agregar(log.path, l);
}

void GrabarLogSqlReporte(const QString &sistema, const QObject *form, const QObject *reporte)
{
    const LogDelDia log = logDelDia(sistema, QStringLiteral("Sql Rpt"), QStringLiteral("SqlRpt"));
    QStringList l;
    l << QStringLiteral("Versión  : ") + gsVersion
      << QStringLiteral("Title: ") + propiedad(reporte, "ReportTitle")
      << QStringLiteral("Form : ") + nombreForm(form)
      << QStringLiteral("Path : ") + propiedad(reporte, "ReportFileName")
      << QStringLiteral("Owner: ") + gsOwner
      << QStringLiteral("User : ") + gsUsuario + QStringLiteral(" en PC: ") + gsNombrePC
      << QStringLiteral("Tarea: ") + gsIdTareaActual
      << QStringLiteral("PC   : ") + lineaPc()
      << QStringLiteral("Time : ") + log.fecha.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + horaEstacion()
      << QStringLiteral("SQL  : ") + OcultarClaves(propiedad(reporte, "SQLQuery"))
      << QString();
    agregar(log.path, l);
}

void GrabarLogErrorReporte(const QString &sistema, const QObject *form, const QObject *reporte, const QString &textoError)
{
    const LogDelDia log = logDelDia(sistema, QStringLiteral("Errores Rpt"), QStringLiteral("ErrRpt"));
    QStringList l;
    l << QStringLiteral("Versión  : ") + gsVersion
      << QStringLiteral("Title: ") + propiedad(reporte, "ReportTitle")
      << QStringLiteral("Form : ") + nombreForm(form)
      << QStringLiteral("Path : ") + propiedad(reporte, "ReportFileName")
      << QStringLiteral("User : ") + gsUsuario
      << QStringLiteral("PC   : ") + lineaPc()
      << QStringLiteral("Time : ") + log.fecha.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + horaEstacion()
      << QStringLiteral("Error: [") + OcultarClaves(textoError)
      << QString();
    agregar(log.path, l);
}

bool GrabarLogPropiedadesForm(const QObject *form)
{
    const QString nombre = nombreForm(form);
    // The controller is the QObject held in the form's "cl" property; a missing form or property
    // leaves it null, and its lines come out empty.
    const QObject *cl = form ? form->property("cl").value<QObject *>() : nullptr;
    auto booleano = [form](const char *p) {
        // A null form prints "False" for every flag.
        return form && form->property(p).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    };
    QStringList l;
    l << QStringLiteral("Versión  : ") + gsVersion
      << QStringLiteral("Nombre Form : ") + nombre
      << QStringLiteral("Tarea       : ") + propiedad(cl, "ausNombreTarea")
      << QStringLiteral("Usuario     : ") + gsUsuario
      << QStringLiteral("PC          : ") + lineaPc()
      << QStringLiteral("Ejecutado el: ") + fechaEstacion() + QLatin1Char('-') + horaEstacion()
      << QStringLiteral("Propiedades del Formulario")
      << QStringLiteral("Versión Clase   [    2]: ") + propiedad(cl, "version")
      << QStringLiteral("KeyPreview      [True ]: ") + booleano("KeyPreview")
      << QStringLiteral("ClipControls    [True ]: ") + booleano("ClipControls")
      << QStringLiteral("Tipo de Borde   [    1]: ") + propiedad(form, "BorderStyle")
      << QStringLiteral("Muestra en Barra[False]: ") + booleano("ShowInTaskbar")
      << QStringLiteral("Movible         [True ]: ") + booleano("Moveable")
      << QString(50, QLatin1Char('-'))
      << QString();
    // The file is truncated on each call, so it only ever holds the latest snapshot of that form.
    // This is the one writer here whose result reaches the caller.
    return agregar(carpetaLogs() + QStringLiteral("Forms/ZUB") + nombre + QStringLiteral(".log"), l, true);
}

void GrabarSeguimiento(const QString &etiqueta, const QString &procedimiento, const QString &texto)
{
    QString forms;
    const QList<ui::Form *> cargados = ui::Form::loadedForms();
    // The previous and the last loaded forms are named, in that order. With fewer than two loaded,
    // the record has no form part.
    if (cargados.size() >= 2)
        forms = QStringLiteral(" Form: ") + cargados.at(cargados.size() - 2)->Name() + QLatin1Char('-')
            + cargados.last()->Name();
    // The running number advances even if the file cannot be written.
    ++glNroSeguimiento;
    const QString base = carpetaLogs() + QStringLiteral("Seguimiento/")
        + (gbSeguimientoPorUsuario ? gsUsuario + QLatin1Char('_') : QString()) + etiqueta
        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString oculto = OcultarClaves(texto);
    agregar(base + QStringLiteral(".log"),
            {QStringLiteral("ID: ") + QString::number(glNroSeguimiento) + forms,
             QStringLiteral("ZUB") + gsVersion + QLatin1Char(' ') + horaEstacion() + QLatin1Char('.') + procedimiento,
             QStringLiteral("PC:[") + gsNombrePC + QStringLiteral("]USRWIN:[") + gsUsuarioWindows
                 + QStringLiteral("]USR:[") + gsUsuario + QStringLiteral("]"),
             oculto, QString()});
    // The test uses the unmasked text, trimmed and upper-cased, so " select ..." also counts as a
    // query. The extended file gets the masked text followed by a "/" line.
    if (gbSeguimientoExtendido && !texto.trimmed().toUpper().startsWith(QLatin1String("SELECT")))
        agregar(base + QStringLiteral("_extendido.log"), {oculto, QStringLiteral("/")});
}

void MostrarInformacionForm(const QObject *form)
{
    QStringList l;
    l << QStringLiteral("Form    : ") + nombreForm(form) << QStringLiteral("Tarea   : ") + gsIdTareaActual;
    QObject *cl = form ? form->property("cl").value<QObject *>() : nullptr;
    if (cl) {
        QString clave;
        // The key is fetched only when the controller's meta-object declares
        // GetClavePrimariaRegistro(); otherwise it stays empty.
        if (cl->metaObject()->indexOfMethod("GetClavePrimariaRegistro()") >= 0)
            QMetaObject::invokeMethod(cl, "GetClavePrimariaRegistro", Q_RETURN_ARG(QString, clave));
        l << QStringLiteral("Tabla(F): ") + cl->property("pfsNomFisicoTabla").toString()
          << QStringLiteral("Tabla(V): ") + cl->property("pfsNomFisicoVista").toString()
          << QStringLiteral("Clase   : ") + cl->property("version").toString()
          << QStringLiteral("Clave   : ") + clave
          << QStringLiteral("Altas   : ") + cl->property("auCantAltas").toString()
          << QStringLiteral("Bajas   : ") + cl->property("auCantBajas").toString()
          << QStringLiteral("Modif.  : ") + cl->property("auCantModis").toString()
          << QStringLiteral("Impres. : ") + cl->property("auCantImpres").toString();
    }
    // The last report name follows the final line break, indented on its own line.
    const QString texto = l.join(kCrLf) + kCrLf + QStringLiteral("  Ultimo RPT : ") + gsUltimoReporte;
    MostrarMensajeSimple(texto, QStringLiteral("Información"), 16);
}

} // namespace zub
