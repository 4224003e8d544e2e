/*
 * Drives the start-up module's menu, program-name and combo helpers against a per-test database
 * session and scripted message boxes, checking each result and each message raised. Sesion opens
 * the connection the helpers use, and test::reiniciarGlobales clears the recorded messages before
 * tests that count them. FormularioUsuarios stands in as the users form, and a group's menus are
 * replayed through its slots and flag. Database effects are read back on the same connection,
 * while pure helpers such as the combo item layout are checked from plain strings.
 */
#include "core/CoreFixture.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "startup/ComboYListView.h"
#include "startup/MenuesUsuarios.h"

#include "core/ConsultasSql.h"

#include <QDir>
#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {

// The users form as the group replay sees it: its system tree, the flag that keeps menu moves
// out of the database, and the two buttons that move menus.
class FormularioUsuarios final : public ui::Form
{
    Q_OBJECT
    Q_PROPERTY(bool grabarMenuesEnDb MEMBER grabarMenuesEnDb)

public:
    // Parents the tree to the form, so the form deletes it, and gives it a fixed object name so it
    // can be found among the form's children by that name.
    FormularioUsuarios()
    {
        Arbol_MenuesSistema = new ui::TreeView(this);
        Arbol_MenuesSistema->setObjectName(QStringLiteral("Arbol_MenuesSistema"));
    }
    // Q_INVOKABLE puts both slots in the meta-object, so they can be called by name; each call
    // appends one marker to movidos, so a test sees the order of moves.
    Q_INVOKABLE void CmdPasarTodosASistema_Click() { movidos << QStringLiteral("todos"); }
    Q_INVOKABLE void CmdPasarAGrupo_Click()
    {
        // Records the selected node's text, with "+db" appended only while grabarMenuesEnDb is
        // true, so a test can tell whether a move ran with database writes on. SelectedItem is
        // dereferenced directly, so a node must be selected when this runs.
        movidos << Arbol_MenuesSistema->SelectedItem()->Text() + (grabarMenuesEnDb ? QStringLiteral("+db") : QString());
    }
    ui::TreeView *Arbol_MenuesSistema;
    // Exposed through Q_PROPERTY, so code outside this class can set it by name; it starts true
    // and replaysAGroupsMenus checks that it is true again afterwards.
    bool grabarMenuesEnDb = true;
    QStringList movidos;
};

} // namespace

// Menu rows of users and groups, program names, opening files, and the coded combo items and
// list views.
class tst_menuesusuarios final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a program's name with its prefix; the test reads the table in both
    // directions.
    void programNamesAndCodes_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("Gumbril") << "Gumbril" << "BOQ";
        QTest::newRow("ZUB") << "ZUB" << "ZUB";
        QTest::newRow("Norvella") << "Norvella" << "NUQ";
    }
    // Round trip: GetPrefijoSistema("Gumbril") must give "BOQ", and GetNombreSistema("BOQ") must
    // give back "Gumbril".
    void programNamesAndCodes()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, codigo);
        QCOMPARE(GetPrefijoSistema(nombre), codigo);
        QCOMPARE(GetNombreSistema(codigo), nombre);
    }

    // Lookups are case-sensitive, so the lowercase forms of a known name and code are both
    // unknown. An unknown name returns empty and raises one internal-error message, while an
    // unknown code returns empty with no message, which is why the count stays at 1.
    void unknownProgramNames()
    {
        test::reiniciarGlobales();
        QCOMPARE(GetPrefijoSistema(QStringLiteral("gumbril")), QString());
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, QStringLiteral("Falta definir el prefijo para el Sistema"));
        QCOMPARE(frmMsgBox::mostrados().first().titulo, QStringLiteral("Error interno"));
        QCOMPARE(GetNombreSistema(QStringLiteral("boq")), QString());
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
    }

    // Insertar takes the table as "usuarios" or "GRUPOS_USUARIOS", and Borrar as "Usuarios",
    // "USUARIOS" or "grupos", so case does not matter to either. A group name holding a quote is
    // stored as given; the count query finds it by doubling the quote.
    void menuRowsOfUsersAndGroups()
    {
        Sesion s;
        QVERIFY(s.conectado);
        // The statements leave their work pending on the main connection, as the forms do until
        // they commit: counted there.
        const auto cuenta = [](const QString &sql) {
            return GetValorConsulta(QStringLiteral("SELECT count(*) FROM owner_dunel.") + sql, QVariant()).toString();
        };
        QVERIFY(InsertarMenuUsuarioOGrupo(QStringLiteral("usuarios"), QStringLiteral("OPERADOR"), QStringLiteral("Drumal"), QStringLiteral("QAF00001")));
        QVERIFY(InsertarMenuUsuarioOGrupo(QStringLiteral("GRUPOS_USUARIOS"), QStringLiteral("O'GRUPO"), QStringLiteral("ZUB"), QStringLiteral("ZUB00001")));
        // OPERADOR ends with 2 rows after one insert, so one row for that user already exists in
        // the seeded data.
        QCOMPARE(cuenta(QStringLiteral("usuario_menu WHERE usuario = 'OPERADOR'")), QStringLiteral("2"));
        QCOMPARE(cuenta(QStringLiteral("grupo_usuario_menu WHERE grupo_usuario = 'O''GRUPO' AND opciones IS NULL")), QStringLiteral("1"));
        // With the last argument false only the named system and menu row is deleted, leaving 1.
        QVERIFY(BorrarMenuesUsuarioOGrupo(QStringLiteral("Usuarios"), QStringLiteral("OPERADOR"), QStringLiteral("Drumal"), QStringLiteral("QAF00001"), false));
        QCOMPARE(cuenta(QStringLiteral("usuario_menu WHERE usuario = 'OPERADOR'")), QStringLiteral("1"));
        // With it true every row of the user goes, whatever system and menu are passed ("x" and
        // "y" here).
        QVERIFY(BorrarMenuesUsuarioOGrupo(QStringLiteral("USUARIOS"), QStringLiteral("OPERADOR"), QStringLiteral("x"), QStringLiteral("y"), true));
        QCOMPARE(cuenta(QStringLiteral("usuario_menu WHERE usuario = 'OPERADOR'")), QStringLiteral("0"));
        QVERIFY(BorrarMenuesUsuarioOGrupo(QStringLiteral("grupos"), QStringLiteral("O'GRUPO"), QString(), QString(), true));
        QCOMPARE(cuenta(QStringLiteral("grupo_usuario_menu WHERE grupo_usuario = 'O''GRUPO'")), QStringLiteral("0"));
        QVERIFY(BorrarRestriccionesUsuario(QStringLiteral("OPERADOR")));
        QCOMPARE(cuenta(QStringLiteral("restricciones_usuario WHERE usuario = 'OPERADOR'")), QStringLiteral("0"));
        // 3 is the administrator count in the seeded data; the menu rows changed above do not
        // affect it.
        QCOMPARE(GetTotalAdministradores(), qint16(3));
    }

    // Seeds the group with a menu the tree lacks, builds a tree with one system root and one menu
    // child, then replays the group's menus into the form.
    void replaysAGroupsMenus()
    {
        Sesion s;
        QVERIFY(s.conectado);
        QVERIFY(s.db.execAsSuperuser(QStringLiteral("INSERT INTO owner_dunel.grupo_usuario_menu VALUES "
                                                    "('OPERADORES', 'Drumal', 'QAF00001', NULL)")).isEmpty());
        FormularioUsuarios f;
        ui::TreeView *arbol = f.Arbol_MenuesSistema;
        arbol->Add(QStringLiteral("n1"), QStringLiteral("ZUB"));
        // Node(1) is the only node so far, the ZUB root, so n2 is added as its child.
        arbol->Add(arbol->Node(1), ui::TreeView::Child, QStringLiteral("n2"), QStringLiteral("ZUB00001"));
        // The recorded move carries no "+db", so grabarMenuesEnDb was false while the moves ran;
        // it reads true again afterwards, so the replay restores it.
        CargarMenuesGrupoEnArbol(&f, QStringLiteral("OPERADORES"), arbol);
        // The group's menu that the system tree lacks (Drumal) is passed over.
        QCOMPARE(f.movidos, (QStringList{"todos", "ZUB00001"}));
        QVERIFY(f.grabarMenuesEnDb);
    }

    // A missing file is reported and not opened: the title out-parameter receives the path, and
    // one message box naming the path follows, answered by the scripted Ok.
    void openingAMissingFileSaysWhy()
    {
        test::reiniciarGlobales();
        ui::MessageBox::setNextAnswer(ui::MessageBox::Ok);
        QString titulo;
        const QString archivo = QDir::tempPath() + QStringLiteral("/zub-no-existe.txt");
        AbrirArchivoOPrograma(archivo, QString(), QString(), 1, QVariant(), true, titulo);
        QCOMPARE(titulo, archivo);
        QCOMPARE(ui::MessageBox::asked().size(), 1);
        QCOMPARE(ui::MessageBox::asked().first().prompt, QStringLiteral("Archivo no Encontrado\rEn ") + archivo);
        QCOMPARE(ui::MessageBox::asked().first().title, QStringLiteral("Error"));
        // TextoResultadoShell maps a known result code to its text and gives an empty string for a
        // code it does not know.
        QCOMPARE(TextoResultadoShell(31), QStringLiteral("Asociación Incompleta"));
        QCOMPARE(TextoResultadoShell(42), QString());
    }

    void comboItems()
    {
        // Item layout: the description padded or cut to 150 characters, then the code as given.
        // For 160 x's and " 12  " that is 150 + 5 = 155 characters, and the code reads back with
        // its trailing spaces trimmed but its leading one kept.
        const QString largo(160, u'x');
        const QString item = ArmarItemCombo(largo, QStringLiteral(" 12  "));
        QCOMPARE(item.size(), 155);
        QCOMPARE(GetDescripcionItemCombo(item), QString(150, u'x'));
        QCOMPARE(GetCodigoItemCombo(item), QStringLiteral(" 12"));
        // An empty description and code still give the full 150 blanks, and a string shorter than
        // 150 characters has no code.
        QCOMPARE(ArmarItemCombo(QString(), QString()), QString(150, u' '));
        QCOMPARE(GetCodigoItemCombo(QStringLiteral("corto")), QString());

        ui::ComboBox combo;
        combo.AddItem(ArmarItemCombo(QStringLiteral("Uno"), QStringLiteral("1")));
        combo.AddItem(ArmarItemCombo(QStringLiteral("Dos"), QStringLiteral("2")));
        // Returns the index it selects: 1 for code "2", 0 when given item 0's whole text, and -1
        // for an unknown or empty code.
        QCOMPARE(SeleccionarItemComboPorCodigo(&combo, QStringLiteral("2")), 1);
        QCOMPARE(SeleccionarItemComboPorCodigo(&combo, combo.List(0)), 0);
        QCOMPARE(SeleccionarItemComboPorCodigo(&combo, QStringLiteral("3")), -1);
        QCOMPARE(SeleccionarItemComboPorCodigo(&combo, QString()), -1);
    }

    void loadsCombosAndListViews()
    {
        Sesion s;
        QVERIFY(s.conectado);
        ui::ComboBox combo;
        const QString query = QStringLiteral("SELECT grupo_usuario, descripcion FROM owner_dunel.grupos_usuarios ORDER BY 1");
        // Passing true adds a blank item first, so two groups give 3 entries, item 0 being 150
        // blanks.
        QVERIFY(CargarComboDesdeTablaOQuery(&combo, QString(), true, query));
        QCOMPARE(combo.ListCount(), 3);
        QCOMPARE(combo.List(0), QString(150, u' '));
        QCOMPARE(GetCodigoItemCombo(combo.List(1)), QStringLiteral("ADMINISTRADORES"));
        // A second load appends.
        QVERIFY(CargarComboDesdeTablaOQuery(&combo, QString(), false, query));
        // 5 = the 3 already there plus the 2 rows; passing false adds no blank.
        QCOMPARE(combo.ListCount(), 5);
        // No row: the combo is emptied, blank item included.
        QString sinFilas = query;
        sinFilas.replace(QStringLiteral("ORDER BY 1"), QStringLiteral("WHERE 1=2"));
        QVERIFY(CargarComboDesdeTablaOQuery(&combo, QString(), true, sinFilas));
        QCOMPARE(combo.ListCount(), 0);

        // From a table: code and description, ordered by description.
        ui::ComboBox deTabla;
        // With only a table name the helper builds its own query over that table, giving the 2
        // groups.
        QVERIFY(CargarComboDesdeTablaOQuery(&deTabla, QStringLiteral("grupos_usuarios"), false, QString()));
        QCOMPARE(deTabla.ListCount(), 2);
        QCOMPARE(GetDescripcionItemCombo(deTabla.List(0)), QStringLiteral("Administradores del sistema"));
        QCOMPARE(GetCodigoItemCombo(deTabla.List(1)), QStringLiteral("OPERADORES"));
        ui::MessageBox::setNextAnswer(ui::MessageBox::Ok);
        // Neither a table nor a query is an internal error: the call returns false and shows a
        // message naming both parameters.
        QVERIFY(!CargarComboDesdeTablaOQuery(&deTabla, QString(), false, QString()));
        QVERIFY(ui::MessageBox::asked().last().prompt.startsWith(QStringLiteral("Error Interno. Los parámetros Tabla y Query")));

        ui::ComboBox consultas;
        // A query with no rows still leaves one item, selected at index 0.
        QVERIFY(CargarComboConsultas(&consultas, QStringLiteral("SELECT 'Visible' AS Nom_Consulta_Visual, 'REAL' AS Nom_Consulta_Real FROM dual WHERE 1=2")));
        QCOMPARE(consultas.ListCount(), 1);
        QCOMPARE(consultas.ListIndex(), 0);

        ui::ListView lista;
        lista.resize(400, 200);
        // The leading // is stripped and {SISTEMAS} becomes the schema-qualified table name; sql
        // is taken by reference and rewritten in place, as the next check shows.
        QString sql = QStringLiteral("//SELECT sistema, descripcion, rol FROM {SISTEMAS} WHERE sistema IN ('ZUB','Drumal')");
        // The spec has one |-separated part per column, each giving alignment, width and header in
        // that order.
        QVERIFY(CargarListViewConsulta(sql, &lista, QStringLiteral("<,45%,Sistema|>,1440,Descripción|=,x,Rol")));
        QCOMPARE(sql, QStringLiteral("SELECT sistema, descripcion, rol FROM OWNER_DUNEL.SISTEMAS WHERE sistema IN ('ZUB','Drumal')"));
        QCOMPARE(lista.ColumnCount(), 3);
        // Columns count from 1: column 2 used '>' and reads alignment 1, column 3 used '=' and
        // reads 2, and its width "x" gives 0.
        QCOMPARE(lista.Column(2)->Alignment(), 1);
        QCOMPARE(lista.Column(3)->Alignment(), 2);
        QCOMPARE(lista.Column(3)->Width(), 0);
        QCOMPARE(lista.ItemCount(), 2);
        QVERIFY(lista.Sorted());
    }
};

QTEST_MAIN(tst_menuesusuarios)
#include "tst_menuesusuarios.moc"
