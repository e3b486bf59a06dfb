/*
 * A modal dialog that edits every field of the channel record at program.CurrentGridRow. The
 * fields shown in the grid (frequencies, name, step, spacing, power, tones, signalling) are read
 * from and written to the shared ChannelModel. The other fields (squelch, signalling code, PTT
 * IDs, scrambler, busy lock-out, check boxes) are read and written as bits and bytes of
 * program.image.RadioImage. Each control runs its rule when the focus leaves it for another
 * control, and an event filter filters keys and can replay a changed key. OK leaves the focused
 * field and then SaveEdData writes everything; Cancel skips SaveEdData, although the rules run on
 * leaving a field may already have changed the model.
 */
#include "frmEdit.h"

#include "ChannelCodec.h"
#include "ChannelModel.h"
#include "ChannelNotices.h"
#include "ChannelTextRules.h"
#include "DialogKit.h"
#include "ImageMap.h"
#include "KeyboardBack.h"
#include "Keys.h"
#include "ListPopup.h"
#include "Program.h"
#include "SharedTexts.h"
#include "TextRule.h"
#include "ToneList.h"
#include "ToneText.h"
#include "Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's size in twips; BuildControls enlarges it if the layout needs more room.
constexpr int WidthTwips = 8160;
constexpr int HeightTwips = 6930;
// The distance in twips from the dialog's left edge to the fields, used as the minimum width of
// the label column.
constexpr int FieldLeftTwips = 2520;
constexpr int FieldWidthTwips = 2400;
constexpr int WideFieldWidthTwips = 3900;
constexpr int NarrowFieldWidthTwips = 900;

constexpr int FrequencyMaxLength = 9;
constexpr int NameMaxLength = ChannelModel::NameLength;
// The name's length is its rule's: a shorter limit on the box would cut a paste before the rule
// filters it.
constexpr int NoBoxLimit = 32767;

constexpr int TextCaption = 1624;
// Check box i gets string FirstCheckText + i, so the strings of the boxes must be numbered in the
// order of check_.
constexpr int FirstCheckText = 1535;  // "TX Off" .. "Talk Around"

// Label1(0) .. Label1(13): a string-table number, or 0 where the text is the same in both
// languages.
struct LabelText {
    // 0 means the label takes fixed instead of a string-table text.
    int number;
    const char *fixed;
};
// Row i of the label column takes entry i; RefreshEdFace reads one entry for each label_.
constexpr LabelText LabelTexts[14] = {
    {1626, nullptr}, {1629, nullptr}, {1349, nullptr}, {1357, nullptr}, {1417, nullptr},
    {1631, nullptr}, {1627, nullptr}, {1630, nullptr}, {1125, nullptr}, {1532, nullptr},
    {0, "DTMF PTT ID"}, {0, "5Tone PTT ID"}, {1533, nullptr}, {1534, nullptr},
};

// RefreshEdData shows a stored value at or above one of these counts as entry 0.
constexpr int PttIdModeCount = 4;     // Off, Begin, End, Begin/End
constexpr int ScramblerModeCount = 2;  // Off, On
constexpr int BusyLockOutModeCount = 3;  // Off, Repeater, Busy

// Text made only of spaces counts as blank, and so does an empty text.
bool IsBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The numbers, in ascending order, of the call-list entries whose empty bit is clear; "0" alone
// when none is in use.
QStringList EntriesInUse(const MemoryImage &image, int emptyMap, int count)
{
    // With count 8 and the empty bits clear only for entries 2 and 5, the result is "2", "5".
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        if (!image.mapBit(emptyMap, i))
            entries << QString::number(i);
    }
    if (entries.isEmpty())
        entries << QStringLiteral("0");
    return entries;
}

}  // namespace

// The controls are built and their texts and entries filled before the record is loaded, because
// loading selects the entries by their text.
frmEdit::frmEdit(Program &program, ChannelModel &channels, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(program), channels_(channels)
{
    DialogKit::SetCancelButton(this, nullptr);  // no button of this dialog answers Esc
    BuildControls();
    // Form_Load
    RefreshEdFace();
    RefreshEdData();
}

// A row with no record address opens nothing. The dialog is parented to the top window of over,
// and RunModal returns once the dialog is closed.
void frmEdit::Show(Program &program, ChannelModel &channels, QWidget *over)
{
    if (ChannelRecordAddress(program.CurrentGridRow) < 0)
        return;
    frmEdit dialog(program, channels, over ? over->window() : nullptr);
    RunModal(dialog);
}

void frmEdit::BuildControls()
{
    // Converts horizontal twips at this widget's logical DPI.
    const auto x = [this](int twips) { return TwipsToPixels(twips, logicalDpiX()); };

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Frame1);
    grid->setVerticalSpacing(4);

    for (int i = 0; i < int(label_.size()); ++i) {
        label_[i] = new QLabel(Frame1);
        label_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label_[i], i, 0);
    }
    // The fields start at the same distance from the left in every row.
    grid->setColumnMinimumWidth(0, x(FieldLeftTwips) - 2 * grid->contentsMargins().left());

    const QChar mark = DecimalMark(program_.locale);
    // The decimal mark is read once, when the dialog is built, and both frequency rules keep it.
    const auto frequencyText = [mark](const QString &text) { return FrequencyCharacters(text, mark); };
    txtRXFreq_ = new QLineEdit(Frame1);
    txtTxFreq_ = new QLineEdit(Frame1);
    for (QLineEdit *box : {txtRXFreq_, txtTxFreq_}) {
        box->setMaxLength(FrequencyMaxLength);
        box->setValidator(new TextRule(frequencyText, box));
    }
    txtAlias_ = new QLineEdit(Frame1);
    txtAlias_->setMaxLength(NoBoxLimit);
    aliasRule_ = new TextRule(NameCharacters, txtAlias_);
    aliasRule_->setLengthLimit(NameMaxLength);
    txtAlias_->setValidator(aliasRule_);
    grid->addWidget(txtRXFreq_, 0, 1);
    grid->addWidget(txtTxFreq_, 1, 1);
    grid->addWidget(txtAlias_, 2, 1);

    // Only the two tone lists are editable, so a tone outside the list can be typed.
    for (int i = 0; i < ListCount; ++i) {
        auto *combo = new QComboBox(Frame1);
        combo_[i] = combo;
        if (i == ListRxTone || i == ListTxTone) {
            combo->setEditable(true);
            combo->setCompleter(nullptr);  // the text stays as typed
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setMaxVisibleItems(12);
        }
        // The signal list and its code list share one field width side by side: 2400 - 900 = 1500
        // twips for the signal list. Squelch gets the wide width.
        combo->setFixedWidth(x(i == ListSquelch ? WideFieldWidthTwips
                                : i == ListSignalCode ? NarrowFieldWidthTwips
                                : i == ListSignal ? FieldWidthTwips - NarrowFieldWidthTwips
                                                  : FieldWidthTwips));
    }
    for (QLineEdit *box : {txtRXFreq_, txtTxFreq_, txtAlias_})
        box->setFixedWidth(x(FieldWidthTwips));
    // List i goes to grid row 3 + i, under the three text boxes. The signal pair and the squelch
    // list are placed by hand on rows 8 and 9.
    for (int i = ListStep; i <= ListTxTone; ++i)
        grid->addWidget(combo_[i], 3 + i, 1);
    auto *signal = new QHBoxLayout;
    signal->setSpacing(0);
    signal->addWidget(combo_[ListSignal]);
    signal->addWidget(combo_[ListSignalCode]);
    signal->addStretch();
    grid->addLayout(signal, 8, 1);
    grid->addWidget(combo_[ListSquelch], 9, 1, 1, 2);
    for (int i = ListDtmfPttId; i <= ListBusyLockOut; ++i)
        grid->addWidget(combo_[i], 3 + i, 1);

    for (int i = 0; i < BoxCount; ++i)
        check_[i] = new QCheckBox(Frame1);
    for (int i = BoxTxOff; i <= BoxScanSkip; ++i)
        grid->addWidget(check_[i], i, 2);
    // Reverse and Talk Around share a frame spanning rows 4 to 6 of the right column; Check1_Click
    // keeps them from being checked together.
    Frame2 = new QFrame(Frame1);
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto *pair = new QVBoxLayout(Frame2);
    pair->addWidget(check_[BoxReverse]);
    pair->addWidget(check_[BoxTalkAround]);
    grid->addWidget(Frame2, 4, 2, 3, 1);

    ok_ = new QPushButton(Frame1);
    cancel_ = new QPushButton(Frame1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 13, 2);
    grid->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Frame1);
    // Uses the twip size, or the layout's minimum where that is larger, so the controls are not
    // clipped.
    setFixedSize(QSize(x(WidthTwips), TwipsToPixels(HeightTwips, logicalDpiY()))
                     .expandedTo(layout->minimumSize()));

    // Enter and Tab go down the rows, then the right column, then the buttons.
    QList<QWidget *> order{txtRXFreq_, txtTxFreq_, txtAlias_};
    for (int i = ListStep; i <= ListSignal; ++i)
        order << combo_[i];
    order << combo_[ListSignalCode];
    for (int i = ListSquelch; i <= ListBusyLockOut; ++i)
        order << combo_[i];
    for (QCheckBox *box : check_)
        order << box;
    order << ok_ << cancel_;
    // Each widget is chained after the one before it, so Tab and MoveOn follow this list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QWidget *w : {static_cast<QWidget *>(txtRXFreq_), static_cast<QWidget *>(txtTxFreq_),
                       static_cast<QWidget *>(txtAlias_)})
        w->installEventFilter(this);
    for (int i = 0; i < ListCount; ++i) {
        combo_[i]->installEventFilter(this);
        // activated fires only for a user's pick; a selection made by code runs the same rule
        // through SetListIndex.
        connect(combo_[i], &QComboBox::activated, this, [this, i] { Combo1_Click(i); });
        // An open list's keys, its choice and a press beside it work as in every list.
        auto *popup = new ListPopup(
            combo_[i], [this, i](QKeyEvent *event) { return HandlePopupKey(i, event); });
        connect(popup, &ListPopup::rowTaken, this, [this, i] { Combo1_Click(i); });
    }
    // Each box's rule runs as the focus leaves it for another control of the dialog (a popup, a
    // message box in between leaves nothing), and Enter and Tab then go on to the control that
    // the rule left to take the focus: a receive frequency that makes a channel enables the rest.
    QList<QWidget *> ruled{txtRXFreq_, txtTxFreq_, txtAlias_};
    for (QComboBox *combo : combo_)
        ruled << combo;
    for (QWidget *w : ruled) {
        // focused_ is set by GotFocus and cleared by LeaveField, so each entry into a field runs
        // its rule at most once. After done() no rule runs at all.
        DialogKit::ValidateOnLeave(w, this, [this, w] {
            if (!unloaded_ && focused_ == w)
                LeaveField(w);
        });
    }
    // Filtered so Enter on a check box moves on; a toggle runs the exclusion rule of Reverse and
    // Talk Around.
    for (int i = 0; i < BoxCount; ++i) {
        check_[i]->installEventFilter(this);
        connect(check_[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
    }
    connect(ok_, &QPushButton::clicked, this, &frmEdit::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmEdit::CmdCannel_Click);
}

// Returns the record's base address plus the offset of field, or -1 for a row with no record.
int frmEdit::recordAddress(int field) const
{
    const int base = ChannelRecordAddress(program_.CurrentGridRow);
    return base < 0 ? -1 : base + field;
}

// The squelch texts depend on the language. SaveEdData compares the list's text with these, so the
// same function must both fill the list and read it back.
QString frmEdit::SquelchModeText(SquelchKind kind) const
{
    return ::SquelchModeText(
        kind, [this](int n) { return program_.text(n); },
        program_.CurrentLanguage == Language::Chinese);
}

void frmEdit::RefreshEdFace()
{
    setWindowTitle(program_.text(TextCaption));
    for (int i = 0; i < int(label_.size()); ++i) {
        const LabelText &t = LabelTexts[i];
        label_[i]->setText(t.number ? program_.text(t.number) : QString::fromLatin1(t.fixed));
    }
    for (int i = 0; i < BoxCount; ++i)
        check_[i]->setText(program_.text(FirstCheckText + i));
    ok_->setText(program_.text(TextOk));
    cancel_->setText(program_.text(TextCancel));

    const auto text = [this](int n) { return program_.text(n); };
    // Signals are blocked so no Combo1_Click runs, and index -1 leaves each list with no selection
    // until RefreshEdData picks one.
    const auto fill = [this](int list, const QStringList &entries) {
        const QSignalBlocker block(combo_[list]);
        combo_[list]->clear();
        combo_[list]->addItems(entries);
        combo_[list]->setCurrentIndex(-1);
    };
    fill(ListStep, StepList(program_.image.ModelCode));
    fill(ListSpacing, SpacingList());
    fill(ListPower, PowerList(text));
    for (int list : {int(ListRxTone), int(ListTxTone)}) {
        fill(list, program_.ToneList);
        // Entry ToneIndex::None is renamed to the none text of the current language; an empty tone
        // list is left alone.
        if (combo_[list]->count() > 0)
            combo_[list]->setItemText(ToneIndex::None, text(TextNone));
        combo_[list]->setEditText(QString());
    }
    fill(ListSignal, SignallingList(text));
    // The same four entries are used for both PTT ID lists; entry 0 is Off in each.
    const QStringList pttId{text(TextOff), text(1482), text(1483), text(1484)};
    fill(ListDtmfPttId, pttId);
    fill(ListFiveTonePttId, pttId);
    fill(ListScrambler, {text(TextOff), text(TextOn)});
    fill(ListBusyLockOut, {text(TextOff), QStringLiteral("Repeater"), QStringLiteral("Busy")});
}

// Fills the controls from the grid's texts and the image. Each SetListText runs Combo1_Click, so
// setting the signalling list also refills the squelch and code lists before the stored values are
// chosen below. SetToneText runs no rule.
void frmEdit::RefreshEdData()
{
    const int row = program_.CurrentGridRow;
    if (ChannelRecordAddress(row) < 0)
        return;
    const MemoryImage &image = program_.image.RadioImage;
    using namespace ChannelField;

    txtRXFreq_->setText(channels_.cellText(row, ChannelModel::ColRxFreq));
    txtTxFreq_->setText(channels_.cellText(row, ChannelModel::ColTxFreq));
    // The starting value for ApplyTxFrequency's restore, until GotFocus records a new one.
    TxOldText = txtTxFreq_->text();
    // The name as the grid holds it, whatever bytes it came from.
    TextRule::SetTextAsIs(txtAlias_, channels_.cellText(row, ChannelModel::ColName));
    SetListText(ListStep, channels_.cellText(row, ChannelModel::ColStep));
    SetListText(ListSpacing, channels_.cellText(row, ChannelModel::ColSpacing));
    SetListText(ListPower, channels_.cellText(row, ChannelModel::ColPower));
    SetToneText(ListRxTone, channels_.cellText(row, ChannelModel::ColRxTone));
    SetToneText(ListTxTone, channels_.cellText(row, ChannelModel::ColTxTone));
    SetListText(ListSignal, channels_.cellText(row, ChannelModel::ColSignal));

    // The stored type is cast straight to a list position, and SaveEdData casts the position back,
    // so the entries must be in the order of SignallingType. No stored type selects Off.
    SetListIndex(ListSignal, int(StoredSignallingType(image, row).value_or(SignallingType::Off)));
    RefillSignallingCodeList();

    // Rebuilt for the current tone and signalling without choosing an entry. The stored byte is
    // then matched by item data; an out-of-range or unoffered value selects entry 0, which is
    // Carrier. For example, a stored Tone with the receive tone set to none offers only Carrier,
    // so findData gives -1 and Carrier is chosen.
    RefillSquelchModeList(false);
    const int squelch = image.byte(recordAddress(SquelchMode));
    const int entry = squelch < SquelchKindCount ? combo_[ListSquelch]->findData(squelch) : -1;
    SetListIndex(ListSquelch, entry < 0 ? 0 : entry);

    const int dtmf = GetRecordBits(image, row, DtmfPttId);
    SetListIndex(ListDtmfPttId, dtmf < PttIdModeCount ? dtmf : 0);
    const int fiveTone = GetRecordBits(image, row, FiveTonePttId);
    SetListIndex(ListFiveTonePttId, fiveTone < PttIdModeCount ? fiveTone : 0);
    const int scrambler = image.byte(recordAddress(Scrambler));
    SetListIndex(ListScrambler, scrambler < ScramblerModeCount ? scrambler : 0);
    const int busy = image.byte(recordAddress(BusyLockOut));
    SetListIndex(ListBusyLockOut, busy < BusyLockOutModeCount ? busy : 0);

    check_[BoxTxOff]->setChecked(GetRecordBits(image, row, TxOff));
    check_[BoxCompander]->setChecked(GetRecordBits(image, row, Compander));
    check_[BoxScanSkip]->setChecked(IsScanSkipped(image, row));  // the VFO record has no bit
    check_[BoxReverse]->setChecked(GetRecordBits(image, row, Reverse));
    check_[BoxTalkAround]->setChecked(GetRecordBits(image, row, TalkAround));
}

// Writes the controls back; rows with no record address are skipped.
void frmEdit::SaveEdData()
{
    const int row = program_.CurrentGridRow;
    if (ChannelRecordAddress(row) < 0)
        return;
    MemoryImage &image = program_.image.RadioImage;
    using namespace ChannelField;

    // An empty receive frequency clears the whole record to zero bytes and writes nothing to the
    // model.
    if (IsBlank(txtRXFreq_->text())) {
        // The grid row is blank already; the channel window's next SaveData marks the slot.
        image.fill(recordAddress(0), Size, 0x00);
        return;
    }

    // The model takes the grid's texts; it turns them into record bytes when its SaveData runs at
    // the end.
    channels_.setCellText(row, ChannelModel::ColRxFreq, txtRXFreq_->text());
    channels_.setCellText(row, ChannelModel::ColTxFreq, txtTxFreq_->text());
    channels_.setCellText(row, ChannelModel::ColName, txtAlias_->text());
    channels_.setCellText(row, ChannelModel::ColStep, combo_[ListStep]->currentText());
    channels_.setCellText(row, ChannelModel::ColSpacing, combo_[ListSpacing]->currentText());
    channels_.setCellText(row, ChannelModel::ColPower, combo_[ListPower]->currentText());
    channels_.setCellText(row, ChannelModel::ColRxTone, combo_[ListRxTone]->currentText());
    channels_.setCellText(row, ChannelModel::ColTxTone, combo_[ListTxTone]->currentText());
    channels_.setCellText(row, ChannelModel::ColSignal, combo_[ListSignal]->currentText());

    // The code of the chosen system only; the other two systems keep theirs.
    const int code = qMax(0, combo_[ListSignalCode]->currentIndex());
    switch (SignallingType(combo_[ListSignal]->currentIndex())) {
    case SignallingType::Off: image.setByte(recordAddress(TwoToneSelection), 0); break;
    case SignallingType::Dtmf: SetRecordBits(image, row, DtmfMemory, code); break;
    case SignallingType::TwoTone:
        image.setByte(recordAddress(TwoToneSelection), uint8_t(code));
        break;
    case SignallingType::FiveTone:
        image.setByte(recordAddress(FiveToneSelection), uint8_t(code));
        break;
    default: break;
    }

    // The squelch text is mapped back to its kind; if no kind's text matches, the stored squelch
    // is left unchanged.
    const QString squelch = combo_[ListSquelch]->currentText();
    for (int value = 0; value < SquelchKindCount; ++value) {
        if (squelch == SquelchModeText(SquelchKind(value))) {
            SetChannelSquelchMode(image, row, SquelchKind(value));
            break;
        }
    }

    const int dtmf = qMax(0, combo_[ListDtmfPttId]->currentIndex());
    const int fiveTone = qMax(0, combo_[ListFiveTonePttId]->currentIndex());
    SetRecordBits(image, row, DtmfPttId, dtmf);
    SetRecordBits(image, row, FiveTonePttId, fiveTone);
    image.setByte(recordAddress(Scrambler), uint8_t(qMax(0, combo_[ListScrambler]->currentIndex())));
    image.setByte(recordAddress(BusyLockOut), uint8_t(qMax(0, combo_[ListBusyLockOut]->currentIndex())));

    SetRecordBits(image, row, TxOff, check_[BoxTxOff]->isChecked());
    SetRecordBits(image, row, Compander, check_[BoxCompander]->isChecked());
    SetScanSkipped(image, row, check_[BoxScanSkip]->isChecked());
    SetRecordBits(image, row, Reverse, check_[BoxReverse]->isChecked());
    SetRecordBits(image, row, TalkAround, check_[BoxTalkAround]->isChecked());

    // Runs last, after the direct byte writes above.
    channels_.SaveData();
}

// Selecting in code doesn't fire activated, so the pick's rule is run here by hand.
void frmEdit::SetListIndex(int list, int index)
{
    combo_[list]->setCurrentIndex(index);
    Combo1_Click(list);
}

// A text with no exact, case-sensitive entry selects -1 and still runs the rule.
void frmEdit::SetListText(int list, const QString &text)
{
    SetListIndex(list, combo_[list]->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Sets the tone without running any rule. A text with no entry is kept as edit text, so a typed
// tone survives.
void frmEdit::SetToneText(int list, const QString &text)
{
    QComboBox *combo = combo_[list];
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
    if (index < 0)
        combo->setEditText(text);
}

void frmEdit::SyncToneIndex(int list)
{
    // An editable list picks the entry of its text by itself when it loses the focus, and reports
    // that as a pick. Typing is no pick: the entry is selected here first, silently.
    QComboBox *combo = combo_[list];
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;
    // An exact match is tried first, then a match ignoring case.
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0 || index == combo->currentIndex())
        return;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

// A disabled list gets the Button colour of the application palette as its base, and an enabled
// one gets Base back.
void frmEdit::SetListEnabled(int list, bool enabled)
{
    QComboBox *combo = combo_[list];
    combo->setEnabled(enabled);
    const QPalette system = QApplication::palette(combo);
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, system.color(enabled ? QPalette::Base : QPalette::Button));
    combo->setPalette(p);
}

// Offers Carrier plus the kinds the current tone and signalling allow. A receive tone other than
// none with signalling Off gives Carrier and Tone, with Tone preferred. Both set adds Signal,
// ToneAndSignal and ToneOrSignal, with ToneAndSignal preferred.
void frmEdit::RefillSquelchModeList(bool selectDefault)
{
    const bool toneSet = combo_[ListRxTone]->currentText() != program_.text(TextNone);
    const bool signalOn = combo_[ListSignal]->currentIndex() != 0;
    QList<SquelchKind> values{SquelchKind::Carrier};
    SquelchKind preferred = SquelchKind::Carrier;
    if (toneSet && signalOn) {
        values << SquelchKind::Tone << SquelchKind::Signal << SquelchKind::ToneAndSignal
               << SquelchKind::ToneOrSignal;
        preferred = SquelchKind::ToneAndSignal;
    } else if (toneSet) {
        values << SquelchKind::Tone;
        preferred = SquelchKind::Tone;
    } else if (signalOn) {
        values << SquelchKind::Signal;
        preferred = SquelchKind::Signal;
    }
    QComboBox *combo = combo_[ListSquelch];
    {
        const QSignalBlocker block(combo);
        combo->clear();
        for (SquelchKind kind : values)
            combo->addItem(SquelchModeText(kind), int(kind));
        combo->setCurrentIndex(-1);
    }
    if (selectDefault)
        SetListIndex(ListSquelch, combo->findData(int(preferred)));
}

// Rebuilds the code list for the signalling type named by the list's text. Off hides the list, and
// a text naming no type leaves it untouched.
void frmEdit::RefillSignallingCodeList()
{
    QComboBox *combo = combo_[ListSignalCode];
    const MemoryImage &image = program_.image.RadioImage;
    const std::optional<SignallingType> signal = SignallingTypeOf(
        combo_[ListSignal]->currentText(), [this](int n) { return program_.text(n); });
    if (signal == SignallingType::Off) {
        combo->hide();
        return;
    }
    QStringList entries;
    int selected = 0;
    if (signal == SignallingType::Dtmf) {
        for (int k = 1; k <= ImageMap::DTMFMemoryCount; ++k)
            entries << QStringLiteral("M%1").arg(k);
        // Entries M1 to Mn; the record's bits hold the position, so M1 is stored as 0.
        selected = GetRecordBits(image, program_.CurrentGridRow, ChannelField::DtmfMemory);
    } else if (signal == SignallingType::TwoTone || signal == SignallingType::FiveTone) {
        const bool two = signal == SignallingType::TwoTone;
        entries = two ? EntriesInUse(image, ImageMap::TwoToneEmptyMap, ImageMap::TwoToneEntryCount)
                      : EntriesInUse(image, ImageMap::FiveToneEmptyMap, ImageMap::FiveToneEntryCount);
        // The record holds the position in this list, not the entry's number.
        const int position = image.byte(recordAddress(two ? ChannelField::TwoToneSelection
                                                          : ChannelField::FiveToneSelection));
        // With 3 entries in use and a stored position of 5, the first entry is selected.
        selected = position < entries.size() ? position : 0;
    } else {
        return;  // a blanked signalling leaves the list as it is
    }
    {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(entries);
    }
    combo->show();
    SetListIndex(ListSignalCode, selected);
}

// Empties and disables everything but the receive frequency, then blanks the grid row in the model
// if the row has a record.
void frmEdit::InitNullChannel()
{
    txtTxFreq_->clear();
    txtTxFreq_->setEnabled(false);
    for (int list = ListStep; list <= ListBusyLockOut; ++list) {
        if (list == ListRxTone || list == ListTxTone)
            SetToneText(list, QString());
        else
            SetListIndex(list, -1);
        SetListEnabled(list, false);
    }
    for (QCheckBox *box : check_) {
        box->setEnabled(false);
        box->setChecked(false);
    }
    txtAlias_->clear();
    txtAlias_->setEnabled(false);

    const int row = program_.CurrentGridRow;
    if (ChannelRecordAddress(row) < 0)
        return;
    channels_.BlankRow(row);
}

// A blank text empties the channel. A rejected text puts back before. Only a receive frequency
// given to a previously blank box fills the other fields with the defaults from NewChannelRow and
// enables them.
void frmEdit::ApplyRxFrequency(const QString &text, const QString &before)
{
    if (IsBlank(text)) {
        txtRXFreq_->clear();
        InitNullChannel();
        return;
    }
    // Only a receive frequency given to a blank box makes a new channel; a channel whose decode
    // tone shows blank keeps every field.
    const bool existing = !IsBlank(before);
    const ChannelModel::FreqEdit rx = channels_.EditRx(text, txtTxFreq_->text(), existing);
    TellChannelNotices(program_, rx.notices);
    if (!rx.taken) {
        txtRXFreq_->setText(before);  // the box gets back the text it had
        return;
    }
    txtRXFreq_->setText(rx.text);
    if (existing)
        return;  // an existing channel keeps every other field

    const ChannelModel::NewChannel fresh = channels_.NewChannelRow(txtRXFreq_->text());
    TellChannelNotices(program_, fresh.notices);
    txtTxFreq_->setText(fresh.row[ChannelModel::ColTxFreq]);
    for (int list = ListStep; list <= ListBusyLockOut; ++list)
        SetListEnabled(list, true);
    txtTxFreq_->setEnabled(true);
    txtAlias_->setEnabled(true);

    SetListText(ListStep, fresh.row[ChannelModel::ColStep]);
    SetListText(ListSpacing, fresh.row[ChannelModel::ColSpacing]);
    SetListText(ListPower, fresh.row[ChannelModel::ColPower]);
    SetToneText(ListRxTone, fresh.row[ChannelModel::ColRxTone]);
    SetToneText(ListTxTone, fresh.row[ChannelModel::ColTxTone]);
    SetListText(ListSignal, fresh.row[ChannelModel::ColSignal]);
    // The squelch is reset to Carrier even if the default tone or signalling would prefer another
    // kind.
    SetListText(ListSquelch, SquelchModeText(SquelchKind::Carrier));
    SetListIndex(ListDtmfPttId, 0);
    SetListIndex(ListFiveTonePttId, 0);
    SetListIndex(ListScrambler, 0);
    SetListIndex(ListBusyLockOut, 0);
    for (QCheckBox *box : check_) {
        box->setChecked(false);
        box->setEnabled(true);
    }
}

// A blank transmit frequency also blanks the transmit tone. An accepted one with no transmit tone
// gets the none text, so the tone cell no longer shows blank.
void frmEdit::ApplyTxFrequency(const QString &text)
{
    if (IsBlank(text)) {
        txtTxFreq_->clear();
        SetToneText(ListTxTone, QString());
        return;
    }
    const ChannelModel::FreqEdit tx = channels_.EditTx(txtRXFreq_->text(), text);
    TellChannelNotices(program_, tx.notices);
    if (!tx.taken) {
        txtTxFreq_->setText(TxOldText);  // what the box held when it got the focus
        return;
    }
    txtTxFreq_->setText(tx.text);
    if (combo_[ListTxTone]->currentText().isEmpty())
        SetToneText(ListTxTone, program_.text(TextNone));
}

void frmEdit::MoveOn()
{
    // Moves on in the tab order set by BuildControls.
    focusNextPrevChild(true);
}

// ---- Focus and keys -------------------------------------------------------------------------

int frmEdit::ListOf(const QObject *watched) const
{
    for (int i = 0; i < ListCount; ++i) {
        if (watched == combo_[i])
            return i;
    }
    return -1;
}

bool frmEdit::eventFilter(QObject *watched, QEvent *event)
{
    // After done() the filter handles nothing, so focus changes while closing run no rules.
    if (unloaded_)
        return QDialog::eventFilter(watched, event);
    const int list = ListOf(watched);
    auto *control = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (HandleKey(control, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        // Coming back from a list's popup or from another window is no new entry.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && focused_ != control)
            GotFocus(control);
        break;
    case QEvent::FocusOut:
        // The tone lists select their entry silently before the focus leaves; see SyncToneIndex.
        if (list == ListRxTone || list == ListTxTone)
            SyncToneIndex(list);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// EditOldText is shared by the receive box, the name box and the lists, and is overwritten at each
// entry. TxOldText is kept apart because ApplyTxFrequency restores it.
void frmEdit::GotFocus(QWidget *control)
{
    focused_ = control;
    if (control == txtRXFreq_ || control == txtAlias_)
        EditOldText = static_cast<QLineEdit *>(control)->text();
    if (control == txtTxFreq_)
        TxOldText = txtTxFreq_->text();
    if (control == txtRXFreq_ || control == txtTxFreq_ || control == txtAlias_)
        static_cast<QLineEdit *>(control)->selectAll();
    const int list = ListOf(control);
    if (list >= 0)
        EditOldText = combo_[list]->currentText();
}

// focused_ is cleared before the rule runs, so a focus change caused by the rule can't run it a
// second time.
void frmEdit::LeaveField(QWidget *control)
{
    focused_ = nullptr;
    if (control == txtRXFreq_) {
        txtRXFreq_LostFocus();
    } else if (control == txtTxFreq_) {
        txtTxFreq_LostFocus();
    } else if (control == txtAlias_) {
        txtAlias_Validate();
    } else if (const int list = ListOf(control); list >= 0) {
        Combo1_Validate(list);
    }
}

// Replayed keys and keys with no ASCII value pass through untouched, which keeps the filter from
// handling its own replays. A changed key, or a request to open the list, eats the event: a
// nonzero new key is replayed into the list's line edit or the control, and key 0 is simply
// dropped.
bool frmEdit::HandleKey(QWidget *control, QKeyEvent *event)
{
    const int k = Keys::KeyAscii(event);
    if (Keys::IsReplayedKey(event) || k == 0)
        return false;
    int key = k;
    bool drop = false;
    const int list = ListOf(control);
    if (control == txtRXFreq_) {
        txtRXFreq_KeyPress(key);
    } else if (control == txtTxFreq_) {
        txtTxFreq_KeyPress(key);
    } else if (control == txtAlias_) {
        txtAlias_KeyPress(key);
    } else if (list >= 0) {
        Combo1_KeyPress(list, key, drop);
    } else {
        const auto box = std::find(check_.begin(), check_.end(), control);
        if (box == check_.end())
            return false;
        Check1_KeyPress(int(box - check_.begin()), key);
    }
    if (key == k && !drop)
        return false;
    if (key != 0)
        Keys::ReplayKey(list >= 0 && combo_[list]->lineEdit() ? combo_[list]->lineEdit() : control,
                        key);
    if (drop)
        DropDown(list);
    return true;
}

// A key typed into a list's open popup, once the popup has done its part: as typed into the closed
// list.
bool frmEdit::HandlePopupKey(int list, QKeyEvent *event)
{
    if (unloaded_)
        return true;
    QComboBox *combo = combo_[list];
    if (!HandleKey(combo, event) && combo->lineEdit())
        Keys::ReplayKey(combo->lineEdit(), Keys::KeyAscii(event));
    return true;
}

void frmEdit::DropDown(int list)
{
    ListPopup::Of(combo_[list])->open();
}

// ---- Handlers -------------------------------------------------------------------------------

void frmEdit::txtRXFreq_KeyPress(int &KeyAscii)
{
    // Enter moves on only when the box has text, so an empty receive frequency keeps the focus.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        if (!txtRXFreq_->text().isEmpty())
            MoveOn();
        return;
    }
    if (KeyAscii == 8)
        return;
    FrequencyBoxKey(txtRXFreq_, KeyAscii);
}

void frmEdit::txtTxFreq_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        MoveOn();
        return;
    }
    if (KeyAscii == 8)
        return;
    FrequencyBoxKey(txtTxFreq_, KeyAscii);
}

void frmEdit::FrequencyBoxKey(const QLineEdit *box, int &KeyAscii) const
{
    // Digits and decimal marks while there is room or a selection to replace; "." and "," both
    // type the locale's mark, and a second one is the normaliser's to read.
    if (box->text().size() >= FrequencyMaxLength && !box->hasSelectedText()) {
        KeyAscii = 0;
        return;
    }
    KeyAscii = FrequencyKey(KeyAscii, DecimalMark(program_.locale));
}

// Enter moves on and Esc restores the text the box had on entry, without the name rule. Printable
// ASCII is allowed up to NameMaxLength, or over a selection; any other key is dropped.
void frmEdit::txtAlias_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        MoveOn();
        return;
    }
    if (KeyAscii == 27) {
        KeyAscii = 0;
        TextRule::SetTextAsIs(txtAlias_, EditOldText);
        return;
    }
    if (KeyAscii == 8)
        return;
    if (KeyAscii >= 32 && KeyAscii <= 126) {
        if (txtAlias_->text().size() >= NameMaxLength && !txtAlias_->hasSelectedText())
            KeyAscii = 0;
        return;
    }
    KeyAscii = 0;
}

void frmEdit::txtRXFreq_LostFocus()
{
    // The rule runs only when the text differs from the text on entry, so leaving an unchanged box
    // keeps the channel as it is.
    if (txtRXFreq_->text() != EditOldText)
        ApplyRxFrequency(txtRXFreq_->text(), EditOldText);
}

void frmEdit::txtTxFreq_LostFocus()
{
    // Runs on every leave, even with no change, so a blank box always blanks the transmit tone.
    ApplyTxFrequency(txtTxFreq_->text());
}

void frmEdit::txtAlias_Validate()
{
    const int row = program_.CurrentGridRow;
    // The name is written straight into the model when the box is left, so it stays there even
    // after Cancel.
    if (ChannelRecordAddress(row) >= 0)
        channels_.setCellText(row, ChannelModel::ColName, txtAlias_->text());
}

void frmEdit::Combo1_KeyPress(int Index, int &KeyAscii, bool &dropDown)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        MoveOn();
        return;
    }
    // Esc puts back the text of the tone list from its entry; other keys go through ToneKeyFilter.
    if (Index == ListRxTone || Index == ListTxTone) {
        QComboBox *combo = combo_[Index];
        if (KeyAscii == 27) {
            KeyAscii = 0;
            combo->setEditText(EditOldText);
            return;
        }
        const QLineEdit *edit = combo->lineEdit();
        const ToneKey rule = ToneKeyFilter(edit->text(), int(edit->selectedText().size()), KeyAscii,
                                           DecimalMark(program_.locale));
        KeyAscii = rule.key;
        dropDown = rule.dropDown;
        return;
    }
    // Typing never picks an entry; the arrow keys and the mouse do.
    if (KeyAscii != 8)
        KeyAscii = 0;
}

void frmEdit::Combo1_Validate(int Index)
{
    if (Index != ListRxTone && Index != ListTxTone)
        return;
    // Into the box only: no grid cell, no record byte, no list refilled.
    SetToneText(Index, channels_.NormalizeTone(combo_[Index]->currentText(), EditOldText));
}

// A change of receive tone or signalling rebuilds the squelch list, choosing its preferred kind,
// and the code list. The two PTT ID lists exclude each other: a nonzero choice in one sets the
// other to entry 0.
void frmEdit::Combo1_Click(int Index)
{
    switch (Index) {
    case ListRxTone:
    case ListSignal:
        RefillSquelchModeList(true);
        RefillSignallingCodeList();
        break;
    case ListDtmfPttId:
        if (combo_[ListDtmfPttId]->currentIndex() > 0)
            SetListIndex(ListFiveTonePttId, 0);
        break;
    case ListFiveTonePttId:
        if (combo_[ListFiveTonePttId]->currentIndex() > 0)
            SetListIndex(ListDtmfPttId, 0);
        break;
    default:
        break;
    }
}

void frmEdit::Check1_Click(int Index)
{
    // Unchecking the other box fires its toggled signal again, but an unchecked box changes
    // nothing, so it stops there.
    if (Index == BoxReverse && check_[BoxReverse]->isChecked())
        check_[BoxTalkAround]->setChecked(false);
    else if (Index == BoxTalkAround && check_[BoxTalkAround]->isChecked())
        check_[BoxReverse]->setChecked(false);
}

void frmEdit::Check1_KeyPress(int Index, int &KeyAscii)
{
    // Enter on any check box moves on; the box's own keys, such as Space, pass through.
    Q_UNUSED(Index);
    if (KeyAscii == 13) {
        KeyAscii = 0;
        MoveOn();
    }
}

void frmEdit::CmdOK_Click()
{
    // OK acts on the fields as they stand once the box that had the focus has been left.
    if (focused_)
        LeaveField(focused_);
    SaveEdData();
    accept();
}

void frmEdit::CmdCannel_Click()
{
    // Applies nothing more, although rules already run on leaving fields may have changed the
    // model.
    reject();
}

void frmEdit::done(int result)
{
    // Unloading does nothing more: a box still holding the focus is not applied.
    unloaded_ = true;
    QDialog::done(result);
}
