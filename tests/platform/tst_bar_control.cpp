/*
 * Tests how BarControl builds the bars of a main window from a text layout and reports what the
 * user does with them. init gives each test function and data row a fresh QMainWindow with a
 * BarControl as its child, and cleanup deletes both. LoadLayout takes a path beside the program or
 * in a temporary folder and, when that file is missing, malformed, not a regular file of at most
 * 64 KiB, or lacking what SetNeeds asks for, falls back to the compiled-in ":/layouts/" copy of
 * the same name and records why in lastError. The tests then reach bands and tools by name and
 * check the toolClick and bandClose signals, check marks, hosted widgets and icons across layout
 * switches.
 */
#include "AddressSpaceCap.h"
#include "BarControl.h"
#include "RefusedFiles.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The tools the main window dispatches on.
const QStringList kCommands = {
    "miNew", "miOpen", "miSave", "miSave As", "miExit", "miModel Information", "miDTMF", "mi2Tone",
    "mi5Tone", "miKey Setting", "miCH Scan", "mihelptop", "miNote", "miIni",
    "miEmergency Information", "miChannel Information", "miChannel Edit", "miRadio Information",
    "miFunction Setting", "miEmb", "miRead", "miWrite", "miTreeView", "miToolBar", "miStatusBar",
    "miCascade", "miTileV", "miTileH", "miArrange", "miCloseAll", "miAbout",
    "miCommunication Port", "miChinese", "miEnglish",
};

// Bands and tools the main window addresses by name.
const QList<QPair<QString, QString>> kNamedTools = {
    {"miView", "miTreeView"},     {"miView", "miToolBar"},      {"miView", "miStatusBar"},
    {"miLanguage", "miChinese"},  {"miLanguage", "miEnglish"},  {"BandTree", "frmTreeView"},
};
// The bands layoutHoldsEveryName requires in both shipped layouts.
const QStringList kNamedBands = {"miView", "miLanguage", "BandTree", "ToolBar", "StatusBar"};

// Joins the program's own folder and a file name, so "E.tlb" becomes "<program folder>/E.tlb",
// where the build places the layouts.
QString ProgramFolderLayout(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// Searches the bands in the order bar.bands() gives and returns the first tool with that name, or
// nullptr when no band has it.
BarTool *ToolAnywhere(const BarControl &bar, const QString &name)
{
    for (BarBand *band : bar.bands()) {
        if (BarTool *tool = band->FindTool(name))
            return tool;
    }
    return nullptr;
}

// Truncates and writes the file; a failed open makes QVERIFY fail the test and return from this
// helper only, so the caller carries on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each slot with a _data twin runs once per row, and init and cleanup run around every row.
class TestBarControl : public QObject
{
    Q_OBJECT

private slots:
    // Builds the window and bar anew, so no layout, signal connection or hosted widget carries
    // over between tests.
    void init();
    // Deleting the window also deletes bar_, its child, so bar_ is cleared to keep later code from
    // using a dangling pointer.
    void cleanup();

    void layoutHoldsEveryName_data();
    void layoutHoldsEveryName();
    void clickRaisesToolClick_data();
    void clickRaisesToolClick();
    void checkMarkIsSharedAndOwnedByProgram();
    void userCloseRaisesBandClose_data();
    void userCloseRaisesBandClose();
    void treeBandTakesSizeInTwips();
    void fileChoice_data();
    void fileChoice();
    void unsafeFileCountsAsMissing_data();
    void unsafeFileCountsAsMissing();
    void layoutSwitchKeepsHostedWindow();
    void layoutSwitchFromItsOwnClick();
    void layoutSwitchKeepsIcons();
    void hostingNeedsDockAndHostTool();
    void malformedLayoutIsRefused_data();
    void malformedLayoutIsRefused();
    void layoutLackingTheNeedsIsRefused_data();
    void layoutLackingTheNeedsIsRefused();

private:
    void ShowWindow();
    // Opens the band's menu as a popup and clicks the centre of the tool's entry; the band's
    // widget has to be a QMenu and the entry has to be shown, or the geometry is invalid and the
    // helper fails.
    void ClickMenuEntry(const QString &bandName, const QString &toolName);

    // Owns the window; bar_ points into it and is valid only between init and cleanup.
    std::unique_ptr<QMainWindow> window_;
    BarControl *bar_ = nullptr;
};

void TestBarControl::init()
{
    window_ = std::make_unique<QMainWindow>();
    // A central widget gives dock bands a place to dock beside it.
    window_->setCentralWidget(new QLabel(QStringLiteral("workspace")));
    window_->resize(900, 600);
    // Parenting the bar to the window ties its lifetime to window_.
    bar_ = new BarControl(window_.get());
}

void TestBarControl::cleanup()
{
    window_.reset();
    bar_ = nullptr;
}

void TestBarControl::ShowWindow()
{
    window_->show();
    // Clicks and geometry checks need the window really on screen, not only flagged visible.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestBarControl::ClickMenuEntry(const QString &bandName, const QString &toolName)
{
    BarBand *band = bar_->FindBand(bandName);
    QVERIFY(band);
    auto *menu = qobject_cast<QMenu *>(band->widget());
    QVERIFY(menu);
    BarTool *tool = band->FindTool(toolName);
    QVERIFY(tool);
    // The popup is placed relative to the window so that it opens on the same screen.
    menu->popup(window_->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Geometry of the entry inside the popup; a hidden or missing entry gives an empty rectangle.
    const QRect place = menu->actionGeometry(tool->action());
    QVERIFY(place.isValid());
    QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
}

// One row per shipped language: the English and the Chinese layout.
void TestBarControl::layoutHoldsEveryName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("English") << "E.tlb";
    QTest::newRow("Chinese") << "C.tlb";
}

// Checks that both the file beside the program and its compiled-in twin load by themselves,
// without a fallback, and contain what the main window addresses.
void TestBarControl::layoutHoldsEveryName()
{
    QFETCH(QString, fileName);
    // The copy beside the program, which the build puts there, and the compiled-in twin.
    for (const QString &path : {ProgramFolderLayout(fileName), QStringLiteral(":/layouts/") + fileName}) {
        // On failure lastError is printed, which names the file and the reason.
        QVERIFY2(bar_->LoadLayout(path), qPrintable(bar_->lastError()));
        QCOMPARE(bar_->loadedFrom(), path);
        // An empty lastError shows the file itself was taken and no fallback happened.
        QVERIFY2(bar_->lastError().isEmpty(), qPrintable(bar_->lastError()));

        for (const QString &name : kNamedBands)
            QVERIFY2(bar_->FindBand(name), qPrintable(name));
        for (const auto &[bandName, toolName] : kNamedTools)
            QVERIFY2(bar_->FindTool(bandName, toolName), qPrintable(bandName + " / " + toolName));
        // The navigation tree needs a dock band that hosts a widget through its host tool.
        QCOMPARE(bar_->FindBand("BandTree")->kind(), BandKind::Dock);
        QVERIFY(bar_->FindTool("BandTree", "frmTreeView")->isHost());

        // Every command can be reached from a menu, whatever the tool bar shows.
        QSet<QString> inMenus;
        // Keys are compared as strings, one entry per shortcut already seen.
        QSet<QString> shortcuts;
        for (BarBand *band : bar_->bands()) {
            for (BarTool *tool : band->tools()) {
                // Any tool name outside the command list fails, except the host tool, which is no
                // command.
                QVERIFY2(kCommands.contains(tool->name()) || tool->name() == "frmTreeView",
                         qPrintable("unknown tool " + tool->name()));
                // Only menu bands count here, so a command placed only on the tool bar is reported
                // as in no menu.
                if (band->kind() == BandKind::Menu)
                    inMenus.insert(tool->name());
            }
        }
        for (const QString &command : kCommands) {
            QVERIFY2(inMenus.contains(command), qPrintable(command + " is in no menu"));
            // This line is reached only after the command was found in a menu, so the lookup does
            // not return nullptr here.
            const QKeySequence key = ToolAnywhere(*bar_, command)->action()->shortcut();
            if (!key.isEmpty()) {
                // Two tools on one key would leave the key dead for both.
                QVERIFY2(!shortcuts.contains(key.toString()), qPrintable(key.toString()));
                shortcuts.insert(key.toString());
            }
        }
    }
}

// Two menu entries and one tool bar button, so both click paths are covered.
void TestBarControl::clickRaisesToolClick_data()
{
    QTest::addColumn<QString>("bandName");
    QTest::addColumn<QString>("toolName");
    QTest::newRow("menu entry") << "miFile" << "miSave As";
    QTest::newRow("language menu") << "miLanguage" << "miChinese";
    QTest::newRow("tool bar button") << "ToolBar" << "miRead";
}

// toolClick carries the tool's name as its first argument, exactly once per click.
void TestBarControl::clickRaisesToolClick()
{
    QFETCH(QString, bandName);
    QFETCH(QString, toolName);
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    ShowWindow();
    QSignalSpy clicks(bar_, &BarControl::toolClick);

    BarBand *band = bar_->FindBand(bandName);
    QVERIFY(band);
    // A tool bar shows each action as a button found through widgetForAction; any other band is
    // treated as a menu.
    if (auto *toolBar = qobject_cast<QToolBar *>(band->widget())) {
        QWidget *button = toolBar->widgetForAction(band->FindTool(toolName)->action());
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        ClickMenuEntry(bandName, toolName);
    }
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), toolName);
}

// The same tool name in two bands shares one QAction, so a mark set through one band shows in the
// other.
void TestBarControl::checkMarkIsSharedAndOwnedByProgram()
{
    QVERIFY(bar_->LoadLayout(":/layouts/C.tlb"));
    ShowWindow();
    BarTool *inLanguage = bar_->FindTool("miLanguage", "miChinese");
    BarTool *inView = bar_->FindTool("miView", "miChinese");
    QVERIFY(inLanguage && inView);
    // Same pointer, not merely equal state.
    QCOMPARE(inLanguage->action(), inView->action());

    inLanguage->setChecked(true);
    QVERIFY(inView->isChecked());

    // A click reports the tool and leaves the mark alone: only the program's answer sets it.
    QSignalSpy clicks(bar_, &BarControl::toolClick);
    // A click on a checkable entry would toggle a plain QAction; here the test demands the mark
    // stays set, so only the program's own setChecked changes it.
    ClickMenuEntry("miView", "miChinese");
    QCOMPARE(clicks.size(), 1);
    QVERIFY(inLanguage->isChecked());

    // A tool without a check box gets one when the program sets a mark.
    BarTool *save = bar_->FindTool("miFile", "miSave");
    // Setting a mark on a tool with no check box makes it checkable first, or isChecked would stay
    // false.
    save->setChecked(true);
    QVERIFY(save->isChecked());
}

void TestBarControl::userCloseRaisesBandClose_data()
{
    QTest::addColumn<QString>("bandName");
    QTest::newRow("tree dock, close button") << "BandTree";
    QTest::newRow("tool bar, window's bar menu") << "ToolBar";
}

// bandClose is for closes the user makes; hiding or showing a band from code must not raise it.
void TestBarControl::userCloseRaisesBandClose()
{
    QFETCH(QString, bandName);
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    ShowWindow();
    QSignalSpy closes(bar_, &BarControl::bandClose);
    BarBand *band = bar_->FindBand(bandName);

    // Hiding and showing from code first: the spy must still count zero.
    band->setVisible(false);
    QVERIFY(!band->isVisible());
    band->setVisible(true);
    QVERIFY(band->isVisible());
    QCOMPARE(closes.size(), 0);

    // The dock's close button is found by the object name Qt gives it inside QDockWidget.
    if (auto *dock = qobject_cast<QDockWidget *>(band->widget())) {
        auto *closeButton = dock->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
        QVERIFY(closeButton);
        QTest::mouseClick(closeButton, Qt::LeftButton);
    } else {
        // The entry of the window's bar menu (right click on the bars) for this tool bar.
        auto *toolBar = qobject_cast<QToolBar *>(band->widget());
        QVERIFY(toolBar);
        // createPopupMenu hands back a menu the caller owns, which unique_ptr deletes; the test
        // checks the tool bar's toggle is in it and then triggers that toggle as the menu entry
        // would.
        std::unique_ptr<QMenu> barMenu(window_->createPopupMenu());
        QVERIFY(barMenu->actions().contains(toolBar->toggleViewAction()));
        toolBar->toggleViewAction()->trigger();
    }
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes.at(0).at(0).toString(), bandName);
    QVERIFY(!band->isVisible());

    // Shown and hidden again in code: still only the one report.
    band->setVisible(true);
    band->setVisible(false);
    QCOMPARE(closes.size(), 1);
}

// A twip is 1/1440 inch, so at 96 dots per inch a size of 2900 twips comes to about 193 pixels;
// the test compares with TwipsToPixels at the dock's own DPI.
void TestBarControl::treeBandTakesSizeInTwips()
{
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    QVERIFY(bar_->HostWidget("BandTree", "frmTreeView", new QLabel("tree")));
    BarBand *tree = bar_->FindBand("BandTree");
    tree->setSize(2900);
    // The size is applied by RecalcLayout, before the window first shows.
    bar_->RecalcLayout();
    ShowWindow();
    QCOMPARE(tree->widget()->width(), TwipsToPixels(2900, tree->widget()->logicalDpiX()));
}

// Each row names a file, its bytes or none, whether loading succeeds, where the layout came from
// and the tool bar's caption that proves it.
void TestBarControl::fileChoice_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");  // null: no such file
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("from");        // "file" for the file itself
    QTest::addColumn<QString>("toolBarCaption");

    // A small layout of its own: a tool line "name | caption", then band lines "name | kind |
    // caption", each followed by the names of its tools, one per line.
    const QByteArray own = "tool miNew | Fresh\nband miFile | menu | Mine\nmiNew\n"
                           "band ToolBar | toolbar | Own Bar\nmiNew\n";
    QTest::newRow("file beside the program") << "E.tlb" << own << true << "file" << "Own Bar";
    // With no file the built-in copy of that name is used, and lastError is set all the same.
    QTest::newRow("missing English") << "E.tlb" << QByteArray() << true << ":/layouts/E.tlb" << "Tool Bar";
    // The file name is matched to a built-in copy regardless of case, so "c.TLB" takes
    // ":/layouts/C.tlb".
    QTest::newRow("missing Chinese, other case") << "c.TLB" << QByteArray() << true << ":/layouts/C.tlb"
                                                 << QString::fromUtf8("工具栏");
    // "ribbon" is no band kind, so the file counts as malformed and the built-in copy is used.
    QTest::newRow("malformed") << "C.tlb" << QByteArray("band ToolBar | ribbon | x\n") << true
                               << ":/layouts/C.tlb" << QString::fromUtf8("工具栏");
    // Bytes that are not valid UTF-8 make the file unreadable text, which also falls back.
    QTest::newRow("not UTF-8") << "E.tlb" << QByteArray("tool miNew | \xff\xfe\n") << true
                               << ":/layouts/E.tlb" << "Tool Bar";
    // A name with no built-in twin and no file: the only case where LoadLayout returns false.
    QTest::newRow("unknown name, missing") << "X.tlb" << QByteArray() << false << "" << "";
}

void TestBarControl::fileChoice()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    QFETCH(QString, from);
    QFETCH(QString, toolBarCaption);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(fileName);
    // Only a null array means no file; QByteArray("") would still write an empty file.
    if (!content.isNull())
        WriteFile(path, content);

    // A layout in place first: a failed load must leave it.
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    BarBand *before = bar_->FindBand("BandTree");

    QCOMPARE(bar_->LoadLayout(path), loaded);
    if (!loaded) {
        QVERIFY(!bar_->lastError().isEmpty());
        // The same BarBand pointer shows the earlier layout was kept, not rebuilt.
        QCOMPARE(bar_->FindBand("BandTree"), before);
        return;
    }
    QCOMPARE(bar_->loadedFrom(), from == "file" ? path : from);
    // lastError is empty exactly when the file itself was taken.
    QCOMPARE(bar_->lastError().isEmpty(), from == "file");
    QCOMPARE(bar_->FindBand("ToolBar")->widget()->windowTitle(), toolBarCaption);
}

// The bound is 64 KiB: 65536 bytes are still read, 65537 are not.
void TestBarControl::unsafeFileCountsAsMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");  // of the regular file
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("named pipe") << "fifo" << qint64(0) << false;
    QTest::newRow("link to a named pipe") << "fifo link" << qint64(0) << false;
    QTest::newRow("link to /dev/zero") << "zero link" << qint64(0) << false;
    QTest::newRow("directory") << "directory" << qint64(0) << false;
    QTest::newRow("one byte above the bound") << "file" << qint64(64 * 1024 + 1) << false;
    QTest::newRow("at the bound") << "file" << qint64(64 * 1024) << true;
}

// What lies beside the program under a layout's name is only read when it is a regular file of a
// layout's size; anything else counts as missing, without waiting on it or reading it endlessly.
void TestBarControl::unsafeFileCountsAsMissing()
{
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(bool, fromFile);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("C.tlb");
    // Stays null unless a row needs a named pipe; it is checked afterwards.
    std::unique_ptr<NamedPipe> pipe;
    if (kind.startsWith("fifo")) {
        // "fifo" makes C.tlb the pipe itself; "fifo link" makes a pipe elsewhere and C.tlb a
        // symbolic link to it.
        const QString pipePath = kind == "fifo" ? path : folder.filePath("pipe");
        pipe = std::make_unique<NamedPipe>(pipePath);
        QVERIFY(pipe->IsReady());
        if (kind == "fifo link")
            QVERIFY(QFile::link(pipePath, path));
    } else if (kind == "zero link") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "directory") {
        QVERIFY(QDir(folder.path()).mkdir("C.tlb"));
    } else {
        // A layout of its own, padded with comment lines to the size.
        QByteArray text = "tool miNew | Fresh\nband ToolBar | toolbar | Own Bar\nmiNew\n";
        // Starting from the 58 bytes of the layout, each pass adds at most 99 '#' and a newline;
        // for 65536 that is 654 lines of 100 bytes up to 65458, then 77 '#' and a newline reach
        // 65536 exactly.
        while (text.size() < size)
            text += QByteArray(qMin<qint64>(99, size - text.size() - 1), '#') + '\n';
        // The padding is exact, so the row sits precisely on or one byte above the bound.
        QCOMPARE(text.size(), size);
        WriteFile(path, text);
    }

    {
        // An endless read of /dev/zero fails here at once.
        const AddressSpaceCap cap;
        QVERIFY(cap.IsActive());
        // Load succeeds in every row, since the built-in C.tlb stands in for a refused file.
        QVERIFY(bar_->LoadLayout(path));
    }
    // Opening a named pipe for reading blocks until a writer comes, so the file must be turned
    // away before any open.
    if (pipe)
        QVERIFY2(!pipe->WasOpenedForReading(), "the pipe was opened");
    // The caption tells which layout is in use: "Own Bar" for the file, the built-in Chinese
    // caption otherwise.
    QCOMPARE(bar_->loadedFrom(), fromFile ? path : QStringLiteral(":/layouts/C.tlb"));
    QCOMPARE(bar_->lastError().isEmpty(), fromFile);
    QCOMPARE(bar_->FindBand("ToolBar")->widget()->windowTitle(),
             fromFile ? QStringLiteral("Own Bar") : QString::fromUtf8("工具栏"));
}

// The dock and the widget it hosts survive layout switches, and hosting again leaves the dock's
// title buttons alone.
void TestBarControl::layoutSwitchKeepsHostedWindow()
{
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    ShowWindow();
    // QPointer turns null if the label is deleted, which lets the test detect deletion.
    QPointer<QLabel> tree = new QLabel("tree");
    QVERIFY(bar_->HostWidget("BandTree", "frmTreeView", tree));
    QWidget *dock = bar_->FindBand("BandTree")->widget();

    // Hosting again, as every refresh does, leaves the dock's title buttons their pictures: each
    // new one would be cached anew by the style.
    const auto buttonIcons = [dock] {
        // Cache keys identify icon data, so equal lists mean the buttons kept their icons.
        QList<qint64> keys;
        for (const QAbstractButton *button : dock->findChildren<QAbstractButton *>())
            keys << button->icon().cacheKey();
        return keys;
    };
    const QList<qint64> icons = buttonIcons();
    QVERIFY(!icons.isEmpty());
    QVERIFY(bar_->HostWidget("BandTree", "frmTreeView", tree));
    QCOMPARE(buttonIcons(), icons);

    QVERIFY(bar_->LoadLayout(":/layouts/C.tlb"));
    // Replaced bars are deleted later; flushing deferred deletes here shows whether the label went
    // with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tree);
    BarBand *band = bar_->FindBand("BandTree");
    // The same dock object is reused and retitled rather than rebuilt.
    QCOMPARE(band->widget(), dock);
    QCOMPARE(band->hostedWidget(), tree.data());
    QCOMPARE(dock->windowTitle(), QString::fromUtf8("导航"));
    QVERIFY(tree->isVisible());

    // A layout without the dock keeps the window alive for a later one.
    QTemporaryDir folder;
    // A layout of one menu and no BandTree band.
    const QString bare = folder.filePath("bare.tlb");
    WriteFile(bare, "tool miNew | New\nband miFile | menu | File\nmiNew\n");
    QVERIFY(bar_->LoadLayout(bare));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tree);
    // With no dock to show it in, the label is kept but hidden.
    QVERIFY(!tree->isVisible());
    QVERIFY(!bar_->FindBand("BandTree"));

    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    // Hosting it again in the new dock shows it.
    QVERIFY(bar_->HostWidget("BandTree", "frmTreeView", tree));
    QCOMPARE(bar_->FindBand("BandTree")->hostedWidget(), tree.data());
    QVERIFY(tree->isVisible());
}

// A reload from inside the toolClick of a menu entry must not delete the menu that is still
// handling that click.
void TestBarControl::layoutSwitchFromItsOwnClick()
{
    // The language switch reloads the layout while the clicked menu and tool are still at work.
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    ShowWindow();
    // Counts only menus that are direct children of the menu bar, so left-over old menus would
    // raise the count.
    const auto menus = [this] {
        return window_->menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    const qsizetype menusBefore = menus();
    // The connection ends when bar_ is deleted in cleanup; miEnglish does not trigger a reload.
    connect(bar_, &BarControl::toolClick, this, [this](const QString &name) {
        if (name == "miChinese")
            bar_->LoadLayout(":/layouts/C.tlb");
    });
    ClickMenuEntry("miView", "miChinese");
    QCOMPARE(bar_->loadedFrom(), QString(":/layouts/C.tlb"));
    // The replaced bars are gone once the click is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once deferred deletes have run, the old menus are gone and their count is back where it
    // started.
    QCOMPARE(menus(), menusBefore);
    // Two tool bars remain, so no replaced tool bar is left in the window.
    QCOMPARE(window_->findChildren<QToolBar *>().size(), 2);

    // A click on the new layout's menus still reaches toolClick, once.
    QSignalSpy clicks(bar_, &BarControl::toolClick);
    ClickMenuEntry("miView", "miEnglish");
    QCOMPARE(clicks.size(), 1);
}

// A picture is made once: a new icon at every layout would be drawn and cached anew each time.
void TestBarControl::layoutSwitchKeepsIcons()
{
    // An icon is made once and reused: the Save icon keeps its cache key across switches to
    // Chinese and back.
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    const qint64 save = bar_->FindTool("miFile", "miSave")->action()->icon().cacheKey();
    QVERIFY(!bar_->FindTool("miFile", "miSave")->action()->icon().isNull());
    for (const char *layout : {":/layouts/C.tlb", ":/layouts/E.tlb"}) {
        QVERIFY(bar_->LoadLayout(QString::fromLatin1(layout)));
        QCOMPARE(bar_->FindTool("miFile", "miSave")->action()->icon().cacheKey(), save);
    }
}

// HostWidget refuses a band that is not a dock, a tool that is not the host tool, an unknown band
// and a null widget.
void TestBarControl::hostingNeedsDockAndHostTool()
{
    QVERIFY(bar_->LoadLayout(":/layouts/E.tlb"));
    QLabel window("tree");
    QVERIFY(!bar_->HostWidget("miView", "miTreeView", &window));
    QVERIFY(!bar_->HostWidget("BandTree", "miTreeView", &window));
    QVERIFY(!bar_->HostWidget("NoBand", "frmTreeView", &window));
    QVERIFY(!bar_->HostWidget("BandTree", "frmTreeView", nullptr));
    // None of the refused calls left a widget hosted in the dock.
    QVERIFY(!bar_->FindBand("BandTree")->hostedWidget());
}

// Errors start with the line they concern, and only that prefix is compared, so the rest of a
// message may change.
void TestBarControl::malformedLayoutIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown tool") << "band B | menu | M\nmiNwe\n" << "line 2: unknown tool \"miNwe\"";
    // A tool has to be defined before it is placed.
    QTest::newRow("tool used before defined") << "band B | menu | M\nmiNew\ntool miNew | New\n"
                                              << "line 2: unknown tool";
    QTest::newRow("tool twice") << "tool a | A\ntool a | B\n" << "line 2: tool \"a\" is defined twice";
    QTest::newRow("band twice") << "band B | menu | M\nband B | toolbar | T\n" << "line 2: band \"B\"";
    // Placing a tool before any band line has nowhere to put it.
    QTest::newRow("tool before any band") << "tool a | A\na\n" << "line 2:";
    QTest::newRow("unknown kind") << "band B | ribbon | R\n" << "line 1: unknown band kind";
    QTest::newRow("menu with area") << "band B | menu left | M\n" << "line 1:";
    QTest::newRow("unknown option") << "tool a | A | bold\n" << "line 1: unknown tool option";
    QTest::newRow("unknown icon") << "tool a | A | icon=SP_Nothing\n" << "line 1: unknown icon";
    QTest::newRow("bad shortcut") << "tool a | A | key=Ctrl+Frob\n" << "line 1: unknown shortcut";
    QTest::newRow("caption missing") << "tool a\n" << "line 1:";
    // Host tools go only into dock bands, and a dock band takes only a host tool.
    QTest::newRow("host tool in a menu") << "tool h | H | host\nband B | menu | M\nh\n" << "line 3:";
    QTest::newRow("plain tool in a dock") << "tool a | A\nband D | dock | D\na\n" << "line 3:";
    QTest::newRow("host tool in two docks")
        << "tool h | H | host\nband D | dock | D\nh\nband E | dock right | E\nh\n" << "line 5:";
}

// ParseBarLayout is tested directly: a false result and a filled-in problem text.
void TestBarControl::malformedLayoutIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QString problem;
    QVERIFY(!ParseBarLayout(text, &problem));
    QVERIFY2(problem.startsWith(error), qPrintable(problem));
}

namespace {

// Gives an empty array if the resource cannot be opened; the data function checks for that.
QByteArray BuiltInEnglish()
{
    QFile file(QStringLiteral(":/layouts/E.tlb"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built-in English layout without the lines for which `drop` holds.
QByteArray EnglishWithout(const std::function<bool(const QByteArray &)> &drop)
{
    // The text is split on newlines and rebuilt without the lines `drop` picks.
    QByteArray text;
    for (const QByteArray &line : BuiltInEnglish().split('\n')) {
        if (!drop(line))
            text += line + '\n';
    }
    return text;
}

}  // namespace

void TestBarControl::layoutLackingTheNeedsIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // The expected message after "<path>: ", or empty when the file is taken as it is.
    QTest::addColumn<QString>("missing");  // empty: the file is taken

    const QByteArray english = BuiltInEnglish();
    QVERIFY(!english.isEmpty());
    // The first need in the list is reported, so an empty file names band miView.
    QTest::newRow("empty file") << QByteArray() << "no band \"miView\"";
    // Everything before the "# Bars" marker: tools stay defined but bands are cut away.
    QTest::newRow("cut off before the bars")
        << english.left(english.indexOf("# Bars")) << "no band \"BandTree\"";
    // Thousands of tools, but not those of the language switch.
    QByteArray many = EnglishWithout([](const QByteArray &line) {
        return line.contains("miChinese") || line.contains("miEnglish");
    });
    // Appended after the English bands, so the Extra band holds all 2500 placements.
    many += "band Extra | menu | Extra\n";
    for (int i = 0; i < 2500; ++i)
        many.insert(0, QByteArray("tool t") + QByteArray::number(i) + " | T\n");
    for (int i = 0; i < 2500; ++i)
        many += QByteArray("t") + QByteArray::number(i) + '\n';
    QTest::newRow("2,500 tools without the language tools")
        << many << "no tool \"miChinese\" in band \"miLanguage\"";
    QByteArray treeMenu = english;
    // The host option goes and the tree band becomes a menu, so the needed dock kind is not met.
    treeMenu.replace("Navigation Tree | host", "Navigation Tree")
        .replace("band BandTree | dock left", "band BandTree | menu");
    QTest::newRow("tree band a menu") << treeMenu << "band \"BandTree\" is no dock band";
    QTest::newRow("a command placed nowhere")
        << EnglishWithout([](const QByteArray &line) { return line == "miArrange"; })
        << "tool \"miArrange\" stands in no menu or tool bar";

    // Each command must be where the English window shows it: not only in the Language menu or
    // the status-bar band (both hidden), nor in a menu without a caption, nor without a caption
    // or picture of its own.
    QByteArray languageMenuOnly = english;
    // Drops the separator and both language tools from the View menu, leaving them only in the
    // Language menu, which the needs mark as hidden.
    languageMenuOnly.replace("miStatusBar\n-\nmiChinese\nmiEnglish\n", "miStatusBar\n");
    QTest::newRow("language tools only in the hidden Language menu")
        << languageMenuOnly
        << "tool \"miChinese\" is shown in no menu or tool bar (band \"miLanguage\" is hidden)";
    QByteArray statusBarOnly =
        EnglishWithout([](const QByteArray &line) { return line == "miOpen" || line == "miExit"; });
    // Open and Exit move under the status-bar band's line, which the needs mark as hidden too.
    statusBarOnly.replace("| Status Bar\n", "| Status Bar\nmiOpen\nmiExit\n");
    QTest::newRow("Open and Exit only in the hidden status-bar band")
        << statusBarOnly
        << "tool \"miOpen\" is shown in no menu or tool bar (band \"StatusBar\" is hidden)";
    // Strips the caption from every menu band line.
    const QByteArray uncaptioned =
        QString::fromUtf8(english)
            .replace(QRegularExpression("\\| menu \\|[^\n]*"), "| menu |")
            .toUtf8();
    QTest::newRow("every menu without a caption")
        << uncaptioned
        << "tool \"miSave As\" is shown in no menu or tool bar (menu \"miFile\" has no caption)";
    QByteArray markOnly = english;
    // A caption made of the mnemonic mark alone counts as no caption.
    markOnly.replace("| menu | &File", "| menu | &");
    QTest::newRow("a menu caption of a mnemonic mark only")
        << markOnly
        << "tool \"miSave As\" is shown in no menu or tool bar (menu \"miFile\" has no caption)";
    QByteArray blankTool = english;
    // The Save As tool keeps only "&", and it has no picture, so nothing would show it.
    blankTool.replace("| Save &As...", "| &");
    QTest::newRow("a command without caption or picture")
        << blankTool << "tool \"miSave As\" shows neither a caption nor a picture";
    // The tool bar counts (the window shows it until the user hides it), but not for the switch
    // that hides it: that must be shown elsewhere too, or the bar could not come back.
    QByteArray viewInToolBar = english;
    // The View menu loses its caption and its tools move to the tool bar, but the switch that
    // hides that tool bar does not count there.
    viewInToolBar.replace("| menu | &View", "| menu |")
        .replace("| Tool Bar\n",
                 "| Own Bar\nmiTreeView\nmiToolBar\nmiStatusBar\nmiChinese\nmiEnglish\n");
    QTest::newRow("the tool bar's switch only in the tool bar")
        << viewInToolBar
        << "tool \"miToolBar\" is shown in no menu or tool bar (menu \"miView\" has no caption; "
           "band \"ToolBar\" is the one it hides)";
    // Placing miToolBar once more, after miCloseAll, brings it back, so the file is taken.
    QTest::newRow("the tool bar's switch also in a menu")
        << QByteArray(viewInToolBar).replace("\nmiCloseAll\n", "\nmiCloseAll\nmiToolBar\n") << "";

    QByteArray own = english;
    own.replace("| Tool Bar", "| Own Bar");
    QTest::newRow("all there, captions of its own") << own << "";
    QByteArray toolBarOnly =
        EnglishWithout([](const QByteArray &line) { return line == "miAbout"; });
    // About moves next to mihelptop and its caption becomes a bare "&", so only its picture on the
    // tool bar shows it, and that is enough.
    toolBarOnly.replace("mihelptop\n\n", "mihelptop\nmiAbout\n\n")
        .replace("| &About... |", "| & |")
        .replace("| Tool Bar", "| Own Bar");
    QTest::newRow("a command only in the tool bar, by its picture") << toolBarOnly << "";
}

// A layout file that lacks a band or tool the program works through counts as a malformed one:
// the compiled-in copy is used, and why is logged.
void TestBarControl::layoutLackingTheNeedsIsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, missing);

    // Each band need gives the band name, a required kind ({} means any) and the tools that must
    // stand in it.
    BarNeeds needs;
    needs.bands = {{"miView", {}, {"miTreeView", "miToolBar", "miStatusBar"}},
                   {"miLanguage", {}, {"miChinese", "miEnglish"}},
                   {"BandTree", BandKind::Dock, {"frmTreeView"}},
                   {"ToolBar", {}, {}},
                   {"StatusBar", {}, {}}};
    needs.commands = kCommands;
    // Bands counted as not shown, as in the English layout, so a command only there counts as
    // placed nowhere.
    needs.hiddenBands = {"StatusBar", "miLanguage"};  // as in English
    // A band and the tool that hides it: the tool does not count as shown inside that band.
    needs.switches = {{"ToolBar", "miToolBar"}};
    bar_->SetNeeds(needs);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("E.tlb");
    WriteFile(path, text);
    // Larger files would be refused for their size, which would hide the reason under test.
    QVERIFY2(text.size() <= 64 * 1024, "the layout must be of a layout's size");
    const QString reason = path + QStringLiteral(": ") + missing;
    // The warning text has to match exactly; QTest fails the test when an ignored message never
    // comes.
    if (!missing.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("Bar layout " + reason + " - using the built-in copy"));

    // LoadLayout succeeds either way, from the file or from the built-in copy.
    QVERIFY(bar_->LoadLayout(path));
    QCOMPARE(bar_->lastError(), missing.isEmpty() ? QString() : reason);
    QCOMPARE(bar_->loadedFrom(), missing.isEmpty() ? path : QStringLiteral(":/layouts/E.tlb"));
    QVERIFY(bar_->FindTool("miLanguage", "miChinese"));
    QVERIFY(bar_->FindTool("BandTree", "frmTreeView"));
    // The caption tells which copy loaded: "Own Bar" comes only from the written file.
    QCOMPARE(bar_->FindBand("ToolBar")->widget()->windowTitle(),
             missing.isEmpty() ? QStringLiteral("Own Bar") : QStringLiteral("Tool Bar"));
}

// Creates the application object these widget tests need and runs every slot.
QTEST_MAIN(TestBarControl)
#include "tst_bar_control.moc"
