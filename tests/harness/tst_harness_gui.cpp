/*
 * Shows a window holding an accented label, waits until it is exposed, then grabs it and saves the
 * image under ZUB_BINARY_DIR/screenshots.
 */
#include <QtTest>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// Proves that GUI tests run offscreen and can grab what a window shows.
class tst_harness_gui final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsAndGrabsAWindow()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Zub"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Configuración, auditoría y seguridad"), &window));
        window.resize(320, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPixmap shot = window.grab();
        // The grab is in device pixels: a 320x120 window at ratio 2 gives a 640x240 pixmap, so the
        // expected size is scaled by the same ratio.
        QCOMPARE(shot.size(), window.size() * shot.devicePixelRatio());
        const QString path = QString::fromLocal8Bit(qgetenv("ZUB_BINARY_DIR")) + QStringLiteral("/screenshots");
        QDir().mkpath(path);
        QVERIFY(shot.save(path + QStringLiteral("/harness_gui.png")));
    }
};

QTEST_MAIN(tst_harness_gui)
#include "tst_harness_gui.moc"
