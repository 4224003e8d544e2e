/*
 * Checks the main window frmInicio after a successful Main for the demo users ADMIN and OPERADOR.
 * The menu bar glMenuBarra and the frequent-tasks toolbar are compared against expected text, the
 * status-bar panels and start-up globals are checked, and chosen tasks are followed into
 * frmPosInicio, which receives giCodFormulario and acts on it. Local helpers turn the bar into
 * comparable strings, find actions by caption and list visible toolbar buttons. Other tests change
 * config rows before Main to see the caption, the picture and the failure with no start menu.
 */
#include "StartupFixture.h"

#include "core/ConsultasSql.h"
#include "startup/Func_DunelMenues.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace zub;
using zub::test::Arranque;

namespace {

// The bar as text: one line per top-level menu, its lines as "caption=identifier" or "-".
QStringList barraComoTexto(const QMenuBar *barra)
{
    QStringList lineas;
    // A top-level action with a submenu gives "Caption: a=id | - | b=id", where the identifier is
    // the action's data. An action without a submenu gives "caption=id".
    for (QAction *arriba : barra->actions()) {
        QStringList partes;
        if (QMenu *menu = arriba->menu()) {
            for (QAction *a : menu->actions())
                partes << (a->isSeparator() ? QStringLiteral("-") : a->text() + u'=' + a->data().toString());
            lineas << arriba->text() + QStringLiteral(": ") + partes.join(QStringLiteral(" | "));
        } else {
            lineas << arriba->text() + u'=' + arriba->data().toString();
        }
    }
    return lineas;
}

// Returns the first submenu action whose caption matches exactly, searching in bar order.
// Top-level actions without a submenu are never matched, and nullptr means no match.
QAction *accion(const QMenuBar *barra, const QString &texto)
{
    for (QAction *arriba : barra->actions()) {
        if (QMenu *menu = arriba->menu()) {
            for (QAction *a : menu->actions()) {
                if (a->text() == texto)
                    return a;
            }
        }
    }
    return nullptr;
}

QStringList botonesVisibles(const frmInicio *f)
{
    QStringList visibles;
    // Buttons are numbered from 1 up to ButtonCount, as Button(i) indexes them, so two visible
    // first buttons give {"1", "2"}.
    for (int i = 1; i <= f->ToolbarFrecuentes->ButtonCount(); ++i) {
        if (f->ToolbarFrecuentes->Button(i)->Visible())
            visibles << QString::number(i);
    }
    return visibles;
}

void guardarCaptura(QWidget *ventana, const QString &nombre)
{
    // Screenshots go under ZUB_BINARY_DIR, or under the current folder when that variable is
    // unset, and mkpath creates the folder if needed.
    const QString carpeta = qEnvironmentVariable("ZUB_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(carpeta);
    QVERIFY(ventana->grab().save(carpeta + u'/' + nombre));
}

// The dispatcher's text for form codes it knows but cannot open yet, compared after a menu choice
// and after a toolbar button.
const QString kNoDisponible = QStringLiteral("La tarea elegida todavía no está disponible en esta versión del sistema.");

} // namespace

// The main window as the demo users see it: menu bar and toolbar built from the database, the
// start-window texts, and the road of a chosen task to the dispatcher.
class tst_frminicio final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::carpetaDeEjecucionPropia(); }

    void theAdministratorSeesEveryTask()
    {
        Arranque a;
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(Main());
        auto *f = ui::Form::loaded<frmInicio>();
        QVERIFY(f && glMenuBarra);
        // Six menus in database order, with separators shown as "-" and each task's form code
        // after "=".
        const QStringList esperado = {
            QStringLiteral("Seguridad: Usuarios=106 | Grupos de Usuarios=113 | - | Usuarios por Jurisdicción=198 | Usuarios por Delegación=193 | - | Cambio de Contraseña=115 | - | Salir=255"),
            QStringLiteral("Menúes y Tareas: Menúes=110 | Tareas=105"),
            QStringLiteral("Auditoría: Monitor=112 | Auditoría Detallada=122 | Depuración de Auditoría=109 | - | Diccionario de Datos=121"),
            QStringLiteral("Tablas: Tablas Paramétricas=107"),
            QStringLiteral("Administración: Códigos Generales=108 | Mensajes=111 | Versiones=197 | - | Nuevo Ejercicio=123 | Depuración Tablas Temporales=101"),
            QStringLiteral("Importación/Exportación: Módulo Importación/Exportación=104 | - | Importación de Presupuesto=125 | Extractos Bancarios=194 | Importación de Cheques=195 | Importación de Ingresos=196 | Liquidación de Haberes=199"),
        };
        QCOMPARE(barraComoTexto(glMenuBarra), esperado);
        // All ten buttons are visible; button 9 carries Usuarios' form code 106 as its Tag.
        QCOMPARE(botonesVisibles(f), QString("1 2 3 4 5 6 7 8 9 10").split(u' '));
        QCOMPARE(f->ToolbarFrecuentes->Button(1)->ToolTipText(), QStringLiteral("Versiones"));
        QCOMPARE(f->ToolbarFrecuentes->Button(9)->Tag(), QStringLiteral("106"));

        // Start-window contents.
        QCOMPARE(f->Caption(), QStringLiteral("Municipalidad de Valle Claro - ZUB"));
        QCOMPARE(f->BarradeEstado->Panel(1)->text(), QStringLiteral("Seleccione la tarea a realizar"));
        QCOMPARE(f->BarradeEstado->Panel(2)->text(), VersionPrograma());
        QCOMPARE(gsVersion, VersionPrograma());
        // The version takes the form "V." followed by three dot-separated numbers.
        QVERIFY(QRegularExpression(QStringLiteral("^V\\.\\d+\\.\\d+\\.\\d+$")).match(gsVersion).hasMatch());
        QCOMPARE(f->BarradeEstado->Panel(3)->text(), QStringLiteral("ADMIN"));
        QCOMPARE(f->BarradeEstado->Panel(3)->toolTip(), QStringLiteral("Usuario actual del sistema"));
        // A two-digit day, a capitalised Spanish month name and a four-digit year.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d de [A-ZÁÉÍÓÚ][a-záéíóú]+ de \\d{4}$"))
                    .match(f->BarradeEstado->Panel(4)->text()).hasMatch());
        QCOMPARE(f->BarradeEstado->Panel(5)->text(), QStringLiteral("Prod"));
        QCOMPARE(f->imagenAmbiente(), 3); // AMBIENTE PRUEBA
        QVERIFY(!f->FrameBotones->isVisible() && !f->Frame1->isVisible());
        // giEjercicio must equal the server's current year, as read through FechaServidor(false).
        QCOMPARE(giTotalAdministradores, qint16(3));
        QCOMPARE(giEjercicio, qint16(FechaServidor(false).date().year()));

        guardarCaptura(f, QStringLiteral("frmInicio_ADMIN.png"));
        // The first top-level menu is Seguridad; QTRY_VERIFY waits for the popup to show before it
        // is grabbed.
        QMenu *seguridad = glMenuBarra->actions().first()->menu();
        seguridad->popup(f->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(seguridad->isVisible());
        guardarCaptura(seguridad, QStringLiteral("frmInicio_menu_Seguridad_ADMIN.png"));
        seguridad->hide();
    }

    void theOperatorSeesOnlyWhatItMayRun()
    {
        Arranque a;
        a.lineaDe(QStringLiteral("OPERADOR"), QStringLiteral("operador"));
        QVERIFY(Main());
        auto *f = ui::Form::loaded<frmInicio>();
        QVERIFY(f && glMenuBarra);
        // Menus whose tasks were all refused are gone; the restriction opens the delegations task
        // and closes the monitor.
        const QStringList esperado = {
            QStringLiteral("Seguridad: - | Usuarios por Delegación=193 | - | Cambio de Contraseña=115 | - | Salir=255"),
            QStringLiteral("Auditoría: Auditoría Detallada=122 | -"),
            QStringLiteral("Tablas: Tablas Paramétricas=107"),
            QStringLiteral("Administración: Versiones=197 | -"),
            QStringLiteral("Importación/Exportación: - | Importación de Presupuesto=125 | Extractos Bancarios=194 | Importación de Cheques=195 | Importación de Ingresos=196 | Liquidación de Haberes=199"),
        };
        QCOMPARE(barraComoTexto(glMenuBarra), esperado);
        QCOMPARE(botonesVisibles(f), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(f->BarradeEstado->Panel(3)->text(), QStringLiteral("OPERADOR"));
        QCOMPARE(gsTipoUsuario, QStringLiteral("O"));
        guardarCaptura(f, QStringLiteral("frmInicio_OPERADOR.png"));
    }

    void aChosenTaskReachesTheDispatcherAndADismissedMenuRunsNothing()
    {
        Arranque a;
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(Main());
        auto *f = ui::Form::loaded<frmInicio>();

        // Opening a menu, moving over a task and closing it without choosing runs nothing.
        QAction *usuarios = accion(glMenuBarra, QStringLiteral("Usuarios"));
        QVERIFY(usuarios);
        // The action's parent is the QMenu that holds it, which is needed to pop it up and send it
        // the Escape key.
        auto *menu = qobject_cast<QMenu *>(usuarios->parent());
        QVERIFY(menu);
        menu->popup(f->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible());
        usuarios->hover();
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        // Events queued by closing the menu run here, before the checks that nothing was started.
        QCoreApplication::processEvents();
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        QVERIFY(!ui::Form::loaded<frmPosInicio>());

        // Choosing it hands its form code to the dispatcher, which says the task is not ready.
        usuarios->trigger();
        QCOMPARE(giCodFormulario, qint16(106));
        QCOMPARE(test::mensajesMostrados(), QStringList{kNoDisponible});
        QVERIFY(ui::Form::loaded<frmPosInicio>());
        QVERIFY(!ui::Form::loaded<frmPosInicio>()->isVisible());
        QVERIFY(f->isVisible());

        // Back in the main window, the dispatcher goes.
        QEvent activacion(QEvent::WindowActivate);
        // Activating the main window unloads the dispatcher left loaded by the menu choice.
        QCoreApplication::sendEvent(f, &activacion);
        QVERIFY(!ui::Form::loaded<frmPosInicio>());

        // A toolbar button loads and unloads the dispatcher at once; one whose Tag is no form
        // code starts nothing.
        frmMsgBox::clearAnswers();
        // "abc" is not a form code: giCodFormulario becomes 0 and no message is shown.
        f->ToolbarFrecuentes->Button(1)->setTag(QStringLiteral("abc"));
        f->ToolbarFrecuentes->Button(1)->action()->trigger();
        QCOMPARE(giCodFormulario, qint16(0));
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        frmMsgBox::clearAnswers();
        // Button 3 carries code 108; the dispatcher shows its message and is already unloaded
        // afterwards.
        f->ToolbarFrecuentes->Button(3)->action()->trigger();
        QCOMPARE(giCodFormulario, qint16(108));
        QCOMPARE(test::mensajesMostrados(), QStringList{kNoDisponible});
        QVERIFY(!ui::Form::loaded<frmPosInicio>());

        // A code without a task form: message 139 with the code; 255 runs nothing.
        frmMsgBox::clearAnswers();
        // Code 102 has no task form, so one message containing the code appears. Code 255, Salir's
        // identifier, passes through Descargar and Cargar without showing anything.
        EjecutarOpcionMenu(102);
        QCOMPARE(test::mensajesMostrados().size(), 1);
        QVERIFY(test::mensajesMostrados().first().contains(QStringLiteral("102")));
        frmMsgBox::clearAnswers();
        giCodFormulario = 255;
        frmPosInicio::Descargar();
        frmPosInicio::Cargar();
        QVERIFY(frmMsgBox::mostrados().isEmpty());

        // "Salir" asks message 61; "No" keeps the window.
        frmMsgBox::clearAnswers();
        // With answer 7, Salir shows message 61 and the main window stays loaded.
        frmMsgBox::setNextAnswer(7);
        QAction *salir = accion(glMenuBarra, QStringLiteral("Salir"));
        QVERIFY(salir);
        salir->trigger();
        QCOMPARE(test::mensajesMostrados(), QStringList{a.sesion.mensaje(61)});
        QVERIFY(ui::Form::loaded<frmInicio>());
    }

    void theCaptionAndPictureFollowTheDatabase()
    {
        Arranque a;
        // Two statements in one call, separated by ';'; an empty result means both succeeded. The
        // caption then ends at " - " and the picture index is 0.
        QVERIFY(a.ejecutar(QStringLiteral("UPDATE owner_dunel.config SET contenido = 'Prueba' WHERE nombre_parametro = 'AMBIENTE';"
                                          "DELETE FROM owner_dunel.sistemas WHERE sistema = 'ZUB'")).isEmpty());
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(Main());
        auto *f = ui::Form::loaded<frmInicio>();
        QCOMPARE(f->Caption(), QStringLiteral("Municipalidad de Valle Claro - "));
        QCOMPARE(f->imagenAmbiente(), 0);
    }

    void aUserWithoutStartMenuEndsWithMessage125()
    {
        Arranque a;
        // The user's menu row names a menu that has no entries.
        QVERIFY(a.ejecutar(QStringLiteral("UPDATE owner_dunel.usuario_menu SET menu = 'ZUB99999' WHERE usuario = 'ADMIN'")).isEmpty());
        a.lineaDe(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        // Main fails with message 125 after the ACCESO row has been opened, and nothing closes
        // that row in this run.
        QVERIFY(!Main());
        QCOMPARE(test::mensajesMostrados(), QStringList{a.sesion.mensaje(125)});
        QVERIFY(!ui::Form::loaded<frmInicio>());
        // The session's audit row stays open until the next start closes it.
        QCOMPARE(a.valor(QStringLiteral("SELECT estado FROM owner_dunel.auditoria WHERE tarea = 'ACCESO'")), QStringLiteral("I"));
    }
};

QTEST_MAIN(tst_frminicio)
#include "tst_frminicio.moc"
