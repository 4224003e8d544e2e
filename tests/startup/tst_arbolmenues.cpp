/*
 * Tests the functions that turn menu query rows into a task tree, classify and prune its nodes,
 * build the main window's menu bar from it, and produce the generated-menu queries. Rows are made
 * as a UNION ALL of literal SELECTs from dual and loaded with CargarRecordset on a fixture
 * session, so the tests that read rows need a live connection, while the tree-only tests do not.
 * Node tags hold a two-character item prefix followed by a menu code or a form code, and the
 * checks read that layout back through tags, texts and colours.
 */
#include "core/CoreFixture.h"

#include "core/EjecucionSql.h"
#include "platform/ui/TreeView.h"
#include "startup/ArbolMenues.h"
#include "startup/Func_DunelMenues.h"
#include "startup/MenuesUsuarios.h"
#include "startup/Glob_ZUB.h"
#include "startup/frmPosInicio.h"

#include <QLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <QMenuBar>
#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {

// One literal menu row; its fields map one-to-one onto the columns the tree filler reads.
struct Fila
{
    const char *titulo;
    int nivel;
    const char *menu;
    const char *menuHijo; // null: task or separator
    const char *item;
    const char *sistema;
};

// A recordset with the columns of the menu queries, rows in the order given.
RecordsetPtr filas(std::initializer_list<Fila> lista)
{
    QStringList partes;
    for (const Fila &f : lista) {
        // Values are pasted into the SQL inside quotes, so they must not contain a single quote. A
        // null menuHijo becomes a typed NULL, which gives the union column a type. modificable is
        // always 'N'.
        partes << QStringLiteral("SELECT '%1' AS titulo, %2 AS nro_nivel, '%3' AS menu, %4 AS menu_hijo, '%5' AS item, '%6' AS sistema, 'N' AS modificable FROM dual")
                      .arg(QString::fromUtf8(f.titulo))
                      .arg(f.nivel)
                      .arg(QString::fromLatin1(f.menu),
                           f.menuHijo ? QStringLiteral("'%1'").arg(QString::fromLatin1(f.menuHijo)) : QStringLiteral("CAST(NULL AS VARCHAR(20))"),
                           QString::fromLatin1(f.item), QString::fromLatin1(f.sistema));
    }
    RecordsetPtr rs;
    // If the load fails the pointer may stay empty, so callers check it before using it.
    CargarRecordset(rs, partes.join(QStringLiteral(" UNION ALL ")));
    return rs;
}

// A null node gives an empty list.
QStringList hijos(const ui::TreeNode *nodo)
{
    QStringList textos;
    for (const ui::TreeNode *h = nodo ? nodo->Child() : nullptr; h; h = h->Next())
        textos << h->Text();
    return textos;
}

QStringList raices(ui::TreeView &arbol)
{
    QStringList textos;
    for (const ui::TreeNode *n = GetPrimerNodoRaiz(&arbol); n; n = n->Next())
        textos << n->Text();
    return textos;
}

ui::TreeNode *tarea(ui::TreeView &arbol, ui::TreeNode *padre, const QString &texto, const QString &tag)
{
    // The key is "n" plus the current count plus one, so keys follow collection order unless a key
    // was set by hand. In prunesEmptyMenusInOnePass, after n1, n2, n3, n4 and the hand-set n9, the
    // next two nodes get n6 and n7.
    ui::TreeNode *n = arbol.Add(padre, ui::TreeView::Child, QStringLiteral("n") + QString::number(arbol.Count() + 1), texto);
    n->setTag(tag);
    return n;
}

} // namespace

// The task tree filled from menu rows, its predicates, the pruning of empty menus and the menu
// bar built from it.
class tst_arbolmenues final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesFollowTheirItemOrder()
    {
        Sesion s;
        QVERIFY(s.conectado);
        ui::TreeView arbol;
        // Level-2 rows arrive out of item order, and one of them repeats item 01.
        const RecordsetPtr rs = filas({
            {"Seguridad", 1, "ZUB00001", "ZUB00002", "01", "ZUB"},
            {"Tercero", 2, "ZUB00002", "ZUB00009", "03", "ZUB"},
            {"Primero", 2, "ZUB00002", "ZUB00008", "01", "ZUB"},
            {"Segundo", 2, "ZUB00002", "ZUB00007", "02", "ZUB"},
            {"Otro 01", 2, "ZUB00002", "ZUB00006", "01", "ZUB"},
            {"Tablas", 1, "ZUB00001", "ZUB00003", "02", "ZUB"},
        });
        QVERIFY(rs && rs->RecordCount() == 6);
        // Mode 0 with no grouping; each root's tag joins the row's item and its menu, so the
        // Seguridad row gives "01" + "ZUB00001".
        LlenarArbolMenues(rs, &arbol, 0, false);
        QCOMPARE(raices(arbol), (QStringList{"Seguridad", "Tablas"}));
        // An entry whose item equals the first sibling's goes before it.
        QCOMPARE(hijos(arbol.Node(1)), (QStringList{"Otro 01", "Primero", "Segundo", "Tercero"}));
        QCOMPARE(arbol.Node(1)->Key(), QStringLiteral("n1"));
        QCOMPARE(arbol.Node(1)->Tag(), QStringLiteral("01ZUB00001"));
        QCOMPARE(arbol.Node(1)->ForeColor(), quint32(0x8000));
        // The start menu's entry 01 is selected.
        QCOMPARE(arbol.SelectedItem(), arbol.Node(1));
        // The first-level item it finds is the same node the filler selected.
        QCOMPARE(UbicarItemsPrimerNivel(rs, &arbol), arbol.Node(1));
    }

    void groupsByProgramInModeTwo()
    {
        Sesion s;
        QVERIFY(s.conectado);
        ui::TreeView arbol;
        // In mode 2 with grouping, each root is a menu/system pair whose text ends in a space, and
        // its tag keeps only the system. The level-1 entries hang under it.
        LlenarArbolMenues(filas({{"Seguridad", 1, "ZUB00001", "ZUB00002", "01", "ZUB"},
                                 {"Compras", 1, "QAF00001", "QAF00002", "01", "Drumal"}}),
                          &arbol, 2, true);
        QCOMPARE(raices(arbol), (QStringList{"ZUB00001 ( ZUB ) ", "QAF00001 ( Drumal ) "}));
        QCOMPARE(arbol.Node(1)->Tag(), QStringLiteral("ZUB"));
        QCOMPARE(arbol.Node(1)->ForeColor(), quint32(0x8080));
        QCOMPARE(hijos(arbol.Node(1)), QStringList{"Seguridad"});
    }

    void anEmptyResultClearsTheTree()
    {
        Sesion s;
        QVERIFY(s.conectado);
        ui::TreeView arbol;
        arbol.Add(QStringLiteral("x"), QStringLiteral("viejo"));
        RecordsetPtr vacio;
        // WHERE 1=2 yields zero rows, and the existing node must be removed.
        CargarRecordset(vacio, QStringLiteral("SELECT 'a' AS titulo FROM dual WHERE 1=2"));
        LlenarArbolMenues(vacio, &arbol, 0, false);
        QCOMPARE(arbol.Count(), 0);
    }

    void tellsNodeKinds_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("esTarea");
        QTest::addColumn<bool>("esSeparador");
        QTest::addColumn<QString>("codigo");
        // "  255" keeps its leading spaces in the tag; the form code comes back trimmed to "255".
        QTest::newRow("task") << "Usuarios" << "01106" << true << false << "106";
        QTest::newRow("exit") << "Salir" << "  255" << true << false << "255";
        QTest::newRow("menu") << "Seguridad" << "01ZUB00001" << false << false << "";
        // A dash text marks a separator whatever the tag is, and a "Separador1" tag marks one
        // whatever the text is. Menu tags, with letters after the prefix, are neither and have no
        // code.
        QTest::newRow("dash separator") << "-" << "03104" << false << true << "";
        QTest::newRow("tagged separator") << "x" << "Separador1" << false << true << "";
    }
    void tellsNodeKinds()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tag);
        QFETCH(bool, esTarea);
        QFETCH(bool, esSeparador);
        QFETCH(QString, codigo);
        ui::TreeView arbol;
        ui::TreeNode *n = arbol.Add(QStringLiteral("n1"), texto);
        n->setTag(tag);
        QCOMPARE(EsNodoTarea(n), esTarea);
        QCOMPARE(EsNodoSeparador(n), esSeparador);
        QCOMPARE(GetCodigoFormularioNodo(n), codigo);
        // A null node is not a task, and looking for a child of a childless node returns null.
        QVERIFY(!EsNodoTarea(nullptr));
        QVERIFY(!BuscarNodoHijo(QStringLiteral("x"), n));
    }

    // Needs no database: the tree is built by hand. Uno holds one task and two empty menus, Dos
    // holds a menu whose only child is an empty menu, and Tres is an empty top-level menu.
    void prunesEmptyMenusInOnePass()
    {
        ui::TreeView arbol;
        ui::TreeNode *uno = arbol.Add(QStringLiteral("n1"), QStringLiteral("Uno"));
        uno->setTag(QStringLiteral("01ZUB00001"));
        tarea(arbol, uno, QStringLiteral("Tarea"), QStringLiteral("01106"));
        ui::TreeNode *vacioA = tarea(arbol, uno, QStringLiteral("Vacío A"), QStringLiteral("02ZUB00002"));
        Q_UNUSED(vacioA)
        tarea(arbol, uno, QStringLiteral("Vacío B"), QStringLiteral("03ZUB00002"));
        ui::TreeNode *dos = arbol.Add(QStringLiteral("n9"), QStringLiteral("Dos"));
        dos->setTag(QStringLiteral("02ZUB00001"));
        ui::TreeNode *interno = tarea(arbol, dos, QStringLiteral("Interno"), QStringLiteral("01ZUB00005"));
        tarea(arbol, interno, QStringLiteral("Hoja vacía"), QStringLiteral("01ZUB00006"));
        arbol.Add(QStringLiteral("n20"), QStringLiteral("Tres"))->setTag(QStringLiteral("03ZUB00001"));

        RecorrerArbolMenues(&arbol);
        // Two empty menus in a row both go; a menu emptied during the pass stays (without entries).
        QCOMPARE(raices(arbol), (QStringList{"Uno", "Dos"}));
        QCOMPARE(hijos(arbol.Node(QStringLiteral("n1"))), QStringList{"Tarea"});
        QCOMPARE(hijos(arbol.Node(QStringLiteral("n9"))), QStringList{"Interno"});
        QCOMPARE(arbol.Node(QStringLiteral("n9"))->Child()->Children(), 0);
    }

    void buildsTheMenuBarFromTheTree()
    {
        ui::Form ventana;
        new QVBoxLayout(&ventana);
        ui::TreeView arbol;
        ui::TreeNode *menu = arbol.Add(QStringLiteral("n1"), QStringLiteral("Seguridad"));
        menu->setTag(QStringLiteral("01ZUB00001"));
        tarea(arbol, menu, QStringLiteral("Usuarios"), QStringLiteral("01106"));
        tarea(arbol, menu, QStringLiteral("Usuarios otra vez"), QStringLiteral("02106"));
        tarea(arbol, menu, QStringLiteral("-"), QStringLiteral("03ZUB00001"));
        tarea(arbol, menu, QStringLiteral("-"), QStringLiteral("04ZUB00001"));
        tarea(arbol, menu, QStringLiteral("Grupos"), QStringLiteral("05113"));
        tarea(arbol, menu, QStringLiteral("Sin entradas"), QStringLiteral("07ZUB00009"));
        tarea(arbol, menu, QStringLiteral("Salir"), QStringLiteral("  255"));
        ui::TreeNode *otro = arbol.Add(QStringLiteral("n20"), QStringLiteral("Tablas"));
        otro->setTag(QStringLiteral("02ZUB00001"));
        tarea(arbol, otro, QStringLiteral("Paramétricas"), QStringLiteral("01107"));
        tarea(arbol, otro, QStringLiteral("Paramétricas bis"), QStringLiteral("02107"));
        arbol.Add(QStringLiteral("n30"), QStringLiteral("Versiones"))->setTag(QStringLiteral("03197"));

        // The remap list is global and grows with each build, so it is cleared to compare its
        // exact contents.
        garrCodFormularioRemapeado.clear();
        ConstruirMenuPrincipal(&ventana, &arbol, 1);
        QVERIFY(glMenuBarra);
        QCOMPARE(ventana.layout()->menuBar(), glMenuBarra.data());
        const QList<QAction *> arriba = glMenuBarra->actions();
        // Two pulldown menus plus Versiones, a task placed at the top level.
        QCOMPARE(arriba.size(), 3);
        QStringList lineas;
        for (QAction *a : arriba.at(0)->menu()->actions())
            lineas << (a->isSeparator() ? QStringLiteral("-") : a->text() + u'=' + a->data().toString());
        // The same task twice in a row gets renumbered identifiers; two separators make one line;
        // a menu without entries does not appear.
        QCOMPARE(lineas, (QStringList{"Usuarios=200", "Usuarios otra vez=201", "-", "Grupos=113", "Salir=255"}));
        // The renumbering rewrites the node's tag, keeping the "01" prefix and replacing the code
        // with 200.
        QCOMPARE(arbol.Node(2)->Tag(), QStringLiteral("01200"));
        // The next such pair gets the next two identifiers; a task at the top is a command on the bar.
        QStringList tablas;
        for (QAction *a : arriba.at(1)->menu()->actions())
            tablas << a->data().toString();
        QCOMPARE(tablas, (QStringList{"202", "203"}));
        // Identifiers 200 to 203 line up with these four entries in order.
        QCOMPARE(garrCodFormularioRemapeado, (QList<qint16>{106, 106, 107, 107}));
        QCOMPARE(arriba.at(2)->text(), QStringLiteral("Versiones"));
        QCOMPARE(arriba.at(2)->data().toInt(), 197);

        // A renumbered command runs its task's form code.
        EjecutarOpcionMenu(203);
        QCOMPARE(giCodFormulario, qint16(107));
        frmPosInicio::Descargar();
    }

    void generatedMenusQueries()
    {
        Sesion s;
        QVERIFY(s.conectado);
        // Modes 0 and 1 ignore a system; mode 2 filters with it.
        QCOMPARE(ConsultaMenuesGenerados(0, QStringLiteral("ZUB")), ConsultaMenuesGenerados(0));
        // Mode 2 appends the system filter; an unknown mode, 5, yields an empty query.
        QVERIFY(ConsultaMenuesGenerados(2, QStringLiteral("ZUB")).contains(QStringLiteral(" AND sistema='ZUB'")));
        QVERIFY(ConsultaMenuesGenerados(5).isEmpty());

        ui::TreeView arbol;
        RecordsetPtr rs;
        ArmarConsultaMenuesGenerados(rs, &arbol, 2, QStringLiteral("ZUB"));
        // Needs menu data for ZUB in the test database, since the recordset must open with at
        // least one row.
        QVERIFY(rs && rs->State() == db::adStateOpen);
        QVERIFY(rs->RecordCount() > 0);
        // One program root, its fixed menu group, and the entries with formatted codes.
        QCOMPARE(raices(arbol), QStringList{"ZUB"});
        const ui::TreeNode *grupo = arbol.Node(1)->Child();
        QVERIFY(grupo);
        QCOMPARE(grupo->Text(), QStringLiteral("ZUB00001"));
        QCOMPARE(hijos(grupo).first(), QStringLiteral("Seguridad"));
        // The first entry under Seguridad carries item 01 and form code 106.
        QCOMPARE(grupo->Child()->Child()->Tag(), QStringLiteral("01106"));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp.
QTEST_MAIN(tst_arbolmenues)
#include "tst_arbolmenues.moc"
