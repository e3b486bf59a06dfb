// The five-tone dialog on real widgets: what it loads, the list maps, the information-code groups
// written while editing, the own-ID rule, the tone table, and the commit on OK and revert on every
// other way out.
#include "FiveToneFixture.h"
#include "FiveToneRecords.h"
#include "InfoCodeGroup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {

// Address of byte `offset` inside info-code group `g`, counted from zero, with groups 32 bytes
// apart. The screen counts groups from one, so the group shown when Combo1(10) is at index 2 is
// addressed as Group(2, …). Example: Group(2, 0x01) lies 65 bytes past ImageMap::InfoCodeGroup.
constexpr int Group(int g, int offset)
{
    return ImageMap::InfoCodeGroup + 32 * g + offset;
}

// Every byte the dialog's OK may write.
QSet<int> WrittenByOk()
{
    // An address outside this set that differs after OK fails okWritesOnlyItsFieldsAndCommits. Any
    // address inside it may change, but does not have to.
    QSet<int> bytes;
    // 0x0323, 0x032A and 0x0331 sit inside this run but are left out, so OK must leave those three
    // bytes as they were.
    for (int a = 0x0321; a <= 0x0334; ++a) {
        if (a != 0x0323 && a != 0x032A && a != 0x0331)
            bytes << a;
    }
    // Each address is added together with its twin 0x10 higher, covering 0x0361–0x036F and
    // 0x0371–0x037F. settingLists_data places the BOT lists in the first run and the EOT lists in
    // the second.
    for (int a = 0x0361; a <= 0x036F; ++a)
        bytes << a << a + 0x10;
    for (int a = 0x0390; a <= 0x039C; ++a)
        bytes << a;
    // For each of the 8 groups, offsets 0x00–0x0E and 0x10–0x16 are allowed. Offset 0x0F and
    // offsets 0x17–0x1F must stay untouched.
    for (int g = 0; g < 8; ++g) {
        for (int o = 0x00; o <= 0x0E; ++o)
            bytes << Group(g, o);
        for (int o = 0x10; o <= 0x16; ++o)
            bytes << Group(g, o);
    }
    // 100 records of 32 bytes each, starting at 0x0D00. Offsets 0x01–0x1E of each record may
    // change, while offset 0x00 and offset 0x1F may not.
    for (int i = 0; i < 100; ++i) {
        for (int o = 0x01; o <= 0x1E; ++o)
            bytes << 0x0D00 + 32 * i + o;
    }
    return bytes;
}

// Bytes put at an address.
using Patch = QList<std::pair<int, QByteArray>>;

// A string literal's bytes, 0x00 included.
template <int N>
QByteArray B(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 drops only that terminator and keeps any
    // 0x00 written inside the literal. Example: B("AB\0CDEF") has size 7.
    return QByteArray(text, N - 1);
}

// Takes a zero-based call entry. The tests pair entry e with grid row e + 1, for example
// CallName(4) with row "5" and CallName(7) with row 8.
int CallName(int entry)
{
    return FiveTone::CallEntryAddress(entry) + FiveToneCallField::Name;
}

}  // namespace

// Registers Patch with the meta-type system so that addColumn<Patch> and QFETCH can carry it
// through the data tables.
Q_DECLARE_METATYPE(Patch)

class TstFiveToneDialog : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each private slot as a test function. A slot ending in _data fills the table
    // that its namesake reads row by row with QFETCH.
    void defaultImageLoads();
    void settingLists_data();
    void settingLists();
    void okWritesOnlyItsFieldsAndCommits();
    void okRefusesShortOwnId();
    void okCommitsTheOpenEdit();
    void cancelAndCloseRevert();
    void showIsModal();
    void functionOptionRule_data();
    void functionOptionRule();
    void groupFieldsWrittenAtOnce();
    void groupSwitchStoresTheGroupOnScreen();
    void storedGroupOddities();
    void okStoresWhatTheFieldsShow_data();
    void okStoresWhatTheFieldsShow();
    void hiddenCallNameNeverComesBack();
    void ownIdRule();
    void ownIdRuleWhateverBringsTheFocus_data();
    void ownIdRuleWhateverBringsTheFocus();
    void toneTableFollowsStandardLists();
    void toneTableOnPickingTheShownStandardAgain();
    void enterMovesFocus();
};

void TstFiveToneDialog::defaultImageLoads()
{
    FiveToneFixture f;
    // Starts the grid position far from the origin, so the comparisons below prove that opening
    // the dialog resets it to row 1, column 1.
    f.program.CurrentGridRow = 9;
    f.program.CurrentGridCol = 4;
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    QCOMPARE(f.program.CurrentGridRow, 1);
    QCOMPARE(f.program.CurrentGridCol, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("5 Tone"));
    QCOMPARE(w.TxtID()->text(), QStringLiteral("12345"));
    QCOMPARE(w.Combo1(2)->currentText(), QStringLiteral("70"));
    QCOMPARE(w.Combo1(8)->currentText(), QStringLiteral("F"));
    QCOMPARE(w.Combo1(15)->currentText(), QStringLiteral("70"));
    // In the default image only row 1 holds a call code.
    QCOMPARE(f.cell(1, frm5Tone::ColCode), QStringLiteral("12345"));
    QCOMPARE(f.cell(1, frm5Tone::ColStandard), QStringLiteral("ZVEI1"));
    QCOMPARE(f.cell(1, frm5Tone::ColLength), QStringLiteral("70"));
    // Empty rows still show ZVEI1 and 70 in the standard and length columns, not blanks.
    for (int row = 2; row <= 100; ++row) {
        QCOMPARE(f.cell(row, frm5Tone::ColKind), QString());
        QCOMPARE(f.cell(row, frm5Tone::ColCode), QString());
        QCOMPARE(f.cell(row, frm5Tone::ColStandard), QStringLiteral("ZVEI1"));
        QCOMPARE(f.cell(row, frm5Tone::ColLength), QStringLiteral("70"));
    }
    // Row 100 shows number 99, so the number column trails the grid row by one.
    QCOMPARE(f.cell(100, frm5Tone::ColNumber), QStringLiteral("99"));
    // Row 0 is the header row, so data rows start at 1.
    QCOMPARE(f.cell(0, frm5Tone::ColLength), QStringLiteral("Time of Encode Tone(ms)"));

    // Group 1 on screen.
    QCOMPARE(w.Combo1(10)->currentText(), QStringLiteral("1"));
    QCOMPARE(w.Combo1(11)->currentText(), QStringLiteral("Squelch Off"));
    QCOMPARE(w.Combo1(12)->currentText(), QStringLiteral("None"));
    // Three response entries, which is the count functionOptionRule_data gives for Squelch Off.
    QCOMPARE(w.Combo1(12)->count(), 3);
    QVERIFY(w.Text4()->text().isEmpty());
    QVERIFY(w.Text3()->text().isEmpty());
    // The name box is disabled because Squelch Off does not use a name.
    QVERIFY(!w.Text3()->isEnabled());
    QVERIFY(!w.Txt5Tone()->isVisible());
    // The grid's current cell must be (1,1), not only the program's stored position.
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.grid()->col(), 1);
    // Opening changed nothing but what the function-option rule writes back unchanged.
    COMPARE_IMAGE(f.image(), f.program.image.ImageSnapshot);
}

// Each row stores one byte, opens the dialog, checks what the matching control shows, then presses
// OK and reads the byte back. Out-of-range values show as no selection or as a fallback entry and
// are saved as that entry's value. Example: tone length 11 shows "30" and is saved as 3.
void TstFiveToneDialog::settingLists_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    // list picks Combo1(list) by index; -1 stands for Check1.
    QTest::addColumn<int>("list");       // Combo1(list); -1 the side-tone box
    QTest::addColumn<QString>("shown");  // "" no selection; "checked" / "unchecked" for the box
    QTest::addColumn<int>("saved");
    // A stored response of 3 has no entry of its own, so "None" shows and OK stores 0.
    QTest::newRow("response 3") << 0x0321 << 3 << 1 << "None" << 0;
    QTest::newRow("response 2") << 0x0321 << 2 << 1 << "Beep Tone & Respond" << 2;
    QTest::newRow("standard 13") << 0x0322 << 13 << 0 << "CCITT" << 13;
    QTest::newRow("standard 14") << 0x0322 << 14 << 0 << "ZVEI1" << 0;
    QTest::newRow("tone length 10") << 0x0324 << 10 << 2 << "100" << 10;
    QTest::newRow("tone length 11") << 0x0324 << 11 << 2 << "30" << 3;
    QTest::newRow("pretime 0") << 0x032B << 0 << 3 << "10" << 1;
    QTest::newRow("pretime 250") << 0x032B << 250 << 3 << "2500" << 250;
    QTest::newRow("pretime 255") << 0x032B << 255 << 3 << "2550" << 255;
    QTest::newRow("time-lapse 7") << 0x032C << 7 << 5 << "70" << 7;
    QTest::newRow("pause 0") << 0x032D << 0 << 6 << "Off" << 0;
    QTest::newRow("pause 5") << 0x032D << 5 << 6 << "5" << 5;
    QTest::newRow("pause 75") << 0x032D << 75 << 6 << "75" << 75;
    // 3 and 76 fall between or beyond the list's values: nothing is selected and OK stores 0.
    QTest::newRow("pause 3") << 0x032D << 3 << 6 << "" << 0;
    QTest::newRow("pause 76") << 0x032D << 76 << 6 << "" << 0;
    QTest::newRow("auto reset 250") << 0x032E << 250 << 4 << "25.0" << 250;
    QTest::newRow("auto reset 251") << 0x032E << 251 << 4 << "0.0" << 0;
    QTest::newRow("first delay 20") << 0x032F << 20 << 7 << "200" << 20;
    // Any nonzero side-tone byte ticks the box, and OK stores it back as 1.
    QTest::newRow("side tone 2") << 0x0330 << 2 << -1 << "checked" << 1;
    QTest::newRow("side tone 0") << 0x0330 << 0 << -1 << "unchecked" << 0;
    QTest::newRow("stop code 13") << 0x0332 << 13 << 8 << "D" << 13;
    QTest::newRow("stop code 14") << 0x0332 << 14 << 8 << "Off" << 0;
    QTest::newRow("stop time 255") << 0x0333 << 255 << 9 << "2550" << 255;
    QTest::newRow("decode time 200") << 0x0334 << 200 << 13 << "2000" << 200;
    QTest::newRow("decode time 201") << 0x0334 << 201 << 13 << "0" << 0;
    QTest::newRow("BOT standard 6") << 0x0361 << 6 << 14 << "CCIR1" << 6;
    QTest::newRow("BOT length 10") << 0x0363 << 10 << 15 << "100" << 10;
    QTest::newRow("EOT standard 200") << 0x0371 << 200 << 16 << "ZVEI1" << 0;
    QTest::newRow("EOT length 2") << 0x0373 << 2 << 17 << "30" << 3;
}

void TstFiveToneDialog::settingLists()
{
    QFETCH(int, address);
    QFETCH(int, stored);
    QFETCH(int, list);
    QFETCH(QString, shown);
    QFETCH(int, saved);
    FiveToneFixture f;
    // The byte is committed before opening, so it is part of the snapshot the dialog starts from.
    f.image().setByte(address, uint8_t(stored));
    f.commit();
    QVERIFY(f.open());
    if (list < 0) {
        // Side-tone row: compare the box's state instead of a list text.
        QCOMPARE(f.w->Check1()->isChecked(), shown == QLatin1String("checked"));
    } else if (shown.isEmpty()) {
        // An empty expected text means the list must have no current entry.
        QCOMPARE(f.w->Combo1(list)->currentIndex(), -1);
    } else {
        QCOMPARE(f.w->Combo1(list)->currentText(), shown);
    }
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    QVERIFY(!f.w->isVisible());
    // The saved value is read after OK has closed the dialog.
    QCOMPARE(int(f.image().byte(address)), saved);
}

void TstFiveToneDialog::okWritesOnlyItsFieldsAndCommits()
{
    FiveToneFixture f;
    // Filling the image and committing it gives a baseline in which any stray write by OK shows up
    // as a changed byte.
    PatternFill(f.image());
    f.commit();
    const MemoryImage before = f.image();
    QVERIFY(f.open());
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    QVERIFY(!f.w->isVisible());

    const QSet<int> written = WrittenByOk();
    // Scans the whole image, not just nearby addresses, for bytes that changed outside the allowed
    // set.
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if (!written.contains(a) && f.image().byte(a) != before.byte(a))
            QFAIL(qPrintable(QStringLiteral("0x%1 changed").arg(a, 4, 16, QLatin1Char('0'))));
    }
    // 0x039C is in the allowed set, but its upper four bits must survive, so OK may change only
    // the low nibble of that byte.
    QCOMPARE(f.image().byte(0x039C) & 0xF0, before.byte(0x039C) & 0xF0);
    // A snapshot equal to the image proves that OK committed what it wrote.
    COMPARE_IMAGE(f.program.image.ImageSnapshot, f.image());
    // The only operation OK calls is SelectChannelNode.
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});

    // The default image shows exactly what it holds: OK without an edit stores it unchanged.
    FiveToneFixture d;
    // A fresh fixture holds the default image, which OK must store back byte for byte.
    const MemoryImage defaults = d.image();
    QVERIFY(d.open());
    QTest::mouseClick(d.w->CmdOK(), Qt::LeftButton);
    COMPARE_IMAGE(d.image(), defaults);
}

void TstFiveToneDialog::okRefusesShortOwnId()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    const MemoryImage before = f.image();
    // Four digits together with a changed stop-time list, so a refused OK is shown to drop that
    // other change as well.
    f.w->TxtID()->setText(QStringLiteral("1234"));
    f.w->Combo1(9)->setCurrentIndex(3);
    // The message text is matched exactly as the dialog spells it.
    f.prompter.Expect(QStringLiteral("ID Length shonld be 5"), QStringLiteral("Caution"), QMessageBox::Ok);
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    // A refused OK leaves the dialog open, writes nothing, commits nothing and calls no operation.
    QVERIFY(f.w->isVisible());
    COMPARE_IMAGE(f.image(), before);
    COMPARE_IMAGE(f.program.image.ImageSnapshot, before);
    QVERIFY(f.ops.calls.isEmpty());

    // With five digits it saves, commits and closes; reopened, the saved values show.
    f.w->TxtID()->setText(QStringLiteral("54321"));
    f.w->Combo1(10)->setCurrentIndex(2);
    f.w->Text4()->setText(QStringLiteral("77"));
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    QVERIFY(!f.w->isVisible());
    // One digit per byte in screen order: "54321" becomes 05 04 03 02 01 at 0x0325.
    QCOMPARE(f.image().slice(0x0325, 5), QByteArray::fromHex("0504030201"));
    // Combo1(9) at index 3 is stored as 3 at 0x0333, the stop-time byte per settingLists_data.
    QCOMPARE(int(f.image().byte(0x0333)), 3);
    // Offset 0x02 of a group holds its digit count, so "77" in group 3 stores 2 there.
    QCOMPARE(int(f.image().byte(Group(2, 0x02))), 2);
    COMPARE_IMAGE(f.program.image.ImageSnapshot, f.image());
    QVERIFY(f.open());
    QCOMPARE(f.w->TxtID()->text(), QStringLiteral("54321"));
    // After reopening, group 3 has to be selected again before Text4 shows its code.
    f.w->Combo1(10)->setCurrentIndex(2);
    QCOMPARE(f.w->Text4()->text(), QStringLiteral("77"));
}

// OK reached while a cell editor keeps the focus (a click of the button that takes no focus, as a
// shortcut gives it) still stores what the editor shows.
void TstFiveToneDialog::okCommitsTheOpenEdit()
{
    FiveToneFixture f;
    f.commit();
    QVERIFY(f.open());
    // Row 8 is call entry 7, which starts empty in the committed default image.
    f.focusCell(8, frm5Tone::ColCode);
    // The typing has no Enter, so the cell editor stays open with "123" in it.
    FiveToneFixture::type(QStringLiteral("123"));
    QWidget *editor = f.grid()->shownEditor();
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor);
    // A programmatic click() does not move the focus, so the editor still holds it when OK runs.
    f.w->CmdOK()->click();
    QVERIFY(!f.w->isVisible());
    // A clear bit for entry 7 means the open edit counted as a code, so the entry is no longer
    // marked empty.
    QVERIFY(!f.image().mapBit(ImageMap::FiveToneEmptyMap, 7));
    COMPARE_IMAGE(f.program.image.ImageSnapshot, f.image());

    QVERIFY(f.open());
    // The code survived the commit and shows again after reopening.
    QCOMPARE(f.cell(8, frm5Tone::ColCode), QStringLiteral("123"));
}

void TstFiveToneDialog::cancelAndCloseRevert()
{
    // The same check runs for the Cancel button and for the window's close box.
    for (const WayOut way : {WayOut::Cancel, WayOut::CloseBox}) {
        FiveToneFixture f;
        // The committed state is taken before the extra byte below is written, so only a return to
        // the commit point passes.
        const MemoryImage committed = f.image();
        f.image().setByte(0x2000, 0x77);  // another dialog's write since the last commit point
        QVERIFY(f.open());
        FiveToneFixture::retype(f.w->Text4(), QStringLiteral("12"));
        QCOMPARE(int(f.image().byte(Group(0, 0x02))), 2);  // written at once
        // The image is expected back at `committed`, which drops both the group edit written at
        // once and the byte at 0x2000.
        LEAVE_WRITING_NOTHING(way, f.w.get(), f.w->CmdCannel(), f.image(), committed);
        COMPARE_IMAGE(f.program.image.ImageSnapshot, committed);
        // Opening calls SelectChannelNode; leaving by Cancel or the close box adds no call.
        QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
    }
}

void TstFiveToneDialog::showIsModal()
{
    FiveToneFixture f;
    bool wasFiveTone = false;
    // RunModal runs the first lambda and gives the second whatever dialog comes up while the first
    // is blocked inside Show.
    QVERIFY(RunModal([&] { frm5Tone::Show(f.program, f.ops, f.state); },
                     [&](QDialog *dialog) {
                         auto *w = qobject_cast<frm5Tone *>(dialog);
                         wasFiveTone = w != nullptr;
                         // A dialog of another type is rejected so the modal loop still ends and
                         // the test can fail instead of hanging.
                         if (w)
                             QTest::mouseClick(w->CmdCannel(), Qt::LeftButton);
                         else
                             dialog->reject();
                     }));
    QVERIFY(wasFiveTone);
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

// One row per function option in list order. Each row gives the response-list size, the selection
// after the switch, which boxes are enabled, and whether the typed name stays on screen.
void TstFiveToneDialog::functionOptionRule_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("responseEnabled");
    QTest::addColumn<bool>("nameEnabled");
    QTest::addColumn<bool>("nameKept");
    QTest::newRow("Squelch Off") << 0 << 3 << "None" << true << false << false;
    QTest::newRow("Call ALL") << 1 << 2 << "None" << true << true << true;
    QTest::newRow("Emergency Alarm") << 2 << 2 << "None" << false << true << true;
    QTest::newRow("Remotely Kill") << 3 << 3 << "Beep Tone & Respond" << false << true << true;
    QTest::newRow("Remotely Stun") << 4 << 3 << "Beep Tone & Respond" << false << true << true;
    QTest::newRow("Remotely Wake Up") << 5 << 3 << "Beep Tone & Respond" << false << true << true;
    QTest::newRow("Group Call") << 6 << 2 << "None" << false << false << false;
}

void TstFiveToneDialog::functionOptionRule()
{
    QFETCH(int, option);
    QFETCH(int, entries);
    QFETCH(QString, selected);
    QFETCH(bool, responseEnabled);
    QFETCH(bool, nameEnabled);
    QFETCH(bool, nameKept);
    FiveToneFixture f;
    // Group 3 starts on another option, with a name.
    f.image().setByte(Group(2, 0x00), uint8_t((option + 1) % 7));
    InfoCodeGroup::WriteName(f.image(), 2, QStringLiteral("NAME"));
    f.commit();
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    // Index 2 puts group 3 on screen; its stored name must show before the option changes.
    w.Combo1(10)->setCurrentIndex(2);
    QCOMPARE(w.Text3()->text(), QStringLiteral("NAME"));
    w.Combo1(11)->setCurrentIndex(option);
    QCOMPARE(w.Combo1(12)->count(), entries);
    QCOMPARE(w.Combo1(12)->currentText(), selected);
    QCOMPARE(w.Combo1(12)->isEnabled(), responseEnabled);
    QCOMPARE(w.Text3()->isEnabled(), nameEnabled);
    QCOMPARE(w.Text3()->text(), nameKept ? QStringLiteral("NAME") : QString());
    // The option byte is written the moment the list changes.
    QCOMPARE(int(f.image().byte(Group(2, 0x00))), option);  // at once
    // The name on disk is untouched until SaveInfoData runs, even when the screen has cleared it.
    QCOMPARE(InfoCodeGroup::ReadName(f.image(), 2), QStringLiteral("NAME"));  // the name waits
    w.SaveInfoData();
    QCOMPARE(InfoCodeGroup::ReadName(f.image(), 2), nameKept ? QStringLiteral("NAME") : QString());
    // The response byte holds 0 for "None" and 2 for "Beep Tone & Respond".
    QCOMPARE(int(f.image().byte(Group(2, 0x01))), selected == QLatin1String("None") ? 0 : 2);
}

void TstFiveToneDialog::groupFieldsWrittenAtOnce()
{
    FiveToneFixture f;
    PatternFill(f.image());
    f.image().setByte(Group(0, 0x00), 1);  // Call ALL: the name box is open
    f.commit();
    QVERIFY(f.open());
    const MemoryImage before = f.image();
    FiveToneFixture::focus(f.w->Text4());
    f.w->Text4()->selectAll();
    // Lower-case hex is raised to upper case and the non-hex "g" is refused, leaving "1A2".
    FiveToneFixture::type(QStringLiteral("1a2g"));
    QCOMPARE(f.w->Text4()->text(), QStringLiteral("1A2"));
    FiveToneFixture::press(Qt::Key_Tab);
    // Tab stores the code: a count of 3 at offset 0x02, then one digit per byte (01 0A 02),
    // zero-filled across all twelve digit bytes.
    QCOMPARE(f.image().slice(Group(0, 0x02), 13), QByteArray::fromHex("03010A02000000000000000000"));
    FiveToneFixture::retype(f.w->Text3(), QStringLiteral("AB"));
    // The name is space-padded to seven bytes.
    QCOMPARE(f.image().slice(Group(0, 0x10), 7), QByteArray("AB     "));
    // Nothing outside group 1's fields (a list taking the focus stores the whole group).
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        // The same two runs per group that WrittenByOk allows, here for group 1 alone.
        const bool field = (a >= Group(0, 0x00) && a <= Group(0, 0x0E))
            || (a >= Group(0, 0x10) && a <= Group(0, 0x16));
        if (!field && f.image().byte(a) != before.byte(a))
            QFAIL(qPrintable(QStringLiteral("0x%1 changed").arg(a, 4, 16, QLatin1Char('0'))));
    }
}

void TstFiveToneDialog::groupSwitchStoresTheGroupOnScreen()
{
    FiveToneFixture f;
    // Group 2 starts with response 1, which must show as "Beep Tone" once group 2 is on screen.
    f.image().setByte(Group(1, 0x01), 1);
    f.commit();
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    FiveToneFixture::focus(w.Combo1(12));
    w.Combo1(12)->setCurrentIndex(2);  // "Beep Tone & Respond", no write of its own
    QCOMPARE(int(f.image().byte(Group(0, 0x01))), 0);
    FiveToneFixture::focus(w.Combo1(10));  // the selector's focus stores group 1
    QCOMPARE(int(f.image().byte(Group(0, 0x01))), 2);
    w.Combo1(10)->setCurrentIndex(1);
    // CurrentInfoGroup counts from zero, so 1 is the second group.
    QCOMPARE(w.CurrentInfoGroup(), 1);
    QCOMPARE(w.Combo1(12)->currentText(), QStringLiteral("Beep Tone"));

    // Remotely Stun for group 3: the option at once, the response with the next group save.
    w.Combo1(10)->setCurrentIndex(2);
    FiveToneFixture::focus(w.Combo1(11));
    w.Combo1(11)->setCurrentIndex(4);
    // Raw addresses: choosing Remotely Stun writes the option byte at once, while the response
    // byte stays 0.
    QCOMPARE(int(f.image().byte(0x0540)), 4);
    QCOMPARE(int(f.image().byte(0x0541)), 0);
    FiveToneFixture::focus(w.Combo1(13));
    // Moving the focus to another list stores the group; Remotely Stun has selected "Beep Tone &
    // Respond", which is stored as 2.
    QCOMPARE(int(f.image().byte(0x0541)), 2);
}

void TstFiveToneDialog::storedGroupOddities()
{
    FiveToneFixture f;
    f.image().setByte(Group(0, 0x00), 9);                 // no such option
    f.image().setByte(Group(1, 0x00), 1);                 // Call ALL ...
    f.image().setByte(Group(1, 0x01), 2);                 // ... offers no "Beep Tone & Respond"
    f.image().setSlice(Group(2, 0x10), QByteArray("AB CD  "));
    f.image().setByte(Group(2, 0x00), 1);
    f.image().setSlice(Group(3, 0x10), QByteArray("AB\0\0\0\0\0", 7));
    f.image().setByte(Group(4, 0x00), 6);                 // Group Call, with a name
    f.image().setSlice(Group(4, 0x10), QByteArray("TEAM   "));
    f.image().setByte(Group(5, 0x02), 14);                // ID longer than its digits
    f.image().setByte(Group(5, 0x03), 0x1F);              // and a digit above 15
    f.commit();
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    // An option byte with no list entry shows Squelch Off and is rewritten as 0 while the dialog
    // opens.
    QCOMPARE(w.Combo1(11)->currentText(), QStringLiteral("Squelch Off"));
    QCOMPARE(int(f.image().byte(Group(0, 0x00))), 0);
    w.Combo1(10)->setCurrentIndex(1);
    // Response 2 is not offered under Call ALL, so "None" shows.
    QCOMPARE(w.Combo1(12)->currentText(), QStringLiteral("None"));
    w.Combo1(10)->setCurrentIndex(2);
    // Spaces inside and after the stored name are dropped on screen.
    QCOMPARE(w.Text3()->text(), QStringLiteral("ABCD"));
    w.Combo1(10)->setCurrentIndex(3);
    // A name with 0x00 after its first bytes shows as empty.
    QCOMPARE(w.Text3()->text(), QString());
    w.Combo1(10)->setCurrentIndex(4);
    QCOMPARE(w.Text3()->text(), QStringLiteral("TEAM"));
    // Under Group Call the name box is disabled but still shows the stored name, and SaveInfoData
    // writes it back unchanged.
    QVERIFY(!w.Text3()->isEnabled());
    w.SaveInfoData();
    QCOMPARE(f.image().slice(Group(4, 0x10), 7), QByteArray("TEAM   "));
    w.Combo1(10)->setCurrentIndex(5);
    // The count of 14 is cut to twelve shown digits, and the byte 0x1F shows as the two characters
    // "1F".
    QCOMPARE(w.Text4()->text(), QStringLiteral("1F0000000000"));
    w.SaveInfoData();
    // Stored as shown, not edited too: twelve digits, the byte above 15 gone.
    QCOMPARE(int(f.image().byte(Group(5, 0x02))), 12);
    // Each character saved as one digit: "1F0000000000" gives 01 0F followed by ten zeros.
    QCOMPARE(f.image().slice(Group(5, 0x03), 12), QByteArray::fromHex("010F00000000000000000000"));
    w.Text4()->clear();
    QTest::keyClicks(w.Text4(), "1f");
    w.SaveInfoData();
    // Typing "1f" stores a count of 2 and digits 01 0F.
    QCOMPARE(int(f.image().byte(Group(5, 0x02))), 2);
    QCOMPARE(f.image().slice(Group(5, 0x03), 2), QByteArray::fromHex("010F"));
    QCOMPARE(int(f.image().byte(Group(5, 0x0F))), 0);
}

void TstFiveToneDialog::okStoresWhatTheFieldsShow_data()
{
    QTest::addColumn<Patch>("stored");
    QTest::addColumn<QString>("field");  // "TxtID", "Text5", "Text3", or the grid row of a name
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Patch>("saved");

    // Addresses of the count and code fields inside the BOT record.
    const int count = ImageMap::FiveToneBotRecord + FiveTonePttIdField::Count;
    const int code = ImageMap::FiveToneBotRecord + FiveTonePttIdField::Code;
    const QByteArray digits = QByteArray::fromHex("0123456789ABCDEF01234567");
    // A count of 0x1E is more than the 24 digits the field holds, so all 24 show and OK stores a
    // count of 0x18.
    QTest::newRow("BOT count above the field")
        << Patch{{count, B("\x1E")}, {code, digits}} << "Text5"
        << "0123456789ABCDEF01234567" << Patch{{count, B("\x18")}, {code, digits}};
    // Digits beyond the count are not shown, and OK rewrites them: 12 3A BC with a count of 3 is
    // saved as 12 3E 00.
    QTest::newRow("BOT digits behind the count")
        << Patch{{count, B("\x03")}, {code, QByteArray::fromHex("123ABC")}} << "Text5"
        << "123" << Patch{{count, B("\x03")}, {code, QByteArray::fromHex("123E00")}};
    // Here one byte above 9 makes the box show 12345, which OK stores as 01 02 03 04 05.
    QTest::newRow("own ID byte above 9")
        << Patch{{ImageMap::FiveToneOwnId, QByteArray::fromHex("0C03040506")}} << "TxtID"
        << "12345" << Patch{{ImageMap::FiveToneOwnId, QByteArray::fromHex("0102030405")}};
    // A call name holding 0x00 shows as empty in grid row 1 and is saved as seven zero bytes.
    QTest::newRow("call name with a 0x00 inside") << Patch{{CallName(0), B("AB\0CDEF")}} << "1"
                                                  << "" << Patch{{CallName(0), QByteArray(7, 0)}};
    const QByteArray oneByte = QByteArray::fromHex("41C47F42E9FF20");
    // Bytes of one-byte characters are shown as Latin-1 and saved back unchanged.
    QTest::newRow("call name of one-byte characters")
        << Patch{{CallName(0), oneByte}} << "1" << QString::fromLatin1(oneByte)
        << Patch{{CallName(0), oneByte}};
    // Entry 4 is empty in the default image, so its name is hidden in row 5 and OK stores zeros
    // over it.
    QTest::newRow("hidden name of an empty entry") << Patch{{CallName(4), B("SECRET ")}} << "5"
                                                   << "" << Patch{{CallName(4), QByteArray(7, 0)}};
    // Call ALL keeps the name box in use.
    QTest::newRow("group name with a 0x00 inside")
        << Patch{{Group(0, 0x00), B("\x01")}, {Group(0, 0x10), B("AB\0CDEF")}} << "Text3"
        << "" << Patch{{Group(0, 0x10), QByteArray(7, 0)}};
    QTest::newRow("group name of one-byte characters")
        << Patch{{Group(0, 0x00), B("\x01")}, {Group(0, 0x10), B("G\xE9H\x7F\xFF  ")}} << "Text3"
        << QString::fromLatin1("G\xE9H\x7F\xFF") << Patch{{Group(0, 0x10), B("G\xE9H\x7F\xFF  ")}};
}

void TstFiveToneDialog::okStoresWhatTheFieldsShow()
{
    QFETCH(Patch, stored);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(Patch, saved);
    FiveToneFixture f;
    // Each patch is written, then committed, so it forms the baseline the dialog opens on.
    for (const auto &[address, bytes] : stored)
        f.image().setSlice(address, bytes);
    f.commit();
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    // The field name picks the widget to read; any other value is a grid row in the name column.
    const QString onScreen = field == QLatin1String("TxtID") ? w.TxtID()->text()
        : field == QLatin1String("Text5")                    ? w.Text5()->text()
        : field == QLatin1String("Text3")                    ? w.Text3()->text()
                                          : f.cell(field.toInt(), frm5Tone::ColName);
    QCOMPARE(onScreen, shown);
    QTest::mouseClick(w.CmdOK(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // Compared as spaced hex, so a failure prints the differing bytes.
    for (const auto &[at, bytes] : saved)
        QCOMPARE(f.image().slice(at, bytes.size()).toHex(' '), bytes.toHex(' '));
}

void TstFiveToneDialog::hiddenCallNameNeverComesBack()
{
    FiveToneFixture f;
    f.commit();
    // A row's code emptied after its name was typed: the name is stored, the entry marked empty.
    QVERIFY(f.open());
    f.focusCell(8, frm5Tone::ColCode);
    // The code is entered with Enter, so the row counts as in use before its name is typed.
    FiveToneFixture::type(QStringLiteral("1\r"));
    f.focusCell(8, frm5Tone::ColName);
    FiveToneFixture::type(QStringLiteral("SECRET\r"));
    f.focusCell(8, frm5Tone::ColCode);
    // Enter, Backspace, Enter leaves the code cell empty after the name was committed.
    FiveToneFixture::type(QStringLiteral("\r\b\r"));
    QCOMPARE(f.cell(8, frm5Tone::ColCode), QString());
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    // The name is still stored even though the entry is now marked empty.
    QCOMPARE(f.image().slice(CallName(7), 7), QByteArray("SECRET "));
    QVERIFY(f.image().mapBit(ImageMap::FiveToneEmptyMap, 7));

    // Reopened, the row shows no name; a code typed there saves the name the row shows.
    QVERIFY(f.open());
    // An empty entry's name is not shown, even though its bytes are still in the image.
    QCOMPARE(f.cell(8, frm5Tone::ColName), QString());
    f.focusCell(8, frm5Tone::ColCode);
    FiveToneFixture::type(QStringLiteral("123\r"));
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    // Saving the row writes the empty name it shows, so the earlier name is overwritten with
    // zeros.
    QCOMPARE(f.image().slice(CallName(7), 7), QByteArray(7, '\0'));

    QVERIFY(f.open());
    QCOMPARE(f.cell(8, frm5Tone::ColCode), QStringLiteral("123"));
    QCOMPARE(f.cell(8, frm5Tone::ColName), QString());
}

void TstFiveToneDialog::ownIdRule()
{
    FiveToneFixture f;
    FiveTone::WritePttIdCode(f.image(), ImageMap::FiveToneBotRecord, QStringLiteral("E612345"));
    FiveTone::WritePttIdCode(f.image(), ImageMap::FiveToneEotRecord, QStringLiteral("67890A12345"));
    f.commit();
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    // The old ID 12345 inside each PTT-ID code is replaced by the new 54321.
    FiveToneFixture::retype(w.TxtID(), QStringLiteral("54321"));
    QCOMPARE(w.Text5()->text(), QStringLiteral("E654321"));
    QCOMPARE(w.Text6()->text(), QStringLiteral("67890A54321"));

    w.Text5()->setText(QStringLiteral("6789054321"));
    w.Text6()->setText(QStringLiteral("E65432"));
    FiveToneFixture::retype(w.TxtID(), QStringLiteral("11234"));
    // "6789054321" first becomes "6789011234"; the second of the repeated 1s then turns into E.
    QCOMPARE(w.Text5()->text(), QStringLiteral("678901E234"));  // new ID, then the repeat rule
    // "E65432" does not contain the whole previous ID, so it stays as it is.
    QCOMPARE(w.Text6()->text(), QStringLiteral("E65432"));

    // Unchanged: neither box is touched, not even by the repeat rule.
    w.Text5()->setText(QStringLiteral("1122"));
    FiveToneFixture::focus(w.TxtID());
    FiveToneFixture::press(Qt::Key_Tab);
    // Tab out of an unchanged ID leaves Text5 as typed.
    QCOMPARE(w.Text5()->text(), QStringLiteral("1122"));

    // Too short: the message, the focus back, and the codes keep their ID.
    w.Text6()->setText(QStringLiteral("E611234"));
    f.prompter.Expect(QStringLiteral("ID Length shonld be 5"), QStringLiteral("Caution"), QMessageBox::Ok);
    // "123" is too short: the message comes, the focus returns to the ID box, and Text6 keeps
    // 11234.
    FiveToneFixture::retype(w.TxtID(), QStringLiteral("123"));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(QApplication::focusWidget(), w.TxtID());
    QCOMPARE(w.Text6()->text(), QStringLiteral("E611234"));
    // The next whole ID still replaces the last whole one.
    w.TxtID()->selectAll();
    // The replacement uses 11234, the last five-digit ID, not the refused "123".
    FiveToneFixture::type(QStringLiteral("54321"));
    FiveToneFixture::press(Qt::Key_Tab);
    QCOMPARE(w.Text6()->text(), QStringLiteral("E654321"));
    // Leaving it for Cancel asks nothing.
    FiveToneFixture::focus(w.TxtID());
    w.TxtID()->selectAll();
    FiveToneFixture::type(QStringLiteral("1"));
    // Leaving a one-digit ID through Cancel is expected to raise no message.
    QTest::mouseClick(w.CmdCannel(), Qt::LeftButton);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TstFiveToneDialog::ownIdRuleWhateverBringsTheFocus_data()
{
    // Every Qt::FocusReason, so the replacement follows the second edit however the box regains
    // focus.
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::newRow("mouse") << Qt::MouseFocusReason;
    QTest::newRow("tab") << Qt::TabFocusReason;
    QTest::newRow("backtab") << Qt::BacktabFocusReason;
    QTest::newRow("window activated") << Qt::ActiveWindowFocusReason;
    QTest::newRow("popup closed") << Qt::PopupFocusReason;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason;
    QTest::newRow("menu bar") << Qt::MenuBarFocusReason;
    QTest::newRow("other") << Qt::OtherFocusReason;
}

void TstFiveToneDialog::ownIdRuleWhateverBringsTheFocus()
{
    QFETCH(Qt::FocusReason, reason);
    FiveToneFixture f;
    FiveTone::WritePttIdCode(f.image(), ImageMap::FiveToneBotRecord, QStringLiteral("E612345"));
    FiveTone::WritePttIdCode(f.image(), ImageMap::FiveToneEotRecord, QStringLiteral("67890A12345"));
    f.commit();
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    // A first change, then the box entered again by `reason` (a click into the inactive window
    // arrives as its activation) and a second change: the codes follow both.
    FiveToneFixture::retype(w.TxtID(), QStringLiteral("54321"));
    QCOMPARE(w.Text5()->text(), QStringLiteral("E654321"));
    // Focus is given with the row's reason instead of a real click or key.
    w.TxtID()->setFocus(reason);
    QVERIFY(w.TxtID()->hasFocus());
    w.TxtID()->selectAll();
    // The trailing tab leaves the box, which applies the new ID to both codes.
    FiveToneFixture::type(QStringLiteral("98765\t"));
    QCOMPARE(w.Text5()->text(), QStringLiteral("E698765"));
    QCOMPARE(w.Text6()->text(), QStringLiteral("67890A98765"));
}

void TstFiveToneDialog::toneTableFollowsStandardLists()
{
    FiveToneFixture f;
    f.image().setByte(0x0322, 3);
    f.image().setByte(0x0361, 6);  // BOT CCIR1
    f.image().setByte(0x0371, 1);  // EOT ZVEI2
    f.commit();
    QVERIFY(f.open());
    // At open the table shows the EOT standard (ZVEI2), not the main or BOT one.
    QCOMPARE(f.w->ShownStandard(), 1);
    QCOMPARE(f.toneTable().at(1), QStringLiteral("ZVEI2"));
    // The table has 23 rows.
    QCOMPARE(f.toneTable().size(), 23);
    // Changing a standard list switches the table to that list's standard.
    f.w->Combo1(0)->setCurrentIndex(9);
    QCOMPARE(f.toneTable().at(1), QStringLiteral("EEA"));
    f.w->Combo1(14)->setCurrentIndex(10);
    QCOMPARE(f.toneTable().at(18), QStringLiteral("E 1062.9"));
    // A length list does not move the table, so the shown standard stays the BOT list's index 10.
    f.w->Combo1(15)->setCurrentIndex(0);  // a length list leaves the table
    QCOMPARE(f.w->ShownStandard(), 10);

    FiveToneFixture chinese(Language::Chinese);
    QVERIFY(chinese.open());
    // In Chinese the table header and option texts are translated, while the window title stays "5
    // Tone".
    QCOMPARE(chinese.toneTable().at(3), QStringLiteral("音频(Hz)"));
    QCOMPARE(chinese.w->windowTitle(), QStringLiteral("5 Tone"));
    QCOMPARE(chinese.w->Combo1(11)->currentText(), QStringLiteral("静噪关闭"));
}

void TstFiveToneDialog::toneTableOnPickingTheShownStandardAgain()
{
    FiveToneFixture f;
    f.image().setByte(0x0322, 3);  // PZVEI
    f.image().setByte(0x0361, 6);  // BOT CCIR1
    f.image().setByte(0x0371, 1);  // EOT ZVEI2
    f.commit();
    QVERIFY(f.open());
    // The entry each list already shows, picked from its open list: the table follows.
    const std::pair<int, const char *> picks[] = {
        {0, "PZVEI"}, {14, "CCIR1"}, {16, "ZVEI2"}, {0, "PZVEI"}};
    // Picking the selected entry again leaves the index unchanged, so QComboBox emits no
    // currentIndexChanged; the table still has to switch to that list.
    for (const auto &[list, name] : picks) {
        QComboBox *standards = f.w->Combo1(list);
        const int selected = standards->currentIndex();
        FiveToneFixture::focus(standards);
        standards->showPopup();
        // The popup opens asynchronously, so the test waits for it before pressing Return.
        QTRY_VERIFY(QApplication::activePopupWidget());
        FiveToneFixture::press(Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(standards->currentIndex(), selected);
        QCOMPARE(f.toneTable().at(1), QLatin1String(name));
    }
}

void TstFiveToneDialog::enterMovesFocus()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    frm5Tone &w = *f.w;
    FiveToneFixture::focus(w.Combo1(3));
    FiveToneFixture::press(Qt::Key_Return);
    // Return on a list moves the focus to the next list.
    QCOMPARE(QApplication::focusWidget(), w.Combo1(4));
    FiveToneFixture::focus(w.TxtID());
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Combo1(0));
    FiveToneFixture::focus(w.Text5());
    // Keypad Enter behaves like Return.
    FiveToneFixture::press(Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w.Combo1(14));
    FiveToneFixture::focus(w.Check1());
    const bool checked = w.Check1()->isChecked();
    FiveToneFixture::press(Qt::Key_Return);
    // On the check box Return neither moves the focus nor toggles the box.
    QCOMPARE(QApplication::focusWidget(), w.Check1());
    QCOMPARE(w.Check1()->isChecked(), checked);
    // Return does not act as a default OK; the dialog stays open.
    QVERIFY(w.isVisible());
}

// Creates the application object and runs every slot of TstFiveToneDialog.
QTEST_MAIN(TstFiveToneDialog)
#include "tst_fivetone_dialog.moc"
