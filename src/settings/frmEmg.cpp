/*
 * Runs the emergency settings dialog over Program's radio image. A column of nine labelled lists
 * is filled with texts in the current language, then loaded from the image. SaveEmgData, passed to
 * EndWith with the OK and Cancel buttons, writes the lists back. The emergency-ID list depends on
 * the ENI type, so loading reads the type first and refills the ID list for it. Later changes to
 * the alarm type or ENI type re-enable lists or refill the IDs through Combo1_Click. Unloading
 * puts the tree highlight back on the channel node.
 */
#include "frmEmg.h"

#include "ImageMap.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "SharedTexts.h"
#include "Twips.h"
#include "UsedChannelList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using DialogKit::ListField;

namespace {

constexpr int TextCaption = 1530;
constexpr int TextKeep = 1505;

// Positions in combo_ and the index Combo1_Click receives; Label1(n) is label_[n - 1], so labels
// count from 1 where lists count from 0.
enum List {
    AlarmTypeList = 0,
    EniTypeList = 1,
    EmergencyIdList = 2,
    AlarmTimeList = 3,
    TxDurationList = 4,
    RxDurationList = 5,
    SendSelectList = 6,
    ChannelList = 7,
    CycleList = 8,
};
// Only the first alarm type counts as alarm-only. It enables the alarm time and disables the ENI
// type, ID and both durations; every other type does the reverse.
enum AlarmTypeEntry { AlarmOnly = 0 };
// Positions in the ENI type list (Off, DTMF, 5Tone); each one decides which IDs
// FillEmergencyIdList offers.
enum EniTypeEntry { EniOff = 0, EniDtmf = 1, EniFiveTone = 2 };

// Label1(1) to Label1(9). Row 5 edits 0x03A5 under text 1570, row 6 0x03A4 under text 1571.
constexpr int LabelTexts[9] = {1052, 1567, 1568, 1569, 1570, 1571, 1572, 1573, 1574};

// Ties a list position to the image field that LoadList and SaveList move it to and from.
struct BoundList {
    int combo;
    ListField field;
};
// Stored value is the list position; these load before the emergency ID because the ENI type
// decides what that list holds.
constexpr BoundList PositionLists[] = {
    {AlarmTypeList, {ImageMap::AlarmType}},
    {EniTypeList, {ImageMap::EniType}},
};
// The lists after the emergency ID, in the order they load; a number list starts at 1.
constexpr BoundList SecondsLists[] = {
    {AlarmTimeList, {ImageMap::AlarmTime, 0, 8, 1}},
    {TxDurationList, {ImageMap::EmergencyTxDuration, 0, 8, 1}},
    {RxDurationList, {ImageMap::EmergencyRxDuration, 0, 8, 1}},
    {SendSelectList, {ImageMap::EniSendSelect}},
};
constexpr ListField CycleField{ImageMap::EmergencyCycle};  // 0 keep, n n times

// DTMF memory k, counted from 0, shows as M(k+1), so a stored 0 shows as "M1" and "M5" saves as 4.
const QString DtmfPrefix = QStringLiteral("M");

}  // namespace

frmEmg::frmEmg(Program &program, MainWindowOps &ops, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), ok_(new QPushButton),
      cancel_(new QPushButton)
{
    // At 96 dpi the minimum is 6690*96/1440 = 446 by 5430*96/1440 = 362 pixels.
    setMinimumSize(TwipsToPixels(6690, logicalDpiX()), TwipsToPixels(5430, logicalDpiY()));
    auto *frame = new QGroupBox;
    DialogKit::NewListColumn(frame, label_, combo_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(DialogKit::ButtonRow(ok_, cancel_));

    // Connected before loading, so selections made while loading run through Combo1_Click and set
    // the enabled states.
    for (int i = 0; i < int(combo_.size()); ++i)
        connect(combo_[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    EndWith(ok_, cancel_, [this] { SaveEmgData(); });

    // Form_Load
    RefreshEmg();
}

void frmEmg::Show(Program &program, MainWindowOps &ops)
{
    DialogKit::ShowModal<frmEmg>(ops.MainWidget(), program, ops);
}

// Face first: loading selects texts in the lists the face has just filled.
void frmEmg::RefreshEmg()
{
    RefreshEmgFace();
    RefreshEmgData();
}

void frmEmg::RefreshEmgFace()
{
    const auto text = [this](int n) { return program_.text(n); };
    setWindowTitle(text(TextCaption));
    for (int i = 0; i < int(label_.size()); ++i)
        label_[i]->setText(text(LabelTexts[i]));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));

    using DialogKit::FillList;
    using DialogKit::NumberTexts;
    FillList(combo_[AlarmTypeList], {text(1575), text(1576), text(1577), text(1578)});
    FillList(combo_[EniTypeList], {text(TextOff), "DTMF", "5Tone"});
    // Left empty here; RefreshEmgData fills it once the ENI type is loaded.
    FillList(combo_[EmergencyIdList], {});
    // 255 entries starting at 1, shared by the three time lists.
    const QStringList seconds = NumberTexts(1, 255);
    FillList(combo_[AlarmTimeList], seconds);
    FillList(combo_[TxDurationList], seconds);
    FillList(combo_[RxDurationList], seconds);
    FillList(combo_[SendSelectList], {text(1579), text(1580)});
    // Only channels in use at this moment; a stored channel not in use finds no text to select.
    FillList(combo_[ChannelList], UsedChannelList(program_.image.RadioImage));
    FillList(combo_[CycleList], QStringList{text(TextKeep)} + NumberTexts(1, 255));
}

bool frmEmg::FillEmergencyIdList(int eniType)
{
    const MemoryImage &image = program_.image.RadioImage;
    QStringList ids;
    if (eniType == EniDtmf) {
        for (int k = 0; k < ImageMap::DTMFMemoryCount; ++k) {
            // Memory k starts DTMFMemorySize bytes after memory k - 1; a nonzero length byte marks
            // it as holding a code.
            const int memory = ImageMap::DTMFMemory + ImageMap::DTMFMemorySize * k;
            if (image.byte(memory + ImageMap::DTMFMemoryLength) != 0)
                ids << DtmfPrefix + QString::number(k + 1);
        }
    } else if (eniType == EniFiveTone) {
        for (int i = 0; i < ImageMap::FiveToneEntryCount; ++i) {
            // A set bit in the empty map marks an unused five-tone entry.
            if (!image.mapBit(ImageMap::FiveToneEmptyMap, i))
                ids << QString::number(i);
        }
    }
    const bool offered = !ids.isEmpty();
    if (eniType == EniFiveTone && !offered)
        ids << QStringLiteral("0");  // holds the place; never selected by the dialog
    DialogKit::FillList(combo_[EmergencyIdList], ids);
    return offered;
}

void frmEmg::RefreshEmgData()
{
    const MemoryImage &image = program_.image.RadioImage;
    for (const BoundList &list : PositionLists)
        DialogKit::LoadList(combo_[list.combo], list.field, image);

    // The ENI type's rule selected the first ID; the stored one replaces it, or none.
    const int eniType = combo_[EniTypeList]->currentIndex();
    const int storedId = image.byte(ImageMap::EmergencyId);
    QString idText;
    // Off, or a type with nothing to offer, leaves idText empty, so no ID is selected; with DTMF a
    // stored 4 becomes "M5".
    if (FillEmergencyIdList(eniType)) {
        if (eniType == EniDtmf)
            idText = DtmfPrefix + QString::number(storedId + 1);
        else if (eniType == EniFiveTone)
            idText = QString::number(storedId);
    }
    // A stored ID missing from the list, such as a DTMF memory now empty, matches no text.
    DialogKit::SelectText(combo_[EmergencyIdList], idText, -1);

    for (const BoundList &list : SecondsLists)
        DialogKit::LoadList(combo_[list.combo], list.field, image);
    // A stored byte outside 0-199 gives empty text and so matches no channel.
    DialogKit::SelectText(combo_[ChannelList], ChannelText(image.byte(ImageMap::EmergencyChannel)),
                          -1);
    DialogKit::LoadList(combo_[CycleList], CycleField, image);
}

// Writes in the same order RefreshEmgData reads.
void frmEmg::SaveEmgData()
{
    MemoryImage &image = program_.image.RadioImage;
    for (const BoundList &list : PositionLists)
        DialogKit::SaveList(combo_[list.combo], list.field, image);

    // No selection is stored as 0, like "M1", call entry 0 and channel 0.
    const QComboBox *ids = combo_[EmergencyIdList];
    int id = 0;
    if (ids->currentIndex() >= 0) {
        const QString shown = ids->currentText();
        if (combo_[EniTypeList]->currentIndex() == EniDtmf)
            id = shown.startsWith(DtmfPrefix) ? shown.mid(DtmfPrefix.size()).toInt() - 1 : 0;
        else
            id = shown.toInt();
    }
    image.setByte(ImageMap::EmergencyId, uint8_t(id));

    for (const BoundList &list : SecondsLists)
        DialogKit::SaveList(combo_[list.combo], list.field, image);
    const QComboBox *channels = combo_[ChannelList];
    // No channel selected saves as 0.
    image.setByte(ImageMap::EmergencyChannel,
                  uint8_t(channels->currentIndex() < 0 ? 0 : channels->currentText().toInt()));
    DialogKit::SaveList(combo_[CycleList], CycleField, image);
}

void frmEmg::Combo1_Click(int index)
{
    if (index == AlarmTypeList) {
        const int type = combo_[AlarmTypeList]->currentIndex();
        // A position of -1 comes while the list holds no selection; the enabled states stay as
        // they are.
        if (type < 0)
            return;
        const bool alarmOnly = type == AlarmOnly;
        for (int list : {EniTypeList, EmergencyIdList, TxDurationList, RxDurationList})
            combo_[list]->setEnabled(!alarmOnly);
        combo_[AlarmTimeList]->setEnabled(alarmOnly);
    } else if (index == EniTypeList) {
        const int eniType = combo_[EniTypeList]->currentIndex();
        if (eniType < 0)
            return;
        // Only an offered list gets its first ID selected.
        if (FillEmergencyIdList(eniType))
            combo_[EmergencyIdList]->setCurrentIndex(0);
    }
}

void frmEmg::Form_Unload()
{
    // Runs when the dialog unloads, whether it was ended by OK or by Cancel.
    ops_.SelectChannelNode();
}
