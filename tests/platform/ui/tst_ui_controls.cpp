/*
 * Tests the UI control layer, which gives Qt widgets a set of named properties and events. Each
 * control must report its type name, and control arrays are found by case-insensitive name and
 * index. The tests also pin down the indexing and selection rules of combo boxes, status bars,
 * toolbars, tabs and timers, and the twip-to-pixel conversion from screen DPI. Message boxes, file
 * dialogs and input boxes never block: each test queues its answers first, and an unanswered call
 * logs a warning and returns a default. `cleanup` empties those queues and resets the mouse
 * pointer after every test function, so no test leaves state that the next one would inherit.
 */
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlInfo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SendKeys.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace zub::ui;

using Maker = std::function<QObject *()>;
// Registers the factory type, so each data row can carry a function that builds a fresh control
// for its test run.
Q_DECLARE_METATYPE(Maker)

class tst_ui_controls final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test function, even one that failed. Queued answers left
    // unused, or a busy pointer, would otherwise leak into later tests.
    void cleanup()
    {
        MessageBox::clearAnswers();
        FileDialog::clearAnswers();
        InputBox::clearAnswers();
        setMousePointer(PointerDefault);
    }

    void typeNames_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("type");
        // The row's name doubles as the expected type name. Several expected names differ from the
        // C++ class name, for example `TabControl`, which must report "SSTab". A plain `QWidget`
        // reports its own class name.
        const auto row = [](const char *type, Maker make) { QTest::newRow(type) << make << QString::fromLatin1(type); };
        row("TextBox", [] { return new TextBox; });
        row("ComboBox", [] { return new ComboBox(ComboBox::DropDownList); });
        row("CheckBox", [] { return new CheckBox; });
        row("OptionButton", [] { return new OptionButton; });
        row("Frame", [] { return new Frame; });
        row("Label", [] { return new Label; });
        row("CommandButton", [] { return new CommandButton; });
        row("ProgressBar", [] { return new ProgressBar; });
        row("UpDown", [] { return new UpDown; });
        row("Timer", [] { return new Timer; });
        row("StatusBar", [] { return new StatusBar; });
        row("Toolbar", [] { return new Toolbar; });
        row("ImageList", [] { return new ImageList; });
        row("SSTab", [] { return new TabControl; });
        row("DataGrid", [] { return new DataGrid; });
        row("MSHFlexGrid", [] { return new FlexGrid; });
        row("TreeView", [] { return new TreeView; });
        row("ListView", [] { return new ListView; });
        row("QWidget", [] { return new QWidget; });
    }

    void typeNames()
    {
        QFETCH(Maker, make);
        QFETCH(QString, type);
        // The owning pointer deletes the parentless control even when `QCOMPARE` returns early.
        std::unique_ptr<QObject> control(make());
        QCOMPARE(typeName(control.get()), type);
    }

    void controlArraysByIndex()
    {
        QWidget form;
        // Members are created out of order, in the order 2, 0, 1. `controlArray` must therefore
        // return them sorted by index, not in child order.
        for (int i : {2, 0, 1}) {
            auto *field = new TextBox(&form);
            field->setObjectName(arrayMemberName(u"TextFields", i));
        }
        auto *single = new Label(QStringLiteral("Código"), &form);
        single->setObjectName(QStringLiteral("lblCodigo"));

        // The lookup is case-insensitive: "textfields" finds the members named from "TextFields".
        // Every member reports the shared base name.
        const QList<QObject *> array = controlArray(&form, u"textfields");
        QCOMPARE(array.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(controlIndex(array.at(i)), i);
            QCOMPARE(controlName(array.at(i)), QStringLiteral("TextFields"));
        }
        QCOMPARE(findControl(&form, u"TEXTFIELDS", 1), array.at(1));
        QCOMPARE(findControl(&form, u"lblcodigo"), single);
        // A control that belongs to no array has index -1, and its whole object name serves as its
        // name.
        QCOMPARE(controlIndex(single), -1);
        QCOMPARE(controlName(single), QStringLiteral("lblCodigo"));
        // Index 3 is past the last member, so the lookup yields null.
        QVERIFY(!findControl(&form, u"TextFields", 3));
    }

    void dropDownListSelectsByIndexAndText()
    {
        ComboBox combo(ComboBox::DropDownList);
        // A drop-down list reports style 2.
        QCOMPARE(combo.Style(), 2);
        combo.AddItem(QStringLiteral("Uno"));
        combo.AddItem(QStringLiteral("Tres"));
        // Inserting at index 1 gives the order Uno, Dos, Tres. `NewIndex` reports where the last
        // item went, which is 1.
        combo.AddItem(QStringLiteral("Dos"), 1);
        // Adding never selects.
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(combo.Text(), QString());
        QCOMPARE(combo.ListCount(), 3);
        QCOMPARE(combo.NewIndex(), 1);
        QCOMPARE(combo.List(1), QStringLiteral("Dos"));
        // An index past the end reads as an empty string.
        QCOMPARE(combo.List(7), QString());

        // After the insert, index 2 holds "Tres". Its data and the selection below both refer to
        // that item.
        combo.setItemData(2, 30);
        QCOMPARE(combo.ItemData(2), qint64(30));
        combo.setListIndex(2);
        QCOMPARE(combo.Text(), QStringLiteral("Tres"));
        combo.setText(QStringLiteral("Uno"));
        QCOMPARE(combo.ListIndex(), 0);
        combo.setText(QStringLiteral("uno"));        // exact texts only
        QCOMPARE(combo.ListIndex(), -1);
        // An index past the end clears the selection instead of keeping the old one.
        combo.setListIndex(9);
        QCOMPARE(combo.ListIndex(), -1);

        // Adding in front of the selection keeps the same item selected.
        combo.setListIndex(0);
        combo.AddItem(QStringLiteral("Cero"), 0);
        QCOMPARE(combo.Text(), QStringLiteral("Uno"));
        QCOMPARE(combo.ListIndex(), 1);
        combo.RemoveItem(1);
        // Removing the selected item clears the selection.
        QCOMPARE(combo.ListIndex(), -1);
        combo.Clear();
        QCOMPARE(combo.ListCount(), 0);
        // `Clear` also resets `NewIndex` to -1.
        QCOMPARE(combo.NewIndex(), -1);
    }

    // In the editable style, typed text survives `AddItem`. Selecting an item replaces the text,
    // and index -1 empties it. The `Text` value is also readable through the Qt property system.
    void dropDownComboKeepsItsText()
    {
        ComboBox combo(ComboBox::DropDownCombo);
        combo.setText(QStringLiteral("escrito"));
        combo.AddItem(QStringLiteral("Uno"));
        QCOMPARE(combo.Text(), QStringLiteral("escrito"));
        QCOMPARE(combo.ListIndex(), -1);
        combo.setListIndex(0);
        QCOMPARE(combo.Text(), QStringLiteral("Uno"));
        QCOMPARE(propertyOf(combo, "Text"), QVariant(QStringLiteral("Uno")));
        combo.setListIndex(-1);
        QCOMPARE(combo.Text(), QString());
    }

    void textBoxMembers()
    {
        TextBox box;
        // `MaxLength` starts at 0. Once it is 3, `setText` keeps only the first three characters.
        QCOMPARE(box.MaxLength(), 0);
        box.setMaxLength(3);
        box.setText(QStringLiteral("abcdef"));
        QCOMPARE(box.Text(), QStringLiteral("abc"));
        box.setBackColor(0xE0E0E0);
        QCOMPARE(box.BackColor(), quint32(0xE0E0E0));
        box.setForeColor(0x0000FF);      // red, as &H00BBGGRR
        QCOMPARE(box.palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(box.ForeColor(), quint32(0x0000FF));
    }

    // A check box keeps the value 2 as well as 0 and 1. Option buttons that share a parent are
    // exclusive: setting `b` clears `a`.
    void checkAndOptionValues()
    {
        CheckBox check;
        check.setValue(1);
        QCOMPARE(check.Value(), 1);
        check.setValue(2);
        QCOMPARE(check.Value(), 2);
        check.setValue(0);
        QCOMPARE(check.Value(), 0);

        QWidget group;
        auto *a = new OptionButton(QStringLiteral("A"), &group);
        auto *b = new OptionButton(QStringLiteral("B"), &group);
        a->setValue(true);
        b->setValue(true);
        QCOMPARE(a->Value(), false);
        QCOMPARE(b->Value(), true);
    }

    void captionRuleAppliesToOptionsFramesAndFieldLabels()
    {
        QWidget form;
        auto *fieldLabel = new Label(QStringLiteral("Nombre:"), &form);
        fieldLabel->setObjectName(QStringLiteral("lblLabels_0"));
        auto *otherLabel = new Label(QStringLiteral("Título"), &form);
        otherLabel->setObjectName(QStringLiteral("lblTitulo"));
        auto *frame = new Frame(QStringLiteral("Datos"), &form);
        auto *option = new OptionButton(QStringLiteral("Uno"), &form);
        auto *button = new CommandButton(QStringLiteral("Grabar"), &form);

        // Labels count as caption controls only when their name is an array member, as with
        // "lblLabels_0" here. Frames and option buttons always count, and command buttons never
        // do.
        QVERIFY(isCaptionControl(fieldLabel));
        QVERIFY(!isCaptionControl(otherLabel));
        QVERIFY(isCaptionControl(frame));
        QVERIFY(isCaptionControl(option));
        QVERIFY(!isCaptionControl(button));

        // Applies colour, size 10 and bold, which the next three checks read back from the label.
        applyCaptionStyle(fieldLabel, QString(), 10, true, 0x800000);
        QCOMPARE(fieldLabel->ForeColor(), quint32(0x800000));
        QVERIFY(fieldLabel->font().bold());
        QCOMPARE(fieldLabel->font().pointSize(), 10);
    }

    // Panels are numbered from 1, and a new bar already has panel 1. Width is set and read in
    // twips, while the widget's pixel width follows `twipsToPixels`.
    void statusBarPanelsFromOne()
    {
        StatusBar bar;
        QCOMPARE(bar.PanelCount(), 1);
        QVERIFY(bar.Panel(1));
        QVERIFY(!bar.Panel(2));
        StatusPanel *second = bar.AddPanel(2, QStringLiteral("pos"), QStringLiteral("1 de 3"));
        second->setAlignmentCode(2);
        second->setBevel(2);
        second->setWidth(1500);
        QCOMPARE(second->Index(), 2);
        QCOMPARE(bar.Panel(QStringLiteral("pos")), second);
        QCOMPARE(bar.Panel(2)->Text(), QStringLiteral("1 de 3"));
        QCOMPARE(second->Width(), 1500);
        QCOMPARE(second->width(), twipsToPixels(1500));

        QSignalSpy clicks(&bar, &StatusBar::PanelClick);
        bar.resize(400, 30);
        bar.show();
        // The bar must be exposed before the synthetic click can reach the panel widget.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        // The click signal carries the panel's 1-based index, which is 2 here.
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    }

    void toolbarButtonsCarryTagAndToolTip()
    {
        ImageList images;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        // `ImageList::Add` returns the 1-based index of the new image, here 1. The button's last
        // argument refers to that index, which is why the button gets a non-null icon.
        QCOMPARE(images.Add(QIcon(red), QStringLiteral("rojo")), 1);
        Toolbar toolbar;
        toolbar.setImageList(&images);
        ToolbarButton *versions = toolbar.AddButton(-1, QStringLiteral("Versiones"), QString(), ToolbarButton::Default, 1);
        versions->setToolTipText(QStringLiteral("Versiones"));
        versions->setTag(QStringLiteral("197"));
        toolbar.AddButton(-1, QString(), QString(), ToolbarButton::Separator);
        ToolbarButton *users = toolbar.AddButton(-1, QStringLiteral("Usuarios"));
        users->setTag(QStringLiteral("106"));

        QCOMPARE(toolbar.ButtonCount(), 3);
        QCOMPARE(toolbar.Button(1), versions);
        // The separator counts as button 2, so "Usuarios" is button 3.
        QCOMPARE(toolbar.Button(QStringLiteral("Usuarios"))->Index(), 3);
        QCOMPARE(toolbar.Button(2)->Style(), int(ToolbarButton::Separator));
        QCOMPARE(versions->ToolTipText(), QStringLiteral("Versiones"));
        QVERIFY(!versions->action()->icon().isNull());

        QSignalSpy clicks(&toolbar, &Toolbar::ButtonClick);
        users->action()->trigger();
        QCOMPARE(clicks.size(), 1);
        // The signal carries the button itself, so a handler can tell buttons apart by their
        // `Tag`.
        QCOMPARE(clicks.at(0).at(0).value<ToolbarButton *>()->Tag(), QStringLiteral("106"));
        users->setVisible(false);
        QVERIFY(!users->Visible());
    }

    void timerTicksOnlyWhenEnabledWithInterval()
    {
        Timer timer;
        QSignalSpy ticks(&timer, &Timer::Tick);
        // A new timer is enabled, but it runs only once it has a non-zero interval. Disabling it
        // stops it, and so does an interval of 0 while it stays enabled.
        QVERIFY(!timer.isRunning());         // enabled, but no interval yet
        timer.setInterval(10);
        QVERIFY(timer.isRunning());
        QTRY_VERIFY(ticks.size() >= 2);
        timer.setEnabled(false);
        QVERIFY(!timer.isRunning());
        timer.setEnabled(true);
        timer.setInterval(0);
        QVERIFY(!timer.isRunning());
    }

    void tabControlPages()
    {
        TabControl tabs;
        tabs.AddTab(QStringLiteral("General"));
        tabs.AddTab(QStringLiteral("Permisos"));
        // Here tab numbers and `TabCaption`/`TabEnabled` indices start at 0.
        QCOMPARE(tabs.Tabs(), 2);
        tabs.setTab(1);
        QCOMPARE(tabs.Tab(), 1);
        QCOMPARE(tabs.TabCaption(1), QStringLiteral("Permisos"));
        tabs.setTabEnabled(0, false);
        QVERIFY(!tabs.TabEnabled(0));
    }

    void twipsFollowTheScreen()
    {
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        // One inch is 1440 twips, so each pixel is 1440/dpi twips. At 96 DPI that is 15, giving 15
        // twips → 1 px and 100 px → 1500 twips.
        QCOMPARE(twipsPerPixel(), 1440.0 / dpi);
        QCOMPARE(twipsToPixels(1440), qRound(dpi));
        QCOMPARE(pixelsToTwips(qRound(dpi)), 1440);
        if (qFuzzyCompare(dpi, 96.0)) {
            QCOMPARE(twipsToPixels(15), 1);
            QCOMPARE(pixelsToTwips(100), 1500);
        }
        QWidget parent;
        auto *child = new QWidget(&parent);
        // Geometry is given in twips as left, top, width, height. Reading it back must return the
        // same left and width.
        setGeometryTwips(child, {150, 300, 1500, 450});
        const TwipsRect back = geometryTwips(child);
        QCOMPARE(back.left, 150);
        QCOMPARE(back.width, 1500);
        QCOMPARE(screenWidthTwips(), pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width()));
    }

    void mousePointerGuardRestoresOnEveryWayOut()
    {
        QCOMPARE(mousePointer(), 0);
        {
            // A default guard sets pointer 11 together with Qt's wait cursor. The inner guard
            // finds the pointer already on, so its exit must leave the pointer unchanged.
            MousePointerGuard busy;
            QCOMPARE(mousePointer(), 11);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                MousePointerGuard inner(PointerHourglass);
                QCOMPARE(mousePointer(), 11);
            }
            QCOMPARE(mousePointer(), 11);   // the inner guard found the hourglass on
        }
        QCOMPARE(mousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());

        // The guard's destructor restores the pointer during stack unwinding, so an exception
        // inside a busy block cannot leave the wait cursor on.
        try {
            MousePointerGuard busy;
            throw std::runtime_error("fallo");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(mousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());

        // Set directly, as the forms also do: one pointer, not a stack.
        setMousePointer(11);
        setMousePointer(11);
        // Setting pointer 11 twice does not stack, so a single 0 removes the override cursor.
        setMousePointer(0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void keystrokesActAfterTheCurrentEvent()
    {
        // Records every key code that reaches the form. Key preview routes keys to the form before
        // the focused field.
        struct KeyForm final : Form
        {
            QList<int> seen;
            void Form_KeyDown(int &KeyCode, int &) override { seen << KeyCode; }
        };
        KeyForm form;
        form.setKeyPreview(true);
        auto *layout = new QVBoxLayout(&form);
        QList<TextBox *> fields;
        for (int i = 0; i < 3; ++i) {
            fields << new TextBox(&form);
            layout->addWidget(fields.last());
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The form must be the active window for the queued keys to reach its fields.
        QApplication::setActiveWindow(&form);
        fields[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), fields[0]);

        QVERIFY(sendKeys(QStringLiteral("{Tab}")));
        // `sendKeys` only queues the keys, so focus is unchanged when it returns. The QTRY checks
        // let the event loop deliver them.
        QCOMPARE(QApplication::focusWidget(), fields[0]);     // not yet: after the current event
        QTRY_COMPARE(QApplication::focusWidget(), fields[1]);
        // Key names are case-insensitive. Two more tabs from the second field go past the third
        // field and wrap to the first.
        QVERIFY(sendKeys(QStringLiteral("{TAB}{tab}")));
        QTRY_COMPARE(QApplication::focusWidget(), fields[0]);  // wraps around
        // The "+" prefix means Shift, so Shift+Tab from the first field wraps back to the third.
        QVERIFY(sendKeys(QStringLiteral("+{Tab}")));
        QTRY_COMPARE(QApplication::focusWidget(), fields[2]);

        fields[2]->setText(QStringLiteral("abcdef"));
        fields[2]->setCursorPosition(3);
        QVERIFY(sendKeys(QStringLiteral("{Home}")));
        QTRY_COMPARE(fields[2]->cursorPosition(), 0);
        QVERIFY(sendKeys(QStringLiteral("{END}")));
        QTRY_COMPARE(fields[2]->cursorPosition(), 6);
        form.seen.clear();
        // The cursor is at the end, so "x" is appended after Enter. Enter must also pass through
        // the form's key preview.
        QVERIFY(sendKeys(QStringLiteral("{ENTER}x")));
        QTRY_COMPARE(fields[2]->text(), QStringLiteral("abcdefx"));
        QVERIFY(form.seen.contains(VbKeyReturn));             // the form's key preview saw it

        // An unknown key name or an unclosed brace makes `sendKeys` return false.
        QVERIFY(!sendKeys(QStringLiteral("{Nada}")));
        QVERIFY(!sendKeys(QStringLiteral("{Tab")));
    }

    void messageBoxGivesStandardResults_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        // Each row's answer is one of the buttons its style offers, covering the results 1 to 7.
        QTest::newRow("OK") << int(MessageBox::OkOnly) << 1;
        QTest::newRow("Cancel") << int(MessageBox::OkCancel) << 2;
        QTest::newRow("Abort") << int(MessageBox::AbortRetryIgnore) << 3;
        QTest::newRow("Retry") << int(MessageBox::RetryCancel) << 4;
        QTest::newRow("Ignore") << int(MessageBox::AbortRetryIgnore) << 5;
        QTest::newRow("Yes") << int(MessageBox::YesNo | MessageBox::Question) << 6;
        QTest::newRow("No") << int(MessageBox::YesNoCancel) << 7;
    }

    void messageBoxGivesStandardResults()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        // The queued answer is returned instead of a dialog being shown. The call is also recorded
        // with its prompt, title and style.
        MessageBox::setNextAnswer(answer);
        QCOMPARE(MessageBox::show(QStringLiteral("¿Desea salir?"), style, QStringLiteral("Atención")), answer);
        const QList<MessageBox::Asked> asked = MessageBox::asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).prompt, QStringLiteral("¿Desea salir?"));
        QCOMPARE(asked.at(0).title, QStringLiteral("Atención"));
        QCOMPARE(asked.at(0).style, style);
    }

    void unansweredQuestionsNeverWait_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        // With no queued answer, each style must return at once with the result these rows expect.
        // For example, Yes/No gives 7 and Yes/No/Cancel gives 2.
        QTest::newRow("OK only") << int(MessageBox::OkOnly | MessageBox::Critical) << 1;
        QTest::newRow("Yes/No") << int(MessageBox::YesNo) << 7;
        QTest::newRow("Yes/No/Cancel") << int(MessageBox::YesNoCancel) << 2;
        QTest::newRow("Abort/Retry/Ignore") << int(MessageBox::AbortRetryIgnore) << 3;
    }

    void unansweredQuestionsNeverWait()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        // The expected warning does not fail the test, and QtTest reports a failure if it is never
        // logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unanswered message box")));
        QCOMPARE(MessageBox::show(QStringLiteral("La aplicación está activa"), style), answer);
        // With no title given, the recorded title is the application name.
        QCOMPARE(MessageBox::asked().at(0).title, QCoreApplication::applicationName());
    }

    void fileDialogAndInputBoxTakeQueuedAnswers()
    {
        FileDialog::setNextFileName(QStringLiteral("/tmp/importar.xls"));
        // Answers are taken in order by whichever dialog call comes next. The queued empty name
        // makes the save dialog return empty, and once the queue is empty a warning is logged and
        // the result is empty.
        FileDialog::setNextFileName(QString());
        QCOMPARE(FileDialog::getOpenFileName(nullptr, QStringLiteral("Abrir")), QStringLiteral("/tmp/importar.xls"));
        QCOMPARE(FileDialog::getSaveFileName(nullptr, QStringLiteral("Guardar")), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unanswered file dialog")));
        QCOMPARE(FileDialog::getExistingDirectory(nullptr, QStringLiteral("Carpeta")), QString());

        bool accepted = false;
        InputBox::setNextText(QStringLiteral("clave"));
        // A queued cancel returns empty and clears `accepted`, even though a default text is
        // passed. An empty queue also yields empty with `accepted` false, after a warning.
        InputBox::setNextCancel();
        QCOMPARE(InputBox::ask(QStringLiteral("Ingrese la clave"), QString(), QString(), &accepted), QStringLiteral("clave"));
        QVERIFY(accepted);
        QCOMPARE(InputBox::ask(QStringLiteral("Ingrese la clave"), QString(), QStringLiteral("x"), &accepted), QString());
        QVERIFY(!accepted);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unanswered input box")));
        QCOMPARE(InputBox::ask(QStringLiteral("Otra"), QString(), QString(), &accepted), QString());
        QVERIFY(!accepted);
    }

private:
    // Reads a value through the Qt meta-object system rather than a C++ getter.
    static QVariant propertyOf(const QObject &object, const char *name) { return object.property(name); }
};

// Supplies `main` with an application object before the test functions run, which the widget tests
// need.
QTEST_MAIN(tst_ui_controls)
#include "tst_ui_controls.moc"
