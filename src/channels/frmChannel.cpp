/*
 * Shows the channel rows in an EditGrid whose data cells belong to a ChannelModel. The model's
 * cellChanged signal copies each changed cell into the grid, and cellText/setCellText send each
 * cell either to the model (row data) or to the grid (labels, headers and other cells). One line
 * editor and two lists float over the current cell: ShowChannelEditor opens the right one, and the
 * grid's editorValidate signal hands its text back through TxtChannel_Validate or
 * CboChannel_Validate. The model turns that text into values, and TellChannelNotices shows any
 * notices. Form_Load must run first, and Form_Unload saves. program.CurrentGridRow and
 * CurrentGridCol are shared with other dialogs and follow the grid's current cell.
 */
#include "frmChannel.h"

#include "ChannelCodec.h"
#include "ChannelNotices.h"
#include "ChannelTextRules.h"
#include "EditGrid.h"
#include "Program.h"
#include "SharedTexts.h"
#include "TextRule.h"
#include "ToneText.h"
#include "Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QResizeEvent>

namespace {

// The window's size in twips when not maximised; NormalSize turns it into pixels at the widget's
// logical DPI.
constexpr int NormalWidthTwips = 13420;
constexpr int NormalHeightTwips = 10800;
// The grid's first size in Form_Load; Form_Resize replaces it at the end of the load with the
// whole window.
constexpr int GridWidthTwips = 12150;
constexpr int GridHeightTwips = 9350;
constexpr int HeaderHeightTwips = 500;
// How far each floating editor differs from its cell. The line editor is made smaller by this
// much, and a list is moved up and left and made larger by it.
constexpr int EditorInsetTwips = 20;
// One width per column, indexed from 0. Form_Load reads an entry only while c <= ColMore and c is
// below the grid's column count, so every column up to ColMore needs an entry.
constexpr int ColumnWidthTwips[] = {750, 1250, 1250, 1250, 900, 1100, 1100, 1450, 1450, 1050, 1100};

// The background of the even data rows, both in the grid and on an editor opened over an even row.
const QColor ShadeColor(0xFE, 0xFC, 0xF8);
const QColor HeaderColor(0x13, 0x3A, 0x95);
const QColor LabelColor(0x00, 0x00, 0xFF);
constexpr qreal HeaderFontSize = 10;

// Shown in every row's More column; a click or any key there asks for the channel edit dialog.
const QString MoreText = QStringLiteral(">>");

// Key codes here are ASCII values from the grid's key events; only '0' to '9' count.
bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

// Set again each time the line editor opens on a frequency column, because the name column lifts
// the limit to NoBoxLimit.
constexpr int FrequencyMaxLength = 9;
// The name's length is the rule's own: the box has no shorter limit, which would cut a paste
// before the rule filters it.
constexpr int NoBoxLimit = 32767;

}  // namespace

// The model gets the image, the locale, the tone list and a string-table lookup. The cellChanged
// connection is made before any data loads, so every model change reaches the grid. The three
// editors are created without a parent and given to the grid through addEditor. Each grid signal
// is forwarded to its handler below.
frmChannel::frmChannel(Program &program, QWidget *parent)
    : QWidget(parent), program(program), model_(program.image, program.locale, program.ToneList,
                                                [&program](int n) { return program.text(n); })
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::WindowText, LabelColor);
    p.setColor(QPalette::Text, LabelColor);
    setPalette(p);
    // Without this the Window colour set above is not painted, and the widget shows its parent's
    // background.
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Times New Roman"), 9));

    ChannelGrid = new EditGrid(this);
    // Keeps the grid a view of the model: a changed data cell is always re-read from the model,
    // never passed along as the text that caused the change.
    connect(&model_, &ChannelModel::cellChanged, this, [this](int row, int col) {
        ChannelGrid->setCellText(row, col, model_.cellText(row, col));
    });

    TxtChannel = new QLineEdit;
    TxtChannel->setFrame(false);
    TxtChannel->setAlignment(Qt::AlignCenter);
    // The decimal mark is looked up at every check rather than captured here, so the rule follows
    // program.locale.
    FrequencyRule = new TextRule(
        [this](const QString &text) { return FrequencyCharacters(text, DecimalMark(this->program.locale)); },
        TxtChannel);
    // One box serves both kinds of column. The frequency rule is the starting validator, and
    // ShowChannelEditor sets the right rule each time the box opens.
    NameRule = new TextRule(NameCharacters, TxtChannel);
    NameRule->setLengthLimit(ChannelModel::NameLength);
    TxtChannel->setValidator(FrequencyRule);

    // The tone list is editable so a tone outside the list can be typed; NoInsert keeps typed
    // texts out of the entries.
    CboChannel[0] = new QComboBox;
    CboChannel[0]->setEditable(true);
    CboChannel[0]->setCompleter(nullptr);  // the text stays as typed
    CboChannel[0]->setInsertPolicy(QComboBox::NoInsert);
    CboChannel[0]->setMaxVisibleItems(12);
    // The other list is not editable; ShowChannelEditor clears and refills it for its column each
    // time it opens.
    CboChannel[1] = new QComboBox;

    ChannelGrid->addEditor(TxtChannel);
    ChannelGrid->addEditor(CboChannel[0]);
    ChannelGrid->addEditor(CboChannel[1]);

    connect(ChannelGrid, &EditGrid::keyPress, this, [this](int &k) { ChannelGrid_KeyPress(k); });
    connect(ChannelGrid, &EditGrid::mouseUp, this,
            [this](int button, int shift, const QPoint &) { ChannelGrid_MouseUp(button, shift); });
    connect(ChannelGrid, &EditGrid::cellClick, this, [this] { ChannelGrid_Click(); });
    connect(ChannelGrid, &EditGrid::enterCell, this, [this] { ChannelGrid_EnterCell(); });
    connect(ChannelGrid, &EditGrid::scrolled, this, [this] { ChannelGrid_Scroll(); });
    // The list handlers get index 0 for CboChannel[0] and 1 for any other list editor.
    connect(ChannelGrid, &EditGrid::editorKeyPress, this, [this](QWidget *editor, int &k) {
        if (editor == TxtChannel)
            TxtChannel_KeyPress(k);
        else
            CboChannel_KeyPress(editor == CboChannel[0] ? 0 : 1, k);
    });
    // Only the lists record an old text on focus; the old text of the line editor comes from the
    // grid through editOldText.
    connect(ChannelGrid, &EditGrid::editorGotFocus, this, [this](QWidget *editor) {
        if (editor != TxtChannel)
            CboChannel_GotFocus(editor == CboChannel[0] ? 0 : 1);
    });
    connect(ChannelGrid, &EditGrid::editorValidate, this, [this](QWidget *editor) {
        if (editor == TxtChannel)
            TxtChannel_Validate();
        else
            CboChannel_Validate(editor == CboChannel[0] ? 0 : 1);
    });
}

frmChannel::~frmChannel()
{
    // Before the base classes hide the window, which takes the focus from an open editor.
    ChannelGrid->setOwnerGoingAway();
}

QSize frmChannel::NormalSize() const
{
    return {TwipsToPixels(NormalWidthTwips, logicalDpiX()),
            TwipsToPixels(NormalHeightTwips, logicalDpiY())};
}

// Sets the open flag that Form_Unload clears, then sizes the grid, labels and shades it, and loads
// the rows.
void frmChannel::Form_Load()
{
    program.OpenForms |= OpenWindow::Channel;
    resize(NormalSize());
    TxtChannel->hide();

    // Refilled from program.ToneList at each load. Entry 0 is renamed to the none text each time a
    // tone editor opens.
    CboChannel[0]->clear();
    CboChannel[0]->addItems(program.ToneList);

    ChannelGrid->resize(ChannelGrid->twipsToPixelsX(GridWidthTwips),
                        ChannelGrid->twipsToPixelsY(GridHeightTwips));
    ChannelGrid->setGridSize(program.ChannelGridRows, program.ChannelGridCols);
    ChannelGrid->setHeaderHeightTwips(HeaderHeightTwips);
    for (int c = 0; c < ChannelGrid->cols() && c <= ColMore; ++c) {
        ChannelGrid->setColumnWidthTwips(c, ColumnWidthTwips[c]);
        ChannelGrid->setColumnAlignment(c, Qt::AlignCenter);
    }

    // Row r is labelled r - 1, so row 5 shows "4". The PA, PB and VFO slots show their names
    // instead.
    for (int r = ChannelSlot::First; r <= ChannelSlot::Count; ++r) {
        QString label = QString::number(r - 1);
        if (r == ChannelSlot::PA)
            label = QStringLiteral("PA");
        else if (r == ChannelSlot::PB)
            label = QStringLiteral("PB");
        else if (r == ChannelSlot::VFO)
            label = QStringLiteral("VFO");
        setCellText(r, ColLabel, label);
    }
    // Shades every second row from 2 up to PB across the data columns. ShowChannelEditor gives an
    // editor the same shade whenever its row is even.
    for (int r = 2; r <= ChannelSlot::PB; r += 2) {
        for (int c = ColRxFreq; c <= ColMore; ++c)
            ChannelGrid->setCellBackColor(r, c, ShadeColor);
    }

    // The program's current row and column are set to 1 directly, so other dialogs see a start
    // cell before any grid event.
    ChannelGrid->setCurrent(1, ColRxFreq);
    program.CurrentGridRow = 1;
    program.CurrentGridCol = 1;
    RefreshChannel();
    Form_Resize();
}

// SaveData commits any open editor before the model writes its rows to the image.
void frmChannel::Form_Unload()
{
    program.OpenForms.setFlag(OpenWindow::Channel, false);
    SaveData();
}

void frmChannel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmChannel::Form_Resize()
{
    ChannelGrid->setGeometry(rect());
}

void frmChannel::RefreshChannel()
{
    RefreshChannelFace();
    RefreshData();
}

// Uses program.CurrentGridRow, not the grid's row. Row 3 gives " 2", and the PA, PB and VFO slots
// get two leading spaces. captionChanged is emitted only when the text really changes, so the many
// calls from key handlers are cheap.
void frmChannel::SetCaption()
{
    const int row = program.CurrentGridRow;
    QString label = u' ' + QString::number(row - 1);
    if (row == ChannelSlot::PA)
        label = QStringLiteral("  PA");
    else if (row == ChannelSlot::PB)
        label = QStringLiteral("  PB");
    else if (row == ChannelSlot::VFO)
        label = QStringLiteral("  VFO");
    const QString caption =
        program.text(1100) + u'(' + program.text(1120) + label + u')';
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        emit captionChanged(caption);
    }
}

void frmChannel::RefreshChannelFace()
{
    SetCaption();
    // One header per column from 0 to ColMore. The last one is chosen by program.CurrentLanguage
    // instead of coming from the string table.
    const QString header[] = {
        program.text(1120), program.text(1121), program.text(1122), program.text(1349),
        program.text(1357), program.text(1417), program.text(1631),
        QStringLiteral("QT/DQT ") + program.text(1123), QStringLiteral("QT/DQT ") + program.text(1124),
        program.text(1125),
        program.CurrentLanguage == Language::Chinese ? QStringLiteral("更多..") : QStringLiteral("More.."),
    };
    for (int c = 0; c < ChannelGrid->cols() && c <= ColMore; ++c) {
        ChannelGrid->setCellForeColor(0, c, HeaderColor);
        ChannelGrid->setCellFontSize(0, c, HeaderFontSize);
        setCellText(0, c, header[c]);
    }
    // Writes the More text again and colours the label of every row, from First to Count.
    for (int r = ChannelSlot::First; r <= ChannelSlot::Count; ++r) {
        setCellText(r, ColMore, MoreText);
        ChannelGrid->setCellForeColor(r, ColLabel, LabelColor);
    }
}

// Repaints are paused because the reload arrives as one cellChanged signal for each cell.
void frmChannel::RefreshData()
{
    ChannelGrid->setUpdatesEnabled(false);
    model_.RefreshData();
    ChannelGrid->setUpdatesEnabled(true);
}

// The commit must come first; otherwise the text of an open editor would miss this save.
void frmChannel::SaveData()
{
    ChannelGrid->commitEdit();
    model_.SaveData();
}

void frmChannel::KeepWrittenRecords(const QList<int> &addresses)
{
    model_.KeepWrittenRecords(addresses);
}

void frmChannel::TransferFocus()
{
    if (ChannelGrid->commitEdit())
        ChannelGrid->setFocus();
}

// Data cells are read from the model and all other cells from the grid, so callers need not know
// where a cell's text lives.
QString frmChannel::cellText(int row, int col) const
{
    return ChannelModel::IsDataCell(row, col) ? model_.cellText(row, col)
                                              : ChannelGrid->cellText(row, col);
}

void frmChannel::setCellText(int row, int col, const QString &text)
{
    if (ChannelModel::IsDataCell(row, col))
        model_.setCellText(row, col, text);
    else
        ChannelGrid->setCellText(row, col, text);
}

// A hidden editor means no edit is open, so nothing is applied. The box is hidden before applying,
// so a second validate during the apply finds it hidden and returns.
void frmChannel::TxtChannel_Validate()
{
    if (TxtChannel->isHidden())
        return;
    const int row = ChannelGrid->editRow();
    const QString t = TxtChannel->text();
    TxtChannel->hide();
    switch (ChannelGrid->editCol()) {
    case ColRxFreq: setChannelRx(row, t); break;
    case ColTxFreq: setChannelTx(row, t); break;
    // The name goes to the model as it stands, with no notices.
    case ColName: model_.setCellText(row, ColName, t); break;
    default: break;
    }
}

void frmChannel::setChannelRx(int row, const QString &text)
{
    TellChannelNotices(program, model_.setChannelRx(row, text));
}

// Gives the model the new text together with the cell's text from when the edit opened.
void frmChannel::setChannelTx(int row, const QString &text)
{
    TellChannelNotices(program, model_.setChannelTx(row, text, ChannelGrid->editOldText()));
}

// Uses the same hide-first guard as TxtChannel_Validate. The model gets the typed text and the
// text the list had when it took the focus.
void frmChannel::CboChannel_Validate(int Index)
{
    QComboBox *cbo = CboChannel[Index];
    if (cbo->isHidden())
        return;
    const QString typed = cbo->currentText();
    cbo->hide();
    model_.CommitList(ChannelGrid->editRow(), ChannelGrid->editCol(), typed, ComboOldText);
}

void frmChannel::RecordCurrentCell()
{
    program.CurrentGridRow = ChannelGrid->row();
    program.CurrentGridCol = ChannelGrid->col();
}

// Opens the editor that fits the grid's current cell, fills it with the cell's text and gives it
// the focus. The shade of the current row is kept on the editor.
void frmChannel::ShowChannelEditor()
{
    RecordCurrentCell();
    const int row = ChannelGrid->row();
    const int col = ChannelGrid->col();
    const QString c = cellText(row, col);
    SetCaption();

    const QRect cell = ChannelGrid->cellRect(row, col);
    const int dx = ChannelGrid->twipsToPixelsX(EditorInsetTwips);
    const int dy = ChannelGrid->twipsToPixelsY(EditorInsetTwips);
    const QColor back = row % 2 == 0 ? ShadeColor : QColor(Qt::white);

    // Every column from ColRxFreq to ColName uses the line editor; the others use one of the two
    // lists.
    if (col >= ColRxFreq && col <= ColName) {
        ChannelGrid->openEdit(TxtChannel, row, col, c);
        TxtChannel->setGeometry(cell.x(), cell.y(), cell.width() - dx, cell.height() - dy);
        if (col == ColName) {
            // A loaded name is shown as it is; only what is typed or pasted meets the rule.
            TxtChannel->setValidator(NameRule);
            TxtChannel->setMaxLength(NoBoxLimit);
            // Shown without passing through NameRule, so a stored name with characters the rule
            // would drop still opens unchanged.
            TextRule::SetTextAsIs(TxtChannel, c);
        } else {
            TxtChannel->setValidator(FrequencyRule);
            TxtChannel->setMaxLength(FrequencyMaxLength);
            TxtChannel->setText(c);
        }
        TxtChannel->show();
        TxtChannel->selectAll();
        TxtChannel->setFocus();
        EditGrid::SetBackColor(TxtChannel, back);
        return;
    }

    // Makes a list larger than its cell by the inset on the left and by twice the inset in height,
    // so the frame of the list covers the cell's borders.
    const auto placeList = [&](QComboBox *cbo) {
        cbo->setGeometry(cell.x() - dx, cell.y() - dy, cell.width() + dx, cell.height() + 2 * dy);
    };
    // Records the old text before showing the list, so Esc in CboChannel_KeyPress can restore it.
    const auto open = [&](QComboBox *cbo) {
        ComboOldText = cbo->currentText();
        cbo->show();
        cbo->setFocus();
    };

    if (col == ColRxTone || col == ColTxTone) {
        QComboBox *cbo = CboChannel[0];
        if (c.isEmpty()) {
            placeList(cbo);
            return;  // a blank tone cell opens no editor
        }
        ChannelGrid->openEdit(cbo, row, col, c);
        placeList(cbo);
        EditGrid::SetBackColor(cbo, back);
        cbo->setItemText(0, program.text(TextNone));
        // Exact and case-sensitive matching. A tone text that is not among the entries is shown as
        // edit text instead of being dropped.
        const int i = cbo->findText(c, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            cbo->setCurrentIndex(i);
        else
            cbo->setEditText(c);
        open(cbo);
        cbo->lineEdit()->selectAll();
        return;
    }

    // The remaining list columns share the second list, which is refilled with that column's
    // entries each time.
    if (col >= ColStep && col <= ColSignal && col != ColRxTone && col != ColTxTone) {
        QComboBox *cbo = CboChannel[1];
        ChannelGrid->openEdit(cbo, row, col, c);
        placeList(cbo);
        cbo->clear();
        EditGrid::SetBackColor(cbo, back);
        const auto text = [this](int n) { return program.text(n); };
        switch (col) {
        case ColStep: cbo->addItems(StepList(program.image.ModelCode)); break;
        case ColSpacing: cbo->addItems(SpacingList()); break;
        case ColPower: cbo->addItems(PowerList(text)); break;
        default: cbo->addItems(SignallingList(text)); break;
        }
        // A text with no exact entry gives index -1, which leaves the list with no selection.
        cbo->setCurrentIndex(cbo->findText(c, Qt::MatchExactly | Qt::MatchCaseSensitive));
        open(cbo);
    }
}

// A row with no receive frequency can only be edited at that column. The transmit tone can't be
// edited while the transmit frequency is empty. For example, a click on the name of an empty row
// moves the cursor to ColRxFreq.
void frmChannel::ForceColumn()
{
    // The grid's own row: CurrentGridRow is also set by other dialogs.
    const int row = ChannelGrid->row();
    if (cellText(row, ColRxFreq).isEmpty()) {
        ChannelGrid->setCurrent(row, ColRxFreq);
        program.CurrentGridCol = ColRxFreq;
    } else if (ChannelGrid->col() == ColTxTone && cellText(row, ColTxFreq).isEmpty()) {
        ChannelGrid->setCurrent(row, ColTxFreq);
        program.CurrentGridCol = ColTxFreq;
    }
}

void frmChannel::MoveTo(int col)
{
    ChannelGrid->setCurrent(ChannelGrid->editRow(), col);
}

// Reads the column recorded by RecordCurrentCell, not the grid's own column. The dialog request
// follows a save, so the dialog finds the model and the image in step.
void frmChannel::ChannelGrid_Click()
{
    if (program.CurrentGridCol != ColMore)
        return;
    SaveData();
    program.CurrentGridRow = ChannelGrid->row();
    emit channelEditRequested();
}

void frmChannel::ChannelGrid_KeyPress(int &KeyAscii)
{
    // Runs first, so the key acts on the column the cursor was forced to.
    ForceColumn();
    const QChar mark = DecimalMark(program.locale);
    switch (ChannelGrid->col()) {
    case ColRxFreq:
    case ColTxFreq:
        if (KeyAscii == 13) {
            ShowChannelEditor();
        } else if (IsDigit(KeyAscii) || KeyAscii == '.') {
            // A comma starts no edit, whatever the locale's mark; inside the editor it is one.
            ShowChannelEditor();
            // A typed '5' opens the editor holding "5" with the cursor after it. A '.' opens it
            // holding the locale's decimal mark.
            TxtChannel->setText(IsDigit(KeyAscii) ? QString(QChar(KeyAscii)) : QString(mark));
            TxtChannel->setCursorPosition(1);
        }
        break;
    case ColName:
        if (KeyAscii == 13) {
            ShowChannelEditor();
        } else if (KeyAscii >= 32 && KeyAscii <= 126) {
            ShowChannelEditor();
            TxtChannel->setText(QString(QChar(KeyAscii)));
            TxtChannel->setCursorPosition(1);
        }
        break;
    // Any key in the More column saves the grid and asks for the edit dialog.
    case ColMore:
        SaveData();
        program.CurrentGridRow = ChannelGrid->row();
        emit channelEditRequested();
        break;
    default:
        if (KeyAscii == 13)
            ShowChannelEditor();
        break;
    }
}

void frmChannel::ChannelGrid_MouseUp(int Button, int Shift)
{
    // A release of the left button runs ForceColumn and then opens an editor on the resulting
    // cell.
    if (Button == 1) {
        ForceColumn();
        ShowChannelEditor();
    } else if (Button == 2 && Shift == 7) {
        emit memoryMapRequested();
    }
}

void frmChannel::ChannelGrid_EnterCell()
{
    RecordCurrentCell();
}

// A floating editor keeps the position set when it opened and doesn't move with the cells, so
// scrolling commits it.
void frmChannel::ChannelGrid_Scroll()
{
    ChannelGrid->commitEdit();
}

void frmChannel::TxtChannel_KeyPress(int &KeyAscii)
{
    // Enter (13) commits and moves one column to the right on the row of the edit. Setting the key
    // to 0 stops the box from getting it.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        ChannelGrid->commitEdit();
        ChannelGrid->setFocus();
        MoveTo(ChannelGrid->editCol() + 1);
        return;
    }
    // Esc (27) drops the edit without applying it.
    if (KeyAscii == 27) {
        KeyAscii = 0;
        ChannelGrid->cancelEdit();
        return;
    }
    if (KeyAscii == 8)
        return;
    // The name column lets through only printable ASCII; Backspace (8) has already returned above.
    if (ChannelGrid->editCol() == ColName) {
        if (KeyAscii < 32 || KeyAscii > 126)
            KeyAscii = 0;
        return;
    }
    // Either mark types the locale's own; a second one is the normaliser's to read.
    KeyAscii = FrequencyKey(KeyAscii, DecimalMark(program.locale));
}

// Enter commits and moves on; the other keys are filtered only for the tone list (index 0).
void frmChannel::CboChannel_KeyPress(int Index, int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        // Read before commitEdit, so the move and the empty transmit tone test use the cell that
        // was just edited.
        const int row = ChannelGrid->editRow();
        const int col = ChannelGrid->editCol();
        ChannelGrid->commitEdit();
        ChannelGrid->setFocus();
        // From the receive tone, when the row's transmit tone is empty, the cursor jumps to the
        // signalling column; otherwise it goes to the next column.
        MoveTo(col == ColRxTone && cellText(row, ColTxTone).isEmpty() ? ColSignal : col + 1);
        SetCaption();
        return;
    }
    SetCaption();
    // The second list passes every other key on unchanged.
    if (Index == 1)
        return;
    if (KeyAscii == 27) {
        KeyAscii = 0;
        CboChannel[0]->setEditText(ComboOldText);
        return;
    }
    const QLineEdit *edit = CboChannel[0]->lineEdit();
    // ToneKeyFilter looks at the current text, the length of the selection and the key. It returns
    // the key to pass on, with 0 to drop it, and whether the list should open.
    const ToneKey rule = ToneKeyFilter(edit->text(), int(edit->selectedText().size()), KeyAscii,
                                       DecimalMark(program.locale));
    if (rule.dropDown)
        ChannelGrid->dropDown(CboChannel[0]);
    KeyAscii = rule.key;
}

// Only the lists record an old text here; it is read again by Esc and by CboChannel_Validate.
void frmChannel::CboChannel_GotFocus(int Index)
{
    ComboOldText = CboChannel[Index]->currentText();
}
