#include "frmModel.h"

#include "FrequencyText.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "Prompter.h"

#include "DialogKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixed pairs of this dialog: English, Chinese.
struct TextPair {
    const char *english;
    const char *chinese;
};
constexpr TextPair CaptionText{"Model Information", "机型信息"};
constexpr TextPair ModelText{"Model", "型号"};
constexpr TextPair BandText{"Frequencys", "频段"};
constexpr TextPair WarningText{"Frequency will be cleared.", "频率数据将被清除。"};
constexpr TextPair WarningTitle{"Warning", "警告"};

constexpr int TextOk = 1093;
constexpr int TextCancel = 1094;

QString Pick(const Program &program, const TextPair &pair)
{
    return QString::fromUtf8(program.CurrentLanguage == Language::Chinese ? pair.chinese
                                                                          : pair.english);
}

}  // namespace

const std::array<frmModel::BandEntry, 28> frmModel::ModelBandList = {{
    {0x00, "RX(26-45.9950MHz) TX(26-45.9950MHz)"},
    {0x01, "RX(33-42.9950MHz) TX(33-42.9950MHz)"},
    {0x02, "RX(136-173.99750MHz) TX(144-145.99750MHz)"},
    {0x03, "RX(136-173.99750MHz) TX(136-173.99750MHz)"},
    {0x04, "RX(144-145.99750MHz) TX(144-145.99750MHz)"},
    {0x05, "RX(136-173.99750MHz) TX(144-147.99750MHz)"},
    {0x06, "RX(144-147.99750MHz) TX(144-147.99750MHz)"},
    {0x10, "RX(245-245.98750MHz) TX(245-245.98750MHz)"},
    {0x11, "RX(220-259.9950MHz) TX(220-259.9950MHz)"},
    {0x12, "RX(220-229.9950MHz) TX(220-229.9950MHz)"},
    {0x13, "RX(230-249.9950MHz) TX(230-249.9950MHz)"},
    {0x14, "RX(200-299.9950MHz) TX(200-299.9950MHz)"},
    {0x15, "RX(220-279.9950MHz) TX(220-279.9950MHz)"},
    {0x16, "RX(216-279.9950MHz) TX(222-224.9950MHz)"},
    {0x17, "RX(216-279.9950MHz) TX(220-259.9950MHz)"},
    {0x20, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {0x21, "RX(350-369.9950MHz) TX(350-369.9950MHz)"},
    {0x22, "RX(350-389.9950MHz) TX(350-389.9950MHz)"},
    {0x30, "RX(400-469.9950MHz) TX(400-469.9950MHz)"},
    {0x31, "RX(400-489.9950MHz) TX(400-489.9950MHz)"},
    {0x32, "RX(430-439.9950MHz) TX(430-439.9950MHz)"},
    {0x33, "RX(420-449.9950MHz) TX(420-449.9950MHz)"},
    {0x34, "RX(350-511.9950MHz) TX(400-489.9950MHz)"},
    {0x35, "RX(440-511.9950MHz) TX(440-511.9950MHz)"},
    {0x36, "RX(410-429.9950MHz) TX(410-429.9950MHz)"},
    {0x37, "RX(400-429.9950MHz) TX(400-429.9950MHz)"},
    {0x38, "RX(430-431.9950MHz) TX(430-431.9950MHz)"},
    {0x39, "RX(400-499.9950MHz) TX(400-499.9950MHz)"},
}};

int frmModel::EntryOfCode(uint8_t code)
{
    // Codes that share their band with a listed one, and the fallback for unknown codes.
    if (code == 0x07)
        code = 0x03;
    else if (code >= 0x23 && code <= 0x27)
        code = 0x20;
    for (int i = 0; i < int(ModelBandList.size()); ++i) {
        if (ModelBandList[i].code == code)
            return i;
    }
    return EntryOfCode(DefaultModelCode);
}

frmModel::frmModel(Program &program, MainWindowOps &ops, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), ok_(new QPushButton(this)), cancel_(new QPushButton(this))
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        label_[i] = new QLabel(this);
        label_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        combo_[i] = new QComboBox(this);
        combo_[i]->setEditable(false);
        combo_[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        DialogKit::EnterMovesFocus(combo_[i]);  // Enter moves on, as in every dialog
        grid->addWidget(label_[i], i, 0);
        grid->addWidget(combo_[i], i, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &frmModel::Command1_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmModel::Command2_Click);

    // Form_Load
    RefreshModelFace();
    RefreshModelData();
}

void frmModel::Show(Program &program, MainWindowOps &ops)
{
    DialogKit::ShowModal<frmModel>(ops.MainWidget(), program, ops);
}

void frmModel::RefreshModelFace()
{
    setWindowTitle(Pick(program_, CaptionText));
    label_[0]->setText(Pick(program_, ModelText));
    label_[1]->setText(Pick(program_, BandText));
    ok_->setText(program_.text(TextOk));
    cancel_->setText(program_.text(TextCancel));

    combo_[0]->clear();
    combo_[0]->addItem(ProductName);
    combo_[0]->setEnabled(false);
    combo_[1]->clear();
    for (const BandEntry &entry : ModelBandList)
        combo_[1]->addItem(QString::fromLatin1(entry.text));
    PreviousModelCode = program_.image.ModelCode;
}

void frmModel::RefreshModelData()
{
    combo_[0]->setCurrentIndex(0);
    combo_[1]->setCurrentIndex(EntryOfCode(program_.image.ModelCode));
}

void frmModel::Command1_Click()
{
    ImageState &image = program_.image;
    const int entry = combo_[1]->currentIndex();
    if (entry >= 0 && entry < int(ModelBandList.size()))
        image.ModelCode = ModelBandList[entry].code;

    if (image.ModelCode != PreviousModelCode) {
        const auto answer = program_.prompter->Ask(Pick(program_, WarningText),
                                                   QMessageBox::Ok | QMessageBox::Cancel,
                                                   QMessageBox::Warning, Pick(program_, WarningTitle),
                                                   QMessageBox::Cancel);
        if (answer == QMessageBox::Ok) {
            LoadDefaultImage(image);
            ApplyModelLimits(image);
            ops_.RefreshChannel();
            ops_.RefreshAll();
            ops_.RefreshMainCaption();
        } else {
            image.ModelCode = PreviousModelCode;
        }
    }
    accept();
}

void frmModel::Command2_Click()
{
    reject();
}

void frmModel::Form_Unload()
{
    // OK, Cancel, Esc and the close box all end here; the tree's highlight returns once.
    ops_.SelectChannelNode();
}
