// The channel grid's cell editors where the user has them: in the channel window inside the main
// window, with the navigation band, the bars and the main window's own focus chain around them.
// Every way out of an editor commits it once into the cell it was opened on, and no two editors
// are ever shown at once.
#include "BarControl.h"
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "frmChannel.h"
#include "frmEdit.h"
#include "frmTreeView.h"
#include "ListWays.h"
#include "MDIForm1.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

enum Col { Rx = 1, Tx = 2, Name = 3, Step = 4, Power = 6, RxTone = 7, TxTone = 8 };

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

    // The window active, with nothing of the window system's focus moves still on its way.
    bool ready() { return ListWays::Settle(window.get()); }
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
    void listTakesTheRowMovedTo_data();
    void listTakesTheRowMovedTo();
    void listSequencesOfTesters();
    void clickWhileListOpen_data();
    void clickWhileListOpen();
    void pressOnTheWindowWhileListOpen_data();
    void pressOnTheWindowWhileListOpen();
    void editDialogClickWhileListOpen_data();
    void editDialogClickWhileListOpen();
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
    QVERIFY(f.ready());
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
    QVERIFY(f.ready());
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
    QVERIFY(f.ready());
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
    QVERIFY(f.ready());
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

void TstMainWindowEditors::listTakesTheRowMovedTo_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("earlier");
    for (const char *list : {"tone", "choice"}) {
        const bool tone = QByteArray(list) == "tone";
        for (const char *way : {tone ? "typed" : "Space", "F4", "Alt+Down", "arrow"}) {
            for (const bool moved : {false, true}) {
                for (const char *close : {"Enter", "Tab"}) {
                    for (const bool earlier : {false, true}) {
                        QTest::addRow("%s, %s, %s, %s%s", list, way, moved ? "moved" : "not moved",
                                      close, earlier ? ", after a drop-down" : "")
                            << QString::fromLatin1(list) << QString::fromLatin1(way) << moved
                            << QString::fromLatin1(close) << earlier;
                    }
                }
            }
        }
    }
}

// However the list opened and closed, the row the user moved to in it is the choice, and the text
// stays when he moved to none. The earlier drop-down opened on the row the list is moved to here.
void TstMainWindowEditors::listTakesTheRowMovedTo()
{
    QFETCH(QString, list);
    QFETCH(QString, way);
    QFETCH(bool, moved);
    QFETCH(QString, close);
    QFETCH(bool, earlier);

    Fixture f;
    QVERIFY(f.ready());
    const bool tone = list == "tone";
    // Channel 2's decode tone (67.0, then 69.3 below it) or channel 1's power (High, Mid, Low).
    const int row = tone ? 3 : 2;
    const int col = tone ? RxTone : Power;
    QComboBox *cbo = f.channel().cboChannel(tone ? 0 : 1);

    if (earlier) {
        f.click(3, RxTone);
        if (tone)
            f.press(Qt::Key_Down);    // the closed list on 69.3
        f.type(QStringLiteral("6"));  // drops the list on 69.3, or on 67.0 for the power list's Low
        QVERIFY(ListWays::WaitShown(f.channel().cboChannel(0)));
        QCOMPARE(f.channel().cboChannel(0)->view()->currentIndex().row(), tone ? 3 : 2);
        f.press(Qt::Key_Escape);
        f.press(Qt::Key_Return);
        QCOMPARE(f.cell(3, RxTone), QStringLiteral("67.0"));
        QVERIFY(f.ready());
    }

    f.click(row, col);
    QCOMPARE(f.shownEditors(), QList<QWidget *>{cbo});
    if (!tone) {
        f.press(Qt::Key_Down);  // the closed list on Mid
    } else if (way != "typed") {
        f.press(Qt::Key_Backspace);  // the text emptied, the list still on 67.0
    }
    if (way == "typed")
        f.type(QStringLiteral("71.9"));  // the first digit drops the list
    else
        ListWays::Open(cbo, way);
    QVERIFY(ListWays::WaitShown(cbo));
    if (moved)
        f.press(Qt::Key_Down);
    f.press(close == "Tab" ? Qt::Key_Tab : Qt::Key_Return);

    QVERIFY(!cbo->view()->isVisible());
    QVERIFY(f.shownEditors().isEmpty());
    const QString expected = !tone ? (moved ? "Low" : "Mid")
        : moved                    ? "69.3"
        : way == "typed"           ? "71.9"
                                   : "None";
    QCOMPARE(f.cell(row, col), expected);
    f.roundTrip();
    QCOMPARE(f.cell(row, col), expected);
}

// The sequences the testers met, in the order they met them.
void TstMainWindowEditors::listSequencesOfTesters()
{
    Fixture f;
    QVERIFY(f.ready());
    QComboBox *tone = f.channel().cboChannel(0);

    // Channel 1's decode tone: a drop-down by a typed key, Esc, Enter; then the closed list moved
    // to 62.5, opened on it by F4 and moved back to None.
    f.click(2, RxTone);
    f.type(QStringLiteral("6"));
    QVERIFY(ListWays::WaitShown(tone));
    f.press(Qt::Key_Escape);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(2, RxTone), QStringLiteral("None"));
    f.click(2, RxTone);
    f.press(Qt::Key_Down);
    QCOMPARE(tone->currentText(), QStringLiteral("62.5"));
    f.press(Qt::Key_F4);
    QVERIFY(ListWays::WaitShown(tone));
    f.press(Qt::Key_Up);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(2, RxTone), QStringLiteral("None"));

    // The choice lists after it: channel 1's power, Down, F4, Up, Enter.
    f.click(2, Power);
    f.press(Qt::Key_Down);
    f.press(Qt::Key_F4);
    QVERIFY(ListWays::WaitShown(f.channel().cboChannel(1)));
    f.press(Qt::Key_Up);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(2, Power), QStringLiteral("High"));

    // Channel 2's decode tone: F4, Down, Tab takes 69.3.
    f.click(3, RxTone);
    f.press(Qt::Key_F4);
    QVERIFY(ListWays::WaitShown(tone));
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Tab);
    QCOMPARE(f.cell(3, RxTone), QStringLiteral("69.3"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));

    // Channel 13's encode tone: what Backspace leaves in the open list goes through the tone rule.
    f.click(14, TxTone);
    f.press(Qt::Key_End);
    f.press(Qt::Key_F4);
    QVERIFY(ListWays::WaitShown(tone));
    f.press(Qt::Key_Backspace);
    QCOMPARE(tone->currentText(), QStringLiteral("D534"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(14, TxTone), QStringLiteral("D534N"));
    f.click(14, TxTone);  // with the text selected Backspace empties it: no tone
    f.press(Qt::Key_F4);
    QVERIFY(ListWays::WaitShown(tone));
    f.press(Qt::Key_Backspace);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(14, TxTone), QStringLiteral("None"));

    f.roundTrip();
    QCOMPARE(f.cell(2, RxTone), QStringLiteral("None"));
    QCOMPARE(f.cell(2, Power), QStringLiteral("High"));
    QCOMPARE(f.cell(3, RxTone), QStringLiteral("69.3"));
    QCOMPARE(f.cell(14, TxTone), QStringLiteral("None"));
}

// A click on another cell while a list is open ends the edit there and opens the clicked cell, as
// with the list closed: the click the user makes, which the open popup receives first, and the
// press that reaches the grid itself.
void TstMainWindowEditors::clickWhileListOpen_data()
{
    QTest::addColumn<bool>("throughPopup");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("beside the list, the encode tone") << true << 7 << int(TxTone);
    QTest::newRow("above the list, the decode tone") << true << 5 << int(RxTone);
    QTest::newRow("to the grid, the decode tone below") << false << 7 << int(RxTone);
}

void TstMainWindowEditors::clickWhileListOpen()
{
    QFETCH(bool, throughPopup);
    QFETCH(int, row);
    QFETCH(int, col);

    Fixture f;
    QVERIFY(f.ready());
    QComboBox *tone = f.channel().cboChannel(0);
    const QString before = f.cell(row, col);
    f.grid()->scrollTo(f.grid()->model()->index(row - 1, TxTone - 1));  // both tone columns shown
    f.click(6, RxTone);                                                 // channel 5's decode tone
    f.type(QStringLiteral("77"));
    QVERIFY(ListWays::WaitShown(tone));
    if (throughPopup) {
        EditGrid *grid = f.grid();
        const QRect cell = grid->cellRect(row, col);
        QVERIFY(grid->viewport()->rect().contains(cell));
        QVERIFY(!tone->view()->window()->geometry().contains(
            grid->viewport()->mapToGlobal(cell.center())));
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {},
                          grid->viewport()->mapTo(f.window.get(), cell.center()));

    } else {
        f.click(row, col);
    }
    QTRY_VERIFY(!tone->view()->window()->isVisible());
    QCOMPARE(f.cell(6, RxTone), QStringLiteral("77.0"));
    QCOMPARE(f.shownEditors(), QList<QWidget *>{tone});
    QCOMPARE(f.grid()->editRow(), row);
    QCOMPARE(f.grid()->editCol(), col);
    QCOMPARE(tone->currentText(), before);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tone));

    f.type(QStringLiteral("94.8"));
    QVERIFY(ListWays::WaitShown(tone));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(row, col), QStringLiteral("94.8"));
    QCOMPARE(f.cell(6, RxTone), QStringLiteral("77.0"));
    f.roundTrip();
    QCOMPARE(f.cell(row, col), QStringLiteral("94.8"));
    QCOMPARE(f.cell(6, RxTone), QStringLiteral("77.0"));
}

// A click where the user makes it: the open popup receives it first.
void TstMainWindowEditors::pressOnTheWindowWhileListOpen_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("runs");  // the entry point the click reaches
    QTest::newRow("tree node") << "tree"
                               << "frmOption";
    QTest::newRow("tool") << "tool"
                          << "frmComPort";
    QTest::newRow("menu of the menu bar") << "menu"
                                          << "";
}

// A press anywhere in the main window while a list is open commits the edit and goes on to what
// was pressed, as with the list closed: the command runs once, a menu opens.
void TstMainWindowEditors::pressOnTheWindowWhileListOpen()
{
    QFETCH(QString, where);
    QFETCH(QString, runs);

    Fixture f;
    QVERIFY(f.ready());
    QComboBox *tone = f.channel().cboChannel(0);
    f.click(6, RxTone);  // channel 5's decode tone
    f.type(QStringLiteral("77"));
    QVERIFY(ListWays::WaitShown(tone));

    QWidget *target = nullptr;
    QPoint at;
    if (where == "tree") {
        target = f.tree()->viewport();
        at = f.tree()
                 ->visualItemRect(f.window->TreeView()->NodeByIndex(frmTreeView::Item2))
                 .center();
    } else if (where == "tool") {
        QAction *port =
            f.window->MainBar()
                ->FindTool(QStringLiteral("ToolBar"), QStringLiteral("miCommunication Port"))
                ->action();
        for (QToolBar *bar : f.window->findChildren<QToolBar *>()) {
            if (QWidget *button = bar->widgetForAction(port))
                target = button;
        }
        QVERIFY(target);
        at = target->rect().center();
    } else {
        QMenuBar *bar = f.window->menuBar();
        target = bar;
        for (QAction *menu : bar->actions()) {
            if (menu->text() == QLatin1String("&Edit"))
                at = bar->actionGeometry(menu).center();
        }
        QVERIFY(!at.isNull());
    }
    QVERIFY(target->isVisible());
    ListWays::PressThroughPopup(target, at);

    QTRY_VERIFY(!tone->view()->window()->isVisible());
    QCOMPARE(f.cell(6, RxTone), QStringLiteral("77.0"));
    QVERIFY(f.shownEditors().isEmpty());
    if (runs.isEmpty()) {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QApplication::activePopupWidget()->close();
    } else {
        QTRY_VERIFY(!f.calls.isEmpty());
    }
    QTest::qWait(50);  // a click delivered twice would show by now
    QCOMPARE(f.calls, runs.isEmpty() ? QStringList() : QStringList{runs});
    f.roundTrip();
    QCOMPARE(f.cell(6, RxTone), QStringLiteral("77.0"));
}

void TstMainWindowEditors::editDialogClickWhileListOpen_data()
{
    QTest::addColumn<bool>("tone");
    QTest::newRow("decode tone dropped by a typed key") << true;
    QTest::newRow("power opened by its arrow") << false;
}

// The channel edit dialog opened from the grid's ">>": a click into the name box while a list is
// open leaves the list, whose edit is kept, and the next keys land in the name box.
void TstMainWindowEditors::editDialogClickWhileListOpen()
{
    QFETCH(bool, tone);

    Fixture f;
    QVERIFY(f.ready());
    f.window->SetEntryPoint(QStringLiteral("frmEdit"),
                            [&f] { frmEdit::Show(f.program, f.channel().model(), &f.channel()); });
    const int row = 8;  // channel 7
    QVERIFY(RunModal<frmEdit>(
        [&] { f.click(row, 10); },
        [&](frmEdit *dialog) {
            QVERIFY(Drive::Activate(dialog));
            QComboBox *list = dialog->Combo1(tone ? 3 : 2);
            f.focus(list);
            if (tone)
                f.type(QStringLiteral("77"));  // the first digit drops the list
            else
                ListWays::Open(list, QStringLiteral("arrow"));
            QVERIFY(ListWays::WaitShown(list));
            if (!tone)
                f.press(Qt::Key_Down);  // highlighted only: the click keeps the text shown
            QLineEdit *name = dialog->txtAlias();
            ListWays::PressThroughPopup(name, name->rect().center());
            QTRY_VERIFY(!list->view()->window()->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(name));
            f.type(QStringLiteral("AB"));
            QCOMPARE(name->text(), QStringLiteral("AB"));
            QCOMPARE(list->currentText(), tone ? QStringLiteral("77.0") : QStringLiteral("High"));
            QTest::mouseClick(dialog->CmdOK(), Qt::LeftButton);
        }));
    QCOMPARE(f.cell(row, Name), QStringLiteral("AB"));
    QCOMPARE(f.cell(row, tone ? RxTone : Power),
             tone ? QStringLiteral("77.0") : QStringLiteral("High"));
    f.roundTrip();
    QCOMPARE(f.cell(row, Name), QStringLiteral("AB     "));
}

QTEST_MAIN(TstMainWindowEditors)
#include "tst_main_window_editors.moc"
