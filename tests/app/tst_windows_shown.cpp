// The main window and every dialog it opens come up on the platform the test runs on and go again.
// Offscreen this holds little more than the wiring; scripts/wayland runs it on a Wayland
// compositor, where each window needs the compositor's answer before it is exposed. No window is
// made active there: the compositor has no seat.
#include "MainWindowDialogs.h"

#include <QtTest>
#include <QWindow>

class TstWindowsShown : public QObject {
    Q_OBJECT
private slots:
    void mainWindow();
    void dialog_data();
    void dialog();
};

void TstWindowsShown::mainWindow()
{
    MainWindowDialogs f;
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QWindow *handle = f.window->windowHandle();
    QVERIFY(f.window->close());
    QTRY_VERIFY(!handle->isExposed());
    QVERIFY(!f.window->isVisible());
}

void TstWindowsShown::dialog_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString &name : MainWindowDialogNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TstWindowsShown::dialog()
{
    QFETCH(QString, dialog);
    MainWindowDialogs f;
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    bool closed = false;
    OpenDialog(f, dialog, [&](QDialog *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QWindow *handle = d->windowHandle();
        QVERIFY(d->close());
        QVERIFY(!d->isVisible());
        QTRY_VERIFY(!handle->isExposed());
        closed = true;
    });
    QVERIFY(closed);
    // The main window stays up behind it. (On Wayland a window counts as not exposed while the
    // compositor is late with its frame callback, as on a busy machine: hence the wait.)
    QTRY_VERIFY(f.window->windowHandle()->isExposed());
}

QTEST_MAIN(TstWindowsShown)
#include "tst_windows_shown.moc"
