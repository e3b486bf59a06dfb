/*
 * The five-tone settings dialog. It shows the radio image's five-tone settings, one
 * information-code group, the BOT and EOT codes and the call-list grid, and writes them back. Most
 * fields reach the image only on OK through SaveData. The group's ID, name and function option are
 * written as soon as they are left or changed. currentInfoGroup_ names the group record that the
 * group controls edit. When any list gets the focus, the shown group is stored; picking another
 * group reloads the fields from its record. OK checks the own ID, saves and commits the image;
 * Cancel and the unload step revert it.
 */
#include "frm5Tone.h"

#include "EditGrid.h"
#include "FiveToneBoxes.h"
#include "FiveToneRecords.h"
#include "FiveToneStandard.h"
#include "frmSpecial.h"
#include "frmSpecial1.h"
#include "ImageMap.h"
#include "InfoCodeGroup.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "Prompter.h"
#include "SharedTexts.h"
#include "SignallingState.h"
#include "ToneTableFont.h"

#include <algorithm>
#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "TextRule.h"
#include "Twips.h"

using DialogKit::ListField;

namespace {

constexpr int TextInfoCodeFunction = 1783;
constexpr int TextSend = 12014;
constexpr int TextInformation = 12015;

// Label1(0) to Label1(18).
constexpr int LabelTexts[19] = {1587, 1588, 1666, 1589, 1854, 1664, 1590, 1593, 1594, 1591,
                                1592, 1595, 1596, 1666, 1597, 1598, 1599, 1584, 1584};

// These are indices into combo_. Entries 0 to 9 are the settings column from top to bottom; lists
// 3, 4, 5, 7 and 9 are reached only through SettingLists.
enum List {
    DecodeStandardList = 0,
    DecodeResponseList = 1,
    DecodeToneLengthList = 2,
    PttIdPauseList = 6,
    StopCodeList = 8,
    LastSettingList = 9,
    GroupList = 10,
    FunctionOptionList = 11,
    GroupResponseList = 12,
    DecodeTimeList = 13,
    BotStandardList = 14,
    BotLengthList = 15,
    EotStandardList = 16,
    EotLengthList = 17,
    ListCount = 18,
};

// These values are both the function-option list positions and the bytes stored for them. A stored
// byte of FunctionOptionCount or above is shown as SquelchOff.
enum FunctionOption {
    SquelchOff = 0, CallAll, EmergencyAlarm, RemotelyKill, RemotelyStun, RemotelyWakeUp, GroupCall,
    FunctionOptionCount,
};

// The settings lists 0 to 9 that map their byte linearly; 6 and 8 have their own maps.
struct ListBinding {
    int combo;
    ListField field;
};
// Refresh5ToneData and SaveData look up each settings list here by its combo index. Lists 6 and 8
// are missing on purpose and use PauseOffset and StopCodes instead.
constexpr ListBinding SettingLists[] = {
    {0, {ImageMap::FiveToneDecodeStandard}},
    {1, {ImageMap::FiveToneDecodeResponse}},
    {2, {ImageMap::FiveToneDecodeToneLength, 0, 8, FiveTone::MinToneLengthCode}},
    {3, {ImageMap::FiveTonePretime, 0, 8, 1}},
    {4, {ImageMap::FiveToneAutoResetTime}},
    {5, {ImageMap::FiveToneTimeLapse, 0, 8, 1}},
    {7, {ImageMap::FiveToneFirstDelay, 0, 8, 1}},
    {9, {ImageMap::FiveToneStopTime}},
};
constexpr ListField DecodeTimeField{ImageMap::FiveToneDecodeTime};

struct CodeBinding {
    int record;
    int standardList;
    int lengthList;
};
// BOT comes first and EOT second, in the same order as the codeBox arrays (text5_, text6_) in
// Refresh5ToneData and SaveData.
constexpr CodeBinding CodeBindings[2] = {
    {ImageMap::FiveToneBotRecord, BotStandardList, BotLengthList},
    {ImageMap::FiveToneEotRecord, EotStandardList, EotLengthList},
};
ListField StandardField(int record)
{
    return {record + FiveTonePttIdField::Standard};
}
ListField LengthField(int record)
{
    return {record + FiveTonePttIdField::ToneLength, 0, 8, FiveTone::MinToneLengthCode};
}

// Stop codes: "Off", "B", "C", "D", "F".
constexpr int StopCodes[5] = {0, 11, 12, 13, 15};
// PTT ID pause: entry 0 "Off" is 0, entry k the seconds k + 4.
constexpr int PauseOffset = 4;
constexpr int MaxPause = 75;

// For example, Steps(10, 3, 10) gives "10", "20", "30".
QStringList Steps(int first, int count, int step)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString::number(first + step * i);
    return texts;
}

}  // namespace

frm5Tone::frm5Tone(Program &program, MainWindowOps &ops, SignallingState &state, QWidget *parent)
    : CallListDialog(parent), program_(program), ops_(ops), state_(state)
{
    BuildControls();

    // Form_Load
    LayoutGrid();
    program_.CurrentGridRow = 1;
    program_.CurrentGridCol = 1;
    // While this is false, Combo1_GotFocus stores no group. This keeps a focus change during
    // loading from writing half-filled fields; Refresh5ToneData sets it to true at its end.
    dataLoaded_ = false;
    Refresh5Tone();
}

frm5Tone::~frm5Tone()
{
    // Before the base classes hide the window, which takes the focus from an open editor.
    grid_->setOwnerGoingAway();
}

void frm5Tone::Show(Program &program, MainWindowOps &ops, SignallingState &state)
{
    // The dialog lives on the stack; RunModal returns only after it closes.
    frm5Tone dialog(program, ops, state, ops.MainWidget());
    RunModal(dialog);
}

void frm5Tone::BuildControls()
{
    for (int i = 0; i < int(label_.size()); ++i)
        label_[i] = new QLabel;
    for (int k = 0; k < ListCount; ++k) {
        combo_[k] = new QComboBox;
        combo_[k]->setEditable(false);
        // The filter passes each list's FocusIn to eventFilter, which stores the shown group
        // before the list can change anything.
        combo_[k]->installEventFilter(this);
        DialogKit::EnterMovesFocus(combo_[k]);
    }
    combo_[StopCodeList]->setMaxVisibleItems(5);

    txtId_ = new QLineEdit;
    text4_ = new QLineEdit;
    text3_ = new QLineEdit;
    text5_ = new QLineEdit;
    text6_ = new QLineEdit;
    // Only digits, up to FiveToneOwnIdSize of them. OwnIdAccepted later requires exactly that
    // many.
    DialogKit::SetKeyFilter(txtId_, DialogKit::IsDigit, ImageMap::FiveToneOwnIdSize);
    FiveTone::SetUpperCaseFilter(text4_, FiveTone::ToneDigits, InfoCodeGroupField::IdSize);
    DialogKit::SetKeyFilter(text3_, DialogKit::IsPrintableAscii, InfoCodeGroupField::NameSize);
    FiveTone::SetUpperCaseFilter(text5_, FiveTone::ToneDigits, 2 * FiveTonePttIdField::CodeBytes);
    FiveTone::SetUpperCaseFilter(text6_, FiveTone::ToneDigits, 2 * FiveTonePttIdField::CodeBytes);
    const std::pair<QLineEdit *, std::function<void()>> validated[] = {
        {txtId_, [this] { TxtID_Validate(QApplication::focusWidget()); }},
        {text3_, [this] { Text3_Validate(); }},
        {text4_, [this] { Text4_Validate(); }},
        {text5_, [this] { Text5_Validate(); }},
        {text6_, [this] { Text6_Validate(); }}};
    for (const auto &[box, validate] : validated) {
        box->setAlignment(Qt::AlignCenter);
        // Nothing written from the unload on: the focus leaving a box as the window closes is
        // no edit.
        DialogKit::ValidateOnLeave(box, this, [this, validate = validate] {
            // Without this guard, the boxes losing the focus during unload would write into the
            // image after RevertImage.
            if (!unloading_)
                validate();
        });
        DialogKit::EnterMovesFocus(box);
        DialogKit::SelectAllOnFocus(box);
    }

    check1_ = new QCheckBox;
    DialogKit::EnterDoesNothing(check1_);
    frame2_ = new QGroupBox;
    frame3_ = new QGroupBox;
    frame4_ = new QGroupBox;
    command1_ = new QPushButton;
    command2_ = new QPushButton;
    command3_ = new QPushButton;
    ok_ = new QPushButton;
    cancel_ = new QPushButton;

    text7_ = new QTextEdit;
    // The tone table is display only: it never takes the focus, and its fixed size from twips at
    // the screen's DPI leaves no scrolling.
    text7_->setReadOnly(true);
    text7_->setFocusPolicy(Qt::NoFocus);
    text7_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text7_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table lines its columns up with blanks: every character advances alike.
    text7_->setFont(FiveTone::ToneTableFont(10.5));
    text7_->setFixedSize(TwipsToPixels(2175, logicalDpiX()), TwipsToPixels(8655, logicalDpiY()));

    BuildGrid();

    // The settings column.
    auto *settings = new QGridLayout;
    settings->addWidget(label_[0], 0, 0);
    settings->addWidget(txtId_, 0, 1);
    // Row k + 1 holds label_[k + 1] beside combo_[k]; row 0 holds label_[0] beside the own ID.
    for (int k = 0; k <= LastSettingList; ++k) {
        settings->addWidget(label_[k + 1], k + 1, 0);
        settings->addWidget(combo_[k], k + 1, 1);
    }

    // Frame1: the group selector over the group's fields.
    auto *groupFields = new QGridLayout(frame2_);
    groupFields->addWidget(label_[12], 0, 0);
    groupFields->addWidget(combo_[FunctionOptionList], 0, 1);
    groupFields->addWidget(label_[13], 1, 0);
    groupFields->addWidget(combo_[GroupResponseList], 1, 1);
    groupFields->addWidget(label_[14], 2, 0);
    groupFields->addWidget(text4_, 2, 1);
    groupFields->addWidget(label_[15], 3, 0);
    groupFields->addWidget(text3_, 3, 1);
    auto *frame1 = new QGroupBox;
    auto *frame1Layout = new QGridLayout(frame1);
    frame1Layout->addWidget(label_[11], 0, 0);
    frame1Layout->addWidget(combo_[GroupList], 0, 1);
    frame1Layout->addWidget(frame2_, 1, 0, 1, 2);
    auto *groupColumn = new QGridLayout;
    groupColumn->addWidget(frame1, 0, 0, 1, 2);
    groupColumn->addWidget(label_[16], 1, 0);
    groupColumn->addWidget(combo_[DecodeTimeList], 1, 1);
    groupColumn->addWidget(check1_, 2, 0, 1, 2);
    groupColumn->setRowStretch(3, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(settings);
    top->addLayout(groupColumn);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(command1_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();

    const auto codeFrame = [](QGroupBox *frame, QLabel *label, QLineEdit *box, QComboBox *standard,
                              QComboBox *length, QPushButton *special) {
        auto *layout = new QGridLayout(frame);
        layout->addWidget(label, 0, 0);
        layout->addWidget(box, 0, 1, 1, 2);
        layout->addWidget(standard, 1, 0);
        layout->addWidget(length, 1, 1);
        layout->addWidget(special, 1, 2);
    };
    codeFrame(frame3_, label_[17], text5_, combo_[BotStandardList], combo_[BotLengthList], command2_);
    codeFrame(frame4_, label_[18], text6_, combo_[EotStandardList], combo_[EotLengthList], command3_);
    auto *codes = new QHBoxLayout;
    codes->addWidget(frame3_);
    codes->addWidget(frame4_);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(grid_);
    left->addLayout(buttons);
    left->addLayout(codes);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(text7_, 0, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: down the settings, through the group, the grid, the buttons and the two codes.
    QList<QWidget *> order{txtId_};
    for (int k = 0; k <= LastSettingList; ++k)
        order << combo_[k];
    order << combo_[GroupList] << combo_[FunctionOptionList] << combo_[GroupResponseList] << text4_
          << text3_ << combo_[DecodeTimeList] << check1_ << grid_ << command1_ << ok_ << cancel_
          << text5_ << combo_[BotStandardList] << combo_[BotLengthList] << command2_ << text6_
          << combo_[EotStandardList] << combo_[EotLengthList] << command3_;
    // Each control hands the Tab key to the next one in the list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Every list calls Combo1_Click with its own index; only the standard, group and
    // function-option lists act on it.
    for (int k = 0; k < ListCount; ++k)
        connect(combo_[k], &QComboBox::currentIndexChanged, this, [this, k] { Combo1_Click(k); });
    // Picking the standard a list already shows is a choice as well: its tone table comes back.
    for (int k : {int(DecodeStandardList), int(BotStandardList), int(EotStandardList)})
        connect(combo_[k], &QComboBox::activated, this, [this, k] { Combo1_Click(k); });
    connect(command1_, &QPushButton::clicked, this, &frm5Tone::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &frm5Tone::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &frm5Tone::Command3_Click);
    connect(ok_, &QPushButton::clicked, this, &frm5Tone::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &frm5Tone::CmdCannel_Click);
}

FiveTone::MessageTexts frm5Tone::messageTexts() const
{
    return {program_.text(TextSend), program_.text(TextInformation)};
}

void frm5Tone::Refresh5Tone()
{
    // Each full refresh starts from the first standard's tone table and from group 0.
    shownStandard_ = 0;
    currentInfoGroup_ = 0;
    Refresh5ToneFace();
    Refresh5ToneData();
}

void frm5Tone::Refresh5ToneFace()
{
    const auto text = [this](int n) { return program_.text(n); };
    setWindowTitle(QStringLiteral("5 Tone"));
    for (int i = 0; i < int(label_.size()); ++i)
        label_[i]->setText(text(LabelTexts[i]));
    check1_->setText(text(TextSideTone));
    for (QPushButton *special : {command1_, command2_, command3_})
        special->setText(text(TextSpecialCall));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));
    frame2_->setTitle(text(TextInfoCodeFunction));
    frame3_->setTitle(text(TextBot));
    frame4_->setTitle(text(TextEot));

    using DialogKit::FillList;
    const QStringList responses{text(TextNone), text(TextBeepTone), text(TextBeepToneRespond)};
    // All three standard lists share one set of names, so shownStandard_ can be taken from any of
    // them.
    for (int k : {int(DecodeStandardList), int(BotStandardList), int(EotStandardList)})
        FillList(combo_[k], FiveTone::StandardNames());
    FillList(combo_[DecodeResponseList], responses);
    for (int k : {int(DecodeToneLengthList), int(BotLengthList), int(EotLengthList)})
        FillList(combo_[k], FiveTone::ToneLengthTexts());
    // Lists 3, 5 and 7 show 10 to 2550 in steps of 10, list 4 shows 0.0 to 25.0, and list 9 shows
    // 0 to 2550.
    for (int k : {3, 5, 7})
        FillList(combo_[k], Steps(10, 255, 10));
    QStringList resetTimes;
    for (int i = 0; i <= 250; ++i)
        resetTimes << QString::number(i / 10.0, 'f', 1);
    FillList(combo_[4], resetTimes);
    FillList(combo_[PttIdPauseList], QStringList{text(TextOff)} + Steps(5, 71, 1));
    FillList(combo_[StopCodeList], {text(TextOff), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("F")});
    FillList(combo_[9], Steps(0, 256, 10));
    FillList(combo_[DecodeTimeList], Steps(0, 201, 10));
    // The entry index is the zero-based group number; the text shows it plus one.
    FillList(combo_[GroupList], Steps(1, ImageMap::InfoCodeGroupCount, 1));
    // The order must follow the FunctionOption enum, because the list index is stored as the
    // option byte.
    FillList(combo_[FunctionOptionList],
             {text(12002), text(12001), text(12003), text(12004), text(12005), text(1786), text(1787)});
    // This starts with all three responses; FunctionOptionRule later refills it with two or three,
    // depending on the option.
    FillList(combo_[GroupResponseList], responses);
}

// The signal is blocked and the reaction is called directly. This makes Combo1_Click run exactly
// once, even when the index does not change (then Qt would emit nothing). An index of -1 clears
// the selection, and Combo1_Click then returns early.
void frm5Tone::Select(int k, int index)
{
    {
        const QSignalBlocker quiet(combo_[k]);
        combo_[k]->setCurrentIndex(index);
    }
    Combo1_Click(k);
}

void frm5Tone::Refresh5ToneData()
{
    const MemoryImage &image = program_.image.RadioImage;
    // Every box shows its field as read (its length limit applies) and is saved as it shows.
    TextRule::SetTextAsIs(txtId_, FiveTone::ReadOwnId(image));

    // ListField turns the byte it reads from the image into a position in a list of combo_[k]'s
    // length.
    const auto position = [&](int k, const ListField &field) {
        return field.PositionOf(field.Stored(image), combo_[k]->count());
    };
    for (int k = 0; k <= LastSettingList; ++k) {
        if (k == PttIdPauseList) {
            const int v = image.byte(ImageMap::FiveTonePttIdPause);
            // For example, a stored 30 selects entry 26 ("30"). A stored 3 or 80 leaves no entry
            // selected, and SaveData then stores 0.
            Select(k, v == 0 ? 0 : (v > PauseOffset && v <= MaxPause ? v - PauseOffset : -1));
        } else if (k == StopCodeList) {
            const int v = image.byte(ImageMap::FiveToneStopCode);
            const int *at = std::find(std::begin(StopCodes), std::end(StopCodes), v);
            // A byte not in StopCodes shows "Off", so saving writes 0 in its place.
            Select(k, at == std::end(StopCodes) ? 0 : int(at - std::begin(StopCodes)));
        } else {
            for (const ListBinding &list : SettingLists) {
                if (list.combo == k)
                    Select(k, position(k, list.field));
            }
        }
    }

    // Selecting the group runs Combo1_Click, which sets currentInfoGroup_ and loads that group's
    // fields.
    Select(GroupList, currentInfoGroup_);
    RefreshInfoData();

    Select(DecodeTimeList, position(DecodeTimeList, DecodeTimeField));
    check1_->setChecked(image.byte(ImageMap::FiveToneSideTone) != 0);

    QLineEdit *codeBox[2] = {text5_, text6_};
    for (int c = 0; c < 2; ++c) {
        const CodeBinding &code = CodeBindings[c];
        Select(code.standardList, position(code.standardList, StandardField(code.record)));
        Select(code.lengthList, position(code.lengthList, LengthField(code.record)));
        // The code text is set exactly as read, without passing through Text5_Validate or
        // Text6_Validate.
        TextRule::SetTextAsIs(codeBox[c], FiveTone::ReadPttIdCode(image, code.record));
    }

    const QString ownId = txtId_->text();
    const FiveTone::MessageTexts texts = messageTexts();
    // Grid row 1 holds entry 0. Each row's cells start from the grid's current texts and are
    // written back as ReadCallEntry leaves them, given the own ID just shown.
    for (int entry = 0; entry < ImageMap::FiveToneEntryCount; ++entry) {
        const int row = entry + 1;
        FiveTone::FiveToneCallRow cells{cellText(row, ColKind), cellText(row, ColCode),
                                        cellText(row, ColStandard), cellText(row, ColLength),
                                        cellText(row, ColName)};
        FiveTone::ReadCallEntry(image, entry, ownId, texts, cells);
        setCellText(row, ColKind, cells.kind);
        setCellText(row, ColCode, cells.code);
        setCellText(row, ColStandard, cells.standard);
        setCellText(row, ColLength, cells.length);
        setCellText(row, ColName, cells.name);
    }
    // The ID the codes were composed with, however the box later receives the focus.
    oldOwnId_ = ownId;
    // From here on, a list gaining the focus stores the shown group.
    dataLoaded_ = true;
}

void frm5Tone::SaveData()
{
    MemoryImage &image = program_.image.RadioImage;
    FiveTone::WriteOwnId(image, txtId_->text());

    for (int k = 0; k <= LastSettingList; ++k) {
        const int index = combo_[k]->currentIndex();
        if (k == PttIdPauseList) {
            // A list left without a selection stores "Off".
            image.setByte(ImageMap::FiveTonePttIdPause, uint8_t(index <= 0 ? 0 : index + PauseOffset));
        } else if (k == StopCodeList) {
            // No selection (-1) counts as entry 0, which stores 0 for "Off".
            image.setByte(ImageMap::FiveToneStopCode, uint8_t(StopCodes[std::max(0, index)]));
        } else {
            for (const ListBinding &list : SettingLists) {
                if (list.combo == k)
                    DialogKit::SaveList(combo_[k], list.field, image);
            }
        }
    }

    // With no group selected, group 0 is stored.
    currentInfoGroup_ = std::max(0, combo_[GroupList]->currentIndex());
    // Only the shown group is written here; the other groups were written when each was left.
    SaveInfoData();

    DialogKit::SaveList(combo_[DecodeTimeList], DecodeTimeField, image);
    image.setByte(ImageMap::FiveToneSideTone, check1_->isChecked() ? 1 : 0);

    const QLineEdit *codeBox[2] = {text5_, text6_};
    for (int c = 0; c < 2; ++c) {
        const CodeBinding &code = CodeBindings[c];
        DialogKit::SaveList(combo_[code.standardList], StandardField(code.record), image);
        DialogKit::SaveList(combo_[code.lengthList], LengthField(code.record), image);
        // Both codes are saved from their boxes as they stand.
        FiveTone::WritePttIdCode(image, code.record, codeBox[c]->text());
    }

    const QString ownId = txtId_->text();
    const FiveTone::MessageTexts texts = messageTexts();
    for (int entry = 0; entry < ImageMap::FiveToneEntryCount; ++entry) {
        const int row = entry + 1;
        const FiveTone::FiveToneCallRow cells{cellText(row, ColKind), cellText(row, ColCode),
                                              cellText(row, ColStandard), cellText(row, ColLength),
                                              cellText(row, ColName)};
        // Each grid row is composed with the own ID in the box now, the same ID the code boxes
        // were brought to by TxtID_Validate.
        FiveTone::WriteCallEntry(image, entry, cells, ownId, texts);
    }
}

void frm5Tone::RefreshInfoData()
{
    const MemoryImage &image = program_.image.RadioImage;
    const int base = InfoCodeGroup::Address(currentInfoGroup_);
    const int option = image.byte(base + InfoCodeGroupField::FunctionOption);
    // The option comes first because selecting it runs FunctionOptionRule. That rule refills the
    // response list, may clear the name, and writes the option byte back, so a byte above the
    // range is stored as SquelchOff. The response and texts read below then replace what the rule
    // set.
    Select(FunctionOptionList, option < FunctionOptionCount ? option : SquelchOff);

    const int response = image.byte(base + InfoCodeGroupField::DecodeResponse);
    const int responseText[3] = {TextNone, TextBeepTone, TextBeepToneRespond};
    // The response is matched by text, because the list may hold only None and Beep Tone; a byte
    // above 2 reads as None.
    DialogKit::SelectText(combo_[GroupResponseList],
                          program_.text(response <= 2 ? responseText[response] : TextNone), 0);

    TextRule::SetTextAsIs(text4_, InfoCodeGroup::ReadId(image, currentInfoGroup_));
    // The name is shown as stored, even when FunctionOptionRule has just cleared and disabled the
    // box.
    TextRule::SetTextAsIs(text3_, InfoCodeGroup::ReadName(image, currentInfoGroup_));
}

void frm5Tone::SaveInfoData()
{
    MemoryImage &image = program_.image.RadioImage;
    const int base = InfoCodeGroup::Address(currentInfoGroup_);
    image.setByte(base + InfoCodeGroupField::FunctionOption,
                  uint8_t(std::max(0, combo_[FunctionOptionList]->currentIndex())));
    // The response is stored by text as well. No selection, or any text other than the two beep
    // texts, stores 0.
    const QString response = combo_[GroupResponseList]->currentText();
    image.setByte(base + InfoCodeGroupField::DecodeResponse,
                  response == program_.text(TextBeepTone)          ? 1
                      : response == program_.text(TextBeepToneRespond) ? 2
                                                                       : 0);
    // The ID and name are written through the same functions that run when their boxes are left,
    // into currentInfoGroup_.
    Text4_Validate();
    Text3_Validate();
}

void frm5Tone::FunctionOptionRule()
{
    const int option = combo_[FunctionOptionList]->currentIndex();
    if (option < 0)
        return;
    // Only these four options offer the third response, Beep Tone Respond.
    const bool threeResponses = option == SquelchOff || option == RemotelyKill
        || option == RemotelyStun || option == RemotelyWakeUp;
    QStringList responses{program_.text(TextNone), program_.text(TextBeepTone)};
    if (threeResponses)
        responses << program_.text(TextBeepToneRespond);
    DialogKit::FillList(combo_[GroupResponseList], responses);
    const bool remote = option == RemotelyKill || option == RemotelyStun || option == RemotelyWakeUp;
    // The remote options preset Beep Tone Respond (entry 2); the others preset None.
    Select(GroupResponseList, remote ? 2 : 0);
    // The response can be changed only for SquelchOff and CallAll; for the other options the
    // preset stands.
    combo_[GroupResponseList]->setEnabled(option == SquelchOff || option == CallAll);
    const bool nameless = option == SquelchOff || option == GroupCall;
    // SquelchOff and GroupCall have no name. The cleared box reaches the image when Text3_Validate
    // next runs.
    if (nameless)
        text3_->clear();
    text3_->setEnabled(!nameless);

    // The option is written at once to the current group, so switching groups before OK keeps it.
    program_.image.RadioImage.setByte(
        InfoCodeGroup::Address(currentInfoGroup_) + InfoCodeGroupField::FunctionOption, uint8_t(option));
}

void frm5Tone::ShowToneTable()
{
    // shownStandard_ picks the table of the most recently chosen standard list; each line is then
    // centred.
    text7_->setPlainText(
        FiveTone::ToneTableLines(shownStandard_, program_.CurrentLanguage).join(QLatin1Char('\n')));
    QTextCursor all(text7_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void frm5Tone::Combo1_Click(int k)
{
    const int index = combo_[k]->currentIndex();
    if (index < 0)
        return;
    switch (k) {
    case DecodeStandardList:
    case BotStandardList:
    case EotStandardList:
        shownStandard_ = index;
        ShowToneTable();
        break;
    case GroupList:
        // The group already on screen was stored by Combo1_GotFocus before the list could change,
        // so loading the new group loses nothing.
        currentInfoGroup_ = index;
        RefreshInfoData();
        break;
    case FunctionOptionList:
        FunctionOptionRule();
        break;
    default:
        break;
    }
}

void frm5Tone::Combo1_GotFocus(int)
{
    // The group on screen is stored before another can be picked.
    currentInfoGroup_ = std::max(0, combo_[GroupList]->currentIndex());
    // Any list gaining the focus stores the group. This keeps the group record in step before a
    // group or option change moves currentInfoGroup_ or rewrites the fields.
    if (dataLoaded_)
        SaveInfoData();
}

void frm5Tone::Text4_Validate()
{
    // The ID always goes to currentInfoGroup_, so that must still name the group whose ID the box
    // shows.
    InfoCodeGroup::WriteId(program_.image.RadioImage, currentInfoGroup_, text4_->text());
}

void frm5Tone::Text3_Validate()
{
    InfoCodeGroup::WriteName(program_.image.RadioImage, currentInfoGroup_, text3_->text());
}

bool frm5Tone::OwnIdAccepted()
{
    // Only the length is checked, because the key filter already allows only digits.
    if (txtId_->text().size() == ImageMap::FiveToneOwnIdSize)
        return true;
    program_.prompter().Ask(program_.text(TextIdLength), QMessageBox::Ok, QMessageBox::Warning,
                            program_.text(TextCaution));
    return false;
}

void frm5Tone::TxtID_Validate(QWidget *next)
{
    const QString id = txtId_->text();
    // For example, with a 4-digit ID and the focus moving to a list, the warning shows and the
    // focus returns here.
    if (id.size() != ImageMap::FiveToneOwnIdSize) {
        // OK asks itself, and Cancel needs no own ID; the codes keep their ID until it is whole.
        if (next == ok_ || next == cancel_)
            return;
        OwnIdAccepted();
        // Back into the box; the codes keep the last whole ID and follow the next accepted one.
        txtId_->setFocus();
        return;
    }
    // An unchanged ID leaves the code boxes untouched.
    if (id == oldOwnId_)
        return;
    // Wherever the last accepted ID appears in a code box, it is replaced with the new one, and
    // the box is then run through its validator.
    text5_->setText(FiveTone::ReplaceOwnId(text5_->text(), oldOwnId_, id));
    Text5_Validate();
    text6_->setText(FiveTone::ReplaceOwnId(text6_->text(), oldOwnId_, id));
    Text6_Validate();
    oldOwnId_ = id;
}

void frm5Tone::Text5_Validate()
{
    // The box is rewritten with RepeatToneOfCodeBox's form of its own text.
    text5_->setText(FiveTone::RepeatToneOfCodeBox(text5_->text()));
}

void frm5Tone::Text6_Validate()
{
    text6_->setText(FiveTone::RepeatToneOfCodeBox(text6_->text()));
}

void frm5Tone::Command1_Click()
{
    // The composer writes only into this dialog's controls, so nothing reaches the image before
    // OK.
    frmSpecial1 composer(program_, *this);
    RunModal(composer);
}

void frm5Tone::Command2_Click()
{
    // Command2 sits in the BOT frame, so the target is 0 before the composer is built with state_;
    // Command3 below sets 1 for EOT.
    state_.SpecialCallTarget = 0;
    frmSpecial composer(program_, state_, *this);
    RunModal(composer);
}

void frm5Tone::Command3_Click()
{
    state_.SpecialCallTarget = 1;
    frmSpecial composer(program_, state_, *this);
    RunModal(composer);
}

void frm5Tone::CmdOK_Click()
{
    if (!OwnIdAccepted())
        return;
    // This runs before SaveData reads the boxes and lists.
    TransferFocus5Tone();
    SaveData();
    // Only after SaveData has written every field is the edited image committed.
    CommitImage(program_.image);
    accept();
}

void frm5Tone::CmdCannel_Click()
{
    RevertImage(program_.image);
    reject();
}

void frm5Tone::Form_Unload()
{
    // Nothing written from here on: the focus leaving a box as the window closes is no edit.
    unloading_ = true;
    // Every change written since the dialog opened, including the group fields, is undone here
    // unless it was committed before.
    RevertImage(program_.image);
    ops_.SelectChannelNode();
}

bool frm5Tone::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // After unload, and for every event other than FocusIn, the event passes to the base filter
    // unchanged.
    if (unloading_ || type != QEvent::FocusIn)
        return DialogKit::Dialog::eventFilter(watched, event);
    // A list's popup and the window's activation move no focus between controls.
    if (!DialogKit::MovesBetweenControls(static_cast<QFocusEvent *>(event)))
        return false;
    for (int k = 0; k < ListCount; ++k) {
        if (watched == combo_[k])
            Combo1_GotFocus(k);
    }
    // Returning false lets the list still receive its focus.
    return false;
}
