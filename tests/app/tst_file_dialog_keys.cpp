// The file dialogs of the real main window, worked by the keyboard: a path typed after a Save As
// opens, the window has the focus back when the dialog has gone and takes the next key itself,
// and every dialog speaks the language in use, its side bar included.
#include "FileChooser.h"
#include "MainWindowTestSupport.h"
#include "MDIForm1.h"
#include "PrivateSettingsMain.h"
#include "Program.h"
#include "ScriptedPrompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    Program program;
    ScriptedPrompter prompter;
    DialogFileChooser chooser;
    std::unique_ptr<MDIForm1> window;

    Fixture()
    {
        program.setPrompter(prompter);
        program.setFileChooser(chooser);
        window = ShowMainWindow(program, dir);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    ~Fixture()
    {
        window.reset();
        QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }
};

// Lets `act` work in the file dialog that `start` brings up; a dialog still shown then is left by
// Esc. False when no file dialog came up.
bool InDialog(const std::function<void()> &start, const std::function<void(QFileDialog *)> &act)
{
    bool shown = false;
    // Looked for until it is up: a key's command may come a little after the key.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QPointer<QFileDialog> dialog =
            qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || shown)
            return;
        look.stop();
        shown = QTest::qWaitForWindowExposed(dialog);
        if (shown)
            act(dialog);
        if (dialog && dialog->isVisible())
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    look.start();
    start();
    QTest::qWait(0);
    return shown;
}

// Types the path and Enter as the keyboard would: through the dialog's window, to whatever has
// its focus, a completion list included.
void TypePath(QFileDialog *dialog, const QString &path)
{
    for (QChar c : path)
        QTest::keyClick(dialog->windowHandle(), c.toLatin1());
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
}

bool HasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

}  // namespace

class TstFileDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void typedPathOpensAndNextKeyReachesWindow();
    void sideBarSpeaksLanguageInUse();
};

void TstFileDialogKeys::typedPathOpensAndNextKeyReachesWindow()
{
    Fixture f;
    const QString path = f.dir.filePath(QStringLiteral("one.qk"));
    bool stillShown = true;
    const auto typeIt = [&](QFileDialog *dialog) {
        TypePath(dialog, path);
        stillShown = dialog->isVisible();
    };
    QVERIFY(InDialog([&] { f.window->MainBar_ToolClick(QStringLiteral("miSave As")); }, typeIt));
    QVERIFY2(!stillShown, "the typed path was not saved");
    QVERIFY(QFile::exists(path));

    for (int time = 0; time < 2; ++time) {
        QVERIFY(InDialog([&] { f.window->MainBar_ToolClick(QStringLiteral("miOpen")); }, typeIt));
        QVERIFY2(!stillShown, "the typed path did not open");
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.window->windowHandle());

        // The next key is the window's: Ctrl+O brings up the open dialog again.
        QVERIFY2(
            InDialog(
                [&] { QTest::keyClick(f.window->windowHandle(), Qt::Key_O, Qt::ControlModifier); },
                [](QFileDialog *) {}),
            "Ctrl+O after the dialog did not reach the main window");
    }
}

// The side bar's first place ("Computer") in the language of each showing.
void TstFileDialogKeys::sideBarSpeaksLanguageInUse()
{
    Fixture f;
    for (bool chinese : {false, true, false}) {
        f.window->MainBar_ToolClick(QString::fromLatin1(chinese ? "miChinese" : "miEnglish"));
        QString place;
        QVERIFY(InDialog([&] { f.window->MainBar_ToolClick(QStringLiteral("miOpen")); },
                         [&](QFileDialog *dialog) {
                             const auto *bar =
                                 dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
                             place = bar ? bar->model()->index(0, 0).data().toString() : QString();
                         }));
        QVERIFY(!place.isEmpty());
        QVERIFY2(HasHan(place) == chinese, qPrintable(place));
    }
}

ZR_TEST_MAIN_WITH_PRIVATE_SETTINGS(TstFileDialogKeys)

#include "tst_file_dialog_keys.moc"
