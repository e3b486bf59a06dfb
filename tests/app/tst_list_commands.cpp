// A command typed or clicked while a list's popup is open, where the user has the lists: the
// channel grid's in the main window, and the lists of the dialogs the main window opens. The
// popup closes without spending the key or the press, the edit is committed as it is with the
// list closed, and the command runs once: a shortcut, a menu's mnemonic, the memory map's
// gesture, Alt+F4.
#include "ChannelCodec.h"
#include "CriticalMessages.h"
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "frm5Tone.h"
#include "frmChannel.h"
#include "frmEdit.h"
#include "frmModel.h"
#include "ListWays.h"
#include "MainWindowTestSupport.h"
#include "MDIForm1.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum Col { Power = 6, RxTone = 7 };
constexpr int Row = 6;  // channel 5

struct Fixture : WidgetDriver<Fixture> {
    FailOnCriticalMessages criticals;
    QTemporaryDir dir;
    Program program;
    StrictPrompter prompter{program};
    ScriptedFileChooser chooser;
    std::unique_ptr<MDIForm1> window;
    QStringList calls;

    Fixture()
    {
        program.setFileChooser(chooser);
        window = ShowMainWindow(program, dir);
        // The commands that would open a window of their own record their name instead.
        for (const char *name : {"OpenImageFile", "SaveImageFile", "SaveImageFileAs",
                                 "frmMemoryMap", "frmMemoryMapModal"}) {
            const QString n = QString::fromLatin1(name);
            window->SetEntryPoint(n, [this, n] { calls << n; });
        }
        window->MainBar_ToolClick(QStringLiteral("miIni"));
    }

    bool ready() { return ListWays::Settle(window.get()); }
    frmChannel &channel() { return window->ChannelWindow(); }
    EditGrid *grid() { return channel().grid(); }
    QString cell(int row, int col) { return channel().cellText(row, col); }
};

// Opens `list`, which has the focus, by `way`: "typed" (a tone list drops at the first digit of
// "77", which it shows), or one of ListWays' ways, after which the row below is highlighted.
void OpenList(QComboBox *list, const QString &way)
{
    if (way == QLatin1String("typed")) {
        Drive::Type(QStringLiteral("77"));
        QVERIFY(ListWays::WaitShown(list));
    } else {
        ListWays::Open(list, way);
        QVERIFY(ListWays::WaitShown(list));
        Drive::Press(Qt::Key_Down);  // highlighted only: a command keeps the text shown
    }
}

bool PopupShown(const QComboBox *list)
{
    return list->view()->window()->isVisible();
}

}  // namespace

class TstListCommands : public QObject {
    Q_OBJECT
private slots:
    void gridListCommand_data();
    void gridListCommand();
    void dialogListCloseKey_data();
    void dialogListCloseKey();
    void dialogListTabTakesTheRow_data();
    void dialogListTabTakesTheRow();
};

void TstListCommands::gridListCommand_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("command");
    const struct {
        int col;
        const char *way;
    } lists[] = {
        {RxTone, "typed"}, {RxTone, "F4"},      {RxTone, "arrow"},
        {Power, "F4"},     {Power, "Alt+Down"}, {Power, "arrow"},
    };
    for (const auto &l : lists) {
        for (const char *command : {"Ctrl+S", "Ctrl+O", "Alt+F", "gesture", "Alt+F4"}) {
            QTest::addRow("%s opened by %s, %s", l.col == RxTone ? "tone" : "power", l.way, command)
                << l.col << QString::fromLatin1(l.way) << QString::fromLatin1(command);
        }
    }
}

// The grid's list editors in the main window: the command acts as with the list closed, once.
void TstListCommands::gridListCommand()
{
    QFETCH(int, col);
    QFETCH(QString, way);
    QFETCH(QString, command);

    Fixture f;
    QVERIFY(f.ready());
    const QString before = f.cell(Row, col);
    QComboBox *list = f.channel().cboChannel(col == RxTone ? 0 : 1);
    f.click(Row, col);
    QVERIFY(f.grid()->shownEditor() == list);
    OpenList(list, way);
    // What the cell holds once the edit is committed: the typed tone by its rule, else the text
    // it had.
    const QString committed = way == "typed" ? QStringLiteral("77.0") : before;

    QStringList expected;
    if (command == "Ctrl+S" || command == "Ctrl+O") {
        f.press(command == "Ctrl+S" ? Qt::Key_S : Qt::Key_O, Qt::ControlModifier);
        expected << (command == "Ctrl+S" ? "SaveImageFile" : "OpenImageFile");
    } else if (command == "Alt+F") {
        f.press(Qt::Key_F, Qt::AltModifier);
        // The menu opens, as with the list closed; the edit stays open until a command runs.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QVERIFY(!PopupShown(list));
        QApplication::activePopupWidget()->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        f.window->MainBar_ToolClick(QStringLiteral("miSave"));
        expected << "SaveImageFile";
    } else if (command == "gesture") {
        const QRect other = f.grid()->cellRect(Row + 2, 1);
        ListWays::PressThroughPopup(f.grid()->viewport(), other.center(), Qt::RightButton,
                                    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        expected << "frmMemoryMap";
    } else {
        f.press(Qt::Key_F4, Qt::AltModifier);
        QTRY_VERIFY(!f.window->isVisible());
    }
    QTRY_VERIFY(!PopupShown(list));
    QVERIFY(!f.grid()->shownEditor());
    QCOMPARE(f.cell(Row, col), committed);
    QTest::qWait(50);  // a command run twice would show by now
    QCOMPARE(f.calls, expected);
    if (command == "Alt+F4") {
        // The channel window gave its cells to the image as the main window closed.
        if (col == RxTone && way == "typed")
            QCOMPARE(GetChannelTone(f.program.image.RadioImage, ChannelSide::Rx, Row,
                                    f.program.ToneList),
                     committed);
    } else {
        // The main window goes on with the keyboard: the next key reaches the grid.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));
    }
}

void TstListCommands::dialogListCloseKey_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");
    const struct {
        const char *dialog;
        std::initializer_list<const char *> ways;
    } rows[] = {
        {"frmEdit power", {"F4", "arrow"}},
        {"frmEdit tone", {"typed", "Alt+Down"}},
        {"frmModel", {"F4", "Space", "arrow"}},
        {"frm5Tone", {"F4", "Alt+Down"}},
    };
    for (const auto &r : rows) {
        for (const char *way : r.ways)
            QTest::addRow("%s opened by %s", r.dialog, way)
                << QString::fromLatin1(r.dialog) << QString::fromLatin1(way);
    }
}

// Alt+F4, which the popup's grab keeps from the window manager, closes the dialog as its close box
// does: nothing of the dialog is kept.
void TstListCommands::dialogListCloseKey()
{
    QFETCH(QString, dialog);
    QFETCH(QString, way);

    Fixture f;
    QVERIFY(f.ready());
    QByteArray image;
    const QString tone = f.cell(Row, RxTone);
    f.grid()->setCurrent(Row, 1);
    const char *command = dialog.startsWith("frmEdit") ? "miChannel Edit"
        : dialog == "frmModel"                         ? "miModel Information"
                                                       : "mi5Tone";
    bool driven = false;
    QVERIFY(RunModal([&] { f.window->MainBar_ToolClick(QString::fromLatin1(command)); },
                     [&](QDialog *d) {
                         QVERIFY(Drive::Activate(d));
                         image = f.program.image.RadioImage.toByteArray();
                         QComboBox *list = nullptr;
                         if (auto *edit = qobject_cast<frmEdit *>(d)) {
                             list = edit->Combo1(dialog.endsWith("tone") ? 3 : 2);
                             f.focus(list);
                         } else if (auto *model = qobject_cast<frmModel *>(d)) {
                             list = model->Combo1(1);
                             f.focus(list);
                         } else {
                             auto *grid = d->findChild<EditGrid *>();
                             QVERIFY(grid);
                             grid->setCellText(1, frm5Tone::ColCode, QStringLiteral("12"));
                             Drive::FocusCell(grid, 1, frm5Tone::ColLength);
                             f.press(Qt::Key_Return);
                             list = qobject_cast<QComboBox *>(grid->shownEditor());
                             QVERIFY(list);
                         }
                         OpenList(list, way);
                         f.press(Qt::Key_F4, Qt::AltModifier);
                         QTRY_VERIFY(!d->isVisible());
                         QVERIFY(!PopupShown(list));
                         driven = true;
                     }));
    QVERIFY(driven);
    QCOMPARE(f.cell(Row, RxTone), tone);
    QCOMPARE(f.program.image.RadioImage.toByteArray(), image);
    QVERIFY(f.calls.isEmpty());
}

void TstListCommands::dialogListTabTakesTheRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("model dialog's band list") << "miModel Information";
    QTest::newRow("function settings' first list") << "miFunction Setting";
    QTest::newRow("scan settings' first list") << "miCH Scan";
}

// The lists of every dialog: Tab in the open list takes the row moved to and goes on, as in the
// channel grid's and the channel edit dialog's lists.
void TstListCommands::dialogListTabTakesTheRow()
{
    QFETCH(QString, command);
    Fixture f;
    QVERIFY(f.ready());
    bool driven = false;
    QVERIFY(RunModal([&] { f.window->MainBar_ToolClick(command); },
                     [&](QDialog *d) {
                         QVERIFY(Drive::Activate(d));
                         QComboBox *list = nullptr;
                         for (QComboBox *c : d->findChildren<QComboBox *>()) {
                             if (c->isEnabled() && c->isVisible() && c->count() > 2
                                 && c->currentIndex() + 1 < c->count()) {
                                 list = c;
                                 break;
                             }
                         }
                         QVERIFY(list);
                         f.focus(list);
                         const int before = list->currentIndex();
                         ListWays::Open(list, QStringLiteral("F4"));
                         QVERIFY(ListWays::WaitShown(list));
                         f.press(Qt::Key_Down);
                         f.press(Qt::Key_Tab);
                         QTRY_VERIFY(!PopupShown(list));
                         QCOMPARE(list->currentIndex(), before + 1);
                         QVERIFY(QApplication::focusWidget() != list);
                         driven = true;
                     }));
    QVERIFY(driven);
}

QTEST_MAIN(TstListCommands)
#include "tst_list_commands.moc"
