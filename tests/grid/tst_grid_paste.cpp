// A clipboard paste into the floating text editor of every grid window: it brings only what
// typing could (the characters of the cell's set, lower-case letters mapped as the keys map them,
// and no more than the room that typing has), so that what the editor shows is what the cell
// takes and what the image keeps once the window has saved. A middle-button paste that finds the
// editor full changes nothing, its selection included.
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

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Env {
    Program program;
    ScriptedPrompter prompter;  // no message box is expected anywhere here
    FakeOps ops;
    SignallingState state;

    Env()
    {
        program.locale = QLocale::c();
        program.ToneList = BuildToneList(program.text(1137), program.locale);
        InitializeImage(program.image);  // the default image with channels in use
        ApplyModelLimits(program.image);
        program.setPrompter(prompter);
    }
};

// A grid window as the table drives it: made and loaded from the image, its grid and text
// editor, and the step that saves its cells into the image.
struct GridWindow {
    std::function<std::unique_ptr<QWidget>(Env &)> load;
    std::function<EditGrid *(QWidget *)> grid;
    std::function<QLineEdit *(QWidget *)> editor;
    std::function<void(QWidget *)> save;
};

template <class W>
W *As(QWidget *w)
{
    return static_cast<W *>(w);
}

GridWindow Window(const QString &name)
{
    if (name == "five-tone") {
        return {[](Env &e) { return std::make_unique<frm5Tone>(e.program, e.ops, e.state); },
                [](QWidget *w) { return As<frm5Tone>(w)->MSHFlexGrid1(); },
                [](QWidget *w) { return As<frm5Tone>(w)->Txt5Tone(); },
                [](QWidget *w) { As<frm5Tone>(w)->CmdOK()->click(); }};
    }
    if (name == "two-tone") {
        return {[](Env &e) { return std::make_unique<frm2Tone>(e.program, e.ops); },
                [](QWidget *w) { return As<frm2Tone>(w)->MSHFlexGrid1(); },
                [](QWidget *w) { return As<frm2Tone>(w)->Text2(); },
                [](QWidget *w) { As<frm2Tone>(w)->CmdOK()->click(); }};
    }
    if (name == "note") {
        return {[](Env &e) { return std::make_unique<frmNote>(e.program, e.ops); },
                [](QWidget *w) { return As<frmNote>(w)->MSHFlexGrid1(); },
                [](QWidget *w) { return As<frmNote>(w)->Text2(); },
                [](QWidget *w) { As<frmNote>(w)->CmdOK()->click(); }};
    }
    if (name == "memory map") {
        return {[](Env &e) { return std::make_unique<frmMemoryMap>(e.program); },
                [](QWidget *w) { return As<frmMemoryMap>(w)->msgMemory(); },
                [](QWidget *w) { return As<frmMemoryMap>(w)->txtMemory(); },
                [](QWidget *w) { As<frmMemoryMap>(w)->CmdOK()->click(); }};
    }
    return {[](Env &e) {
                auto w = std::make_unique<frmChannel>(e.program);
                w->Form_Load();
                return w;
            },
            [](QWidget *w) { return As<frmChannel>(w)->grid(); },
            [](QWidget *w) { return As<frmChannel>(w)->txtChannel(); },
            [](QWidget *w) { As<frmChannel>(w)->SaveData(); }};
}

bool ShowActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

const QString Digits = QStringLiteral("0123456789").repeated(6);  // no tone repeats itself
// Printable ASCII in upper and lower case, a tab and two characters above it: 13 in all.
const QString Mixed = QString::fromUtf8("Ab\tc\u00e9d\u4e2dEFGHIJ");

}  // namespace

class TstGridPaste : public QObject {
    Q_OBJECT
private slots:
    void pasteIsHeldAsTypingIs_data();
    void pasteIsHeldAsTypingIs();
    void pasteGivesWhatTypingGives_data();
    void pasteGivesWhatTypingGives();
    void middleButtonPasteIntoFullEditor_data();
    void middleButtonPasteIntoFullEditor();
};

void TstGridPaste::pasteIsHeldAsTypingIs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");  // over the editor's text, all selected when it opens
    QTest::addColumn<int>("caret");      // where the paste goes; -1 after the typed text
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");  // the cell, after Enter and after a save and a reload

    QTest::newRow("five-tone code: 60 digits")
        << "five-tone" << 1 << int(frm5Tone::ColCode) << "" << -1 << Digits << Digits.left(40)
        << Digits.left(40);
    QTest::newRow("five-tone code: letters and junk, before a typed digit")
        << "five-tone" << 1 << int(frm5Tone::ColCode) << "9" << 0 << "ab-cd ef" + Digits
        << "ABCDEF" + Digits.left(33) + "9"
        << "ABCDEF" + Digits.left(33) + "9";
    QTest::newRow("five-tone name")
        << "five-tone" << 1 << int(frm5Tone::ColName) << "" << -1 << Mixed << "AbcdEFG"
        << "AbcdEFG";
    QTest::newRow("two-tone name")
        << "two-tone" << 1 << int(frm2Tone::ColName) << "" << -1 << Mixed << "AbcdEFG"
        << "AbcdEFG";
    QTest::newRow("note ID") << "note" << 1 << int(frmNote::ColId) << "" << -1 << "12a34-567"
                             << "12345"
                             << "12345";
    QTest::newRow("note name: capitals as typed, no blank")
        << "note" << 1 << int(frmNote::ColName) << "" << -1 << QString::fromUtf8("ab cd\u00e9ef!gh")
        << "ABCDEF!"
        << "ABCDEF!";
    QTest::newRow("memory map: before a typed digit") << "memory map" << 3 << 2 << "7" << 0 << "bc"
                                                      << "B7"
                                                      << "B7";
    QTest::newRow("channel name") << "channel" << 1 << int(frmChannel::ColName) << "" << -1 << Mixed
                                  << "AbcdEFG"
                                  << "AbcdEFG";
    QTest::newRow("channel name: one place left, inside the text")
        << "channel" << 1 << int(frmChannel::ColName) << "abcdef" << 3 << "dx"
        << "abcddef"
        << "abcddef";
    QTest::newRow("channel receive frequency")
        << "channel" << 1 << int(frmChannel::ColRxFreq) << "" << -1 << "4 46.125,0099x"
        << "446.125.0"
        << "446.12500";
}

void TstGridPaste::pasteIsHeldAsTypingIs()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, kept);

    Env env;
    const GridWindow kind = Window(window);
    std::unique_ptr<QWidget> w = kind.load(env);
    QVERIFY(ShowActive(w.get()));
    EditGrid *grid = kind.grid(w.get());
    QLineEdit *editor = kind.editor(w.get());

    Drive::FocusCell(grid, row, col);
    Drive::Press(Qt::Key_Return);
    QVERIFY(editor->isVisible());
    QCOMPARE(grid->col(), col);
    Drive::Type(typed);
    if (caret >= 0)
        editor->setCursorPosition(caret);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), shown);

    Drive::Press(Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(grid->cellText(row, col), kept);
    kind.save(w.get());
    w.reset();
    const std::unique_ptr<QWidget> again = kind.load(env);
    QCOMPARE(kind.grid(again.get())->cellText(row, col), kept);
    QVERIFY2(env.prompter.verifyDone(), qPrintable(env.prompter.failureText()));
}

void TstGridPaste::pasteGivesWhatTypingGives_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");

    const struct {
        const char *window;
        int row;
        int col;
    } cells[] = {
        {"channel", 1, int(frmChannel::ColRxFreq)},
        {"channel", 1, int(frmChannel::ColTxFreq)},
        {"channel", 1, int(frmChannel::ColName)},
        {"two-tone", 1, int(frm2Tone::ColFirstTone)},
        {"two-tone", 1, int(frm2Tone::ColSecondTone)},
        {"two-tone", 1, int(frm2Tone::ColName)},
        {"five-tone", 1, int(frm5Tone::ColCode)},
        {"five-tone", 1, int(frm5Tone::ColName)},
        {"note", 1, int(frmNote::ColId)},
        {"note", 1, int(frmNote::ColName)},
        {"memory map", 3, 2},
    };
    const QString texts[] = {
        QStringLiteral("xyz"), QStringLiteral("-"),    QString::fromUtf8("\u4e2d\u00e9"),
        QStringLiteral("4a5"), QStringLiteral("88.5"), QStringLiteral("Ab c")};
    for (const auto &c : cells) {
        for (const QString &t : texts)
            QTest::addRow("%s %d, \"%s\"", c.window, c.col, qPrintable(t))
                << QString::fromLatin1(c.window) << c.row << c.col << t;
    }
}

// Over the cell's whole text, selected as the editor opens: a paste leaves what typing the same
// characters one by one leaves, in the editor and in the cell. A text of which no character is
// taken changes nothing: the cell keeps its old text (a used channel is not emptied).
void TstGridPaste::pasteGivesWhatTypingGives()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);

    Env env;
    const GridWindow kind = Window(window);
    std::unique_ptr<QWidget> w = kind.load(env);
    QVERIFY(ShowActive(w.get()));
    EditGrid *grid = kind.grid(w.get());
    QLineEdit *editor = kind.editor(w.get());
    if (window == "two-tone" || window == "five-tone" || window == "note") {
        // A call list starts with a call in the row, so that every column edits a used entry.
        Drive::FocusCell(grid, row, window == "note" ? int(frmNote::ColId) : 1);
        Drive::Type(window == "five-tone"  ? QStringLiteral("12345\r")
                        : window == "note" ? QStringLiteral("123\r")
                                           : QStringLiteral("321.7\r"));
    }
    const QString before = grid->cellText(row, col);

    const auto result = [&](bool paste) {
        Drive::FocusCell(grid, row, col);
        Drive::Press(Qt::Key_Return);
        if (!editor->isVisible())
            return std::pair{QStringLiteral("(no editor)"), QString()};
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (const QChar c : text) {
                if (c.unicode() < 0x80)
                    QTest::keyClick(editor, c.toLatin1());
                else  // a key of another keyboard layout
                    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), {});
            }
        }
        const QString shown = editor->text();
        grid->commitEdit();
        const QString cell = grid->cellText(row, col);
        // Back to where it began, for the other way.
        grid->setCellText(row, col, before);
        return std::pair{shown, cell};
    };
    const auto typed = result(false);
    const auto pasted = result(true);
    QCOMPARE(pasted.first, typed.first);
    QCOMPARE(pasted.second, typed.second);
    if (pasted.first == before)
        QCOMPARE(pasted.second, before);
    QVERIFY2(env.prompter.verifyDone(), qPrintable(env.prompter.failureText()));
}

void TstGridPaste::middleButtonPasteIntoFullEditor_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("full");  // as many characters as the column takes

    // Held to the editor's own length limit, or to the rule's typing limit.
    QTest::newRow("two-tone tone") << "two-tone" << int(frm2Tone::ColFirstTone) << "12.345";
    QTest::newRow("two-tone name") << "two-tone" << int(frm2Tone::ColName) << "ABCDEFG";
    QTest::newRow("note ID") << "note" << int(frmNote::ColId) << "12345";
    QTest::newRow("note name") << "note" << int(frmNote::ColName) << "ABCDEFG";
    QTest::newRow("five-tone name") << "five-tone" << int(frm5Tone::ColName) << "ABCDEFG";
    QTest::newRow("channel name") << "channel" << int(frmChannel::ColName) << "ABCDEFG";
}

// A paste takes no selected character's place, so a full editor has no room for it: the text,
// the selection and the cursor stay, and the next key replaces the selection.
void TstGridPaste::middleButtonPasteIntoFullEditor()
{
    QFETCH(QString, window);
    QFETCH(int, col);
    QFETCH(QString, full);
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform");

    Env env;
    const GridWindow kind = Window(window);
    std::unique_ptr<QWidget> w = kind.load(env);
    QVERIFY(ShowActive(w.get()));
    EditGrid *grid = kind.grid(w.get());
    QLineEdit *editor = kind.editor(w.get());

    Drive::FocusCell(grid, 1, col);
    Drive::Press(Qt::Key_Return);
    QVERIFY(editor->isVisible());
    Drive::Type(full);
    QCOMPARE(editor->text(), full);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    const int kept = int(full.size()) - 2;
    QCOMPARE(editor->selectedText(), full.right(2));

    // Pressed left of the text, away from the selection.
    const QPoint left(3, editor->height() / 2);
    QCOMPARE(editor->cursorPositionAt(left), 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("7"), QClipboard::Selection);
    QTest::mouseClick(editor, Qt::MiddleButton, {}, left);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), full);
    QCOMPARE(editor->selectedText(), full.right(2));
    QCOMPARE(editor->cursorPosition(), kept);

    QTest::keyClick(editor, Qt::Key_9);
    QCOMPARE(editor->text(), full.left(kept) + "9");
    QVERIFY2(env.prompter.verifyDone(), qPrintable(env.prompter.failureText()));
}

QTEST_MAIN(TstGridPaste)
#include "tst_grid_paste.moc"
