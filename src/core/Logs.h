#pragma once

// Log files under gsCarpetaBase + "LogsFiles/" and the SQL trace. Writing a record never fails the
// work being logged: a folder that is missing is created, and a file that cannot be written is
// skipped. Passwords never reach a record (OcultarClaves).

#include <QString>

class QObject;

namespace zub {

// gsCarpetaBase + "LogsFiles/" + carpeta + "/" + (server weekday "Lu".."Do" when conDia) +
// sistema + sufijo + ".log". Reads the server's date each call (without logging that query).
QString GetPathLog(const QString &sistema, const QString &carpeta, const QString &sufijo, bool conDia);
// Deletes the file when it was last written before the server's current date.
void DepurarLogSemanaAnterior(const QString &path);
// "7s", "2m", "2m5s".
QString FormatearDuracion(qint16 segundos);

// Slow statement ("Sql", suffix "Sql"), weekly file.
void GrabarLogSqlLento(const QString &sistema, const QString &sql, qint16 segundos);
// Failed statement ("Errores Sql", suffix "ErrSql"), weekly file. The statement that enables the
// role ROL_ZUB with its password is never written.
void GrabarLogErrorSql(const QString &sistema, const QString &sql, const QString &mensaje);
// Report logs ("Sql Rpt" / "Errores Rpt"). The report control is read through its properties
// ReportTitle, ReportFileName and SQLQuery; the form through its objectName (or Name).
void GrabarLogSqlReporte(const QString &sistema, const QObject *form, const QObject *reporte);
void GrabarLogErrorReporte(const QString &sistema, const QObject *form, const QObject *reporte,
                           const QString &textoError);
// "Forms/ZUB<form>.log", rewritten: the form's KeyPreview, ClipControls, BorderStyle,
// ShowInTaskbar and Moveable, and its controller (property "cl": ausNombreTarea, version).
// False when the file could not be written.
bool GrabarLogPropiedadesForm(const QObject *form);

// One trace record in "Seguimiento/[user_]<etiqueta>YYYYMMDD.log" (and, with the extended trace,
// every text that is not a query in the "_extendido.log" twin). Callers test gbSeguimientoSql.
void GrabarSeguimiento(const QString &etiqueta, const QString &procedimiento, const QString &texto);

// Shows the information box of a task form (form, task, tables, class, key, counters, last report).
void MostrarInformacionForm(const QObject *form);

// The text with every password hidden: what follows IDENTIFIED BY, and the session's derived
// password wherever it appears.
QString OcultarClaves(const QString &texto);

} // namespace zub
