/*
 * Checks the log files written for forms and reports, and the information box of a task form, all
 * without a database connection. frmPrueba is a bare Form whose object name is what the logs
 * print. A form's controller is an object stored in its dynamic property "cl", and its properties
 * supply the task, version and counters. leer reads a log back as UTF-8, or gives empty if the
 * file cannot be opened, and diaDeHoy gives the two-letter weekday prefix of the daily report
 * logs.
 */
#include "CoreFixture.h"

#include "core/Logs.h"
#include "platform/ui/Form.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {

class frmPrueba final : public ui::Form
{
    Q_OBJECT
public:
    frmPrueba() { setObjectName(QStringLiteral("frmPrueba")); }
};

QString leer(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString diaDeHoy()
{
    // Monday comes first to match QDate::dayOfWeek, which runs from 1 to 7, hence the index
    // dayOfWeek - 1.
    static const QStringList dias = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
    return dias.at(QDate::currentDate().dayOfWeek() - 1);
}

} // namespace

// The logs of forms and reports and the information box of a task form. Without a database
// connection the logs take the workstation's date.
class tst_logs final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formPropertiesLogIsRewritten()
    {
        Sesion s(false);
        frmPrueba form;
        // Border style 3 differs from the bracketed reference value 1, so the log line shows both
        // values.
        form.setBorderStyle(3);
        form.setKeyPreview(true);
        QObject controlador;
        controlador.setProperty("ausNombreTarea", QStringLiteral("USUARIOS"));
        controlador.setProperty("version", 2);
        form.setProperty("cl", QVariant::fromValue<QObject *>(&controlador));
        QVERIFY(GrabarLogPropiedadesForm(&form));
        // Written twice, yet the file holds only one set of lines, because each call rewrites it
        // instead of appending.
        QVERIFY(GrabarLogPropiedadesForm(&form));
        const QStringList lineas = leer(gsCarpetaBase + QStringLiteral("LogsFiles/Forms/ZUBfrmPrueba.log")).split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.size(), 16);
        QCOMPARE(lineas.at(0), QStringLiteral("Versión  : V.1.0.0"));
        QCOMPARE(lineas.at(1), QStringLiteral("Nombre Form : frmPrueba"));
        QCOMPARE(lineas.at(2), QStringLiteral("Tarea       : USUARIOS"));
        QCOMPARE(lineas.at(6), QStringLiteral("Propiedades del Formulario"));
        // Each property line pads a bracketed reference value to a fixed width and then shows the
        // form's actual value.
        QCOMPARE(lineas.at(7), QStringLiteral("Versión Clase   [    2]: 2"));
        QCOMPARE(lineas.at(8), QStringLiteral("KeyPreview      [True ]: True"));
        QCOMPARE(lineas.at(10), QStringLiteral("Tipo de Borde   [    1]: 3"));
        QCOMPARE(lineas.at(11), QStringLiteral("Muestra en Barra[False]: True"));
        QCOMPARE(lineas.at(13), QString(50, QLatin1Char('-')));
    }

    void reportLogs()
    {
        Sesion s(false);
        // Set by hand because no connection fills them here.
        gsOwner = QStringLiteral("OWNER_DUNEL");
        gsUsuario = QStringLiteral("ADMIN");
        frmPrueba form;
        QObject reporte;
        reporte.setProperty("ReportTitle", QStringLiteral("Usuarios"));
        reporte.setProperty("ReportFileName", QStringLiteral("/base/ZUB/Reportes/Formato60/ZUBUsuarios.rpt"));
        reporte.setProperty("SQLQuery", QStringLiteral("SELECT * FROM OWNER_DUNEL.usuarios"));
        GrabarLogSqlReporte(QStringLiteral("ZUB"), &form, &reporte);
        // The file name is the weekday prefix, the system and SqlRpt.log, under "Sql Rpt".
        const QStringList sql = leer(gsCarpetaBase + QStringLiteral("LogsFiles/Sql Rpt/") + diaDeHoy() + QStringLiteral("ZUBSqlRpt.log"))
                                    .split(QStringLiteral("\r\n"));
        QCOMPARE(sql.at(1), QStringLiteral("Title: Usuarios"));
        QCOMPARE(sql.at(2), QStringLiteral("Form : frmPrueba"));
        QCOMPARE(sql.at(3), QStringLiteral("Path : /base/ZUB/Reportes/Formato60/ZUBUsuarios.rpt"));
        QCOMPARE(sql.at(4), QStringLiteral("Owner: OWNER_DUNEL"));
        QCOMPARE(sql.at(5), QStringLiteral("User : ADMIN en PC: PC-PRUEBA"));
        // Only the date is compared because the time varies.
        QVERIFY(sql.at(8).startsWith(QStringLiteral("Time : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy "))));
        QCOMPARE(sql.at(9), QStringLiteral("SQL  : SELECT * FROM OWNER_DUNEL.usuarios"));
        QCOMPARE(sql.at(10), QString());

        // The text has no leading '[', and the log shows it with one, "[20515]...".
        GrabarLogErrorReporte(QStringLiteral("ZUB"), &form, &reporte, QStringLiteral("20515][CRPE]No se encontró el archivo"));
        const QStringList err = leer(gsCarpetaBase + QStringLiteral("LogsFiles/Errores Rpt/") + diaDeHoy() + QStringLiteral("ZUBErrRpt.log"))
                                    .split(QStringLiteral("\r\n"));
        // Unlike the SQL log, the error log's user line has no PC part.
        QCOMPARE(err.at(4), QStringLiteral("User : ADMIN"));
        QCOMPARE(err.at(7), QStringLiteral("Error: [20515][CRPE]No se encontró el archivo"));
    }

    void informationBox()
    {
        Sesion s(false);
        gsIdTareaActual = QStringLiteral("USUARIOS");
        gsUltimoReporte = QStringLiteral("ZUBUsuarios.rpt");
        frmPrueba sinControlador;
        frmMsgBox::setNextAnswer(1);
        // Without a controller the box lists only the form, the task from gsIdTareaActual and the
        // last report.
        MostrarInformacionForm(&sinControlador);
        QCOMPARE(frmMsgBox::mostrados().last().mensaje,
                 QStringLiteral("Form    : frmPrueba\r\nTarea   : USUARIOS\r\n  Ultimo RPT : ZUBUsuarios.rpt"));
        QCOMPARE(frmMsgBox::mostrados().last().titulo, QStringLiteral("Información"));

        frmPrueba conControlador;
        QObject controlador;
        // Each property holds the last two characters of its own name, so pfsNomFisicoTabla gives
        // "la" and auCantImpres gives "es", and each line can be traced back.
        for (const char *p : {"pfsNomFisicoTabla", "pfsNomFisicoVista", "version", "auCantAltas", "auCantBajas", "auCantModis", "auCantImpres"})
            controlador.setProperty(p, QString::fromLatin1(p).right(2));
        conControlador.setProperty("cl", QVariant::fromValue<QObject *>(&controlador));
        frmMsgBox::setNextAnswer(1);
        MostrarInformacionForm(&conControlador);
        const QStringList lineas = frmMsgBox::mostrados().last().mensaje.split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.size(), 11);
        QCOMPARE(lineas.at(2), QStringLiteral("Tabla(F): la"));
        QCOMPARE(lineas.at(9), QStringLiteral("Impres. : es"));
        // Cleared so that the last report does not carry over into later tests.
        gsUltimoReporte.clear();
    }
};

// QTEST_MAIN builds the main that runs every private slot in turn. The .moc include is needed
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(tst_logs)
#include "tst_logs.moc"
