// Every window that owns a floating-editor grid, destroyed while it shows with a cell editor open,
// edited and focused: from its destructor on, neither its grid nor the editor's own focus-out
// reaches anything of the window.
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
    void destroyedWithEditorOpen_data();
    void destroyedWithEditorOpen();
};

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
