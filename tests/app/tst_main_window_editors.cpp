// The channel grid's cell editors where the user has them: in the channel window inside the main
// window, with the navigation band, the bars and the main window's own focus chain around them.
// Every way out of an editor commits it once into the cell it was opened on, and no two editors
// are ever shown at once.
#include "EditGrid.h"
#include "frmChannel.h"
#include "frmTreeView.h"
#include "MDIForm1.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

enum Col { Rx = 1, Tx = 2, Name = 3, Step = 4, RxTone = 7 };

// The main window on the demonstration channels; every entry point that would open a window of
// its own records its name instead.
struct Fixture : WidgetDriver<Fixture> {
    QTemporaryDir dir;
    Program program;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    std::unique_ptr<MDIForm1> window;
    QStringList calls;

    Fixture()
    {
        program.setFileChooser(chooser);
        program.setPrompter(prompter);
        program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
        program.locale = QLocale::c();
        window = std::make_unique<MDIForm1>(program);
        for (const char *name :
             {"NewFile",          "OpenImageFile", "SaveImageFile", "SaveImageFileAs",
              "frmModel",         "frmDTMF",       "frm2Tone",      "frm5Tone",
              "frmkey",           "frmSC",         "frmNote",       "frmEmg",
              "frmEdit",          "frmOption",     "frmcloneemb",   "ReadFromRadio",
              "WriteToRadio",     "frmAbout",      "frmComPort",    "frmMemoryMap",
              "frmMemoryMapModal"}) {
            const QString n = QString::fromLatin1(name);
            window->SetEntryPoint(n, [this, n] { calls << n; });
        }
        window->MDIForm_Load();
        window->show();
        window->activateWindow();
        window->MainBar_ToolClick(QStringLiteral("miIni"));
    }
    ~Fixture()
    {
        window.reset();
        QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }

    frmChannel &channel() { return window->ChannelWindow(); }
    EditGrid *grid() { return channel().grid(); }
    QString cell(int row, int col) { return channel().cellText(row, col); }
    QTreeWidget *tree() { return window->TreeView()->Tree0(); }
    QList<QWidget *> shownEditors()
    {
        QList<QWidget *> shown;
        for (QWidget *e : {static_cast<QWidget *>(channel().txtChannel()),
                           static_cast<QWidget *>(channel().cboChannel(0)),
                           static_cast<QWidget *>(channel().cboChannel(1))}) {
            if (!e->isHidden())
                shown << e;
        }
        return shown;
    }
    // The grid's texts through the image and back.
    void roundTrip()
    {
        channel().SaveData();
        channel().RefreshChannel();
    }
};

}  // namespace

class TstMainWindowEditors : public QObject {
    Q_OBJECT
private slots:
    void everyWayOutCommitsOnce_data();
    void everyWayOutCommitsOnce();
    void oneEditorAtATime();
    void hiddenWindowStillCommits();
    void focusComesBackToTheGrid_data();
    void focusComesBackToTheGrid();
};

void TstMainWindowEditors::everyWayOutCommitsOnce_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("stored");  // as the grid shows it from the image
    QTest::addColumn<QString>("way");

    const struct {
        const char *name;
        int col;
        const char *typed;
        const char *kept;
        const char *stored;
    } cells[] = {
        {"rx", Rx, "436", "436.00000", "436.00000"},
        {"tx", Tx, "447", "447.00000", "447.00000"},
        {"name", Name, "AB", "AB", "AB     "},
        {"tone", RxTone, "88.5", "88.5", "88.5"},
    };
    for (const auto &c : cells) {
        for (const char *way :
             {"tab", "shift+tab", "focus to tree", "tree click", "tool", "other window"}) {
            QTest::addRow("%s, %s", c.name, way)
                << c.col << QString::fromLatin1(c.typed) << QString::fromLatin1(c.kept)
                << QString::fromLatin1(c.stored) << QString::fromLatin1(way);
        }
    }
}

void TstMainWindowEditors::everyWayOutCommitsOnce()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, stored);
    QFETCH(QString, way);

    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const int row = 1;
    const int other = 5;
    const QString otherText = f.cell(other, col);
    f.click(row, col);
    QCOMPARE(f.shownEditors().size(), 1);
    f.type(typed);

    QWidget elsewhere;
    auto *box = new QLineEdit(&elsewhere);
    if (way == "tab") {
        f.press(Qt::Key_Tab);
    } else if (way == "shift+tab") {
        f.press(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (way == "focus to tree") {
        if (QWidget *list = QApplication::activePopupWidget())
            list->close();  // as the click that reaches the tree first closes an open list
        f.focus(f.tree());
    } else if (way == "tree click") {
        QTreeWidgetItem *node = f.window->TreeView()->NodeByIndex(frmTreeView::Item1);
        QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {},
                          f.tree()->visualItemRect(node).center());
    } else if (way == "tool") {
        f.window->MainBar_ToolClick(QStringLiteral("miStatusBar"));
    } else {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        box->setFocus();
    }
    QTRY_VERIFY(f.shownEditors().isEmpty());
    QCOMPARE(f.cell(row, col), kept);
    if (way == "tab" || way == "shift+tab")
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));

    // Nothing of the edit is left to land anywhere else later.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.click(other, col);
    f.press(Qt::Key_Escape);
    f.press(Qt::Key_Return);
    f.channel().TransferFocus();
    QVERIFY(f.shownEditors().size() <= 1);
    f.roundTrip();
    QCOMPARE(f.cell(row, col), stored);
    QCOMPARE(f.cell(other, col), otherText);
}

// The way testers met two editors: a list editor left open while another cell's editor opened,
// and its text then committed into that other cell.
void TstMainWindowEditors::oneEditorAtATime()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const QString txBefore = f.cell(4, Tx);

    // Channel 2's decode tone, Tab, then channel 3's transmit frequency.
    f.click(3, RxTone);
    f.type(QStringLiteral("88.5"));
    f.press(Qt::Key_Tab);
    QVERIFY(f.shownEditors().isEmpty());
    QCOMPARE(f.cell(3, RxTone), QStringLiteral("88.5"));
    f.click(4, Tx);
    QCOMPARE(f.shownEditors().size(), 1);
    f.type(QStringLiteral("447"));
    f.press(Qt::Key_Tab);
    f.press(Qt::Key_Return);
    QVERIFY(f.shownEditors().size() <= 1);
    f.channel().TransferFocus();
    f.roundTrip();
    QCOMPARE(f.cell(4, Tx), QStringLiteral("447.00000"));
    QCOMPARE(f.cell(3, RxTone), QStringLiteral("88.5"));
    QVERIFY(f.cell(4, Tx) != txBefore);

    // Channel 0's decode tone, Tab, then Esc on an empty channel's receive frequency.
    f.click(1, RxTone);
    f.type(QStringLiteral("67"));
    f.press(Qt::Key_Tab);
    f.click(40, Step);  // an empty row is edited from its receive frequency
    QCOMPARE(f.shownEditors(), QList<QWidget *>{f.channel().txtChannel()});
    f.press(Qt::Key_Escape);
    f.roundTrip();
    QCOMPARE(f.cell(1, RxTone), QStringLiteral("67.0"));
    for (int c = Rx; c <= 9; ++c)
        QCOMPARE(f.cell(40, c), QString());

    // Opening an editor while another is shown (a scroll, a command) commits the shown one
    // first, into its own cell.
    f.click(2, Name);
    f.type(QStringLiteral("XY"));
    f.grid()->openEdit(f.channel().cboChannel(1), 6, Step, f.cell(6, Step));
    QVERIFY(f.shownEditors().isEmpty());
    QCOMPARE(f.cell(2, Name), QStringLiteral("XY"));
    QVERIFY(f.cell(6, Name) != QStringLiteral("XY"));
}

// The channel window hidden with an edit open, then brought back by a command: the edit is
// committed all the same.
void TstMainWindowEditors::hiddenWindowStillCommits()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.click(1, Rx);
    f.type(QStringLiteral("436"));
    auto *frame = qobject_cast<QMdiSubWindow *>(f.channel().parentWidget());
    QVERIFY(frame);
    frame->close();                    // hidden with it, the edit stays open until the next commit
    f.window->TransferFocusChannel();  // brings the window back, loaded from the image
    QCOMPARE(f.cell(1, Rx), QStringLiteral("436.00000"));
    QVERIFY(f.shownEditors().isEmpty());
}

void TstMainWindowEditors::focusComesBackToTheGrid_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("next");  // typed on the grid once the window is back
    QTest::addColumn<QString>("then");
    QTest::newRow("frequency") << int(Rx) << "436"
                               << "436.00000"
                               << "437"
                               << "437.00000";
    QTest::newRow("name") << int(Name) << "AB"
                          << "AB"
                          << "CD"
                          << "CD";
    QTest::newRow("tone list") << int(RxTone) << "88.5"
                               << "88.5"
                               << "\r"
                               << "88.5";
}

// Another window taken and left with an edit open: the edit is committed once, and the focus
// comes back to the grid, where the next keys start the next edit of the same cell.
void TstMainWindowEditors::focusComesBackToTheGrid()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, next);
    QFETCH(QString, then);

    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTreeWidgetItem *node = f.tree()->currentItem();
    f.click(1, col);
    f.type(typed);
    if (QWidget *list = QApplication::activePopupWidget())
        list->close();  // as the click into the other window closes an open list

    QWidget elsewhere;
    auto *box = new QLineEdit(&elsewhere);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    box->setFocus();
    QTRY_VERIFY(f.shownEditors().isEmpty());
    QCOMPARE(f.cell(1, col), kept);

    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));
    f.type(next);
    QCOMPARE(f.shownEditors().size(), 1);
    f.press(Qt::Key_Tab);
    QCOMPARE(f.cell(1, col), then);
    QCOMPARE(f.tree()->currentItem(), node);
    QVERIFY2(f.calls.isEmpty(), qPrintable(f.calls.join(u' ')));
}

QTEST_MAIN(TstMainWindowEditors)
#include "tst_main_window_editors.moc"
