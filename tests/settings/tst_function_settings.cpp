/*
 * Tests the function settings dialog frmOption against the bytes 0x0220 to 0x0238, the seven-byte
 * power-on text at 0x03E0 and the six-byte password at 0x0210. Most cases set bytes in a fresh
 * SettingsFixture image, build the dialog and check its lists, check boxes and the text boxes
 * Text1 and Text2. They then press OK and compare the bytes written, or leave and expect no write.
 * Other cases drive the boxes with real key and clipboard events to check their typing rules, the
 * display-mode rule, Return moving focus and the texts in both languages. Two bytes are shared, so
 * only some of their bits are written.
 */
#include "SettingsFixture.h"
#include "frmOption.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void ClickOk(frmOption &dialog)
{
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
}

// Takes the length explicitly so that embedded zero bytes are kept; built from the pointer alone,
// the array would stop at the first zero.
QByteArray Bytes(const char *text, int length)
{
    return QByteArray(text, length);
}

}  // namespace

class TestFunctionSettings : public QObject {
    Q_OBJECT
private slots:
    void listLoadAndSave_data();
    void listLoadAndSave();
    void okWritesOnlyItsFields();
    void sharedBytesBitByBit_data();
    void sharedBytesBitByBit();
    void mrChannelList_data();
    void mrChannelList();
    void textFields_data();
    void textFields();
    void typingIntoTheTextBoxes();
    void editingALoadedText();
    void passwordKeptWhileHidden();
    void displayModeRule_data();
    void displayModeRule();
    void enterMovesOn();
    void cancelAndCloseWriteNothing_data();
    void cancelAndCloseWriteNothing();
    void face();
};

void TestFunctionSettings::listLoadAndSave_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("written");
    const auto row = [](const char *name, int list, int address, int stored, int position,
                        int written) {
        QTest::newRow(name) << list << address << stored << position << written;
    };
    // Out-of-range values load as position 0 and write 0. The lamp list steps by 10: 37 loads as
    // position 3 and writes 30, 250 and 255 load as 25 and write 250, and 9 loads as 0.
    row("display mode 2", 0, 0x0220, 2, 2, 2);
    row("display mode 3", 0, 0x0220, 3, 0, 0);
    row("VFO/MR 1", 1, 0x0221, 1, 1, 1);
    row("VFO/MR 2", 1, 0x0221, 2, 0, 0);
    row("squelch 20", 3, 0x0223, 20, 20, 20);
    row("squelch 21", 3, 0x0223, 21, 0, 0);
    row("scan SE", 4, 0x0225, 2, 2, 2);
    row("scan 3", 4, 0x0225, 3, 0, 0);
    row("lock 1", 13, 0x0226, 1, 1, 1);
    row("lock 2", 13, 0x0226, 2, 0, 0);
    row("lamp 37", 14, 0x0227, 37, 3, 30);
    row("lamp 250", 14, 0x0227, 250, 25, 250);
    row("lamp 255", 14, 0x0227, 255, 25, 250);
    row("lamp 9", 14, 0x0227, 9, 0, 0);
    row("brightness 31", 5, 0x0228, 31, 31, 31);
    row("brightness 32", 5, 0x0228, 32, 0, 0);
    row("TBST 3", 6, 0x022B, 3, 3, 3);
    row("TBST 4", 6, 0x022B, 4, 0, 0);
    row("time-out 30", 7, 0x022C, 30, 30, 30);
    row("time-out 31", 7, 0x022C, 31, 0, 0);
    row("time-out 32", 7, 0x022C, 32, 0, 0);
    row("power-off 3", 8, 0x022E, 3, 3, 3);
    row("power-off 4", 8, 0x022E, 4, 0, 0);
    row("voice 1", 9, 0x022F, 1, 1, 1);
    row("voice 2", 9, 0x022F, 2, 0, 0);
    row("tail 2", 11, 0x0234, 2, 2, 2);
    row("tail 3", 11, 0x0234, 3, 0, 0);
    row("power 1", 12, 0x0235, 1, 1, 1);
    row("power 2", 12, 0x0235, 2, 0, 0);
}

void TestFunctionSettings::listLoadAndSave()
{
    QFETCH(int, list);
    QFETCH(int, address);
    QFETCH(int, stored);
    QFETCH(int, position);
    QFETCH(int, written);
    SettingsFixture f;
    if (address != 0x0220)
        f.image.setByte(0x0220, 2);  // "Name": the VFO/MR list as stored, and enabled
    f.image.setByte(address, uint8_t(stored));
    frmOption dialog(f.program, f.ops);
    // The position is checked on load and the byte after OK, so each row covers both directions.
    QCOMPARE(dialog.Combo1(list)->currentIndex(), position);
    ClickOk(dialog);
    QCOMPARE(int(f.image.byte(address)), written);
}

void TestFunctionSettings::okWritesOnlyItsFields()
{
    SettingsFixture f;
    // Pattern bytes outside the fields differ from every expected value, so COMPARE_IMAGE catches
    // a stray write.
    PatternFill(f.image);
    const MemoryImage before = f.image;
    frmOption dialog(f.program, f.ops);
    dialog.show();

    dialog.Text1()->setText("HELLO");
    dialog.Combo1(0)->setCurrentIndex(1);  // Channel
    dialog.Combo1(13)->setCurrentIndex(1);
    // PB is written as 201.
    dialog.Combo1(2)->setCurrentIndex(dialog.Combo1(2)->findText("PB"));
    // Pairs of list and index. Most lists write the index itself, but the lamp list 14 writes ten
    // times it, so 12 becomes 120.
    const int lists[][2] = {{3, 17}, {4, 1}, {14, 12}, {5, 30}, {6, 2}, {7, 29},
                            {8, 2},  {9, 1}, {10, 1}, {11, 1}, {12, 1}};
    for (const auto &[list, position] : lists)
        dialog.Combo1(list)->setCurrentIndex(position);
    // Check1(0) and Check1(1) are bits 1 and 3 of 0x0233, Check1(2) is bit 1 of 0x0230, and
    // Check1(3) writes 1 to 0x0238. List 10 is bit 0 of 0x0230.
    dialog.Check1(0)->setChecked(true);
    dialog.Check1(1)->setChecked(false);
    dialog.Check1(2)->setChecked(true);
    dialog.Check1(3)->setChecked(true);
    dialog.Text2()->setText("42");
    ClickOk(dialog);

    MemoryImage expected = before;
    // Short entries are padded with blanks to the field length.
    expected.setSlice(0x03E0, "HELLO  ");
    expected.setSlice(0x0210, "42    ");
    const int bytes[][2] = {{0x0220, 1}, {0x0221, 1}, {0x0222, 201}, {0x0223, 17}, {0x0225, 1},
                            {0x0226, 1}, {0x0227, 120}, {0x0228, 30}, {0x022B, 2}, {0x022C, 29},
                            {0x022E, 2}, {0x022F, 1},   {0x0234, 1},  {0x0235, 1}, {0x0238, 1}};
    for (const auto &[address, value] : bytes)
        expected.setByte(address, uint8_t(value));
    // Only these bits of the shared bytes change; the rest keep their pattern.
    expected.setBit(0x0230, 0, true);
    expected.setBit(0x0230, 1, true);
    expected.setBit(0x0233, 1, true);
    expected.setBit(0x0233, 3, false);
    COMPARE_IMAGE(f.image, expected);
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void TestFunctionSettings::sharedBytesBitByBit_data()
{
    QTest::addColumn<int>("start0230");
    QTest::addColumn<int>("start0233");
    QTest::addColumn<int>("sqlKey");  // -1: as loaded
    QTest::addColumn<int>("check0");  // -1: as loaded
    QTest::addColumn<int>("check1");
    QTest::addColumn<int>("check2");
    QTest::addColumn<int>("end0230");
    QTest::addColumn<int>("end0233");
    // Only bits 0 and 1 of 0x0230 and bits 1 and 3 of 0x0233 are written. Clearing all four turns
    // 0xFF into 0xFC and 0xF5, and setting them turns 0x00 into 0x03 and 0x0A.
    QTest::newRow("0xFC unchanged") << 0xFC << 0x00 << -1 << -1 << -1 << -1 << 0xFC << 0x00;
    QTest::newRow("0x0A, clear inhibit setup") << 0x00 << 0x0A << -1 << 0 << -1 << -1 << 0x00 << 0x08;
    QTest::newRow("all set, all cleared") << 0xFF << 0xFF << 0 << 0 << 0 << 0 << 0xFC << 0xF5;
    QTest::newRow("none set, all set") << 0x00 << 0x00 << 1 << 1 << 1 << 1 << 0x03 << 0x0A;
    // 0xA4 has bits 0 and 1 clear, so setting only the SQL key gives 0xA5 and leaves 0x0233 alone.
    QTest::newRow("others kept, SQL key only") << 0xA4 << 0x5D << 1 << -1 << -1 << -1 << 0xA5 << 0x5D;
}

void TestFunctionSettings::sharedBytesBitByBit()
{
    QFETCH(int, start0230);
    QFETCH(int, start0233);
    QFETCH(int, sqlKey);
    QFETCH(int, check0);
    QFETCH(int, check1);
    QFETCH(int, check2);
    QFETCH(int, end0230);
    QFETCH(int, end0233);
    SettingsFixture f;
    f.image.setByte(0x0230, uint8_t(start0230));
    f.image.setByte(0x0233, uint8_t(start0233));
    frmOption dialog(f.program, f.ops);
    // The loaded states come straight from the same bits.
    QCOMPARE(dialog.Combo1(10)->currentIndex(), start0230 & 1);
    QCOMPARE(dialog.Check1(0)->isChecked(), bool(start0233 & 0x02));
    QCOMPARE(dialog.Check1(1)->isChecked(), bool(start0233 & 0x08));
    QCOMPARE(dialog.Check1(2)->isChecked(), bool(start0230 & 0x02));
    if (sqlKey >= 0)
        dialog.Combo1(10)->setCurrentIndex(sqlKey);
    const int checks[] = {check0, check1, check2};
    for (int i = 0; i < 3; ++i) {
        if (checks[i] >= 0)
            dialog.Check1(i)->setChecked(checks[i]);
    }
    ClickOk(dialog);
    QCOMPARE(int(f.image.byte(0x0230)), end0230);
    QCOMPARE(int(f.image.byte(0x0233)), end0233);
}

void TestFunctionSettings::mrChannelList_data()
{
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<bool>("pa");
    QTest::addColumn<bool>("pb");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written");
    using L = QList<int>;
    using S = QStringList;
    // The list holds used channels in number order, then PA and PB when their slots are used; PA
    // is stored as 200 and PB as 201. A stored value not in the list selects the first entry and
    // OK writes it, so stored 5 with only PB in use writes 201. With nothing in use, the list
    // holds 0 alone.
    QTest::newRow("nothing in use") << L{} << false << false << 7 << S{"0"} << "0" << 0;
    QTest::newRow("only PB, stored 5") << L{} << false << true << 5 << S{"PB"} << "PB" << 201;
    QTest::newRow("channel 0 empty") << L{3, 7} << false << false << 0 << S{"3", "7"} << "3" << 3;
    QTest::newRow("channel found") << L{3, 7, 199} << true << true << 199
                                   << S{"3", "7", "199", "PA", "PB"} << "199" << 199;
    QTest::newRow("PA") << L{3} << true << false << 200 << S{"3", "PA"} << "PA" << 200;
    QTest::newRow("PA empty") << L{3} << false << true << 200 << S{"3", "PB"} << "3" << 3;
    QTest::newRow("PB") << L{} << true << true << 201 << S{"PA", "PB"} << "PB" << 201;
    QTest::newRow("202") << L{4} << true << true << 202 << S{"4", "PA", "PB"} << "4" << 4;
    QTest::newRow("255") << L{4} << false << false << 255 << S{"4"} << "4" << 4;
}

void TestFunctionSettings::mrChannelList()
{
    QFETCH(QList<int>, used);
    QFETCH(bool, pa);
    QFETCH(bool, pb);
    QFETCH(int, stored);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(int, written);
    SettingsFixture f;
    SetChannelsUsed(f.image, used);
    // SetChannelsUsed covers only the ordinary channels, so PA and PB are set separately.
    SetSlotUsed(f.image, ChannelSlot::PA, pa);
    SetSlotUsed(f.image, ChannelSlot::PB, pb);
    f.image.setByte(0x0222, uint8_t(stored));
    frmOption dialog(f.program, f.ops);
    QStringList actual;
    for (int i = 0; i < dialog.Combo1(2)->count(); ++i)
        actual << dialog.Combo1(2)->itemText(i);
    QCOMPARE(actual, entries);
    QCOMPARE(dialog.Combo1(2)->currentText(), shown);
    ClickOk(dialog);
    QCOMPARE(int(f.image.byte(0x0222)), written);
}

void TestFunctionSettings::textFields_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("saved");
    // Each byte reads as the character of its code and goes back as that byte; a 0x00 anywhere
    // empties the box, and the empty box clears the whole field.
    const int text = ImageMap::PowerOnText;
    const int password = ImageMap::PowerOnPassword;
    const auto same = [](const char *name, int address, const QByteArray &bytes) {
        QTest::newRow(name) << address << bytes << QString::fromLatin1(bytes) << bytes;
    };
    same("text, two letters and blanks", text, Bytes("AB     ", 7));
    same("text, full", text, Bytes("A~ !z9@", 7));
    same("text, blanks", text, Bytes("       ", 7));
    // Bytes a user could not type still load as their Latin-1 characters and save back unchanged.
    same("text, bytes outside the typing rule", text, Bytes("AB\xC4\xE9\x7f\xff ", 7));
    same("password, six digits", password, Bytes("123456", 6));
    same("password, short", password, Bytes("12    ", 6));
    same("password, letters", password, Bytes("12AB56", 6));
    QTest::newRow("text, two letters and zeros")
        << text << Bytes("AB\0\0\0\0\0", 7) << "" << QByteArray(7, '\0');
    // A zero at the end empties the box just as one in the middle does.
    QTest::newRow("text, zero last") << text << Bytes("ABCDEF\0", 7) << "" << QByteArray(7, '\0');
    QTest::newRow("password, zero inside")
        << password << QByteArray::fromHex("313200343536") << "" << QByteArray(6, '\0');
    QTest::newRow("password, none") << password << QByteArray(6, '\0') << "" << QByteArray(6, '\0');
}

void TestFunctionSettings::textFields()
{
    QFETCH(int, address);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);
    SettingsFixture f;
    // 1 puts the password in use, so Text2 is shown.
    f.image.setByte(0x0238, 1);
    f.image.setSlice(address, stored);
    frmOption dialog(f.program, f.ops);
    QLineEdit *box = address == ImageMap::PowerOnText ? dialog.Text1() : dialog.Text2();
    QCOMPARE(box->text(), shown);
    // Both boxes center their text.
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Only the cases loaded empty try this. After one character is typed and deleted, the field
    // must still save as all zeros.
    if (shown.isEmpty()) {
        // A character typed and taken back brings no hidden bytes back either.
        QTest::keyClicks(box, address == ImageMap::PowerOnText ? "X" : "7");
        QCOMPARE(box->text().size(), 1);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
    }
    ClickOk(dialog);
    // Hex output keeps zero bytes readable when the comparison fails.
    QCOMPARE(f.image.slice(address, int(stored.size())).toHex(), saved.toHex());
}

void TestFunctionSettings::typingIntoTheTextBoxes()
{
    SettingsFixture f;
    f.image.setSlice(0x03E0, "AB     ");
    f.image.fill(0x0210, 6, 0x00);
    f.image.setByte(0x0238, 1);
    frmOption dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // The blanks count: the box is full, and typing is refused until the focus selects all.
    QLineEdit *text = dialog.Text1();
    text->setFocus();
    text->deselect();
    text->end(false);
    // The seven-character limit is already reached, so the C is refused.
    QTest::keyClicks(text, "C");
    QCOMPARE(text->text(), QString("AB     "));
    dialog.Combo1(0)->setFocus();
    // Focus by Tab selects the whole text, so typing replaces it.
    text->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(text->selectedText(), QString("AB     "));
    QTest::keyClicks(text, "Hi there!");
    // "Hi there!" has nine characters, and the limit keeps the first seven.
    QCOMPARE(text->text(), QString("Hi ther"));

    QLineEdit *password = dialog.Text2();
    password->setFocus();
    QTRY_VERIFY(password->hasFocus());
    // Only digits are accepted, up to six. The letter, dash and blank are dropped, and 7 and 8
    // come after the sixth digit.
    QTest::keyClicks(password, "1a2-3 45678");
    QCOMPARE(password->text(), QString("123456"));
    ClickOk(dialog);
    // Seven typed characters fill the field with no padding.
    QCOMPARE(f.image.slice(0x03E0, 7), QByteArray("Hi ther"));
    QCOMPARE(f.image.slice(0x0210, 6), QByteArray("123456"));
}

void TestFunctionSettings::editingALoadedText()
{
    SettingsFixture f;
    f.image.setSlice(0x03E0, QByteArray::fromHex("4142C444454647"));
    frmOption dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *text = dialog.Text1();
    // 0xC4 loads as its Latin-1 character, one the typing rule would refuse.
    QCOMPARE(text->text(), QString::fromLatin1("AB\xC4" "DEFG"));

    // Characters typed meet the rule; the loaded ones stay.
    text->setFocus();
    text->deselect();
    text->end(false);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClicks(text, "z");
    // Backspace removed the G and z was typed; the loaded 0xC4 character stays.
    QCOMPARE(text->text(), QString::fromLatin1("AB\xC4" "DEFz"));

    // A paste loses its tab before the cut: seven characters, not six.
    text->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("AB\tCDEFGHIJ"));
    // The tab is dropped first, leaving ABCDEFGHIJ, and the first seven characters are kept.
    // Cutting first would give AB, a tab and CDEF, which leaves only six characters once the tab
    // goes.
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text->text(), QString("ABCDEFG"));
    ClickOk(dialog);
    QCOMPARE(f.image.slice(0x03E0, 7), QByteArray("ABCDEFG"));
}

void TestFunctionSettings::passwordKeptWhileHidden()
{
    SettingsFixture f;
    f.image.setByte(0x0238, 2);  // anything but 1 is "not in use"
    f.image.fill(0x0210, 6, 0x00);
    frmOption dialog(f.program, f.ops);
    QVERIFY(!dialog.Check1(3)->isChecked());
    // Check1(3) shows Text2 and its label Label1(14) only while it is checked.
    QVERIFY(dialog.Text2()->isHidden());
    QVERIFY(dialog.Label1(14)->isHidden());

    dialog.Check1(3)->setChecked(true);
    QVERIFY(!dialog.Text2()->isHidden());
    QVERIFY(!dialog.Label1(14)->isHidden());
    QTest::keyClicks(dialog.Text2(), "9081");
    dialog.Check1(3)->setChecked(false);
    QVERIFY(dialog.Text2()->isHidden());
    QCOMPARE(dialog.Text2()->text(), QString("9081"));
    ClickOk(dialog);
    // OK saves the text kept while hidden, padded with blanks, and the unchecked box writes 0, not
    // the stored 2.
    QCOMPARE(f.image.slice(0x0210, 6), QByteArray("9081  "));
    QCOMPARE(int(f.image.byte(0x0238)), 0);
}

void TestFunctionSettings::displayModeRule_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("storedVfoMr");
    QTest::addColumn<int>("pick");  // -1: as loaded
    QTest::addColumn<bool>("lockShown");
    QTest::addColumn<bool>("vfoMrEnabled");
    QTest::addColumn<int>("vfoMr");
    // Display mode 1 shows the lock list 13 and disables the VFO/MR list 1. Loading mode 1 keeps
    // the stored VFO/MR value, while picking it sets that value to 1.
    QTest::newRow("load Frequency, MR") << 0 << 1 << -1 << false << true << 1;
    QTest::newRow("load Channel, VFO: stored value wins") << 1 << 0 << -1 << true << false << 0;
    QTest::newRow("load Name, VFO") << 2 << 0 << -1 << false << true << 0;
    QTest::newRow("pick Channel") << 0 << 0 << 1 << true << false << 1;
    QTest::newRow("pick Frequency after Channel") << 1 << 1 << 0 << false << true << 0;
    QTest::newRow("pick Name after Channel") << 1 << 0 << 2 << false << true << 1;
}

void TestFunctionSettings::displayModeRule()
{
    QFETCH(int, storedMode);
    QFETCH(int, storedVfoMr);
    QFETCH(int, pick);
    QFETCH(bool, lockShown);
    QFETCH(bool, vfoMrEnabled);
    QFETCH(int, vfoMr);
    SettingsFixture f;
    f.image.setByte(0x0220, uint8_t(storedMode));
    f.image.setByte(0x0221, uint8_t(storedVfoMr));
    // The lock value is set so that its write-back can be checked at the end.
    f.image.setByte(0x0226, 1);
    frmOption dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (pick >= 0) {
        QComboBox *mode = dialog.Combo1(0);
        mode->setFocus();
        // Arrow keys step one item at a time until pick is current, so the change reaches the list
        // as key input rather than through setCurrentIndex.
        while (mode->currentIndex() != pick)
            QTest::keyClick(mode, pick > mode->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(dialog.Combo1(13)->isVisible(), lockShown);
    QCOMPARE(dialog.Combo1(1)->isEnabled(), vfoMrEnabled);
    QCOMPARE(dialog.Combo1(1)->currentIndex(), vfoMr);
    ClickOk(dialog);
    QCOMPARE(int(f.image.byte(0x0221)), vfoMr);
    QCOMPARE(int(f.image.byte(0x0226)), 1);  // the lock list is saved, hidden or not
}

void TestFunctionSettings::enterMovesOn()
{
    SettingsFixture f;
    f.image.setByte(0x0238, 1);
    frmOption dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // A text box, a list, both check boxes and the password box, which is visible because 0x0238
    // is 1.
    for (QWidget *control : std::initializer_list<QWidget *>{
             dialog.Text1(), dialog.Combo1(3), dialog.Check1(3), dialog.Text2(), dialog.Check1(2)}) {
        control->setFocus();
        QVERIFY(control->hasFocus());
        QWidget *next = control->nextInFocusChain();
        // The expected next widget skips hidden, disabled and non-tab-focusable widgets in the
        // focus chain.
        while (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Return does not close the dialog, and no operation of the main window is called.
    QVERIFY(dialog.isVisible());
    QVERIFY(f.ops.calls.isEmpty());
}

void TestFunctionSettings::cancelAndCloseWriteNothing_data()
{
    // One row per way out, in a column named way.
    AddWayOutRows({WayOut::Cancel, WayOut::CloseBox});
}

void TestFunctionSettings::cancelAndCloseWriteNothing()
{
    QFETCH(WayOut, way);
    SettingsFixture f;
    PatternFill(f.image);
    const MemoryImage before = f.image;
    frmOption dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Each of these changes would alter the image if it were written.
    dialog.Combo1(3)->setCurrentIndex(9);
    dialog.Check1(3)->setChecked(!dialog.Check1(3)->isChecked());
    dialog.Text1()->setText("X");
    LEAVE_WRITING_NOTHING(way, &dialog, dialog.CmdCannel(), f.image, before);
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void TestFunctionSettings::face()
{
    // Both languages run in one case, with a new fixture for each.
    for (const int language : {0, 1}) {
        SettingsFixture f;
        f.program.CurrentLanguage = uint8_t(language);
        frmOption dialog(f.program, f.ops);
        const auto text = [&](int n) { return f.program.text(n); };
        QCOMPARE(dialog.windowTitle(), text(1528));
        QCOMPARE(dialog.Label1(15)->text(), text(12027));
        QCOMPARE(dialog.CmdCannel()->text(), text(1094));
        // Squelch values 0 to 20.
        QCOMPARE(dialog.Combo1(3)->count(), 21);
        QCOMPARE(dialog.Combo1(5)->itemText(31), QString("32"));
        QCOMPARE(dialog.Combo1(7)->count(), 31);
        // Time-out items carry the unit text after the number.
        QCOMPARE(dialog.Combo1(7)->itemText(30), "30" + text(1841));
        QCOMPARE(dialog.Combo1(8)->itemText(3), "2" + text(1394));
        QCOMPARE(dialog.Combo1(11)->itemText(2), "180" + text(1564));
        QCOMPARE(dialog.Combo1(12)->itemText(0), QString("60W(VHF)   45W(UHF)"));
        // The lamp list has 26 items, each a number, a blank and text 1387; it starts hidden on
        // the default image.
        QCOMPARE(dialog.Combo1(14)->count(), 26);
        QCOMPARE(dialog.Combo1(14)->itemText(25), "25 " + text(1387));
        QVERIFY(dialog.Combo1(14)->isHidden());
        // No list accepts typed text.
        for (int i = 0; i < 15; ++i)
            QVERIFY(!dialog.Combo1(i)->isEditable());
    }
}

QTEST_MAIN(TestFunctionSettings)
#include "tst_function_settings.moc"
