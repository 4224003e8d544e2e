/*
 * Tests Lista, which splits a text at a separator into items read by 1-based index. Init stores
 * the text in pfsCadena, the count in Count and the items in the array; GetItemArray reads one and
 * GetCadena joins them back. An index out of range shows an internal error through frmMsgBox, so
 * init clears that record and tests check mostrados for boxes shown.
 */
#include "dialogs/frmMsgBox.h"
#include "framework/Lista.h"

#include <QtTest>

using namespace zub;

class tst_Lista final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { frmMsgBox::clearAnswers(); }

    // A trailing separator adds no empty item, but leading and inner ones do; an empty text gives
    // no items.
    void splits_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("three") << "a,b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("trailing separator adds nothing") << "a,b," << QStringList{"a", "b"};
        QTest::newRow("empty item between") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("leading separator") << ",a" << QStringList{"", "a"};
        QTest::newRow("one") << "a" << QStringList{"a"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splits()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, items);
        Lista l;
        l.Init(texto);
        QCOMPARE(int(l.Count), items.size());
        QCOMPARE(l.GetArray(), items);
        QCOMPARE(l.pfsCadena, texto);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(l.GetItemArray(qint16(i + 1)), items.at(i));
        // Reads inside the range show no box.
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }

    void outOfRangeShowsItsMessage()
    {
        Lista l;
        // "a,b," counts 2, so 3 is past the end and 0 below the start; each read shows one box,
        // answered with 1, and returns an empty string.
        l.Init(QStringLiteral("a,b,"));
        QCOMPARE(int(l.Count), 2);
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(l.GetItemArray(3), QString());
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(l.GetItemArray(0), QString());
        const auto vistos = frmMsgBox::mostrados();
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos.at(0).mensaje, QStringLiteral("El item solicitado no pertenece al rango de la lista en Lista - GetItemArray"));
        QCOMPARE(vistos.at(0).titulo, QStringLiteral("Error Interno"));
        QCOMPARE(int(vistos.at(0).tipoMensaje), 16);
    }

    void separatorStaysAndJoinsBack()
    {
        Lista l;
        // The separator passed once is kept, so the next Init splits "p;q;r" at ';' into 3 items
        // and GetCadena joins them back the same way.
        l.Init(QStringLiteral("x;y"), QStringLiteral(";"));
        QCOMPARE(l.Separador, QStringLiteral(";"));
        QCOMPARE(int(l.Count), 2);
        l.Init(QStringLiteral("p;q;r"));
        QCOMPARE(int(l.Count), 3);
        QCOMPARE(l.GetCadena(), QStringLiteral("p;q;r"));

        Lista m;
        m.Init(QStringLiteral("a,,b"));
        QCOMPARE(m.GetItemArray(2), QString());
        QCOMPARE(m.GetCadena(), QStringLiteral("a,,b"));

        // A separator of two characters never matches: one item.
        Lista n;
        n.Init(QStringLiteral("a;;b"), QStringLiteral(";;"));
        QCOMPARE(int(n.Count), 1);

        // A new text without items keeps the old array while Count becomes 0.
        m.Init(QString());
        QCOMPARE(int(m.Count), 0);
        QCOMPARE(m.GetArray(), (QStringList{"a", "", "b"}));
    }
};

QTEST_MAIN(tst_Lista)
#include "tst_Lista.moc"
