/*
 * Tests the core's text helpers that need no database connection, each slot checking one helper
 * family against expected outputs. init resets three pieces of shared state before every slot: the
 * message box's queued answers, the global owner gsOwner and the global derived password
 * gsClaveBase. The helpers that qualify names, rewrite templates or hide passwords read these
 * globals, so a slot that changes one relies on init to undo it. frmMsgBox stands in for real
 * dialogs: answers are queued ahead and the boxes shown are recorded, so warnings can be counted
 * without a window.
 */
#include "core/Conexion.h"
#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Logs.h"
#include "core/Utilidades.h"
#include "dialogs/frmMsgBox.h"

#include <QtTest>

using namespace zub;

// The text rules of the core that need no database: passwords, templates, quoting, ordering,
// durations and the small utilities.
class tst_utilidades final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test slot, so the global changes a slot makes (for example gsOwner in
    // ownerQualifier) never reach the next one.
    void init()
    {
        frmMsgBox::clearAnswers();
        // Every expected template and qualified name below assumes this owner.
        gsOwner = QStringLiteral("OWNER_DUNEL");
        gsClaveBase.clear();
    }

    void derivedPassword_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("claveBase");
        // The derived form is "R", then the typed text, then the same text reversed, so "abc"
        // gives "R" + "abc" + "cba"; an empty text leaves only "R".
        QTest::newRow("abc") << "abc" << "Rabccba";
        QTest::newRow("admin") << "admin" << "Radminnimda";
        QTest::newRow("empty") << "" << "R";
    }
    void derivedPassword()
    {
        QFETCH(QString, clave);
        QFETCH(QString, claveBase);
        QCOMPARE(ArmarClaveBaseDatos(clave), claveBase);
        // Checks the round trip: extracting from the derived form gives back the typed text.
        QCOMPARE(ExtraerClaveUsuario(claveBase), clave);
    }

    void extractRoundsHalvesToEven()
    {
        // Extraction drops the leading "R" and keeps the first half of the rest, rounding that
        // half to even: "xyz" keeps 2 characters, and "vwxyz" also keeps 2.
        QCOMPARE(ExtraerClaveUsuario(QStringLiteral("Rxyz")), QStringLiteral("xy"));    // 1.5 -> 2
        QCOMPARE(ExtraerClaveUsuario(QStringLiteral("Rvwxyz")), QStringLiteral("vw"));  // 2.5 -> 2
        QCOMPARE(InvertirTexto(QStringLiteral("Ñandú")), QStringLiteral("údnaÑ"));
    }

    void templates_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("avisos");
        // Only a text that starts with "//" is a template: the prefix is dropped and each {name}
        // becomes owner.name, every occurrence and in any letter case.
        QTest::newRow("macro") << "//SELECT SEGUIMIENTO_SQL FROM {USUARIOS} WHERE USUARIO='X'"
                               << "SELECT SEGUIMIENTO_SQL FROM OWNER_DUNEL.USUARIOS WHERE USUARIO='X'" << 0;
        QTest::newRow("self join, both replaced") << "//SELECT 1 FROM {menues} a, {menues} b"
                                                  << "SELECT 1 FROM OWNER_DUNEL.menues a, OWNER_DUNEL.menues b" << 0;
        QTest::newRow("two macros") << "//SELECT * FROM {VERSIONES} v, {usuarios} u"
                                    << "SELECT * FROM OWNER_DUNEL.VERSIONES v, OWNER_DUNEL.usuarios u" << 0;
        QTest::newRow("no macro: only the prefix goes") << "//SELECT contenido From config WHERE NOMBRE_PARAMETRO='PATH_IMP_ORACLE'"
                                                        << "SELECT contenido From config WHERE NOMBRE_PARAMETRO='PATH_IMP_ORACLE'" << 0;
        QTest::newRow("package call") << "//{pkg_archivo}.importar_exportar('" << "OWNER_DUNEL.pkg_archivo.importar_exportar('" << 0;
        // Without the "//" prefix the braces are left alone.
        QTest::newRow("no prefix keeps braces") << "SELECT * FROM {USUARIOS}" << "SELECT * FROM {USUARIOS}" << 0;
        // A "}" before its "{" cannot be rewritten; the prefix is still removed and one error box
        // is shown.
        QTest::newRow("closing before opening") << "//SELECT } FROM {USUARIOS" << "SELECT } FROM {USUARIOS" << 1;
    }
    void templates()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(int, avisos);
        // Queues one answer per expected box so the box returns at once instead of waiting for a
        // user.
        for (int i = 0; i < avisos; ++i)
            frmMsgBox::setNextAnswer(1);
        QString variable = texto;
        QCOMPARE(ReemplazarMacrosTablas(variable), esperado);
        // The helper also rewrites its argument in place, so the variable must match the returned
        // text.
        QCOMPARE(variable, esperado);
        QCOMPARE(frmMsgBox::mostrados().size(), avisos);
        if (avisos) {
            QCOMPARE(frmMsgBox::mostrados().first().mensaje, QStringLiteral("Error en la confección de la consulta ASIGOWNER no aplicable"));
            QCOMPARE(frmMsgBox::mostrados().first().titulo, QStringLiteral("Error Interno"));
        }
    }

    void ownerQualifier()
    {
        QCOMPARE(NombreConOwner(QStringLiteral("USUARIOS")), QStringLiteral("OWNER_DUNEL.USUARIOS"));
        QCOMPARE(NombreConOwner(QStringLiteral("USUARIOS"), QStringLiteral("OTRO")), QStringLiteral("OTRO.USUARIOS"));
        // Without a second argument the current gsOwner is used, so changing it changes the
        // qualifier.
        gsOwner = QStringLiteral("OTRO_OWNER");
        QCOMPARE(NombreConOwner(QStringLiteral("config")), QStringLiteral("OTRO_OWNER.config"));
        QCOMPARE(QuitarOwner(QStringLiteral("SELECT * FROM OTRO_OWNER.config, OTRO_OWNER.usuarios")),
                 QStringLiteral("SELECT * FROM config, usuarios"));
        QCOMPARE(QuitarOwner(QStringLiteral("A.B.C"), QStringLiteral("A")), QStringLiteral(".B.C"));
        QVERIFY(TieneOrderBy(QStringLiteral("select * from t order by 1")));
        // The search is plain text: "order by" inside a string literal still counts.
        QVERIFY(TieneOrderBy(QStringLiteral("select 'order by' from dual")));
        // Two blanks between the words do not match.
        QVERIFY(!TieneOrderBy(QStringLiteral("select * from t ORDER  BY 1")));
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("mantener");
        QTest::addColumn<QString>("esperado");
        // An empty text becomes the SQL NULL keyword, not an empty literal.
        QTest::newRow("empty") << "" << true << "NULL";
        QTest::newRow("NULL kept") << "NULL" << true << "NULL";
        QTest::newRow("NULL quoted") << "NULL" << false << "'NULL'";
        QTest::newRow("already quoted") << "'abc'" << true << "'abc'";
        QTest::newRow("plain") << "abc" << true << "'abc'";
        // An embedded apostrophe is doubled so the literal stays closed.
        QTest::newRow("apostrophe inside is doubled") << "O'Brien" << true << "'O''Brien'";
    }
    void quoting()
    {
        QFETCH(QString, texto);
        QFETCH(bool, mantener);
        QFETCH(QString, esperado);
        QCOMPARE(EntreComillas(texto, mantener), esperado);
    }

    void orderingOfTheLoader_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("descendente");
        QTest::addColumn<QString>("agregado");
        // A direction is appended only when the order text does not already end in one; note the
        // two blanks before ASC or DESC, which the expected strings keep.
        QTest::newRow("short") << "1" << 0 << " ORDER BY 1  ASC";
        QTest::newRow("with its direction") << "NOMBRE DESC" << 0 << " ORDER BY NOMBRE DESC";
        QTest::newRow("descending flag") << "fecha" << 1 << " ORDER BY fecha  DESC";
        // A name ending in "desc" counts as carrying its own direction, so nothing is appended.
        QTest::newRow("name ending like a direction") << "cod_desc" << 0 << " ORDER BY cod_desc";
        QTest::newRow("long without direction") << "usuario, nombre" << 0 << " ORDER BY usuario, nombre  ASC";
        // Trailing blanks do not hide the direction word, and the text is appended untouched.
        QTest::newRow("direction and trailing blanks") << "nombre asc  " << 1 << " ORDER BY nombre asc  ";
        QTest::newRow("empty") << "" << 1 << "";
    }
    void orderingOfTheLoader()
    {
        QFETCH(QString, orden);
        QFETCH(int, descendente);
        QFETCH(QString, agregado);
        const QString consulta = QStringLiteral("SELECT * FROM t");
        // The descending flag matters only when a direction has to be added.
        QCOMPARE(ArmarFuenteConOrden(consulta, orden, descendente), consulta + agregado);
        // A query that already orders gets no second ORDER BY.
        const QString ordenada = QStringLiteral("SELECT * FROM t Order By 2");
        QCOMPARE(ArmarFuenteConOrden(ordenada, orden, descendente), ordenada);
    }

    void durations_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0 << "0s";
        QTest::newRow("7") << 7 << "7s";
        QTest::newRow("59") << 59 << "59s";
        QTest::newRow("60") << 60 << "1m";
        QTest::newRow("61") << 61 << "1m1s";
        QTest::newRow("120") << 120 << "2m";
        QTest::newRow("125") << 125 << "2m5s";
        // Minutes are never rolled into hours: 3663 seconds is 61 minutes and 3 seconds.
        QTest::newRow("3663") << 3663 << "61m3s";
    }
    void durations()
    {
        QFETCH(int, segundos);
        QFETCH(QString, texto);
        // The helper takes a qint16, so only values up to 32767 seconds reach it unchanged.
        QCOMPARE(FormatearDuracion(qint16(segundos)), texto);
    }

    void passwordsAreHidden_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("oculto");
        // Whatever follows IDENTIFIED BY is masked, whatever the case, the blanks, a quoted value
        // or a comment between the two words.
        QTest::newRow("create user") << "CREATE USER PEREZ IDENTIFIED BY RclaveevalC DEFAULT TABLESPACE USERS"
                                     << "CREATE USER PEREZ IDENTIFIED BY ******** DEFAULT TABLESPACE USERS";
        QTest::newRow("alter user, lower case, quoted") << "alter user x identified  by \"Ra b\"; "
                                                        << "alter user x identified  by ********; ";
        QTest::newRow("set role") << "SET ROLE ROL_ZUB IDENTIFIED BY ABCDEF" << "SET ROLE ROL_ZUB IDENTIFIED BY ********";
        QTest::newRow("quoted password without a blank") << "ALTER USER X IDENTIFIED BY\"Rpw wpR\"" << "ALTER USER X IDENTIFIED BY********";
        QTest::newRow("comment between the words") << "ALTER USER X IDENTIFIED /* nueva */ BY RpwwpR"
                                                   << "ALTER USER X IDENTIFIED /* nueva */ BY ********";
        // The current derived password in gsClaveBase is masked wherever it appears, even inside a
        // literal.
        QTest::newRow("derived password in a value") << "UPDATE t SET c='RsecretoterceS'" << "UPDATE t SET c='********'";
        // The third argument of the task password check is masked whole, with doubled apostrophes,
        // commas and parentheses inside it.
        QTest::newRow("typed task password")
            << "SELECT OWNER_DUNEL.claveTareaCorrecta('ZUB','DEPURACION','O''Pa, (ss)') AS clave_correcta FROM DUAL"
            << "SELECT OWNER_DUNEL.claveTareaCorrecta('ZUB','DEPURACION','********') AS clave_correcta FROM DUAL";
        QTest::newRow("nothing to hide") << "SELECT 1 FROM dual" << "SELECT 1 FROM dual";
    }
    void passwordsAreHidden()
    {
        QFETCH(QString, texto);
        QFETCH(QString, oculto);
        // Set here rather than in init, which clears it, so only this slot sees a derived
        // password.
        gsClaveBase = QStringLiteral("RsecretoterceS");
        QCOMPARE(OcultarClaves(texto), oculto);
    }

    void textUtilities()
    {
        QCOMPARE(ReemplazarApostrofe(QStringLiteral("D'Angelo y O'Brien")), QStringLiteral("D´Angelo y O´Brien"));
        QCOMPARE(ReemplazarCaracter(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("::")), QStringLiteral("a::b::c"));
        QCOMPARE(ReemplazarCaracter(QStringLiteral("aAa"), QStringLiteral("a"), QString()), QStringLiteral("A"));
        // A two-character search text leaves "abab" unchanged.
        QCOMPARE(ReemplazarCaracter(QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("x")), QStringLiteral("abab"));
        QCOMPARE(QuitarUltimoCaracter(QStringLiteral("abc,")), QStringLiteral("abc"));
        QCOMPARE(QuitarUltimoCaracter(QString()), QString());
        QCOMPARE(Potencia(10, 3), 1000.0);
        QCOMPARE(Potencia(10, 0), 1.0);
        // A negative exponent gives 1, not a fraction.
        QCOMPARE(Potencia(10, -2), 1.0);
        QCOMPARE(Rellenar(QStringLiteral("ab"), 5, QStringLiteral(" ")), QStringLiteral("ab   "));
        QCOMPARE(Rellenar(QStringLiteral("ab"), 5, QStringLiteral("0"), false), QStringLiteral("000ab"));
        // When the text is longer than the width it is cut, keeping the left end when padding on
        // the right and the right end when padding on the left.
        QCOMPARE(Rellenar(QStringLiteral("abcdefg"), 5, QStringLiteral(" ")), QStringLiteral("abcde"));
        QCOMPARE(Rellenar(QStringLiteral("abcdefg"), 5, QStringLiteral(" "), false), QStringLiteral("cdefg"));
        QCOMPARE(int(ContarCaracter(QStringLiteral("a,b,,c"), QStringLiteral(","))), 3);
    }

    // Numbers go into SQL with ".", whatever language the desktop uses.
    void decimalSeparatorFollowsWhatTheProgramWrites()
    {
        const QLocale antes;
        // Argentine Spanish writes decimals with a comma, so this checks that the written form
        // ignores the default locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        QVERIFY(SeparadorDecimalEsPunto());
        QCOMPARE(TextoDeValor(QVariant(1234.5)), QStringLiteral("1234.5"));
        VerificarSeparadorDecimal(); // nothing happens, the program goes on
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        QLocale::setDefault(antes);
    }

    void separatorLists()
    {
        QString lista = QStringLiteral("a,b");
        QCOMPARE(int(CantidadItemsLista(lista, QStringLiteral(","))), 2);
        // Counting also wraps the list in the separator, changing the caller's string.
        QCOMPARE(lista, QStringLiteral(",a,b,"));
        QString una = QStringLiteral(",");
        // A lone separator holds no items and an empty list stays a null string.
        QCOMPARE(int(CantidadItemsLista(una, QStringLiteral(","))), 0);
        QString vacia;
        QCOMPARE(int(CantidadItemsLista(vacia, QStringLiteral(","))), 0);
        QCOMPARE(vacia, QString());

        QCOMPARE(GetItemLista(QStringLiteral("a,b,c"), QStringLiteral(","), 2), QStringLiteral("b"));
        // Positions start at 1, and a leading separator does not create an empty first item.
        QCOMPARE(GetItemLista(QStringLiteral(",a,b,c"), QStringLiteral(","), 2), QStringLiteral("b"));
        QCOMPARE(GetItemLista(QStringLiteral("a,b,c"), QStringLiteral(","), 4), QString());
        // The same splitting reads the apostrophe-separated row text that the selection window
        // returns.
        QCOMPARE(GetItemLista(QStringLiteral("'x'y'z"), QStringLiteral("'"), 3), QStringLiteral("z"));

        // A null QVariant of string type, which must yield the default rather than an empty
        // number.
        QVariant nulo{QMetaType(QMetaType::QString)};
        QCOMPARE(ValorNumericoODefecto(nulo, QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(nulo.toString(), QString());
        QVERIFY(!nulo.isNull() || nulo.toString().isEmpty());
        QVariant numero = QStringLiteral("  42.5 ");
        QCOMPARE(ValorNumericoODefecto(numero, QStringLiteral("0")), QStringLiteral("42.5"));
        QCOMPARE(ValorNumericoODefecto(QVariant(QStringLiteral("abc")), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(NuloADefecto(QVariant(), QStringLiteral("-")), QStringLiteral("-"));
        QCOMPARE(NuloADefecto(QVariant(7), QStringLiteral("-")), QStringLiteral("7"));
        // Dates are written as day/month/year.
        QCOMPARE(NuloADefecto(QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QString()), QStringLiteral("05/03/2024"));
    }

    void genericSelection()
    {
        QString vistoTabla;
        QStringList vistosCampos;
        setInvocarSeleccionGenerica([&](const QString &, const QString &tabla, const QStringList &campos, const QList<qint16> &,
                                        const QStringList &, const QString &, qint16, const QString &defecto, bool, const QString &,
                                        qint16) {
            vistoTabla = tabla;
            vistosCampos = campos;
            // Simulates a cancel: the default value, no row text and not accepted.
            if (tabla.contains(QLatin1String("CANCELA")))
                return RespuestaSeleccion{defecto, QString(), false};
            // The row text carries one apostrophe-led field per column, which fills the result
            // variables in order.
            return RespuestaSeleccion{QStringLiteral("ADMIN"), QStringLiteral("'ADMIN'Administrador"), true};
        });

        // Without results: the chosen value; the table is owner-qualified.
        const QList<ColumnaSeleccion> columnas = {{nullptr, QStringLiteral("usuario"), 10, QStringLiteral("Usuario"), false},
                                                  {nullptr, QStringLiteral("nombre"), 30, QStringLiteral("Nombre"), false}};
        QCOMPARE(ConsultarSeleccionGenerica(QStringLiteral("Usuarios"), QStringLiteral("usuarios"), QStringLiteral("usuario"), 0,
                                            QStringLiteral("-"), false, QString(), 0, columnas)
                     .toString(),
                 QStringLiteral("ADMIN"));
        // A table name without an owner is qualified with gsOwner; "OTRO.usuarios" below is kept
        // as given.
        QCOMPARE(vistoTabla, QStringLiteral("OWNER_DUNEL.usuarios"));
        QCOMPARE(vistosCampos, (QStringList{"usuario", "nombre"}));

        // With results: a Boolean, and each variable gets its column.
        QString usuario, nombre;
        const QList<ColumnaSeleccion> conResultado = {{&usuario, QStringLiteral("usuario"), 10, QStringLiteral("Usuario"), true},
                                                      {&nombre, QStringLiteral("nombre"), 30, QStringLiteral("Nombre"), true}};
        QVariant r = ConsultarSeleccionGenerica(QStringLiteral("Usuarios"), QStringLiteral("OTRO.usuarios"), QString(), 0, QString(),
                                                false, QString(), 0, conResultado);
        // When any column carries a result variable, the return value is a Boolean that tells
        // whether a row was chosen, not the chosen value.
        QCOMPARE(r.typeId(), int(QMetaType::Bool));
        QVERIFY(r.toBool());
        QCOMPARE(vistoTabla, QStringLiteral("OTRO.usuarios"));
        QCOMPARE(usuario, QStringLiteral("ADMIN"));
        QCOMPARE(nombre, QStringLiteral("Administrador"));

        // A cancel empties them; more than eight columns behave as a cancel without a window.
        r = ConsultarSeleccionGenerica(QString(), QStringLiteral("CANCELA"), QString(), 0, QString(), false, QString(), 0, conResultado);
        // The cancel empties the result variables.
        QVERIFY(!r.toBool());
        QCOMPARE(usuario, QString());
        vistoTabla.clear();
        QList<ColumnaSeleccion> nueve(9, ColumnaSeleccion{nullptr, QStringLiteral("c"), 0, QStringLiteral("C"), false});
        // Nine columns never reach the window: the hook is not called and the default 5 comes back
        // as text.
        QCOMPARE(ConsultarSeleccionGenerica(QString(), QStringLiteral("t"), QString(), 0, 5, false, QString(), 0, nueve).toString(),
                 QStringLiteral("5"));
        QVERIFY(vistoTabla.isEmpty());
        // Removes the hook so no later call reaches a lambda whose captured locals are gone.
        setInvocarSeleccionGenerica(nullptr);
    }
};

// Generates main, which runs the private slots in declaration order with init before each.
QTEST_MAIN(tst_utilidades)
#include "tst_utilidades.moc"
