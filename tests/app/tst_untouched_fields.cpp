// Every window with text fields, opened on one image whose fields hold bytes that their reading
// cannot show or their typing rule would refuse: OK without an edit leaves every byte a field
// shows as it is (one byte per character), stores a field whose reading shows less than it holds
// as the field shows it (Normalised), and an edit changes the edited field only.
#include "ChannelCodec.h"
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "FakeMainWindowOps.h"
#include "FiveToneRecords.h"
#include "FiveToneStandard.h"
#include "ImageMap.h"
#include "ImageState.h"
#include "NoteEntries.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "SignallingState.h"
#include "ToneList.h"
#include "TwoToneCodec.h"
#include "frm2Tone.h"
#include "frm5Tone.h"
#include "frmChannel.h"
#include "frmDTMF.h"
#include "frmEmg.h"
#include "frmNote.h"
#include "frmOption.h"
#include "frmSC.h"
#include "frmkey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <type_traits>
#include <vector>

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A name with a byte of every kind a typed name cannot hold, a 0x00 in the middle included.
const QByteArray OddName = Hex("41C47F0042E9FF");
// Two letters padded with 0xFF, as some radios leave an unused name.
const QByteArray FfPaddedName = Hex("4142FFFFFFFFFF");

void PutTwoToneCall(MemoryImage &image, int call, const QByteArray &name)
{
    using namespace ImageMap;
    const int base = TwoToneCallEntry + TwoToneCallEntrySize * call;
    image.setU16le(base + TwoToneCallField::FirstDivider, TwoTone::EncodeDivider(1000.0));
    image.setU16le(base + TwoToneCallField::FirstTone, TwoTone::TenthsOf(1000.0));
    image.setU16le(base + TwoToneCallField::SecondDivider, 0xFFFF);
    image.setU16le(base + TwoToneCallField::SecondTone, 0xFFFF);
    image.setSlice(base + TwoToneCallField::Name, name);
    image.setMapBit(TwoToneEmptyMap, call, false);
}

// `code`: the code bytes, those behind the digit count included.
void PutFiveToneCall(MemoryImage &image, int entry, int count, const QByteArray &code,
                     const QByteArray &name)
{
    namespace F = FiveToneCallField;
    const int base = FiveTone::CallEntryAddress(entry);
    image.setByte(base + F::Standard, 0);
    image.setByte(base + F::ToneLength, uint8_t(FiveTone::ToneLengthCode(QStringLiteral("70"))));
    image.setByte(base + F::Count, uint8_t(count));
    image.fill(base + F::Code, F::CodeBytes, 0x00);
    image.setSlice(base + F::Code, code);
    image.setSlice(base + F::Name, name);
    image.setMapBit(ImageMap::FiveToneEmptyMap, entry, false);
}

// Odd bytes in every text field of the image.
void PutOddTexts(Program &program)
{
    using namespace ImageMap;
    MemoryImage &image = program.image.RadioImage;

    // Function settings: the power-on text and the password in use.
    image.setSlice(PowerOnText, Hex("4142C44400467F"));
    image.setSlice(PowerOnPassword, Hex("313241423536"));
    image.setByte(UsePowerOnPassword, 1);

    // Channel names of the first two channels in use.
    int named = 0;
    const int end = ChannelSlot::First + ChannelCount;
    for (int slot = ChannelSlot::First; named < 2 && slot < end; ++slot) {
        if (IsSlotInUse(image, slot))
            image.setSlice(ChannelRecordAddress(slot) + ChannelField::Name,
                           named++ ? FfPaddedName : OddName);
    }

    // Two-tone call names.
    PutTwoToneCall(image, 0, OddName);
    PutTwoToneCall(image, 1, FfPaddedName);

    // Five-tone: an own ID with a byte above 9, codes with digits behind their count or a count
    // above the field, call names and information-group IDs and names.
    image.setSlice(FiveToneOwnId, Hex("01020C0304"));
    image.setByte(FiveToneBotRecord + FiveTonePttIdField::Count, 3);
    image.setSlice(FiveToneBotRecord + FiveTonePttIdField::Code, Hex("123ABCDEF0"));
    image.setByte(FiveToneEotRecord + FiveTonePttIdField::Count, 30);
    image.setSlice(FiveToneEotRecord + FiveTonePttIdField::Code, Hex("0123456789ABCDEF01234567"));
    PutFiveToneCall(image, 0, 5, Hex("12345EABCD"), OddName);
    PutFiveToneCall(image, 1, 45, Hex("1234567890ABCDEF1234567890ABCDEF12345678"), FfPaddedName);
    for (int g = 0; g < InfoCodeGroupCount; ++g) {
        const int base = InfoCodeGroup + InfoCodeGroupSize * g;
        image.setByte(base + InfoCodeGroupField::FunctionOption, uint8_t((g + 1) % 7));
        image.setByte(base + InfoCodeGroupField::DecodeResponse, 0);
        image.setByte(base + InfoCodeGroupField::IdLength, 3);
        image.setSlice(base + InfoCodeGroupField::IdDigits, Hex("011F02"));
        image.setSlice(base + InfoCodeGroupField::Name, g == 0 ? Hex("47E94820202020") : OddName);
    }

    // DTMF: an own ID with a byte above 9, codes with nibbles behind their length or a length
    // above the field.
    image.setSlice(DtmfOwnId, Hex("010C03"));
    image.setSlice(DTMFPttIdBegin, Hex("123456000000000000000000" "03"));
    image.setSlice(DTMFPttIdEnd, Hex("ABCDEF000000000000000000" "1E"));
    image.setSlice(RemoteKillCode, Hex("FFFFFFFFFFFFFF" "14"));
    image.setSlice(DTMFMemory, Hex("12AEF0000000000000000077" "02"));

    // Communication note: bytes behind the first 0x00, and bytes outside the typing rule.
    image.setSlice(Note::IdAddress(0), Hex("3100323FFF"));
    image.setSlice(Note::NameAddress(0), OddName);
}

// What OK writes, by window, for the odd bytes of PutOddTexts that a field cannot show: the
// field as it shows, in its own encoding. "five-tone groups" is the walk through all eight
// information groups, each stored as it is left.
struct Normalised {
    const char *window;
    int address;
    QByteArray bytes;
};

std::vector<Normalised> NormalisedFields()
{
    using namespace ImageMap;
    const QByteArray noName(7, '\0');
    const int call0 = FiveTone::CallEntryAddress(0);
    const int call1 = FiveTone::CallEntryAddress(1);
    std::vector<Normalised> rows{
        // The power-on text holds a 0x00 and shows empty.
        {"function settings", PowerOnText, QByteArray(PowerOnTextSize, '\0')},
        // Own ID 1, 12, 3 shows 112; each code its characters up to its length or its field.
        {"DTMF", DtmfOwnId, Hex("010102")},
        {"DTMF", DTMFPttIdBegin, Hex("123000")},
        {"DTMF", DTMFPttIdEnd + DTMFPttIdCodeBytes, Hex("18")},
        {"DTMF", RemoteKillCode + RemoteCodeBytes, Hex("0E")},
        {"DTMF", DTMFMemory, Hex("12000000000000000000000002")},
        {"two-tone", TwoToneCallEntry + TwoToneCallField::Name, noName},
        // Own ID 1, 2, 12, 3, 4 shows 12123; the begin code shows its three digits, the end
        // code the 24 of its field; call 0 shows five digits, call 1 forty.
        {"five-tone", FiveToneOwnId, Hex("0102010203")},
        {"five-tone", FiveToneBotRecord + FiveTonePttIdField::Code, Hex("123E000000")},
        {"five-tone", FiveToneEotRecord + FiveTonePttIdField::Count, Hex("18")},
        {"five-tone", call0 + FiveToneCallField::Code, Hex("12345E0000")},
        {"five-tone", call0 + FiveToneCallField::Name, noName},
        {"five-tone", call1 + FiveToneCallField::Count, Hex("28")},
        // The group ID 1, 0x1F, 2 of length 3 shows 11F.
        {"five-tone", InfoCodeGroup + InfoCodeGroupField::IdDigits, Hex("01010F")},
        {"note", Note::IdAddress(0), Hex("3100000000")},
        {"note", Note::NameAddress(0), Hex("41C47F00000000")},
    };
    for (int g = 1; g < InfoCodeGroupCount; ++g) {
        const int base = InfoCodeGroup + InfoCodeGroupSize * g;
        rows.push_back({"five-tone groups", base + InfoCodeGroupField::IdDigits, Hex("01010F")});
        rows.push_back({"five-tone groups", base + InfoCodeGroupField::Name, noName});
    }
    return rows;
}

// `image` as OK in `window` leaves it.
void Normalise(MemoryImage &image, const QString &window)
{
    for (const Normalised &row : NormalisedFields()) {
        if (window == QLatin1String(row.window))
            image.setSlice(row.address, row.bytes);
    }
}

struct Fixture {
    Program program;
    StrictPrompter prompter{program};
    FakeOps ops;
    SignallingState state;
    MemoryImage loaded;

    Fixture()
    {
        program.locale = QLocale::c();
        program.ToneList = BuildToneList(program.text(1137), program.locale);
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
    }
    MemoryImage &image() { return program.image.RadioImage; }
};

// Opens one window on the fixture, lets `edit` act on it, then closes it the way that keeps
// its changes: OK for a dialog, the grid's save for the channel window.
using Edit = std::function<void(QWidget *)>;
using Opener = std::function<bool(Fixture &, const Edit &)>;

template <typename Dialog>
bool RunDialog(const std::function<void()> &show, const Edit &edit)
{
    return RunModal(show, [&](QDialog *shown) {
        auto *dialog = qobject_cast<Dialog *>(shown);
        QVERIFY(dialog);
        edit(dialog);
        dialog->CmdOK()->click();
    });
}

// A dialog opened by its command's entry point.
template <typename Dialog>
Opener Shown()
{
    return [](Fixture &f, const Edit &edit) {
        return RunDialog<Dialog>(
            [&] {
                using Show = decltype(&Dialog::Show);
                if constexpr (std::is_invocable_v<Show, Program &, MainWindowOps &>)
                    Dialog::Show(f.program, f.ops);
                else
                    Dialog::Show(f.program, f.ops, f.state);
            },
            edit);
    };
}

struct Window {
    const char *name;
    Opener open;
};

const Window Windows[] = {
    {"function settings", Shown<frmOption>()},
    {"key lock", Shown<frmkey>()},
    {"scan", Shown<frmSC>()},
    {"emergency", Shown<frmEmg>()},
    {"DTMF", Shown<frmDTMF>()},
    {"two-tone", Shown<frm2Tone>()},
    {"five-tone", Shown<frm5Tone>()},
    {"note", Shown<frmNote>()},
    {"channel grid",
     [](Fixture &f, const Edit &edit) {
         frmChannel grid(f.program);
         grid.Form_Load();
         edit(&grid);
         grid.SaveData();
         return true;
     }},
};

const Window *WindowNamed(const QString &name)
{
    for (const Window &w : Windows) {
        if (name == QLatin1String(w.name))
            return &w;
    }
    return nullptr;
}

// The new image as the windows store it (OK normalises some of its other fields once), then
// the odd text bytes, committed as a loaded file would be.
void Prepare(Fixture &f)
{
    for (const Window &w : Windows)
        w.open(f, [](QWidget *) {});
    PutOddTexts(f.program);
    CommitImage(f.program.image);
    f.loaded = f.image();
}

void Type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class tst_untouched_fields : public QObject {
    Q_OBJECT
private slots:
    void okWithoutEditKeepsTheImage_data();
    void okWithoutEditKeepsTheImage();
    void everyWindowInTurnKeepsTheImage();
    void anEditChangesOnlyItsField_data();
    void anEditChangesOnlyItsField();
};

void tst_untouched_fields::okWithoutEditKeepsTheImage_data()
{
    QTest::addColumn<QString>("window");
    for (const Window &w : Windows)
        QTest::newRow(w.name) << QString::fromLatin1(w.name);
}

void tst_untouched_fields::okWithoutEditKeepsTheImage()
{
    QFETCH(QString, window);
    Fixture f;
    Prepare(f);
    QVERIFY(WindowNamed(window)->open(f, [](QWidget *) {}));
    MemoryImage expected = f.loaded;
    Normalise(expected, window);
    COMPARE_IMAGE(f.image(), expected);
}

void tst_untouched_fields::everyWindowInTurnKeepsTheImage()
{
    Fixture f;
    Prepare(f);
    MemoryImage expected = f.loaded;
    for (const Window &w : Windows) {
        QVERIFY2(w.open(f, [](QWidget *) {}), w.name);
        Normalise(expected, QLatin1String(w.name));
        const QString difference = FirstDifference(f.image(), expected);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(w.name), difference)));
    }

    // The five-tone dialog shows one information group at a time; going through all of them
    // stores each as it is left, the selector entered afresh as a user picking the next would.
    QVERIFY(RunDialog<frm5Tone>([&] { frm5Tone::Show(f.program, f.ops, f.state); },
                                [](QWidget *w) {
                                    auto *dialog = static_cast<frm5Tone *>(w);
                                    QVERIFY(QTest::qWaitForWindowActive(dialog));
                                    QComboBox *groups = dialog->Combo1(10);
                                    for (int g = 0; g < groups->count(); ++g) {
                                        dialog->Check1()->setFocus();
                                        groups->setFocus();
                                        groups->setCurrentIndex(g);
                                    }
                                }));
    Normalise(expected, QStringLiteral("five-tone groups"));
    COMPARE_IMAGE(f.image(), expected);
}

void tst_untouched_fields::anEditChangesOnlyItsField_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("power-on text") << "function settings" << Edit([](QWidget *w) {
        Type(static_cast<frmOption *>(w)->Text1(), QStringLiteral("XY"));
    }) << ImageMap::PowerOnText << QByteArray("XY     ");
    QTest::newRow("password") << "function settings" << Edit([](QWidget *w) {
        Type(static_cast<frmOption *>(w)->Text2(), QStringLiteral("7a8"));
    }) << ImageMap::PowerOnPassword << QByteArray("78    ");
    QTest::newRow("DTMF memory") << "DTMF" << Edit([](QWidget *w) {
        Type(static_cast<frmDTMF *>(w)->Txtdtmf(0), QStringLiteral("9#"));
    }) << ImageMap::DTMFMemory << Hex("9F0000000000000000000000" "02");
    QTest::newRow("two-tone call name") << "two-tone" << Edit([](QWidget *w) {
        auto *dialog = static_cast<frm2Tone *>(w);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        EditGrid *grid = dialog->MSHFlexGrid1();
        grid->setCurrent(1, frm2Tone::ColName);
        grid->setFocus();
        QTest::keyClick(grid, 'Q');
        QTest::keyClick(dialog->Text2(), Qt::Key_Return);
    }) << ImageMap::TwoToneCallEntry + TwoToneCallField::Name << QByteArray("Q      ");
    QTest::newRow("five-tone group name") << "five-tone" << Edit([](QWidget *w) {
        Type(static_cast<frm5Tone *>(w)->Text3(), QStringLiteral("Z"));
    }) << ImageMap::InfoCodeGroup + InfoCodeGroupField::Name << QByteArray("Z      ");
}

void tst_untouched_fields::anEditChangesOnlyItsField()
{
    QFETCH(QString, window);
    QFETCH(Edit, edit);
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    Fixture f;
    Prepare(f);
    QVERIFY(WindowNamed(window)->open(f, edit));
    MemoryImage expected = f.loaded;
    Normalise(expected, window);
    expected.setSlice(address, bytes);
    COMPARE_IMAGE(f.image(), expected);
}

QTEST_MAIN(tst_untouched_fields)
#include "tst_untouched_fields.moc"
