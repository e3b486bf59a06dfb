#include "frmOption.h"

#include "ChannelCodec.h"
#include "ImageMap.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "SharedTexts.h"
#include "TextRule.h"
#include "UsedChannelList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DialogKit::ListField;

namespace {

constexpr int TextCaption = 1528;
constexpr int TextFirstLabel = 1540;  // Label1(0) to Label1(14) are 1540 to 1554
constexpr int TextLampLabel = 12027;  // Label1(15)
constexpr int TextFirstCheck = 1555;  // Check1(0) to Check1(3) are 1555 to 1558
constexpr int TextMinutes = 1841;
constexpr int TextHours = 1394;
constexpr int TextDegree = 1564;
constexpr int TextSeconds = 1387;

constexpr int DisplayModeList = 0;
constexpr int VfoMrList = 1;
constexpr int MrChannelList = 2;
constexpr int LockList = 13;
constexpr int LampTimeList = 14;
constexpr int PasswordLabel = 14;
constexpr int PasswordCheck = 3;

enum DisplayModeEntry { DisplayFrequency = 0, DisplayChannel = 1, DisplayName = 2 };
enum VfoMrEntry { EntryVfo = 0, EntryMr = 1 };

constexpr int PAValue = 200;
constexpr int PBValue = 201;
const QString PAText = QStringLiteral("PA");
const QString PBText = QStringLiteral("PB");

struct BoundList {
    int combo;
    ListField field;
};

// The lists whose stored value is their position, in the order they load. The MR channel list
// goes between the VFO/MR list and the squelch list.
constexpr BoundList LeadingLists[] = {
    {DisplayModeList, {ImageMap::DisplayMode}},
    {LockList, {ImageMap::ChannelModeLock}},
    {VfoMrList, {ImageMap::VfoMrMode}},
};
constexpr BoundList TrailingLists[] = {
    {3, {ImageMap::SquelchLevel}},
    {4, {ImageMap::FrequencyScanMode}},
    {LampTimeList, {ImageMap::LampTime, 0, 8, 0, 10}},
    {5, {ImageMap::Brightness}},
    {6, {ImageMap::TbstFrequency}},
    {7, {ImageMap::TimeOutTimer}},
    {8, {ImageMap::AutoPowerOff}},
    {9, {ImageMap::VoicePrompt}},
    {10, {ImageMap::DtmfFunctionFlags, ImageMap::SqlKeyFunctionBit, 1}},
    {11, {ImageMap::TailEliminatorType}},
    {12, {ImageMap::TxPowerChoice}},
};
// Check1(0) to Check1(3).
constexpr ListField CheckFields[] = {
    {ImageMap::InhibitFlags, ImageMap::InhibitSetupBit, 1},
    {ImageMap::InhibitFlags, ImageMap::InhibitInitializeBit, 1},
    {ImageMap::DtmfFunctionFlags, ImageMap::SquelchTailBit, 1},
    {ImageMap::UsePowerOnPassword},  // ticked only for exactly 1
};

// The power-on text and password read back one character per byte, whatever its code; a 0x00
// anywhere means the field holds no text at all. Written back from what the box shows, one byte
// per character, so a text left alone returns as its bytes and an empty box clears the field.
QString ReadTextField(const MemoryImage &image, int address, int length)
{
    const QByteArray bytes = image.slice(address, length);
    if (bytes.contains('\0'))
        return QString();
    return QString::fromLatin1(bytes);
}

QString MrChannelText(int stored)
{
    if (stored == PAValue)
        return PAText;
    if (stored == PBValue)
        return PBText;
    return ChannelText(stored);
}

int MrChannelValue(const QString &text)
{
    if (text == PAText)
        return PAValue;
    if (text == PBText)
        return PBValue;
    return text.toInt();
}

}  // namespace

frmOption::frmOption(Program &program, MainWindowOps &ops, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), text1_(new QLineEdit),
      text2_(new QLineEdit), ok_(new QPushButton), cancel_(new QPushButton)
{
    for (auto &label : label_)
        label = new QLabel;
    for (auto &combo : combo_)
        combo = DialogKit::NewList();
    for (auto &check : check_) {
        check = new QCheckBox;
        DialogKit::EnterMovesFocus(check);
    }
    for (QLineEdit *box : {text1_, text2_}) {
        box->setAlignment(Qt::AlignCenter);
        DialogKit::EnterMovesFocus(box);
        DialogKit::SelectAllOnFocus(box);
    }
    DialogKit::SetKeyFilter(text1_, DialogKit::IsPrintableAscii, ImageMap::PowerOnTextSize);
    DialogKit::SetKeyFilter(text2_, DialogKit::IsDigit, ImageMap::PowerOnPasswordSize);

    // Left column: "Starting Display" to "Voice Prompt"; the lock list sits right of the display
    // mode list.
    auto *left = new QGridLayout;
    left->addWidget(label_[0], 0, 0);
    left->addWidget(text1_, 0, 1);
    left->addWidget(label_[1], 1, 0);
    auto *displayRow = new QHBoxLayout;
    displayRow->addWidget(combo_[DisplayModeList]);
    displayRow->addWidget(combo_[LockList]);
    left->addLayout(displayRow, 1, 1);
    for (int i = 1; i <= 9; ++i) {
        left->addWidget(label_[i + 1], i + 1, 0);
        left->addWidget(combo_[i], i + 1, 1);
    }

    auto *right = new QGridLayout;
    for (int i = 10; i <= 12; ++i) {
        right->addWidget(label_[i + 1], i - 10, 0);
        right->addWidget(combo_[i], i - 10, 1);
    }
    right->addWidget(check_[PasswordCheck], 3, 0, 1, 2);
    right->addWidget(label_[PasswordLabel], 4, 0);
    right->addWidget(text2_, 4, 1);
    auto *inhibits = new QGroupBox;
    auto *inhibitLayout = new QVBoxLayout(inhibits);
    for (int i = 0; i <= 2; ++i)
        inhibitLayout->addWidget(check_[i]);
    right->addWidget(inhibits, 5, 0, 1, 2);
    right->addLayout(DialogKit::ButtonRow(ok_, cancel_), 6, 0, 1, 2);
    right->setRowStretch(5, 1);

    auto *frame = new QGroupBox;
    auto *columns = new QHBoxLayout(frame);
    columns->addLayout(left);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lock list and the password field come and go with other fields: their room stays
    // kept, so that nothing else moves when they appear.
    for (QWidget *appearing : {static_cast<QWidget *>(combo_[LockList]),
                               static_cast<QWidget *>(label_[PasswordLabel]),
                               static_cast<QWidget *>(text2_)}) {
        QSizePolicy policy = appearing->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        appearing->setSizePolicy(policy);
    }

    // The lamp-time list lies outside the visible area: filled, loaded and saved, never seen.
    label_[15]->setParent(this);
    combo_[LampTimeList]->setParent(this);
    label_[15]->hide();
    combo_[LampTimeList]->hide();

    for (int i = 0; i < int(combo_.size()); ++i)
        connect(combo_[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    for (int i = 0; i < int(check_.size()); ++i)
        connect(check_[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
    EndWith(ok_, cancel_, [this] { SaveData(); });

    // Form_Load
    RefreshOP();
}

void frmOption::Show(Program &program, MainWindowOps &ops)
{
    DialogKit::ShowModal<frmOption>(ops.MainWidget(), program, ops);
}

void frmOption::RefreshOP()
{
    RefreshOPFace();
    RefreshOPData();
}

void frmOption::RefreshOPFace()
{
    const auto text = [this](int n) { return program_.text(n); };
    setWindowTitle(text(TextCaption));
    for (int i = 0; i <= 14; ++i)
        label_[i]->setText(text(TextFirstLabel + i));
    label_[15]->setText(text(TextLampLabel));
    for (int i = 0; i < int(check_.size()); ++i)
        check_[i]->setText(text(TextFirstCheck + i));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));

    const QString off = text(TextOff);
    using DialogKit::FillList;
    using DialogKit::NumberTexts;
    FillList(combo_[0], {text(1155), text(1352), text(1559)});
    FillList(combo_[1], {text(1488), text(1560)});

    // The MR channel list: channels in use, then PA and PB in use; "0" holds the place of an
    // empty list.
    const MemoryImage &image = program_.image.RadioImage;
    QStringList channels = UsedChannelList(image);
    if (IsSlotInUse(image, ChannelSlot::PA))
        channels << PAText;
    if (IsSlotInUse(image, ChannelSlot::PB))
        channels << PBText;
    if (channels.isEmpty())
        channels << QStringLiteral("0");
    FillList(combo_[MrChannelList], channels);

    FillList(combo_[3], NumberTexts(0, 20));
    FillList(combo_[4], {"TO", "CO", "SE"});
    FillList(combo_[5], NumberTexts(1, 32));
    FillList(combo_[6], {"1750Hz", "2100Hz", "1000Hz", "1450Hz"});
    FillList(combo_[7], QStringList{off} + NumberTexts(1, 30, text(TextMinutes)));
    FillList(combo_[8], {off, QStringLiteral("30") + text(TextMinutes),
                         QStringLiteral("1") + text(TextHours), QStringLiteral("2") + text(TextHours)});
    FillList(combo_[9], {text(1561), text(1562)});
    FillList(combo_[10], {text(1563), text(1198)});
    FillList(combo_[11], {off, QStringLiteral("120") + text(TextDegree),
                          QStringLiteral("180") + text(TextDegree)});
    FillList(combo_[12], {"60W(VHF)   45W(UHF)", "25W(VHF)   25W(UHF)"});
    FillList(combo_[LockList], {text(12021), text(12022)});
    FillList(combo_[LampTimeList],
             QStringList{text(12026)} + NumberTexts(1, 25, QStringLiteral(" ") + text(TextSeconds)));
}

void frmOption::RefreshOPData()
{
    const MemoryImage &image = program_.image.RadioImage;
    // Past the typing rule: a stored character outside it is shown and kept.
    TextRule::SetTextAsIs(text1_,
                          ReadTextField(image, ImageMap::PowerOnText, ImageMap::PowerOnTextSize));

    // The display mode's rule selects VFO/MR first; the stored VFO/MR value then wins.
    for (const BoundList &list : LeadingLists)
        DialogKit::LoadList(combo_[list.combo], list.field, image);
    DialogKit::SelectText(combo_[MrChannelList], MrChannelText(image.byte(ImageMap::MrChannel)), 0);
    for (const BoundList &list : TrailingLists)
        DialogKit::LoadList(combo_[list.combo], list.field, image);

    for (int i = 0; i < int(check_.size()); ++i)
        DialogKit::LoadCheck(check_[i], CheckFields[i], image);
    Check1_Click(PasswordCheck);  // also when loading left the box as it was

    TextRule::SetTextAsIs(
        text2_, ReadTextField(image, ImageMap::PowerOnPassword, ImageMap::PowerOnPasswordSize));
}

void frmOption::SaveData()
{
    MemoryImage &image = program_.image.RadioImage;
    image.setSpacePaddedText(ImageMap::PowerOnText, ImageMap::PowerOnTextSize, text1_->text());
    for (const BoundList &list : LeadingLists)
        DialogKit::SaveList(combo_[list.combo], list.field, image);
    image.setByte(ImageMap::MrChannel, uint8_t(MrChannelValue(combo_[MrChannelList]->currentText())));
    for (const BoundList &list : TrailingLists)
        DialogKit::SaveList(combo_[list.combo], list.field, image);
    for (int i = 0; i < int(check_.size()); ++i)
        DialogKit::SaveCheck(check_[i], CheckFields[i], image);
    // Kept whether or not it is in force; the box is only hidden while the use box is clear.
    image.setSpacePaddedText(ImageMap::PowerOnPassword, ImageMap::PowerOnPasswordSize,
                             text2_->text());
}

void frmOption::Combo1_Click(int index)
{
    if (index != DisplayModeList)
        return;
    switch (combo_[DisplayModeList]->currentIndex()) {
    case DisplayChannel:
        combo_[LockList]->show();
        combo_[VfoMrList]->setCurrentIndex(EntryMr);
        combo_[VfoMrList]->setEnabled(false);
        break;
    case DisplayFrequency:
        combo_[LockList]->hide();
        combo_[VfoMrList]->setEnabled(true);
        combo_[VfoMrList]->setCurrentIndex(EntryVfo);
        break;
    case DisplayName:
        combo_[LockList]->hide();
        combo_[VfoMrList]->setEnabled(true);
        combo_[VfoMrList]->setCurrentIndex(EntryMr);
        break;
    default:
        break;
    }
}

void frmOption::Check1_Click(int index)
{
    if (index != PasswordCheck)
        return;
    const bool used = check_[PasswordCheck]->isChecked();
    label_[PasswordLabel]->setVisible(used);
    text2_->setVisible(used);
}

void frmOption::Form_Unload()
{
    ops_.SelectChannelNode();
}
