/*
 * Fills the start window frmInicio when it is already loaded. It sizes the window to the primary
 * screen and lays out the five status-bar panels. It fills them with the prompt, version, user,
 * server date and an owner mark. It also sets the caption from the municipality and the program's
 * description, picks the environment picture from the ZUB configuration, and hides the
 * frequent-task toolbar buttons. VersionPrograma turns the build's version macro into the
 * "V.x.y.z" text, which is also stored in gsVersion.
 */
#include "core/ConsultasSql.h"
#include "core/Globales.h"
#include "platform/ui/Twips.h"
#include "startup/Glob_ZUB.h"
#include "startup/frmInicio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVersionNumber>

#ifndef ZUB_VERSION
// Without a defined version the text reads V.0.0.0.
#define ZUB_VERSION "0.0.0"
#endif

namespace zub {

namespace {

// Month names in the desktop's language when it is Spanish, else in the program's Spanish.
QLocale localeDeFechas()
{
    const QLocale sistema = QLocale::system();
    // Any non-Spanish desktop falls back to Argentine Spanish.
    return sistema.language() == QLocale::Spanish ? sistema : QLocale(QLocale::Spanish, QLocale::Argentina);
}

// Upper-cases the first letter of each run of letters: "septiembre" gives "Septiembre" and
// "de-mayo" gives "De-Mayo".
QString inicialesMayusculas(const QString &texto)
{
    QString resultado = texto;
    bool inicio = true;
    for (QChar &c : resultado) {
        if (c.isLetter()) {
            if (inicio)
                c = c.toUpper();
            inicio = false;
        } else {
            inicio = true;
        }
    }
    return resultado;
}

} // namespace

QString VersionPrograma()
{
    // Missing parts read as 0, so "1.2" gives V.1.2.0.
    const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(ZUB_VERSION));
    return QStringLiteral("V.%1.%2.%3").arg(version.majorVersion()).arg(version.minorVersion()).arg(version.microVersion());
}

void CargarDatosVentanaInicio()
{
    // Only a form that is already loaded is filled; none is created.
    auto *f = ui::Form::loaded<frmInicio>();
    if (!f)
        return;

    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        // The height is the screen's height less 400 twips, and never less than 200 pixels.
        f->resize(area.width(), qMax(200, area.height() - ui::twipsToPixels(400)));
    }
    f->move(0, 0);

    ui::StatusBar *barra = f->BarradeEstado;
    barra->setFixedHeight(25);
    barra->Panel(1)->setAlignmentCode(0);
    barra->Panel(2)->setMinimumWidth(100);
    barra->Panel(3)->setMinimumWidth(133);
    barra->Panel(4)->setMinimumWidth(170);
    barra->Panel(5)->setMinimumWidth(37);
    barra->Panel(5)->setMaximumWidth(37);
    // Panels 2 to 4 get alignment code 1, while panels 1 and 5 keep code 0.
    for (int i = 2; i <= 4; ++i)
        barra->Panel(i)->setAlignmentCode(1);
    barra->Panel(5)->setAlignmentCode(0);

    barra->Panel(1)->setText(QStringLiteral("Seleccione la tarea a realizar"));
    // Stored in gsVersion as well as shown, so other code can read the same text.
    gsVersion = VersionPrograma();
    barra->Panel(2)->setText(gsVersion);
    barra->Panel(3)->setText(gsUsuario);

    // One reading of the server's date for the three parts: read apart, a start at midnight could
    // join the day of one date to the month of the next ("31 de Febrero").
    const QDate hoy = FechaServidor(false).date();
    const QString dia = hoy.toString(QStringLiteral("dd"));
    const QString mes = inicialesMayusculas(localeDeFechas().toString(hoy, QStringLiteral("MMMM")));
    const QString anio = hoy.toString(QStringLiteral("yyyy"));
    barra->Panel(4)->setText(dia + QStringLiteral(" de ") + mes + QStringLiteral(" de ") + anio);
    // "C/P" is shown for any owner other than OWNER_DUNEL, and panel 5 stays blank otherwise.
    if (gsOwner != QLatin1String("OWNER_DUNEL"))
        barra->Panel(5)->setText(QStringLiteral("C/P"));

    // The version panel's tooltip shows when the program's folder was last modified.
    const QDateTime carpeta = QFileInfo(QCoreApplication::applicationDirPath()).lastModified();
    barra->Panel(2)->setToolTip(QString::fromLatin1(kSistemaZub) + QStringLiteral(" - ")
                                + carpeta.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    barra->Panel(3)->setToolTip(QStringLiteral("Usuario actual del sistema"));
    barra->Panel(4)->setToolTip(QStringLiteral("Fecha actual"));
    barra->Panel(5)->setToolTip(QString());

    const QVariant descripcion = GetValorConsulta(QStringLiteral("//SELECT DESCRIPCION FROM {SISTEMAS} WHERE SISTEMA='")
                                                      + QString::fromLatin1(kSistemaZub) + QStringLiteral("'"),
                                                  QString(), gcnPrincipal);
    // A null description leaves the caption ending in " - ".
    f->setCaption(gsMunicipalidad + QStringLiteral(" - ") + (descripcion.isNull() ? QString() : descripcion.toString()));

    const QString ambiente = GetValorConsulta(QStringLiteral("//SELECT CONTENIDO FROM {CONFIG} WHERE SISTEMA='ZUB' AND NOMBRE_PARAMETRO='AMBIENTE'"),
                                              QString(), gcnPrincipal)
                                 .toString();
    // A missing or unrecognised environment gets picture 0.
    if (ambiente == QLatin1String("PRODUCCION"))
        f->setImagenAmbiente(2);
    else if (ambiente == QLatin1String("PRUEBA"))
        f->setImagenAmbiente(3);
    else if (ambiente == QLatin1String("CAPACITACION"))
        f->setImagenAmbiente(4);
    else
        f->setImagenAmbiente(0);

    // Buttons 1 to 10 are hidden, and a number with no button is skipped.
    for (int i = 1; i <= 10; ++i) {
        if (ui::ToolbarButton *boton = f->ToolbarFrecuentes->Button(i))
            boton->setVisible(false);
    }
}

} // namespace zub
