// Every window that owns a floating-editor grid, with a cell editor open: its commit goes into the
// cell the edit was opened on, wherever the grid's current cell has moved meanwhile; and destroyed
// while it shows, edited and focused, from its destructor on neither its grid nor the editor's own
// focus-out reaches anything of the window.
#include "EditGrid.h"
#include "FakeMainWindowOps.h"
#include "frm2Tone.h"
#include "frm5Tone.h"
#include "frmChannel.h"
#include "frmMemoryMap.h"
#include "frmNote.h"
#include "ImageState.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "SignallingState.h"
#include "ToneList.h"
#include "WidgetDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// The window on its program, with its grid.
struct Owner {
    QWidget *window;
    EditGrid *grid;
};

using OwnerFactory = Owner (*)(Program &, FakeOps &, SignallingState &);

Owner MakeChannelWindow(Program &p, FakeOps &, SignallingState &)
{
    auto *w = new frmChannel(p);
    w->Form_Load();
    return {w, w->grid()};
}

Owner MakeMemoryMap(Program &p, FakeOps &, SignallingState &)
{
    auto *w = new frmMemoryMap(p);
    return {w, w->msgMemory()};
}

Owner MakeNote(Program &p, FakeOps &ops, SignallingState &)
{
    auto *w = new frmNote(p, ops);
    return {w, w->MSHFlexGrid1()};
}

Owner MakeTwoTone(Program &p, FakeOps &ops, SignallingState &)
{
    auto *w = new frm2Tone(p, ops);
    return {w, w->MSHFlexGrid1()};
}

Owner MakeFiveTone(Program &p, FakeOps &ops, SignallingState &s)
{
    auto *w = new frm5Tone(p, ops, s);
    return {w, w->MSHFlexGrid1()};
}

}  // namespace

Q_DECLARE_METATYPE(OwnerFactory)

class TstGridOwners : public QObject {
    Q_OBJECT
private slots:
    void commitGoesIntoItsOwnCell_data();
    void commitGoesIntoItsOwnCell();
    void destroyedWithEditorOpen_data();
    void destroyedWithEditorOpen();
};

namespace {

// The default image with the demonstration channels, committed, on a fresh program.
void LoadDemoImage(Program &program)
{
    program.locale = QLocale::c();
    program.ToneList = BuildToneList(program.text(1137), program.locale);
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
    InitializeImage(program.image);
    CommitImage(program.image);
}

}  // namespace

void TstGridOwners::commitGoesIntoItsOwnCell_data()
{
    QTest::addColumn<OwnerFactory>("make");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");  // typed on row 1's cell: they open an editor and edit
    QTest::addColumn<int>("downs");     // Down keys then pressed in the editor
    QTest::addColumn<QString>("kept");  // the cell's text after the commit

    const int rx = frmChannel::ColRxFreq;
    QTest::newRow("channel text") << &MakeChannelWindow << rx << "437" << 0 << "437.00000";
    QTest::newRow("channel tone list")
        << &MakeChannelWindow << int(frmChannel::ColRxTone) << "\r" << 1 << "62.5";
    QTest::newRow("channel choice list")
        << &MakeChannelWindow << int(frmChannel::ColPower) << "\r" << 1 << "Mid";
    QTest::newRow("memory map") << &MakeMemoryMap << 1 << "AB" << 0 << "AB";
    QTest::newRow("communication note") << &MakeNote << frmNote::ColId << "12" << 0 << "12";
    QTest::newRow("two-tone") << &MakeTwoTone << frm2Tone::ColFirstTone << "1000" << 0 << "1000.0";
    QTest::newRow("five-tone text") << &MakeFiveTone << int(frm5Tone::ColCode) << "12" << 0 << "12";
    QTest::newRow("five-tone list")
        << &MakeFiveTone << int(frm5Tone::ColStandard) << "\r" << 1 << "ZVEI2";
}

// The current cell moves to another row (by code, as a command or another window would move it)
// while the editor stays open; the commit, by Tab, goes into the edit's own cell.
void TstGridOwners::commitGoesIntoItsOwnCell()
{
    QFETCH(OwnerFactory, make);
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(int, downs);
    QFETCH(QString, kept);

    Program program;
    StrictPrompter prompter(program);
    LoadDemoImage(program);
    FakeOps ops;
    SignallingState state;
    const Owner owner = make(program, ops, state);
    std::unique_ptr<QWidget> window(owner.window);
    owner.window->show();
    owner.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owner.window));
    EditGrid *grid = owner.grid;

    const int away = 3;
    const QString awayText = grid->cellText(away, col);
    Drive::FocusCell(grid, 1, col);
    Drive::Type(keys);
    for (int i = 0; i < downs; ++i)
        Drive::Press(Qt::Key_Down);
    QWidget *editor = grid->shownEditor();
    QVERIFY(editor);
    QCOMPARE(grid->editRow(), 1);
    QCOMPARE(grid->editCol(), col);

    grid->setCurrent(away, col);
    QCOMPARE(grid->shownEditor(), editor);
    Drive::Press(Qt::Key_Tab);
    QVERIFY(!grid->shownEditor());
    QCOMPARE(grid->cellText(1, col), kept);
    QCOMPARE(grid->cellText(away, col), awayText);
    QCOMPARE(grid->row(), away);
}

void TstGridOwners::destroyedWithEditorOpen_data()
{
    QTest::addColumn<OwnerFactory>("make");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");  // typed on the cell: they open the text editor and edit

    QTest::newRow("channel window")
        << &MakeChannelWindow << 1 << int(frmChannel::ColRxFreq) << "\r4";
    QTest::newRow("memory map") << &MakeMemoryMap << 1 << 1 << "A\b";
    QTest::newRow("communication note") << &MakeNote << 1 << frmNote::ColId << "12";
    QTest::newRow("two-tone") << &MakeTwoTone << 1 << frm2Tone::ColFirstTone << "12";
    QTest::newRow("five-tone") << &MakeFiveTone << 1 << int(frm5Tone::ColCode) << "12";
}

void TstGridOwners::destroyedWithEditorOpen()
{
    QFETCH(OwnerFactory, make);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, keys);

    Program program;
    StrictPrompter prompter(program);
    program.locale = QLocale::c();
    program.ToneList = BuildToneList(program.text(1137), program.locale);
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
    CommitImage(program.image);
    FakeOps ops;
    SignallingState state;

    const Owner owner = make(program, ops, state);
    std::unique_ptr<QWidget> window(owner.window);
    owner.window->show();
    owner.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owner.window));
    Drive::FocusCell(owner.grid, row, col);
    Drive::Type(keys);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && owner.grid->viewport()->isAncestorOf(editor));
    QVERIFY(editor->isModified());

    // Whatever the grid or the editor raises as the window goes would run the window's code.
    QStringList raised;
    QObject watcher;
    const auto watch = [&](auto *sender, auto signal, const char *name) {
        QObject::connect(sender, signal, &watcher, [&raised, name] { raised << name; });
    };
    watch(owner.grid, &EditGrid::keyPress, "keyPress");
    watch(owner.grid, &EditGrid::mouseUp, "mouseUp");
    watch(owner.grid, &EditGrid::cellClick, "cellClick");
    watch(owner.grid, &EditGrid::enterCell, "enterCell");
    watch(owner.grid, &EditGrid::scrolled, "scrolled");
    watch(owner.grid, &EditGrid::editorKeyPress, "editorKeyPress");
    watch(owner.grid, &EditGrid::editorGotFocus, "editorGotFocus");
    watch(owner.grid, &EditGrid::editorValidate, "editorValidate");
    watch(editor, &QLineEdit::editingFinished, "editingFinished");

    window.reset();
    QVERIFY2(raised.isEmpty(), qPrintable(raised.join(u' ')));
}

QTEST_MAIN(TstGridOwners)
#include "tst_grid_owners.moc"
