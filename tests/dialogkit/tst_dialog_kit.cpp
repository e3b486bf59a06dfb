/*
 * Tests the DialogKit helpers on plain Qt widgets. The helpers cover Enter handling, character
 * filters that limit a line edit's contents whether text is typed, pasted, dropped or composed,
 * and select-all on focus. They also cover list and check fields that read from and write to one
 * MemoryImage byte through a shift, a width, an offset and a scale, and DialogKit::Dialog's
 * unload, Esc, cancel-button and leave-rule behaviour. Form and the small dialog subclasses below
 * are the fixtures. Each test builds its own, so no state passes from one test to the next.
 */
#include "DialogKit.h"
#include "MemoryImage.h"
#include "PasteWays.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using DialogKit::ListField;

namespace {

// A dialog with one control of each kind, a default button and a last box to move on to.
struct Form {
    // The dialog is constructed before the widgets below; the layout in the constructor makes them
    // its children, so the dialog owns and deletes them.
    QDialog dialog;
    QComboBox *list = new QComboBox;
    QLineEdit *box = new QLineEdit;
    QCheckBox *check = new QCheckBox;
    QLineEdit *last = new QLineEdit;
    QPushButton *ok = new QPushButton("OK");
    // Counts clicks on the default button, so enterKey can show that Enter never reaches it.
    int okClicks = 0;

    Form()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{list, box, check, last, ok})
            layout->addWidget(w);
        list->addItems({"a", "b"});
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
    }

    // Any kind other than "list" or "box" gives the check box.
    QWidget *control(const QString &kind) const
    {
        if (kind == "list")
            return list;
        if (kind == "box")
            return box;
        return check;
    }
};

}  // namespace

class TestDialogKit : public QObject {
    Q_OBJECT
private slots:
    void enterKey_data();
    void enterKey();
    void keyFilterTyping_data();
    void keyFilterTyping();
    void keyFilterOtherInput();
    void pasteIsFilteredBeforeTheCut_data();
    void pasteIsFilteredBeforeTheCut();
    void selectAllOnFocus();
    void listPositions_data();
    void listPositions();
    void listSaveKeepsOtherBits();
    void fillListLeavesNoSelectionAndNoEvent();
    void unloadRunsOnceOnEveryWayOut_data();
    void unloadRunsOnceOnEveryWayOut();
    void escClosesOnlyByACancelButton();
    void leaveRuleComesBeforeTheNextControl_data();
    void leaveRuleComesBeforeTheNextControl();
    void destroyedWhileShownCallsNoSlot();
};

// For each kind, both Enter keys are tried after EnterMovesFocus, and Return after
// EnterDoesNothing.
void TestDialogKit::enterKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("key");
    for (const char *kind : {"list", "box", "check"}) {
        QTest::addRow("%s moves on Return", kind) << kind << true << int(Qt::Key_Return);
        QTest::addRow("%s moves on Enter", kind) << kind << true << int(Qt::Key_Enter);
        QTest::addRow("%s ignores Return", kind) << kind << false << int(Qt::Key_Return);
    }
}

void TestDialogKit::enterKey()
{
    QFETCH(QString, kind);
    QFETCH(bool, moves);
    QFETCH(int, key);
    Form form;
    QWidget *control = form.control(kind);
    if (moves)
        DialogKit::EnterMovesFocus(control);
    else
        DialogKit::EnterDoesNothing(control);
    form.list->setCurrentIndex(0);
    form.check->setChecked(false);
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    control->setFocus();
    QVERIFY(control->hasFocus());
    // The next widget is read before the key is sent, since that is where the focus must land.
    QWidget *next = control->nextInFocusChain();

    QTest::keyClick(control, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), moves ? next : control);
    QCOMPARE(form.okClicks, 0);  // the default button is not reached
    // Enter must also leave the list's choice, the check box and the dialog as they were.
    QCOMPARE(form.list->currentIndex(), 0);
    QVERIFY(!form.check->isChecked());
    QVERIFY(form.dialog.isVisible());
}

// The rows show that a full box still takes typing that replaces a selection: "123456" all
// selected, then "78", leaves "78".
void TestDialogKit::keyFilterTyping_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // A box for up to 6 digits.
    QTest::newRow("digits pass") << "" << false << "123"
                                 << "123";
    QTest::newRow("other characters dropped") << "" << false << "1a 2-\u00e93"
                                              << "123";
    QTest::newRow("full box refuses") << "123456" << false << "7"
                                      << "123456";
    QTest::newRow("full box takes over a selection") << "123456" << true << "78"
                                                     << "78";
    QTest::newRow("stops at the limit") << "12345" << false << "678"
                                        << "123456";
}

void TestDialogKit::keyFilterTyping()
{
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QLineEdit box;
    DialogKit::SetKeyFilter(&box, DialogKit::IsDigit, 6);
    box.setText(start);
    box.end(false);
    if (selectAll)
        box.selectAll();
    // The key code is Key_unknown and only the text is carried, so the filter is shown to judge
    // the text, not the key.
    for (const QChar c : typed)  // as typed text, whatever the key
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(box.text(), result);
    // Backspace passes even in a full box, removing the last character of the result.
    QTest::keyClick(&box, Qt::Key_Backspace);  // always passes
    QCOMPARE(box.text(), result.left(result.size() - 1));
}

void TestDialogKit::keyFilterOtherInput()
{
    QLineEdit box;
    DialogKit::SetKeyFilter(&box, DialogKit::IsPrintableAscii, 7);

    QApplication::clipboard()->setText(QString::fromUtf8("ab\tc\u00e9d"));
    box.paste();
    QCOMPARE(box.text(), QString("abcd"));

    box.clear();
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("x\u4e2dy"));
    QApplication::sendEvent(&box, &composed);
    QCOMPARE(box.text(), QString("xy"));

    DialogKit::SetFilteredText(&box, QString::fromUtf8("A\u00ffBCDEFGHIJ"));
    QCOMPARE(box.text(), QString("ABCDEFG"));
}

void TestDialogKit::pasteIsFilteredBeforeTheCut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << "ctrl+v";
    QTest::newRow("Shift+Insert") << "shift+insert";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("drop") << "drop";
    QTest::newRow("input method") << "input method";
}

void TestDialogKit::pasteIsFilteredBeforeTheCut()
{
    QFETCH(QString, way);
    // Seven printable characters: the tab and the characters above 0x7E go first, then the
    // text is cut to the room left.
    const QString pasted = QString::fromUtf8("AB\tCD\u00e9EF\u4e2dGHIJ");
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    DialogKit::SetKeyFilter(box, DialogKit::IsPrintableAscii, 7);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    Drive::Arrive(box, way, pasted, QPoint(2, 2));
    // If the way of arriving failed and reported it, the comparison is skipped so the log shows
    // one failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->text(), QString("ABCDEFG"));
}

void TestDialogKit::selectAllOnFocus()
{
    QDialog dialog;
    auto *first = new QLineEdit("first");
    auto *box = new QLineEdit("1234");
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(first);
    layout->addWidget(box);
    DialogKit::SelectAllOnFocus(box);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // The click lands at the left edge, where it would only place the cursor, and the later focus
    // comes from code. QTRY_COMPARE retries, since the selection may follow the focus event.
    first->setFocus();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    QTRY_COMPARE(box->selectedText(), QString("1234"));
    box->deselect();
    first->setFocus();
    box->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(box->selectedText(), QString("1234"));
}

// Worked rows: with scale 10, a stored 37 shows position 3 and OK writes back 30. With offset 5, a
// stored 4 or 51 falls outside the 46 entries, shows position 0 and is written as 5. Two bits from
// bit 2 of 0x0C hold 3, past a three-entry list, so position 0 writes 0x00.
void TestDialogKit::listPositions_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("written");  // by OK on the position shown
    QTest::newRow("byte inside") << 0 << 8 << 0 << 1 << 3 << 2 << 2 << 2;
    QTest::newRow("byte past the list") << 0 << 8 << 0 << 1 << 3 << 3 << 0 << 0;
    QTest::newRow("byte 255") << 0 << 8 << 0 << 1 << 3 << 255 << 0 << 0;
    QTest::newRow("scaled, remainder dropped") << 0 << 8 << 0 << 10 << 26 << 37 << 3 << 30;
    QTest::newRow("scaled, 255") << 0 << 8 << 0 << 10 << 26 << 255 << 25 << 250;
    QTest::newRow("scaled, below one step") << 0 << 8 << 0 << 10 << 26 << 9 << 0 << 0;
    QTest::newRow("offset, below the first") << 0 << 8 << 5 << 1 << 46 << 4 << 0 << 5;
    QTest::newRow("offset, first") << 0 << 8 << 5 << 1 << 46 << 5 << 0 << 5;
    QTest::newRow("offset, last") << 0 << 8 << 5 << 1 << 46 << 50 << 45 << 50;
    QTest::newRow("offset, past the last") << 0 << 8 << 5 << 1 << 46 << 51 << 0 << 5;
    QTest::newRow("from 1, zero") << 0 << 8 << 1 << 1 << 255 << 0 << 0 << 1;
    QTest::newRow("from 1, 255") << 0 << 8 << 1 << 1 << 255 << 255 << 254 << 255;
    QTest::newRow("bit 3 set") << 3 << 1 << 0 << 1 << 2 << 0x08 << 1 << 0x08;
    QTest::newRow("bit 3 clear") << 3 << 1 << 0 << 1 << 2 << 0xF7 << 0 << 0xF7;
    QTest::newRow("two bits from 2") << 2 << 2 << 0 << 1 << 3 << 0x0C << 0 << 0x00;
}

void TestDialogKit::listPositions()
{
    QFETCH(int, shift);
    QFETCH(int, width);
    QFETCH(int, offset);
    QFETCH(int, scale);
    QFETCH(int, count);
    QFETCH(int, stored);
    QFETCH(int, position);
    QFETCH(int, written);
    // The fields in order are the address, shift, width, offset and scale.
    const ListField field{0x0222, shift, width, offset, scale};
    MemoryImage image;
    image.setByte(0x0222, uint8_t(stored));
    QComboBox list;
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << QString::number(i);
    DialogKit::FillList(&list, entries);

    // The list is saved unchanged after loading, so "written" is the result of a round trip.
    DialogKit::LoadList(&list, field, image);
    QCOMPARE(list.currentIndex(), position);
    DialogKit::SaveList(&list, field, image);
    QCOMPARE(int(image.byte(0x0222)), written);
}

void TestDialogKit::listSaveKeepsOtherBits()
{
    MemoryImage image;
    // 0xA5 with bit 1 set becomes 0xA7; clearing bit 7 then gives 0x27, and the other bits stay as
    // they were.
    image.setByte(0x0230, 0xA5);
    QComboBox list;
    DialogKit::FillList(&list, {"off", "on"});
    list.setCurrentIndex(1);
    DialogKit::SaveList(&list, {0x0230, 1, 1}, image);
    QCOMPARE(int(image.byte(0x0230)), 0xA7);

    QCheckBox box;
    box.setChecked(false);
    DialogKit::SaveCheck(&box, {0x0230, 7, 1}, image);
    QCOMPARE(int(image.byte(0x0230)), 0x27);
    // A whole byte ticked only by exactly 1, and written 0 or 1.
    image.setByte(0x0238, 2);
    DialogKit::LoadCheck(&box, {0x0238}, image);
    QVERIFY(!box.isChecked());
    image.setByte(0x0238, 1);
    DialogKit::LoadCheck(&box, {0x0238}, image);
    QVERIFY(box.isChecked());
    box.setChecked(false);
    DialogKit::SaveCheck(&box, {0x0238}, image);
    QCOMPARE(int(image.byte(0x0238)), 0);
}

// FillList leaves no entry chosen and raises no signal. SelectText matches case-sensitively, so
// "B" finds nothing. When no entry matches, its last argument is the index chosen: -1 for "B", 0
// for "c".
void TestDialogKit::fillListLeavesNoSelectionAndNoEvent()
{
    QComboBox list;
    int events = 0;
    connect(&list, &QComboBox::currentIndexChanged, this, [&] { ++events; });
    DialogKit::FillList(&list, {"a", "b"});
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(events, 0);
    DialogKit::SelectText(&list, "b", -1);
    QCOMPARE(list.currentIndex(), 1);
    QCOMPARE(events, 1);  // selecting from code is a click
    DialogKit::SelectText(&list, "B", -1);
    QCOMPARE(list.currentIndex(), -1);
    DialogKit::SelectText(&list, "c", 0);
    QCOMPARE(list.currentIndex(), 0);
}

namespace {
// Counts Form_Unload calls, so the tests can show that it runs exactly once or not at all.
struct CountingDialog : DialogKit::Dialog {
    int unloads = 0;
    void Form_Unload() override { ++unloads; }
};
}  // namespace

void TestDialogKit::unloadRunsOnceOnEveryWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("accept") << "accept";
    QTest::newRow("reject") << "reject";
    QTest::newRow("Esc to the cancel button") << "Esc";
    QTest::newRow("close box") << "close";
}

void TestDialogKit::unloadRunsOnceOnEveryWayOut()
{
    QFETCH(QString, way);
    CountingDialog dialog;
    auto *cancel = new QPushButton("Cancel", &dialog);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    DialogKit::SetCancelButton(&dialog, cancel);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (way == "accept")
        dialog.accept();
    else if (way == "reject")
        dialog.reject();
    else if (way == "Esc")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    dialog.reject();  // a second close after the first does not unload again
    QCOMPARE(dialog.unloads, 1);
}

namespace {
// A control with an Esc of its own, as a grid's cell editor has.
struct EscTaker : QLineEdit {
    // Counts the Esc keys this box takes; accepting them keeps them from the dialog.
    int escs = 0;
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            ++escs;
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};
}  // namespace

// Esc that no control takes does nothing in a dialog without a cancel button and presses the
// button of one that has it; a control that takes Esc keeps it from both.
void TestDialogKit::leaveRuleComesBeforeTheNextControl_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("lands");  // "enabled": the control the rule enabled
    QTest::newRow("Tab") << "Tab"
                         << "enabled";
    QTest::newRow("Enter moving on as Tab") << "Enter"
                                            << "enabled";
    QTest::newRow("a click on the last box") << "click"
                                             << "last";
    QTest::newRow("the program naming the last box") << "named"
                                                     << "last";
}

// A box's leave rule that enables the control after it: Tab and Enter go on to that control, as
// the rule left the dialog; a move to a control named stays there. The rule runs once.
void TestDialogKit::leaveRuleComesBeforeTheNextControl()
{
    QFETCH(QString, way);
    QFETCH(QString, lands);
    Form f;
    auto *enabled = new QLineEdit;
    f.dialog.layout()->addWidget(enabled);
    // The tab order puts the disabled box right after the edited one. Landing on it by Tab or
    // Enter shows the rule ran and enabled it before the next control was chosen.
    QWidget::setTabOrder(f.box, enabled);
    QWidget::setTabOrder(enabled, f.check);
    enabled->setEnabled(false);
    int runs = 0;
    DialogKit::ValidateOnLeave(f.box, &f.dialog, [&] {
        ++runs;
        enabled->setEnabled(true);
    });
    DialogKit::EnterMovesFocus(f.box);
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    f.box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.box, "7");
    if (way == "Tab")
        QTest::keyClick(f.box, Qt::Key_Tab);
    else if (way == "Enter")
        QTest::keyClick(f.box, Qt::Key_Return);
    else if (way == "click")
        QTest::mouseClick(f.last, Qt::LeftButton);
    else
        f.last->setFocus(Qt::TabFocusReason);
    QCOMPARE(runs, 1);
    QCOMPARE(QApplication::focusWidget(),
             lands == "enabled" ? static_cast<QWidget *>(enabled) : f.last);
    // The box's rule does not run again as the focus goes on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(runs, 1);
}

// Before a cancel button is set, Esc from a box, from the button or from the dialog itself leaves
// the dialog open, the typed text kept and nothing unloaded. After it is set, a control that takes
// Esc keeps it, while Esc from the plain box clicks Cancel once and unloads once.
void TestDialogKit::escClosesOnlyByACancelButton()
{
    CountingDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = new QLineEdit;
    auto *taker = new EscTaker;
    auto *cancel = new QPushButton("Cancel");
    for (QWidget *w : std::initializer_list<QWidget *>{box, taker, cancel})
        layout->addWidget(w);
    int cancelClicks = 0;
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        ++cancelClicks;
        dialog.reject();
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QTest::keyClicks(box, "12");
    for (QWidget *from : std::initializer_list<QWidget *>{box, cancel, &dialog}) {
        QTest::keyClick(from, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }
    QCOMPARE(box->text(), QString("12"));
    QCOMPARE(dialog.unloads, 0);

    DialogKit::SetCancelButton(&dialog, cancel);
    QTest::keyClick(taker, Qt::Key_Escape);
    QCOMPARE(taker->escs, 1);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(cancelClicks, 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.unloads, 1);
}

namespace {
// A box whose finished edit the dialog validates, as the tone boxes do; the dialog notes when its
// own destructor has run, and the slot whether it ran after that.
struct ValidatingDialog : DialogKit::Dialog {
    // These point to the test's own flags, which outlive the deleted dialog.
    bool *destroyed;
    bool *calledAfterDestruction;
    int validations = 0;
    QLineEdit *box = new QLineEdit;
    QLineEdit *other = new QLineEdit;

    ValidatingDialog(bool *destroyedFlag, bool *lateCall)
        : destroyed(destroyedFlag), calledAfterDestruction(lateCall)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(other);
        // The derived destructor sets *destroyed before the base destructors delete the child
        // boxes. So any editingFinished raised while the boxes go sets the late-call flag.
        connect(box, &QLineEdit::editingFinished, this, [this] {
            if (*destroyed)
                *calledAfterDestruction = true;
            ++validations;
        });
    }
    ~ValidatingDialog() override { *destroyed = true; }
};
}  // namespace

void TestDialogKit::destroyedWhileShownCallsNoSlot()
{
    bool destroyed = false;
    bool lateCall = false;
    auto *dialog = new ValidatingDialog(&destroyed, &lateCall);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // While the dialog lives, the focus leaving an edited box validates it.
    dialog->box->setFocus();
    QTest::keyClick(dialog->box, Qt::Key_5);
    dialog->other->setFocus();
    QCOMPARE(dialog->validations, 1);
    // Destroyed while shown with an edited box focused: the window hides as it goes.
    dialog->box->setFocus();
    QTest::keyClick(dialog->box, Qt::Key_6);
    QVERIFY(dialog->box->hasFocus());
    delete dialog;
    QVERIFY(destroyed);
    QVERIFY(!lateCall);
}

// Widgets, focus and the clipboard need a QApplication, which this macro makes.
QTEST_MAIN(TestDialogKit)
#include "tst_dialog_kit.moc"
