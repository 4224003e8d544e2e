#include <QtTest>

// Proves that a plain Qt Test executable builds, runs under CTest and reports through it.
class tst_harness_unit final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spanishTextsSurviveTheRoundTrip()
    {
        const QString text = QStringLiteral("La aplicación está activa");
        QCOMPARE(QString::fromUtf8(text.toUtf8()), text);
        QCOMPARE(text.size(), 25);
    }
};

QTEST_GUILESS_MAIN(tst_harness_unit)
#include "tst_harness_unit.moc"
