/*
 * Tests the DTMF settings dialog frmDTMF, its special-call composer frmSpecialDTMF, and the
 * PackedDTMFCode nibble packing they store codes with. Each frmDTMF test builds a Fixture: a
 * program holding the default image with model limits applied, fake ops and a SignallingState. It
 * builds the dialog over them, reads or edits controls, and closes it by OK, Cancel or the close
 * box before checking the image and the ops calls. The composer is opened from Command1 inside
 * RunModal and writes its call into one of the sixteen memory boxes; frmDTMF's OK then packs that
 * box into the image. The SignallingState carries the memory index from one dialog to the next.
 */
#include "DialogTestSupport.h"
#include "FakeMainWindowOps.h"
#include "frmDTMF.h"
#include "frmSpecialDTMF.h"
#include "ImageMap.h"
#include "PackedDigits.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "SignallingState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// No DTMF window asks anything, so any prompt fails the case.
struct Fixture {
    Program program;
    StrictPrompter prompter{program};
    FakeOps ops;
    // Holds DTMFMemoryIndex, which outlives each dialog built on this fixture.
    SignallingState state;

    Fixture()
    {
        program.locale = QLocale::c();
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
    }
    // Short way to the radio image inside the program, which the tests seed and check.
    MemoryImage &image() { return program.image.RadioImage; }
};

QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Code bytes, then the length byte.
QByteArray Code(const char *hex, int length)
{
    // The length is appended as one byte, so Code("1234", 3) gives 12 34 03.
    return QByteArray::fromHex(hex) + char(length);
}

int MemoryAddress(int k)
{
    // k counts from 0: M1 is k = 0 and M16 is k = 15.
    return ImageMap::DTMFMemory + ImageMap::DTMFMemorySize * k;
}

void ShowActive(QWidget &dialog)
{
    dialog.show();
    // Waits for activation, because the focus and key tests need an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

class TestDTMF : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();

    void face_data();
    void face();
    void listField_data();
    void listField();
    void textBoxesLoadAndSave_data();
    void textBoxesLoadAndSave();
    void okWritesOnlyItsFields();
    void okKeepsAValidImage();
    void cancelAndCloseWriteNothing_data();
    void cancelAndCloseWriteNothing();

    void keyFilters_data();
    void keyFilters();
    void enterMovesFocus();
    void ownIdRule_data();
    void ownIdRule();
    void ownIdRuleWhateverBringsTheFocus_data();
    void ownIdRuleWhateverBringsTheFocus();
    void memoryIndexFollowsTheFocus();

    void completeCode_data();
    void completeCode();
    void composerFillsTargetBox_data();
    void composerFillsTargetBox();
    void composerCancelWritesNothing();
};

// ---- PackedDTMFCode ------------------------------------------------------------------------

void TestDTMF::encode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("codeBytes");
    QTest::addColumn<QByteArray>("bytes");
    // Packs two digits per byte, high nibble first; * becomes E, # becomes F, unused nibbles stay
    // 0, and the last byte is the character count. So "12A*#" gives 12 AE F0, zeros, and 05.
    QTest::newRow("12A*#") << "12A*#" << 12 << Bytes("12AEF0000000000000000000" "05");
    // 12 code bytes hold 24 digits and 7 hold 14; an empty code is all zeros, length included.
    QTest::newRow("empty 24") << "" << 12 << QByteArray(13, '\0');
    QTest::newRow("empty 14") << "" << 7 << QByteArray(8, '\0');
    QTest::newRow("composed call") << "120*001" << 12 << Bytes("120E0010000000000000000007");
    // A character outside the DTMF set packs as nibble 0 but still counts, so "1x2" gives 10 2 and
    // length 3.
    QTest::newRow("outside the set is 0") << "1x2" << 12 << Bytes("102000000000000000000000" "03");
    QTest::newRow("lower case is 0") << "a" << 7 << Bytes("00000000000000" "01");
    QTest::newRow("full 14") << "0123456789ABCD" << 7 << Bytes("0123456789ABCD" "0E");
    // Input past the capacity is cut, so the length is 14 rather than 16.
    QTest::newRow("too long keeps 14") << "0123456789ABCD*#" << 7 << Bytes("0123456789ABCD" "0E");
}

void TestDTMF::encode()
{
    QFETCH(QString, code);
    QFETCH(int, codeBytes);
    QFETCH(QByteArray, bytes);
    QCOMPARE(PackedDTMFCode::Encode(code, codeBytes).toHex(), bytes.toHex());
}

void TestDTMF::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    // Decoding reads only as many nibbles as the length byte gives.
    QTest::newRow("12A*#") << Bytes("12AEF0000000000000000000" "05") << "12A*#";
    QTest::newRow("length cuts") << Bytes("123400000000000000000000" "03") << "123";
    QTest::newRow("length 0 is empty") << Bytes("123400000000000000000000" "00") << "";
    // A length above the capacity is cut to every digit the code bytes hold: 24 for 12 bytes, 14
    // for 7.
    QTest::newRow("length above 24 gives 24")
        << Bytes("123400000000000000000000" "1E") << "123400000000000000000000";
    QTest::newRow("kill code length 20 gives 14") << Bytes("FFFFFFFFFFFFFF" "14")
                                                  << "##############";
    // Nibbles E and F decode to * and #.
    QTest::newRow("every nibble") << Bytes("0123456789ABCDEF" "10") << "0123456789ABCD*#";
}

void TestDTMF::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    QCOMPARE(PackedDTMFCode::Decode(bytes), code);
}

// ---- frmDTMF: load and save ----------------------------------------------------------------

void TestDTMF::face_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("transmitTime");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("stun");
    QTest::newRow("English") << 0 << "DTMF Transmitting Time" << "Please Input0～9,A,B,C,D,*,#"
                             << "DTMFEncode" << "TX&RX lnhibit";
    QTest::newRow("Chinese") << 1 << "DTMF 发送时间" << "请输入0～9,A,B,C,D,*,#" << "DTMF编码"
                             << "禁止收发";
}

void TestDTMF::face()
{
    QFETCH(int, language);
    QFETCH(QString, transmitTime);
    QFETCH(QString, hint);
    QFETCH(QString, frame);
    QFETCH(QString, stun);
    Fixture f;
    f.program.CurrentLanguage = uint8_t(language);
    frmDTMF dialog(f.program, f.ops, f.state);
    // The title and the ANI and memory labels read the same in both languages.
    QCOMPARE(dialog.windowTitle(), QString("DTMF"));
    QCOMPARE(dialog.Label1(0)->text(), QString("DTMF ANI"));
    QCOMPARE(dialog.Label1(1)->text(), transmitTime);
    QCOMPARE(dialog.Label1(14)->text(), stun);
    QCOMPARE(dialog.Label1(15)->text(), QString("M1"));
    QCOMPARE(dialog.Label1(30)->text(), QString("M16"));
    QCOMPARE(dialog.Label1(31)->text(), hint);
    QCOMPARE(dialog.Frame2()->title(), frame);
    QCOMPARE(dialog.Command1()->text(), f.program.text(1583));

    // Entry counts and the ends of every list.
    const struct {
        int list;
        int count;
        const char *first;
        const char *last;
    } lists[] = {{1, 6, "30", "500"},  {3, 6, "A", "#"},       {6, 251, "0", "2500"},
                 {7, 250, "10", "2500"}, {8, 251, "0.0", "25.0"}, {9, 250, "10", "2500"},
                 {10, 72, nullptr, "75"}};
    // Each entry gives a list's index, its count, and the starts of its first and last entries; a
    // null first entry skips that check, since Combo1(10) begins with an Off entry before 5 to 75.
    for (const auto &l : lists) {
        const QComboBox *list = dialog.Combo1(l.list);
        QCOMPARE(list->count(), l.count);
        if (l.first)
            QVERIFY(list->itemText(0).startsWith(l.first));
        QVERIFY(list->itemText(l.count - 1).startsWith(l.last));
    }
    // Entries carry a unit suffix taken from text 12019.
    QCOMPARE(dialog.Combo1(1)->itemText(0), "30" + f.program.text(12019));
    QCOMPARE(dialog.Combo1(4)->count(), 7);
    QCOMPARE(dialog.Combo1(4)->itemText(0), f.program.text(1150));
    QCOMPARE(dialog.Combo1(10)->itemText(1), QString("5"));
    QCOMPARE(dialog.Combo1(5)->itemText(2), f.program.text(1876));
}

void TestDTMF::listField_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("list");   // -1: the side-tone check box, shown as "1" or "0"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pick");   // entry chosen before OK, -1 none
    QTest::addColumn<int>("saved");
    using namespace ImageMap;
    // ANI is bit 0x04 of the flags byte, and OK changes only that bit: 0x03 with On picked becomes
    // 0x07, and 0xFF with Off becomes 0xFB.
    QTest::newRow("ANI on keeps bits") << DtmfFunctionFlags << 0x03 << 0 << "Off" << 1 << 0x07;
    QTest::newRow("ANI off keeps bits") << DtmfFunctionFlags << 0xFF << 0 << "On" << 0 << 0xFB;
    // An out-of-range value shows the list's first entry, and OK writes that entry's byte, so
    // transmit time 9 saves as 0.
    QTest::newRow("transmit time 9") << DtmfTransmitTime << 9 << 1 << "30(ms)" << -1 << 0;
    QTest::newRow("transmit time 5") << DtmfTransmitTime << 5 << 1 << "500(ms)" << -1 << 5;
    // Interval entries A to # map to bytes 10 to 15, so 0 falls back to A and saves 10.
    QTest::newRow("interval 0") << DtmfIntervalCharacter << 0 << 3 << "A" << -1 << 10;
    QTest::newRow("interval 15") << DtmfIntervalCharacter << 15 << 3 << "#" << -1 << 15;
    // Group Off is stored as 255, and 0 also loads as Off; entry 6 is # and saves 15.
    QTest::newRow("group 0") << DtmfGroupCode << 0 << 4 << "Off" << -1 << 255;
    QTest::newRow("group 255") << DtmfGroupCode << 255 << 4 << "Off" << -1 << 255;
    QTest::newRow("group 10") << DtmfGroupCode << 10 << 4 << "A" << -1 << 10;
    QTest::newRow("group picked #") << DtmfGroupCode << 255 << 4 << "Off" << 6 << 15;
    QTest::newRow("response 2") << DtmfDecodingResponse << 2 << 5 << "Beep Tone & Respond" << -1
                                << 2;
    QTest::newRow("response 3") << DtmfDecodingResponse << 3 << 5 << "None" << -1 << 0;
    QTest::newRow("first digit 250") << DtmfFirstDigitTime << 250 << 6 << "2500" << -1 << 250;
    // First-digit time lists bytes 0 to 250 shown times ten, so 251 falls back to 0. Pretime and
    // time-lapse start at byte 1, so 0 and 251 fall back to 1.
    QTest::newRow("first digit 251") << DtmfFirstDigitTime << 251 << 6 << "0" << -1 << 0;
    QTest::newRow("pretime 0") << DtmfPretime << 0 << 7 << "10" << -1 << 1;
    QTest::newRow("pretime 250") << DtmfPretime << 250 << 7 << "2500" << -1 << 250;
    QTest::newRow("pretime 251") << DtmfPretime << 251 << 7 << "10" << -1 << 1;
    QTest::newRow("auto reset 7") << DtmfAutoResetTime << 7 << 8 << "0.7" << -1 << 7;
    // Auto reset 255 lies past its list, shows "0.0" and saves 0.
    QTest::newRow("auto reset 255") << DtmfAutoResetTime << 255 << 8 << "0.0" << -1 << 0;
    QTest::newRow("time-lapse 0") << DtmfTimeLapse << 0 << 9 << "10" << -1 << 1;
    QTest::newRow("time-lapse 20") << DtmfTimeLapse << 20 << 9 << "200" << -1 << 20;
    // The PTT ID pause keeps 5 to 75; any other value shows Off and saves 0, as does picking Off.
    QTest::newRow("pause 3") << DtmfPttIdPause << 3 << 10 << "Off" << -1 << 0;
    QTest::newRow("pause 5") << DtmfPttIdPause << 5 << 10 << "5" << -1 << 5;
    QTest::newRow("pause 75") << DtmfPttIdPause << 75 << 10 << "75" << -1 << 75;
    QTest::newRow("pause 76") << DtmfPttIdPause << 76 << 10 << "Off" << -1 << 0;
    QTest::newRow("pause picked off") << DtmfPttIdPause << 40 << 10 << "40" << 0 << 0;
    // Side tone: only 1 ticks the box, and 2 saves 0.
    QTest::newRow("side tone 1") << DtmfSideTone << 1 << -1 << "1" << -1 << 1;
    QTest::newRow("side tone 2") << DtmfSideTone << 2 << -1 << "0" << -1 << 0;
}

void TestDTMF::listField()
{
    QFETCH(int, address);
    QFETCH(int, stored);
    QFETCH(int, list);
    QFETCH(QString, shown);
    QFETCH(int, pick);
    QFETCH(int, saved);
    Fixture f;
    f.image().setByte(address, uint8_t(stored));
    frmDTMF dialog(f.program, f.ops, f.state);
    if (list < 0) {
        QCOMPARE(dialog.Check1()->isChecked() ? QString("1") : QString("0"), shown);
    } else {
        QCOMPARE(dialog.Combo1(list)->currentText(), shown);
        if (pick >= 0)
            dialog.Combo1(list)->setCurrentIndex(pick);
    }
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    QCOMPARE(int(f.image().byte(address)), saved);
    // OK also accepts the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestDTMF::textBoxesLoadAndSave_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("stored");  // code bytes and length byte, or the own ID
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");      // replaces the box's text before OK; null keeps it
    QTest::addColumn<QByteArray>("saved");
    const int m1 = MemoryAddress(0);
    const int m5 = MemoryAddress(4);
    const QByteArray zeros13(13, '\0');
    // Typed lower-case letters are stored as capitals.
    QTest::newRow("M1 typed 12A*#") << m1 << zeros13 << "" << "12a*#"
                                    << Bytes("12AEF0000000000000000000" "05");
    QTest::newRow("M1 loads 12A*#") << m1 << Bytes("12AEF0000000000000000000" "05") << "12A*#"
                                    << QString() << Bytes("12AEF0000000000000000000" "05");
    QTest::newRow("M5 cleared") << m5 << Bytes("12AEF0000000000000000000" "05") << "12A*#" << ""
                                << zeros13;
    // Not edited, a code is stored as it is shown: nothing behind its length survives.
    QTest::newRow("length 3") << m1 << Code("123400000000000000000000", 3) << "123" << QString()
                              << Code("123000000000000000000000", 3);
    QTest::newRow("length 0") << m1 << Code("123400000000000000000000", 0) << "" << QString()
                              << zeros13;
    // The backspace removes the typed 5, so the box has been edited but is empty, and an empty
    // code saves as all zeros.
    QTest::newRow("length 0 typed and taken back")
        << m1 << Code("123400000000000000000000", 0) << ""
        << "5\b" << zeros13;
    QTest::newRow("length 30") << m1 << Code("123400000000000000000000", 30)
                               << "123400000000000000000000" << QString()
                               << Code("123400000000000000000000", 24);
    // Retyping a shorter code clears the nibbles behind it and lowers the length.
    QTest::newRow("length 3 retyped") << m1 << Bytes("123400000000000000000000" "03") << "123"
                                      << "12" << Bytes("120000000000000000000000" "02");
    // M16 takes all 16 symbols in reverse, packed FE DC BA ... with length 16.
    QTest::newRow("M16") << MemoryAddress(15) << zeros13 << "" << "#*DCBA9876543210"
                         << Bytes("FEDCBA987654321000000000" "10");
    // The kill code has 7 code bytes, so an unedited length of 20 is saved as 14.
    QTest::newRow("kill length 20") << ImageMap::RemoteKillCode << Code("FFFFFFFFFFFFFF", 20)
                                    << "##############" << QString() << Code("FFFFFFFFFFFFFF", 14);
    QTest::newRow("kill length 20 edited") << ImageMap::RemoteKillCode << Bytes("FFFFFFFFFFFFFF" "14")
                                           << "##############" << "#"
                                           << Bytes("F0000000000000" "01");
    // The stun code uses the same 7-byte layout as the kill code.
    QTest::newRow("stun typed") << ImageMap::RemoteStunCode << QByteArray(8, '\0') << ""
                                << "7D" << Bytes("7D000000000000" "02");
    QTest::newRow("BOT typed") << ImageMap::DTMFPttIdBegin << zeros13 << "" << "123"
                               << Bytes("123000000000000000000000" "03");
    // A byte above 9 shifts the digits of the own ID; OK stores the three shown.
    QTest::newRow("own ID 12 3 4")
        << ImageMap::DtmfOwnId << Bytes("0C0304") << "123" << QString() << Bytes("010203");
    // Typed own-ID digits are stored one byte each.
    QTest::newRow("own ID typed") << ImageMap::DtmfOwnId << Bytes("0C0304") << "123"
                                  << "456" << Bytes("040506");
    QTest::newRow("EOT loads") << ImageMap::DTMFPttIdEnd << Bytes("ABCD00000000000000000000" "04")
                               << "ABCD" << QString() << Bytes("ABCD00000000000000000000" "04");
}

void TestDTMF::textBoxesLoadAndSave()
{
    QFETCH(int, address);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    Fixture f;
    PatternFill(f.image());
    f.image().setSlice(address, stored);
    const MemoryImage before = f.image();
    frmDTMF dialog(f.program, f.ops, f.state);

    // Maps each field's address to its box, so the row's address picks the box to check.
    const QList<QPair<int, QLineEdit *>> boxes = {
        {ImageMap::DTMFPttIdBegin, dialog.TxtBot()}, {ImageMap::DTMFPttIdEnd, dialog.TxtEot()},
        {ImageMap::RemoteKillCode, dialog.Txtbi()},  {ImageMap::RemoteStunCode, dialog.Txtyun()},
        {MemoryAddress(0), dialog.Txtdtmf(0)},       {MemoryAddress(4), dialog.Txtdtmf(4)},
        {MemoryAddress(15), dialog.Txtdtmf(15)},     {ImageMap::DtmfOwnId, dialog.TxtID()}};
    QLineEdit *box = nullptr;
    for (const auto &[a, b] : boxes) {
        if (a == address)
            box = b;
    }
    QCOMPARE(box->text(), shown);
    if (!typed.isNull()) {
        box->clear();
        QTest::keyClicks(box, typed);
    }
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(f.image().slice(address, int(saved.size())).toHex(), saved.toHex());
    // The bytes after the field are not its own.
    const int after = address + int(saved.size());
    QCOMPARE(f.image().slice(after, 3), before.slice(after, 3));
}

void TestDTMF::okWritesOnlyItsFields()
{
    Fixture f;
    PatternFill(f.image());
    const MemoryImage before = f.image();
    frmDTMF dialog(f.program, f.ops, f.state);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);

    // Start and length of each range OK may rewrite; every other byte of the pattern-filled image
    // must keep its value.
    QList<QPair<int, int>> written = {
        {ImageMap::DtmfTransmitTime, 1},
        {ImageMap::DTMFSettings, 6},   // 0x02E0-0x02E5
        {ImageMap::DtmfOwnId, 3},
        {ImageMap::DtmfSideTone, 3},   // 0x02ED-0x02EF
        {ImageMap::RemoteKillCode, 16},
        {ImageMap::DTMFPttIdBegin, 13},
        {ImageMap::DTMFPttIdEnd, 13}};
    // Only the first 13 bytes of each memory may change: its 12 code bytes and its length byte.
    for (int k = 0; k < 16; ++k)
        written.append({MemoryAddress(k), 13});
    const auto isWritten = [&](int a) {
        for (const auto &[start, length] : written) {
            if (a >= start && a < start + length)
                return true;
        }
        return false;
    };
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        // In the flags byte, only the ANI bit 0x04 may differ.
        if (a == ImageMap::DtmfFunctionFlags)
            QCOMPARE(f.image().byte(a) & ~0x04, before.byte(a) & ~0x04);
        else if (!isWritten(a))
            QVERIFY2(f.image().byte(a) == before.byte(a), qPrintable(QString::number(a, 16)));
    }
    // OK records a single SelectChannelNode call.
    QCOMPARE(f.ops.calls, QStringList({"SelectChannelNode"}));
}

void TestDTMF::okKeepsAValidImage()
{
    // Values inside every list, and valid codes, survive a load and save unchanged.
    Fixture f;
    MemoryImage &image = f.image();
    // Sets ANI on, so that the flag bit is also carried through the load and save.
    image.setBit(ImageMap::DtmfFunctionFlags, ImageMap::DtmfAniBit, true);
    image.setSlice(ImageMap::DTMFSettings, Bytes("0F0D02FA00FAEE070809000000011E4B"));
    image.setSlice(ImageMap::RemoteKillCode, Bytes("1234000000000004" "ABCDEF00000000" "06"));
    image.setSlice(ImageMap::DTMFPttIdBegin, Bytes("1230000000000000000000000318"));
    image.setSlice(MemoryAddress(9), Bytes("120E001000000000000000000799AA55"));
    const MemoryImage before = image;
    frmDTMF dialog(f.program, f.ops, f.state);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    COMPARE_IMAGE(image, before);
}

void TestDTMF::cancelAndCloseWriteNothing_data()
{
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<bool>("modal");
    QTest::newRow("Cancel") << WayOut::Cancel << false;
    QTest::newRow("close box") << WayOut::CloseBox << false;
    QTest::newRow("Show, then Cancel") << WayOut::Cancel << true;
}

void TestDTMF::cancelAndCloseWriteNothing()
{
    QFETCH(WayOut, way);
    QFETCH(bool, modal);
    Fixture f;
    PatternFill(f.image());
    const MemoryImage before = f.image();
    const auto edit = [](frmDTMF *dialog) {
        dialog->Combo1(4)->setCurrentIndex(3);
        dialog->Txtdtmf(2)->setText("999");
        dialog->TxtID()->setText("777");
    };
    if (modal) {
        // Show opens the dialog modally, and RunModal runs the callback while it is open.
        QVERIFY(RunModal<frmDTMF>([&] { frmDTMF::Show(f.program, f.ops, f.state); }, [&](frmDTMF *dialog) {
            QVERIFY(dialog->isModal());
            edit(dialog);
            LeaveBy(way, dialog, dialog->CmdCannel());
        }));
    } else {
        frmDTMF dialog(f.program, f.ops, f.state);
        dialog.show();
        edit(&dialog);
        LeaveBy(way, &dialog, dialog.CmdCannel());
        // Leaving this way hides the dialog without writing.
        QVERIFY(dialog.isHidden());
    }
    COMPARE_IMAGE(f.image(), before);
    // Every way out makes one SelectChannelNode call.
    QCOMPARE(f.ops.calls, QStringList({"SelectChannelNode"}));
}

// ---- frmDTMF: editing ----------------------------------------------------------------------

void TestDTMF::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // Code boxes accept 0 to 9, A to D, * and #, with letters turned into capitals; x, e and the
    // space are dropped, so "1a*x#b e9D" shows "1A*#B9D".
    QTest::newRow("code set, capitals") << "M1" << "1a*x#b e9D" << "" << "1A*#B9D";
    QTest::newRow("memory keeps 24") << "M8" << "1234567890123456789012345" << ""
                                     << "123456789012345678901234";
    QTest::newRow("kill keeps 14") << "kill" << "123456789012345" << "" << "12345678901234";
    // A paste goes through the same filter and length limit as typing.
    QTest::newRow("stun keeps 14 of a paste") << "stun" << "" << "1234567890ABCDEF"
                                              << "1234567890ABCD";
    QTest::newRow("paste is filtered") << "BOT" << "" << "1x2c" << "12C";
    // The own ID takes digits only, at most three.
    QTest::newRow("own ID digits, three") << "ID" << "1a2b34" << "" << "123";
}

void TestDTMF::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    Fixture f;
    frmDTMF dialog(f.program, f.ops, f.state);
    QLineEdit *edit = box == "M1"     ? dialog.Txtdtmf(0)
                      : box == "M8"   ? dialog.Txtdtmf(7)
                      : box == "kill" ? dialog.Txtbi()
                      : box == "stun" ? dialog.Txtyun()
                      : box == "BOT"  ? dialog.TxtBot()
                                      : dialog.TxtID();
    edit->clear();
    QTest::keyClicks(edit, typed);
    if (!pasted.isEmpty())
        edit->insert(pasted);
    QCOMPARE(edit->text(), shown);
    // After filtering, Backspace still removes one character.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), shown.chopped(1));
}

void TestDTMF::enterMovesFocus()
{
    Fixture f;
    frmDTMF dialog(f.program, f.ops, f.state);
    ShowActive(dialog);
    // Pairs of the widget where Return is pressed and the widget the focus must reach; M16 passes
    // the focus on to Command1.
    const QList<QPair<QWidget *, QWidget *>> steps = {
        {dialog.Combo1(0), dialog.Combo1(1)}, {dialog.Combo1(1), dialog.TxtID()},
        {dialog.TxtID(), dialog.Combo1(3)},   {dialog.Combo1(10), dialog.Check1()},
        {dialog.Check1(), dialog.TxtBot()},   {dialog.Txtyun(), dialog.Txtdtmf(0)},
        {dialog.Txtdtmf(0), dialog.Txtdtmf(1)}, {dialog.Txtdtmf(15), dialog.Command1()}};
    for (const auto &[from, to] : steps) {
        // Tab focus reason, as when a user reaches the field by keyboard.
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
    }
    QVERIFY(dialog.isVisible());  // Enter never reached OK
}

void TestDTMF::ownIdRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    QTest::addColumn<QStringList>("memories");  // M1... before
    QTest::addColumn<QStringList>("after");
    // Memories in various shapes around the old own ID 001, set before the change.
    const QStringList calls = {"123*001", "*001", "1001", "001", "12", "*0011", ""};
    // Leaving the own-ID box pads it to three digits with zeros. Memories longer than the old ID
    // that end with it get that tail replaced: "123*001", "*001" and "1001" follow, while "001"
    // alone, "12" and "*0011" stay.
    QTest::newRow("001 to 500") << "5" << "500" << calls
                                << QStringList{"123*500", "*500", "1500", "001", "12", "*0011", ""};
    QTest::newRow("empty") << "" << "000" << calls
                           << QStringList{"123*000", "*000", "1000", "001", "12", "*0011", ""};
    QTest::newRow("7") << "7" << "700" << QStringList{"7*001"} << QStringList{"7*700"};
    QTest::newRow("42") << "42" << "420" << QStringList{"42*001"} << QStringList{"42*420"};
    // An ID left as it was changes no memory.
    QTest::newRow("unchanged") << "001" << "001" << calls << calls;
    // "00" completes to 000, which is the old ID here, so the memory keeps its text.
    QTest::newRow("completes to the old ID") << "00" << "000" << QStringList{"9*000"}
                                             << QStringList{"9*000"};
}

void TestDTMF::ownIdRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    QFETCH(QStringList, memories);
    QFETCH(QStringList, after);
    Fixture f;  // own ID 001 in the default image
    if (typed == "00")
        f.image().setByte(ImageMap::DtmfOwnId + 2, 0);  // own ID 000
    frmDTMF dialog(f.program, f.ops, f.state);
    for (int k = 0; k < memories.size(); ++k)
        dialog.Txtdtmf(k)->setText(memories[k]);
    ShowActive(dialog);
    dialog.TxtID()->setFocus(Qt::MouseFocusReason);
    dialog.TxtID()->clear();
    QTest::keyClicks(dialog.TxtID(), typed);
    // Tab leaves the box, which applies the completion and the rewrite of the memories.
    QTest::keyClick(dialog.TxtID(), Qt::Key_Tab);

    QCOMPARE(dialog.TxtID()->text(), completed);
    for (int k = 0; k < after.size(); ++k)
        QCOMPARE(dialog.Txtdtmf(k)->text(), after[k]);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    // OK saves the three ID digits one byte each.
    QCOMPARE(f.image().byte(ImageMap::DtmfOwnId), uint8_t(completed[0].digitValue()));
    QCOMPARE(f.image().byte(ImageMap::DtmfOwnId + 2), uint8_t(completed[2].digitValue()));
}

void TestDTMF::ownIdRuleWhateverBringsTheFocus_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::newRow("mouse") << Qt::MouseFocusReason;
    QTest::newRow("Tab") << Qt::TabFocusReason;
    QTest::newRow("Backtab") << Qt::BacktabFocusReason;
    QTest::newRow("window activated") << Qt::ActiveWindowFocusReason;
    QTest::newRow("popup closed") << Qt::PopupFocusReason;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason;
    QTest::newRow("menu bar") << Qt::MenuBarFocusReason;
    QTest::newRow("other") << Qt::OtherFocusReason;
}

void TestDTMF::ownIdRuleWhateverBringsTheFocus()
{
    // Calls composed with the own ID follow its change, however the focus reached the own-ID box
    // (a click into the inactive dialog arrives as the window's activation).
    QFETCH(Qt::FocusReason, reason);
    Fixture f;  // own ID 001
    frmDTMF dialog(f.program, f.ops, f.state);
    ShowActive(dialog);
    // Re-activates the dialog and focuses the memory box so it becomes the target, then opens the
    // composer, picks the call type, types the code and clicks OK.
    const auto compose = [&](int memory, int callType, const char *code) {
        dialog.activateWindow();  // again once a composer has closed
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.Txtdtmf(memory)->setFocus(Qt::MouseFocusReason);
        QVERIFY(
            RunModal<frmSpecialDTMF>([&] { QTest::mouseClick(dialog.Command1(), Qt::LeftButton); },
                                     [&](frmSpecialDTMF *composer) {
                                         composer->Combo1()->setCurrentIndex(callType);
                                         composer->Text1()->setFocus(Qt::MouseFocusReason);
                                         composer->Text1()->selectAll();
                                         QTest::keyClicks(composer->Text1(), code);
                                         QTest::mouseClick(composer->CmdOK(), Qt::LeftButton);
                                     }));
    };
    // ANI with "7" builds "700*001": the code padded to three digits, then * and the own ID. A PTT
    // ID call is only * and the own ID.
    compose(0, frmSpecialDTMF::Ani, "7");
    compose(12, frmSpecialDTMF::PttId, "");
    QCOMPARE(dialog.Txtdtmf(0)->text(), QString("700*001"));
    QCOMPARE(dialog.Txtdtmf(12)->text(), QString("*001"));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // The focus reason varies per row; the rewrite must follow on leaving the box whatever the
    // reason.
    dialog.TxtID()->setFocus(reason);
    QVERIFY(dialog.TxtID()->hasFocus());
    dialog.TxtID()->selectAll();
    QTest::keyClicks(dialog.TxtID(), "500");
    QTest::keyClick(dialog.TxtID(), Qt::Key_Tab);
    QCOMPARE(dialog.TxtID()->text(), QString("500"));
    QCOMPARE(dialog.Txtdtmf(0)->text(), QString("700*500"));
    QCOMPARE(dialog.Txtdtmf(12)->text(), QString("*500"));

    // The next change starts from 500, by whichever road the focus comes back.
    dialog.TxtID()->setFocus(reason);
    dialog.TxtID()->selectAll();
    QTest::keyClicks(dialog.TxtID(), "42");
    QTest::keyClick(dialog.TxtID(), Qt::Key_Tab);
    // The old ID is now 500, so the calls change from 500 to 420.
    QCOMPARE(dialog.Txtdtmf(0)->text(), QString("700*420"));
    QCOMPARE(dialog.Txtdtmf(12)->text(), QString("*420"));
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    // Reads M13 straight from the image, through a PackedDTMFCode at its address with the memory's
    // code-byte count.
    const PackedDTMFCode m13{MemoryAddress(12), ImageMap::DTMFMemoryCodeBytes};
    QCOMPARE(m13.Read(f.image()), QString("*420"));
}

void TestDTMF::memoryIndexFollowsTheFocus()
{
    Fixture f;
    {
        frmDTMF dialog(f.program, f.ops, f.state);
        ShowActive(dialog);
        dialog.Txtdtmf(6)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(int(f.state.DTMFMemoryIndex), 0);  // entering is not leaving
        QTest::keyClick(dialog.Txtdtmf(6), Qt::Key_Tab);
        // Tab leaves M7 and stores index 6.
        QCOMPARE(int(f.state.DTMFMemoryIndex), 6);
        dialog.Txtdtmf(2)->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(dialog.CmdCannel(), Qt::LeftButton);  // the click leaves M3
        QCOMPARE(int(f.state.DTMFMemoryIndex), 2);
    }
    {
        frmDTMF dialog(f.program, f.ops, f.state);
        ShowActive(dialog);
        // Closing with the focus in a box is no leaving of it.
        dialog.Txtdtmf(9)->setFocus(Qt::MouseFocusReason);
        dialog.reject();
        QCOMPARE(int(f.state.DTMFMemoryIndex), 2);
    }
    {
        // The index outlives the dialog; a value out of range falls back to M1.
        frmDTMF dialog(f.program, f.ops, f.state);
        QCOMPARE(int(f.state.DTMFMemoryIndex), 2);
    }
    // 16 is one past M16.
    f.state.DTMFMemoryIndex = 16;
    frmDTMF dialog(f.program, f.ops, f.state);
    // Building the dialog resets the out-of-range index to 0.
    QCOMPARE(int(f.state.DTMFMemoryIndex), 0);
}

// ---- frmSpecialDTMF ------------------------------------------------------------------------

void TestDTMF::completeCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("completed");
    // CompleteCode pads short codes with zeros to three digits; longer ones stay as they are.
    QTest::newRow("empty") << "" << "000";
    QTest::newRow("7") << "7" << "700";
    QTest::newRow("12") << "12" << "120";
    QTest::newRow("123") << "123" << "123";
    QTest::newRow("12345") << "12345" << "12345";
}

void TestDTMF::completeCode()
{
    QFETCH(QString, code);
    QFETCH(QString, completed);
    QCOMPARE(frmSpecialDTMF::CompleteCode(code), completed);
}

void TestDTMF::composerFillsTargetBox_data()
{
    QTest::addColumn<int>("leave");     // memory box the focus leaves first, -1 none
    QTest::addColumn<int>("callType");
    QTest::addColumn<QString>("typed");  // into the code box, null leaves "000"
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("call");
    // An ANI call is the code, completed to three digits, then * and the own ID 001; a PTT ID call
    // leaves the code out.
    QTest::newRow("ANI 12 into M1") << -1 << 0 << "12" << 0 << "120*001";
    QTest::newRow("ANI untouched") << -1 << 0 << QString() << 0 << "000*001";
    QTest::newRow("ANI 12345 into M7") << 6 << 0 << "12345" << 6 << "12345*001";
    // Only five code digits are taken, so "1234567" gives 12345.
    QTest::newRow("ANI keeps 5 digits") << 6 << 0 << "1234567" << 6 << "12345*001";
    QTest::newRow("PTT ID into M16") << 15 << 1 << "987" << 15 << "*001";
}

void TestDTMF::composerFillsTargetBox()
{
    QFETCH(int, leave);
    QFETCH(int, callType);
    QFETCH(QString, typed);
    QFETCH(int, target);
    QFETCH(QString, call);
    Fixture f;
    frmDTMF dialog(f.program, f.ops, f.state);
    for (int k = 0; k < 16; ++k)
        dialog.Txtdtmf(k)->setText("D#D#D#D#D#D#D#D#D#D#D#D#");  // replaced whole
    ShowActive(dialog);
    // The click on Command1 that follows takes the focus out of this box and sets the memory
    // index; with no box focused, the index stays 0 and M1 is the target.
    if (leave >= 0)
        dialog.Txtdtmf(leave)->setFocus(Qt::MouseFocusReason);

    bool loaded = false;
    const auto openComposer = [&] { QTest::mouseClick(dialog.Command1(), Qt::LeftButton); };
    QVERIFY(RunModal<frmSpecialDTMF>(openComposer, [&](frmSpecialDTMF *composer) {
        // The composer is a child of the DTMF dialog and opens with ANI and code 000.
        QCOMPARE(composer->parentWidget(), &dialog);
        QCOMPARE(composer->windowTitle(), QString("Special Call"));
        QCOMPARE(composer->Combo1()->currentText(), QString("ANI"));
        QCOMPARE(composer->Text1()->text(), QString("000"));
        QVERIFY(!composer->Frame2()->isHidden());
        loaded = true;
        composer->Combo1()->setCurrentIndex(callType);
        // Choosing PTT ID, type 1, hides the code frame.
        QCOMPARE(composer->Frame2()->isHidden(), callType == 1);
        if (!typed.isNull()) {
            composer->Text1()->setFocus(Qt::MouseFocusReason);
            composer->Text1()->selectAll();
            QTest::keyClicks(composer->Text1(), typed);
        }
        QTest::mouseClick(composer->CmdOK(), Qt::LeftButton);
    }));
    QVERIFY(loaded);
    QCOMPARE(dialog.Txtdtmf(target)->text(), call);
    // The state keeps the target index after the composer closes.
    QCOMPARE(int(f.state.DTMFMemoryIndex), target);
    QVERIFY(f.ops.calls.isEmpty());  // the composer leaves the tree alone

    // The DTMF dialog's OK carries the call into the image.
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    const PackedDTMFCode stored{MemoryAddress(target), ImageMap::DTMFMemoryCodeBytes};
    QCOMPARE(stored.Read(f.image()), call);
    // "120*001" packs as 12 0E 00 10, zeros, and length 7.
    if (call == "120*001")
        QCOMPARE(f.image().slice(MemoryAddress(0), 13).toHex(),
                 QByteArray("120e0010000000000000000007"));
}

void TestDTMF::composerCancelWritesNothing()
{
    Fixture f;
    frmDTMF dialog(f.program, f.ops, f.state);
    dialog.Txtdtmf(0)->setText("55");
    ShowActive(dialog);
    QVERIFY(RunModal<frmSpecialDTMF>([&] { QTest::mouseClick(dialog.Command1(), Qt::LeftButton); },
                                     [](frmSpecialDTMF *composer) {
                                         QTest::mouseClick(composer->CmdCannel(), Qt::LeftButton);
                                     }));
    // Cancel in the composer leaves M1 as it was and the DTMF dialog open.
    QCOMPARE(dialog.Txtdtmf(0)->text(), QString("55"));
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestDTMF)
#include "tst_dtmf.moc"
