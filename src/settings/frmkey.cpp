/*
 * Edits which of the radio's keys the key lock covers, with one check box per bit of KeyLockMask.
 * Boxes for bits 0 to 5 go in the panel group and bits 6 and 7 in the hand group. RefreshKey
 * titles everything in the current language, then ticks each box from its bit. OK hands control to
 * SaveKeyData, which writes each box back to its bit.
 */
#include "frmkey.h"

#include "ImageMap.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "SharedTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This dialog's own English and Chinese texts.
constexpr TextPair CaptionText{"Key Lock", "按键锁定"};
constexpr TextPair PanelText{"Panel Key", "面板按键"};
constexpr TextPair HandText{"Hand Key", "手咪按键"};
// Bit 0 to bit 7 of KeyLockMask.
constexpr TextPair KeyTexts[8] = {
    {"Fun Key", "Fun 键"},         {"Call Key", "Call 键"},   {"SQ Key", "SQ 键"},
    {"V/M Key", "V/M 键"},         {"MHz Key", "MHz 键"},     {"TC/DCS Key", "TC/DCS 键"},
    {"Up and Down Key", "上下 键"}, {"Digital Key", "数字 键"},
};
// A box whose bit is below this number goes in the panel group, and any other box goes in the hand
// group.
constexpr int PanelKeys = 6;  // bits 0-5 are panel keys, 6-7 microphone keys

// A field one bit wide at position bit of KeyLockMask.
DialogKit::ListField KeyBit(int bit)
{
    return {ImageMap::KeyLockMask, bit, 1};
}

}  // namespace

frmkey::frmkey(Program &program, MainWindowOps &ops, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), panel_(new QGroupBox),
      hand_(new QGroupBox), ok_(new QPushButton), cancel_(new QPushButton)
{
    auto *panelLayout = new QVBoxLayout(panel_);
    auto *handLayout = new QVBoxLayout(hand_);
    for (int bit = 0; bit < int(check_.size()); ++bit) {
        check_[bit] = new QCheckBox;
        DialogKit::EnterDoesNothing(check_[bit]);
        (bit < PanelKeys ? panelLayout : handLayout)->addWidget(check_[bit]);
    }
    // The stretch keeps the two microphone-key boxes at the top of the shorter hand group.
    handLayout->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(hand_);
    right->addWidget(ok_);
    right->addWidget(cancel_);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(panel_);
    layout->addLayout(right);
    // The fixed size constraint holds the dialog at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    EndWith(ok_, cancel_, [this] { SaveKeyData(); });

    // Form_Load
    RefreshKey();
}

void frmkey::Show(Program &program, MainWindowOps &ops)
{
    DialogKit::ShowModal<frmkey>(ops.MainWidget(), program, ops);
}

void frmkey::RefreshKey()
{
    RefreshKeyFace();
    RefreshKeyData();
}

void frmkey::RefreshKeyFace()
{
    // Pick chooses the English or Chinese half of each pair by CurrentLanguage. OK and Cancel come
    // from the shared text table.
    setWindowTitle(Pick(program_.CurrentLanguage, CaptionText));
    panel_->setTitle(Pick(program_.CurrentLanguage, PanelText));
    hand_->setTitle(Pick(program_.CurrentLanguage, HandText));
    for (int bit = 0; bit < int(check_.size()); ++bit)
        check_[bit]->setText(Pick(program_.CurrentLanguage, KeyTexts[bit]));
    ok_->setText(program_.text(TextOk));
    cancel_->setText(program_.text(TextCancel));
}

void frmkey::RefreshKeyData()
{
    for (int bit = 0; bit < int(check_.size()); ++bit)
        DialogKit::LoadCheck(check_[bit], KeyBit(bit), program_.image.RadioImage);
}

// Each of the eight boxes is saved through its own one-bit field in the image.
void frmkey::SaveKeyData()
{
    for (int bit = 0; bit < int(check_.size()); ++bit)
        DialogKit::SaveCheck(check_[bit], KeyBit(bit), program_.image.RadioImage);
}

void frmkey::Form_Unload()
{
    // Closing the dialog sends the main window back to its channel node.
    ops_.SelectChannelNode();
}
