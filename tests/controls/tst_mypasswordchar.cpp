/*
 * Qt Test cases for MyPasswordChar: filtering of typed and set text, keys seen and vetoed by the
 * host, MaxLength with field skipping, fixed-position masks and the exit mask, the password
 * character, colours and the persisted property bag. Most cases build an Anfitrion, a visible
 * window with a line edit on each side of the control, so that focus moves can be observed; the
 * others use a bare control. Keys go into the inner Texto edit, while Text() is read from the
 * control, and the two are compared where they could differ.
 */
#include "controls/MyPasswordChar.h"

#include "platform/ui/ControlInfo.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

using namespace zub;

namespace {

// A host with the control between two other boxes, so field skipping has somewhere to go.
class Anfitrion final : public QWidget
{
public:
    Anfitrion()
    {
        auto *fila = new QHBoxLayout(this);
        antes = new QLineEdit(this);
        clave = new MyPasswordChar(this);
        despues = new QLineEdit(this);
        fila->addWidget(antes);
        fila->addWidget(clave);
        fila->addWidget(despues);
        // The host is shown and activated so that focus requests in the tests take effect.
        show();
        activateWindow();
    }
    QLineEdit *antes;
    MyPasswordChar *clave;
    QLineEdit *despues;
};

} // namespace

// The password box: accepted characters, masks, field skipping, Enter and the host's events.
class tst_mypasswordchar final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingKeepsOnlyValidCharacters_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("texto");
        // keyPress is the number of KeyPress signals expected. In the second row six characters
        // are typed and only three are kept, so only three signals are expected: dropped
        // characters raise none.
        QTest::addColumn<int>("keyPress");
        QTest::newRow("letters keep their case") << "aBc" << "aBc" << 3;
        QTest::newRow("backslash and º are dropped") << "a\\bº¦c" << "abc" << 3;
        QTest::newRow("blank is valid") << "a b" << "a b" << 3;
    }
    void typingKeepsOnlyValidCharacters()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, texto);
        QFETCH(int, keyPress);
        Anfitrion h;
        QSignalSpy teclas(h.clave, &MyPasswordChar::KeyPress);
        h.clave->Texto->setFocus();
        QTest::keyClicks(h.clave->Texto, tecleado);
        QCOMPARE(h.clave->Text(), texto);
        QCOMPARE(teclas.count(), keyPress);
        // The box echoes asterisks.
        QCOMPARE(h.clave->Texto->echoMode(), QLineEdit::Password);
        // The mask character is read through the style hint of the inner edit.
        QCOMPARE(h.clave->Texto->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, h.clave->Texto), int(u'*'));
    }

    void enterReachesTheHostOnly()
    {
        Anfitrion h;
        int ultimoKeyDown = 0;
        int ultimoKeyPress = 0;
        connect(h.clave, &MyPasswordChar::KeyDown, this, [&](int &k, int &) { ultimoKeyDown = k; });
        connect(h.clave, &MyPasswordChar::KeyPress, this, [&](int &k) { ultimoKeyPress = k; });
        h.clave->Texto->setFocus();
        QTest::keyClicks(h.clave->Texto, QStringLiteral("ab"));
        QTest::keyClick(h.clave->Texto, Qt::Key_Return);
        // KeyDown and KeyPress both receive the key value, and the text stays "ab", so Return is
        // passed to the host and not entered into the box.
        QCOMPARE(ultimoKeyDown, 13);
        QCOMPARE(ultimoKeyPress, 13);
        QCOMPARE(h.clave->Text(), QStringLiteral("ab"));
    }

    void aHostCanDropAKey()
    {
        Anfitrion h;
        // The key arrives by reference, and setting it to 0 drops it, so typing "axb" leaves "ab".
        connect(h.clave, &MyPasswordChar::KeyPress, this, [](int &k) {
            if (k == 'x')
                k = 0;
        });
        h.clave->Texto->setFocus();
        QTest::keyClicks(h.clave->Texto, QStringLiteral("axb"));
        QCOMPARE(h.clave->Text(), QStringLiteral("ab"));
    }

    void maxLengthAndFieldSkipping()
    {
        Anfitrion h;
        // Focus checks below need an active window; without this wait, the despues->hasFocus check
        // could fail.
        QVERIFY(QTest::qWaitForWindowActive(&h));
        h.clave->setMaxLength(4);
        // Field skipping is checked with TypeMyTextBox set to 1 and MaxLength set to 4.
        h.clave->setTypeMyTextBox(1);
        h.clave->Texto->setFocus();
        QTRY_VERIFY(h.clave->Texto->hasFocus());
        QTest::keyClicks(h.clave->Texto, QStringLiteral("abcd"));
        QCOMPARE(h.clave->Text(), QStringLiteral("abcd"));
        // The fourth character moves on to the next field.
        QTRY_VERIFY(h.despues->hasFocus());
        h.clave->Texto->setFocus();
        h.clave->Texto->selectAll();
        QTest::keyClick(h.clave->Texto, Qt::Key_E);
        QCOMPARE(h.clave->Text(), QStringLiteral("abcd")); // a full box refuses a key, also over a selection
    }

    void textSetterChecks_data()
    {
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("valid") << 0 << "Clave1" << "Clave1";
        // MaxLength is set after "previo" is in place, and 0 is used in the other rows. In the
        // last row, seven characters exceed 6, so the previous text stays.
        QTest::newRow("invalid character refused") << 0 << "cla\\ve" << "previo";
        QTest::newRow("line break refused") << 0 << "a\rb" << "previo";
        QTest::newRow("too long for MaxLength") << 6 << "1234567" << "previo";
    }
    void textSetterChecks()
    {
        QFETCH(int, maximo);
        QFETCH(QString, nuevo);
        QFETCH(QString, resultado);
        MyPasswordChar c;
        c.setText(QStringLiteral("previo"));
        c.setMaxLength(maximo);
        QSignalSpy cambios(&c, &MyPasswordChar::PropertyChanged);
        c.setText(nuevo);
        QCOMPARE(c.Text(), resultado);
        QCOMPARE(c.Texto->text(), resultado);
        // Exactly one PropertyChanged named "Text" is expected, whether the new value is accepted
        // or refused.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.first().first().toString(), QStringLiteral("Text"));
    }

    void aRejectedPasteGoesBack()
    {
        MyPasswordChar c;
        c.setText(QStringLiteral("ok"));
        QSignalSpy cambios(&c, &MyPasswordChar::Change);
        // Setting text directly on the edit bypasses setText. The control puts back "ok", and
        // Change is expected twice for this single edit.
        c.Texto->setText(QStringLiteral("o\\k"));
        QCOMPARE(c.Text(), QStringLiteral("ok"));
        QCOMPARE(c.Texto->text(), QStringLiteral("ok"));
        QCOMPARE(cambios.count(), 2);
    }

    void masksAndOutputFill()
    {
        Anfitrion h;
        // The literals sit at positions 2 and 5. An empty masked box reads as the mask itself.
        h.clave->setMask(QStringLiteral("  :  :  "));
        QCOMPARE(h.clave->Text(), QStringLiteral("  :  :  "));
        h.clave->Texto->setFocus();
        h.clave->Texto->setCursorPosition(2);
        // With the caret at position 2, on the ':' literal, the "1" lands at index 3 and the caret
        // moves to 4.
        QTest::keyClick(h.clave->Texto, Qt::Key_1);
        QCOMPARE(h.clave->Text(), QStringLiteral("  :1 :  "));
        QCOMPARE(h.clave->Texto->cursorPosition(), 4);
        // Backspace with the caret after the literal blanks the position before it.
        h.clave->Texto->setText(QStringLiteral("12:34:56"));
        h.clave->Texto->setCursorPosition(3);
        // With the caret at 3, just after the ':' at index 2, Backspace blanks index 1, where the
        // "2" was, and moves the caret to 1.
        QTest::keyClick(h.clave->Texto, Qt::Key_Backspace);
        QCOMPARE(h.clave->Text(), QStringLiteral("1 :34:56"));
        QCOMPARE(h.clave->Texto->cursorPosition(), 1);
        // Delete does nothing under a mask.
        QTest::keyClick(h.clave->Texto, Qt::Key_Delete);
        QCOMPARE(h.clave->Text(), QStringLiteral("1 :34:56"));

        MyPasswordChar sinMascara;
        // On focus-out, the exit mask pads "12" on the left to "00012". An empty text stays empty.
        sinMascara.setMaskSalida(QStringLiteral("00000"));
        sinMascara.setText(QStringLiteral("12"));
        QFocusEvent salida(QEvent::FocusOut);
        // The focus-out event is sent straight to the edit, so this part needs no window or real
        // focus change.
        QCoreApplication::sendEvent(sinMascara.Texto, &salida);
        QCOMPARE(sinMascara.Text(), QStringLiteral("00012"));
        sinMascara.setText(QString());
        QCoreApplication::sendEvent(sinMascara.Texto, &salida);
        QCOMPARE(sinMascara.Text(), QString());
    }

    void propertiesAndColours()
    {
        MyPasswordChar c;
        // Only the first character of "**" is kept. An empty password character switches the echo
        // mode to Normal.
        c.setPasswordChar(QStringLiteral("**"));
        QCOMPARE(c.PasswordChar(), QStringLiteral("*"));
        c.setPasswordChar(QStringLiteral("#"));
        QCOMPARE(c.Texto->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, c.Texto), int(u'#'));
        c.setPasswordChar(QString());
        QCOMPARE(c.Texto->echoMode(), QLineEdit::Normal);

        // The stored BackColor and the colour painted on the edit differ. The edit shows 0xFFFFFF
        // while enabled and 0xE0E0E0 while disabled, and it returns to 0xFFFFFF when enabled
        // again.
        c.setBackColor(0x0000FF);
        QCOMPARE(c.BackColor(), quint32(0x0000FF));
        QCOMPARE(ui::backColor(c.Texto), quint32(0xFFFFFF));
        c.setEnabledValue(false);
        QCOMPARE(ui::backColor(c.Texto), quint32(0xE0E0E0));
        QVERIFY(!c.isEnabled());
        c.setEnabledValue(true);
        QCOMPARE(ui::backColor(c.Texto), quint32(0xFFFFFF));

        c.setFontSize(12);
        QCOMPARE(c.FontSize(), 12.0f);
        QCOMPARE(c.Texto->font().pointSizeF(), 12.0);
        // On an empty box, SelLength reports the 5 it was given even though the edit holds no
        // selection.
        c.setSelStart(0);
        c.setSelLength(5);
        QCOMPARE(c.SelLength(), 5);
        QVERIFY(!c.Texto->hasSelectedText());
        QCOMPARE(c.Propiedad(QStringLiteral("hWnd")).toInt(), 0);
        c.setPropiedad(QStringLiteral("LinkTopic"), QStringLiteral("x"));
        QCOMPARE(c.Propiedad(QStringLiteral("LinkTopic")).toString(), QStringLiteral("x"));
        QCOMPARE(c.TextWidth(QStringLiteral("abc")), 0.0f);
        QVERIFY(!c.CanPropertyChange(QStringLiteral("Text")));
        // The two counts fix the sizes of the default key table and of the list of persisted
        // properties.
        QCOMPARE(MyPasswordChar::teclasValidasPorDefecto().size(), 108);
        QCOMPARE(MyPasswordChar::propiedadesPersistidas().size(), 74);
    }

    void persistedPropertiesRoundTrip()
    {
        MyPasswordChar origen;
        origen.setMaxLength(8);
        origen.setText(QStringLiteral("abc"));
        origen.setMaskSalida(QStringLiteral("000"));
        QVariantMap bolsa;
        origen.WriteProperties(bolsa);
        // Only values that differ from the defaults are written to the bag.
        QVERIFY(!bolsa.contains(QStringLiteral("KeysValidos"))); // defaults are not stored
        QCOMPARE(bolsa.value(QStringLiteral("MaxLength")).toInt(), 8);
        MyPasswordChar copia;
        // The copy reproduces Text, MaxLength, the edit's text and MaskSalida from the bag alone.
        copia.ReadProperties(bolsa);
        QCOMPARE(copia.Text(), QStringLiteral("abc"));
        QCOMPARE(copia.MaxLength(), 8);
        QCOMPARE(copia.Texto->text(), QStringLiteral("abc"));
        QCOMPARE(copia.MaskSalida(), QStringLiteral("000"));
    }
};

QTEST_MAIN(tst_mypasswordchar)
#include "tst_mypasswordchar.moc"
