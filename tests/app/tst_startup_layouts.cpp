// Start-up and the language switch with hostile files under the layout names beside the program:
// the program starts in normal time with its built-in layouts. A copy of this test program runs
// the start-up in a folder of its own, where the names are a named pipe and a link to /dev/zero.
// A layout file that lacks what the window works through is not taken either.
#include "AddressSpaceCap.h"
#include "BarControl.h"
#include "frmTreeView.h"
#include "MDIForm1.h"
#include "Program.h"
#include "RefusedFiles.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char ChildOption[] = "--start-up-here";

// A layout as the program has it built in.
QByteArray Shipped(const QString &name)
{
    QFile file(QStringLiteral(":/layouts/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The child: the start-up, a switch to Chinese and back; each layout comes from the program.
int StartUpHere(int argc, char **argv, const QString &registryPath)
{
    QApplication app(argc, argv);
    Program program;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    program.registry.path = registryPath;
    program.setPrompter(prompter);
    program.setFileChooser(chooser);
    QStringList faults;
    // An endless read of the link to /dev/zero fails at once, up to the switch back to English.
    std::optional<AddressSpaceCap> cap(std::in_place);
    if (!cap->IsActive())
        faults << QStringLiteral("no cap on the address space");
    MDIForm1 window(program);
    window.MDIForm_Load();
    window.show();

    const auto expectBuiltIn = [&](const char *step, const char *layout) {
        if (window.MainBar()->loadedFrom() != QLatin1String(layout))
            faults << QStringLiteral("%1: layout from %2")
                          .arg(QLatin1String(step), window.MainBar()->loadedFrom());
        if (!window.MainBar()->FindBand(QStringLiteral("BandTree")))
            faults << QStringLiteral("%1: no tree band").arg(QLatin1String(step));
    };
    expectBuiltIn("start-up", ":/layouts/E.tlb");
    window.MainBar_ToolClick(QStringLiteral("miChinese"));
    expectBuiltIn("Chinese", ":/layouts/C.tlb");
    window.MainBar_ToolClick(QStringLiteral("miEnglish"));
    expectBuiltIn("English", ":/layouts/E.tlb");
    cap.reset();
    if (!prompter.verifyDone())
        faults << prompter.failureText();
    window.close();
    for (const QString &fault : faults)
        std::fprintf(stderr, "FAULT: %s\n", qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
}

}  // namespace

class TstStartUpLayouts : public QObject {
    Q_OBJECT
private slots:
    void startUpDoesNotWaitOnLayoutFiles();
    void layoutWithoutTheWindowsBarsIsNotTaken_data();
    void layoutWithoutTheWindowsBarsIsNotTaken();
};

void TstStartUpLayouts::startUpDoesNotWaitOnLayoutFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program =
        folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // Opening the pipe would wait for a writer; the guard gives it one after the grace time, so a
    // wrong open shows as a pipe that was opened rather than as a hang.
    NamedPipe pipe(folder.filePath("E.tlb"), std::chrono::seconds(20));
    QVERIFY(pipe.IsReady());
    QVERIFY(QFile::link("/dev/zero", folder.filePath("C.tlb")));

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, {QString::fromLatin1(ChildOption), folder.filePath("registry.ini")});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    // Far more than a start-up takes on a busy machine, far less than a hang.
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const QByteArray output = child.readAll();
    QVERIFY2(finished, "start-up did not end: " + output);
    QVERIFY2(!pipe.WasOpenedForReading(), "the pipe was opened");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, "the program crashed: " + output);
    QVERIFY2(child.exitCode() == 0, output.constData());
}

void TstStartUpLayouts::layoutWithoutTheWindowsBarsIsNotTaken_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("text");  // null: the layouts the build puts beside the program
    QTest::addColumn<QString>("missing");  // the first thing the file lacks; empty: it is taken
    QTest::newRow("the layouts beside the program, English") << 0 << QByteArray() << QString();
    QTest::newRow("the layouts beside the program, Chinese") << 1 << QByteArray() << QString();
    QTest::newRow("empty E.tlb") << 0 << QByteArray("") << "no band \"miView\"";
    QTest::newRow("C.tlb without the language switch")
        << 1
        << QByteArray("tool miNew | New\nband miView | menu | View\nmiNew\n"
                      "band miLanguage | menu | Language\nmiNew\n")
        << "no tool \"miTreeView\" in band \"miView\"";
    QTest::newRow("E.tlb without the command Exit")
        << 0 << QByteArray() << "tool \"miExit\" stands in no menu or tool bar";
    // Commands that stand only where the window does not show them are out of the user's reach.
    const QByteArray english = Shipped("E.tlb");
    const QByteArray chinese = Shipped("C.tlb");
    const auto languageMenuOnly = [](QByteArray text) {
        return text.replace("miStatusBar\n-\nmiChinese\nmiEnglish\n", "miStatusBar\n");
    };
    QVERIFY(languageMenuOnly(english).size() < english.size());
    QVERIFY(languageMenuOnly(chinese).size() < chinese.size());
    QTest::newRow("E.tlb with the language tools only in the Language menu")
        << 0 << languageMenuOnly(english)
        << "tool \"miChinese\" is shown in no menu or tool bar (band \"miLanguage\" is hidden)";
    // In Chinese the Language menu is shown.
    QTest::newRow("C.tlb with the language tools only in the Language menu")
        << 1 << languageMenuOnly(chinese) << QString();
    QByteArray statusBar = QByteArray(english)
                               .replace("\nmiOpen\n", "\n")
                               .replace("\nmiOpen\n", "\n")
                               .replace("\nmiExit\n", "\n")
                               .replace("| Status Bar\n", "| Status Bar\nmiOpen\nmiExit\n");
    QTest::newRow("E.tlb with Open and Exit only in the status-bar band")
        << 0 << statusBar
        << "tool \"miOpen\" is shown in no menu or tool bar (band \"StatusBar\" is hidden)";
    QTest::newRow("E.tlb whose menus have no caption")
        << 0
        << QString::fromUtf8(english)
               .replace(QRegularExpression("\\| menu \\|[^\n]*"), "| menu |")
               .toUtf8()
        << "tool \"miSave As\" is shown in no menu or tool bar (menu \"miFile\" has no caption)";
}

// The window's own needs: a layout file without a band or tool the window works through (its
// menus, the language switch, the tree's band, any command) would leave it without menus, so
// the built-in layout is used and why is logged; the layouts shipped beside the program hold them.
void TstStartUpLayouts::layoutWithoutTheWindowsBarsIsNotTaken()
{
    QFETCH(int, language);
    QFETCH(QByteArray, text);
    QFETCH(QString, missing);
    const QString name = language == 0 ? QStringLiteral("E.tlb") : QStringLiteral("C.tlb");
    const QString builtIn = QStringLiteral(":/layouts/") + name;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Program program;
    StrictPrompter prompter(program);
    program.registry.path = folder.filePath("registry.ini");
    MDIForm1 window(program);
    window.MDIForm_Load();
    BarControl *bar = window.MainBar();

    const QString shipped = program.AppFolder + name;
    QString path = shipped;
    if (!text.isNull() || !missing.isEmpty()) {
        path = folder.filePath(name);
        if (text.isNull())
            text = Shipped(name).replace("\nmiExit\n", "\n");  // the one entry of Exit taken out
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
        file.close();
        program.AppFolder = folder.path() + u'/';
    }
    if (!missing.isEmpty()) {
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(
                QStringLiteral("Bar layout %1: %2 - using the built-in copy").arg(path, missing)));
    }
    if (language == 1)
        window.MainBar_ToolClick(QStringLiteral("miChinese"));
    else
        window.RefreshAll();

    QCOMPARE(bar->loadedFrom(), missing.isEmpty() ? path : builtIn);
    QCOMPARE(bar->lastError(),
             missing.isEmpty() ? QString() : path + QStringLiteral(": ") + missing);
    // Whichever was taken, the window has its menus, its language switch and its tree.
    QVERIFY(bar->FindTool(QStringLiteral("miFile"), QStringLiteral("miExit")));
    QVERIFY(bar->FindTool(QStringLiteral("miLanguage"), QStringLiteral("miEnglish")));
    QVERIFY(bar->FindTool(QStringLiteral("miLanguage"), QStringLiteral("miChinese"))->isChecked()
            == (language == 1));
    QCOMPARE(bar->FindBand(QStringLiteral("BandTree"))->hostedWidget(),
             static_cast<QWidget *>(window.TreeView()));
    // And every command the window asks for is where the user sees it: in a menu of the menu bar
    // that is shown and has a caption, or on a tool bar that is shown.
    QList<QAction *> seen;
    for (QAction *entry : window.menuBar()->actions()) {
        if (entry->menu() && entry->isVisible() && !entry->text().remove(u'&').trimmed().isEmpty())
            seen << entry->menu()->actions();
    }
    for (QToolBar *toolBar : window.findChildren<QToolBar *>()) {
        if (!toolBar->isHidden())
            seen << toolBar->actions();
    }
    QVERIFY(bar->needs().commands.size() > 30);
    for (const QString &command : bar->needs().commands) {
        const bool shown = std::any_of(seen.cbegin(), seen.cend(), [&](const QAction *action) {
            return action->objectName() == command && action->isVisible();
        });
        QVERIFY2(shown, qPrintable(command));
    }
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], ChildOption) == 0)
        return StartUpHere(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TstStartUpLayouts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_layouts.moc"
