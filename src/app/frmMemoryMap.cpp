#include "frmMemoryMap.h"

#include "EditGrid.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "TextRule.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

constexpr int GridRows = ImageMap::RowCount + 1;  // the header row and one row per image row
constexpr int GridCols = ImageMap::RowSize + 1;   // the header column and one per byte
constexpr int ByteColumnTwips = 375;              // the header column is twice as wide
constexpr int LabelWidthTwips = 700;

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsHexKey(int key)
{
    return key >= 0 && key < 0x80 && IsHexDigit(QChar(key));
}

// What the editor admits however the text arrives: upper-case hex digits, at most two.
QString HexCharacters(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (out.size() == 2)
            break;
        if (IsHexDigit(c))
            out += c.toUpper();
    }
    return out;
}

// The editor's text as a cell keeps it: always two digits, an empty text standing for FF.
QString CellForm(const QString &text)
{
    const QString hex = HexCharacters(text);
    if (hex.isEmpty())
        return QStringLiteral("FF");
    if (hex.size() == 1)
        return u'0' + hex;
    return hex;
}

QString ByteText(uint8_t value)
{
    return QString::asprintf("%02X", value);
}

// A cell's byte; nothing when the cell is not exactly two hex digits.
std::optional<uint8_t> CellByte(const QString &text)
{
    if (text.size() != 2 || !IsHexDigit(text.at(0)) || !IsHexDigit(text.at(1)))
        return std::nullopt;
    return uint8_t(text.toUInt(nullptr, 16));
}

void BringForward(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

frmMemoryMap::frmMemoryMap(Program &program, QWidget *parent)
    : DialogKit::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint),
      program_(program), msgMemory_(new EditGrid(this)), txtMemory_(new QLineEdit),
      lblAddr_(new QLabel(QStringLiteral("0000"), this)), Label1_(new QLabel(QStringLiteral("="), this)),
      lblValue_(new QLabel(this)), cmdOK_(new QPushButton(QStringLiteral("&OK"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setWindowTitle(QStringLiteral("Memory Map"));

    txtMemory_->setFrame(false);
    txtMemory_->setAlignment(Qt::AlignCenter);
    // Pasted or dropped text passes the same rule as typed text, and fills only the room that
    // typing has: the digits the editor holds stay, as they do when a key meets a full editor.
    auto *rule = new TextRule(HexCharacters, txtMemory_);
    rule->setLengthLimit(2);
    txtMemory_->setValidator(rule);
    msgMemory_->addEditor(txtMemory_);
    msgMemory_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgMemory_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const int labelWidth = msgMemory_->twipsToPixelsX(LabelWidthTwips);
    for (QLabel *label : {lblAddr_, lblValue_}) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(labelWidth);
    }

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblAddr_);
    bottom->addWidget(Label1_);
    bottom->addWidget(lblValue_);
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(msgMemory_);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();

    connect(msgMemory_, &EditGrid::enterCell, this, &frmMemoryMap::msgMemory_EnterCell);
    connect(msgMemory_, &EditGrid::keyPress, this, [this](int &k) { msgMemory_KeyDown(k); });
    connect(msgMemory_, &EditGrid::mouseUp, this,
            [this](int button, int, const QPoint &) { msgMemory_MouseUp(button); });
    connect(msgMemory_, &EditGrid::scrolled, this, &frmMemoryMap::msgMemory_Scroll);
    connect(msgMemory_, &EditGrid::editorKeyPress, this,
            [this](QWidget *, int &k) { txtMemory_KeyPress(k); });
    connect(msgMemory_, &EditGrid::editorValidate, this, [this](QWidget *) { txtMemory_Validate(); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmMemoryMap::CmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMemoryMap::CmdCancel_Click);
    DialogKit::SetCancelButton(this, cmdCancel_);  // Esc from the buttons too
}

frmMemoryMap::~frmMemoryMap()
{
    // Before the base classes hide the window, which takes the focus from an open editor.
    msgMemory_->setOwnerGoingAway();
}

frmMemoryMap *frmMemoryMap::OpenInstance(const Program &program)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *map = qobject_cast<frmMemoryMap *>(w);
        if (map && !map->IsUnloaded() && &map->program_ == &program)
            return map;
    }
    return nullptr;
}

void frmMemoryMap::Show(Program &program, MainWindowOps &ops)
{
    if (frmMemoryMap *open = OpenInstance(program)) {
        BringForward(open);
        return;
    }
    ops.SaveChannelData();
    auto *map = new frmMemoryMap(program, ops.MainWidget());
    map->ops_ = &ops;
    map->setAttribute(Qt::WA_DeleteOnClose);
    map->show();
}

void frmMemoryMap::ShowModal(Program &program, MainWindowOps &ops)
{
    if (frmMemoryMap *open = OpenInstance(program)) {
        BringForward(open);
        return;
    }
    ops.SaveChannelData();
    auto *map = new frmMemoryMap(program, ops.MainWidget());
    map->ops_ = &ops;
    map->setAttribute(Qt::WA_DeleteOnClose);
    RunModal(*map);
}

void frmMemoryMap::Form_Load()
{
    loaded_ = program_.image.RadioImage;
    EditGrid *g = msgMemory_;
    g->setUpdatesEnabled(false);
    g->setGridSize(GridRows, GridCols);
    for (int c = 0; c < GridCols; ++c) {
        g->setColumnWidthTwips(c, c == 0 ? 2 * ByteColumnTwips : ByteColumnTwips);
        if (c > 0)
            g->setCellText(0, c, QString::number(c - 1, 16).toUpper());
    }
    // Any byte's two digits fit their cell, whatever the font.
    QStringList bytes;
    for (int b = 0; b <= 0xFF; ++b)
        bytes << ByteText(uint8_t(b));
    for (int c = 1; c < GridCols; ++c)
        g->setColumnTexts(c, bytes);
    for (int r = 1; r < GridRows; ++r) {
        g->setCellText(r, 0, QString::number(r - 1, 16).toUpper());
        for (int c = 1; c < GridCols; ++c)
            g->setCellText(r, c, ByteText(loaded_.byte((r - 1) * ImageMap::RowSize + (c - 1))));
    }
    for (int c = 0; c < GridCols; ++c)
        g->setColumnAlignment(c, Qt::AlignCenter);
    g->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->setUpdatesEnabled(true);

    // The header and sixteen rows show; every column fits beside the scroll bar.
    const int rowHeight = g->verticalHeader()->defaultSectionSize();
    g->horizontalHeader()->setFixedHeight(rowHeight);
    const int frame = 2 * g->frameWidth();
    const int bar = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    g->setFixedSize(g->columnWidthPixels(0) + (GridCols - 1) * g->columnWidthPixels(1) + frame + bar,
                    (ImageMap::RowSize + 1) * rowHeight + frame);

    g->setCurrent(1, 1);
}

void frmMemoryMap::msgMemory_EnterCell()
{
    const int row = msgMemory_->row();
    const int col = msgMemory_->col();
    lblAddr_->setText(msgMemory_->cellText(row, 0).left(3) + msgMemory_->cellText(0, col).right(1));
    const std::optional<uint8_t> value = CellByte(msgMemory_->cellText(row, col));
    lblValue_->setText(value ? QString::number(*value) : QString());
}

void frmMemoryMap::msgMemory_KeyDown(int &KeyAscii)
{
    if (KeyAscii == 13) {
        ShowMemoryEditor(msgMemory_->row(), msgMemory_->col());
    } else if (IsHexKey(KeyAscii)) {
        ShowMemoryEditor(msgMemory_->row(), msgMemory_->col());
        txtMemory_->setText(QString(QChar(KeyAscii)).toUpper());
        txtMemory_->setCursorPosition(1);
    } else if (KeyAscii == 27) {
        CmdCancel_Click();  // the window's cancel button
    }
}

void frmMemoryMap::msgMemory_MouseUp(int Button)
{
    if (Button == 1)
        ShowMemoryEditor(msgMemory_->row(), msgMemory_->col());
}

void frmMemoryMap::msgMemory_Scroll()
{
    msgMemory_->cancelEdit();
}

void frmMemoryMap::ShowMemoryEditor(int row, int col)
{
    if (row < 1 || col < 1)
        return;
    msgMemory_->openEdit(txtMemory_, row, col, msgMemory_->cellText(row, col));
    msgMemory_->setCurrent(row, col);
    txtMemory_->setGeometry(msgMemory_->cellRect(row, col));
    txtMemory_->setText(msgMemory_->editOldText());
    txtMemory_->show();
    txtMemory_->selectAll();
    txtMemory_->setFocus();
}

void frmMemoryMap::txtMemory_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        msgMemory_->commitEdit();
        msgMemory_->setFocus();
        const int row = msgMemory_->editRow();
        const int col = msgMemory_->editCol();
        if (col < GridCols - 1) {
            msgMemory_->setCurrent(row, col + 1);
        } else if (row < GridRows - 1) {
            msgMemory_->setCurrent(row + 1, 1);
            msgMemory_->scrollToItem(msgMemory_->currentItem());
        }
        return;
    }
    if (KeyAscii == 27) {
        KeyAscii = 0;  // ends the edit only, the window stays
        msgMemory_->cancelEdit();
        return;
    }
    if (KeyAscii == 8)
        return;
    if (!IsHexKey(KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (txtMemory_->text().size() >= 2 && !txtMemory_->hasSelectedText()) {
        KeyAscii = 0;
        return;
    }
    KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

void frmMemoryMap::txtMemory_Validate()
{
    const QString t = CellForm(txtMemory_->text());
    txtMemory_->hide();  // txtMemory_LostFocus
    msgMemory_->setCellText(msgMemory_->editRow(), msgMemory_->editCol(), t);
}

void frmMemoryMap::CmdOK_Click()
{
    msgMemory_->commitEdit();
    // Only the bytes changed here are written: the window is modeless, and bytes that other
    // windows wrote while it was open must survive its OK.
    QList<std::pair<int, uint8_t>> changes;
    for (int i = 0; i < ImageMap::RowCount; ++i) {
        for (int j = 0; j < ImageMap::RowSize; ++j) {
            const int address = i * ImageMap::RowSize + j;
            const std::optional<uint8_t> value = CellByte(msgMemory_->cellText(i + 1, j + 1));
            if (value && *value != loaded_.byte(address))
                changes.append({address, *value});
        }
    }
    if (!changes.isEmpty()) {
        // The channel grid keeps channels as texts and writes them over the image at its next
        // save: what was typed there meanwhile goes into the image first, and the grid then
        // reloads, so that what the map wrote is what the grid shows and saves.
        if (ops_)
            ops_->SaveChannelData();
        MemoryImage &image = program_.image.RadioImage;
        QList<int> addresses;
        for (const auto &[address, value] : changes) {
            image.setByte(address, value);
            addresses.append(address);
        }
        if (ops_)
            ops_->ImageBytesWritten(addresses);
    }
    accept();
}

void frmMemoryMap::CmdCancel_Click()
{
    reject();
}
