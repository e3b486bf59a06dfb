// The main window: start-up, refresh and view flags, the navigation tree, command dispatch,
// language switch and shut-down.
#include "BarControl.h"
#include "ChannelCodec.h"
#include "CriticalMessages.h"
#include "DataFile.h"
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "Eliminator.h"
#include "frmChannel.h"
#include "frmMemoryMap.h"
#include "frmModel.h"
#include "frmTreeView.h"
#include "ImageFiles.h"
#include "MDIForm1.h"
#include "Program.h"
#include "RadioFixture.h"
#include "RadioTransfer.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "Twips.h"
#include "WidgetDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QDockWidget>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The four entry points behind the file commands; a test passes them as `real` so New, Open, Save
// and Save As run for real against the scripted file chooser instead of being recorded.
const QStringList FileEntryPoints = {"NewFile", "OpenImageFile", "SaveImageFile", "SaveImageFileAs"};

// One program with its main window loaded, over a registry file of its own. Every entry point
// but those named in `real` records its name instead of opening its window.
struct Fixture {
    FailOnCriticalMessages criticals;  // a command that reaches no action fails the test
    QTemporaryDir dir;
    Program program;
    ScriptedPrompter prompter;
    std::unique_ptr<MDIForm1> window;
    QStringList calls;  // entry points run, in order

    // Any file a real file entry point asks for comes from this chooser's scripted expectations;
    // tests that use it finish with its verifyDone check.
    ScriptedFileChooser chooser;

    // A null `model` leaves the registry without a model value, the first-run case; an empty but
    // non-null string would still be written. Each fixture has its own temporary folder, so values
    // one test writes never reach another.
    explicit Fixture(const QString &model = QString(), const QStringList &real = {})
    {
        // The chooser, registry path, locale and prompter are all set before the window is built,
        // so the window's construction and load already see them.
        program.setFileChooser(chooser);
        program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
        program.locale = QLocale::c();
        program.setPrompter(prompter);
        // Written before the window is constructed and loaded, so start-up reads it: startUp
        // passes "2" and gets model code 0x02.
        if (!model.isNull())
            WriteRegistryString(program.registry, ProductRegistryKey, QStringLiteral("Model"), model);
        window = std::make_unique<MDIForm1>(program);
        // Names are matched exactly against `real`; every name listed here and not in `real` gets
        // a recording stub.
        for (const char *name : {"NewFile", "OpenImageFile", "SaveImageFile", "SaveImageFileAs", "frmModel",
                                 "frmDTMF", "frm2Tone", "frm5Tone", "frmkey", "frmSC", "frmNote",
                                 "frmEmg", "frmEdit", "frmOption",
                                 "frmcloneemb", "ReadFromRadio", "WriteToRadio", "frmAbout",
                                 "frmComPort", "frmMemoryMap", "frmMemoryMapModal"}) {
            const QString n = QString::fromLatin1(name);
            if (real.contains(n))
                continue;
            // Each run appends the name, so `calls` shows both which entry points ran and how
            // often: a command that ran one twice would leave it listed twice.
            window->SetEntryPoint(n, [this, n] { calls << n; });
        }
        // The stubs are registered before the window loads and shows, so they are in place from
        // the first command on.
        window->MDIForm_Load();
        window->show();
    }
    // Every test ends with no prompt unexpected or left over, also from the window's going.
    ~Fixture()
    {
        // Reset in the body rather than left to member destruction, which runs in reverse
        // declaration order and would reach `chooser`, declared after `window`, before the window.
        window.reset();
        QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }

    frmChannel &channel() { return window->ChannelWindow(); }
    // Looks a tool up by its band's name and its own; the tests use the "miView" and "miLanguage"
    // bands.
    BarTool *tool(const char *band, const char *name)
    {
        return window->MainBar()->FindTool(QString::fromLatin1(band), QString::fromLatin1(name));
    }
    BarBand *band(const char *name) { return window->MainBar()->FindBand(QString::fromLatin1(name)); }
};

}  // namespace

// QTest runs the private slots in declaration order, and each `_data` slot fills the rows its
// namesake runs once per row.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void modelCodeFromRegistry_data();
    void modelCodeFromRegistry();
    void startUp();
    void startUpIgnoresStoredLanguage();
    void viewFlags();
    void treeBandClosedByUser();
    void floatingTreeDockedByRefresh();
    void toolBarClosedByUser();
    void treeClicks_data();
    void treeClicks();
    void commitStep_data();
    void commitStep();
    void unknownAndCaseDifferingNames();
    void closeAllThenAnyCommand();
    void channelEditOpensForCurrentRow();
    void initializeCommand();
    void languageSwitch();
    void help();
    void hiddenMemoryMapTrigger();
    void memoryMapEditsReachTheFile();
    void cascadeShowsNormalSize();
    void shutDownWritesRegistry();
    void filesThroughTheMenu();
    void titleFollowsBandAndChannel();
    void unregisteredEntryPointIsLoud();
};

// Rows trace the registry text to a model code: "35" gives 0x23, which is decimal 35, "2.6" rounds
// to 3, and "50x" reads the leading 50 as 0x32. "abc" gives 0x00, unlike the empty text, and the
// other rows expect 0x31, the code a first run also gets.
void TstMainWindow::modelCodeFromRegistry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("empty") << "" << 0x31;
    QTest::newRow("3") << "3" << 0x03;
    QTest::newRow("35") << "35" << 0x23;
    QTest::newRow("49") << "49" << 0x31;
    QTest::newRow("58 = 0x3A") << "58" << 0x31;
    QTest::newRow("8 = 0x08") << "8" << 0x31;
    QTest::newRow("abc") << "abc" << 0x00;
    QTest::newRow("300") << "300" << 0x31;
    QTest::newRow("negative") << "-3" << 0x31;
    QTest::newRow("rounded") << "2.6" << 0x03;
    QTest::newRow("trailing text") << "50x" << 0x32;
}

void TstMainWindow::modelCodeFromRegistry()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(ModelCodeFromRegistryText(text)), code);
}

void TstMainWindow::startUp()
{
    {
        // The braces end this fixture, closing its window and checking its prompter, before the
        // second one opens.
        Fixture f;  // first run: no key at all
        QCOMPARE(f.program.image.ModelCode, uint8_t(0x31));
        QVERIFY(!IsImageModified(f.program.image));
        // A maximised child window adds its own caption behind the main caption.
        QVERIFY(f.window->windowTitle().startsWith(
            QStringLiteral("MORVA ZR-614  [MORVA ZR-614: RX(400-489.995MHz) TX(400-489.995MHz)]")));
        QVERIFY(f.window->IsChannelWindowLoaded());
        QVERIFY(f.window->ChannelSubWindow()->isVisible());
        // One open window, the channel window, right after load.
        QCOMPARE(f.program.OpenForms.toInt(), 1);
        QCOMPARE(f.program.ViewFlags.toInt(), 7);
        QCOMPARE(f.program.ToneList.size(), 1076);
        QCOMPARE(f.program.ToneList.at(0), QStringLiteral("None"));
        QCOMPARE(f.window->StatusPanel(3)->text(), QStringLiteral("COM1"));
        QCOMPARE(f.window->StatusPanel(4)->text(), QStringLiteral("MORVA ZR-614"));
        QVERIFY(!f.window->StatusPanel(1)->text().isEmpty());
        QVERIFY(f.program.AppFolder.endsWith('/'));
        // The default image's VFO shows in the grid; no channel row is in use.
        QCOMPARE(f.channel().cellText(203, 1), QStringLiteral("435.00000"));
        QCOMPARE(f.channel().cellText(1, 1), QString());
        QVERIFY(f.prompter.verifyDone());
    }
    // A fresh fixture with its own registry, so only the stored model differs from the first run
    // above.
    Fixture f(QStringLiteral("2"));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x02));
    QVERIFY(f.window->windowTitle().contains("RX(136-173.9975MHz) TX(144-145.9975MHz)]"));
}

void TstMainWindow::startUpIgnoresStoredLanguage()
{
    // A second registry holding language "1", so the stored value is known regardless of what the
    // fixture's own registry holds.
    QTemporaryDir dir;
    Program probe;
    probe.registry.path = dir.filePath("registry.ini");
    WriteRegistryString(probe.registry, ProductRegistryKey, "language", "1");
    Fixture f;
    // Swapped in after the fixture's first load; the second MDIForm_Load is the one that meets the
    // stored language, and it must still start in English.
    f.program.registry = probe.registry;
    f.window->MDIForm_Load();
    QCOMPARE(f.program.CurrentLanguage, uint8_t(0));
    QCOMPARE(f.window->TreeView()->NodeByKey("Item1")->text(0), QStringLiteral("CH Information"));
}

void TstMainWindow::viewFlags()
{
    Fixture f;
    // Start-up state: the tree band, tool bar and clone picture shown, the status bar band hidden,
    // and the tree's check mark set.
    QVERIFY(f.band("BandTree")->isVisible());
    QVERIFY(f.band("ToolBar")->isVisible());
    QVERIFY(f.window->PicClone()->isVisible());
    QVERIFY(!f.band("StatusBar")->isVisible());
    QVERIFY(f.tool("miView", "miTreeView")->isChecked());

    const struct {
        const char *command;
        const char *tool;
        ViewPart part;
    } rows[] = {{"miTreeView", "miTreeView", ViewPart::Tree},
                {"miToolBar", "miToolBar", ViewPart::ToolBar},
                {"miStatusBar", "miStatusBar", ViewPart::StatusBar}};
    // Each command is clicked twice: the first clears its flag and check mark, the second sets
    // both again, so the loop ends with all flags as they began.
    for (const auto &r : rows) {
        f.window->MainBar_ToolClick(r.command);
        QVERIFY(!f.program.ViewFlags.testFlag(r.part));
        QVERIFY(!f.tool("miView", r.tool)->isChecked());
        f.window->MainBar_ToolClick(r.command);
        QVERIFY(f.program.ViewFlags.testFlag(r.part));
        QVERIFY(f.tool("miView", r.tool)->isChecked());
    }
    // With the flags all set again, these two clicks clear the status bar and tool bar parts
    // before the refresh.
    f.window->MainBar_ToolClick("miStatusBar");
    QVERIFY(!f.window->PicClone()->isVisible());
    f.window->MainBar_ToolClick("miToolBar");
    QVERIFY(!f.band("ToolBar")->isVisible());
    f.window->RefreshAll();  // a refresh keeps the flags
    QVERIFY(!f.band("ToolBar")->isVisible());
    QVERIFY(!f.window->PicClone()->isVisible());
    QVERIFY(f.band("BandTree")->isVisible());
}

void TstMainWindow::treeBandClosedByUser()
{
    Fixture f;
    // The tree band's widget is a dock widget; its standard close button is the user's way to
    // close it.
    auto *dock = qobject_cast<QDockWidget *>(f.band("BandTree")->widget());
    QVERIFY(dock);
    // Found by the object name Qt gives a dock widget's close button.
    auto *closeButton = dock->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
    QVERIFY(closeButton);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    // Polled, since the dock may hide only after the click's events are handled.
    QTRY_VERIFY(!dock->isVisible());
    QVERIFY(!f.program.ViewFlags.testFlag(ViewPart::Tree));
    QVERIFY(!f.tool("miView", "miTreeView")->isChecked());
    f.window->MainBar_ToolClick("miTreeView");  // the next command shows it again
    QVERIFY(f.band("BandTree")->isVisible());
    QVERIFY(f.program.ViewFlags.testFlag(ViewPart::Tree));
}

// A tree band the user dragged out of the window is docked again by every refresh.
void TstMainWindow::floatingTreeDockedByRefresh()
{
    Fixture f;
    auto *dock = qobject_cast<QDockWidget *>(f.band("BandTree")->widget());
    QVERIFY(dock);
    // Taken while docked, so each pass can prove the refresh put the tree back where it was.
    const Qt::DockWidgetArea area = f.window->dockWidgetArea(dock);
    // A plain refresh, a language switch and the initialize command, each starting from a floating
    // dock.
    for (const char *refresh : {"RefreshAll", "miChinese", "miIni"}) {
        dock->setFloating(true);
        QVERIFY(dock->isFloating());
        if (QByteArray(refresh) == "RefreshAll")
            f.window->RefreshAll();
        else
            f.window->MainBar_ToolClick(QString::fromLatin1(refresh));
        QVERIFY2(!dock->isFloating(), refresh);
        QCOMPARE(f.window->dockWidgetArea(dock), area);
        QCOMPARE(dock->widget(), static_cast<QWidget *>(f.window->TreeView()));
        QVERIFY(dock->isVisible());
    }
}

void TstMainWindow::toolBarClosedByUser()
{
    Fixture f;
    // Closing the tool bar by the user leaves its flag and check mark set.
    f.window->MainBar_BandClose("ToolBar");
    // The close notice plus the hide stand for the user closing the bar by hand.
    f.band("ToolBar")->widget()->hide();
    QVERIFY(f.program.ViewFlags.testFlag(ViewPart::ToolBar));
    f.window->MainBar_ToolClick("miToolBar");  // only clears the bit
    QVERIFY(!f.program.ViewFlags.testFlag(ViewPart::ToolBar));
    QVERIFY(!f.band("ToolBar")->isVisible());
    f.window->MainBar_ToolClick("miToolBar");  // shows it
    QVERIFY(f.band("ToolBar")->isVisible());
}

void TstMainWindow::treeClicks_data()
{
    QTest::addColumn<QString>("key");
    // An empty entry point means the click must open nothing.
    QTest::addColumn<QString>("opens");  // entry point, empty for none
    QTest::addColumn<bool>("savesGrid");
    QTest::newRow("root") << "Root" << "" << false;
    QTest::newRow("CH Information") << "Item1" << "" << false;
    QTest::newRow("Function Setup") << "Item2" << "frmOption" << true;
    QTest::newRow("DTMF") << "Item3" << "frmDTMF" << false;
    QTest::newRow("2Tone") << "Item4" << "frm2Tone" << false;
    QTest::newRow("5Tone") << "Item5" << "frm5Tone" << false;
    QTest::newRow("Information Of Scan") << "Item6" << "frmSC" << true;
    QTest::newRow("Communication Note") << "Item8" << "frmNote" << false;
}

void TstMainWindow::treeClicks()
{
    QFETCH(QString, key);
    QFETCH(QString, opens);
    QFETCH(bool, savesGrid);
    Fixture f;
    // A grid edit not yet in the image: a new channel in row 1.
    f.channel().setChannelRx(1, "446.00625");
    // Copies of the working image and of the commit point, compared after the click.
    const MemoryImage before = f.program.image.RadioImage;
    const MemoryImage snapshot = f.program.image.ImageSnapshot;

    QTreeWidget *tree = f.window->TreeView()->Tree0();
    QTreeWidgetItem *item = f.window->TreeView()->NodeByKey(key);
    QVERIFY(item);
    // A mouse click at the middle of the item's rectangle, the way a user opens a page.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    // Lets the events the click queued be handled before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(f.calls, opens.isEmpty() ? QStringList() : QStringList{opens});
    // Only the Function Setup and scan nodes save the grid: for them the row-1 edit reaches the
    // image, for the others the image is unchanged.
    QCOMPARE(f.program.image.RadioImage != before, savesGrid);
    // Nothing on the tree's road takes a commit point.
    QCOMPARE(f.program.image.ImageSnapshot, snapshot);

    // Keyboard moves open nothing.
    f.calls.clear();
    // A key press changes the current item without opening its page.
    QTest::keyClick(tree, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(f.calls.isEmpty());
}

void TstMainWindow::commitStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("commits");
    QTest::addColumn<QString>("entry");
    // `commits` says whether the command takes a commit point first; `entry` is the stub it must
    // run, empty for none.
    QTest::newRow("miNew") << "miNew" << false << "NewFile";
    QTest::newRow("miOpen") << "miOpen" << false << "OpenImageFile";
    QTest::newRow("miSave") << "miSave" << true << "SaveImageFile";
    QTest::newRow("miSave As") << "miSave As" << true << "SaveImageFileAs";
    QTest::newRow("miModel Information") << "miModel Information" << true << "frmModel";
    QTest::newRow("miDTMF") << "miDTMF" << true << "frmDTMF";
    QTest::newRow("mi2Tone") << "mi2Tone" << true << "frm2Tone";
    QTest::newRow("mi5Tone") << "mi5Tone" << true << "frm5Tone";
    QTest::newRow("miKey Setting") << "miKey Setting" << true << "frmkey";
    QTest::newRow("miCH Scan") << "miCH Scan" << true << "frmSC";
    QTest::newRow("miNote") << "miNote" << true << "frmNote";
    QTest::newRow("miEmergency Information") << "miEmergency Information" << true << "frmEmg";
    QTest::newRow("miFunction Setting") << "miFunction Setting" << true << "frmOption";
    QTest::newRow("miRadio Information") << "miRadio Information" << false << "";
    QTest::newRow("miEmb") << "miEmb" << false << "frmcloneemb";
    QTest::newRow("miRead") << "miRead" << false << "ReadFromRadio";
    QTest::newRow("miWrite") << "miWrite" << true << "WriteToRadio";
    QTest::newRow("miAbout") << "miAbout" << false << "frmAbout";
    QTest::newRow("miCommunication Port") << "miCommunication Port" << false << "frmComPort";
    QTest::newRow("miChannel Information") << "miChannel Information" << false << "";
    QTest::newRow("miCascade") << "miCascade" << false << "";
    QTest::newRow("miTileV") << "miTileV" << false << "";
    QTest::newRow("miTileH") << "miTileH" << false << "";
    QTest::newRow("miArrange") << "miArrange" << false << "";
    QTest::newRow("miTreeView") << "miTreeView" << false << "";
    // A switch to Chinese from English commits, while a switch to the language already in force
    // does nothing at all.
    QTest::newRow("miChinese") << "miChinese" << true << "";
    QTest::newRow("miEnglish in English") << "miEnglish" << false << "";
}

void TstMainWindow::commitStep()
{
    QFETCH(QString, command);
    QFETCH(bool, commits);
    QFETCH(QString, entry);
    Fixture f;
    f.program.image.RadioImage.setByte(0x0600, 0x42);  // a change since the last commit point
    f.window->MainBar_ToolClick(command);
    // A commit point clears the modified state; the byte checked below shows it is taken from the
    // image as it stands, not by undoing the change.
    QCOMPARE(!IsImageModified(f.program.image), commits);
    QCOMPARE(f.calls, entry.isEmpty() ? QStringList() : QStringList{entry});
    QCOMPARE(f.program.image.RadioImage.byte(0x0600), uint8_t(0x42));
}

void TstMainWindow::unknownAndCaseDifferingNames()
{
    Fixture f;
    f.program.image.RadioImage.setByte(0x0600, 0x42);
    // Names differ from real ones only by case, trailing space or spelling; each is ignored
    // quietly, since the critical-message guard would otherwise fail the test.
    for (const char *name : {"miToolbar", "MiSave", "misave", "miSave ", "nothing", ""}) {
        f.window->MainBar_ToolClick(QString::fromLatin1(name));
        QVERIFY(f.calls.isEmpty());
        // No view flag moves and the change at 0x0600 stays uncommitted after each unknown name.
        QCOMPARE(f.program.ViewFlags.toInt(), 7);
        QVERIFY(IsImageModified(f.program.image));
    }
}

void TstMainWindow::closeAllThenAnyCommand()
{
    Fixture f;
    // An unsaved grid edit that closing the window must carry into the image.
    f.channel().setChannelRx(2, "446.5");
    f.window->MainBar_ToolClick("miCloseAll");
    QVERIFY(!f.window->IsChannelWindowLoaded());
    QCOMPARE(f.program.OpenForms.toInt(), 0);
    QVERIFY(!f.window->ChannelSubWindow()->isVisible());
    // The grid reached the image as the window went.
    QVERIFY(!IsChannelMarkedEmpty(f.program.image.RadioImage, 2));
    // Row 2's record starts at 0x2020, 32 bytes after row 1's at 0x2000.
    QCOMPARE(f.program.image.RadioImage.slice(0x2020, 4), QByteArray::fromHex("04465000"));

    f.window->MainBar_ToolClick("miStatusBar");  // any command brings the window back
    QVERIFY(f.window->IsChannelWindowLoaded());
    QVERIFY(f.window->ChannelSubWindow()->isVisible());
    // The open-windows flag is set again along with the window.
    QVERIFY(f.program.OpenForms.testFlag(OpenWindow::Channel));
    // The reloaded grid reads row 2 back from the image, in its five-decimal form.
    QCOMPARE(f.channel().cellText(2, 1), QStringLiteral("446.50000"));

    f.window->MainBar_ToolClick("miCloseAll");
    f.window->MainBar_ToolClick("miCloseAll");  // brings it back, then closes it again
    QVERIFY(!f.window->IsChannelWindowLoaded());
    // The help command too brings the closed channel window back.
    f.window->MainBar_ToolClick("mihelptop");
    QVERIFY(f.window->IsChannelWindowLoaded());
}

void TstMainWindow::channelEditOpensForCurrentRow()
{
    Fixture f;
    f.channel().setChannelRx(5, "446.5");
    f.channel().grid()->setCurrent(5, 3);
    // A stale value, so the check below proves the command reads the grid's current row, 5, rather
    // than keeping this one.
    f.program.CurrentGridRow = 1;
    f.window->MainBar_ToolClick("miChannel Edit");
    QCOMPARE(f.calls, QStringList{"frmEdit"});
    QCOMPARE(f.program.CurrentGridRow, 5);
    QVERIFY(!IsChannelMarkedEmpty(f.program.image.RadioImage, 5));  // saved first
}

void TstMainWindow::initializeCommand()
{
    Fixture f;
    f.channel().setChannelRx(100, "446.5");
    // The edit in row 100 is never saved: initialize reloads the default image and its grid,
    // asking nothing.
    f.window->MainBar_ToolClick("miIni");
    QVERIFY(f.prompter.verifyDone());  // no question
    QVERIFY(!IsImageModified(f.program.image));
    // Rows of the default image the initialize command loads, as the grid shows them.
    QCOMPARE(f.channel().cellText(1, 1), QStringLiteral("435.32500"));
    QCOMPARE(f.channel().cellText(32, 7), QStringLiteral("D765I"));
    QCOMPARE(f.channel().cellText(100, 1), QString());  // the unsaved edit is gone
}

void TstMainWindow::languageSwitch()
{
    Fixture f;
    f.window->MainBar_ToolClick("miIni");
    f.window->MainBar_ToolClick("miSave");  // commit the refreshed grid into the image
    // The committed image, which neither language switch below may change.
    const MemoryImage before = f.program.image.RadioImage;

    f.window->MainBar_ToolClick("miChinese");
    QCOMPARE(f.program.CurrentLanguage, uint8_t(1));
    // Text(1, n) is string n of the Chinese table; the tone list, tree node, grid header and power
    // cell follow it.
    QCOMPARE(f.program.ToneList.at(0), Text(1, 1137));
    QCOMPARE(f.window->TreeView()->NodeByKey("Item1")->text(0), Text(1, 1602));
    // Node texts with no translation, such as DTMF and the model name, stay as they are.
    QCOMPARE(f.window->TreeView()->NodeByKey("Item3")->text(0), QStringLiteral("DTMF"));
    QCOMPARE(f.window->TreeView()->NodeByKey("Root")->text(0), QStringLiteral("MORVA ZR-614"));
    QVERIFY(f.tool("miLanguage", "miChinese")->isChecked());
    QVERIFY(!f.tool("miLanguage", "miEnglish")->isChecked());
    QCOMPARE(f.channel().grid()->cellText(0, 1), Text(1, 1121));
    QCOMPARE(f.channel().cellText(1, 6), Text(1, 1147));
    QCOMPARE(f.program.image.RadioImage, before);

    // A change not yet committed, to show the repeated switch takes no commit point; writing 0
    // back lets the image match `before` again at the end.
    f.program.image.RadioImage.setByte(0x0600, 1);
    f.window->MainBar_ToolClick("miChinese");  // nothing, not even the commit step
    QVERIFY(IsImageModified(f.program.image));
    f.program.image.RadioImage.setByte(0x0600, 0);

    f.window->MainBar_ToolClick("miEnglish");
    QCOMPARE(f.program.CurrentLanguage, uint8_t(0));
    QCOMPARE(f.program.ToneList.at(0), QStringLiteral("None"));
    QCOMPARE(f.channel().cellText(1, 6), QStringLiteral("High"));
    QCOMPARE(f.channel().grid()->cellText(0, 1), QStringLiteral("Rx Freq"));
    QCOMPARE(f.program.image.RadioImage, before);
}

void TstMainWindow::help()
{
    Fixture f;
    f.window->MainBar_ToolClick("mihelptop");
    QTextBrowser *help = f.window->HelpWindow();
    QVERIFY(help && help->isVisible());
    // Text only the English help page holds.
    QVERIFY(help->toPlainText().contains("Serial ports on Linux"));
    const QString englishTitle = help->windowTitle();
    // The open help window follows a language switch, either way.
    f.window->MainBar_ToolClick("miChinese");
    // The same help window is reused, its page and title replaced in the new language.
    QCOMPARE(f.window->HelpWindow(), help);
    QVERIFY(help->toPlainText().contains(QStringLiteral("串口")));
    QVERIFY(!help->toPlainText().contains("Serial ports on Linux"));
    QVERIFY(help->windowTitle() != englishTitle);
    // The help command in Chinese shows the Chinese page too.
    f.window->MainBar_ToolClick("mihelptop");
    QVERIFY(f.window->HelpWindow()->toPlainText().contains(QStringLiteral("串口")));
    f.window->MainBar_ToolClick("miEnglish");
    QVERIFY(help->toPlainText().contains("Serial ports on Linux"));
    QCOMPARE(help->windowTitle(), englishTitle);
}

void TstMainWindow::hiddenMemoryMapTrigger()
{
    Fixture f;
    QProgressBar *bar = f.window->PrgClone();
    // Neither a right press without Alt nor a left press with all three modifiers counts.
    QTest::mousePress(bar, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mousePress(bar, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(f.calls.isEmpty());
    // Only a right press with Shift, Ctrl and Alt opens the map, and then the modal form.
    QTest::mousePress(bar, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(f.calls, QStringList{"frmMemoryMapModal"});
}

namespace {
// Types a byte into the memory map's cell of a radio address and commits it with Enter.
void EditMapByte(frmMemoryMap *map, int address, const char *hex)
{
    // The map shows 16 bytes a row, after a header row and column: address 0x20A0 is row 0x20A + 1
    // = 523, column 1, and 0x2001 is row 513, column 2.
    Drive::FocusCell(map->msgMemory(), address / 16 + 1, address % 16 + 1);
    Drive::Type(QString::fromLatin1(hex));
    Drive::Press(Qt::Key_Return);
}
QString MapCell(frmMemoryMap *map, int address)
{
    return map->msgMemory()->cellText(address / 16 + 1, address % 16 + 1);
}
// Declared here so the test below can use it; the definition follows further down in the same
// unnamed namespace.
MemoryImage ReadImageFile(const QString &path);
}  // namespace

// The memory map opened from the grid shows the grid's texts; what its OK writes into channel
// records is what the grid shows afterwards and what the commit point and the file get, and what
// was typed into the grid while it was open survives.
void TstMainWindow::memoryMapEditsReachTheFile()
{
    // The memory map and Save As run for real; every other entry point is recorded.
    Fixture f(QString(), {"frmMemoryMap", "SaveImageFileAs"});
    frmChannel &channel = f.channel();
    channel.setChannelRx(1, "446.00625");                  // channel 0, not yet in the image
    QVERIFY(!IsSlotInUse(f.program.image.RadioImage, 6));  // channel 5 is empty

    // The map's gesture on a grid cell: right button with Shift, Ctrl and Alt.
    Drive::ClickCell(channel.grid(), 3, 1, Qt::RightButton,
                     Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The form opened by the gesture, looked up through the program.
    frmMemoryMap *map = frmMemoryMap::OpenInstance(f.program);
    QVERIFY(map);
    map->activateWindow();
    // Keys typed below go to the active window, so the map must be active first.
    QVERIFY(QTest::qWaitForWindowActive(map));
    // The map shows row 1's grid text, which is not in the image yet.
    QCOMPARE(MapCell(map, 0x2001), QStringLiteral("46"));

    EditMapByte(map, 0x20A0, "CD");  // channel 5's record, empty in the grid
    EditMapByte(map, 0x2001, "45");  // channel 0: 445.00625
    EditMapByte(map, 0x0300, "77");  // outside the channel records
    channel.setChannelRx(4, "447");  // typed into the grid while the map is open
    QTest::mouseClick(map->CmdOK(), Qt::LeftButton);
    // OK closes the map, leaving no open instance.
    QVERIFY(!frmMemoryMap::OpenInstance(f.program));

    // The grid reloads channel 0 with the byte typed in the map, keeps channel 5's row empty
    // although its record now holds 0xCD, and keeps the row typed while the map was open.
    QCOMPARE(channel.cellText(1, 1), QStringLiteral("445.00625"));
    QCOMPARE(channel.cellText(6, 1), QString());
    QCOMPARE(channel.cellText(4, 1), QStringLiteral("447.00000"));

    // A dialog's commit point, then Save As.
    f.window->MainBar_ToolClick("miKey Setting");
    // The recorded key dialog's command still takes its commit point before the stub runs.
    QCOMPARE(f.calls, QStringList{"frmkey"});
    const QString path = f.dir.filePath("map.qk");
    // The scripted chooser answers Save As with this path.
    f.chooser.ExpectSave(path);
    f.window->MainBar_ToolClick("miSave As");
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
    // Every kind of edit is in the file: the byte in channel 5's otherwise empty record, channel 0
    // as edited in the map, the byte outside the records and the channel typed into the grid.
    const MemoryImage saved = ReadImageFile(path);
    QCOMPARE(saved.byte(0x20A0), uint8_t(0xCD));
    QCOMPARE(saved.slice(0x2000, 4), QByteArray::fromHex("04450062"));
    QCOMPARE(saved.byte(0x0300), uint8_t(0x77));
    QVERIFY(IsSlotInUse(saved, 4));
    QCOMPARE(saved, f.program.image.RadioImage);

    // Once the grid gives channel 5 a frequency, its record comes from the grid again.
    channel.setChannelRx(6, "448");
    // Setting and clearing a frequency makes the grid own channel 5 again, so SaveData writes its
    // empty record as 32 zero bytes over the 0xCD.
    channel.setChannelRx(6, QString());
    channel.SaveData();
    QCOMPARE(f.program.image.RadioImage.slice(ChannelRecordAddress(6), 32), QByteArray(32, '\0'));
}

void TstMainWindow::shutDownWritesRegistry()
{
    // Model "3" and, after the switch, language "1" are what closing the window must write to the
    // registry.
    Fixture f(QStringLiteral("3"));
    f.channel().setChannelRx(1, "145.5");
    f.window->MainBar_ToolClick("miChinese");
    f.window->close();
    QVERIFY(f.prompter.verifyDone());  // nothing is asked
    QCOMPARE(ReadRegistryValue(f.program.registry, ProductRegistryKey, "Model"), QStringLiteral("3"));
    QCOMPARE(ReadRegistryValue(f.program.registry, ProductRegistryKey, "language"), QStringLiteral("1"));
    // The grid's unsaved row 1 edit reaches the image as the window closes.
    QCOMPARE(f.program.image.RadioImage.slice(0x2000, 4), QByteArray::fromHex("01455000"));
}

namespace {
// Returns an empty image when the file can't be opened, can't be expanded or doesn't parse, so a
// failed read shows as a failed comparison.
MemoryImage ReadImageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // Expands the bytes in place before the payload is parsed; WriteImageOfBand below does the
    // reverse.
    if (!ExpandBytes(bytes))
        return {};
    return ParseImagePayload(bytes).value_or(MemoryImage());
}
}  // namespace

// Save As, Open and Save through the commands: the grid reaches the files, and Save after Open
// writes the opened file.
void TstMainWindow::filesThroughTheMenu()
{
    // All four file commands run for real, so files really are written and read.
    Fixture f(QString(), FileEntryPoints);
    const QString a = f.dir.filePath("a.qk");
    const QString b = f.dir.filePath("b.qk");
    f.channel().setChannelRx(1, "446.00625");
    f.program.image.RadioImage.setByte(0x0600, 0x5A);  // carried though nothing shows it
    // One scripted answer per file dialog, used in order.
    f.chooser.ExpectSave(a);
    f.window->MainBar_ToolClick("miSave As");
    QCOMPARE(ReadImageFile(a).slice(0x2000, 4), QByteArray::fromHex("04460062"));
    QCOMPARE(ReadImageFile(a).byte(0x0600), uint8_t(0x5A));

    f.channel().setChannelRx(2, "440");
    f.chooser.ExpectSave(b);
    f.window->MainBar_ToolClick("miSave As");
    // Row 2 was typed after the first save, so only b.qk has it.
    QVERIFY(IsSlotInUse(ReadImageFile(b), 2));

    f.chooser.ExpectOpen(a);  // nothing changed since the last save: no question
    f.window->MainBar_ToolClick("miOpen");
    // Opening a.qk replaces the grid: row 2, only in b.qk, is empty and row 1 is back.
    QCOMPARE(f.channel().cellText(2, 1), QString());
    QCOMPARE(f.channel().cellText(1, 1), QStringLiteral("446.00625"));

    f.channel().setChannelRx(3, "450");
    // Save without a dialog writes to the file last opened, a.qk, and leaves b.qk as it was.
    f.window->MainBar_ToolClick("miSave");
    QVERIFY(IsSlotInUse(ReadImageFile(a), 3));
    QVERIFY(!IsSlotInUse(ReadImageFile(b), 3));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

namespace {

// Two spaces separate the model name from the bracketed band caption, as the start-up title shows.
QString CaptionOfBand(const char *rx, const char *tx)
{
    return QStringLiteral("MORVA ZR-614  [MORVA ZR-614: RX(%1MHz) TX(%2MHz)]")
        .arg(QLatin1String(rx), QLatin1String(tx));
}

// The channel number is one less than the grid row clicked: row 3 shows CH. 2.
QString ChannelCaption(int slot)
{
    return QStringLiteral("Channel Information(CH. %1)").arg(slot);
}

void ClickGridRow(Fixture &f, int row)
{
    Drive::ClickCell(f.channel().grid(), row, 1);
}

// Builds a file holding the default image of model `code`, the same way the program's files are
// laid out, for Open to read back.
void WriteImageOfBand(const QString &path, uint8_t code)
{
    ImageState state;
    state.ModelCode = code;
    LoadDefaultImage(state);
    QByteArray stream = BuildImagePayload(state.RadioImage);
    CompressBytes(stream);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(stream), stream.size());
}

}  // namespace

// The title is the caption of the band in force, and the channel window's caption while that
// window is maximised: after every way the band changes, and after every change of the channel
// caption, through the real child window.
void TstMainWindow::titleFollowsBandAndChannel()
{
    // The commands that change the band or start a new image run for real; the model dialog comes
    // up modal through RunModal.
    Fixture f(QString(), {"NewFile", "OpenImageFile", "frmModel", "ReadFromRadio"});
    QMdiSubWindow *child = f.window->ChannelSubWindow();
    QVERIFY(child->isMaximized());
    // After each step the title holds the band and the caption the channel window shows; a
    // click on another row then changes only the caption part.
    int row = 2;
    // Each call clicks the next row, so every check ends on a different caption: row starts at 2,
    // so the first click is row 3, caption CH. 2.
    const auto check = [&](const QString &band, const char *step) {
        QVERIFY2(f.window->windowTitle() == band + " - [" + child->windowTitle() + "]",
                 qPrintable(QStringLiteral("%1: %2").arg(step, f.window->windowTitle())));
        ClickGridRow(f, ++row);
        QCOMPARE(child->windowTitle(), ChannelCaption(row - 1));
        QVERIFY2(f.window->windowTitle() == band + " - [" + ChannelCaption(row - 1) + "]",
                 qPrintable(QStringLiteral("%1, row clicked: %2").arg(step, f.window->windowTitle())));
    };

    const QString uhf = CaptionOfBand("400-489.995", "400-489.995");
    // At start the grid's current row shows channel 0.
    QCOMPARE(f.window->windowTitle(), uhf + " - [" + ChannelCaption(0) + "]");
    check(uhf, "start-up");

    const QString vhf = CaptionOfBand("136-173.9975", "136-173.9975");
    const QString file = f.dir.filePath("vhf.qk");
    // Code 0x03 gives the band whose caption the open must show.
    WriteImageOfBand(file, 0x03);
    f.chooser.ExpectOpen(file);
    f.window->MainBar_ToolClick("miOpen");
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x03));
    check(vhf, "open");

    // New asks one question, answered OK; the band stays the one opened.
    f.prompter.Expect(f.program.text(1322), QMessageBox::Ok);
    f.window->MainBar_ToolClick("miNew");
    check(vhf, "new");

    QVERIFY(RunModal([&] { f.window->MainBar_ToolClick("miModel Information"); }, [&](QDialog *d) {
        auto *dialog = qobject_cast<frmModel *>(d);
        QVERIFY(dialog);
        // Picks the model dialog's entry for code 0x20.
        dialog->Combo1(1)->setCurrentIndex(frmModel::EntryOfCode(0x20));
        // The warning is scripted before OK is clicked, since the click raises it.
        f.prompter.Expect("Frequency will be cleared.", "Warning", QMessageBox::Ok);
        QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
    }));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x20));
    check(CaptionOfBand("300-399.995", "300-399.995"), "model change");

    // A completed read from a radio of another band, over the simulated line.
    RadioSimulator radio;
    // The simulated radio reports a band code other than the window's, so a completed read must
    // change the title.
    radio.bandCode = 0x36;
    radio.memory = RadioMemory(7, 0x36);
    TransferSetup setup;
    setup.timings = ShortTimings();
    setup.portFactory = [&] { return std::make_unique<SimulatedSerialPort>(radio); };
    // Replaces the stub with a real read over the simulated port and short timings.
    f.window->SetEntryPoint("ReadFromRadio",
                            [&] { ReadFromRadio(f.program, *f.window, f.window->Files(), setup); });
    // The two prompts the read raises, in the order they come.
    f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), QMessageBox::Ok);
    f.prompter.Expect(f.program.text(1332), QMessageBox::Ok);
    f.window->MainBar_ToolClick("miRead");
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x36));
    const QString band36 = CaptionOfBand("410-429.995", "410-429.995");
    check(band36, "completed read");

    // Not maximised: the band alone, also when the caption changes; maximised again: both.
    f.window->MainBar_ToolClick("miTileH");
    QVERIFY(!child->isMaximized());
    QCOMPARE(f.window->windowTitle(), band36);
    ClickGridRow(f, 20);
    QCOMPARE(child->windowTitle(), ChannelCaption(19));
    QCOMPARE(f.window->windowTitle(), band36);
    // This command maximises the channel window again, and its caption returns to the title.
    f.window->MainBar_ToolClick("miChannel Information");
    QVERIFY(child->isMaximized());
    QCOMPARE(f.window->windowTitle(), band36 + " - [" + ChannelCaption(19) + "]");
    f.window->MainBar_ToolClick("miCloseAll");
    // With the channel window closed only the band is left.
    QCOMPARE(f.window->windowTitle(), band36);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
}

// Cascade and restore show the channel window at its normal size, with its grid.
void TstMainWindow::cascadeShowsNormalSize()
{
    Fixture f;
    // Sizes are checked only once the main window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QMdiSubWindow *child = f.window->ChannelSubWindow();
    QVERIFY(child->isMaximized());
    // A twip is 1/1440 inch, so at 96 dpi 10800 twips are 720 pixels.
    const QSize normal = f.channel().NormalSize();
    QCOMPARE(normal,
             QSize(TwipsToPixels(13420, f.channel().logicalDpiX()),
                   TwipsToPixels(10800, f.channel().logicalDpiY())));
    const auto shownAtNormalSize = [&](const char *step) {
        QVERIFY2(child->isVisible() && !child->isMaximized() && !child->isMinimized(), step);
        QVERIFY2(child->size() == normal, step);
        EditGrid *grid = f.channel().grid();
        QVERIFY2(grid->isVisible(), step);
        // The grid fills the window's inner area: many rows and every column's room.
        QVERIFY2(grid->height() > child->height() / 2 && grid->width() > child->width() / 2, step);
        QVERIFY2(child->widget() == &f.channel(), step);
    };

    f.window->MainBar_ToolClick("miCascade");
    shownAtNormalSize("cascade");
    // The cascaded channel window, the only child, sits at the area's top left.
    QCOMPARE(child->pos(), QPoint(0, 0));

    f.window->MainBar_ToolClick("miChannel Information");
    QVERIFY(child->isMaximized());
    // Restoring by hand must give the same normal size as cascading.
    child->showNormal();
    shownAtNormalSize("restore");

    // After Close All the command first brings the channel window back, maximised, then cascades.
    f.window->MainBar_ToolClick("miCloseAll");
    f.window->MainBar_ToolClick("miCascade");
    shownAtNormalSize("cascade after close all");
}

// A name that no action was registered under is a wiring fault: it is logged as critical and
// nothing runs, whether it is run or given a replacement.
void TstMainWindow::unregisteredEntryPointIsLoud()
{
    Fixture f;
    CapturedCriticalMessages captured;
    // Three critical messages follow: running an unregistered name, then giving one an action,
    // then running it.
    f.window->RunEntryPoint("RadioInformation");
    f.window->SetEntryPoint("frmNothing", [&] { f.calls << "frmNothing"; });
    f.window->RunEntryPoint("frmNothing");
    QCOMPARE(captured.messages().size(), 3);
    QVERIFY(captured.messages().at(0).contains("\"RadioInformation\""));
    QVERIFY(captured.messages().at(1).contains("\"frmNothing\""));
    QVERIFY(f.calls.isEmpty());
    // A registered name takes a new action.
    f.window->SetEntryPoint("frmAbout", [&] { f.calls << "replaced"; });
    f.window->RunEntryPoint("frmAbout");
    QCOMPARE(f.calls, QStringList{"replaced"});
    QCOMPARE(captured.messages().size(), 3);
}

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
