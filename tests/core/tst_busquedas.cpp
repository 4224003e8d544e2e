/*
 * Checks the catalogue lookups against the demo catalogue the Sesion fixture connects to: menu
 * children, the form behind a menu item, user types and permissions, task data and the data
 * dictionary. Each test opens its own Sesion and stops with the database error if it did not
 * connect. Tests that need extra catalogue rows insert them as superuser before the lookup.
 * Lookups that find nothing return empty or sentinel values instead of showing a message box,
 * which two of the tests check at the end.
 */
#include "CoreFixture.h"

#include "core/BusquedasCatalogo.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

// The catalogue lookups against the demo catalogue.
class tst_busquedas final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menusAndUsers()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // Position 1 under ZUB00001 is ZUB00002, and a position with no child, such as 99, gives
        // an empty string rather than an error.
        QCOMPARE(GetMenuHijo(QStringLiteral("ZUB"), QStringLiteral("ZUB00001"), 1), QStringLiteral("ZUB00002"));
        QCOMPARE(GetMenuHijo(QStringLiteral("ZUB"), QStringLiteral("ZUB00001"), 99), QString());
        // The result is the form code followed by the task name, so item 1 of ZUB00002 gives
        // 106USUARIOS. Item 3 has no task in the demo catalogue.
        QCOMPARE(GetFormularioDeItemMenu(QStringLiteral("ZUB"), QStringLiteral("ZUB00002"), QStringLiteral("1")),
                 QStringLiteral("106USUARIOS"));
        QCOMPARE(GetFormularioDeItemMenu(QStringLiteral("ZUB"), QStringLiteral("ZUB00002"), QStringLiteral("3")), QString());
        QCOMPARE(GetTipoUsuario(QStringLiteral("ADMIN")), QStringLiteral("A"));
        QCOMPARE(GetTipoUsuario(QStringLiteral("OPERADOR")), QStringLiteral("O"));
        // The apostrophe must not break the lookup, and an unknown user yields an empty type.
        QCOMPARE(GetTipoUsuario(QStringLiteral("O'NADIE")), QString());
        qint16 acceso = 0, alta = 0, modi = 0, baja = 0;
        QVERIFY(GetPermisosUsuario(QStringLiteral("OPERADOR"), acceso, alta, modi, baja));
        QCOMPARE(QList<qint16>({acceso, alta, modi, baja}), QList<qint16>({3, 3, 3, 3}));
        // The sentinel 9 shows that an unknown user makes the call return false and leaves the
        // output arguments untouched.
        acceso = 9;
        QVERIFY(!GetPermisosUsuario(QStringLiteral("NADIE"), acceso, alta, modi, baja));
        QCOMPARE(acceso, qint16(9));
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }

    void formCodeWithLeadingZeros()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // Task SIETE has form code 7 and distinct permissions 1 to 4, so swapped output arguments
        // would show. It is placed as item 3 of menu ZUB00002.
        const QString error = s.db.execAsSuperuser(QStringLiteral(
            "INSERT INTO owner_dunel.tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_modi, permiso_baja,"
            " cod_formulario) VALUES ('ZUB', 'SIETE', 'Siete', 1, 2, 3, 4, 7);"
            "INSERT INTO owner_dunel.tareas_menues VALUES ('ZUB', 'ZUB00002', 3, 'SIETE');"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The code is padded to three digits, so 7 becomes 007 and the form name is 007SIETE.
        QCOMPARE(GetFormularioDeItemMenu(QStringLiteral("ZUB"), QStringLiteral("ZUB00002"), QStringLiteral("3")),
                 QStringLiteral("007SIETE"));

        qint16 acceso = 0, alta = 0, baja = 0, modi = 0;
        QString descripcion, tarea, codigo;
        // The outputs come in the order acceso, alta, baja, modi, while the comparison lists them
        // as acceso, alta, modi, baja. The key "7" finds the task by its code, "USUARIOS" below
        // finds one by name, and the returned code stays unpadded.
        GetDatosTarea(QStringLiteral("ZUB"), QStringLiteral("7"), acceso, alta, baja, modi, descripcion, tarea, codigo);
        QCOMPARE(tarea, QStringLiteral("SIETE"));
        QCOMPARE(codigo, QStringLiteral("7"));
        QCOMPARE(QList<qint16>({acceso, alta, modi, baja}), QList<qint16>({1, 2, 3, 4}));
        QCOMPARE(descripcion, QStringLiteral("Siete"));
        GetDatosTarea(QStringLiteral("ZUB"), QStringLiteral("USUARIOS"), acceso, alta, baja, modi, descripcion, tarea, codigo);
        // USUARIOS has form code 106 and access permission 5 in the demo catalogue.
        QCOMPARE(codigo, QStringLiteral("106"));
        QCOMPARE(acceso, qint16(5));
        // A task the catalogue does not know counts as fully permitted.
        GetDatosTarea(QStringLiteral("ZUB"), QStringLiteral("NO_EXISTE"), acceso, alta, baja, modi, descripcion, tarea, codigo);
        QCOMPARE(QList<qint16>({acceso, alta, modi, baja}), QList<qint16>({-1, -1, -1, -1}));
        // The strings are cleared even though the USUARIOS call had just filled them.
        QVERIFY(tarea.isEmpty() && codigo.isEmpty() && descripcion.isEmpty());
    }

    void dataDictionary()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // USUARIOS keeps only these four dictionary fields. ESTADO_USUARIO is left out on purpose
        // although the table has that column.
        const QString error = s.db.execAsSuperuser(QStringLiteral(
            "DELETE FROM owner_dunel.diccionario WHERE tabla = 'USUARIOS';"
            "INSERT INTO owner_dunel.diccionario (tabla, nom_campofisico) VALUES ('USUARIOS', 'PERMISO_ACCESO'),"
            " ('USUARIOS', 'FECHA_ALTA'), ('USUARIOS', 'NOMBRE'), ('USUARIOS', 'COD_USUARIO');"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(HayTablaEnDiccionario(QStringLiteral("USUARIOS")));
        QVERIFY(!HayTablaEnDiccionario(QStringLiteral("NO_HAY")));
        QVERIFY(HayCampoEnDiccionario(QStringLiteral("USUARIOS"), QStringLiteral("NOMBRE")));
        QVERIFY(!HayCampoEnDiccionario(QStringLiteral("USUARIOS"), QStringLiteral("ESTADO_USUARIO")));
        // The dictionary rows carry no type, so the letter for each field comes from the table's
        // column.
        QCOMPARE(GetTipoCampoDiccionario(QStringLiteral("USUARIOS"), QStringLiteral("PERMISO_ACCESO")), QStringLiteral("N"));
        QCOMPARE(GetTipoCampoDiccionario(QStringLiteral("USUARIOS"), QStringLiteral("FECHA_ALTA")), QStringLiteral("D"));
        QCOMPARE(GetTipoCampoDiccionario(QStringLiteral("USUARIOS"), QStringLiteral("NOMBRE")), QStringLiteral("C"));
        // In the table but not in the dictionary: nothing, without querying the table.
        QCOMPARE(GetTipoCampoDiccionario(QStringLiteral("USUARIOS"), QStringLiteral("ESTADO_USUARIO")), QString());
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }
};

// QTEST_MAIN builds the main that runs every private slot in turn. The .moc include is needed
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(tst_busquedas)
#include "tst_busquedas.moc"
