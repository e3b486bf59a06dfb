/*
 * Lets the user pick the band code from a list built at start-up from the model table, and stores
 * the chosen code in the image on OK. The constructor fills the texts and lists first
 * (RefreshModelFace also records PreviousModelCode), then selects the entry for the current code.
 * If the code has changed, a warning asks for confirmation. Confirming rebuilds the image as the
 * default image with the model limits and refreshes the main window; declining restores the
 * earlier code. Either way the dialog closes as accepted.
 */
#include "frmModel.h"

#include "MainWindowOps.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"
#include "SharedTexts.h"

#include "DialogKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixed pairs of this dialog: English, Chinese.
constexpr TextPair CaptionText{"Model Information", "机型信息"};
constexpr TextPair ModelText{"Model", "型号"};
constexpr TextPair BandText{"Frequencys", "频段"};
constexpr TextPair WarningText{"Frequency will be cleared.", "频率数据将被清除。"};
constexpr TextPair WarningTitle{"Warning", "警告"};

}  // namespace

// The entries of the model table that the window lists, in code order.
const std::array<frmModel::BandEntry, 28> frmModel::ModelBandList = [] {
    // Value-initialised, so any slot the table does not fill keeps code 0 and a null text.
    std::array<BandEntry, 28> list{};
    size_t n = 0;
    for (const ModelFacts &model : ModelTable) {
        // Models without band text are skipped. Once 28 entries are taken, any further ones are
        // dropped.
        if (model.bandText && n < list.size())
            list[n++] = {model.code, model.bandText};
    }
    return list;
}();

int frmModel::EntryOfCode(uint8_t code)
{
    // A code that shares its band with a listed one shows that entry; an unknown code shows the
    // default code's.
    const uint8_t listed = FactsOfModel(code).listedAs;
    for (int i = 0; i < int(ModelBandList.size()); ++i) {
        if (ModelBandList[i].code == listed)
            return i;
    }
    // When no entry has the listed code, the first entry is shown.
    return 0;
}

frmModel::frmModel(Program &program, MainWindowOps &ops, QWidget *parent)
    : DialogKit::Dialog(parent), program_(program), ops_(ops), ok_(new QPushButton(this)), cancel_(new QPushButton(this))
{
    auto *grid = new QGridLayout;
    // Row 0 is the model, which holds only the product name and is disabled. Row 1 is the band.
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
    // The dialog takes its layout's size and cannot be resized, so it widens with the longest band
    // text shown by the AdjustToContents combos.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &frmModel::Command1_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmModel::Command2_Click);

    // Form_Load
    RefreshModelFace();
    // Must follow RefreshModelFace, because the band combo has to be filled before its index can
    // be set.
    RefreshModelData();
}

void frmModel::Show(Program &program, MainWindowOps &ops)
{
    DialogKit::ShowModal<frmModel>(ops.MainWidget(), program, ops);
}

void frmModel::RefreshModelFace()
{
    setWindowTitle(Pick(program_.CurrentLanguage, CaptionText));
    label_[0]->setText(Pick(program_.CurrentLanguage, ModelText));
    label_[1]->setText(Pick(program_.CurrentLanguage, BandText));
    ok_->setText(program_.text(TextOk));
    cancel_->setText(program_.text(TextCancel));

    combo_[0]->clear();
    combo_[0]->addItem(ProductName);
    combo_[0]->setEnabled(false);
    combo_[1]->clear();
    for (const BandEntry &entry : ModelBandList)
        combo_[1]->addItem(QString::fromLatin1(entry.text));
    // This is the code the OK handler compares against, and the one it restores when the warning
    // is declined.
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
    // With an empty combo the index is -1, and ModelCode is left as it was.
    if (entry >= 0 && entry < int(ModelBandList.size()))
        image.ModelCode = ModelBandList[entry].code;

    // Picking the band already in use closes the dialog without a warning and without touching the
    // image.
    if (image.ModelCode != PreviousModelCode) {
        const int language = program_.CurrentLanguage;
        const auto answer = program_.prompter().Ask(
            Pick(language, WarningText), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Warning, Pick(language, WarningTitle), QMessageBox::Cancel);
        // The default image is loaded first, so the limits are applied to it. The main window is
        // then refreshed from the result.
        if (answer == QMessageBox::Ok) {
            LoadDefaultImage(image);
            ApplyModelLimits(image);
            ops_.RefreshChannel();
            ops_.RefreshAll();
            ops_.RefreshMainCaption();
        } else {
            // Declining undoes the code change, but the dialog still closes as accepted below.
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
    // OK, Cancel and the close box all end here; the tree's highlight returns once.
    ops_.SelectChannelNode();
}
