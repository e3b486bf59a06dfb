/*
 * Runs the two-tone dialog. The "Enc" tab holds the duration, gap and auto-reset lists, the
 * side-tone box and a 32-call grid edited through one floating line edit, and the "Dec" tab holds
 * the format and response lists and tone boxes A to D. Form_Load lays out the grid and fills every
 * list with its texts before ReadTwoTone's values select entries. OK commits any open cell,
 * gathers all controls into DialogValues and hands them to WriteTwoTone. The format list decides
 * which tone boxes are enabled, and a blank first tone empties its whole call row.
 */
#include "frm2Tone.h"

#include "EditGrid.h"
#include "ImageMap.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "SharedTexts.h"
#include "TextRule.h"
#include "Twips.h"
#include "TwoToneCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int WidthTwips = 10320;
constexpr int HeightTwips = 5910;
// The header row plus one row for each of the 32 calls.
constexpr int GridRows = 33;
constexpr int GridCols = 4;
constexpr int RowHeightTwips = 310;
// Number, first tone, second tone, name.
constexpr int ColumnWidthTwips[GridCols] = {800, 1680, 1680, 1380};
// The editor sits inside the cell's lines.
constexpr int EditorDropTwips = 10;
// Taken off the editor's width and height so it does not cover the cell's lines.
constexpr int EditorShrinkTwips = 30;

// Room for the widest clamped tone, "3116.0".
constexpr int ToneLength = 6;
constexpr int NameLength = 7;

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;

constexpr int TextEnc = 1124;
constexpr int TextDec = 1123;
constexpr int TextFirstLabel = 1660;  // Label1(0) to Label1(6): 1660 to 1666
constexpr int TextToneFrequency = 1667;
constexpr int TextFirstToneHeader = 1581;
constexpr int TextSecondToneHeader = 1582;

// Positions in combo_ and label_; 1 is the second duration, and labels 7 to 10 belong to tone
// boxes A to D.
enum List { FirstDurationList = 0, LongDurationList = 2, GapList = 3, AutoResetList = 4,
            FormatList = 5, ResponseList = 6 };

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

bool IsToneKey(int key)
{
    return IsDigit(key) || key == '.';
}

bool IsPrintable(int key)
{
    // Printable ASCII, space included; any of these may start or extend a name.
    return key >= 32 && key <= 126;
}

// Setting a line edit's limit puts its text back and drops the selection; only a change is set.
void SetLengthLimit(QLineEdit *box, int length)
{
    if (box->maxLength() != length)
        box->setMaxLength(length);
}

QString ToneCharacters(const QString &text)
{
    // Keeps digits and dots only: "12a.5 Hz" becomes "12.5".
    QString out;
    for (const QChar c : text) {
        if (IsToneKey(c.unicode()))
            out += c;
    }
    return out;
}

// Tenths from `first` to `last` with one decimal: "0.5", "0.6", ...
QStringList TenthsTexts(int first, int last)
{
    QStringList texts;
    // TenthsTexts(5, 100) gives 96 texts, "0.5" to "10.0", and TenthsTexts(0, 250) gives 251; the
    // list positions are what the codec stores, so these counts must equal DurationEntries and
    // AutoResetEntries.
    for (int n = first; n <= last; ++n)
        texts << QStringLiteral("%1.%2").arg(n / 10).arg(n % 10);
    return texts;
}

}  // namespace

frm2Tone::frm2Tone(Program &program, MainWindowOps &ops, QWidget *parent)
    : CallListDialog(parent), program_(program), ops_(ops), tab_(new QTabWidget),
      check_(new QCheckBox), grid_(new EditGrid), text2_(new QLineEdit), ok_(new QPushButton),
      cancel_(new QPushButton)
{
    // Starting size from twips at the screen's logical DPI; the layouts below place the controls
    // within it.
    resize(TwipsToPixels(WidthTwips, logicalDpiX()), TwipsToPixels(HeightTwips, logicalDpiY()));
    for (QLabel *&label : label_)
        label = new QLabel;
    for (QComboBox *&list : combo_) {
        list = new QComboBox;
        list->setEditable(false);
        DialogKit::EnterMovesFocus(list);
    }
    for (QLineEdit *&box : tone_) {
        box = new QLineEdit;
        box->setAlignment(Qt::AlignCenter);
        // Typed characters are held to digits and dots, and their number to ToneLength.
        DialogKit::SetKeyFilter(box, [](QChar c) { return IsToneKey(c.unicode()); }, ToneLength);
        DialogKit::SelectAllOnFocus(box);
        DialogKit::EnterMovesFocus(box);
    }
    DialogKit::EnterDoesNothing(check_);

    // Tab "Enc": the five lists and the side tone on the left, the call grid on the right.
    auto *enc = new QWidget;
    auto *encLists = new QGridLayout;
    for (int i = FirstDurationList; i <= AutoResetList; ++i) {
        encLists->addWidget(label_[i], i, 0);
        encLists->addWidget(combo_[i], i, 1);
    }
    // The side-tone box spans both columns under the fifth list; the stretching row below it keeps
    // the column at the top.
    encLists->addWidget(check_, AutoResetList + 1, 0, 1, 2);
    encLists->setRowStretch(AutoResetList + 2, 1);
    auto *encLayout = new QHBoxLayout(enc);
    encLayout->addLayout(encLists);
    encLayout->addWidget(grid_, 1);

    // Tab "Dec": format and response at the top, the tones A to D below them.
    auto *dec = new QWidget;
    auto *decLayout = new QGridLayout(dec);
    decLayout->addWidget(label_[FormatList], 0, 0);
    decLayout->addWidget(combo_[FormatList], 0, 1);
    decLayout->addWidget(label_[ResponseList], 1, 0);
    decLayout->addWidget(combo_[ResponseList], 1, 1);
    for (int t = 0; t < TwoTone::ToneCount; ++t) {
        // The tone labels follow the seven list labels in label_.
        decLayout->addWidget(label_[7 + t], 2 + t, 0);
        decLayout->addWidget(tone_[t], 2 + t, 1);
    }
    decLayout->setRowStretch(2 + TwoTone::ToneCount, 1);
    // An empty, stretching third column keeps the labels and boxes at their natural width on the
    // left.
    decLayout->setColumnStretch(2, 1);

    tab_->addTab(enc, QString());
    tab_->addTab(dec, QString());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tab_, 1);
    layout->addLayout(buttons);

    // Pasted text is held to what the keys admit as well.
    AddTextEditor(grid_, text2_, [this](const QString &text) {
        // Name cells keep what TextRule::PrintableAscii returns; tone cells keep digits and dots,
        // the same characters Text2_KeyPress lets through.
        return grid_->editCol() == ColName ? TextRule::PrintableAscii(text) : ToneCharacters(text);
    });
    RouteGridEvents(grid_);

    for (int i = 0; i < int(combo_.size()); ++i)
        connect(combo_[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    for (int i = 0; i < int(tone_.size()); ++i)
        DialogKit::ValidateOnLeave(tone_[i], this, [this, i] { Text1_Validate(i); });
    // Leaving the tab "Enc" hides the editor without a focus move; it commits all the same.
    connect(tab_, &QTabWidget::currentChanged, this, [this] { grid_->commitEdit(); });
    connect(ok_, &QPushButton::clicked, this, &frm2Tone::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &frm2Tone::CmdCannel_Click);

    // Called last so the connections above exist: selecting the stored format then runs
    // Combo1_Click and enables the boxes it uses.
    Form_Load();
}

frm2Tone::~frm2Tone()
{
    // Before the base classes hide the window, which takes the focus from an open editor.
    grid_->setOwnerGoingAway();
}

void frm2Tone::Show(Program &program, MainWindowOps &ops)
{
    // Each showing loads every control anew and keeps nothing of an earlier one, so a fresh
    // window behaves as the kept one would.
    frm2Tone dialog(program, ops, ops.MainWidget());
    RunModal(dialog);
}

void frm2Tone::Form_Load()
{
    text2_->hide();

    LayOutRows(grid_,
               {GridRows,
                {program_.text(TextNumber), program_.text(TextFirstToneHeader),
                 program_.text(TextSecondToneHeader), program_.text(TextName)},
                ColumnWidthTwips,
                RowHeightTwips});
    // The first call's first-tone cell is current when the dialog opens.
    grid_->setCurrent(1, ColFirstTone);
    program_.CurrentGridRow = 1;
    program_.CurrentGridCol = 1;

    Refresh2Tone();
    // Opens on the "Enc" tab.
    tab_->setCurrentIndex(0);
}

void frm2Tone::Refresh2Tone()
{
    Refresh2ToneFace();
    Refresh2ToneData();
}

void frm2Tone::Refresh2ToneFace()
{
    const auto text = [this](int n) { return program_.text(n); };
    // A fixed title, not one of program_'s texts.
    setWindowTitle(QStringLiteral("2 Tone"));
    tab_->setTabText(0, text(TextEnc));
    tab_->setTabText(1, text(TextDec));
    for (int i = FirstDurationList; i <= ResponseList; ++i)
        label_[i]->setText(text(TextFirstLabel + i));
    const QString letters = QStringLiteral("ABCD");
    for (int t = 0; t < TwoTone::ToneCount; ++t)
        label_[7 + t]->setText(letters.at(t) + text(TextToneFrequency));
    check_->setText(text(TextSideTone));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));

    using DialogKit::FillList;
    const QStringList durations = TenthsTexts(5, 100);
    // The lists are filled here, before Refresh2ToneData selects entries; an entry cannot be
    // selected in an empty list.
    for (int i = FirstDurationList; i <= LongDurationList; ++i)
        FillList(combo_[i], durations);
    QStringList gaps;
    for (int k = 0; k < TwoTone::GapEntries; ++k)
        gaps << QString::number(100 * k);
    FillList(combo_[GapList], gaps);
    FillList(combo_[AutoResetList], TenthsTexts(0, 250));
    FillList(combo_[FormatList], TwoTone::DecodeFormatTexts());
    // Three entries, one for each of ResponseEntries' positions.
    FillList(combo_[ResponseList], {text(TextNone), text(TextBeepTone), text(TextBeepToneRespond)});
}

void frm2Tone::Refresh2ToneData()
{
    const TwoTone::DialogValues v = TwoTone::ReadTwoTone(program_.image.RadioImage);
    // ReadTwoTone already gives positions inside each list, so no index here falls outside.
    for (int i = FirstDurationList; i <= LongDurationList; ++i)
        combo_[i]->setCurrentIndex(v.durations[i]);
    combo_[GapList]->setCurrentIndex(v.gapTime);
    combo_[AutoResetList]->setCurrentIndex(v.autoResetTime);
    check_->setChecked(v.sideTone);
    combo_[ResponseList]->setCurrentIndex(v.decodeResponse);
    for (int t = 0; t < TwoTone::ToneCount; ++t)
        DialogKit::SetFilteredText(tone_[t], v.tones[t]);
    // The boxes hold their tones before the format's enable rule runs.
    combo_[FormatList]->setCurrentIndex(v.decodeFormat);
    for (int i = 0; i < TwoTone::CallCount; ++i) {
        // Calls marked empty come back as three empty strings, so their rows are blanked.
        grid_->setCellText(i + 1, ColFirstTone, v.calls[i].firstTone);
        grid_->setCellText(i + 1, ColSecondTone, v.calls[i].secondTone);
        grid_->setCellText(i + 1, ColName, v.calls[i].name);
    }
}

void frm2Tone::SaveData()
{
    TwoTone::DialogValues v;
    for (int i = FirstDurationList; i <= LongDurationList; ++i)
        v.durations[i] = combo_[i]->currentIndex();
    v.gapTime = combo_[GapList]->currentIndex();
    v.autoResetTime = combo_[AutoResetList]->currentIndex();
    v.sideTone = check_->isChecked();
    v.decodeResponse = combo_[ResponseList]->currentIndex();
    v.decodeFormat = combo_[FormatList]->currentIndex();
    for (int t = 0; t < TwoTone::ToneCount; ++t)
        v.tones[t] = tone_[t]->text();
    for (int i = 0; i < TwoTone::CallCount; ++i) {
        // Cells are taken as shown; WriteTwoTone marks a call empty when its first-tone cell is
        // blank.
        v.calls[i] = {grid_->cellText(i + 1, ColFirstTone), grid_->cellText(i + 1, ColSecondTone),
                      grid_->cellText(i + 1, ColName)};
    }
    // Writes straight into the radio image; no commit point is taken here.
    TwoTone::WriteTwoTone(program_.image.RadioImage, v);
}

void frm2Tone::TransferFocus()
{
    // Also an edit whose page the tab "Dec" hides: it stays open until committed.
    if (grid_->commitEdit())
        grid_->setFocus();
}

void frm2Tone::Combo1_Click(int)
{
    const int format = combo_[FormatList]->currentIndex();
    // Nothing to enable while the format list has no selection.
    if (format < 0)
        return;
    const TwoTone::FormatTones used = TwoTone::TonesOf(format);
    for (int t = 0; t < TwoTone::ToneCount; ++t)
        tone_[t]->setEnabled(t == used.first || t == used.second);
}

void frm2Tone::Text1_Validate(int Index)
{
    // "5000" becomes "3116.0" and "12" becomes "288.0".
    tone_[Index]->setText(TwoTone::ClampedToneText(tone_[Index]->text()));
}

void frm2Tone::ApplyColumnRule()
{
    // A call is always begun with its first tone.
    const int row = grid_->row();
    // A key pressed on the name of a row with a blank first tone edits that row's first tone
    // instead.
    if (grid_->cellText(row, ColFirstTone).isEmpty() && grid_->col() != ColFirstTone)
        grid_->setCurrent(row, ColFirstTone);
}

void frm2Tone::MSHFlexGrid1_KeyPress(int &KeyAscii)
{
    ApplyColumnRule();
    const int col = grid_->col();
    bool opens = false;
    if (col == ColFirstTone || col == ColSecondTone) {
        // The limit is set before the editor opens, so the typed character and later keys fall
        // under the column's length.
        SetLengthLimit(text2_, ToneLength);
        opens = IsToneKey(KeyAscii);
    } else if (col == ColName) {
        SetLengthLimit(text2_, NameLength);
        opens = IsPrintable(KeyAscii);
    }
    // Enter opens the cell with its text selected; the number column (0) opens nothing.
    if (KeyAscii == KeyEnter && col >= ColFirstTone && col <= ColName) {
        Show2ToneEditor();
    } else if (opens) {
        // The typed character starts the cell anew.
        Show2ToneEditor();
        // Set after Show2ToneEditor, which loads the cell's old text; the key's character replaces
        // it, and the cursor goes after it.
        text2_->setText(QString(QChar(KeyAscii)));
        text2_->setCursorPosition(1);
    }
}

void frm2Tone::MSHFlexGrid1_MouseUp(int Button)
{
    // Only button 1 opens an editor; other buttons leave the grid as it is.
    if (Button != 1)
        return;
    ApplyColumnRule();
    Show2ToneEditor();
}

void frm2Tone::Show2ToneEditor()
{
    const int row = grid_->row();
    const int col = grid_->col();
    // The header row and the number column are never edited.
    if (row < 1 || col < ColFirstTone)
        return;
    grid_->openEdit(text2_, row, col, grid_->cellText(row, col));
    // Set by the column on every opening, so a name opened by the mouse is never cut to six.
    SetLengthLimit(text2_, col == ColName ? NameLength : ToneLength);
    const QRect cell = grid_->cellRect(row, col);
    const int drop = grid_->twipsToPixelsY(EditorDropTwips);
    // Lowered by EditorDropTwips and shrunk by EditorShrinkTwips in both directions, in the grid's
    // pixel scale.
    text2_->setGeometry(cell.x(), cell.y() + drop,
                        cell.width() - grid_->twipsToPixelsX(EditorShrinkTwips),
                        cell.height() - grid_->twipsToPixelsY(EditorShrinkTwips));
    // The cell's text as it is; the column's rule governs what is typed or pasted into it.
    TextRule::SetTextAsIs(text2_, grid_->editOldText());
    text2_->show();
    text2_->selectAll();
    text2_->setFocus();
}

void frm2Tone::Text2_KeyPress(int &KeyAscii)
{
    // Set on every key, so the limit matches the column being edited, whatever was set before.
    SetLengthLimit(text2_, grid_->editCol() == ColName ? NameLength : ToneLength);
    if (KeyAscii == KeyEnter) {
        KeyAscii = 0;
        // Read before the commit; the move below depends on where the edit was.
        const int row = grid_->editRow();
        const int col = grid_->editCol();
        grid_->commitEdit();
        grid_->setFocus();
        // After a name, the move goes on to the next row's first tone, wrapping: row 32 gives 32 %
        // 32 + 1 = 1, and row 5 gives 6. After a tone, it goes to the next column of the same row.
        if (col == ColName)
            grid_->setCurrent(row % TwoTone::CallCount + 1, ColFirstTone);
        else
            grid_->setCurrent(row, col + 1);
        return;
    }
    if (KeyAscii == KeyEsc) {
        KeyAscii = 0;
        // The key is swallowed and the grid cancels the edit.
        grid_->cancelEdit();
        return;
    }
    // Backspace, digits and dots pass in every column, and the name column also admits the rest of
    // printable ASCII; anything else is dropped by setting 0.
    if (KeyAscii == KeyBackspace || IsToneKey(KeyAscii))
        return;
    if (grid_->editCol() == ColName && IsPrintable(KeyAscii))
        return;
    KeyAscii = 0;
}

void frm2Tone::Text2_Validate()
{
    // Nothing to store when no editor is shown.
    if (!grid_->shownEditor())
        return;
    const int row = grid_->editRow();
    const int col = grid_->editCol();
    QString t = text2_->text();
    // Tones are clamped and shown to a tenth, so "50" becomes "288.0"; an empty tone stays empty,
    // and a name is stored as typed.
    if (col != ColName && !t.isEmpty())
        t = TwoTone::ClampedToneText(t);
    // When the focus is on its way to another control it stays there.
    const bool focused = text2_->hasFocus();
    text2_->hide();
    // Clearing the first tone clears the second tone and the name too, so the row agrees with the
    // empty map WriteTwoTone derives from it.
    if (t.isEmpty() && col == ColFirstTone) {
        // No first tone, no call.
        for (int c = ColFirstTone; c <= ColName; ++c)
            grid_->setCellText(row, c, QString());
    } else {
        grid_->setCellText(row, col, t);
    }
    // The grid takes the focus back only if the editor held it.
    if (focused)
        grid_->setFocus();
}

void frm2Tone::CmdOK_Click()
{
    // An open cell edit is committed first so its text reaches SaveData.
    TransferFocus();
    SaveData();
    accept();
}

void frm2Tone::CmdCannel_Click()
{
    // SaveData, the only writer of the image here, is not called, so the stored values stay as
    // they were.
    reject();
}

void frm2Tone::Form_Unload()
{
    // Runs on every way out and only moves the main window's selection; the image is not reverted
    // here.
    ops_.SelectChannelNode();
}
