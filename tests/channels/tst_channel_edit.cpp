// The channel edit dialog driven through its real widgets: what it loads from the grid row and the
// record, what OK and Cancel leave in the grid and the image, and its rules while editing.
#include "ChannelCodec.h"
#include "DialogTestSupport.h"
#include "FrequencyText.h"
#include "frmChannel.h"
#include "frmEdit.h"
#include "ImageState.h"
#include "ListWays.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "ToneList.h"
#include "WidgetDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using C = frmChannel;

// The dialog's lists Combo1(0..11) and check boxes Check1(0..4).
namespace L {
// List indexes into Combo1. Step to BusyLock are the lists laid out in order. SignalCode is last,
// so loops over Step..BusyLock leave it out, though Enter reaches it right after Signal.
enum { Step, Spacing, Power, RxTone, TxTone, Signal, Squelch, DtmfPtt, FivePtt, Scrambler, BusyLock, SignalCode };
}
namespace B {
// Check box indexes into Check1, in the order the dialog lays them out.
enum { TxOff, Compander, ScanSkip, Reverse, TalkAround };
}

// The squelch texts the English list shows. The combined modes are joined without blanks, which is
// how the list shows them.
const QString Carrier = QStringLiteral("Carrier");
const QString ToneSq = QStringLiteral("CTCSS/DCS");
const QString SignalSq = QStringLiteral("Opt.Signal");
const QString AndSq = QStringLiteral("CTCSS/DCSANDOpt.Signal");
const QString OrSq = QStringLiteral("CTCSS/DCSOROpt.Signal");

// The sixteen DTMF memory names M1 to M16, which the code list shows while DTMF signalling is
// picked.
QStringList DtmfMemories()
{
    QStringList m;
    for (int k = 1; k <= 16; ++k)
        m << QStringLiteral("M%1").arg(k);
    return m;
}

// WidgetDriver gives focus, type and press. modalShow calls them statically on a dialog the
// fixture does not hold.
struct Fixture : WidgetDriver<Fixture> {
    Program program;
    ScriptedPrompter prompter;
    // Destroyed after the dialog, since members go in reverse order and the dialog is built on the
    // grid's model.
    std::unique_ptr<frmChannel> channel;
    std::unique_ptr<frmEdit> dialog;

    // Model 0x31, English and the C locale unless a row needs others. The locale decides which
    // decimal mark the boxes show.
    explicit Fixture(uint8_t modelCode = 0x31, int language = Language::English,
                     const QLocale &locale = QLocale::c())
    {
        program.locale = locale;
        program.CurrentLanguage = uint8_t(language);
        // Text 1137 is the first tone entry's text, so the "None" entry is built in the current
        // language.
        program.ToneList = BuildToneList(program.text(1137), program.locale);
        // The model code is set before the default image and its limits, because both depend on
        // it.
        program.image.ModelCode = modelCode;
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
        // Every message box goes through the scripted prompter, which the destructor checks.
        program.setPrompter(prompter);
    }
    // Every test ends with the prompter's check: a message box that no test expected fails it,
    // and so does an expected one that never came.
    ~Fixture()
    {
        // Skipped after a failure, so the first failure stays the one reported.
        if (!QTest::currentTestFailed())
            QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }
    MemoryImage &image() { return program.image.RadioImage; }
    // Image address of a record field, for example at(6, 0x1D) = ChannelRecordAddress(6) + 0x1D.
    int at(int slot, int field) const { return ChannelRecordAddress(slot) + field; }
    int byte(int slot, int field) { return image().byte(at(slot, field)); }

    // A used channel: a clean record with its frequencies and tones as the codec writes them.
    void putChannel(int slot, const QString &rx, const QString &tx = {},
                    const QString &rxTone = QStringLiteral("None"),
                    const QString &txTone = QStringLiteral("None"))
    {
        // Zeroes the 32-byte record first, so every field that writeChannel does not set reads as
        // zero.
        image().fill(ChannelRecordAddress(slot), ChannelField::Size, 0x00);
        writeChannel(slot, rx, tx, rxTone, txTone);
    }
    // The same over whatever the record holds.
    void writeChannel(int slot, const QString &rx, const QString &tx, const QString &rxTone,
                      const QString &txTone)
    {
        SetChannelFreq(image(), ChannelSide::Rx, slot, rx, rx, program.locale);
        // A blank transmit frequency means transmit equals receive. The receive frequency is also
        // passed as the reference the transmit side is written against.
        SetChannelFreq(image(), ChannelSide::Tx, slot, tx.isEmpty() ? rx : tx, rx, program.locale);
        SetChannelTone(image(), ChannelSide::Rx, slot, rxTone, program.ToneList);
        SetChannelTone(image(), ChannelSide::Tx, slot, txTone, program.ToneList);
        // Marks the slot in use and not scan-skipped, as a used channel is.
        SetChannelMarkedEmpty(image(), slot, false);
        SetScanSkipped(image(), slot, false);
    }
    // "OO=VV" sets record byte OO of the slot, "@AAAA=VV" image byte AAAA (hex, blank separated).
    void setBytes(int slot, const QString &setup)
    {
        for (const QString &token : setup.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList kv = token.split(u'=');
            const bool absolute = kv[0].startsWith(u'@');
            // Read as hex: "1D=03" writes 3 to record byte 0x1D of the slot, "@0380=EF" writes
            // 0xEF to image byte 0x380.
            const int where = kv[0].mid(absolute ? 1 : 0).toInt(nullptr, 16);
            image().setByte(absolute ? where : at(slot, where), uint8_t(kv[1].toInt(nullptr, 16)));
        }
    }
    // "OO=VV" or "OO/MM=VV" (under mask MM): what the record must hold; empty when it does.
    QString checkBytes(int slot, const QString &expected)
    {
        for (const QString &token : expected.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList kv = token.split(u'=');
            const QStringList om = kv[0].split(u'/');
            // Without a mask all eight bits count. "09/02=00" checks only bit 1 of record byte 9.
            const int mask = om.size() > 1 ? om[1].toInt(nullptr, 16) : 0xFF;
            const int actual = byte(slot, om[0].toInt(nullptr, 16)) & mask;
            if (actual != kv[1].toInt(nullptr, 16))
                return QStringLiteral("%1: record byte is 0x%2").arg(token).arg(actual, 2, 16, QLatin1Char('0'));
        }
        return {};
    }

    // The channel window loaded and saved, as the callers do before the dialog opens.
    bool open(int slot)
    {
        // The grid is made and loaded once per fixture. Later opens reuse it, so grid writes from
        // an earlier dialog are still there.
        if (!channel) {
            channel = std::make_unique<frmChannel>(program);
            channel->Form_Load();
        }
        // Saving before each open moves earlier grid edits into the image before the new dialog
        // reads the record.
        channel->SaveData();
        program.CurrentGridRow = slot;
        // Assigning a new dialog destroys the one from an earlier open.
        dialog = std::make_unique<frmEdit>(program, channel->model());
        dialog->show();
        dialog->activateWindow();
        // The focus checks below need the dialog active. Returns false when it does not become
        // active in time.
        return QTest::qWaitForWindowActive(dialog.get());
    }
    QComboBox *list(int i) { return dialog->Combo1(i); }
    QCheckBox *box(int i) { return dialog->Check1(i); }
    QString cell(int row, int col) { return channel->cellText(row, col); }
    QStringList entries(int i) { return Entries(list(i)); }

    static void leave() { press(Qt::Key_Tab); }
    // Opens the list, goes to the entry and takes it with Enter.
    void pick(int i, const QString &text)
    {
        QComboBox *c = list(i);
        // Exact, case-sensitive match, so "On" cannot match an entry that only contains it.
        const int row = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A failed check here returns from pick alone, but the test is still marked failed.
        QVERIFY2(row >= 0, qPrintable(text));
        focus(c);
        c->showPopup();
        // Moves the popup's highlight without setting the current entry. Return then takes it the
        // way a user's Enter does.
        c->view()->setCurrentIndex(c->model()->index(row, 0));
        press(Qt::Key_Return);
        QVERIFY(!c->view()->isVisible());
        QCOMPARE(c->currentText(), text);
    }
    // A click on the box's indicator.
    void tick(int i)
    {
        QStyleOptionButton option;
        option.initFrom(box(i));
        // The indicator rectangle comes from the style, so the click lands on the box whatever
        // style draws it.
        const QRect indicator = box(i)->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box(i));
        QTest::mouseClick(box(i), Qt::LeftButton, {}, indicator.center());
    }
    void clickOk() { QTest::mouseClick(dialog->CmdOK(), Qt::LeftButton); }
    void clickCancel() { QTest::mouseClick(dialog->CmdCannel(), Qt::LeftButton); }
};

}  // namespace

class TstChannelEdit : public QObject {
    Q_OBJECT
private slots:
    void face_data();
    void face();
    void loadShowsEveryField();
    void loadResolvesConflicts_data();
    void loadResolvesConflicts();
    void okWritesExactlyItsFields_data();
    void okWritesExactlyItsFields();
    void cancelKeepsOnlyTheGridWrites();
    void signallingCodeList_data();
    void signallingCodeList();
    void squelchModeList_data();
    void squelchModeList();
    void newChannel_data();
    void newChannel();
    void secondRxKeepsANewChannel();
    void emptyingAndRecreating();
    void recreatedChannelMovesOnToTx_data();
    void recreatedChannelMovesOnToTx();
    void blankDecodeToneKeepsTheChannel();
    void frequencyBoxes();
    void messageOnceWithMessageBoxes();
    void nameBox();
    void toneBoxes_data();
    void toneBoxes();
    void toneDecimalMark_data();
    void toneDecimalMark();
    void exclusivePairs();
    void enterMovesOn();
    void listTakesTheRowMovedTo_data();
    void listTakesTheRowMovedTo();
    void blankListOpenedAndClosedStaysBlank_data();
    void blankListOpenedAndClosedStaysBlank();
    void modalShow();
    void untouchedNameKeepsItsBytes();
    void splitBeyondOffsetRefused_data();
    void splitBeyondOffsetRefused();
    void eitherDecimalMark_data();
    void eitherDecimalMark();
};

void TstChannelEdit::face_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("andText");
    // The steps every model offers. The 0x05 row expects 2.5K ahead of them.
    const QStringList coarse{"5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
    QTest::newRow("English, 0x31, PA") << int(Language::English) << 0x31 << int(ChannelSlot::PA)
                                       << coarse << AndSq;
    // The Chinese AND entry joins "CTCSS/DCS与" with text 1125 (the label also used at index 8),
    // where English has "AND".
    QTest::newRow("Chinese, 0x05, VFO") << int(Language::Chinese) << 0x05 << int(ChannelSlot::VFO)
                                        << (QStringList{"2.5K"} + coarse)
                                        << QStringLiteral("CTCSS/DCS与") + Text(Language::Chinese, 1125);
}

void TstChannelEdit::face()
{
    QFETCH(int, language);
    QFETCH(int, modelCode);
    QFETCH(int, slot);
    Fixture f{uint8_t(modelCode), language};
    // A receive frequency per model, inside the band that model takes.
    const QString rx = modelCode == 0x31 ? QStringLiteral("446.00625") : QStringLiteral("145.00000");
    f.putChannel(slot, rx, {}, QStringLiteral("88.5"));
    f.setBytes(slot, "10=01");  // DTMF: the widest squelch list
    QVERIFY(f.open(slot));
    const auto t = [&](int n) { return Text(language, n); };

    // The same caption for every slot.
    QCOMPARE(f.dialog->windowTitle(), t(1624));
    // Indexes 10 and 11 show fixed English captions in both languages, so their zeros are never
    // looked up.
    const int labels[] = {1626, 1629, 1349, 1357, 1417, 1631, 1627, 1630, 1125, 1532, 0, 0, 1533, 1534};
    for (int i = 0; i < 14; ++i) {
        const QString expected = i == 10 ? QStringLiteral("DTMF PTT ID")
            : i == 11                    ? QStringLiteral("5Tone PTT ID")
                                         : t(labels[i]);
        QCOMPARE(f.dialog->Label1(i)->text(), expected);
    }
    // The five boxes take texts 1535 to 1539 in order.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.box(i)->text(), t(1535 + i));
    QCOMPARE(f.dialog->CmdOK()->text(), t(1093));
    QCOMPARE(f.dialog->CmdCannel()->text(), t(1094));

    QTEST(f.entries(L::Step), "steps");
    QCOMPARE(f.entries(L::Spacing), (QStringList{"25K", "20K", "12.5K"}));
    QCOMPARE(f.entries(L::Power), (QStringList{t(1147), t(1399), t(1148)}));
    for (int tone : {L::RxTone, L::TxTone}) {
        // Each tone list holds ToneIndex::Count entries: the "None" text first, 88.5 at index 10,
        // D777I last.
        QCOMPARE(f.list(tone)->count(), ToneIndex::Count);
        QCOMPARE(f.list(tone)->itemText(0), t(1137));
        QCOMPARE(f.list(tone)->itemText(10), QStringLiteral("88.5"));
        QCOMPARE(f.list(tone)->itemText(ToneIndex::Count - 1), QStringLiteral("D777I"));
    }
    QCOMPARE(f.entries(L::Signal), (QStringList{t(1877), "DTMF", "2Tone", "5Tone"}));
    const QStringList pttId{t(1150), t(1482), t(1483), t(1484)};
    QCOMPARE(f.entries(L::DtmfPtt), pttId);
    QCOMPARE(f.entries(L::FivePtt), pttId);
    QCOMPARE(f.entries(L::Scrambler), (QStringList{t(1150), t(1149)}));
    QCOMPARE(f.entries(L::BusyLock), (QStringList{t(1150), "Repeater", "Busy"}));
    QCOMPARE(f.entries(L::SignalCode), DtmfMemories());
    QFETCH(QString, andText);
    // value() returns an empty string past the end, so a shorter squelch list fails as a wrong
    // text, not as a crash.
    QCOMPARE(f.entries(L::Squelch).value(3), andText);
    QCOMPARE(f.entries(L::Squelch).value(1), ToneSq);

    // Fixed size, not smaller than the window's own.
    QCOMPARE(f.dialog->minimumSize(), f.dialog->maximumSize());
    // 8160 twips at 1440 per inch, in pixels. At 96 dpi that is 8160 × 96 / 1440 = 544.
    QVERIFY(f.dialog->width() >= 8160 * f.dialog->logicalDpiX() / 1440);
}

void TstChannelEdit::loadShowsEveryField()
{
    Fixture f;
    const int slot = 6;
    f.putChannel(slot, QStringLiteral("446.00625"), QStringLiteral("441.00625"), QStringLiteral("88.5"),
                 QStringLiteral("D754I"));
    SetChannelName(f.image(), slot, QStringLiteral("AB"));
    // Step "10K", spacing "12.5K", power "Low", two-tone call at position 1 of the calls 4 and 9,
    // squelch OR, DTMF PTT ID Begin/End, scrambler on, lock-out Busy, TX off, compander, reverse.
    f.setBytes(slot, "08=03 10=02 11=01 1D=04 1C=03 1E=01 1A=02 @0380=EF @0381=FD");
    using namespace ChannelField;
    // Spacing 2 and power 2 pick the third entries, "12.5K" and "Low".
    SetRecordBits(f.image(), slot, Spacing, 2);
    SetRecordBits(f.image(), slot, Power, 2);
    SetRecordBits(f.image(), slot, TxOff, 1);
    SetRecordBits(f.image(), slot, Reverse, 1);
    SetRecordBits(f.image(), slot, Compander, 1);
    // The scan-skip flag is kept outside the record and shows as box 2.
    SetScanSkipped(f.image(), slot, true);
    QVERIFY(f.open(slot));

    QCOMPARE(f.dialog->txtRXFreq()->text(), QStringLiteral("446.00625"));
    QCOMPARE(f.dialog->txtTxFreq()->text(), QStringLiteral("441.00625"));
    // The stored name is padded to seven characters with blanks, and the box shows the padding.
    QCOMPARE(f.dialog->txtAlias()->text(), QStringLiteral("AB     "));
    const QStringList shown{f.list(L::Step)->currentText(),    f.list(L::Spacing)->currentText(),
                            f.list(L::Power)->currentText(),   f.list(L::RxTone)->currentText(),
                            f.list(L::TxTone)->currentText(),  f.list(L::Signal)->currentText(),
                            f.list(L::SignalCode)->currentText(), f.list(L::Squelch)->currentText(),
                            f.list(L::DtmfPtt)->currentText(), f.list(L::FivePtt)->currentText(),
                            f.list(L::Scrambler)->currentText(), f.list(L::BusyLock)->currentText()};
    QCOMPARE(shown, (QStringList{"10K", "12.5K", "Low", "88.5", "D754I", "2Tone", "9", OrSq,
                                 "Begin/End", "Off", "On", "Busy"}));
    // The code list holds only the two-tone calls in use, and the record's position 1 shows the
    // second of them, "9".
    QCOMPARE(f.entries(L::SignalCode), (QStringList{"4", "9"}));
    QVERIFY(f.list(L::SignalCode)->isVisible());
    QCOMPARE(f.entries(L::Squelch), (QStringList{Carrier, ToneSq, SignalSq, AndSq, OrSq}));
    QList<bool> ticked;
    for (int i = 0; i < 5; ++i)
        ticked << f.box(i)->isChecked();
    QCOMPARE(ticked, (QList<bool>{true, true, true, true, false}));

    // Loading enables everything; the receive box has the focus and its text is the old text.
    for (int i = 0; i < 12; ++i)
        QVERIFY(f.list(i)->isEnabled());
    QVERIFY(f.dialog->txtTxFreq()->isEnabled() && f.dialog->txtAlias()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.dialog->txtRXFreq()));
    QCOMPARE(f.dialog->editOldText(), QStringLiteral("446.00625"));
    // The whole text is selected, so the first key typed replaces it.
    QCOMPARE(f.dialog->txtRXFreq()->selectedText(), QStringLiteral("446.00625"));
}

void TstChannelEdit::loadResolvesConflicts_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("shown");  // "Ln=text": list n shows text; "Bn=0/1": check box n
    QTest::addColumn<QString>("saved");  // after OK
    // The setup is applied over 1D=01 and a receive tone of 88.5. Each row checks what the dialog
    // shows and what OK writes back for one value it had to resolve.
    QTest::newRow("AND squelch without a tone") << "0B=00 1D=03" << "L6=Carrier" << "1D=00";
    QTest::newRow("squelch above the list") << "10=01 1D=07" << "L6=Carrier" << "1D=00";
    QTest::newRow("OR squelch kept") << "10=01 1D=04" << "L6=" + OrSq << "1D=04";
    // The rows show the DTMF list read from the low nibble of 0x1C and the five-tone list from the
    // high one. With both set, only the five-tone value is kept: 0x21 becomes 0x20.
    QTest::newRow("both PTT IDs") << "1C=21" << "L7=Off L8=End" << "1C=20";
    QTest::newRow("PTT ID nibble above 3") << "1C=14" << "L7=Off L8=Begin" << "1C=10";
    QTest::newRow("scrambler above 1") << "1E=02" << "L9=Off" << "1E=00";
    QTest::newRow("lock-out above 2") << "1A=03" << "L10=Off" << "1A=00";
    QTest::newRow("lock-out Repeater") << "1A=01" << "L10=Repeater" << "1A=01";
    // Reverse and talk around both set: talk around wins, and the reverse bit is cleared on OK.
    QTest::newRow("reverse and talk around") << "09=02 0A=80" << "B3=0 B4=1" << "09/02=00 0A/80=80";
    QTest::newRow("2Tone position beyond the list") << "10=02 11=05" << "L11=0" << "11=00";
    QTest::newRow("5Tone position beyond the list") << "10=03 12=04 @0390=F8" << "L11=0" << "12=00";
    QTest::newRow("DTMF memory") << "10=01 0B=54" << "L11=M6" << "0B=54";
}

void TstChannelEdit::loadResolvesConflicts()
{
    QFETCH(QString, setup);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    Fixture f;
    const int slot = 12;
    f.putChannel(slot, QStringLiteral("435.00000"), {}, QStringLiteral("88.5"));
    // A default squelch mode first. The row's setup may write 0x1D again.
    f.setBytes(slot, "1D=01");
    f.setBytes(slot, setup);
    QVERIFY(f.open(slot));
    for (const QString &token : shown.split(u' ')) {
        // "L10=Repeater" gives index 10 and the value "Repeater". The first character picks list
        // or box.
        const int i = token.mid(1, token.indexOf(u'=') - 1).toInt();
        const QString value = token.mid(token.indexOf(u'=') + 1);
        if (token.startsWith(u'L'))
            QCOMPARE(f.list(i)->currentText(), value);
        else
            QCOMPARE(f.box(i)->isChecked(), value == QLatin1String("1"));
    }
    f.clickOk();
    QVERIFY(!f.dialog->isVisible());
    // checkBytes reads the record after OK. An empty result means every expected byte matched.
    const QString wrong = f.checkBytes(slot, saved);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TstChannelEdit::okWritesExactlyItsFields_data()
{
    QTest::addColumn<int>("slot");
    // Byte and bit of the slot's scan-skip flag elsewhere in the image. OK sets it after the box
    // is ticked.
    QTest::addColumn<int>("skipByte");  // -1: the slot has no scan-skip bit
    QTest::addColumn<int>("skipBit");
    // Slot 128 is the row the grid calls channel 127.
    QTest::newRow("channel 127") << 128 << 0x012F << 7;
    QTest::newRow("PA") << int(ChannelSlot::PA) << 0x0139 << 0;
    QTest::newRow("PB") << int(ChannelSlot::PB) << 0x0139 << 1;
    QTest::newRow("VFO") << int(ChannelSlot::VFO) << -1 << -1;
}

// Over an image of random bytes: OK without a change changes nothing, and OK after changing every
// field changes exactly the bytes and bits of those fields.
void TstChannelEdit::okWritesExactlyItsFields()
{
    QFETCH(int, slot);
    QFETCH(int, skipByte);
    QFETCH(int, skipBit);
    using namespace ChannelField;
    Fixture f;
    // A fixed seed per slot, so a failure comes back with the same bytes.
    QRandomGenerator rng(1614 + slot);
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        f.image().setByte(a, uint8_t(rng.bounded(256)));
    // Reapplied, so the model limits hold over the random bytes.
    ApplyModelLimits(f.program.image);
    // All 13 bytes of the five-tone map are marked empty, then entries 3, 7 and 12 are freed. The
    // code list should show exactly those three.
    f.image().fill(ImageMap::FiveToneEmptyMap, 13, 0xFF);
    for (int entry : {3, 7, 12})
        f.image().setMapBit(ImageMap::FiveToneEmptyMap, entry, false);

    // The fields the dialog shows hold values of their lists; every other byte stays random.
    f.writeChannel(slot, QStringLiteral("446.00625"), {}, QStringLiteral("88.5"), QStringLiteral("None"));
    SetChannelName(f.image(), slot, QStringLiteral("AB"));
    // Each field the dialog shows gets a value its list holds, so loading resolves nothing and the
    // first OK writes nothing.
    f.setBytes(slot, "08=00 10=00 11=00 1D=01 1C=00 1E=00 1A=00");
    const int base = ChannelRecordAddress(slot);
    SetRecordBits(f.image(), slot, Spacing, 0);
    SetRecordBits(f.image(), slot, Power, 0);
    for (const RecordBits flag : {TxOff, Reverse, Compander, TalkAround})
        SetRecordBits(f.image(), slot, flag, 0);

    QVERIFY(f.open(slot));
    const MemoryImage before = f.image();
    f.clickOk();
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // OK with no change leaves the image byte for byte as it was.
    COMPARE_IMAGE(f.image(), before);

    QVERIFY(f.open(slot));
    // Opening runs the grid's SaveData. That must not change the image either.
    COMPARE_IMAGE(f.image(), before);
    f.focus(f.dialog->txtAlias());
    f.type(QStringLiteral("Zed"));
    f.pick(L::Power, QStringLiteral("Mid"));
    // Picking 5Tone refills the code list from the map set above.
    f.pick(L::Signal, QStringLiteral("5Tone"));
    QCOMPARE(f.entries(L::SignalCode), (QStringList{"3", "7", "12"}));
    f.pick(L::SignalCode, QStringLiteral("12"));
    f.pick(L::Squelch, OrSq);
    f.pick(L::DtmfPtt, QStringLiteral("Begin"));
    f.pick(L::FivePtt, QStringLiteral("End"));
    f.pick(L::Scrambler, QStringLiteral("On"));
    f.pick(L::BusyLock, QStringLiteral("Busy"));
    // Reverse is left alone. Its box is part of an exclusive pair with talk around, and talk
    // around is ticked.
    for (int i : {B::TxOff, B::Compander, B::ScanSkip, B::TalkAround})
        f.tick(i);
    f.clickOk();
    QVERIFY(!f.dialog->isVisible());

    MemoryImage expected = before;
    // The name is padded with blanks to NameSize.
    expected.setSpacePaddedText(base + Name, NameSize, QStringLiteral("Zed"));
    SetRecordBits(expected, slot, Power, 1);
    expected.setByte(base + OptSignalType, 3);
    expected.setByte(base + FiveToneSelection, 2);  // the position of entry 12 among 3, 7, 12
    expected.setByte(base + SquelchMode, 4);
    // DTMF Begin was picked first, then five-tone End cleared it, so only the high nibble is left:
    // 0x20.
    expected.setByte(base + PttIdMode, 0x20);
    expected.setByte(base + Scrambler, 1);
    // "Busy" is the third lock-out entry, stored as 2.
    expected.setByte(base + BusyLockOut, 2);
    SetRecordBits(expected, slot, TxOff, 1);
    SetRecordBits(expected, slot, Compander, 1);
    SetRecordBits(expected, slot, TalkAround, 1);
    if (skipByte >= 0)
        expected.setBit(skipByte, skipBit, true);
    COMPARE_IMAGE(f.image(), expected);
    QCOMPARE(f.cell(slot, C::ColName), QStringLiteral("Zed"));
    QCOMPARE(f.cell(slot, C::ColSignal), QStringLiteral("5Tone"));
}

void TstChannelEdit::cancelKeepsOnlyTheGridWrites()
{
    Fixture f;
    f.putChannel(3, QStringLiteral("446.00625"));
    f.putChannel(5, QStringLiteral("435.00000"));
    SetChannelName(f.image(), 3, QStringLiteral("AB"));
    QVERIFY(f.open(3));
    // The image before editing. Cancel must leave it so.
    const MemoryImage before = f.image();

    // The name reaches the grid as soon as its box is left; nothing else does.
    f.focus(f.dialog->txtAlias());
    f.type(QStringLiteral("New"));
    f.pick(L::Power, QStringLiteral("Low"));
    // pick moved the focus out of the name box, and leaving the box sends the name to the grid
    // cell.
    QCOMPARE(f.cell(3, C::ColName), QStringLiteral("New"));
    f.tick(B::TxOff);
    f.focus(f.dialog->txtTxFreq());
    f.type(QStringLiteral("450"));
    // Cancel is pressed with the new transmit text still in its box.
    f.clickCancel();
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog->isVisible());
    COMPARE_IMAGE(f.image(), before);
    // Power and transmit frequency in the grid are as before: only the name reached it.
    QCOMPARE(f.cell(3, C::ColPower), QStringLiteral("High"));
    QCOMPARE(f.cell(3, C::ColTxFreq), QStringLiteral("446.00625"));
    f.channel->SaveData();
    // The grid's name write survives Cancel and reaches the image on SaveData, padded to seven
    // characters.
    QCOMPARE(GetChannelName(f.image(), 3), QStringLiteral("New    "));

    // A blanked receive frequency empties the grid row at once; Cancel keeps it blank.
    QVERIFY(f.open(3));
    const MemoryImage before2 = f.image();
    // Backspace over the selected receive text empties the box.
    f.type(QStringLiteral("\b"));
    f.leave();
    for (int c = C::ColRxFreq; c <= C::ColSignal; ++c)
        QCOMPARE(f.cell(3, c), QString());
    f.clickCancel();
    COMPARE_IMAGE(f.image(), before2);
    f.channel->SaveData();
    // After SaveData the emptied row's 32 record bytes are zero, and the slot is marked empty and
    // skipped.
    QCOMPARE(f.image().slice(ChannelRecordAddress(3), 32), QByteArray(32, '\0'));
    QVERIFY(IsChannelMarkedEmpty(f.image(), 3));
    QVERIFY(IsScanSkipped(f.image(), 3));

    // The close box applies nothing, not even the box that has the focus.
    QVERIFY(f.open(5));
    f.focus(f.dialog->txtAlias());
    f.type(QStringLiteral("Gone"));
    // Closing with the close box, while the name box still has the focus.
    f.dialog->close();
    QVERIFY(!f.dialog->isVisible());
    // The slot had no name, so an empty cell means the typed "Gone" never arrived.
    QCOMPARE(f.cell(5, C::ColName), QString());
    // Checked here rather than in the destructor, so a message box from the close fails this test
    // at once.
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TstChannelEdit::signallingCodeList_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("signal");      // picked in the signalling list
    QTest::addColumn<QStringList>("entries"); // empty: the code list is hidden
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("code");        // then picked, when not empty
    QTest::addColumn<QString>("saved");       // after OK
    // Calls 0 and 5 in use. Picking 5 stores position 1, and bytes 0x12 and 0x0B keep their
    // values.
    QTest::newRow("2Tone calls 0 and 5") << "@0380=DE 11=00 12=07 0B=54" << "2Tone"
                                         << QStringList{"0", "5"} << "0" << "5" << "10=02 11=01 12=07 0B=54";
    QTest::newRow("no 2Tone call in use") << "@0380=FF 11=03" << "2Tone" << QStringList{"0"} << "0" << ""
                                          << "11=00";
    QTest::newRow("2Tone calls 4 and 9") << "@0380=EF @0381=FD 11=01" << "2Tone" << QStringList{"4", "9"}
                                         << "9" << "" << "11=01";
    QTest::newRow("5Tone position beyond the list") << "@0390=F8 11=03 12=04" << "5Tone"
                                                    << QStringList{"0", "1", "2"} << "0" << "2"
                                                    << "10=03 11=03 12=02";
    QTest::newRow("5Tone last entries") << "@0390=FF @039C=F6 12=01" << "5Tone" << QStringList{"96", "99"}
                                        << "99" << "96" << "12=00";
    // Picking M3 rewrites byte 0x0B from 0x54 to 0x24 and keeps 0x11 and 0x12.
    QTest::newRow("DTMF M3 over M6") << "0B=54 11=02 12=03" << "DTMF" << DtmfMemories() << "M6" << "M3"
                                     << "10=01 0B=24 11=02 12=03";
    // Off hides the code list and clears 0x11. Bytes 0x12 and 0x0B keep their values.
    QTest::newRow("2Tone to Off") << "10=02 @0380=EF @0381=FD 11=01 12=07 0B=54" << "Off" << QStringList{}
                                  << "" << "" << "10=00 11=00 12=07 0B=54";
}

void TstChannelEdit::signallingCodeList()
{
    QFETCH(QString, setup);
    QFETCH(QString, signal);
    QFETCH(QStringList, entries);
    QFETCH(QString, code);
    Fixture f;
    const int slot = 20;
    f.putChannel(slot, QStringLiteral("446.00625"), {}, QStringLiteral("88.5"));
    f.setBytes(slot, setup);
    QVERIFY(f.open(slot));
    f.pick(L::Signal, signal);
    // No expected entries means signalling Off, whose code list is hidden.
    if (entries.isEmpty()) {
        QVERIFY(f.list(L::SignalCode)->isHidden());
    } else {
        QVERIFY(!f.list(L::SignalCode)->isHidden());
        QCOMPARE(f.entries(L::SignalCode), entries);
        QTEST(f.list(L::SignalCode)->currentText(), "selected");
    }
    // A code is picked only in the rows that give one. The other rows save what the list selected.
    if (!code.isEmpty())
        f.pick(L::SignalCode, code);
    f.clickOk();
    QFETCH(QString, saved);
    const QString mismatch = f.checkBytes(slot, saved);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TstChannelEdit::squelchModeList_data()
{
    QTest::addColumn<QString>("rxTone");  // empty: a tone type the list cannot show
    QTest::addColumn<int>("signal");      // stored signalling type
    // "reopen:" also types. The list is then closed and opened again with F4 before Enter.
    QTest::addColumn<QString>("action");  // "signal:<entry>", "tone:<entry>" (picks), "type:<keys>"
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("selected");
    const QStringList all{Carrier, ToneSq, SignalSq, AndSq, OrSq};
    // With no tone and signalling Off, only Carrier is offered. A tone adds the tone mode,
    // signalling adds the signal mode, and both together add all five.
    QTest::newRow("None, Off") << "None" << 1 << "signal:Off" << QStringList{Carrier} << Carrier;
    QTest::newRow("None, on") << "None" << 0 << "signal:DTMF" << QStringList{Carrier, SignalSq} << SignalSq;
    QTest::newRow("tone, Off") << "88.5" << 1 << "signal:Off" << QStringList{Carrier, ToneSq} << ToneSq;
    QTest::newRow("tone, on") << "88.5" << 0 << "signal:2Tone" << all << AndSq;
    // A tone type the list cannot show still counts as a tone. All five modes are offered.
    QTest::newRow("blank tone, on") << "" << 0 << "signal:5Tone" << all << AndSq;
    QTest::newRow("tone picked with DTMF") << "None" << 1 << "tone:D023N" << all << AndSq;
    QTest::newRow("None picked with DTMF") << "88.5" << 1 << "tone:None" << QStringList{Carrier, SignalSq}
                                           << SignalSq;
    // Typed text alone does not refill the squelch list: Carrier stays picked and no AND entry
    // appears.
    QTest::newRow("typing a tone refills nothing") << "None" << 1 << "type:88.5"
                                                   << QStringList{Carrier, SignalSq} << Carrier;
    QTest::newRow("typed, list closed and opened") << "None" << 1 << "reopen:88.5"
                                                   << QStringList{Carrier, SignalSq} << Carrier;
}

void TstChannelEdit::squelchModeList()
{
    QFETCH(QString, rxTone);
    QFETCH(int, signal);
    QFETCH(QString, action);
    Fixture f;
    const int slot = 30;
    // A blank row stores "None" first, then sets tone type 3, which the decode list cannot show.
    f.putChannel(slot, QStringLiteral("446.00625"), {}, rxTone.isEmpty() ? QStringLiteral("None") : rxTone);
    if (rxTone.isEmpty())
        SetRecordBits(f.image(), slot, ChannelField::RxToneType, 3);
    // The signalling type byte: 0 and 1 here, which the rows call Off and on.
    f.image().setByte(f.at(slot, ChannelField::OptSignalType), uint8_t(signal));
    QVERIFY(f.open(slot));
    QCOMPARE(f.list(L::RxTone)->currentText(), rxTone);

    const QString what = action.section(u':', 0, 0);
    // section(u':', 1) takes everything after the first colon, so "type:88.5" keeps the whole
    // tone.
    const QString value = action.section(u':', 1);
    if (what == QLatin1String("signal")) {
        f.pick(L::Signal, value);
    } else if (what == QLatin1String("tone")) {
        f.pick(L::RxTone, value);
    } else {
        QComboBox *tone = f.list(L::RxTone);
        f.focus(tone);
        f.type(value);
        if (what == QLatin1String("reopen")) {
            // hidePopup closes the list the typed digit dropped down, as a click beside the list
            // would.
            tone->hidePopup();  // as a click beside the list does
            f.press(Qt::Key_F4);
            QVERIFY(tone->view()->isVisible());
        }
        f.press(Qt::Key_Return);
        // Enter takes the typed text as the box's current text.
        QCOMPARE(tone->currentText(), value);
    }
    QTEST(f.entries(L::Squelch), "entries");
    QTEST(f.list(L::Squelch)->currentText(), "selected");
}

void TstChannelEdit::newChannel_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("message");
    QTest::newRow("0x31") << 0x31 << "435" << "435.00000" << "435.00000" << "5K" << false;
    // On model 0x02, typed 150 lies above the transmit band. The transmit box gets the band
    // maximum 145.99750, with the message.
    QTest::newRow("above the TX band") << 0x02 << "150" << "150.00000" << "145.99750" << "2.5K" << true;
    // Typed 140 lies below the band. The transmit box gets 144.00000, with no message.
    QTest::newRow("below the TX band") << 0x02 << "140" << "140.00000" << "144.00000" << "2.5K" << false;
}

void TstChannelEdit::newChannel()
{
    QFETCH(int, modelCode);
    QFETCH(QString, typed);
    QFETCH(bool, message);
    Fixture f{uint8_t(modelCode)};
    const int slot = 9;
    // An empty slot. The dialog opens blank with its lists enabled.
    QVERIFY(f.open(slot));
    QCOMPARE(f.dialog->txtRXFreq()->text(), QString());
    QCOMPARE(f.list(L::Signal)->currentText(), QStringLiteral("Off"));
    QVERIFY(f.box(B::ScanSkip)->isChecked());  // an empty slot is skipped
    for (int i = L::Step; i <= L::BusyLock; ++i)
        QVERIFY(f.list(i)->isEnabled());

    if (message)
        f.prompter.Expect(f.program.text(1654), f.program.text(1655), QMessageBox::Ok);
    // The receive box has the focus from opening, so the keys go into it.
    f.type(typed);
    f.focus(f.dialog->txtAlias());  // past the TX box, which would normalise its text again
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    // Exactly one message when out of band, none otherwise.
    QCOMPARE(f.prompter.shown().size(), message ? 1 : 0);

    QTEST(f.dialog->txtRXFreq()->text(), "rx");
    QTEST(f.dialog->txtTxFreq()->text(), "tx");
    QCOMPARE(f.dialog->txtAlias()->text(), QString());
    QStringList shown;
    for (int i = L::Step; i <= L::BusyLock; ++i)
        shown << f.list(i)->currentText();
    QFETCH(QString, step);
    // A receive frequency gives a new channel these defaults; only the step depends on the model.
    QCOMPARE(shown, (QStringList{step, "25K", "High", "None", "None", "Off", Carrier, "Off", "Off", "Off", "Off"}));
    // No tone and signalling Off leave Carrier as the only squelch mode.
    QCOMPARE(f.entries(L::Squelch), QStringList{Carrier});
    QVERIFY(f.list(L::SignalCode)->isHidden());
    // The scan-skip tick shown on the empty slot is cleared once the frequency makes a channel.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!f.box(i)->isChecked() && f.box(i)->isEnabled());
    // Nothing reaches the grid or the image before OK.
    QCOMPARE(f.cell(slot, C::ColRxFreq), QString());

    f.clickOk();
    // OK shows no further message. The transmit box was already clamped when it was left.
    QCOMPARE(f.prompter.shown().size(), message ? 1 : 0);
    QTEST(f.cell(slot, C::ColRxFreq), "rx");
    QTEST(f.cell(slot, C::ColTxFreq), "tx");
    QCOMPARE(f.cell(slot, C::ColStep), step);
    QVERIFY(!IsChannelMarkedEmpty(f.image(), slot));
    // The cleared tick reaches the image: the new channel is not skipped.
    QVERIFY(!IsScanSkipped(f.image(), slot));
    // Read with an empty reference, as the receive side needs none.
    QTEST(GetChannelFreq(f.image(), ChannelSide::Rx, slot, {}, f.program.locale), "rx");
}

void TstChannelEdit::emptyingAndRecreating()
{
    Fixture f;
    const int slot = 40;
    f.putChannel(slot, QStringLiteral("446.00625"), {}, QStringLiteral("88.5"));
    SetChannelName(f.image(), slot, QStringLiteral("Old"));
    // DTMF signalling, a memory, PTT ID and scrambler, so emptying has fields to blank and a code
    // list to leave.
    f.setBytes(slot, "10=01 0B=34 1C=01 1E=01");
    SetRecordBits(f.image(), slot, ChannelField::TxOff, 1);
    QVERIFY(f.open(slot));
    const MemoryImage before = f.image();
    QLineEdit *rx = f.dialog->txtRXFreq();

    // Backspace over the selected receive text, then leaving, empties the channel in the dialog.
    f.type(QStringLiteral("\b"));
    f.leave();
    QCOMPARE(rx->text(), QString());
    QVERIFY(rx->isEnabled());
    QVERIFY(!f.dialog->txtTxFreq()->isEnabled() && f.dialog->txtTxFreq()->text().isEmpty());
    QVERIFY(!f.dialog->txtAlias()->isEnabled() && f.dialog->txtAlias()->text().isEmpty());
    // The button face colour from the application palette. Each emptied list must use it as its
    // base colour.
    const QColor face = QApplication::palette(f.list(0)).color(QPalette::Button);
    for (int i = L::Step; i <= L::BusyLock; ++i) {
        QVERIFY2(!f.list(i)->isEnabled(), qPrintable(QString::number(i)));
        QCOMPARE(f.list(i)->currentText(), QString());
        QCOMPARE(f.list(i)->palette().color(QPalette::Base), face);
    }
    for (int i = 0; i < 5; ++i)
        QVERIFY(!f.box(i)->isEnabled() && !f.box(i)->isChecked());
    // The signalling code list stays as the signalling left it.
    QVERIFY(!f.list(L::SignalCode)->isHidden() && f.list(L::SignalCode)->isEnabled());
    // Byte 0x0B = 0x34 loaded as M4, and emptying leaves it.
    QCOMPARE(f.list(L::SignalCode)->currentText(), QStringLiteral("M4"));
    // The grid row is blank at once; the image waits for the grid's SaveData.
    for (int c = C::ColRxFreq; c <= C::ColSignal; ++c)
        QCOMPARE(f.cell(slot, c), QString());
    // The grid row is blank, but the image keeps the record until SaveData.
    COMPARE_IMAGE(f.image(), before);

    // Enter in the blank receive box keeps the focus there.
    f.focus(rx);
    f.press(Qt::Key_Return);
    // Enter on a blank receive box does not move on, since nothing further can be edited.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rx));

    // A receive frequency makes a new channel with the defaults; the name stays blank.
    f.type(QStringLiteral("440"));
    f.leave();
    // Leaving the receive box copies the receive frequency into the transmit box, normalised.
    QCOMPARE(f.dialog->txtTxFreq()->text(), QStringLiteral("440.00000"));
    const QColor base = QApplication::palette(f.list(0)).color(QPalette::Base);
    for (int i = L::Step; i <= L::BusyLock; ++i) {
        QVERIFY(f.list(i)->isEnabled());
        // The lists get back the normal base colour that the emptying had swapped.
        QCOMPARE(f.list(i)->palette().color(QPalette::Base), base);
    }
    QVERIFY(f.dialog->txtAlias()->isEnabled() && f.dialog->txtTxFreq()->isEnabled());
    QCOMPARE(f.list(L::Signal)->currentText(), QStringLiteral("Off"));
    QVERIFY(f.list(L::SignalCode)->isHidden());

    // Emptied again, OK zeroes the record and leaves the grid and the maps to SaveData.
    f.focus(rx);
    f.type(QStringLiteral("\b"));
    // The receive box has the focus and is empty when OK is clicked.
    f.clickOk();
    QCOMPARE(f.image().slice(ChannelRecordAddress(slot), 32), QByteArray(32, '\0'));
    // OK zeroes the record but leaves the empty mark. SaveData sets it after that.
    QVERIFY(!IsChannelMarkedEmpty(f.image(), slot));
    QCOMPARE(f.cell(slot, C::ColRxFreq), QString());
    f.channel->SaveData();
    QVERIFY(IsChannelMarkedEmpty(f.image(), slot));
}

void TstChannelEdit::recreatedChannelMovesOnToTx_data()
{
    QTest::addColumn<bool>("emptied");  // a used channel emptied in the dialog, else an empty slot
    QTest::addColumn<QString>("key");
    // Four rows: an emptied channel and an empty slot, each with Enter and with Tab.
    for (const bool emptied : {true, false}) {
        for (const char *key : {"Enter", "Tab"})
            QTest::addRow("%s, %s", emptied ? "emptied in the dialog" : "empty slot", key)
                << emptied << QString::fromLatin1(key);
    }
}

// A receive frequency that makes a channel enables its other fields before the focus moves on:
// Enter and Tab go to the transmit frequency, whose text the user types next, and OK stores it.
void TstChannelEdit::recreatedChannelMovesOnToTx()
{
    QFETCH(bool, emptied);
    QFETCH(QString, key);
    Fixture f;
    const int slot = 1;
    if (emptied)
        f.putChannel(slot, QStringLiteral("446.00625"));
    QVERIFY(f.open(slot));
    QLineEdit *rx = f.dialog->txtRXFreq();
    QLineEdit *tx = f.dialog->txtTxFreq();
    if (emptied) {
        f.focus(rx);
        // Ctrl+A selects the whole text so Backspace clears it.
        f.press(Qt::Key_A, Qt::ControlModifier);
        f.press(Qt::Key_Backspace);
        f.leave();
        QVERIFY(!tx->isEnabled());
        // Leaving the blank box moved the focus away, so the click is needed to get back into it.
        QVERIFY(QApplication::focusWidget() != rx);
        QTest::mouseClick(rx, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rx));
    } else {
        f.focus(rx);
    }
    f.type(QStringLiteral("435"));
    f.press(key == "Enter" ? Qt::Key_Return : Qt::Key_Tab);
    // Leaving normalises the typed 435 to 435.00000.
    QCOMPARE(rx->text(), QStringLiteral("435.00000"));
    QVERIFY(tx->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tx));
    // The transmit box holds the receive frequency, selected, so the next keys replace it.
    QCOMPARE(tx->selectedText(), QStringLiteral("435.00000"));
    // 436 replaces the selection, and Enter moves on to the name.
    f.type(QStringLiteral("436\r"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.dialog->txtAlias()));
    f.clickOk();
    QCOMPARE(f.cell(slot, C::ColRxFreq), QStringLiteral("435.00000"));
    // OK stores the transmit frequency typed after the channel was made.
    QCOMPARE(f.cell(slot, C::ColTxFreq), QStringLiteral("436.00000"));
}

// A channel made in the dialog is one from then on: a second receive frequency typed into it
// changes that box only, as it would for a loaded channel.
void TstChannelEdit::secondRxKeepsANewChannel()
{
    Fixture f;
    const int slot = 9;
    // Slot 9 is empty, so the first receive frequency makes the channel.
    QVERIFY(f.open(slot));
    QLineEdit *rx = f.dialog->txtRXFreq();
    f.focus(rx);
    f.type(QStringLiteral("435"));
    f.focus(f.dialog->txtAlias());
    f.type(QStringLiteral("AB"));
    // Index 2 is set directly. Its text is read back so the check does not depend on the language.
    f.list(L::Power)->setCurrentIndex(2);
    const QString power = f.list(L::Power)->currentText();
    f.box(0)->setChecked(true);

    f.focus(rx);
    f.type(QStringLiteral("436"));
    f.focus(f.dialog->txtAlias());
    QCOMPARE(rx->text(), QStringLiteral("436.00000"));
    // Only the first receive frequency is copied into the transmit box. The second leaves
    // 435.00000.
    QCOMPARE(f.dialog->txtTxFreq()->text(), QStringLiteral("435.00000"));
    QCOMPARE(f.dialog->txtAlias()->text(), QStringLiteral("AB"));
    QCOMPARE(f.list(L::Power)->currentText(), power);
    QVERIFY(f.box(0)->isChecked());
    f.clickOk();
    QCOMPARE(f.cell(slot, C::ColRxFreq), QStringLiteral("436.00000"));
    QCOMPARE(f.cell(slot, C::ColPower), power);
    // A second receive frequency shows no message.
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

// A used channel whose receive tone type the list cannot show (its decode box blank) is no new
// channel: a receive frequency changes only that box, and OK keeps every field of the record.
void TstChannelEdit::blankDecodeToneKeepsTheChannel()
{
    Fixture f;
    const int slot = 30;
    f.putChannel(slot, QStringLiteral("435.00000"), QStringLiteral("440.00000"),
                 QStringLiteral("88.5"), QStringLiteral("D023N"));
    SetChannelName(f.image(), slot, QStringLiteral("Keep"));
    // Receive tone type 3, DTMF memory M6, DTMF signalling, squelch AND, PTT ID, lock-out,
    // scrambler, TX off, compander, skipped.
    f.setBytes(slot, "0B=5E 10=01 1A=02 1C=20 1D=03 1E=01");
    SetRecordBits(f.image(), slot, ChannelField::TxOff, 1);
    SetRecordBits(f.image(), slot, ChannelField::Compander, 1);
    SetScanSkipped(f.image(), slot, true);
    QVERIFY(f.open(slot));
    // Tone type 3 loads as a blank decode box.
    QCOMPARE(f.list(L::RxTone)->currentText(), QString());
    const auto fields = [&f] {
        QStringList shown{f.dialog->txtTxFreq()->text(), f.dialog->txtAlias()->text()};
        for (int i = L::Step; i <= L::SignalCode; ++i)
            shown << f.list(i)->currentText() + (f.list(i)->isEnabled() ? "" : " (disabled)");
        for (int i = B::TxOff; i <= B::TalkAround; ++i)
            shown << QString::number(f.box(i)->isChecked());
        return shown;
    };
    const QStringList before = fields();
    QCOMPARE(before.mid(0, 2), (QStringList{"440.00000", "Keep   "}));

    // The receive box has the focus from opening, with its text selected.
    f.type(QStringLiteral("436"));
    f.leave();
    QCOMPARE(f.dialog->txtRXFreq()->text(), QStringLiteral("436.00000"));
    // Nothing besides the receive box changed, and nothing was enabled or disabled.
    QCOMPARE(fields(), before);

    f.clickOk();
    QCOMPARE(f.cell(slot, C::ColRxFreq), QStringLiteral("436.00000"));
    QCOMPARE(f.cell(slot, C::ColTxFreq), QStringLiteral("440.00000"));
    QCOMPARE(f.cell(slot, C::ColName), QStringLiteral("Keep   "));
    const QString mismatch =
        f.checkBytes(slot, "0B/F3=52 09/01=01 0A/40=40 10=01 1A=02 1C=20 1D=03 1E=01");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(IsScanSkipped(f.image(), slot));
    // The padded name is stored as loaded.
    QCOMPARE(GetChannelName(f.image(), slot), QStringLiteral("Keep   "));
}

void TstChannelEdit::frequencyBoxes()
{
    Fixture f;
    f.putChannel(2, QStringLiteral("435.00000"), QStringLiteral("440.00000"));
    QVERIFY(f.open(2));
    QLineEdit *rx = f.dialog->txtRXFreq();
    QLineEdit *tx = f.dialog->txtTxFreq();

    // Digits and decimal marks only. Only RX changes.
    f.type(QStringLiteral("4a36-l.5,25"));
    QCOMPARE(rx->text(), QStringLiteral("436.5.25"));
    f.leave();
    // Read up to the second mark: 436.5 becomes 436.50000.
    QCOMPARE(rx->text(), QStringLiteral("436.50000"));
    QCOMPARE(tx->text(), QStringLiteral("440.00000"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tx));
    // Leaving the receive box moves the focus to the transmit box with its text selected. The
    // transmit frequency is kept.
    QCOMPARE(tx->selectedText(), QStringLiteral("440.00000"));

    // Nine characters at most, unless typing replaces a selection; pasting is held to the same.
    f.focus(rx);
    rx->end(false);
    // "436.50000" already has nine characters, so the 7 at the end is refused.
    f.type(QStringLiteral("7"));
    QCOMPARE(rx->text(), QStringLiteral("436.50000"));
    QApplication::clipboard()->setText(QStringLiteral("4x4-6.1"));
    rx->selectAll();
    rx->paste();
    // Pasting is filtered the same way: "4x4-6.1" gives "446.1".
    QCOMPARE(rx->text(), QStringLiteral("446.1"));
    QApplication::clipboard()->setText(QStringLiteral("1234567890123"));
    rx->selectAll();
    rx->paste();
    // A thirteen-digit paste is cut to its first nine characters.
    QCOMPARE(rx->text(), QStringLiteral("123456789"));
    rx->selectAll();
    // With the whole text selected, typing replaces it.
    f.type(QStringLiteral("446.1"));

    // Blanking TX blanks the encode tone; a TX frequency again brings "None". Enter moves on.
    f.focus(tx);
    f.type(QStringLiteral("\b"));
    f.leave();
    QCOMPARE(tx->text(), QString());
    // A blank transmit frequency blanks the encode tone.
    QCOMPARE(f.list(L::TxTone)->currentText(), QString());
    f.focus(tx);
    f.type(QStringLiteral("441\r"));
    QCOMPARE(tx->text(), QStringLiteral("441.00000"));
    // A transmit frequency again brings back "None", and Enter moves on to the name.
    QCOMPARE(f.list(L::TxTone)->currentText(), QStringLiteral("None"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.dialog->txtAlias()));

    // Leaving TX always normalises it again: the band maximum of 0x02 is off the raster.
    Fixture g(0x02);
    g.putChannel(2, QStringLiteral("145.00000"), QStringLiteral("145.99750"));
    QVERIFY(g.open(2));
    g.focus(g.dialog->txtTxFreq());
    QCOMPARE(g.dialog->txtTxFreq()->text(), QStringLiteral("145.99750"));
    g.leave();
    // Leaving the box turns 145.99750 into 145.99500.
    QCOMPARE(g.dialog->txtTxFreq()->text(), QStringLiteral("145.99500"));
    // Leaving RX unchanged runs nothing.
    g.focus(g.dialog->txtRXFreq());
    g.leave();
    QCOMPARE(g.dialog->txtRXFreq()->text(), QStringLiteral("145.00000"));
    // Leaving the receive box unchanged showed no message.
    QVERIFY2(g.prompter.verifyDone(), qPrintable(g.prompter.failureText()));

    // Above the maximum: the message once, however the box is left.
    g.prompter.Expect(g.program.text(1654), g.program.text(1655), QMessageBox::Ok);
    g.focus(g.dialog->txtTxFreq());
    g.type(QStringLiteral("150"));
    // The box is left by clicking OK, not by Tab or Enter.
    g.clickOk();
    QVERIFY2(g.prompter.verifyDone(), qPrintable(g.prompter.failureText()));
    QCOMPARE(g.prompter.shown().size(), 1);
    // 150 is refused with one message, and the band maximum is stored.
    QCOMPARE(g.cell(2, C::ColTxFreq), QStringLiteral("145.99750"));
}

// With real message boxes, which take the focus while they are open: each leaving of a box shows
// the out-of-range message once, and the focus goes on where it was going.
void TstChannelEdit::messageOnceWithMessageBoxes()
{
    Fixture f{0x02};
    MessageBoxPrompter boxes;
    // Real message boxes instead of the scripted prompter. The fixture's destructor still checks
    // the scripted one, which has no expectations.
    f.program.setPrompter(boxes);
    QStringList shown;
    QTimer answer;
    // Every 5 ms, the timer clicks OK on any message box that is the active modal widget, and
    // records "title:text".
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + u':' + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(5);
    QVERIFY(f.open(9));
    QLineEdit *tx = f.dialog->txtTxFreq();
    const QString message = f.program.text(1655) + u':' + f.program.text(1654);
    // The dialog is active again once a box closes, as the desktop makes it.
    const auto reactivate = [&] {
        f.dialog->activateWindow();
        return QTest::qWaitForWindowActive(f.dialog.get());
    };

    // Slot 9 is empty and the receive box has the focus. 150 makes a channel whose transmit
    // frequency is above model 0x02's band.
    f.type(QStringLiteral("150"));
    f.leave();
    QCOMPARE(shown, QStringList{message});
    QCOMPARE(tx->text(), QStringLiteral("145.99750"));
    QVERIFY(reactivate());
    // After the box closes, the focus goes on to the transmit box, where leaving the receive box
    // was taking it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tx));

    // 146 is above the band too: a second message, the band maximum back in the box, and Enter
    // still moves on to the name.
    f.type(QStringLiteral("146\r"));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(tx->text(), QStringLiteral("145.99750"));
    QVERIFY(reactivate());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.dialog->txtAlias()));

    f.focus(tx);
    f.type(QStringLiteral("147"));
    f.clickOk();
    QCOMPARE(shown.size(), 3);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.cell(9, C::ColTxFreq), QStringLiteral("145.99750"));
    // Only the transmit side is clamped. The receive box keeps 150.00000.
    QCOMPARE(f.cell(9, C::ColRxFreq), QStringLiteral("150.00000"));
}

void TstChannelEdit::nameBox()
{
    Fixture f;
    f.putChannel(2, QStringLiteral("435.00000"));
    SetChannelName(f.image(), 2, QStringLiteral("AB"));
    QVERIFY(f.open(2));
    QLineEdit *name = f.dialog->txtAlias();

    f.focus(name);
    // The old text is taken when the box gets the focus, padding included. Esc puts it back.
    QCOMPARE(f.dialog->editOldText(), QStringLiteral("AB     "));
    f.type(QStringLiteral("Ab c-12345"));
    // The name takes at most seven characters. Upper and lower case, the blank and the dash are
    // kept.
    QCOMPARE(name->text(), QStringLiteral("Ab c-12"));
    f.type(QStringLiteral("\x1b"));
    QCOMPARE(name->text(), QStringLiteral("AB     "));
    // Esc restores the text but does not close the dialog.
    QVERIFY(f.dialog->isVisible());

    QApplication::clipboard()->setText(QStringLiteral("Gr\u00fc\u00dfe 1"));
    name->selectAll();
    name->paste();
    // Characters outside the typing rule are dropped from pasted text: "Grüße 1" gives "Gre 1".
    QCOMPARE(name->text(), QStringLiteral("Gre 1"));
    QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJ"));
    name->selectAll();
    name->paste();
    QCOMPARE(name->text(), QStringLiteral("ABCDEFG"));
    name->selectAll();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u4e2d1\u6587234567"));
    QApplication::sendEvent(name, &composed);
    // Text from an input method is filtered too. Both CJK characters go, then the rest is cut to
    // seven.
    QCOMPARE(name->text(), QStringLiteral("1234567"));  // filtered first, then cut to seven

    f.type(QStringLiteral("\r"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.list(L::Step)));
    // Enter moves on to the step list, and leaving the box sends the name to the grid.
    QCOMPARE(f.cell(2, C::ColName), QStringLiteral("1234567"));
    f.clickOk();
    QCOMPARE(GetChannelName(f.image(), 2), QStringLiteral("1234567"));
}

void TstChannelEdit::toneBoxes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("dropsDown");
    // The key that moves on: Enter, Tab as Enter does, or "back" for Shift+Tab.
    QTest::addColumn<QString>("end");
    // keys go into the decode tone box over its selected 88.5. result is the text once the box is
    // left, and dropsDown is whether the typing opened the list.
    QTest::newRow("DCS typed") << "d023n"
                               << "D023N" << true << "\r";
    QTest::newRow("CTCSS typed") << "100"
                                 << "100.0" << true << "\r";
    QTest::newRow("cleared") << "\b"
                             << "None" << false << "\r";
    // 300 is not in the list, so the box goes back to 88.5. D999 is clamped to the last DCS code.
    QTest::newRow("outside the list") << "300"
                                      << "88.5" << true << "\r";
    QTest::newRow("DCS clamped") << "D999"
                                 << "D777N" << true << "\r";
    QTest::newRow("Esc restores") << "12\x1b"
                                  << "88.5" << false << "\r";
    QTest::newRow("letters dropped") << "xyz"
                                     << "88.5" << false << "\r";
    QTest::newRow("CTCSS typed, Tab in the open list") << "67"
                                                       << "67.0" << true << "\t";
    QTest::newRow("DCS typed, Tab in the open list") << "d754i"
                                                     << "D754I" << true << "\t";
    QTest::newRow("outside the list, Tab") << "300"
                                           << "88.5" << true << "\t";
    QTest::newRow("cleared, Tab") << "\b"
                                  << "None" << false << "\t";
    QTest::newRow("CTCSS typed, Shift+Tab in the open list") << "67"
                                                             << "67.0" << true << "back";
}

void TstChannelEdit::toneBoxes()
{
    QFETCH(QString, keys);
    QFETCH(bool, dropsDown);
    Fixture f;
    f.putChannel(2, QStringLiteral("435.00000"), {}, QStringLiteral("88.5"));
    // DTMF signalling with AND squelch. The squelch list must still hold all five modes
    // afterwards.
    f.setBytes(2, "10=01 1D=03");
    QVERIFY(f.open(2));
    const MemoryImage before = f.image();
    QComboBox *tone = f.list(L::RxTone);

    f.focus(tone);
    // Getting the focus selects the whole text, and its old text is kept for Esc.
    QCOMPARE(tone->lineEdit()->selectedText(), QStringLiteral("88.5"));
    QCOMPARE(f.dialog->editOldText(), QStringLiteral("88.5"));
    f.type(keys);
    // Digits and the D of a DCS code drop the list. Backspace, Esc and letters do not.
    QCOMPARE(tone->view()->isVisible(), dropsDown);
    QFETCH(QString, end);
    const bool back = end == u"back";
    if (back)
        f.press(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        f.type(end);
    QVERIFY(!tone->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(f.list(back ? L::Power : L::TxTone)));
    QTEST(tone->currentText(), "result");
    // Into the box only: no grid cell, no record byte, no list refilled.
    QCOMPARE(f.cell(2, C::ColRxTone), QStringLiteral("88.5"));
    // The tone box changes only itself. The grid cell and the image stay as they were.
    COMPARE_IMAGE(f.image(), before);
    QCOMPARE(f.list(L::Squelch)->currentText(), AndSq);
    QCOMPARE(f.list(L::Squelch)->count(), 5);
}

void TstChannelEdit::toneDecimalMark_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("result");
    const QLocale c = QLocale::c();
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("period, point locale") << c << "88.5"
                                          << "88.5"
                                          << "88.5";
    QTest::newRow("comma, point locale") << c << "88,5"
                                         << "88.5"
                                         << "88.5";
    QTest::newRow("comma, comma locale") << de << "88,5"
                                         << "88,5"
                                         << "88,5";
    // In a comma locale a typed period shows as a comma.
    QTest::newRow("period, comma locale") << de << "100.0"
                                          << "100,0"
                                          << "100,0";
    // 88,4 is not a tone, so leaving the box gives "None".
    QTest::newRow("not in the list") << de << "88,4"
                                     << "88,4"
                                     << "None";
}

// Both tone lists take "." and "," as the decimal mark; OK stores the tone the list shows.
void TstChannelEdit::toneDecimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    Fixture f{0x31, Language::English, locale};
    // The receive frequency is formatted with the row's locale, as a loaded channel would show it.
    f.putChannel(2, FormatTenHz(43500000, locale));
    QVERIFY(f.open(2));
    // Into the receive tone, Enter, on into the transmit tone, Enter.
    f.focus(f.list(L::RxTone));
    for (int list : {L::RxTone, L::TxTone}) {
        QComboBox *tone = f.list(list);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tone));
        f.type(keys);
        QTEST(tone->currentText(), "box");
        // Enter closes the list the digits dropped and moves on. The transmit tone box gets the
        // same keys next.
        f.type(QStringLiteral("\r"));  // closes the dropped-down list and moves on
        QVERIFY(!tone->view()->isVisible());
        QCOMPARE(tone->currentText(), result);
    }
    f.clickOk();
    QCOMPARE(f.cell(2, C::ColRxTone), result);
    QCOMPARE(f.cell(2, C::ColTxTone), result);
    // The stored tone, read back through the tone list, is what both boxes showed.
    QCOMPARE(GetChannelTone(f.image(), ChannelSide::Rx, 2, f.program.ToneList), result);
    QCOMPARE(GetChannelTone(f.image(), ChannelSide::Tx, 2, f.program.ToneList), result);
}

void TstChannelEdit::exclusivePairs()
{
    Fixture f;
    f.putChannel(2, QStringLiteral("435.00000"));
    // 0x20 loads the five-tone PTT list on End.
    f.setBytes(2, "1C=20");
    SetRecordBits(f.image(), 2, ChannelField::Reverse, 1);
    QVERIFY(f.open(2));

    QVERIFY(f.box(B::Reverse)->isChecked());
    f.tick(B::TalkAround);
    // Ticking talk around unticks reverse, and the other way round. Unticking one leaves both off.
    QVERIFY(f.box(B::TalkAround)->isChecked() && !f.box(B::Reverse)->isChecked());
    f.tick(B::Reverse);
    QVERIFY(f.box(B::Reverse)->isChecked() && !f.box(B::TalkAround)->isChecked());
    f.tick(B::Reverse);
    QVERIFY(!f.box(B::Reverse)->isChecked() && !f.box(B::TalkAround)->isChecked());

    // The arrow keys pick as the mouse does.
    QCOMPARE(f.list(L::FivePtt)->currentText(), QStringLiteral("End"));
    f.focus(f.list(L::DtmfPtt));
    f.press(Qt::Key_Down);
    QCOMPARE(f.list(L::DtmfPtt)->currentText(), QStringLiteral("Begin"));
    // Picking a DTMF PTT ID sets the five-tone list to Off, and the other way round.
    QCOMPARE(f.list(L::FivePtt)->currentText(), QStringLiteral("Off"));
    f.focus(f.list(L::FivePtt));
    f.press(Qt::Key_Down);
    QCOMPARE(f.list(L::FivePtt)->currentText(), QStringLiteral("Begin"));
    QCOMPARE(f.list(L::DtmfPtt)->currentText(), QStringLiteral("Off"));
    // Typing never picks an entry.
    f.type(QStringLiteral("E"));
    // E does not pick "End". The list keeps Begin.
    QCOMPARE(f.list(L::FivePtt)->currentText(), QStringLiteral("Begin"));
}

void TstChannelEdit::enterMovesOn()
{
    Fixture f;
    f.putChannel(2, QStringLiteral("435.00000"));
    f.setBytes(2, "10=01");  // DTMF: the code list is in the way
    QVERIFY(f.open(2));
    // The Enter order: the three boxes, the lists up to signalling, the code list, the rest of the
    // lists, the five boxes, then OK.
    QList<QWidget *> expected{f.dialog->txtRXFreq(), f.dialog->txtTxFreq(), f.dialog->txtAlias()};
    for (int i = L::Step; i <= L::Signal; ++i)
        expected << f.list(i);
    expected << f.list(L::SignalCode);
    for (int i = L::Squelch; i <= L::BusyLock; ++i)
        expected << f.list(i);
    for (int i = 0; i < 5; ++i)
        expected << f.box(i);
    expected << f.dialog->CmdOK();
    QList<QWidget *> visited{QApplication::focusWidget()};
    // One Enter fewer than there are widgets, since the receive box holds the focus at the start.
    for (int n = 1; n < expected.size(); ++n) {
        f.press(Qt::Key_Return);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
    // Esc closes nothing.
    f.press(Qt::Key_Escape);
    // Esc does not close the dialog.
    QVERIFY(f.dialog->isVisible());
    // Enter on OK presses it.
    f.press(Qt::Key_Return);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
}

void TstChannelEdit::listTakesTheRowMovedTo_data()
{
    QTest::addColumn<bool>("tone");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("moves");  // in the open list: "v" down, "^" up, digits typed
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("earlier");  // an earlier showing moved in and left by Esc
    // The dialog's lists take no typed key but Backspace: only the tone lists drop down on one.
    for (const bool tone : {true, false}) {
        for (const char *way : {"typed", "F4", "Alt+Down", "arrow"}) {
            if (!tone && QByteArray(way) == "typed")
                continue;
            QList<std::pair<const char *, bool>> moves{
                {"", false}, {"", true}, {"v", false}, {"v^", false}};
            if (tone && QByteArray(way) != "typed")
                moves.append({"v88.5", false});
            for (const auto &[moved, earlier] : moves) {
                for (const char *close : {"Enter", "Tab", "F4", "Alt+Up", "Alt+Down"}) {
                    // Tags read for example "power, F4, v, Enter".
                    QTest::addRow("%s, %s, %s, %s%s", tone ? "decode tone" : "power", way,
                                  *moved ? moved : "not moved", close,
                                  earlier ? ", after a showing left by Esc" : "")
                        << tone << QString::fromLatin1(way) << QString::fromLatin1(moved)
                        << QString::fromLatin1(close) << earlier;
                }
            }
        }
    }
}

// However a list opened and closed, the row the user moved to in it is the choice, and the text
// stays when he moved to none or typed after moving; OK takes it to the grid. Enter and Tab move
// on, the keys that close the list leave the focus on it.
void TstChannelEdit::listTakesTheRowMovedTo()
{
    QFETCH(bool, tone);
    QFETCH(QString, way);
    QFETCH(QString, moves);
    QFETCH(QString, close);
    QFETCH(bool, earlier);
    Fixture f;
    // The decode tone loads on 67.0.
    f.putChannel(2, QStringLiteral("435.00000"), {}, QStringLiteral("67.0"));
    QVERIFY(f.open(2));
    QComboBox *list = f.list(tone ? L::RxTone : L::Power);
    f.focus(list);
    if (earlier) {
        f.press(Qt::Key_F4);
        QVERIFY(ListWays::WaitShown(list));
        f.press(Qt::Key_Down);
        f.press(Qt::Key_Escape);
        QVERIFY(!list->view()->isVisible());
        // Esc puts back the text. Ctrl+A selects it again, so the next keys replace it.
        if (tone)
            f.press(Qt::Key_A, Qt::ControlModifier);  // the text put back, selected again
    }
    if (!tone)
        f.press(Qt::Key_Down);  // the closed list on the next entry
    else if (way != "typed")
        f.press(Qt::Key_Backspace);  // the text emptied, the list still on 67.0
    // The row the list will open on, saved for the expected text.
    const int opened = list->currentIndex();
    if (way == "typed")
        f.type(QStringLiteral("71.9"));  // the first digit drops the list
    else
        ListWays::Open(list, way);
    QVERIFY(ListWays::WaitShown(list));
    // The popup opens on the current entry's row.
    QCOMPARE(list->view()->currentIndex().row(), opened);
    for (const QChar c : moves) {
        if (c == u'v')
            f.press(Qt::Key_Down);
        else if (c == u'^')
            f.press(Qt::Key_Up);
        else
            f.type(QString(c));
    }
    // Enter and Tab move the focus on. F4, Alt+Up and Alt+Down close the list and leave the focus
    // on it.
    const bool movesOn = close == "Enter" || close == "Tab";
    if (close == "Enter")
        f.press(Qt::Key_Return);
    else if (close == "Tab")
        f.press(Qt::Key_Tab);
    else if (close == "F4")
        f.press(Qt::Key_F4);
    else
        f.press(close == "Alt+Up" ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    QVERIFY(!list->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(!movesOn ? list : f.list(tone ? L::TxTone : L::RxTone)));

    // Moved rows are taken: "v" gives the row after opened. Otherwise power keeps its entry, typed
    // text stays, and an emptied tone box reads "None".
    const QString expected = moves == "v" ? list->itemText(opened + 1)
        : moves == "v^"                   ? list->itemText(opened)
        : moves == "v88.5"                ? QStringLiteral("88.5")
        : !tone                           ? list->itemText(opened)
        : way == "typed"                  ? QStringLiteral("71.9")
                                          : QStringLiteral("None");
    if (movesOn)
        QCOMPARE(list->currentText(), expected);  // as the list was left
    f.clickOk();
    // OK is clicked in every row. Where the focus stayed on the list, OK is what leaves the box.
    QCOMPARE(f.cell(2, tone ? C::ColRxTone : C::ColPower), expected);
}

void TstChannelEdit::blankListOpenedAndClosedStaysBlank_data()
{
    QTest::addColumn<bool>("tone");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("close");
    for (const bool tone : {true, false}) {
        for (const char *way : {"F4", "Alt+Down", "arrow"}) {
            for (const char *close : {"F4", "Enter", "Tab"})
                QTest::addRow("%s, %s, %s", tone ? "decode tone" : "power", way, close)
                    << tone << QString::fromLatin1(way) << QString::fromLatin1(close);
        }
    }
}

// The lists of a slot that is empty show no entry; opened and closed with no move, they still
// show none: the first row the popup starts on is no choice of the user's.
void TstChannelEdit::blankListOpenedAndClosedStaysBlank()
{
    QFETCH(bool, tone);
    QFETCH(QString, way);
    QFETCH(QString, close);
    Fixture f;
    // Slot 12 loads blank but with its lists enabled.
    QVERIFY(f.open(12));
    QComboBox *list = f.list(tone ? L::RxTone : L::Power);
    QVERIFY(list->isEnabled());
    QCOMPARE(list->currentText(), QString());
    f.focus(list);
    ListWays::Open(list, way);
    QVERIFY(ListWays::WaitShown(list));
    if (close == "F4")
        f.press(Qt::Key_F4);
    else
        f.press(close == "Enter" ? Qt::Key_Return : Qt::Key_Tab);
    QVERIFY(!list->view()->isVisible());
    // Enter and Tab leave the box, and a blank tone box left reads "None" by its rule, as it
    // does when it was never opened.
    const bool left = close != "F4";
    // F4 closes the list without leaving the box, so even the tone box stays blank.
    QCOMPARE(list->currentText(), tone && left ? QStringLiteral("None") : QString());
    if (!tone)
        QCOMPARE(list->currentIndex(), -1);
}

void TstChannelEdit::modalShow()
{
    Fixture f;
    f.putChannel(4, QStringLiteral("446.00625"));
    // Made directly, without open(), so that Show builds the dialog with its parent and modality.
    f.channel = std::make_unique<frmChannel>(f.program);
    f.channel->Form_Load();
    f.program.CurrentGridRow = 4;

    QWidget *parent = nullptr;
    QString rx;
    bool active = false;
    // Show opens the dialog for CurrentGridRow, with the channel window as parent.
    const auto show = [&] { frmEdit::Show(f.program, f.channel->model(), f.channel.get()); };
    // The callback runs while the dialog is shown modally. RunModal reports whether any dialog
    // appeared.
    QVERIFY(RunModal<frmEdit>(show, [&](frmEdit *dialog) {
        active = QTest::qWaitForWindowActive(dialog);
        parent = dialog->parentWidget();
        rx = dialog->txtRXFreq()->text();
        Fixture::focus(dialog->txtAlias());
        Fixture::type(QStringLiteral("Via"));
        QTest::mouseClick(dialog->CmdOK(), Qt::LeftButton);
    }));
    QVERIFY(active);
    QCOMPARE(parent, static_cast<QWidget *>(f.channel.get()));
    QCOMPARE(rx, QStringLiteral("446.00625"));
    QVERIFY(!QApplication::activeModalWidget());
    // The name reaches the image with no SaveData called here, so OK ran it.
    QCOMPARE(GetChannelName(f.image(), 4), QStringLiteral("Via    "));  // OK ran SaveData

    // A row outside the slots opens nothing.
    f.program.CurrentGridRow = 0;
    // Row 0 is no slot. Show opens no dialog, and RunModal returns false.
    QVERIFY(!RunModal(show, [](QDialog *) {}));
}

// A name from a radio with bytes outside the printable range: OK without an edit of it leaves the
// whole image as it was, Esc puts back the loaded text, and an edit changes that name's bytes only.
void TstChannelEdit::untouchedNameKeepsItsBytes()
{
    Fixture f;
    const QByteArray odd = QByteArray::fromHex("4142FFFFFFFFFF");  // "AB" padded with FF
    const struct {
        int slot;
        QByteArray name;
    } names[] = {
        {1, odd},
        {2, QByteArray::fromHex("41C47F00202020")},
        {int(ChannelSlot::PA), QByteArray::fromHex("E9202020202020")},
        {int(ChannelSlot::VFO), QByteArray::fromHex("FFFFFFFFFFFFFF")},
    };
    for (const auto &n : names) {
        f.putChannel(n.slot, QStringLiteral("446.00625"));
        // Written over the zeroed name after putChannel, so the record keeps these exact bytes.
        f.image().setSlice(f.at(n.slot, ChannelField::Name), n.name);
    }
    const MemoryImage loaded = f.image();

    for (const auto &n : names) {
        QVERIFY(f.open(n.slot));
        // Each byte shows as the one Latin-1 character of the same value.
        QCOMPARE(f.dialog->txtAlias()->text(), QString::fromLatin1(n.name));
        f.focus(f.dialog->txtAlias());
        f.leave();  // the box's text reaches the grid cell
        f.clickOk();
        // Leaving the box and OK write back the bytes the name was loaded with.
        COMPARE_IMAGE(f.image(), loaded);
    }

    QVERIFY(f.open(1));
    QLineEdit *name = f.dialog->txtAlias();
    f.focus(name);
    // Typing X and then Esc puts back the loaded text with its 0xFF bytes.
    f.type(QStringLiteral("X\x1b"));
    QCOMPARE(name->text(), QString::fromLatin1(odd));
    f.clickOk();
    COMPARE_IMAGE(f.image(), loaded);

    QVERIFY(f.open(1));
    f.focus(name = f.dialog->txtAlias());
    // Selects only the seventh character. Typing Z replaces it and leaves the other six untouched.
    name->setSelection(6, 1);
    f.type(QStringLiteral("Z"));
    f.clickOk();
    MemoryImage expected = loaded;
    // Only the last byte changes, to 0x5A.
    expected.setSlice(f.at(1, ChannelField::Name), QByteArray::fromHex("4142FFFFFFFF5A"));
    COMPARE_IMAGE(f.image(), expected);
}

void TstChannelEdit::splitBeyondOffsetRefused_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("rx");     // the channel as loaded
    QTest::addColumn<QString>("tx");
    QTest::addColumn<bool>("inRx");      // typed into the receive box, else the transmit box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("rxAfter");
    QTest::addColumn<QString>("txAfter");
    const int en = Language::English, zh = Language::Chinese;
    // 489.995 is 139.995 MHz above the 350 MHz receive frequency: refused, and both boxes keep
    // their text.
    QTest::newRow("TX 139.995 MHz above") << en << "350.00000" << "350.00000" << false << "489.995"
                                          << true << "350.00000" << "350.00000";
    QTest::newRow("TX refused, Chinese") << zh << "350.00000" << "400.00000" << false << "489.995"
                                         << true << "350.00000" << "400.00000";
    // 449.995 is 99.995 MHz above: accepted, and the box shows it normalised.
    QTest::newRow("TX 99.995 MHz above") << en << "350.00000" << "350.00000" << false << "449.995"
                                         << false << "350.00000" << "449.99500";
    // Receive moved from 400 to 350 leaves transmit 139.995 MHz above it: refused.
    QTest::newRow("RX moved away from TX") << en << "400.00000" << "489.99500" << true << "350"
                                           << true << "400.00000" << "489.99500";
    QTest::newRow("RX within reach") << en << "400.00000" << "489.99500" << true << "390"
                                     << false << "390.00000" << "489.99500";
}

// A split the offset field cannot hold is refused when its box is left, with a message; the box
// gets its text back, and OK stores what the grid then shows.
void TstChannelEdit::splitBeyondOffsetRefused()
{
    QFETCH(int, language);
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    QFETCH(bool, inRx);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Fixture f{0x34, language};  // receive 350-511.995, transmit 400-489.995 MHz
    f.putChannel(6, rx, tx);
    QVERIFY(f.open(6));

    // The message uses text 12121 with text 1655 in the row's language.
    if (refused)
        f.prompter.Expect(Text(language, 12121), Text(language, 1655), QMessageBox::Ok);
    f.focus(inRx ? f.dialog->txtRXFreq() : f.dialog->txtTxFreq());
    f.type(typed);
    f.leave();
    // Exactly the expected message, and only when the split is refused.
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.prompter.shown().size(), refused ? 1 : 0);
    QTEST(f.dialog->txtRXFreq()->text(), "rxAfter");
    QTEST(f.dialog->txtTxFreq()->text(), "txAfter");

    f.clickOk();
    // OK shows no second message for a box that was already refused.
    QCOMPARE(f.prompter.shown().size(), refused ? 1 : 0);
    QTEST(f.cell(6, C::ColRxFreq), "rxAfter");
    QTEST(f.cell(6, C::ColTxFreq), "txAfter");
    const QLocale &c = f.program.locale;
    const QString storedRx = GetChannelFreq(f.image(), ChannelSide::Rx, 6, {}, c);
    QCOMPARE(storedRx, f.cell(6, C::ColRxFreq));
    // Transmit is read relative to the stored receive frequency, and matches the grid.
    QCOMPARE(GetChannelFreq(f.image(), ChannelSide::Tx, 6, storedRx, c), f.cell(6, C::ColTxFreq));
}

void TstChannelEdit::eitherDecimalMark_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("applied");
    const QLocale c = QLocale::c();
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("period, point locale") << c << "446.5" << "446.5" << "446.50000";
    QTest::newRow("comma, point locale") << c << "446,5" << "446.5" << "446.50000";
    // A comma locale shows the comma in the box and in the normalised text.
    QTest::newRow("comma, comma locale") << de << "446,5" << "446,5" << "446,50000";
    QTest::newRow("period, comma locale") << de << "446.5" << "446,5" << "446,50000";
    // A second mark stays in the box, and the text is read up to it: "446.0.1" is 446.0.
    QTest::newRow("read up to a second mark") << c << "446.0.1"
                                              << "446.0.1"
                                              << "446.00000";
    // In the comma locale the typed period also becomes a comma, and the text is read up to the
    // second one.
    QTest::newRow("read up to a second comma") << de << "446,5.25"
                                               << "446,5,25"
                                               << "446,50000";
}

// Both frequency boxes take "." and "," as the decimal mark and show the locale's own; a second
// mark stays and the text is read up to it.
void TstChannelEdit::eitherDecimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    Fixture f{0x31, Language::English, locale};
    QVERIFY(f.open(9));  // an empty slot
    QLineEdit *rx = f.dialog->txtRXFreq();
    QLineEdit *tx = f.dialog->txtTxFreq();
    f.focus(rx);
    f.type(keys);
    QTEST(rx->text(), "box");
    f.leave();
    QTEST(rx->text(), "applied");
    // Leaving the receive box of the empty slot made a channel and moved the focus to the transmit
    // box.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tx));
    // The transmit box's text is selected on arrival, so the same keys replace it.
    f.type(keys);  // over the selected text
    QTEST(tx->text(), "box");
    f.leave();
    QTEST(tx->text(), "applied");
}

QTEST_MAIN(TstChannelEdit)
#include "tst_channel_edit.moc"
