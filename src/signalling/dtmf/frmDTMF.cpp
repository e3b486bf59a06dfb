/*
 * Edits the DTMF settings held in the memory image: ten lists, the own ID, the side tone, the PTT
 * ID begin and end codes, the remote kill and stun codes, and the memory codes. RefreshDTMF fills
 * the texts and loads every control, and OK completes the ID, saves everything and accepts.
 * Leaving a memory box records its index in the shared SignallingState. The special-call composer,
 * opened over this dialog, uses that index to know which memory to fill. The own-ID check also
 * rewrites memory calls that end in the old ID.
 */
#include "frmDTMF.h"

#include "DTMFBoxes.h"
#include "frmSpecialDTMF.h"
#include "ImageMap.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "PackedDigits.h"
#include "Program.h"
#include "SharedTexts.h"
#include "SignallingState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DialogKit::ListField;

namespace {

// Numbers of texts in the program's text table, passed to program_.text.
constexpr int TextMs = 12019;
constexpr int TextPleaseInput = 12018;
constexpr int TextEncode = 1215;

// Row 2 holds the own-ID box, so combo_[2] is never created and Lists skip index 2.
constexpr int IdRow = 2;         // Label1(2) labels TxtID; there is no Combo1(2)
constexpr int FirstCodeLabel = 11;  // Label1(11) to Label1(14): BOT, EOT, kill, stun
constexpr int FirstMemoryLabel = 15;
// The hint label sits below the memories and the composer button.
constexpr int HintLabel = 31;

// Label1(1) to Label1(14); Label1(0) is the fixed "DTMF ANI".
constexpr int LabelTexts[15] = {0,    12016, 1587, 12017, 1225, 1666, 1219, 1854,
                                1664, 1590,  1593, 1784,  1785, 1868, 1869};

// A list whose first entry stands for a value of its own ("Off"), the others following `field`.
struct DTMFList {
    int index;
    ListField field;
    int firstEntryValue = -1;  // -1: the first entry follows the field as well
};

// Two lists store a value of their own for their first entry, Off. The group code stores 255 and
// the PTT ID pause stores 0.
constexpr DTMFList Lists[] = {
    {0, {ImageMap::DtmfFunctionFlags, ImageMap::DtmfAniBit, 1}},
    {1, {ImageMap::DtmfTransmitTime}},
    {3, {ImageMap::DtmfIntervalCharacter, 0, 8, 10}},
    {4, {ImageMap::DtmfGroupCode, 0, 8, 9}, 255},
    {5, {ImageMap::DtmfDecodingResponse}},
    {6, {ImageMap::DtmfFirstDigitTime}},
    {7, {ImageMap::DtmfPretime, 0, 8, 1}},
    {8, {ImageMap::DtmfAutoResetTime}},
    {9, {ImageMap::DtmfTimeLapse, 0, 8, 1}},
    {10, {ImageMap::DtmfPttIdPause, 0, 8, 4}, 0},
};
constexpr ListField SideToneField{ImageMap::DtmfSideTone};

const PackedDTMFCode BotCode{ImageMap::DTMFPttIdBegin, ImageMap::DTMFPttIdCodeBytes};
const PackedDTMFCode EotCode{ImageMap::DTMFPttIdEnd, ImageMap::DTMFPttIdCodeBytes};
const PackedDTMFCode KillCode{ImageMap::RemoteKillCode, ImageMap::RemoteCodeBytes};
const PackedDTMFCode StunCode{ImageMap::RemoteStunCode, ImageMap::RemoteCodeBytes};

// Memory k starts DTMFMemorySize bytes after memory k - 1.
PackedDTMFCode MemoryCode(int k)
{
    return {ImageMap::DTMFMemory + ImageMap::DTMFMemorySize * k, ImageMap::DTMFMemoryCodeBytes};
}

void SaveDTMFList(const QComboBox *list, const DTMFList &binding, MemoryImage &image)
{
    // Position 0, or no selection at -1, stores the list's own value. For example, the group code
    // list on Off writes 255, and any other entry goes through SaveList.
    if (binding.firstEntryValue >= 0 && list->currentIndex() <= 0)
        binding.field.Store(image, binding.firstEntryValue);
    else
        DialogKit::SaveList(list, binding.field, image);
}

// Numbers first, first + step, ... last, as plain decimal texts.
QStringList Steps(int first, int last, int step)
{
    QStringList texts;
    // For example, Steps(10, 2500, 10) gives 250 texts from "10" to "2500", and Steps(0, 2500, 10)
    // gives 251.
    for (int n = first; n <= last; n += step)
        texts << QString::number(n);
    return texts;
}

// Used by the interval character list, and after an Off entry by the group code list.
const QStringList CodeCharacters = {"A", "B", "C", "D", "*", "#"};

}  // namespace

frmDTMF::frmDTMF(Program &program, MainWindowOps &ops, SignallingState &state, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), state_(state),
      id_(new QLineEdit), bot_(new QLineEdit), eot_(new QLineEdit), kill_(new QLineEdit),
      stun_(new QLineEdit), sideTone_(new QCheckBox), frame2_(new QGroupBox),
      special_(new QPushButton), ok_(new QPushButton), cancel_(new QPushButton)
{
    for (auto &label : label_)
        label = new QLabel;

    // Left: one row per setting, the four codes each under its label.
    auto *settings = new QGridLayout;
    int row = 0;
    // Each of the ListCount rows gets a label and either a new list or, on IdRow, the own-ID box.
    for (int i = 0; i < ListCount; ++i) {
        QWidget *control = id_;
        if (i != IdRow) {
            combo_[i] = new QComboBox;
            combo_[i]->setEditable(false);
            DialogKit::EnterMovesFocus(combo_[i]);
            control = combo_[i];
        }
        settings->addWidget(label_[i], row, 0);
        settings->addWidget(control, row++, 1);
    }
    DialogKit::EnterMovesFocus(sideTone_);
    settings->addWidget(sideTone_, row++, 0, 1, 2);
    QLineEdit *const codes[4] = {bot_, eot_, kill_, stun_};
    for (int i = 0; i < 4; ++i) {
        settings->addWidget(label_[FirstCodeLabel + i], row++, 0, 1, 2);
        settings->addWidget(codes[i], row++, 0, 1, 2);
        // The begin and end codes are capped at the PTT ID code length, and the kill and stun
        // codes at the remote code length.
        DTMFBoxes::SetCodeFilter(codes[i], i < 2 ? BotCode.MaxLength() : KillCode.MaxLength());
    }
    settings->setRowStretch(row, 1);
    // The own-ID box accepts digits only, up to DtmfOwnIdSize characters.
    DialogKit::SetKeyFilter(id_, DialogKit::IsDigit, ImageMap::DtmfOwnIdSize);
    DialogKit::EnterMovesFocus(id_);
    id_->setAlignment(Qt::AlignCenter);
    // Leaving the box pads the ID and carries a change into the memory calls.
    DialogKit::ValidateOnLeave(id_, this, [this] { TxtID_Validate(); });

    // Right: the memories, the composer button and the hint.
    auto *memories = new QGridLayout(frame2_);
    for (int k = 0; k < MemoryCount; ++k) {
        memory_[k] = new QLineEdit;
        DTMFBoxes::SetCodeFilter(memory_[k], MemoryCode(k).MaxLength());
        DialogKit::ValidateOnLeave(memory_[k], this, [this, k] { Txtdtmf_Validate(k); });
        memories->addWidget(label_[FirstMemoryLabel + k], k, 0);
        memories->addWidget(memory_[k], k, 1);
    }
    memories->addWidget(special_, MemoryCount, 0, 1, 2);
    memories->addWidget(label_[HintLabel], MemoryCount + 1, 0, 1, 2);

    auto *columns = new QHBoxLayout;
    columns->addLayout(settings);
    columns->addWidget(frame2_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Enter follows the rows of the dialog from top left to the buttons.
    QList<QWidget *> chain;
    for (int i = 0; i < ListCount; ++i)
        chain << (i == IdRow ? static_cast<QWidget *>(id_) : combo_[i]);
    chain << sideTone_ << bot_ << eot_ << kill_ << stun_;
    for (QLineEdit *box : memory_)
        chain << box;
    chain << special_ << ok_ << cancel_;
    // Each widget is chained to the next, so Tab and Enter move through the rows in the order
    // built above.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    connect(ok_, &QPushButton::clicked, this, &frmDTMF::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmDTMF::CmdCannel_Click);
    connect(special_, &QPushButton::clicked, this, &frmDTMF::Command1_Click);

    // Form_Load
    RefreshDTMF();
}

void frmDTMF::Show(Program &program, MainWindowOps &ops, SignallingState &state)
{
    // The dialog lives on the stack with the main widget as parent, and RunModal returns when it
    // closes.
    frmDTMF dialog(program, ops, state, ops.MainWidget());
    RunModal(dialog);
}

void frmDTMF::RefreshDTMF()
{
    RefreshDTMFFace();
    RefreshDTMFData();
}

void frmDTMF::RefreshDTMFFace()
{
    const auto text = [this](int n) { return program_.text(n); };
    setWindowTitle(QStringLiteral("DTMF"));
    label_[0]->setText(QStringLiteral("DTMF ANI"));
    // Labels 1 to 14 come from LabelTexts. Label 0 and the memory labels are set separately.
    for (int i = 1; i <= FirstCodeLabel + 3; ++i)
        label_[i]->setText(text(LabelTexts[i]));
    for (int k = 0; k < MemoryCount; ++k)
        label_[FirstMemoryLabel + k]->setText(QStringLiteral("M%1").arg(k + 1));
    label_[HintLabel]->setText(text(TextPleaseInput) + QStringLiteral("0～9,A,B,C,D,*,#"));
    frame2_->setTitle(QStringLiteral("DTMF") + text(TextEncode));
    sideTone_->setText(text(TextSideTone));
    special_->setText(text(TextSpecialCall));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));

    using DialogKit::FillList;
    FillList(combo_[0], {text(TextOff), text(TextOn)});
    QStringList transmitTimes;
    for (const int ms : {30, 50, 100, 200, 300, 500})
        transmitTimes << QString::number(ms) + text(TextMs);
    FillList(combo_[1], transmitTimes);
    FillList(combo_[3], CodeCharacters);
    FillList(combo_[4], QStringList{text(TextOff)} + CodeCharacters);
    FillList(combo_[5], {text(TextNone), text(TextBeepTone), text(TextBeepToneRespond)});
    FillList(combo_[6], Steps(0, 2500, 10));
    FillList(combo_[7], Steps(10, 2500, 10));
    QStringList resetTimes;
    // 0 to 250 tenths gives 251 texts from "0.0" to "25.0", and QString::number always writes a
    // dot.
    for (int tenths = 0; tenths <= 250; ++tenths)
        resetTimes << QString::number(tenths / 10.0, 'f', 1);
    FillList(combo_[8], resetTimes);
    FillList(combo_[9], Steps(10, 2500, 10));
    // Off comes first, then 5 to 75, giving 72 entries in all.
    FillList(combo_[10], QStringList{text(TextOff)} + Steps(5, 75, 1));

    // A remembered memory index beyond this dialog's memories falls back to the first one.
    if (state_.DTMFMemoryIndex >= MemoryCount)
        state_.DTMFMemoryIndex = 0;
}

void frmDTMF::RefreshDTMFData()
{
    const MemoryImage &image = program_.image.RadioImage;
    for (const DTMFList &binding : Lists)
        DialogKit::LoadList(combo_[binding.index], binding.field, image);
    DialogKit::LoadCheck(sideTone_, SideToneField, image);

    QString id;
    for (int i = 0; i < ImageMap::DtmfOwnIdSize; ++i)
        id += QString::number(image.byte(ImageMap::DtmfOwnId + i));
    // A byte above 9 shifts the digits and the box keeps the first three; OK stores the digits
    // shown.
    DialogKit::SetFilteredText(id_, id);
    // This is the baseline that TxtID_Validate compares against to see whether the ID changed.
    previousId_ = id_->text();

    for (const auto &[box, code] : Codes())
        DialogKit::SetFilteredText(box, code.Read(image));
}

std::vector<std::pair<QLineEdit *, PackedDTMFCode>> frmDTMF::Codes() const
{
    // Loading and saving both walk this list, so each box always pairs with the same code field:
    // the four fixed codes first, then the memories in order.
    std::vector<std::pair<QLineEdit *, PackedDTMFCode>> codes{
        {bot_, BotCode}, {eot_, EotCode}, {kill_, KillCode}, {stun_, StunCode}};
    for (int k = 0; k < MemoryCount; ++k)
        codes.emplace_back(memory_[k], MemoryCode(k));
    return codes;
}

void frmDTMF::SaveData()
{
    MemoryImage &image = program_.image.RadioImage;
    for (const DTMFList &binding : Lists)
        SaveDTMFList(combo_[binding.index], binding, image);
    DialogKit::SaveCheck(sideTone_, SideToneField, image);

    // The box holds three digits once the focus has left it; anything short of that is stored
    // as 0 so the radio never receives a digit above 9.
    const QString id = id_->text();
    for (int i = 0; i < ImageMap::DtmfOwnIdSize; ++i) {
        // Missing characters are stored as 0. For example, "12" writes the bytes 1, 2, 0.
        const QChar c = i < id.size() ? id.at(i) : QChar('0');
        image.setByte(ImageMap::DtmfOwnId + i, uint8_t(DialogKit::IsDigit(c) ? c.digitValue() : 0));
    }

    // Each code as its box shows it: a length the field has no room for is stored as the
    // characters shown, an empty box clears the code bytes too.
    for (const auto &[box, code] : Codes())
        code.Write(image, box->text());
}

void frmDTMF::CmdOK_Click()
{
    // OK without leaving the own-ID box (a shortcut, say) still completes it first.
    if (focusWidget() == id_)
        TxtID_Validate();
    SaveData();
    accept();
}

void frmDTMF::CmdCannel_Click()
{
    reject();
}

void frmDTMF::Command1_Click()
{
    // The composer gets this dialog and the shared state, so it can fill the memory named by
    // DTMFMemoryIndex.
    frmSpecialDTMF composer(program_, *this, state_);
    RunModal(composer);
}

void frmDTMF::Form_Unload()
{
    ops_.SelectChannelNode();
}

void frmDTMF::Txtdtmf_Validate(int k)
{
    // Recorded on leaving memory box k. This is the index that the composer and later openings of
    // the dialog start from.
    state_.DTMFMemoryIndex = uint8_t(k);
}

void frmDTMF::TxtID_Validate()
{
    // Zeros go on the right: 5 becomes 500.
    const QString id = id_->text().leftJustified(ImageMap::DtmfOwnIdSize, QChar('0'));
    id_->setText(id);
    if (id == previousId_)
        return;
    // Calls that end in the old ID follow it to the new one.
    for (QLineEdit *box : memory_) {
        const QString call = box->text();
        // Only calls longer than the ID are rewritten. For example, with old ID "123" and new ID
        // "500", "99123" becomes "99500", while a call of just "123" is left as it is.
        if (call.size() > ImageMap::DtmfOwnIdSize
            && call.right(ImageMap::DtmfOwnIdSize) == previousId_) {
            box->setText(call.left(call.size() - ImageMap::DtmfOwnIdSize) + id);
        }
    }
    // The new ID becomes the baseline, so a later leave with no edit changes nothing.
    previousId_ = id;
}
