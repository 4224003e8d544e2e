#include "platform/db/sql/Tokenizer.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <libpq-fe.h>

#include <memory>

// What the stored data and the schema must satisfy for the program's statements to work: the
// message catalogue, the column order of the tables written or read by position, the audit rows
// and their stable row address, the menus of the demo users, the task password, the checks that
// stand in for the menu foreign keys, and the accounts that end sessions.
namespace {

struct Result
{
    bool ok = false;
    QString error;
    QByteArray sqlState;
    QStringList columns;
    QList<QStringList> rows; // a null value is a null QString
    QString value(int row = 0, int col = 0) const
    {
        return row < rows.size() && col < rows.at(row).size() ? rows.at(row).at(col) : QString();
    }
};

// One libpq connection through the "Oracle" service of the test database.
class Session
{
public:
    Session(const QByteArray &user, const QByteArray &password)
        : m_conn(PQconnectdb(("service=Oracle user=" + user + " password=" + password).constData()), &PQfinish)
    {
    }
    bool isOpen() const { return PQstatus(m_conn.get()) == CONNECTION_OK; }
    QString error() const { return QString::fromUtf8(PQerrorMessage(m_conn.get())).trimmed(); }
    int pid() const { return PQbackendPID(m_conn.get()); }

    Result exec(const QString &sql) const
    {
        Result out;
        std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(m_conn.get(), sql.toUtf8().constData()), &PQclear);
        const auto status = PQresultStatus(res.get());
        out.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!out.ok) {
            out.error = QString::fromUtf8(PQresultErrorMessage(res.get())).trimmed();
            out.sqlState = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
            return out;
        }
        for (int c = 0; c < PQnfields(res.get()); ++c)
            out.columns << QString::fromUtf8(PQfname(res.get(), c));
        for (int r = 0; r < PQntuples(res.get()); ++r) {
            QStringList row;
            for (int c = 0; c < PQnfields(res.get()); ++c)
                row << (PQgetisnull(res.get(), r, c) ? QString() : QString::fromUtf8(PQgetvalue(res.get(), r, c)));
            out.rows << row;
        }
        return out;
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn;
};

#define EXEC_OK(session, sql)                                                                       \
    [&]() {                                                                                        \
        Result r_ = (session).exec(sql);                                                           \
        if (!r_.ok)                                                                                \
            qWarning("%s\n  -> %s", qPrintable(QString(sql)), qPrintable(r_.error));               \
        return r_;                                                                                 \
    }()

// Number of buttons each button set shows: 0 Aceptar; 1 Aceptar/Cancelar; 2 Anular/Reintentar/
// Omitir; 3 Sí/No/Cancelar; 4 Sí/No.
int buttonCount(int set)
{
    static const int counts[] = {1, 2, 3, 3, 2};
    return set >= 0 && set <= 4 ? counts[set] : 0;
}

} // namespace

class tst_schema final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<zub::test::TestDatabase> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<zub::test::TestDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Every row must be showable by the message box: its columns filled, a button set it supports
    // and a default button that the set shows.
    void messageRowsAreShowable()
    {
        Session admin("admin", "Radminnimda");
        QVERIFY2(admin.isOpen(), qPrintable(admin.error()));
        const Result r = EXEC_OK(admin, "SELECT codigo_error, mensaje, boton, tipo_ventana, boton_default, titulo"
                                        " FROM owner_dunel.errores_vb ORDER BY codigo_error");
        QVERIFY(r.ok);
        QStringList faults;
        for (const QStringList &row : r.rows) {
            const QString code = row.at(0);
            for (int c = 1; c < row.size(); ++c)
                if (row.at(c).isNull() || row.at(c).trimmed().isEmpty())
                    faults << QStringLiteral("%1: %2 vacío").arg(code, r.columns.at(c));
            const int set = row.at(2).toInt();
            const int icon = row.at(3).toInt();
            const int def = row.at(4).toInt();
            if (set < 0 || set > 4)
                faults << QStringLiteral("%1: boton %2").arg(code).arg(set);
            if (icon != 16 && icon != 32 && icon != 48 && icon != 64)
                faults << QStringLiteral("%1: tipo_ventana %2").arg(code).arg(icon);
            if ((def != 0 && def != 256 && def != 512) || def / 256 >= buttonCount(set))
                faults << QStringLiteral("%1: boton_default %2 con boton %3").arg(code).arg(def).arg(set);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

    // Each message exists, carries one "@" per parameter its callers pass, and a question whose
    // callers go on only at "Sí" offers a "Sí" button.
    void messageParameters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<char>("kind"); // '-' shown only, 'Q' goes on at 1 or 6, 'Y' only at 6
        const struct { int code; int parameters; char kind; } table[] = {
            {1, 0, '-'}, {2, 0, '-'}, {3, 0, '-'}, {5, 0, '-'}, {6, 0, '-'}, {8, 0, 'Q'}, {9, 0, 'Q'},
            {10, 0, 'Q'}, {11, 0, '-'}, {12, 0, '-'}, {20, 0, '-'}, {30, 0, 'Q'}, {31, 0, 'Q'},
            {35, 0, '-'}, {36, 0, 'Q'}, {37, 0, '-'}, {47, 0, '-'}, {48, 0, '-'}, {59, 0, '-'},
            {60, 0, '-'}, {61, 0, 'Q'}, {71, 1, '-'}, {81, 0, '-'}, {82, 0, '-'}, {84, 0, '-'},
            {85, 1, '-'}, {86, 0, '-'}, {113, 0, '-'}, {114, 0, '-'}, {115, 0, '-'}, {118, 0, '-'},
            {119, 0, '-'}, {120, 1, '-'}, {121, 0, '-'}, {122, 0, '-'}, {123, 0, '-'}, {124, 0, '-'},
            {125, 0, '-'}, {126, 0, '-'}, {127, 1, 'Q'}, {128, 0, '-'}, {129, 1, '-'}, {130, 0, '-'},
            {131, 0, '-'}, {132, 0, '-'}, {133, 0, '-'}, {134, 0, '-'}, {135, 0, '-'}, {139, 1, '-'},
            {145, 0, '-'}, {148, 0, '-'}, {150, 0, '-'}, {151, 0, '-'}, {169, 1, '-'}, {173, 1, '-'},
            {177, 1, '-'}, {178, 1, '-'}, {180, 0, 'Q'}, {183, 1, '-'}, {184, 2, '-'}, {186, 0, '-'},
            {190, 1, '-'}, {191, 1, '-'}, {208, 1, '-'}, {211, 0, '-'}, {212, 0, '-'}, {213, 0, '-'},
            {215, 0, '-'}, {224, 0, '-'}, {225, 0, '-'}, {226, 0, '-'}, {239, 0, '-'}, {282, 1, '-'},
            {313, 0, '-'}, {327, 0, '-'}, {328, 0, '-'}, {339, 0, 'Q'}, {340, 0, 'Q'}, {348, 0, 'Q'},
            {360, 1, '-'}, {362, 1, 'Q'}, {368, 0, '-'}, {369, 0, '-'}, {370, 0, '-'}, {375, 0, '-'},
            {377, 1, '-'}, {380, 1, '-'}, {403, 0, '-'}, {417, 0, '-'}, {426, 1, 'Q'}, {427, 0, '-'},
            {428, 0, '-'}, {432, 1, 'Y'}, {435, 1, '-'}, {585, 2, 'Q'}, {593, 2, 'Q'}, {675, 1, 'Y'},
            {808, 0, 'Y'}, {833, 0, 'Y'}, {834, 1, 'Y'}, {2000, 0, '-'}, {2001, 0, 'Y'}, {9020, 0, '-'},
        };
        for (const auto &row : table)
            QTest::addRow("%d", row.code) << row.code << row.parameters << row.kind;
    }

    void messageParameters()
    {
        QFETCH(int, code);
        QFETCH(int, parameters);
        QFETCH(char, kind);
        const QString value = m_db->valueAsSuperuser(
            QStringLiteral("SELECT mensaje || chr(1) || boton FROM owner_dunel.errores_vb WHERE codigo_error = %1").arg(code));
        QVERIFY2(!value.isNull(), "falta la fila del mensaje");
        const QString text = value.section(QChar(1), 0, 0);
        const int set = value.section(QChar(1), 1, 1).toInt();
        QCOMPARE(text.count(QLatin1Char('@')), parameters);
        if (kind == 'Q')
            QVERIFY2(set != 0 && set != 2, qPrintable(QStringLiteral("boton %1 no pregunta").arg(set)));
        if (kind == 'Y')
            QVERIFY2(set == 3 || set == 4, qPrintable(QStringLiteral("boton %1 no ofrece Sí").arg(set)));
    }

    // Tables written by a positional INSERT or read by position keep their column order. "*" is
    // any name; a trailing "rowid" is the row address the session layer keeps out of SELECT *.
    void columnOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("complete");
        QTest::newRow("config") << "config"
            << QStringList{"sistema", "nombre_parametro", "descripcion", "contenido", "modificable"} << true;
        QTest::newRow("errores_vb") << "errores_vb"
            << QStringList{"codigo_error", "mensaje", "boton", "tipo_ventana", "boton_default", "titulo", "help",
                           "sistema", "captions"} << true;
        QTest::newRow("auditoria") << "auditoria"
            << QStringList{"cod_auditoria", "sistema", "tarea", "*", "*", "*", "*", "*", "*", "*", "*", "usr_win",
                           "rowid"} << true;
        QTest::newRow("menues") << "menues"
            << QStringList{"sistema", "menu", "item", "titulo", "menu_hijo", "item_hijo", "modificable", "rowid"}
            << true;
        QTest::newRow("tareas_menues") << "tareas_menues" << QStringList{"sistema", "menu", "item", "tarea"} << true;
        QTest::newRow("usuario_menu") << "usuario_menu" << QStringList{"usuario", "sistema", "menu", "*"} << true;
        QTest::newRow("grupo_usuario_menu") << "grupo_usuario_menu"
            << QStringList{"grupo_usuario", "sistema", "menu", "*"} << true;
        QTest::newRow("restricciones_usuario") << "restricciones_usuario"
            << QStringList{"usuario", "sistema", "tarea", "permiso_acceso", "permiso_alta", "permiso_modi",
                           "permiso_baja"} << true;
        QTest::newRow("grupos_usuarios") << "grupos_usuarios"
            << QStringList{"grupo_usuario", "descripcion", "permiso_acceso", "permiso_alta", "permiso_modi",
                           "permiso_baja"} << true;
        QTest::newRow("usuarios") << "usuarios" << QStringList{"usuario", "nombre"} << false;
        QTest::newRow("secuencias") << "secuencias" << QStringList{"dominio", "valor", "*"} << true;
    }

    void columnOrder()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(bool, complete);
        const QString actual = m_db->valueAsSuperuser(QStringLiteral(
            "SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns"
            " WHERE table_schema = 'owner_dunel' AND table_name = %1").arg(zub::db::sql::quoteLiteral(table)));
        const QStringList names = actual.split(QLatin1Char(','));
        if (complete)
            QCOMPARE(names.size(), columns.size());
        QVERIFY2(names.size() >= columns.size(), qPrintable(actual));
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i) != QLatin1String("*"))
                QVERIFY2(names.at(i) == columns.at(i), qPrintable(QStringLiteral("posición %1: %2").arg(i + 1).arg(actual)));
    }

    // The audit statements as the program sends them (after translation): a positional INSERT of
    // twelve values, the row address read back, and exits addressed by it from another connection.
    void auditRowsAreCompletedAndAddressedByRowid()
    {
        Session main("admin", "Radminnimda");
        Session audit("admin", "Radminnimda");
        QVERIFY2(main.isOpen() && audit.isOpen(), qPrintable(main.error()));

        auto enter = [&](const QString &task) {
            const QString id = EXEC_OK(audit, "SELECT nextval('owner_dunel.cod_audit_seq')").value();
            EXEC_OK(audit, QStringLiteral("INSERT INTO owner_dunel.auditoria VALUES (%1,'ZUB',%2,NULL,NULL,NULL,"
                                          "NULL,NULL,NULL,NULL,NULL,'juan')").arg(id, zub::db::sql::quoteLiteral(task)));
            return std::make_pair(id, EXEC_OK(main, "SELECT rowid FROM owner_dunel.auditoria WHERE cod_auditoria=" + id).value());
        };
        const auto [id, rowid] = enter(QStringLiteral("ACCESO"));
        QVERIFY(!rowid.isEmpty());

        Result row = EXEC_OK(main, "SELECT * FROM owner_dunel.auditoria WHERE cod_auditoria=" + id);
        QCOMPARE(row.columns.size(), 13);
        QCOMPARE(row.columns.last(), QStringLiteral("rowid"));
        row = EXEC_OK(main, "SELECT usuario, estado, entrada IS NOT NULL, salida IS NULL, altas FROM owner_dunel.auditoria"
                            " WHERE cod_auditoria=" + id);
        QCOMPARE(row.rows.value(0), (QStringList{"ADMIN", "I", "t", "t", "0"}));

        // Exit from the audit connection, by row address; the row keeps its address.
        Result upd = EXEC_OK(audit, "UPDATE owner_dunel.auditoria SET estado='N', altas=1,modis=3,bajas=2,impres=4"
                                    " WHERE estado <> 'R' AND rowid=" + zub::db::sql::quoteLiteral(rowid));
        QVERIFY(upd.ok);
        row = EXEC_OK(main, "SELECT estado, altas, modis, bajas, impres, salida IS NOT NULL, rowid FROM owner_dunel.auditoria"
                            " WHERE cod_auditoria=" + id);
        QCOMPARE(row.rows.value(0), (QStringList{"N", "1", "3", "2", "4", "t", rowid}));

        // A refused run stays refused; the clean-up marks only open runs of the same Windows user,
        // and an abnormal run keeps no end time.
        const auto refused = enter(QStringLiteral("TAREAS"));
        const auto open = enter(QStringLiteral("USUARIOS"));
        EXEC_OK(audit, "UPDATE owner_dunel.auditoria SET estado='R', altas=0,modis=0,bajas=0,impres=0"
                       " WHERE estado <> 'R' AND rowid=" + zub::db::sql::quoteLiteral(refused.second));
        EXEC_OK(audit, "UPDATE owner_dunel.auditoria SET estado='N', altas=0,modis=0,bajas=0,impres=0"
                       " WHERE estado <> 'R' AND rowid=" + zub::db::sql::quoteLiteral(refused.second));
        EXEC_OK(main, "UPDATE owner_dunel.auditoria SET estado='A' WHERE salida IS NULL AND usuario='ADMIN'"
                      " AND usr_win='juan' AND estado='I'");
        row = EXEC_OK(main, "SELECT tarea, estado, salida IS NULL FROM owner_dunel.auditoria WHERE cod_auditoria IN ("
                            + refused.first + "," + open.first + ") ORDER BY cod_auditoria");
        QCOMPARE(row.rows, (QList<QStringList>{{"TAREAS", "R", "f"}, {"USUARIOS", "A", "t"}}));

        // The address is the database's: a thirteenth value cannot be inserted.
        const Result forged = audit.exec("INSERT INTO owner_dunel.auditoria VALUES (0,'ZUB','X',NULL,NULL,NULL,NULL,"
                                         "NULL,NULL,NULL,NULL,'juan',1)");
        QVERIFY(!forged.ok);
    }

    // The demo users log in with their derived passwords, find their start menu and reach, through
    // the menus and their rights, exactly the tasks meant for them.
    void demoUsersReadTheirMenus_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QList<int>>("forms");
        QTest::newRow("admin") << QByteArray("admin") << QByteArray("Radminnimda")
            << QList<int>{101, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115, 121, 122, 123, 125,
                          193, 194, 195, 196, 197, 198, 199};
        // 193 only through its restriction; 112 (monitor) refused by its restriction.
        QTest::newRow("operador") << QByteArray("operador") << QByteArray("Roperadorrodarepo")
            << QList<int>{107, 115, 122, 125, 193, 194, 195, 196, 197, 199};
    }

    void demoUsersReadTheirMenus()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, password);
        QFETCH(QList<int>, forms);
        QVERIFY(!Session(user, password.toLower()).isOpen());
        Session s(user, password);
        QVERIFY2(s.isOpen(), qPrintable(s.error()));

        const QString who = zub::db::sql::quoteLiteral(QString::fromLatin1(user.toUpper()));
        const Result valid = EXEC_OK(s, "SELECT estado_usuario, cod_usuario IS NOT NULL, (SELECT count(*) FROM"
                                        " owner_dunel.usuario_menu WHERE usuario=" + who + " AND sistema='ZUB')"
                                        " FROM owner_dunel.usuarios WHERE usuario=" + who);
        QCOMPARE(valid.rows.value(0), (QStringList{"N", "t", "1"}));

        // The task tree as the start-up reads it: the start menu, its submenus, and each task entry
        // with the task linked to it; then the user's rights, a restriction replacing the levels.
        const Result tree = EXEC_OK(s, QStringLiteral(
            "WITH RECURSIVE arbol AS ("
            "  SELECT m.* FROM owner_dunel.menues m WHERE m.sistema='ZUB' AND m.menu ="
            "    (SELECT menu FROM owner_dunel.usuario_menu WHERE sistema='ZUB' AND usuario=%1)"
            "  UNION ALL"
            "  SELECT h.* FROM arbol a JOIN owner_dunel.menues h ON h.sistema = a.sistema AND h.menu = a.menu_hijo)"
            " SELECT t.cod_formulario"
            "  FROM arbol a JOIN owner_dunel.tareas_menues tm ON tm.sistema=a.sistema AND tm.menu=a.menu AND tm.item=a.item"
            "  JOIN owner_dunel.vis_tareas t ON t.sistema=tm.sistema AND t.tarea=tm.tarea"
            "  JOIN owner_dunel.usuarios u ON u.usuario=%1"
            "  LEFT JOIN owner_dunel.restricciones_usuario r ON r.usuario=u.usuario AND r.sistema=t.sistema AND r.tarea=t.tarea"
            " WHERE a.menu_hijo IS NULL AND a.titulo <> '-'"
            "   AND coalesce(r.permiso_acceso, u.permiso_acceso) >= t.permiso_acceso"
            " ORDER BY 1").arg(who));
        QList<int> reached;
        for (const QStringList &row : tree.rows)
            reached << row.at(0).toInt();
        QCOMPARE(reached, forms);

        // Every task entry of the menus has its task, and every menu entry its title.
        const Result loose = EXEC_OK(s, "SELECT m.menu || '/' || m.item FROM owner_dunel.menues m WHERE m.sistema='ZUB'"
                                        " AND m.menu_hijo IS NULL AND m.titulo <> '-' AND NOT EXISTS (SELECT 1 FROM"
                                        " owner_dunel.tareas_menues tm WHERE (tm.sistema,tm.menu,tm.item)=(m.sistema,m.menu,m.item))");
        QVERIFY2(loose.rows.isEmpty(), qPrintable(loose.value()));
    }

    // Every task id a launcher or a lookup checks is in the catalogue (a missing one refuses the
    // task with message 85), with the form code its launcher is dispatched by.
    void launcherTasksExist()
    {
        const QString rows = m_db->valueAsSuperuser(QStringLiteral(
            "SELECT string_agg(tarea || '=' || coalesce(cod_formulario::text, '-'), ',' ORDER BY tarea)"
            " FROM owner_dunel.vis_tareas WHERE sistema = 'ZUB'"));
        const QStringList expected{
            "AUDITORIA_DETALLADA=122", "BOQ_CHEQUES=195", "BOQ_EXT_BANC=194", "BOQ_INGRESO=196",
            "CAMB_CONTRASEÑA=115", "COD_GENERALES=108", "CONSULTA_VERSIONES=197", "DELEGACIONES=-",
            "DEPURACION_AUDITORIA=109", "DEPURACION_TABLAS_TMP=101", "DICCIONARIO_AUDI=121", "GRUPO_USUARIOS=113",
            "IMPOR_EXPOR=104", "IMPORT_PRESUP=125", "JURISDICCIONES=-", "MENSAJES=111", "MENUES=110",
            "MONITOR=112", "NUEVO_EJERCICIO=123", "PARAMETRIZACION=107", "TAREAS=105", "ULT_IMPORT_DEVEN=199",
            "USUARIOS=106", "USUARIOS_X_DELEGACION=193", "USUARIOSJURISDICCION=198"};
        QStringList actual = rows.split(QLatin1Char(','));
        actual.sort();
        QStringList wanted = expected;
        wanted.sort();
        QCOMPARE(actual, wanted);
    }

    // The task password is written through clave_tarea and only ever answered by the two functions.
    void taskPasswordIsKeptInTheDatabase()
    {
        Session admin("admin", "Radminnimda");
        Session op("operador", "Roperadorrodarepo");
        QVERIFY2(admin.isOpen() && op.isOpen(), qPrintable(admin.error()));
        auto has = [&](const QString &task) {
            return EXEC_OK(op, "SELECT owner_dunel.hayClaveTarea('ZUB'," + zub::db::sql::quoteLiteral(task) + ") AS hayClave").value();
        };
        auto correct = [&](const QString &typed) {
            return EXEC_OK(op, "SELECT owner_dunel.claveTareaCorrecta('ZUB','DEPURACION_AUDITORIA'," + typed
                               + ") AS clave_correcta").value();
        };
        QCOMPARE(has("DEPURACION_AUDITORIA"), QStringLiteral("1"));
        QCOMPARE(has("USUARIOS"), QStringLiteral("0"));
        QCOMPARE(has("NO_EXISTE"), QStringLiteral("0"));
        QCOMPARE(correct("'DEPURAR'"), QStringLiteral("1"));
        QCOMPARE(correct("'depurar'"), QStringLiteral("1"));
        QCOMPARE(correct("'DEPURA'"), QStringLiteral("0"));
        QCOMPARE(correct("NULL"), QStringLiteral("0"));

        // Nobody reads it back: not from the task, not from where it is kept.
        QVERIFY(EXEC_OK(op, "SELECT clave_tarea FROM owner_dunel.tareas WHERE tarea='DEPURACION_AUDITORIA'").value().isNull());
        QCOMPARE(op.exec("SELECT * FROM owner_dunel.tareas_claves").sqlState, QByteArray("42501"));

        const QString update = QStringLiteral("UPDATE owner_dunel.tareas SET descripcion='Depuración',clave_tarea= %1"
                                              " WHERE sistema='ZUB' AND tarea='DEPURACION_AUDITORIA'");
        EXEC_OK(admin, update.arg("'**********'"));
        QCOMPARE(correct("'DEPURAR'"), QStringLiteral("1"));
        EXEC_OK(admin, "UPDATE owner_dunel.tareas SET permiso_acceso=4 WHERE sistema='ZUB' AND tarea='DEPURACION_AUDITORIA'");
        QCOMPARE(correct("'DEPURAR'"), QStringLiteral("1"));
        EXEC_OK(admin, update.arg("'NUEVA'"));
        QCOMPARE(correct("'DEPURAR'"), QStringLiteral("0"));
        QCOMPARE(correct("'nueva'"), QStringLiteral("1"));
        EXEC_OK(admin, update.arg("NULL"));
        QCOMPARE(has("DEPURACION_AUDITORIA"), QStringLiteral("0"));
        QCOMPARE(correct("'NUEVA'"), QStringLiteral("0"));
    }

    // Forms lock a task through the view before changing it; the lock must hold the task's row.
    void taskRowLocksThroughTheView()
    {
        Session first("operador", "Roperadorrodarepo");
        Session second("admin", "Radminnimda");
        QVERIFY2(first.isOpen() && second.isOpen(), qPrintable(first.error()));
        const QString lock = QStringLiteral("SELECT tarea, descripcion FROM owner_dunel.vis_tareas"
                                            " WHERE sistema='ZUB' AND tarea='TAREAS' FOR UPDATE NOWAIT");
        EXEC_OK(first, "BEGIN");
        QCOMPARE(EXEC_OK(first, lock).value(), QStringLiteral("TAREAS"));
        QCOMPARE(second.exec(lock).sqlState, QByteArray("55P03"));
        EXEC_OK(second, "SET lock_timeout = 200");
        QCOMPARE(second.exec("UPDATE owner_dunel.tareas SET descripcion='x' WHERE tarea='TAREAS'").sqlState,
                 QByteArray("55P03"));
        EXEC_OK(first, "ROLLBACK");
        QCOMPARE(EXEC_OK(second, lock).value(), QStringLiteral("TAREAS"));
    }

    // The menu links are checked at the end of each statement: one UPDATE may renumber the items
    // of a menu, an entry with links cannot go, and switching the check off lets the menu editor
    // rebuild a branch.
    void menuLinksAreCheckedPerStatement()
    {
        Session admin("admin", "Radminnimda");
        QVERIFY2(admin.isOpen(), qPrintable(admin.error()));
        // Drop entry 4 of the audit menu (a separator) and close the gap in one UPDATE.
        EXEC_OK(admin, "DELETE FROM owner_dunel.menues WHERE sistema='ZUB' AND menu='ZUB00004' AND item=4");
        const Result shift = admin.exec("UPDATE owner_dunel.menues SET item=item-1 WHERE sistema='ZUB' AND item > 3"
                                            " AND menu='ZUB00004'");
        QVERIFY2(!shift.ok, "the link of entry 5 must follow it first");
        EXEC_OK(admin, "SELECT owner_dunel.habilitar_restriccion('tareas_menues','TAREASMENUES_MENUES_FK',false)");
        QVERIFY(EXEC_OK(admin, "UPDATE owner_dunel.menues SET item=item-1 WHERE sistema='ZUB' AND item > 3"
                               " AND menu='ZUB00004'").ok);
        const Result orphan = admin.exec("SELECT owner_dunel.habilitar_restriccion('tareas_menues','TAREASMENUES_MENUES_FK',true)");
        QVERIFY(!orphan.ok);
        QVERIFY2(orphan.error.contains("ORA-02298"), qPrintable(orphan.error));
        EXEC_OK(admin, "UPDATE owner_dunel.tareas_menues SET item=item-1 WHERE sistema='ZUB' AND item > 3 AND menu='ZUB00004'");
        QVERIFY(EXEC_OK(admin, "SELECT owner_dunel.habilitar_restriccion('tareas_menues','TAREASMENUES_MENUES_FK',true)").ok);

        const Result linked = admin.exec("DELETE FROM owner_dunel.menues WHERE sistema='ZUB' AND menu='ZUB00004' AND item=1");
        QCOMPARE(linked.sqlState, QByteArray("23503"));
        QVERIFY2(linked.error.contains("still referenced"), qPrintable(linked.error));
        const Result submenu = admin.exec("DELETE FROM owner_dunel.menues WHERE sistema='ZUB' AND menu='ZUB00007' AND item=1");
        QCOMPARE(submenu.sqlState, QByteArray("23503"));
        const Result dangling = admin.exec("INSERT INTO owner_dunel.tareas_menues VALUES ('ZUB','ZUB00004',9,'MONITOR')");
        QCOMPARE(dangling.sqlState, QByteArray("23503"));
        QVERIFY2(dangling.error.contains("is not present"), qPrintable(dangling.error));
    }

    // Every family user sees every session; the verifier ends one only after enabling its role
    // with the role's password.
    void verifierEndsSessionsThroughItsRole()
    {
        Session victim("admin", "Radminnimda");
        Session op("operador", "Roperadorrodarepo");
        Session verifier("verificador", "dompelut");
        QVERIFY2(victim.isOpen() && op.isOpen(), qPrintable(op.error()));
        QVERIFY2(verifier.isOpen(), qPrintable(verifier.error()));

        const Result seen = EXEC_OK(op, QStringLiteral("SELECT nombre_usuario, sid, serial FROM vis_conecciones"
                                                       " WHERE sid = %1").arg(victim.pid()));
        QCOMPARE(seen.value(0, 0), QStringLiteral("ADMIN"));

        const QString kill = QStringLiteral("SELECT pg_terminate_backend(%1)").arg(victim.pid());
        QCOMPARE(verifier.exec(kill).sqlState, QByteArray("42501"));
        QCOMPARE(EXEC_OK(verifier, "SELECT owner_dunel.clave_rol_correcta('ALTERAR_SISTEMA','otra')").value(), QStringLiteral("f"));
        QCOMPARE(EXEC_OK(verifier, "SELECT owner_dunel.clave_rol_correcta('ALTERAR_SISTEMA','pumkor')").value(), QStringLiteral("t"));
        EXEC_OK(verifier, "SET ROLE alterar_sistema");
        // With the role, the session catalogue shows the victim under the pair the view gave.
        const Result pair = EXEC_OK(verifier, QStringLiteral("SELECT sid, \"serial#\" FROM \"v$session\" WHERE sid = %1")
                                                  .arg(victim.pid()));
        QCOMPARE(pair.rows.value(0), (QStringList{seen.value(0, 1), seen.value(0, 2)}));
        QCOMPARE(EXEC_OK(verifier, kill).value(), QStringLiteral("t"));
        QTRY_VERIFY(!victim.exec("SELECT 1").ok);
        // An operator holds no such right.
        QCOMPARE(op.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(verifier.pid())).sqlState, QByteArray("42501"));
    }
};

QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
