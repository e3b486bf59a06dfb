// The call-list grid of the five-tone dialog: its layout, the keys and clicks that open the two
// floating editors, the editors' rules, and the question that guards a special-call row.
#include "frm5Tone.h"

#include "EditGrid.h"
#include "FiveToneBoxes.h"
#include "FiveToneStandard.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"
#include "TextRule.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// These are per column, in Column order: the header text numbers are looked up through
// program_.text, and the widths are in twips.
constexpr int HeaderTexts[6] = {1846, 1583, 1584, 1585, 1586, 1559};
constexpr int ColumnWidthTwips[6] = {400, 1230, 3980, 1030, 1380, 1130};
constexpr int HeaderHeightTwips = 380;
constexpr int RowHeightTwips = 280;
constexpr int GridWidthTwips = 9360;
constexpr int GridHeightTwips = 3600;
// The text editor stays inside its cell; the list editor reaches over the cell's border.
constexpr int TextEditorInsetX = 30;
constexpr int TextEditorInsetY = 10;
constexpr int ListEditorOutset = 20;
// These are the most characters the code and name editors accept. Txt5Tone_KeyPress enforces them
// on keys, and txt5ToneRule_ enforces them on pastes.
constexpr int CodeLimit = 40;
constexpr int NameLimit = 7;

const QString ResetQuestion = QStringLiteral("Reset Special Call of this channel,OK or Not");

bool IsDigitKey(int k)
{
    return k >= '0' && k <= '9';
}

bool IsPrintableKey(int k)
{
    // This is printable ASCII, space through tilde. The name column opens on and accepts only
    // these keys.
    return k >= 32 && k <= 126;
}

}  // namespace

// Creates the grid, the line editor for code and name cells, and the list editor for standard and
// length cells. Both editors float over the grid, and PlaceEditor positions them.
void frm5Tone::BuildGrid()
{
    grid_ = new EditGrid;
    RouteGridEvents(grid_);
    grid_->setFixedSize(grid_->twipsToPixelsX(GridWidthTwips), grid_->twipsToPixelsY(GridHeightTwips));

    txt5Tone_ = new QLineEdit;
    QFont editorFont(QStringLiteral("MS Sans Serif"));
    editorFont.setPointSizeF(8.25);
    txt5Tone_->setFont(editorFont);
    // Whatever arrives other than by a key (a paste) keeps to the column's characters and to the
    // column's typing limit. The limit is the rule's, not the box's maximum length, so a cell's
    // whole text always fits when the editor opens on it.
    txt5ToneRule_ = AddTextEditor(grid_, txt5Tone_, [this](const QString &text) {
        if (grid_->editCol() != ColCode)
            return TextRule::PrintableAscii(text);
        QString out;
        for (const QChar c : text) {
            // Only ASCII letters are upper-cased, so 'b' is kept as 'B' when ToneDigits holds 'B'.
            // Any other character stays only if ToneDigits holds it as it is.
            const QChar upper = c.unicode() < 0x80 ? c.toUpper() : c;
            if (FiveTone::ToneDigits.contains(upper))
                out += upper;
        }
        return out;
    });
    cbo_ = new QComboBox;
    cbo_->setEditable(false);
    grid_->addEditor(cbo_);

    // Scrolling moves the cell under an open editor, so the editor is placed again.
    connect(grid_, &EditGrid::scrolled, this, [this] { PlaceEditor(); });
    // This fires for the user's changes only. Selections made by the program go through SelectCbo,
    // which blocks this signal and calls Cbo_Click itself.
    connect(cbo_, &QComboBox::currentIndexChanged, this, [this] { Cbo_Click(); });
}

void frm5Tone::EditorKeyPress(QWidget *editor, int &KeyAscii)
{
    if (editor == txt5Tone_)
        Txt5Tone_KeyPress(KeyAscii);
    else
        Cbo_KeyPress(KeyAscii);
}

void frm5Tone::EditorValidate(QWidget *editor)
{
    // Once the dialog is unloading, an editor that loses the focus writes nothing into the grid.
    if (unloading_)
        return;
    if (editor == txt5Tone_)
        Txt5Tone_Validate();
    else
        Cbo_Validate();
}

void frm5Tone::LayoutGrid()
{
    txt5Tone_->hide();
    QStringList headers;
    for (const int text : HeaderTexts)
        headers << program_.text(text);
    LayOutRows(grid_, {GridRows, headers, ColumnWidthTwips, RowHeightTwips, HeaderHeightTwips});
    // These column texts set the widths of their columns; the cells themselves are filled below.
    grid_->setColumnTexts(ColStandard, FiveTone::StandardNames());
    grid_->setColumnTexts(ColLength, FiveTone::ToneLengthTexts());
    grid_->setColumnTexts(ColCode, MessageCellsOfOneCharacter());
    // Columns widened for their texts widen the grid rather than hide behind a scroll bar.
    grid_->setFixedWidth(qMax(grid_->twipsToPixelsX(GridWidthTwips), grid_->widthForColumns()));
    // Row 0 is the header; rows 1 to 100 start on standard 0 and length 70.
    for (int r = 1; r < GridRows; ++r) {
        grid_->setCellText(r, ColStandard, FiveTone::StandardName(0));
        grid_->setCellText(r, ColLength, QStringLiteral("70"));
    }
    grid_->setCurrent(1, ColKind);
}

QStringList frm5Tone::MessageCellsOfOneCharacter() const
{
    QStringList cells;
    // There is one cell for each pairing of a called-ID character with a message character, each
    // filled to full length. With 3 ID characters and 4 message characters, the list holds 12
    // cells.
    for (const QChar id : FiveTone::CalledIdCharacters) {
        for (const QChar message : FiveTone::MessageCharacters) {
            cells << FiveTone::MessageCellText(QString(FiveTone::CalledIdLength, id),
                                               QString(FiveTone::MessageLimit, message),
                                               messageTexts());
        }
    }
    return cells;
}

QString frm5Tone::cellText(int row, int col) const
{
    return grid_->cellText(row, col);
}

void frm5Tone::setCellText(int row, int col, const QString &text)
{
    grid_->setCellText(row, col, text);
}

void frm5Tone::PlaceEditor()
{
    // The edited cell, not the current one, decides where the editors go.
    const QRect cell = grid_->cellRect(grid_->editRow(), grid_->editCol());
    if (txt5Tone_->isVisible()) {
        txt5Tone_->setGeometry(cell.x(), cell.y(),
                               cell.width() - grid_->twipsToPixelsX(TextEditorInsetX),
                               cell.height() - grid_->twipsToPixelsY(TextEditorInsetY));
    }
    if (cbo_->isVisible()) {
        // The list editor starts above and left of the cell by the outset and is that much wider,
        // so its right edge meets the cell's. Its height is its own.
        const int dx = grid_->twipsToPixelsX(ListEditorOutset);
        const int dy = grid_->twipsToPixelsY(ListEditorOutset);
        cbo_->setGeometry(cell.x() - dx, cell.y() - dy, cell.width() + dx, cbo_->sizeHint().height());
    }
}

void frm5Tone::Show5ToneEditor()
{
    // Opens the editor suited to the current column: the line editor for code and name, the list
    // for standard and length. The number and kind columns open nothing.
    const int row = grid_->row();
    const int col = grid_->col();
    if (col == ColCode || col == ColName) {
        grid_->openEdit(txt5Tone_, row, col, cellText(row, col));
        // The limit set here is the one the paste rule enforces for this column.
        txt5ToneRule_->setLengthLimit(col == ColCode ? CodeLimit : NameLimit);
        // The cell's text as it is; the column's rule governs what is typed or pasted into it.
        TextRule::SetTextAsIs(txt5Tone_, grid_->editOldText());
        txt5Tone_->show();
        PlaceEditor();
        txt5Tone_->selectAll();
        txt5Tone_->setFocus();
    } else if (col == ColStandard || col == ColLength) {
        grid_->openEdit(cbo_, row, col, cellText(row, col));
        {
            // Without the blocker, clearing and refilling the list would raise Cbo_Click for each
            // index change.
            const QSignalBlocker quiet(cbo_);
            cbo_->clear();
            cbo_->addItems(col == ColStandard ? FiveTone::StandardNames() : FiveTone::ToneLengthTexts());
            cbo_->setCurrentIndex(-1);
        }
        // The column's default is selected first and the cell's own text second. Each selection
        // runs Cbo_Click, so in the standard column the tone table follows.
        SelectCbo(col == ColStandard ? 0 : cbo_->findText(QStringLiteral("70")));
        SelectCbo(cbo_->findText(cellText(row, col)));
        cbo_->show();
        PlaceEditor();
        cbo_->setFocus();
    }
}

void frm5Tone::SelectCbo(int index)
{
    {
        // Blocking the signal and then calling Cbo_Click runs the rule exactly once, even when the
        // index did not change.
        const QSignalBlocker quiet(cbo_);
        cbo_->setCurrentIndex(index);
    }
    Cbo_Click();
}

void frm5Tone::CloseEditor(QWidget *editor)
{
    // An editor closed from its own keys or by the dialog hands the focus to the grid; one that
    // lost the focus to another control leaves it there.
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    if (hadFocus)
        grid_->setFocus();
}

bool frm5Tone::AskResetSpecialCall()
{
    // Ok clears the row's kind and code, so the row becomes an ordinary entry. Any other answer
    // leaves the row unchanged and returns false, which stops the caller.
    const QMessageBox::StandardButton answer = program_.prompter().Ask(
        ResetQuestion, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical, ProductName);
    if (answer != QMessageBox::Ok)
        return false;
    const int row = grid_->row();
    setCellText(row, ColKind, QString());
    setCellText(row, ColCode, QString());
    return true;
}

void frm5Tone::MSHFlexGrid1_KeyPress(int &KeyAscii)
{
    const int row = grid_->row();
    // A code cell whose kind cell is filled holds a special call, and it is edited only after the
    // user agrees to reset it.
    if (grid_->col() == ColCode && !cellText(row, ColKind).isEmpty() && !AskResetSpecialCall())
        return;
    // In a row with no code, the key goes to the code column, so the other cells of an empty row
    // are not edited before its code.
    if (cellText(row, ColCode).isEmpty())
        grid_->setCurrent(row, ColCode);

    switch (grid_->col()) {
    case ColCode:
    case ColName: {
        // Enter opens the cell's text with it selected. Otherwise a digit in the code column, or
        // any printable key in the name column, opens the editor with that key as its only
        // character.
        const bool opens = grid_->col() == ColCode ? IsDigitKey(KeyAscii) : IsPrintableKey(KeyAscii);
        if (KeyAscii == 13) {
            Show5ToneEditor();
        } else if (opens) {
            Show5ToneEditor();
            txt5Tone_->setText(QString(QChar(KeyAscii)));
            txt5Tone_->setCursorPosition(1);
        }
        break;
    }
    // The standard and length columns open only on Enter.
    case ColStandard:
    case ColLength:
        if (KeyAscii == 13)
            Show5ToneEditor();
        break;
    default:
        break;
    }
}

void frm5Tone::MSHFlexGrid1_MouseUp(int Button)
{
    const int row = grid_->row();
    // The reset question comes before the button test, so it is asked whichever button was
    // released.
    if (grid_->col() == ColCode && !cellText(row, ColKind).isEmpty() && !AskResetSpecialCall())
        return;
    if (Button != 1)
        return;
    // An empty row moves to the code column unless it is already there; then the editor for the
    // current column opens.
    if (cellText(row, ColCode).isEmpty() && grid_->col() != ColCode)
        grid_->setCurrent(row, ColCode);
    Show5ToneEditor();
}

void frm5Tone::Txt5Tone_KeyPress(int &KeyAscii)
{
    // Enter commits and moves on. From the code column it goes to the standard of the same row;
    // from the name column it goes to the code of the next row, wrapping from row 100 to row 1.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        const int row = grid_->editRow();
        const int col = grid_->editCol();
        grid_->commitEdit();
        grid_->setFocus();
        if (col == ColCode)
            grid_->setCurrent(row, ColStandard);
        else
            grid_->setCurrent(row == GridRows - 1 ? 1 : row + 1, ColCode);
        return;
    }
    // Escape drops the typed text through cancelEdit, and the cell keeps what it had.
    if (KeyAscii == 27) {
        KeyAscii = 0;
        grid_->cancelEdit();
        return;
    }
    // Backspace passes unchanged, so it can delete even when the text is at its limit.
    if (KeyAscii == 8)
        return;

    int key = KeyAscii;
    if (grid_->editCol() == ColCode) {
        // Lowercase a to f become A to F before the ToneDigits test.
        if (key >= 'a' && key <= 'f')
            key -= 'a' - 'A';
        if (!FiveTone::ToneDigits.contains(QChar(key)) || !IsPrintableKey(key))
            key = 0;
    } else if (!IsPrintableKey(key)) {
        key = 0;
    }
    // This counts the characters that stay once the typed key replaces the selection. With a
    // 7-character name all selected, kept is 0 and the key is accepted. With nothing selected,
    // kept is 7 and the key is dropped.
    const int kept = int(txt5Tone_->text().size() - txt5Tone_->selectedText().size());
    if (key != 0 && kept >= (grid_->editCol() == ColCode ? CodeLimit : NameLimit))
        key = 0;
    KeyAscii = key;
}

void frm5Tone::Txt5Tone_Validate()
{
    // A hidden editor has already closed, so there is nothing to write.
    if (txt5Tone_->isHidden())
        return;
    const int row = grid_->editRow();
    const int col = grid_->editCol();
    QString t = txt5Tone_->text();
    if (col == ColCode) {
        // A typed code is recognised against the row's current kind and the own ID in TxtID, and
        // the result may change both the kind cell and the code text written.
        const FiveTone::CallCells cells =
            FiveTone::RecogniseTypedCode(t, cellText(row, ColKind), txtId_->text(), messageTexts());
        setCellText(row, ColKind, cells.kind);
        t = cells.code;
    }
    CloseEditor(txt5Tone_);
    setCellText(row, col, t);
}

void frm5Tone::Cbo_Click()
{
    // Only the standard column drives the tone table; length choices and an empty selection change
    // nothing.
    if (grid_->col() != ColStandard || cbo_->currentIndex() < 0)
        return;
    shownStandard_ = cbo_->currentIndex();
    ShowToneTable();
}

void frm5Tone::Cbo_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 27) {
        // The cell keeps its text, and the tone table goes back to the standard the cell shows.
        KeyAscii = 0;
        SelectCbo(cbo_->findText(grid_->editOldText()));
        grid_->cancelEdit();
        return;
    }
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    const int row = grid_->editRow();
    const int col = grid_->editCol();
    // Enter commits and moves one column right: from standard to length, and from length to name.
    grid_->commitEdit();
    grid_->setFocus();
    grid_->setCurrent(row, col + 1);
}

void frm5Tone::Cbo_Validate()
{
    // A hidden list has no edit left to write.
    if (cbo_->isHidden())
        return;
    const QString text = cbo_->currentText();
    CloseEditor(cbo_);
    setCellText(grid_->editRow(), grid_->editCol(), text);
}

void frm5Tone::TransferFocus5Tone()
{
    // Only an editor that commitEdit reports as committed hands the focus back to the grid.
    if (grid_->commitEdit())
        grid_->setFocus();
}
