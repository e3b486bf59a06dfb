// The real message box over the real main window, answered by the keyboard: once it has gone the
// window has the keyboard back and takes the next key itself, also where no window manager gives
// it back (a bare X server).
#include "MainWindowTestSupport.h"
#include "MDIForm1.h"
#include "Program.h"
#include "Prompter.h"
#include "ScriptedFileChooser.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    Program program;
    MessageBoxPrompter prompter;
    ScriptedFileChooser chooser;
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
        QVERIFY2(chooser.verifyDone(), qPrintable(chooser.failureText()));
    }
};

// Runs `start` and answers the message box it brings up by Enter, as the keyboard would: through
// the box's window. The box's text; empty when none came up.
QString AnsweredByEnter(const std::function<void()> &start)
{
    QString text;
    // Looked for until it is up: a key's command may come a little after the key.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QPointer<QMessageBox> box =
            qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !text.isEmpty())
            return;
        look.stop();
        text = box->text();
        if (QTest::qWaitForWindowExposed(box))
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        if (box && box->isVisible()) {
            text = QStringLiteral("Enter left the box open: ") + text;
            box->reject();
        }
    });
    look.start();
    start();
    QTest::qWait(0);
    return text;
}

}  // namespace

class TstMessageBoxKeys : public QObject {
    Q_OBJECT
private slots:
    void nextKeyReachesWindow_data();
    void nextKeyReachesWindow();
};

void TstMessageBoxKeys::nextKeyReachesWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");  // what the file dialog answers
    QTest::addColumn<QString>("text");  // what the box says
    QTest::newRow("incorrect file type") << QStringLiteral("miOpen") << QStringLiteral("wrong.qk")
                                         << QStringLiteral("Incorrect File Type.");
    QTest::newRow("refused save") << QStringLiteral("miSave As") << QStringLiteral("missing/one.qk")
                                  << QStringLiteral("one.qk");
}

void TstMessageBoxKeys::nextKeyReachesWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, text);
    Fixture f;
    const QString path = f.dir.filePath(file);
    if (command == QLatin1String("miOpen")) {
        QFile wrong(path);
        QVERIFY(wrong.open(QIODevice::WriteOnly) && wrong.write("not an image") > 0);
    }

    for (int time = 0; time < 2; ++time) {
        if (command == QLatin1String("miOpen"))
            f.chooser.ExpectOpen(path);
        else
            f.chooser.ExpectSave(path);
        const QString shown = AnsweredByEnter([&] { f.window->MainBar_ToolClick(command); });
        QVERIFY2(!shown.isEmpty(), "no message box came up");
        QVERIFY2(shown.contains(text) && !shown.startsWith(QLatin1String("Enter left")),
                 qPrintable(shown));
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.window->windowHandle());

        // The next key is the window's: Ctrl+O asks for a file to open.
        f.chooser.ExpectOpen(QString());
        QTest::keyClick(f.window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY2(f.chooser.pending() == 0, "Ctrl+O after the box did not reach the window");
    }
}

int main(int argc, char **argv)
{
    // The main window keeps nothing of the user's: its settings are in a folder of the test.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    TstMessageBoxKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_message_box_keys.moc"
