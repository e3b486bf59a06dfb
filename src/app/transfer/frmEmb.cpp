/*
 * Builds the read-only information dialog shown after a radio-information read. It has fourteen
 * label and line-edit pairs: the first ten sit in an upper grid, the last four in the dealer
 * frame, with a centred Close button below. The constructor lays out the widgets and sets the
 * fixed radio type and version, then RefreshEmb fills the captions in the current language and the
 * band and production date from the image. BandRangeText turns the image's stored model code into
 * the band text shown.
 */
#include "frmEmb.h"

#include "DialogKit.h"
#include "ImageMap.h"
#include "Program.h"
#include "Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TextCaption = 1107;
constexpr int TextClose = 1345;

// Label texts by field index; fields 10 to 13 sit in the dealer frame.
constexpr std::array<TextPair, frmEmb::FieldCount> LabelTexts = {{
    {"Area Code", "销售区号"},
    {"Manufacture Code", "生产批号"},
    {"User Code", "客户代码"},
    {"Radio Type", "机型"},
    {"Frequency", "频段"},
    {"Serial Number", "序列号"},
    {"Producted Date", "出厂日期"},
    {"Maintained Date", "维修日期"},
    {"Version", "固件版本"},
    {"Maintained Description", "维修原因"},
    {"Dealer Code", "经销商代码"},
    {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},
    {"Seller", "经手人"},
}};
constexpr TextPair FrameText{"Dealer Information", "经销商信息"};
// Indices below 10 go to rows 0 to 9 of the upper grid, and 10 to 13 go to rows 0 to 3 of the
// dealer frame. The other constants index both LabelTexts and text_, so they must follow its
// order: 3 radio type, 4 frequency, 6 production date, 8 version, 9 description.
constexpr int FirstDealerField = 10;
constexpr int RadioTypeField = 3;
constexpr int BandField = 4;
constexpr int DateField = 6;
constexpr int VersionField = 8;
constexpr int DescriptionField = 9;

}  // namespace

// Several codes share one text (0x03 with 0x07; 0x20 with 0x23 to 0x27). Any code not listed, such
// as 0x08, returns an empty QString, so the band field is left blank.
QString BandRangeText(uint8_t code)
{
    switch (code) {
    case 0x00: return QStringLiteral("RX(26-45.9950MHz) TX(26-45.9950MHz)");
    case 0x01: return QStringLiteral("RX(33-42.9950MHz) TX(33-42.9950MHz)");
    case 0x02: return QStringLiteral("RX(136-173.99750MHz) TX(144-145.99750MHz)");
    case 0x03:
    case 0x07: return QStringLiteral("RX(136-173.99750MHz) TX(136-173.99750MHz)");
    case 0x04: return QStringLiteral("RX(144-145.99750MHz) TX(144-145.99750MHz)");
    case 0x05: return QStringLiteral("RX(136-173.99750MHz) TX(144-147.99750MHz)");
    case 0x06: return QStringLiteral("RX(144-147.99750MHz) TX(144-147.99750MHz)");
    case 0x10: return QStringLiteral("RX(245-245.98750MHz) TX(245-245.98750MHz)");
    case 0x11: return QStringLiteral("RX(220-259.9950MHz) TX(220-259.9950MHz)");
    case 0x12: return QStringLiteral("RX(220-229.9950MHz) TX(220-229.9950MHz)");
    case 0x13: return QStringLiteral("RX(230-249.9950MHz) TX(230-249.9950MHz)");
    case 0x14: return QStringLiteral("RX(200-299.9950MHz) TX(200-299.9950MHz)");
    case 0x15: return QStringLiteral("RX(220-279.9950MHz) TX(220-279.9950MHz)");
    case 0x16: return QStringLiteral("RX(216-279.9950MHz) TX(222-224.9950MHz)");
    case 0x17: return QStringLiteral("RX(216-279.9950MHz) TX(220-259.9950MHz)");
    case 0x20:
    case 0x23:
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27: return QStringLiteral("RX(300-399.9950MHz) TX(300-399.9950MHz)");
    case 0x21: return QStringLiteral("RX(350-369.9950MHz) TX(350-369.9950MHz)");
    case 0x22: return QStringLiteral("RX(350-389.9950MHz) TX(350-389.9950MHz)");
    case 0x30: return QStringLiteral("RX(400-469.9950MHz) TX(400-469.9950MHz)");
    case 0x31: return QStringLiteral("RX(400-489.9950MHz) TX(400-489.9950MHz) ");
    case 0x32: return QStringLiteral("RX(430-439.9950MHz) TX(430-439.9950MHz)");
    case 0x33: return QStringLiteral("RX(420-449.9950MHz) TX(420-449.9950MHz)");
    case 0x34: return QStringLiteral("RX(350-511.9950MHz) TX(400-489.9950MHz)");
    case 0x35: return QStringLiteral("RX(440-511.9950MHz) TX(440-511.9950MHz)");
    case 0x36: return QStringLiteral("RX(410-429.9950MHz) TX(410-429.9950MHz)");
    case 0x37: return QStringLiteral("RX(400-429.9950MHz) TX(400-429.9950MHz)");
    // The two newest bands, as the model dialog names them.
    case 0x38: return QStringLiteral("RX(430-431.9950MHz) TX(430-431.9950MHz)");
    case 0x39: return QStringLiteral("RX(400-499.9950MHz) TX(400-499.9950MHz)");
    default: return QString();
    }
}

frmEmb::frmEmb(Program &program, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      program_(program), frame_(new QGroupBox(this)), close_(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmEmb"));
    DialogKit::SetCancelButton(this, nullptr);  // Close is no cancel button: Esc leaves it open
    auto *upper = new QGridLayout;
    auto *dealer = new QGridLayout(frame_);
    for (int i = 0; i < FieldCount; ++i) {
        label_[i] = new QLabel(this);
        text_[i] = new QLineEdit(this);
        text_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text_[i]->setReadOnly(true);
        // Disabled as well as read-only, so the fields take no focus and cannot be edited or
        // selected.
        text_[i]->setEnabled(false);
        QGridLayout *grid = i < FirstDealerField ? upper : dealer;
        const int row = i < FirstDealerField ? i : i - FirstDealerField;
        grid->addWidget(label_[i], row, 0);
        grid->addWidget(text_[i], row, 1);
    }
    // These two values are constants, not read from the image; RefreshEmbData never changes them.
    text_[RadioTypeField]->setText(QStringLiteral("QD41LS"));
    text_[VersionField]->setText(QStringLiteral("V1.00"));
    // The base colour is set to the button colour in the active, inactive and disabled groups
    // alike, so the version field looks grey in every window state.
    QPalette grey = text_[VersionField]->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        grey.setColor(group, QPalette::Base, grey.color(group, QPalette::Button));
    text_[VersionField]->setPalette(grey);
    // Three single-line heights tall, with its text kept at the top left.
    text_[DescriptionField]->setMinimumHeight(3 * text_[DescriptionField]->sizeHint().height());
    text_[DescriptionField]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    // Twips are converted per axis with the widget's logical DPI, so the dialog keeps its
    // proportions on any screen.
    resize(TwipsToPixels(8415, logicalDpiX()), TwipsToPixels(7605, logicalDpiY()));

    connect(close_, &QPushButton::clicked, this, &frmEmb::CmdClose_Click);

    // Form_Load
    RefreshEmb();
}

// Face first, then data. Each half can also be called alone: RefreshEmbFace rereads only the
// texts, and RefreshEmbData rereads only the image.
void frmEmb::RefreshEmb()
{
    RefreshEmbFace();
    RefreshEmbData();
}

void frmEmb::RefreshEmbFace()
{
    setWindowTitle(program_.text(TextCaption));
    for (int i = 0; i < FieldCount; ++i)
        label_[i]->setText(Pick(program_.CurrentLanguage, LabelTexts[i]));
    frame_->setTitle(Pick(program_.CurrentLanguage, FrameText));
    close_->setText(program_.text(TextClose));
}

void frmEmb::RefreshEmbData()
{
    const MemoryImage &image = program_.image.RadioImage;
    // The stored model code byte goes straight to BandRangeText; a code with no band shows an
    // empty field.
    text_[BandField]->setText(BandRangeText(image.byte(ImageMap::StoredModelCode)));
    // One character per byte, in address order, nothing trimmed.
    text_[DateField]->setText(
        QString::fromLatin1(image.slice(ImageMap::ProductionDate, ImageMap::ProductionDateSize)));
}

// Closes with Accepted, which ends the exec() that shows this dialog.
void frmEmb::CmdClose_Click()
{
    accept();
}
