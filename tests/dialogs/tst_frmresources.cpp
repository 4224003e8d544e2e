/*
 * Checks that the resource singleton dresses a task form's standard buttons and the captions of
 * its fields. TareaDePrueba gives it children with the object names it looks up; one of three
 * dressing calls is run on it, and the test reads tooltips, text, icons, visibility and fonts
 * back. Each test unloads the singleton afterwards, and later calls to frmResources::instancia()
 * still return a usable form.
 */
#include "dialogs/frmResources.h"

#include "core/Globales.h"
#include "platform/ui/Controls.h"

#include <QtTest>

using namespace zub;

namespace {

// A bare form holding three standard buttons, an optional tools button and labels named
// lblLabels_0 and Label9.
class TareaDePrueba final : public ui::Form
{
public:
    explicit TareaDePrueba(bool conHerramientas)
    {
        for (const char *nombre : {"CmdCerrar", "CmdGrabar", "CmdCancel"})
            boton(nombre);
        if (conHerramientas)
            boton("CmdHerramientas");
        auto *etiqueta = new ui::Label(QStringLiteral("Nombre"), this);
        etiqueta->setObjectName(QStringLiteral("lblLabels_0"));
        auto *otra = new ui::Label(QStringLiteral("Nota"), this);
        otra->setObjectName(QStringLiteral("Label9"));
    }
    // Returns the child button of that name or creates one, so asking twice for a name yields the
    // same button.
    ui::CommandButton *boton(const char *nombre)
    {
        if (auto *b = findChild<ui::CommandButton *>(QString::fromLatin1(nombre)))
            return b;
        auto *b = new ui::CommandButton(QStringLiteral("texto"), this);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    }
};

} // namespace

// The resource form dresses the standard buttons of task forms and the captions of their fields.
class tst_frmresources final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // metodo chooses the call: 0 GetInfoResources, 1 GetInfoResourcesItem, 2
    // GetInfoResourcesFiltro; the Cancel tooltip differs between them, and only the filter call
    // leaves the tools button shown.
    void dressesTaskFormButtons_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<QString>("tooltipCancel");
        QTest::addColumn<bool>("herramientasOcultas");
        QTest::newRow("task form") << 0 << "Cancelar" << true;
        QTest::newRow("item form") << 1 << "Salir" << true;
        QTest::newRow("runner") << 2 << "Salir" << false;
    }
    void dressesTaskFormButtons()
    {
        QFETCH(int, metodo);
        QFETCH(QString, tooltipCancel);
        QFETCH(bool, herramientasOcultas);
        frmResources *r = frmResources::instancia();
        QCOMPARE(r->Caption(), QStringLiteral("Formulario de Resources - Permanece Invisible"));
        TareaDePrueba f(true);
        if (metodo == 0)
            r->GetInfoResources(&f);
        else if (metodo == 1)
            r->GetInfoResourcesItem(&f);
        else
            r->GetInfoResourcesFiltro(&f);
        QCOMPARE(f.boton("CmdCancel")->toolTip(), tooltipCancel);
        // Cancel is dressed as an icon with an empty text.
        QCOMPARE(f.boton("CmdCancel")->text(), QString());
        QVERIFY(!f.boton("CmdCancel")->icon().isNull());
        QCOMPARE(f.boton("CmdCerrar")->toolTip(), QStringLiteral("Cerrar"));
        QCOMPARE(f.boton("CmdHerramientas")->isHidden(), herramientasOcultas);

        // A form without the tools button is dressed all the same.
        TareaDePrueba sin(false);
        // Dressing works on a form with no tools button.
        r->GetInfoResources(&sin);
        QCOMPARE(sin.boton("CmdGrabar")->toolTip(), QStringLiteral("Grabar"));
        r->Unload();
    }

    void captionsTakeTheProgramsFont()
    {
        glColorLabel = 0x800000;
        TareaDePrueba f(false);
        // Called twice to show that a second pass leaves the same font.
        frmResources::instancia()->SetInfoFontControles(&f);
        frmResources::instancia()->SetInfoFontControles(&f);
        auto *campo = f.findChild<ui::Label *>(QStringLiteral("lblLabels_0"));
        QCOMPARE(campo->font().family(), QStringLiteral("Arial"));
        QVERIFY(campo->font().bold());
        QCOMPARE(campo->font().pointSize(), 7);
        QCOMPARE(campo->ForeColor(), quint32(0x800000));
        // Only lblLabels_0 takes bold Arial 7 in glColorLabel; Label9 stays unbold.
        QVERIFY(!f.findChild<ui::Label *>(QStringLiteral("Label9"))->font().bold());
        frmResources::instancia()->Unload();
    }
};

QTEST_MAIN(tst_frmresources)
#include "tst_frmresources.moc"
