/*
 * Checks how a task's rights and audit settings are read from the seeded database for a user. Each
 * database test opens a Sesion, adds the PRUEBA task and sets OPERADOR's levels with kTareaPrueba
 * run as superuser, then calls the read under test. It compares the out-parameters, the form's
 * buttons and controller, and the messages shown. Failing reads are produced by renaming a table
 * or a function, and a scripted answer replies to the one message each failure raises.
 */
#include "core/CoreFixture.h"

#include "platform/ui/Controls.h"
#include "startup/AuditoriaTareas.h"
#include "startup/PermisosTarea.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {

// A controller as the forms carry it: the three rights the check hands it.
class Controlador final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool acbPermisoAlta MEMBER acbPermisoAlta)
    Q_PROPERTY(bool acbPermisoModi MEMBER acbPermisoModi)
    Q_PROPERTY(bool acbPermisoBaja MEMBER acbPermisoBaja)

public:
    // Each starts true, so a false value afterwards shows that the rights check wrote it.
    bool acbPermisoAlta = true;
    bool acbPermisoModi = true;
    bool acbPermisoBaja = true;
};

// Form carrying the three buttons under the names the rights check acts on, plus the controller
// exposed as the read-only property cl.
class FormularioDePrueba final : public ui::Form
{
    Q_OBJECT
    Q_PROPERTY(QObject *cl READ controlador)

public:
    FormularioDePrueba()
    {
        for (const char *nombre : {"CmdAgregar", "CmdModificar", "CmdBorrar"}) {
            auto *b = new ui::CommandButton(QString(), this);
            b->setObjectName(QString::fromLatin1(nombre));
        }
    }
    QObject *controlador() { return &cl; }
    // isHidden is true only after an explicit hide, so this works even though the form is never
    // shown.
    bool visible(const char *nombre) const { return !findChild<QWidget *>(QString::fromLatin1(nombre))->isHidden(); }
    Controlador cl;
};

// Fixture SQL: task PRUEBA with access 5, alta 6, modi 4, baja 5 in the column order listed, no
// password, and %1 filled in as the audit type; then OPERADOR gets level 5 in all four rights.
const char *const kTareaPrueba = "INSERT INTO owner_dunel.tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, "
                                 "permiso_modi, permiso_baja, clave_tarea, cod_formulario, tipo_auditoria) VALUES "
                                 "('ZUB', 'PRUEBA', 'Tarea de prueba', 5, 6, 4, 5, NULL, 150, %1);"
                                 "UPDATE owner_dunel.usuarios SET permiso_acceso = 5, permiso_alta = 5, permiso_modi = 5, "
                                 "permiso_baja = 5 WHERE usuario = 'OPERADOR';";

} // namespace

// What a user may do in a task, and what the task's audit settings are.
class tst_permisos final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rights come out in the order acceso, alta, baja, modi, and one holds when the level reaches
    // the task's. With 5 everywhere: 5≥5, 5<6, 5≥5, 5≥4, giving 1011.
    void rightsComeFromTheUserOrItsRestriction_data()
    {
        QTest::addColumn<QString>("restriccion");
        QTest::addColumn<QString>("derechos"); // acceso alta baja modi
        QTest::newRow("user levels 5555, task 5 6 5 4") << QString() << "1011";
        // A restriction row replaces the user's general levels for this task: access 4 is below
        // the task's 5 and is refused, though the user's own 5 would pass; its 9s grant the other
        // three.
        QTest::newRow("lower restriction denies") << "('OPERADOR','ZUB','PRUEBA',4,9,9,9)" << "0111";
        QTest::newRow("higher restriction grants") << "('OPERADOR','ZUB','PRUEBA',9,9,9,9)" << "1111";
    }
    void rightsComeFromTheUserOrItsRestriction()
    {
        QFETCH(QString, restriccion);
        QFETCH(QString, derechos);
        Sesion s;
        QVERIFY(s.conectado);
        QString sql = QString::fromLatin1(kTareaPrueba).arg(QStringLiteral("NULL"));
        // The restriction columns run acceso, alta, baja, modi, so each row's four numbers follow
        // that order.
        if (!restriccion.isEmpty())
            sql += QStringLiteral("INSERT INTO owner_dunel.restricciones_usuario (usuario, sistema, tarea, permiso_acceso, permiso_alta, permiso_baja, permiso_modi) VALUES ")
                + restriccion;
        QVERIFY2(s.db.execAsSuperuser(sql).isEmpty(), "fixture");
        bool acceso = false, alta = false, baja = false, modi = false;
        GetPermisosTarea(QStringLiteral("ZUB"), QStringLiteral("OPERADOR"), QStringLiteral("PRUEBA"), acceso, alta, baja, modi);
        // All four rights are compared as one string, so a failure shows every right at once.
        QCOMPARE(QString::number(acceso) + QString::number(alta) + QString::number(baja) + QString::number(modi), derechos);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }

    // The check hides the add button for the refused alta right, leaves modify and delete shown,
    // and copies the rights into the controller reached through cl.
    void buttonsFollowTheRights()
    {
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(s.db.execAsSuperuser(QString::fromLatin1(kTareaPrueba).arg(QStringLiteral("NULL"))).isEmpty());
        FormularioDePrueba f;
        QVERIFY(HabilitarBotonesSegunPermisos(&f, QStringLiteral("OPERADOR"), QStringLiteral("ZUB"), QStringLiteral("PRUEBA")));
        QVERIFY(!f.visible("CmdAgregar"));
        QVERIFY(f.visible("CmdModificar"));
        QVERIFY(f.visible("CmdBorrar"));
        QCOMPARE(f.cl.acbPermisoAlta, false);
        QCOMPARE(f.cl.acbPermisoModi, true);
        // A null form is accepted, and the call still reports that access holds.
        QVERIFY(HabilitarBotonesSegunPermisos(nullptr, QStringLiteral("OPERADOR"), QStringLiteral("ZUB"), QStringLiteral("PRUEBA")));

        // Without access the form is left as it was.
        QVERIFY(s.db.execAsSuperuser(QStringLiteral("UPDATE owner_dunel.usuarios SET permiso_acceso = 1 WHERE usuario = 'OPERADOR'")).isEmpty());
        FormularioDePrueba g;
        // Access level 1 is below the task's 5, so the call returns false.
        QVERIFY(!HabilitarBotonesSegunPermisos(&g, QStringLiteral("OPERADOR"), QStringLiteral("ZUB"), QStringLiteral("PRUEBA")));
        QVERIFY(g.visible("CmdAgregar"));
    }

    // All four rights start true, so the test sees the call clear them for an unknown task, with
    // one message that names the task.
    void anUnknownTaskGrantsNothing()
    {
        Sesion s;
        QVERIFY(s.conectado);
        bool acceso = true, alta = true, baja = true, modi = true;
        GetPermisosTarea(QStringLiteral("ZUB"), QStringLiteral("ADMIN"), QStringLiteral("NO_EXISTE"), acceso, alta, baja, modi);
        QVERIFY(!acceso && !alta && !baja && !modi);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QVERIFY(frmMsgBox::mostrados().first().mensaje.contains(QStringLiteral("NO_EXISTE")));

        // For an unknown task only existe changes; descripcion and nivel keep the values passed
        // in.
        bool hayClave = true, existe = true;
        QString descripcion = QStringLiteral("sin tocar");
        qint32 nivel = 7;
        GetDatosAuditoriaTarea(QStringLiteral("ZUB"), QStringLiteral("NO_EXISTE"), hayClave, descripcion, nivel, existe);
        QVERIFY(!existe);
        QCOMPARE(descripcion, QStringLiteral("sin tocar"));
        QCOMPARE(nivel, 7);
    }

    // A read that fails shows its database error: it is no unknown task (message 85), and a
    // restriction that cannot be read must not give way to the user's wider general levels.
    void aFailedReadGrantsNothing_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::newRow("task catalogue") << "vis_tareas";
        QTest::newRow("restrictions") << "restricciones_usuario";
    }
    // Renaming the table makes its read fail; setNextAnswer scripts the reply to the message that
    // the failure raises.
    void aFailedReadGrantsNothing()
    {
        QFETCH(QString, tabla);
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(s.db.execAsSuperuser(QString::fromLatin1(kTareaPrueba).arg(QStringLiteral("NULL"))).isEmpty());
        QVERIFY(s.db.execAsSuperuser(QStringLiteral("ALTER TABLE owner_dunel.") + tabla + QStringLiteral(" RENAME TO roto")).isEmpty());
        frmMsgBox::setNextAnswer(1);
        bool acceso = true, alta = true, baja = true, modi = true;
        GetPermisosTarea(QStringLiteral("ZUB"), QStringLiteral("OPERADOR"), QStringLiteral("PRUEBA"), acceso, alta, baja, modi);
        QVERIFY(!acceso && !alta && !baja && !modi);
        // Only the database's error is shown.
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        // The text carries the code for the missing table, not the task's name.
        QVERIFY(frmMsgBox::mostrados().first().mensaje.contains(QStringLiteral("ORA-00942")));
    }

    // A password check that cannot be read must not let a protected task open without its prompt.
    void aFailedPasswordCheckAsksForThePassword()
    {
        Sesion s;
        QVERIFY(s.conectado);
        // Renaming the password-check function makes its call fail; existe still reads true and
        // hayClave, passed in false, comes back true, so the prompt is still due.
        QVERIFY(s.db.execAsSuperuser(QStringLiteral("ALTER FUNCTION owner_dunel.hayclavetarea(text, text) RENAME TO roto")).isEmpty());
        frmMsgBox::setNextAnswer(1);
        bool hayClave = false, existe = false;
        QString descripcion;
        qint32 nivel = 0;
        GetDatosAuditoriaTarea(QStringLiteral("ZUB"), QStringLiteral("DEPURACION_AUDITORIA"), hayClave, descripcion, nivel, existe);
        QVERIFY(existe);
        QVERIFY(hayClave);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
    }

    // Audit type maps to level: null and 'N' to 0, 'D' to 1, 'S' to 2; any other letter leaves
    // nivel as passed in.
    void auditLevelAndPassword_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("nivel");
        QTest::newRow("null") << "NULL" << 0;
        QTest::newRow("N") << "'N'" << 0;
        QTest::newRow("D") << "'D'" << 1;
        QTest::newRow("S") << "'S'" << 2;
        QTest::newRow("other letter keeps the value") << "'X'" << 9;
    }
    void auditLevelAndPassword()
    {
        QFETCH(QString, tipo);
        QFETCH(int, nivel);
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(s.db.execAsSuperuser(QString::fromLatin1(kTareaPrueba).arg(tipo)).isEmpty());
        bool hayClave = true, existe = false;
        QString descripcion;
        // Starts at 9 so the 'X' row can show the value left untouched.
        qint32 nivelLeido = 9;
        GetDatosAuditoriaTarea(QStringLiteral("ZUB"), QStringLiteral("PRUEBA"), hayClave, descripcion, nivelLeido, existe);
        QVERIFY(existe);
        QCOMPARE(descripcion, QStringLiteral("Tarea de prueba"));
        QCOMPARE(nivelLeido, nivel);
        // PRUEBA has a null clave_tarea, so hayClave is cleared; the seeded DEPURACION_AUDITORIA
        // task then reads as having a password.
        QVERIFY(!hayClave);
        GetDatosAuditoriaTarea(QStringLiteral("ZUB"), QStringLiteral("DEPURACION_AUDITORIA"), hayClave, descripcion, nivelLeido, existe);
        QVERIFY(hayClave);
        // No password: no prompt.
        QVERIFY(PedirClaveTarea(false, QStringLiteral("ZUB"), QStringLiteral("PRUEBA"), 0, QString(), descripcion));
    }
};

QTEST_MAIN(tst_permisos)
#include "tst_permisos.moc"
