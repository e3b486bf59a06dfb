/*
 * Presents the radio's scan settings for editing and writes them back to the memory image. The
 * constructor lays out nine labelled lists and a scanning-tone check box, then RefreshSC puts in
 * the texts and loads each control from RadioImage. OK hands control to SaveSCData, which writes
 * each control back to its field. Combo1_Click keeps dependent controls in step: scan key off
 * disables everything below it, and the priority mode decides which priority-channel lists are
 * enabled and which revert entries are offered. Form_Unload returns the main window to its channel
 * node.
 */
#include "frmSC.h"

#include "ImageMap.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "SharedTexts.h"
#include "Twips.h"
#include "UsedChannelList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using DialogKit::ListField;

namespace {

// Numbers of texts in the program's text table, passed to program_.text for the current language.
constexpr int TextCaption = 1529;
constexpr int TextPriorityChannel = 1734;
constexpr int TextScanningTone = 1730;
constexpr int TextSelected = 1210;
constexpr int TextSelectedTalkBack = 1214;
constexpr int TextLastCalled = 1084;
constexpr int TextLastUsed = 1086;
constexpr int TextPriority1TalkBack = 1565;
constexpr int TextPriority2TalkBack = 1566;

// Positions in combo_. Entries 5 to 8 are the four time lists, in the order of TimeFields, and
// LastList is the final list that the scan key enables or disables.
enum List {
    ScanKeyList = 0,
    PriorityModeList = 1,
    Priority1List = 2,
    Priority2List = 3,
    RevertList = 4,
    FirstTimeList = 5,
    LastList = 8,
};
// Matches the entry order of the priority mode list filled in RefreshSCFace: Off, priority 1,
// priority 2, then both.
enum PriorityModeEntry { PriorityOff = 0, Priority1 = 1, Priority2 = 2, PriorityBoth = 3 };

// Label1(1) to Label1(9); rows 3 and 4 are text 1734 with a digit.
constexpr int LabelTexts[9] = {1821, 1734, 0, 0, 1207, 1205, 1206, 1208, 1209};

constexpr ListField ScanKeyField{ImageMap::ScanKey};  // only 1 is "On"
constexpr ListField PriorityModeField{ImageMap::PriorityMode};
constexpr ListField RevertField{ImageMap::RevertChannel};
// Combo1(5) to Combo1(8), in tenths of a second from their first entry.
constexpr ListField TimeFields[4] = {
    {ImageMap::LookBackTimeA, 0, 8, 5},
    {ImageMap::LookBackTimeB, 0, 8, 5},
    {ImageMap::DropoutDelayTime, 0, 8, 1},
    {ImageMap::TxDwellTime, 0, 8, 1},
};
constexpr ListField ScanningToneField{ImageMap::ScanningTone};  // only 1 is on
// Image addresses of the two priority channel bytes, indexed by i in Priority1List + i.
constexpr int PriorityChannelAddress[2] = {ImageMap::PriorityChannel1, ImageMap::PriorityChannel2};

}  // namespace

// The lists are connected before RefreshSC runs, so index changes made while the values load also
// reach Combo1_Click. That sets the enable states and the revert entries to match the stored scan
// key and priority mode.
frmSC::frmSC(Program &program, MainWindowOps &ops, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), check_(new QCheckBox),
      ok_(new QPushButton), cancel_(new QPushButton)
{
    // The minimum size is given in twips and converted with the screen's logical DPI on each axis.
    setMinimumSize(TwipsToPixels(7530, logicalDpiX()), TwipsToPixels(5895, logicalDpiY()));
    auto *frame = new QGroupBox;
    QGridLayout *rows = DialogKit::NewListColumn(frame, label_, combo_);
    DialogKit::EnterDoesNothing(check_);
    // The check box takes the row after the last list (row 9) and spans both columns.
    rows->addWidget(check_, int(combo_.size()), 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(DialogKit::ButtonRow(ok_, cancel_));

    for (int i = 0; i < int(combo_.size()); ++i)
        connect(combo_[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    // SaveSCData is the save action handed to EndWith along with the OK and Cancel buttons.
    EndWith(ok_, cancel_, [this] { SaveSCData(); });

    // Form_Load
    RefreshSC();
}

void frmSC::Show(Program &program, MainWindowOps &ops)
{
    DialogKit::ShowModal<frmSC>(ops.MainWidget(), program, ops);
}

// The entries depend on the mode, so the same position can mean different choices. Mode 0 gives 4
// entries: selected, selected talk back, last called, last used. Mode 1 gives 6: selected,
// selected talk back, priority channel 1, last called, last used, priority 1 talk back. Mode 3
// gives all 8.
QStringList frmSC::RevertChannelList(int mode) const
{
    const auto text = [this](int n) { return program_.text(n); };
    const QString priority1 = text(TextPriorityChannel) + QStringLiteral("1");
    const QString priority2 = text(TextPriorityChannel) + QStringLiteral("2");
    QStringList list{text(TextSelected), text(TextSelectedTalkBack)};
    if (mode == Priority1 || mode == PriorityBoth)
        list << priority1;
    if (mode == Priority2 || mode == PriorityBoth)
        list << priority2;
    list << text(TextLastCalled) << text(TextLastUsed);
    if (mode == Priority1 || mode == PriorityBoth)
        list << text(TextPriority1TalkBack);
    if (mode == Priority2 || mode == PriorityBoth)
        list << text(TextPriority2TalkBack);
    return list;
}

void frmSC::RefreshSC()
{
    RefreshSCFace();
    RefreshSCData();
}

void frmSC::RefreshSCFace()
{
    const auto text = [this](int n) { return program_.text(n); };
    const QString priority = text(TextPriorityChannel);
    setWindowTitle(text(TextCaption));
    for (int i = 0; i < int(label_.size()); ++i)
        label_[i]->setText(LabelTexts[i] ? text(LabelTexts[i]) : priority + QString::number(i - 1));
    check_->setText(text(TextScanningTone));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));

    using DialogKit::FillList;
    FillList(combo_[ScanKeyList], {text(TextOff), text(TextOn)});
    FillList(combo_[PriorityModeList],
             {text(TextOff), priority + "1", priority + "2", priority + "1+" + priority + "2"});
    // Only channels in use in the image are offered for the two priority lists. SaveSCData reads
    // the chosen entry's text back as a number.
    const QStringList channels = UsedChannelList(program_.image.RadioImage);
    FillList(combo_[Priority1List], channels);
    FillList(combo_[Priority2List], channels);
    // The revert list starts with the longest set of entries, for both priorities. Loading the
    // priority mode then narrows it through Combo1_Click.
    FillList(combo_[RevertList], RevertChannelList(PriorityBoth));

    // Times in tenths of a second: look-back from 0.5 s, dropout delay and dwell from 0.1 s.
    QStringList lookBack;
    // 5 to 50 tenths gives 46 entries, from "0.5" to "5.0". The program's locale supplies the
    // decimal separator.
    for (int tenths = 5; tenths <= 50; ++tenths)
        lookBack << program_.locale.toString(tenths / 10.0, 'f', 1);
    QStringList delay;
    // Dropout delay and dwell start at one tenth, giving 50 entries from "0.1" to "5.0".
    for (int tenths = 1; tenths <= 50; ++tenths)
        delay << program_.locale.toString(tenths / 10.0, 'f', 1);
    FillList(combo_[5], lookBack);
    FillList(combo_[6], lookBack);
    FillList(combo_[7], delay);
    FillList(combo_[8], delay);
}

void frmSC::RefreshSCData()
{
    const MemoryImage &image = program_.image.RadioImage;
    DialogKit::LoadList(combo_[ScanKeyList], ScanKeyField, image);
    DialogKit::LoadList(combo_[PriorityModeList], PriorityModeField, image);
    // The stored channel byte is turned into its list text and selected by matching that text. The
    // -1 is the position taken when no entry matches.
    for (int i = 0; i < 2; ++i) {
        DialogKit::SelectText(combo_[Priority1List + i],
                              ChannelText(image.byte(PriorityChannelAddress[i])), -1);
    }
    // The revert list loads after the priority mode because loading the mode refills it. Loading
    // it earlier would set a position in a list that is about to be replaced.
    DialogKit::LoadList(combo_[RevertList], RevertField, image);
    for (int i = 0; i < 4; ++i)
        DialogKit::LoadList(combo_[FirstTimeList + i], TimeFields[i], image);
    DialogKit::LoadCheck(check_, ScanningToneField, image);
}

void frmSC::SaveSCData()
{
    MemoryImage &image = program_.image.RadioImage;
    DialogKit::SaveList(combo_[ScanKeyList], ScanKeyField, image);
    DialogKit::SaveList(combo_[PriorityModeList], PriorityModeField, image);
    for (int i = 0; i < 2; ++i) {
        // No selection is stored as channel 0.
        const QComboBox *list = combo_[Priority1List + i];
        // An empty priority list writes 0. Otherwise the byte gets the number that the shown
        // channel text parses to.
        image.setByte(PriorityChannelAddress[i],
                      uint8_t(list->currentIndex() < 0 ? 0 : list->currentText().toInt()));
    }
    DialogKit::SaveList(combo_[RevertList], RevertField, image);
    for (int i = 0; i < 4; ++i)
        DialogKit::SaveList(combo_[FirstTimeList + i], TimeFields[i], image);
    DialogKit::SaveCheck(check_, ScanningToneField, image);
}

// index is the position of the list that changed, not the entry chosen in it.
void frmSC::Combo1_Click(int index)
{
    if (index == ScanKeyList) {
        // Only entry 1 of the scan key counts as on. The loop then covers lists 1 through 8, and
        // the check box follows them.
        const bool on = combo_[ScanKeyList]->currentIndex() == 1;
        for (int i = PriorityModeList; i <= LastList; ++i)
            combo_[i]->setEnabled(on);
        check_->setEnabled(on);
    } else if (index == PriorityModeList) {
        const int mode = combo_[PriorityModeList]->currentIndex();
        // A position of -1 arises while the mode list has no selection, for example while it is
        // being refilled. There is no mode to act on then.
        if (mode < 0)
            return;
        QComboBox *revert = combo_[RevertList];
        // The revert text is taken before FillList replaces the entries, because refilling loses
        // the current choice.
        SavedRevertText = revert->currentIndex() < 0 ? QString() : revert->currentText();
        combo_[Priority1List]->setEnabled(mode == Priority1 || mode == PriorityBoth);
        combo_[Priority2List]->setEnabled(mode == Priority2 || mode == PriorityBoth);
        DialogKit::FillList(revert, RevertChannelList(mode));
        // Index 0 is set first so that a revert text the new list lacks falls back to the first
        // entry. For example, a change from both to Off while "priority 1 talk back" is chosen
        // leaves 4 entries, and the list lands on entry 0.
        revert->setCurrentIndex(0);
        // The revert choice survives a mode change when the new list still offers it.
        DialogKit::SelectText(revert, SavedRevertText, 0);
    }
}

void frmSC::Form_Unload()
{
    // Closing the dialog sends the main window back to its channel node.
    ops_.SelectChannelNode();
}
