// The two-tone records and their codec, the two-tone dialog and its call grid.
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "FakeMainWindowOps.h"
#include "frm2Tone.h"
#include "ImageMap.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "TwoToneCodec.h"
#include "WidgetDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TwoTone;

namespace {

// The C locale makes tone texts use "." as the decimal point on any machine. The default image
// with the model limits applied is the same start that Fixture uses.
void Prepare(Program &program)
{
    program.locale = QLocale::c();
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
}

QByteArray Hex(const char *hex)
{
    // QByteArray::fromHex skips characters that are not hex digits, so the spaces inside the table
    // literals below are allowed.
    return QByteArray::fromHex(hex);
}

// The bytes OK may write: the decode pair, the settings, tones A to D, the empty map and the
// call entries but for their last byte.
bool IsTwoToneByte(int a)
{
    using namespace ImageMap;
    // Inside the call table, every byte of an entry counts except its last one.
    if (a >= TwoToneCallEntry && a < TwoToneCallEntry + TwoToneEntryCount * TwoToneCallEntrySize)
        return (a - TwoToneCallEntry) % TwoToneCallEntrySize != TwoToneCallEntrySize - 1;
    // These are the fixed areas. The load rows below use 0x0310 for tone A, 0x0316 for tone D and
    // 0x0380 for the empty map.
    return (a >= 0x0300 && a <= 0x030E) || (a >= 0x0310 && a <= 0x0317) || (a >= 0x0380 && a <= 0x0383);
}

// Grid row r shows call r - 1, so the grid's row 3 is written at CallAddress(2).
int CallAddress(int i)
{
    return ImageMap::TwoToneCallEntry + ImageMap::TwoToneCallEntrySize * i;
}

// A shown and active dialog on a fresh default program. The two-tone dialog asks nothing, so any
// prompt fails the case.
struct Fixture : WidgetDriver<Fixture> {
    Program program;
    StrictPrompter prompter{program};
    FakeOps ops;
    // Held by pointer, so that open can be called again after OK and build a new dialog that reads
    // the saved image; the old dialog is destroyed when replaced.
    std::unique_ptr<frm2Tone> dialog;

    // The prepare hook runs after the defaults, so it edits the default image before any dialog
    // reads it.
    explicit Fixture(const std::function<void(MemoryImage &)> &prepare = {})
    {
        Prepare(program);
        if (prepare)
            prepare(program.image.RadioImage);
    }
    // Each call builds a new dialog from the current image and reports whether it became the
    // active window; the key clicks below need it to be active.
    bool open()
    {
        dialog = std::make_unique<frm2Tone>(program, ops);
        dialog->show();
        return QTest::qWaitForWindowActive(dialog.get());
    }
    EditGrid *grid() const { return dialog->MSHFlexGrid1(); }
    QLineEdit *editor() const { return dialog->Text2(); }
    QString cell(int row, int col) const { return grid()->cellText(row, col); }
    // Focus on the grid's cell, then keys typed into the grid (the first may open the editor).
    void typeAt(int row, int col, const QString &keys)
    {
        focusCell(row, col);
        for (const QChar c : keys) {
            // Once the first key has opened the editor, later keys go to the editor; until then
            // they go to the grid, which may open the editor with that key.
            QWidget *target = editor()->isVisible() ? static_cast<QWidget *>(editor()) : grid();
            QTest::keyClick(target, c.toLatin1());
        }
    }
};

}  // namespace

class TstTwoTone : public QObject {
    Q_OBJECT
private slots:
    // Codec
    void toneNumbers_data();
    void toneNumbers();
    void clampedToneText_data();
    void clampedToneText();
    void loadDefaults();
    void loadOutOfRange_data();
    void loadOutOfRange();
    void decodeFormatFromPair_data();
    void decodeFormatFromPair();
    void saveRecords();
    void saveTouchesOnlyTwoToneBytes();

    // Dialog
    void dialogShowsImage();
    void okOnDefaultsRewritesTwoDifferences();
    void okOnPatternWritesOnlyTwoToneBytes();
    void cancelAndCloseWriteNothing();
    void enableRuleFollowsFormat_data();
    void enableRuleFollowsFormat();
    void toneBoxes();
    void enterInListsMovesFocus();

    // Call grid
    void typedToneIsClamped_data();
    void typedToneIsClamped();
    void emptyRowStartsInFirstColumn();
    void emptyingCells();
    void nameCellAndWrapAround();
    void escPutsBackAfterSeveralKeys();
    void editorKeyFilters();
    void nameEditorKeepsLoadedBytesAndFiltersPaste();
    void nameSavedAsItShows_data();
    void nameSavedAsItShows();
    void okCommitsOpenEditor();
    void leavingTheTabCommitsEditor();
};

// ---- Codec ----

void TstTwoTone::toneNumbers_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("encode");
    QTest::addColumn<int>("decode");
    // The encode numbers equal 600000 divided by the tone rounded to whole hertz, with the
    // fraction dropped: 321.7 rounds to 322, and 600000 / 322 = 1863.35 gives 1863. The number for
    // 928.1 is 600000 / 928 = 646.55, which gives 646.
    QTest::newRow("321.7") << 321.7 << 3217 << 1863 << 14920;
    QTest::newRow("928.1") << 928.1 << 9281 << 646 << 5171;
    QTest::newRow("288.0 lowest") << 288.0 << 2880 << 2083 << 16666;
    QTest::newRow("3116.0 highest") << 3116.0 << 31160 << 192 << 1540;
    // 288.5 rounds to the even 288, which gives the same 2083 as 288.0. Just below, 289.5 rounds
    // to 290, and 600000 / 290 = 2068.97 gives 2068.
    QTest::newRow("288.5 half to even") << 288.5 << 2885 << 2083 << 16637;
    QTest::newRow("289.5 half to even") << 289.5 << 2895 << 2068 << 16580;
    // Tones read from the image are not range checked; what does not fit is 0xFFFF.
    QTest::newRow("0.5 rounds to 0 Hz") << 0.5 << 5 << 0xFFFF << 0xFFFF;
    // 600000 / 9 = 66666, which is more than 16 bits hold, so both dividers are 0xFFFF.
    QTest::newRow("9.0 too low to fit") << 9.0 << 90 << 0xFFFF << 0xFFFF;
    QTest::newRow("6553.4") << 6553.4 << 65534 << 91 << 732;
}

void TstTwoTone::toneNumbers()
{
    QFETCH(double, hz);
    // TenthsOf gives the tone in tenths of a hertz, so 321.7 becomes 3217.
    QTEST(int(TenthsOf(hz)), "tenths");
    QTEST(int(EncodeDivider(hz)), "encode");
    QTEST(int(DecodeDivider(hz)), "decode");
}

void TstTwoTone::clampedToneText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Tones are kept between 288.0 and 3116.0. Empty text, a lone period or text that is not a
    // number becomes the lowest tone, not an error.
    QTest::newRow("empty") << "" << "288.0";
    QTest::newRow("below") << "5" << "288.0";
    QTest::newRow("lone period") << "." << "288.0";
    QTest::newRow("no number") << "abc" << "288.0";
    QTest::newRow("above") << "9999" << "3116.0";
    QTest::newRow("3200") << "3200" << "3116.0";
    QTest::newRow("nearest tenth") << "288.55" << "288.6";
    // Rounding is half up on the decimal text, so 1000.05 becomes 1000.1.
    QTest::newRow("decimal half up") << "1000.05" << "1000.1";
    QTest::newRow("rounds onto maximum") << "3115.96" << "3116.0";
    // The number ends at the second period, so 1000.5.5 is read as 1000.5.
    QTest::newRow("second period ends the number") << "1000.5.5" << "1000.5";
    QTest::newRow("in range") << "321.7" << "321.7";
}

void TstTwoTone::clampedToneText()
{
    QFETCH(QString, typed);
    QTEST(ClampedToneText(typed), "kept");
}

void TstTwoTone::loadDefaults()
{
    Program program;
    Prepare(program);
    const DialogValues v = ReadTwoTone(program.image.RadioImage);
    QCOMPARE(v.durations, (std::array<int, 3>{0, 0, 5}));  // 0.5, 0.5 and 1.0 s
    QCOMPARE(v.gapTime, 10);                                // 1000 ms
    QCOMPARE(v.autoResetTime, 100);                         // 10.0 s
    QVERIFY(v.sideTone);
    QCOMPARE(v.decodeResponse, 0);
    QCOMPARE(v.tones, (std::array<QString, 4>{"321.7", "928.1", "626.5", "2043.8"}));
    QCOMPARE(v.decodeFormat, int(FormatAB));
    QCOMPARE(v.calls[0].firstTone, QStringLiteral("321.7"));
    QCOMPARE(v.calls[0].secondTone, QStringLiteral("928.1"));
    QCOMPARE(v.calls[0].name, QString());
    // On the defaults, only call 0 has tones; calls 1 to 31 load with empty texts.
    for (int i = 1; i < CallCount; ++i) {
        QVERIFY(v.calls[i].firstTone.isEmpty() && v.calls[i].secondTone.isEmpty()
                && v.calls[i].name.isEmpty());
    }
}

void TstTwoTone::loadOutOfRange_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tone A 0xFFFF") << 0x0310 << Hex("FFFF") << "toneA" << "288.0";
    QTest::newRow("tone A 0x0000") << 0x0310 << Hex("0000") << "toneA" << "288.0";
    // Box tones are stored big-endian in tenths. 0x79B8 = 31160 loads as 3116.0, but 0x79B9 =
    // 31161 falls back to 288.0 and is not clamped to the highest tone.
    QTest::newRow("tone A 31160") << 0x0310 << Hex("79B8") << "toneA" << "3116.0";
    QTest::newRow("tone A 31161") << 0x0310 << Hex("79B9") << "toneA" << "288.0";
    QTest::newRow("tone D 2881") << 0x0316 << Hex("0B41") << "toneD" << "288.1";
    // 0x0B3F = 2879 is one tenth below the lowest tone, so it also loads as 288.0.
    QTest::newRow("tone D 2879") << 0x0316 << Hex("0B3F") << "toneD" << "288.0";
    // An auto reset above 250 loads as 0.
    QTest::newRow("auto reset 251") << 0x030D << Hex("FB") << "autoReset" << "0";
    QTest::newRow("auto reset 250") << 0x030D << Hex("FA") << "autoReset" << "250";
    QTest::newRow("first duration 4") << 0x0309 << Hex("04") << "firstDuration" << "0";
    QTest::newRow("first duration 101") << 0x0309 << Hex("65") << "firstDuration" << "0";
    QTest::newRow("long duration 100") << 0x030B << Hex("64") << "longDuration" << "95";
    QTest::newRow("response 3") << 0x0308 << Hex("03") << "response" << "0";
    QTest::newRow("response 2") << 0x0308 << Hex("02") << "response" << "2";
    // Every gap the list offers loads back; beyond it the first entry.
    QTest::newRow("gap 200") << 0x030C << Hex("C8") << "gap" << "200";
    QTest::newRow("gap 201") << 0x030C << Hex("C9") << "gap" << "0";
    QTest::newRow("side tone 2") << 0x030E << Hex("02") << "sideTone" << "1";
    QTest::newRow("side tone 0") << 0x030E << Hex("00") << "sideTone" << "0";
    // Call tones are little-endian; 0x0000 shows as an empty second tone.
    QTest::newRow("call tone 0x0000") << CallAddress(0) + 6 << Hex("0000") << "call0second" << "";
    // The bytes 0x05 0x00 make 5 tenths. Unlike the boxes, this tone is shown as stored, as 0.5.
    QTest::newRow("call tone unchecked") << CallAddress(0) + 4 << Hex("0500") << "call0first" << "0.5";
    // A name keeps its trailing spaces, seven characters in all.
    QTest::newRow("name AB") << CallAddress(0) + 8 << Hex("41422020202020") << "call0name" << "AB     ";
    // A 0x00 byte anywhere in the name makes the whole name empty.
    QTest::newRow("name with 0x00") << CallAddress(0) + 8 << Hex("41420020202020") << "call0name" << "";
    // A map byte of 0xFF marks call 0 as empty, so its tones show nothing even though they are
    // still stored.
    QTest::newRow("emptied by the map") << 0x0380 << Hex("FF") << "call0first" << "";
}

void TstTwoTone::loadOutOfRange()
{
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    Program program;
    Prepare(program);
    program.image.RadioImage.setSlice(address, bytes);
    const DialogValues v = ReadTwoTone(program.image.RadioImage);
    const QHash<QString, QString> shown{
        {"toneA", v.tones[0]},
        {"toneD", v.tones[3]},
        {"autoReset", QString::number(v.autoResetTime)},
        {"firstDuration", QString::number(v.durations[0])},
        {"longDuration", QString::number(v.durations[2])},
        {"response", QString::number(v.decodeResponse)},
        {"gap", QString::number(v.gapTime)},
        {"sideTone", QString::number(v.sideTone)},
        {"call0first", v.calls[0].firstTone},
        {"call0second", v.calls[0].secondTone},
        {"call0name", v.calls[0].name},
    };
    // A field name that is not in the table fails here instead of comparing against an empty text.
    QVERIFY(shown.contains(field));
    QTEST(shown.value(field), "shown");
}

void TstTwoTone::decodeFormatFromPair_data()
{
    QTest::addColumn<QByteArray>("tones");  // A to D, big-endian
    QTest::addColumn<QByteArray>("pair");   // first and second tone, little-endian
    QTest::addColumn<int>("format");
    const QByteArray distinct = Hex("0C91244118794FD6");   // 321.7, 928.1, 626.5, 2043.8
    const QByteArray abEqual = Hex("2710271018794FD6");    // 1000.0, 1000.0, 626.5, 2043.8
    // The pair is little-endian: tone A's 0x0C91 is stored as 91 0C. The format is chosen by
    // matching the pair against the boxes.
    QTest::newRow("A-B") << distinct << Hex("910C4124") << int(FormatAB);
    QTest::newRow("D-C") << distinct << Hex("D64F7918") << int(FormatDC);
    QTest::newRow("B-A") << distinct << Hex("4124 910C") << int(FormatBA);
    // With A and B equal, the pair matches both A-B and B-A, and the earliest format in the list
    // wins.
    QTest::newRow("equal boxes: earliest pair") << abEqual << Hex("10271027") << int(FormatAB);
    // A second tone of 0 makes a Long format, and with A equal to B, Long A is chosen.
    QTest::newRow("equal boxes: Long A") << abEqual << Hex("10270000") << int(FormatLongA);
    QTest::newRow("Long B") << distinct << Hex("41240000") << int(FormatLongB);
    QTest::newRow("Long C") << distinct << Hex("79180000") << int(FormatLongC);
    // There is no Long D, so tone D with a second tone of 0 falls back to A-B.
    QTest::newRow("no Long D: A-B") << distinct << Hex("D64F0000") << int(FormatAB);
    // Tone B with a second value of 1 is neither a Long format nor a pair of boxes, so A-B is
    // used.
    QTest::newRow("first tone alone without second 0") << distinct << Hex("41240100") << int(FormatAB);
    QTest::newRow("matches no box") << distinct << Hex("E803E803") << int(FormatAB);
    // Box A shows 288.0 for its out-of-range tone, and the pair is compared with that text.
    QTest::newRow("against the shown text") << Hex("FFFF 2441 1879 4FD6") << Hex("4124 400B")
                                            << int(FormatBA);
}

void TstTwoTone::decodeFormatFromPair()
{
    QFETCH(QByteArray, tones);
    QFETCH(QByteArray, pair);
    Program program;
    Prepare(program);
    program.image.RadioImage.setSlice(ImageMap::TwoToneFrequencies, tones);
    program.image.RadioImage.setSlice(ImageMap::TwoToneDecodePair, pair);
    QTEST(ReadTwoTone(program.image.RadioImage).decodeFormat, "format");
}

void TstTwoTone::saveRecords()
{
    Program program;
    Prepare(program);
    MemoryImage &image = program.image.RadioImage;
    DialogValues v = ReadTwoTone(image);
    v.durations = {95, 1, 2};
    v.gapTime = 200;
    v.autoResetTime = 250;
    v.sideTone = false;
    v.decodeResponse = 2;
    v.tones = {"1000.0", "2000.0", "300.0", "3116.0"};
    v.decodeFormat = FormatLongB;
    v.calls[0] = {"321.7", "", "AB"};
    v.calls[31] = {"288.5", "289.5", "ABCDEFGHI"};  // longer than the field: seven are kept
    WriteTwoTone(image, v);

    QCOMPARE(image.slice(ImageMap::TwoToneSettings, 7), Hex("02 64 06 07 C8 FA 00"));
    QCOMPARE(image.slice(ImageMap::TwoToneFrequencies, 8), Hex("2710 4E20 0BB8 79B8"));
    // Long B: the second tone and divider are 0.
    QCOMPARE(image.slice(ImageMap::TwoToneDecodePair, 8), Hex("204E 0000 6009 0000"));
    // Call 0 has no second tone, so both of its second-tone fields are 0xFFFF. "AB" is padded with
    // spaces to seven bytes.
    QCOMPARE(image.slice(CallAddress(0), 15), Hex("4707 FFFF 910C FFFF 41422020202020"));
    QCOMPARE(image.slice(CallAddress(31), 15), Hex("2308 1408 450B 4F0B 41424344454647"));
    // One bit per call, and a set bit means empty. Calls 0 and 31 are in use, which clears bit 0
    // of the first byte (0xFE) and bit 7 of the fourth (0x7F).
    QCOMPARE(image.slice(ImageMap::TwoToneEmptyMap, 4), Hex("FEFFFF7F"));

    const DialogValues back = ReadTwoTone(image);
    QCOMPARE(back.decodeFormat, int(FormatLongB));
    QCOMPARE(back.calls[0].secondTone, QString());
    // The name loads back with its padding spaces.
    QCOMPARE(back.calls[0].name, QStringLiteral("AB     "));
    QCOMPARE(back.durations, v.durations);
    QCOMPARE(back.gapTime, 200);

    // Long B loads back as Long A when box A shows the same tone.
    v.tones[0] = v.tones[1];
    WriteTwoTone(image, v);
    QCOMPARE(ReadTwoTone(image).decodeFormat, int(FormatLongA));

    // A pair saved from C and D; a box outside the range is taken clamped.
    v.tones = {"100", "928.1", "626.5", "9999"};
    v.decodeFormat = FormatCD;
    WriteTwoTone(image, v);
    // Box A's 100 is clamped to 288.0 and stored big-endian as 2880, which is 0x0B40.
    QCOMPARE(image.slice(ImageMap::TwoToneFrequencies, 2), Hex("0B40"));
    QCOMPARE(image.slice(ImageMap::TwoToneDecodePair, 8), Hex("7918 B879 ED1D 0406"));
}

void TstTwoTone::saveTouchesOnlyTwoToneBytes()
{
    MemoryImage image;
    // The pattern gives the bytes distinct values, so a write that lands outside the two-tone
    // areas shows up in the comparison.
    PatternFill(image);
    const MemoryImage before = image;
    WriteTwoTone(image, ReadTwoTone(image));
    COMPARE_IMAGE_EXCEPT(image, before, IsTwoToneByte);
}

// ---- Dialog ----

void TstTwoTone::dialogShowsImage()
{
    Fixture f;
    // A stale grid position is set on purpose; opening the dialog must reset it to row 1, column
    // 1.
    f.program.CurrentGridRow = 7;
    f.program.CurrentGridCol = 3;
    QVERIFY(f.open());
    frm2Tone &d = *f.dialog;
    QCOMPARE(f.program.CurrentGridRow, 1);
    QCOMPARE(f.program.CurrentGridCol, 1);
    QCOMPARE(d.windowTitle(), QStringLiteral("2 Tone"));
    QCOMPARE(d.SSTab1()->currentIndex(), 0);
    QCOMPARE(d.SSTab1()->tabText(0), QStringLiteral("Enc"));
    QCOMPARE(d.SSTab1()->tabText(1), QStringLiteral("Dec"));
    QCOMPARE(d.Label1(10)->text(), QStringLiteral("DTone Frequency"));

    const QStringList shown{d.Combo1(0)->currentText(), d.Combo1(1)->currentText(),
                            d.Combo1(2)->currentText(), d.Combo1(3)->currentText(),
                            d.Combo1(4)->currentText(), d.Combo1(5)->currentText(),
                            d.Combo1(6)->currentText()};
    QCOMPARE(shown, (QStringList{"0.5", "0.5", "1.0", "1000", "10.0", "A-B", "None"}));
    // The duration lists hold 96 entries, the last of them 10.0.
    QCOMPARE(d.Combo1(0)->count(), 96);
    QCOMPARE(d.Combo1(0)->itemText(95), QStringLiteral("10.0"));
    QCOMPARE(d.Combo1(3)->itemText(200), QStringLiteral("20000"));
    QCOMPARE(d.Combo1(4)->itemText(250), QStringLiteral("25.0"));
    QCOMPARE(d.Combo1(6)->itemText(2), QStringLiteral("Beep Tone & Respond"));
    QVERIFY(d.Check1()->isChecked());
    for (int t = 0; t < 4; ++t)
        QCOMPARE(d.Text1(t)->text(), (QStringList{"321.7", "928.1", "626.5", "2043.8"}).at(t));

    // One header row plus 32 calls, and four columns: the call number, two tones and the name.
    QCOMPARE(f.grid()->rows(), 33);
    QCOMPARE(f.grid()->cols(), 4);
    QCOMPARE(f.cell(0, 1), QStringLiteral("1stTone Freq[Hz] "));
    // The last row is labelled 31, so calls are numbered from 0.
    QCOMPARE(f.cell(32, 0), QStringLiteral("31"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("321.7"));
    QCOMPARE(f.cell(1, 2), QStringLiteral("928.1"));
    QCOMPARE(f.cell(1, 3), QString());
    QCOMPARE(f.cell(2, 1), QString());
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.grid()->col(), 1);
    QVERIFY(f.editor()->isHidden());

    // Chinese texts but for the fixed ones.
    Fixture zh;
    zh.program.CurrentLanguage = Language::Chinese;
    QVERIFY(zh.open());
    QCOMPARE(zh.dialog->windowTitle(), QStringLiteral("2 Tone"));
    QCOMPARE(zh.dialog->SSTab1()->tabText(0), Text(Language::Chinese, 1124));
    QCOMPARE(zh.dialog->Combo1(5)->itemText(12), QStringLiteral("Long A"));
    QCOMPARE(zh.dialog->Combo1(6)->currentText(), Text(Language::Chinese, 1137));
}

void TstTwoTone::okOnDefaultsRewritesTwoDifferences()
{
    Fixture f;
    const MemoryImage before = f.program.image.RadioImage;
    QVERIFY(RunModal<frm2Tone>([&] { frm2Tone::Show(f.program, f.ops); },
                     [](frm2Tone *d) { d->CmdOK()->click(); }));
    MemoryImage expected = before;
    expected.setU16le(CallAddress(0), 0x0747);  // 600000 div 322, not the default's 1865
    // OK writes 0xFF over the first eight bytes of every empty call.
    for (int i = 1; i < CallCount; ++i)
        expected.fill(CallAddress(i), 8, 0xFF);
    COMPARE_IMAGE(f.program.image.RadioImage, expected);
    // OK also asks the main window once to select the channel node.
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void TstTwoTone::okOnPatternWritesOnlyTwoToneBytes()
{
    Fixture f(PatternFill);
    const MemoryImage before = f.program.image.RadioImage;
    QVERIFY(RunModal<frm2Tone>([&] { frm2Tone::Show(f.program, f.ops); },
                     [](frm2Tone *d) { d->CmdOK()->click(); }));
    COMPARE_IMAGE_EXCEPT(f.program.image.RadioImage, before, IsTwoToneByte);
    // What OK wrote is what the codec writes for what the dialog loaded, the names included.
    MemoryImage expected = before;
    // The expected image is built by the codec from what the dialog loaded, so the dialog's OK
    // must add nothing of its own.
    WriteTwoTone(expected, ReadTwoTone(before));
    COMPARE_IMAGE(f.program.image.RadioImage, expected);
}

void TstTwoTone::cancelAndCloseWriteNothing()
{
    Fixture f;
    const MemoryImage before = f.program.image.RadioImage;
    // The edit touches a list, the decode format, the side-tone box and a grid cell, so that a
    // write of any one of them would show.
    const auto edit = [](frm2Tone *d) {
        d->Combo1(0)->setCurrentIndex(20);
        d->Combo1(5)->setCurrentIndex(FormatCD);
        d->Check1()->setChecked(false);
        d->MSHFlexGrid1()->setCellText(1, 1, QString());
    };
    QVERIFY(RunModal<frm2Tone>([&] { frm2Tone::Show(f.program, f.ops); }, [&](frm2Tone *d) {
        edit(d);
        LeaveBy(WayOut::Cancel, d, d->CmdCannel());
    }));
    COMPARE_IMAGE(f.program.image.RadioImage, before);
    QStringList reopened;
    QVERIFY(RunModal<frm2Tone>([&] { frm2Tone::Show(f.program, f.ops); }, [&](frm2Tone *d) {
        reopened << d->Combo1(0)->currentText() << d->Combo1(5)->currentText()
                 << (d->Check1()->isChecked() ? "ticked" : "clear") << d->MSHFlexGrid1()->cellText(1, 1);
        edit(d);
        LeaveBy(WayOut::CloseBox, d, d->CmdCannel());
    }));
    // Reopened, it shows the image as before the cancelled showing.
    QCOMPARE(reopened, (QStringList{"0.5", "A-B", "ticked", "321.7"}));
    COMPARE_IMAGE(f.program.image.RadioImage, before);
    // Cancel and the close box each still call SelectChannelNode once.
    QCOMPARE(f.ops.calls, (QStringList{"SelectChannelNode", "SelectChannelNode"}));
}

void TstTwoTone::enableRuleFollowsFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("enabled");
    // The letters of the boxes each format enables, indexed by format. Each Long format enables
    // one box.
    const char *rule[FormatCount] = {"AB", "AC", "AD", "AB", "BC", "BD", "AC", "BC",
                                     "CD", "AD", "BD", "CD", "A", "B", "C"};
    const QStringList names = DecodeFormatTexts();
    for (int format = 0; format < FormatCount; ++format)
        QTest::newRow(qPrintable(names.at(format))) << format << QString::fromLatin1(rule[format]);
}

void TstTwoTone::enableRuleFollowsFormat()
{
    QFETCH(int, format);
    QFETCH(QString, enabled);
    Fixture f;
    QVERIFY(f.open());
    // The tone boxes are on the Dec tab, at index 1.
    f.dialog->SSTab1()->setCurrentIndex(1);
    f.dialog->Combo1(5)->setCurrentIndex(format);
    QString on;
    for (int t = 0; t < 4; ++t) {
        if (f.dialog->Text1(t)->isEnabled())
            on += QChar(u'A' + t);
    }
    QCOMPARE(on, enabled);
    // Disabled boxes keep their texts, and all four are saved.
    QCOMPARE(f.dialog->Text1(0)->text(), QStringLiteral("321.7"));
    f.dialog->Text1(0)->setText(QStringLiteral("1000.0"));
    f.dialog->SaveData();
    // 1000.0 is stored as 10000 tenths at tone A's address, even when box A is disabled by the
    // format.
    QCOMPARE(int(f.program.image.RadioImage.u16be(ImageMap::TwoToneFrequencies)), 10000);
}

void TstTwoTone::toneBoxes()
{
    Fixture f;
    QVERIFY(f.open());
    frm2Tone &d = *f.dialog;
    d.SSTab1()->setCurrentIndex(1);
    QLineEdit *a = d.Text1(0);
    QLineEdit *b = d.Text1(1);
    a->setFocus();
    QTRY_COMPARE(a->selectedText(), QStringLiteral("321.7"));  // focus selects the whole text

    struct Case { const char *typed; const char *shown; };
    for (const Case &c : {Case{"3200", "3116.0"}, Case{"288.55", "288.6"}, Case{"12a.b3", "288.0"},
                          Case{"", "288.0"}, Case{"1234.5678", "1234.5"}}) {
        a->setFocus();
        a->selectAll();
        QTest::keyClick(a, Qt::Key_Backspace);
        QTest::keyClicks(a, QString::fromLatin1(c.typed));
        QVERIFY(a->text().size() <= 6);
        QTest::keyClick(a, Qt::Key_Tab);
        QCOMPARE(a->text(), QString::fromLatin1(c.shown));
    }
    // Keys: digits and "." only.
    a->setFocus();
    a->selectAll();
    // Letters and the comma are refused, so "9x8.,7" becomes "98.7".
    QTest::keyClicks(a, QStringLiteral("9x8.,7"));
    QCOMPARE(a->text(), QStringLiteral("98.7"));
    // Enter validates and moves to the next control.
    QTest::keyClick(a, Qt::Key_Return);
    // 98.7 is below the range and becomes 288.0.
    QCOMPARE(a->text(), QStringLiteral("288.0"));
    QVERIFY(b->hasFocus());
    QVERIFY(d.isVisible());

    d.SaveData();
    // The 288.0 left in box A is saved as 2880 tenths.
    QCOMPARE(int(f.program.image.RadioImage.u16be(ImageMap::TwoToneFrequencies)), 2880);
}

void TstTwoTone::enterInListsMovesFocus()
{
    Fixture f;
    QVERIFY(f.open());
    frm2Tone &d = *f.dialog;
    d.Combo1(0)->setFocus();
    QVERIFY(d.Combo1(0)->hasFocus());
    QTest::keyClick(d.Combo1(0), Qt::Key_Return);
    QVERIFY(d.Combo1(1)->hasFocus());
    QVERIFY(d.isVisible());
    // Enter in the side-tone box does nothing, and does not press OK.
    d.Check1()->setFocus();
    QTest::keyClick(d.Check1(), Qt::Key_Return);
    QVERIFY(d.Check1()->hasFocus());
    QVERIFY(d.isVisible());
}

// ---- Call grid ----

void TstTwoTone::typedToneIsClamped_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("tenths");
    QTest::newRow("5") << "5" << "288.0" << 2880;
    QTest::newRow("9999") << "9999" << "3116.0" << 31160;
    QTest::newRow("lone period") << "." << "288.0" << 2880;
    // Typed key by key, the seventh character is refused, so "1000.25" becomes "1000.2".
    QTest::newRow("cut to six characters") << "1000.25" << "1000.2" << 10002;
}

void TstTwoTone::typedToneIsClamped()
{
    QFETCH(QString, keys);
    QFETCH(QString, cell);
    QFETCH(int, tenths);
    Fixture f;
    QVERIFY(f.open());
    // Grid row 3 is call 2.
    f.typeAt(3, 1, keys);
    QVERIFY(f.editor()->isVisible());
    QVERIFY(f.editor()->text().size() <= 6);
    f.press(Qt::Key_Return);
    QVERIFY(f.editor()->isHidden());
    QCOMPARE(f.cell(3, 1), cell);
    QCOMPARE(f.grid()->row(), 3);
    QCOMPARE(f.grid()->col(), 2);  // on to the second tone
    QVERIFY(f.grid()->hasFocus());

    f.dialog->SaveData();
    const MemoryImage &image = f.program.image.RadioImage;
    // Call 2 is no longer marked empty once it has a first tone.
    QVERIFY(!image.mapBit(ImageMap::TwoToneEmptyMap, 2));
    // Offset 4 holds the first tone in tenths, little-endian; offset 6 is the absent second tone.
    QCOMPARE(int(image.u16le(CallAddress(2) + 4)), tenths);
    QCOMPARE(int(image.u16le(CallAddress(2) + 6)), 0xFFFF);
}

void TstTwoTone::emptyRowStartsInFirstColumn()
{
    Fixture f;
    QVERIFY(f.open());
    // Typing in the name cell of an empty row opens the first tone.
    f.typeAt(4, 3, QStringLiteral("7"));
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.grid()->col(), 1);
    QCOMPARE(f.editor()->text(), QStringLiteral("7"));
    f.press(Qt::Key_Escape);
    QCOMPARE(f.cell(4, 1), QString());

    // So does a click on its second tone, and a letter typed there opens nothing.
    f.click(5, 2);
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.grid()->row(), 5);
    QCOMPARE(f.grid()->col(), 1);
    // The editor is placed over the first-tone cell, not over the cell that was clicked.
    QVERIFY(f.editor()->geometry().intersects(f.grid()->cellRect(5, 1)));
    f.press(Qt::Key_Escape);
    // A letter is not a tone key, so it opens no editor in an empty row.
    f.typeAt(5, 2, QStringLiteral("x"));
    QVERIFY(f.editor()->isHidden());
    QCOMPARE(f.grid()->col(), 1);

    // A row with a first tone opens where clicked.
    f.click(1, 3);
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.grid()->col(), 3);
}

void TstTwoTone::emptyingCells()
{
    Fixture f([](MemoryImage &image) {
        image.setMapBit(ImageMap::TwoToneEmptyMap, 1, false);
        // Call 1 is loaded in use, with two tones and the name ABCDEFG.
        image.setSlice(CallAddress(1), Hex("4707 8602 910C 4124 41424344454647"));
    });
    QVERIFY(f.open());
    QCOMPARE(f.cell(2, 3), QStringLiteral("ABCDEFG"));

    // Emptying only the second tone keeps the rest.
    f.click(1, 2);
    QVERIFY(f.editor()->isVisible());
    f.press(Qt::Key_Backspace);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(1, 1), QStringLiteral("321.7"));
    QCOMPARE(f.cell(1, 2), QString());

    // Emptying the first tone deletes the call.
    f.click(2, 1);
    f.press(Qt::Key_Backspace);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(2, 1), QString());
    QCOMPARE(f.cell(2, 2), QString());
    QCOMPARE(f.cell(2, 3), QString());

    f.dialog->SaveData();
    const MemoryImage &image = f.program.image.RadioImage;
    QVERIFY(!image.mapBit(ImageMap::TwoToneEmptyMap, 0));
    // Call 0 stays in use, and its second-tone fields at offsets 2 and 6 become 0xFFFF.
    QCOMPARE(image.slice(CallAddress(0) + 2, 2), Hex("FFFF"));
    QCOMPARE(image.slice(CallAddress(0) + 6, 2), Hex("FFFF"));
    QVERIFY(image.mapBit(ImageMap::TwoToneEmptyMap, 1));
    // A deleted call is saved as eight 0xFF bytes followed by a name of seven zeros.
    QCOMPARE(image.slice(CallAddress(1), 15), Hex("FFFFFFFFFFFFFFFF00000000000000"));
}

void TstTwoTone::nameCellAndWrapAround()
{
    Fixture f([](MemoryImage &image) {
        image.setMapBit(ImageMap::TwoToneEmptyMap, 31, false);
        image.setSlice(CallAddress(31), Hex("4707FFFF910CFFFF"));
    });
    QVERIFY(f.open());
    // The eighth key is beyond the seven places the name holds, so "!" is dropped.
    f.typeAt(32, 3, QStringLiteral("Q7-x~ab!"));
    QCOMPARE(f.editor()->text(), QStringLiteral("Q7-x~ab"));  // seven printable characters
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(32, 3), QStringLiteral("Q7-x~ab"));
    // Enter in the last cell of the last row wraps around to row 1, column 1.
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.grid()->col(), 1);

    // A seven-character name opened by the mouse keeps all seven.
    f.click(32, 3);
    QCOMPARE(f.editor()->text(), QStringLiteral("Q7-x~ab"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(32, 3), QStringLiteral("Q7-x~ab"));

    f.dialog->SaveData();
    QCOMPARE(f.program.image.RadioImage.slice(CallAddress(31) + 8, 7), QByteArray("Q7-x~ab"));
}

void TstTwoTone::escPutsBackAfterSeveralKeys()
{
    Fixture f;
    QVERIFY(f.open());
    f.click(1, 1);
    QVERIFY(f.editor()->isVisible());
    // Opening a cell with the mouse selects its whole text.
    QCOMPARE(f.editor()->selectedText(), QStringLiteral("321.7"));
    QTest::keyClicks(f.editor(), QStringLiteral("12"));
    f.press(Qt::Key_Backspace);
    QTest::keyClicks(f.editor(), QStringLiteral("9."));
    // "12" replaces the selection, Backspace removes the 2, and then "9." is added.
    QCOMPARE(f.editor()->text(), QStringLiteral("19."));
    f.press(Qt::Key_Escape);
    QVERIFY(f.editor()->isHidden());
    QVERIFY(f.dialog->isVisible());  // Esc belongs to the editor, not to the dialog
    QCOMPARE(f.cell(1, 1), QStringLiteral("321.7"));
    QVERIFY(f.grid()->hasFocus());
}

void TstTwoTone::editorKeyFilters()
{
    Fixture f;
    QVERIFY(f.open());
    f.click(1, 2);
    QTest::keyClicks(f.editor(), QStringLiteral("1a2 b.3~45678"));
    QCOMPARE(f.editor()->text(), QStringLiteral("12.345"));  // digits and ".", six at most
    // A pasted text is held to the same rule.
    f.editor()->selectAll();
    f.editor()->insert(QStringLiteral("x9y9z9"));
    // Only the digits of the pasted text are kept.
    QCOMPARE(f.editor()->text(), QStringLiteral("999"));
    // Leaving the editor for another control commits it; the focus stays there.
    f.dialog->Combo1(0)->setFocus();
    QVERIFY(f.editor()->isHidden());
    // The committed 999 is shown with one decimal, as 999.0.
    QCOMPARE(f.cell(1, 2), QStringLiteral("999.0"));
    QVERIFY(f.dialog->Combo1(0)->hasFocus());
}

void TstTwoTone::nameEditorKeepsLoadedBytesAndFiltersPaste()
{
    Fixture f([](MemoryImage &image) {
        image.setMapBit(ImageMap::TwoToneEmptyMap, 31, false);
        image.setSlice(CallAddress(31), Hex("4707FFFF910CFFFF" "41C47F42FFFFFF"));
    });
    QVERIFY(f.open());
    // Each stored byte shows as one Latin-1 character. 0x7F and 0xFF are kept, and nothing is
    // filtered on load.
    const QString loaded = QString::fromLatin1("A\xC4\x7F" "B\xFF\xFF\xFF");
    QCOMPARE(f.cell(32, 3), loaded);

    // Opened and left, the name keeps every character and OK its bytes.
    f.click(32, 3);
    QCOMPARE(f.editor()->text(), loaded);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(32, 3), loaded);
    f.dialog->SaveData();
    // Opening and leaving the editor does not change the name, so OK writes back the same bytes.
    QCOMPARE(f.program.image.RadioImage.slice(CallAddress(31) + 8, 7), Hex("41C47F42FFFFFF"));

    // A paste over the selection loses its tab first and is then cut to the seven places.
    f.click(32, 3);
    // Without its tab, "ABCDEFGHIJ" is cut to its first seven characters.
    QApplication::clipboard()->setText(QStringLiteral("AB\tCDEFGHIJ"));
    QTest::keyClick(f.editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.editor()->text(), QStringLiteral("ABCDEFG"));
    f.press(Qt::Key_Return);
    f.dialog->SaveData();
    QCOMPARE(f.program.image.RadioImage.slice(CallAddress(31) + 8, 7), QByteArray("ABCDEFG"));
}

void TstTwoTone::nameSavedAsItShows_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("keys");   // typed from the name cell, or from the first tone cell
    QTest::addColumn<QString>("shown");  // the name after OK and reopening
    QTest::addColumn<QByteArray>("saved");

    const QByteArray zeros(7, '\0');
    // With a 0x00 inside, the name shows empty and OK saves seven zeros.
    QTest::newRow("0x00 inside") << true << QByteArray("AB\0CDEF", 7) << ""
                                 << "" << zeros;
    // X is typed, deleted again and committed with Enter; the result is the same as for an
    // untouched name.
    QTest::newRow("0x00 inside, X typed and deleted")
        << true << QByteArray("AB\0CDEF", 7) << "X\b\r"
        << "" << zeros;
    const QByteArray oneByte = Hex("C4E97FFF414220");
    QTest::newRow("one-byte characters")
        << true << oneByte << "" << QString::fromLatin1(oneByte) << oneByte;
    // The empty call has "SECRET " stored in its name. Typing a tone puts the call in use, but its
    // name is saved as zeros.
    QTest::newRow("empty call, a tone typed") << false << QByteArray("SECRET ") << "1000\r"
                                              << "" << zeros;
}

void TstTwoTone::nameSavedAsItShows()
{
    QFETCH(bool, inUse);
    QFETCH(QByteArray, stored);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);
    // TwoToneCallField::Name gives the name's offset within the entry.
    const int name = CallAddress(2) + TwoToneCallField::Name;
    Fixture f([&](MemoryImage &image) {
        if (inUse) {
            image.setMapBit(ImageMap::TwoToneEmptyMap, 2, false);
            image.setSlice(CallAddress(2), Hex("4707FFFF910CFFFF"));
        }
        image.setSlice(name, stored);
    });
    QVERIFY(f.open());
    if (!keys.isEmpty()) {
        // Rows in use are typed in their name cell, and the empty row in its first-tone cell.
        f.focusCell(3, inUse ? 3 : 1);
        f.type(keys);
    }
    f.dialog->CmdOK()->click();
    // The bytes are compared as spaced hex, so a mismatch prints readable text.
    QCOMPARE(f.program.image.RadioImage.slice(name, 7).toHex(' '), saved.toHex(' '));

    // Opening again builds a new dialog that reads the image OK just wrote.
    QVERIFY(f.open());
    QCOMPARE(f.cell(3, 3), shown);
    if (!inUse)
        QCOMPARE(f.cell(3, 1), QStringLiteral("1000.0"));
}

void TstTwoTone::okCommitsOpenEditor()
{
    Fixture f;
    bool active = false, editing = false;
    QVERIFY(RunModal<frm2Tone>([&] { frm2Tone::Show(f.program, f.ops); }, [&](frm2Tone *d) {
        // The dialog only becomes active inside the modal loop, so the wait is made here and its
        // result checked after the loop returns.
        active = QTest::qWaitForWindowActive(d);
        d->MSHFlexGrid1()->setCurrent(2, 1);
        d->MSHFlexGrid1()->setFocus();
        // The "1" typed into the grid opens the editor; the rest is typed into the editor, which
        // gives 1000.
        QTest::keyClicks(d->MSHFlexGrid1(), QStringLiteral("1"));
        QTest::keyClicks(d->Text2(), QStringLiteral("000"));
        editing = d->Text2()->isVisible();
        d->CmdOK()->click();  // no focus move: OK itself commits the editor
    }));
    QVERIFY(active);
    QVERIFY(editing);
    const MemoryImage &image = f.program.image.RadioImage;
    QVERIFY(!image.mapBit(ImageMap::TwoToneEmptyMap, 1));
    QCOMPARE(image.slice(CallAddress(1), 8), Hex("5802FFFF1027FFFF"));  // 600 and 1000.0 Hz
}

void TstTwoTone::leavingTheTabCommitsEditor()
{
    Fixture f;
    QVERIFY(f.open());
    f.click(1, 1);
    QTest::keyClicks(f.editor(), QStringLiteral("500"));
    f.dialog->SSTab1()->setCurrentIndex(1);
    QVERIFY(f.editor()->isHidden());
    // Changing the tab commits the open editor, and 500 is shown as 500.0.
    QCOMPARE(f.cell(1, 1), QStringLiteral("500.0"));
}

QTEST_MAIN(TstTwoTone)
#include "tst_two_tone.moc"
