/*
 * Exercises the Form base through frmPrueba. That form is built from text boxes, command buttons
 * and an option-button array whose object names end in an index, and its Click slots are wired by
 * connectHandlersByName. The tests drive real key and mouse events through Qt's test harness. They
 * then check which handlers ran, what the focused control received, and what the registry
 * functions loadedForms, loadedForm, instance and loaded report. Name lookups for handlers,
 * invokables and properties are shown to ignore case. The tests create forms unparented and never
 * delete them directly: cleanup deletes every form still loaded, and unloaded forms are reaped by
 * flushing deferred deletes.
 */
#include "platform/ui/ByName.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

using namespace zub::ui;

namespace {

// Records every key a control receives, after the form's key preview had its turn.
class KeySpy final : public QObject
{
public:
    // Qt key codes, not the form's KeyCode numbering, of each key press in arrival order.
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // Returning false lets the event go on to the control, so spying never changes what the
        // control does with the key.
        return false;
    }
};

} // namespace

// A form of the kind the task forms are: key preview turning F5 and Esc into its buttons'
// handlers, handlers and members reached by name, a control array.
class frmPrueba final : public Form
{
    Q_OBJECT
    Q_PROPERTY(bool grabarMenuesEnDb MEMBER grabarMenuesEnDb)

public:
    // The controls are created before connectHandlersByName runs, so they exist when slots such as
    // CmdGrabar_Click and Opciones_Click are matched to them by object name.
    explicit frmPrueba(QWidget *parent = nullptr)
        : Form(parent)
    {
        auto *layout = new QVBoxLayout(this);
        for (int i = 0; i < 2; ++i) {
            auto *field = new TextBox(this);
            // The _N suffix makes this element N of the TextFields array. control(u"TextFields",
            // 1) finds the second field, and control(u"textfields_0") finds the first by its full
            // name in any case.
            field->setObjectName(QStringLiteral("TextFields_%1").arg(i));
            layout->addWidget(field);
        }
        for (const char *name : {"CmdGrabar", "CmdCerrar"}) {
            auto *button = new CommandButton(QString::fromLatin1(name), this);
            button->setObjectName(QString::fromLatin1(name));
            layout->addWidget(button);
        }
        for (int i = 0; i < 2; ++i) {
            auto *option = new OptionButton(QStringLiteral("Opción %1").arg(i), this);
            option->setObjectName(QStringLiteral("Opciones_%1").arg(i));
            layout->addWidget(option);
        }
        // Key preview on is what routes keys to Form_KeyDown before the focused control;
        // keyPreviewOffLetsKeysThrough turns it off again.
        setKeyPreview(true);
        connectHandlersByName();
    }

    // Exposed as a Q_PROPERTY so propertyByName and setPropertyByName reach it by name, in any
    // case.
    bool grabarMenuesEnDb = true;
    // Log of handler calls in call order; the tests compare it with the handlers each input should
    // trigger.
    QStringList calls;
    // Copied into Cancel by Form_QueryUnload; nonzero makes both Unload and closing the window
    // refuse.
    int cancelUnload = 0;
    // Every UnloadMode passed to Form_QueryUnload, refused attempts included.
    QList<int> unloadModes;

    // Q_INVOKABLE makes it reachable through call(). In callsByName the arguments 2 and "40" are
    // converted to ints, giving 42, while "dos" cannot convert and is refused.
    Q_INVOKABLE int Sumar(int a, int b) { return a + b; }

public Q_SLOTS:
    void CmdGrabar_Click() { calls << QStringLiteral("CmdGrabar_Click"); }
    void CmdCerrar_Click() { calls << QStringLiteral("CmdCerrar_Click"); }
    // Index is the array element clicked: clicking Opciones_1 logs Opciones_Click(1).
    void Opciones_Click(int Index) { calls << QStringLiteral("Opciones_Click(%1)").arg(Index); }

protected:
    void Form_KeyDown(int &KeyCode, int &Shift) override
    {
        // The same shape as the program's key table: the key is consumed even when the
        // handler is missing.
        if (KeyCode == VbKeyF5) {
            // The lower-case name still reaches CmdGrabar_Click because callByName matches without
            // regard to case; its result is not checked.
            callByName(this, u"cmdgrabar_click");
            // KeyCode and Shift are references, so zeroing them tells the caller the key is
            // consumed and keeps it from the focused control.
            KeyCode = 0;
            Shift = 0;
        } else if (KeyCode == VbKeyEscape) {
            callByName(this, u"CmdCerrar_Click");
            KeyCode = 0;
            Shift = 0;
        }
    }
    // Cancel is an out-parameter: its value on return decides whether the unload goes on.
    // UnloadMode says which path asked: FromCode for Unload(), FromControlMenu for the close box.
    void Form_QueryUnload(int &Cancel, int UnloadMode) override
    {
        unloadModes << UnloadMode;
        Cancel = cancelUnload;
    }
};

// A second form class with no controls, for the tests that need a form of another class name, such
// as loadedForm lookups and instance<frmOtro>().
class frmOtro final : public Form
{
    Q_OBJECT
public:
    using Form::Form;
};

class tst_ui_form final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and data row. It deletes each loaded form, then checks the
    // list is empty, so the load-order checks in later tests start from no forms.
    void cleanup()
    {
        for (Form *form : Form::loadedForms())
            delete form;
        QVERIFY(Form::loadedForms().isEmpty());
    }

    // Each row gives a Qt key and modifiers, whether the control's spy should see it, and the
    // expected handler log. Shift+F5 still saves because Form_KeyDown tests only KeyCode.
    void keyPreviewConsumesKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("reachesControl");
        QTest::addColumn<QStringList>("handlers");

        QTest::newRow("F5 saves") << int(Qt::Key_F5) << 0 << false << QStringList {"CmdGrabar_Click"};
        QTest::newRow("Shift+F5 acts as F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << false
                                             << QStringList {"CmdGrabar_Click"};
        QTest::newRow("Esc closes") << int(Qt::Key_Escape) << 0 << false << QStringList {"CmdCerrar_Click"};
        QTest::newRow("F2 passes") << int(Qt::Key_F2) << 0 << true << QStringList {};
        QTest::newRow("a letter passes") << int(Qt::Key_A) << 0 << true << QStringList {};
    }

    void keyPreviewConsumesKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, reachesControl);
        QFETCH(QStringList, handlers);

        auto *form = new frmPrueba;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Element 1 of the TextFields array gets focus, so the key starts at a control rather than
        // at the form.
        auto *field = qobject_cast<TextBox *>(form->control(u"TextFields", 1));
        QVERIFY(field);
        field->setFocus();
        KeySpy spy;
        field->installEventFilter(&spy);

        // The press must be handled by the form's preview before the spy's filter on the field
        // would see it.
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(form->calls, handlers);
        QCOMPARE(spy.keys.contains(key), reachesControl);
        // A consumed Esc does not close the form either.
        QVERIFY(form->isVisible());
    }

    // With preview off, F5 goes straight to the field and no handler runs, even though
    // Form_KeyDown would map it.
    void keyPreviewOffLetsKeysThrough()
    {
        auto *form = new frmPrueba;
        form->setKeyPreview(false);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QWidget *field = qobject_cast<QWidget *>(form->control(u"TextFields", 0));
        KeySpy spy;
        field->installEventFilter(&spy);
        QTest::keyClick(field, Qt::Key_F5);
        QVERIFY(form->calls.isEmpty());
        QCOMPARE(spy.keys, QList<int> {Qt::Key_F5});
    }

    void keyPreviewSeesAPropagatedKeyOnce()
    {
        // A key the focused control ignores travels to its parents; the form sees it once.
        struct Counting final : Form
        {
            int seen = 0;
            void Form_KeyDown(int &KeyCode, int &) override
            {
                if (KeyCode == VbKeyF2)
                    ++seen;
            }
        };
        // The field sits inside an intermediate widget, so an ignored F2 climbs through two
        // parents before reaching the form, and the count must still be 1.
        auto *form = new Counting;
        auto *inner = new QWidget(form);
        auto *field = new TextBox(inner);
        form->setKeyPreview(true);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTest::keyClick(field, Qt::Key_F2);
        QCOMPARE(form->seen, 1);
    }

    // found says whether call() reached a member that accepts the arguments. value is compared
    // only when valid, and handlers is the log expected afterwards.
    void callsByName_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("handlers");

        QTest::newRow("handler, exact case") << "CmdGrabar_Click" << QVariantList {} << true << QVariant()
                                             << QStringList {"CmdGrabar_Click"};
        QTest::newRow("handler, other case") << "CMDGRABAR_CLICK" << QVariantList {} << true << QVariant()
                                             << QStringList {"CmdGrabar_Click"};
        QTest::newRow("invokable with result") << "sumar" << QVariantList {2, QStringLiteral("40")} << true
                                               << QVariant(42) << QStringList {};
        QTest::newRow("missing member") << "CmdBorrar_Click" << QVariantList {} << false << QVariant()
                                        << QStringList {};
        // Sumar exists but takes two arguments, so one argument reports not found. hasMember still
        // finds it, which is why the last check in callsByName makes an exception for Sumar.
        QTest::newRow("wrong number of arguments") << "Sumar" << QVariantList {1} << false << QVariant()
                                                   << QStringList {};
        QTest::newRow("control array handler") << "Opciones_Click" << QVariantList {1} << true << QVariant()
                                               << QStringList {"Opciones_Click(1)"};
    }

    void callsByName()
    {
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, found);
        QFETCH(QVariant, value);
        QFETCH(QStringList, handlers);

        auto *form = new frmPrueba;
        const CallResult result = form->call(member, arguments);
        QCOMPARE(result.found, found);
        // Converting the result to bool agrees with found in every row here.
        QCOMPARE(bool(result), found);
        if (value.isValid())
            QCOMPARE(result.value.toInt(), value.toInt());
        QCOMPARE(form->calls, handlers);
        // hasMember looks at the name alone, so it is true for every found row plus the Sumar row
        // with too few arguments.
        QCOMPARE(form->hasMember(member), found || member.compare(QLatin1String("Sumar"), Qt::CaseInsensitive) == 0);
    }

    void argumentsThatCannotConvertAreRefused()
    {
        auto *form = new frmPrueba;
        // "dos" cannot become an int, so the member is found but the call is not ok.
        const CallResult result = form->call(u"Sumar", {QStringLiteral("dos"), 2});
        QVERIFY(result.found);
        QVERIFY(!result.ok);
    }

    void publicVariablesByName()
    {
        auto *form = new frmPrueba;
        // Property names match in any case; the returned bool tells whether such a property
        // exists.
        QVERIFY(setPropertyByName(form, u"GRABARMENUESENDB", false));
        QCOMPARE(form->grabarMenuesEnDb, false);
        QCOMPARE(propertyByName(form, u"grabarmenuesendb")->toBool(), false);
        // propertyByName returns an optional that is empty for an unknown name, so a missing
        // property differs from one that holds false.
        QVERIFY(!propertyByName(form, u"noExiste").has_value());
        QVERIFY(!setPropertyByName(form, u"noExiste", 1));

        // Members every control has: Tag (empty until written), Enabled, Visible.
        QObject *field = form->control(u"textfields_0");
        // A never-written Tag reads as an empty string.
        QCOMPARE(propertyByName(field, u"Tag")->toString(), QString());
        QVERIFY(setPropertyByName(field, u"Tag", QStringLiteral("3")));
        QCOMPARE(propertyByName(field, u"TAG")->toString(), QStringLiteral("3"));
        QVERIFY(setPropertyByName(field, u"Enabled", false));
        QCOMPARE(propertyByName(field, u"enabled")->toBool(), false);
        // Not shown yet, but visible as a setting: it shows with its form.
        QCOMPARE(propertyByName(field, u"Visible")->toBool(), true);
        // After an explicit hide, the Visible setting reads false.
        static_cast<QWidget *>(field)->hide();
        QCOMPARE(propertyByName(field, u"Visible")->toBool(), false);
    }

    void buttonsCallTheirHandlersByName()
    {
        auto *form = new frmPrueba;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // A real mouse click on CmdGrabar, through the wiring made in the constructor.
        QTest::mouseClick(qobject_cast<QWidget *>(form->control(u"CmdGrabar")), Qt::LeftButton);
        // An option button takes clicks on its circle and caption only.
        qobject_cast<QAbstractButton *>(form->control(u"Opciones", 1))->click();
        // Wiring twice does not call twice.
        form->connectHandlersByName();
        QTest::mouseClick(qobject_cast<QWidget *>(form->control(u"CmdCerrar")), Qt::LeftButton);
        // Three entries, not four: the second wiring added no second connection for CmdCerrar.
        QCOMPARE(form->calls, (QStringList {"CmdGrabar_Click", "Opciones_Click(1)", "CmdCerrar_Click"}));
    }

    void loadedFormsKeepLoadOrder()
    {
        auto *first = new frmPrueba;
        // QPointer turns null when the form is deleted, which is how the test sees the deferred
        // deletion happen.
        QPointer<Form> second = new frmOtro;
        auto *third = new frmPrueba;
        QCOMPARE(Form::loadedForms(), (QList<Form *> {first, second, third}));
        // Name() is the class name, and loadedForm matches it without regard to case.
        QCOMPARE(second->Name(), QStringLiteral("frmOtro"));
        QCOMPARE(Form::loadedForm(u"FRMOTRO"), second.data());

        // Unload returns true when QueryUnload does not cancel. The form leaves the list at once,
        // before it is deleted.
        QVERIFY(second->Unload());
        QCOMPARE(Form::loadedForms(), (QList<Form *> {first, third}));
        QVERIFY(!Form::loadedForm(u"frmOtro"));
        // Unloading deletes the form once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());

        // Loading it again puts it last.
        auto *again = new frmOtro;
        QCOMPARE(Form::loadedForms(), (QList<Form *> {first, third, again}));
    }

    void formsReferredToByClass()
    {
        QVERIFY(!Form::loaded<frmOtro>());
        // instance<T>() returns the loaded form of class T or loads a new one; loaded<T>() gives
        // null while none is loaded.
        frmOtro *first = Form::instance<frmOtro>();
        QCOMPARE(Form::instance<frmOtro>(), first);     // the loaded one again
        QCOMPARE(Form::loaded<frmOtro>(), first);
        QVERIFY(first->Unload());
        frmOtro *second = Form::instance<frmOtro>();    // loaded afresh after the unload
        QVERIFY(second != first);
        // first is already gone from the list, although its deferred delete has not run.
        QCOMPARE(Form::loadedForms(), QList<Form *> {second});
    }

    void queryUnloadCanRefuse()
    {
        auto *form = new frmPrueba;
        form->cancelUnload = 1;
        // cancelUnload 1 makes QueryUnload cancel, so Unload returns false and the form stays
        // loaded.
        QVERIFY(!form->Unload());
        QCOMPARE(Form::loadedForms(), QList<Form *> {form});

        // The close box asks too, with its own unload mode.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        form->cancelUnload = 0;
        QPointer<Form> watched = form;
        QVERIFY(form->close());
        // The three modes are the refused Unload, the refused close and the accepted close.
        QCOMPARE(form->unloadModes, (QList<int> {Form::FromCode, Form::FromControlMenu, Form::FromControlMenu}));
        // An accepted close unloads the form as Unload does, emptying the list before the deferred
        // delete.
        QVERIFY(Form::loadedForms().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
    }

    void fixedBorderKeepsTheSize()
    {
        auto *form = new frmOtro;
        // BorderStyle defaults to 2, which leaves the form resizable. Setting 1 pins the minimum
        // size to the maximum, and switching back to 2 frees them again.
        QCOMPARE(form->BorderStyle(), 2);
        form->setBorderStyle(1);
        form->resize(300, 200);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(propertyByName(form, u"BorderStyle")->toInt(), 1);
        QCOMPARE(propertyByName(form, u"KeyPreview")->toBool(), false);
        form->setBorderStyle(2);
        QVERIFY(form->maximumSize() != form->minimumSize());
        // WindowState is a numeric code, 0 by default; setWindowStateCode(2) reads back as 2.
        QCOMPARE(form->WindowState(), 0);
        form->setWindowStateCode(2);
        QCOMPARE(form->WindowState(), 2);
    }

    void activeControlIsTheFocusedOne()
    {
        auto *form = new frmPrueba;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Qt grants keyboard focus only in the active window; QTRY_COMPARE then waits for the
        // focus change to arrive.
        QApplication::setActiveWindow(form);
        auto *button = qobject_cast<QWidget *>(form->control(u"CmdCerrar"));
        button->setFocus();
        QTRY_COMPARE(form->ActiveControl(), button);
        // objectName keeps its mixed case, so it is upper-cased to compare without regard to case.
        QCOMPARE(form->ActiveControl()->objectName().toUpper(), QStringLiteral("CMDCERRAR"));
    }

    void modalShowEndsOnHideOrUnload()
    {
        auto *form = new frmPrueba;
        // exec() runs a nested event loop for a modal show, and this zero-delay timer fires inside
        // it. Hide ends the loop and leaves the form loaded, while Unload ends it and removes the
        // form.
        QTimer::singleShot(0, form, [form] { form->Hide(); });
        form->exec();
        QVERIFY(!form->isVisible());
        QCOMPARE(Form::loadedForms(), QList<Form *> {form});   // hidden, still loaded

        QPointer<Form> watched = form;
        QTimer::singleShot(0, form, [form] { form->Unload(); });
        form->exec();
        QVERIFY(Form::loadedForms().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
    }
};

QTEST_MAIN(tst_ui_form)
#include "tst_ui_form.moc"
