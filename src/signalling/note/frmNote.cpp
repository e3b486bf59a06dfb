#include "frmNote.h"

#include "EditGrid.h"
#include "FileChooser.h"
#include "ImageState.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "NoteEntries.h"
#include "NoteFiles.h"
#include "Program.h"
#include "SharedTexts.h"
#include "TextRule.h"
#include "Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int GridRows = ImageMap::NoteEntryCount + 1;  // the header row and one row per entry
constexpr int GridCols = 3;

constexpr int TextCaption = 1531;
constexpr int TextImport = 12023;
constexpr int TextExport = 12024;
const QString CallIdHeader = QStringLiteral("CALL ID");  // the same in both languages

// Sizes and places in twips.
constexpr int FormWidth = 7545;
constexpr int FormHeight = 4785;
constexpr int GridLeft = 120;
constexpr int GridTop = 240;
constexpr int GridWidth = 4485;
constexpr int GridHeight = 3900;
constexpr int ColumnWidths[GridCols] = {800, 1680, 1680};
constexpr int RowHeight = 310;
constexpr int ButtonLeft = 5160;
constexpr int ButtonWidth = 1335;
constexpr int ButtonHeight = 375;
constexpr int ImportTop = 600;
constexpr int ExportTop = 1200;
constexpr int OkTop = 2640;
constexpr int CancelTop = 3360;
constexpr int EditorRaise = 10;   // the editor sits this much above its cell
constexpr int EditorNarrow = 30;  // and this much narrower

constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;
constexpr int KeyBackspace = 8;

// The character a key puts into a cell of the column: digits in an ID; "!" to "Z" in a name,
// lower-case letters turned into upper case. 0 when the key puts nothing there.
int AdmittedKey(int col, int key)
{
    if (col == frmNote::ColId)
        return key >= '0' && key <= '9' ? key : 0;
    if (key >= 'a' && key <= 'z')
        return key - 'a' + 'A';
    return key >= 0x21 && key <= 0x5A ? key : 0;
}

}  // namespace

frmNote::frmNote(Program &program, MainWindowOps &ops, QWidget *parent)
    : CallListDialog(parent), program_(program), ops_(ops), grid_(new EditGrid(this)),
      text2_(new QLineEdit), cmdIn_(new QPushButton(this)), cmdOut_(new QPushButton(this)),
      cmdOK_(new QPushButton(this)), cmdCannel_(new QPushButton(this))
{
    const auto x = [this](int twips) { return TwipsToPixels(twips, logicalDpiX()); };
    const auto y = [this](int twips) { return TwipsToPixels(twips, logicalDpiY()); };
    setFixedSize(x(FormWidth), y(FormHeight));
    grid_->setGeometry(x(GridLeft), y(GridTop), x(GridWidth), y(GridHeight));
    const std::pair<QPushButton *, int> buttons[] = {
        {cmdIn_, ImportTop}, {cmdOut_, ExportTop}, {cmdOK_, OkTop}, {cmdCannel_, CancelTop}};
    for (const auto &[button, top] : buttons)
        button->setGeometry(x(ButtonLeft), y(top), x(ButtonWidth), y(ButtonHeight));

    // Whatever arrives other than by a key (a paste, a drop) keeps to what the column's keys
    // type: the lower-case letters of a name become capitals, every other character goes.
    AddTextEditor(grid_, text2_, [this](const QString &text) {
        QString out;
        for (const QChar c : text) {
            if (const int key = c.unicode() < 0x80 ? AdmittedKey(grid_->editCol(), c.unicode()) : 0)
                out += QChar(key);
        }
        return out;
    });
    RouteGridEvents(grid_);

    connect(cmdIn_, &QPushButton::clicked, this, &frmNote::CmdIn_Click);
    connect(cmdOut_, &QPushButton::clicked, this, &frmNote::CmdOut_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmNote::CmdOK_Click);
    connect(cmdCannel_, &QPushButton::clicked, this, &frmNote::CmdCannel_Click);

    Form_Load();
}

frmNote::~frmNote()
{
    // Before the base classes hide the window, which takes the focus from an open editor.
    grid_->setOwnerGoingAway();
}

void frmNote::Show(Program &program, MainWindowOps &ops)
{
    // Each showing loads anew and nothing of an earlier one is read again, so a fresh window
    // behaves as the kept one would.
    frmNote dialog(program, ops, ops.MainWidget());
    RunModal(dialog);
}

void frmNote::Form_Load()
{
    text2_->hide();

    LayOutRows(grid_,
               {GridRows,
                {program_.text(TextNumber), CallIdHeader, program_.text(TextName)},
                ColumnWidths,
                RowHeight,
                RowHeight});

    grid_->setCurrent(1, ColId);
    program_.CurrentGridRow = 1;
    program_.CurrentGridCol = 1;

    RefreshNote();
}

void frmNote::RefreshNote()
{
    RefreshNoteFace();
    RefreshNoteData();
}

void frmNote::RefreshNoteFace()
{
    setWindowTitle(program_.text(TextCaption));
    cmdIn_->setText(program_.text(TextImport));
    cmdOut_->setText(program_.text(TextExport));
    cmdOK_->setText(program_.text(TextOk));
    cmdCannel_->setText(program_.text(TextCancel));
}

void frmNote::RefreshNoteData()
{
    const MemoryImage &image = program_.image.RadioImage;
    for (int i = 0; i < ImageMap::NoteEntryCount; ++i) {
        grid_->setCellText(i + 1, ColId, Note::EntryId(image, i));
        grid_->setCellText(i + 1, ColName, Note::EntryName(image, i));
    }
}

void frmNote::SaveData()
{
    MemoryImage &image = program_.image.RadioImage;
    for (int i = 0; i < ImageMap::NoteEntryCount; ++i) {
        // Each field holds what its cell shows: bytes behind a loaded 0x00 do not survive.
        Note::SetEntryId(image, i, grid_->cellText(i + 1, ColId));
        Note::SetEntryName(image, i, grid_->cellText(i + 1, ColName));
    }
}

void frmNote::TransferFocus()
{
    if (grid_->shownEditor())
        StoreEditor();
}

void frmNote::ShowNoteEditor()
{
    const int row = grid_->row();
    const int col = grid_->col();
    if (row < 1 || col < 1)
        return;
    grid_->openEdit(text2_, row, col, grid_->cellText(row, col));
    const QRect cell = grid_->cellRect(row, col);
    text2_->setGeometry(cell.x(), cell.y() - grid_->twipsToPixelsY(EditorRaise),
                        cell.width() - grid_->twipsToPixelsX(EditorNarrow), cell.height());
    text2_->setMaxLength(col == ColId ? ImageMap::NoteIdSize : ImageMap::NoteNameSize);
    // The cell's text as it is, bytes from a call-list file included; the column's rule governs
    // only what is typed or pasted into it.
    TextRule::SetTextAsIs(text2_, grid_->editOldText());
    text2_->show();
    text2_->selectAll();
    text2_->setFocus();
}

void frmNote::MSHFlexGrid1_KeyPress(int &KeyAscii)
{
    if (KeyAscii == KeyEnter) {
        ShowNoteEditor();
        return;
    }
    const int key = AdmittedKey(grid_->col(), KeyAscii);
    if (key == 0)
        return;
    // The typed character starts the cell anew.
    ShowNoteEditor();
    text2_->setText(QString(QChar(key)));
    text2_->setCursorPosition(1);
}

void frmNote::MSHFlexGrid1_MouseUp(int Button)
{
    if (Button == 1)
        ShowNoteEditor();
}

void frmNote::Text2_KeyPress(int &KeyAscii)
{
    if (KeyAscii == KeyEnter) {
        KeyAscii = 0;
        const int row = grid_->editRow();
        const int col = grid_->editCol();
        StoreEditor();
        if (col == ColId)
            grid_->setCurrent(row, ColName);
        else
            grid_->setCurrent(row < GridRows - 1 ? row + 1 : 1, ColId);
        return;
    }
    if (KeyAscii == KeyEsc) {
        KeyAscii = 0;
        grid_->cancelEdit();
        return;
    }
    if (KeyAscii == KeyBackspace)
        return;
    KeyAscii = AdmittedKey(grid_->editCol(), KeyAscii);
}

void frmNote::Text2_Validate()
{
    // The focus may be on its way to another control; it stays there.
    const QString t = text2_->text();
    text2_->hide();
    grid_->setCellText(grid_->editRow(), grid_->editCol(), t);
}

void frmNote::StoreEditor()
{
    grid_->commitEdit();
    grid_->setFocus();
}

void frmNote::CmdOK_Click()
{
    TransferFocus();
    SaveData();
    CommitImage(program_.image);
    accept();
}

void frmNote::CmdCannel_Click()
{
    reject();
}

void frmNote::CmdIn_Click()
{
    if (ImportNoteFile(program_, this))
        RefreshNoteData();
}

void frmNote::CmdOut_Click()
{
    TransferFocus();
    SaveData();
    // What goes to the file is the block as saved now.
    const QByteArray NoteBuffer =
        program_.image.RadioImage.slice(ImageMap::NoteBlock, ImageMap::NoteBlockSize);
    const QString path = program_.fileChooser().GetSaveFileName(
        this, QString(), program_.NoteFileName, NoteFileFilter);
    if (path.isEmpty())
        return;
    program_.NoteFileName = path;
    WriteNoteFile(program_, NoteBuffer);
}

void frmNote::Form_Unload()
{
    // After OK this returns to the commit point just taken; otherwise it drops everything
    // written since the last one, an import and other dialogs' changes included.
    RevertImage(program_.image);
    ops_.SelectChannelNode();
}
