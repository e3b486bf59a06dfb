#pragma once
// A grid whose cells are edited only through floating editors (a QLineEdit or a QComboBox) that
// its window lays over the current cell. Cells are addressed as the windows count them: row 0 is
// the fixed header row, column 0 the fixed label column, the data cells start at (1, 1).
//
// The grid raises the events the windows are written against:
// - keyPress: a typed character, Enter (13), Esc (27) or Backspace (8); a handler drops the key
//   by setting it to 0. Navigation keys keep their usual meaning and raise nothing.
// - mouseUp (button 1 left, 2 right, 4 middle; shift 1 Shift + 2 Ctrl + 4 Alt), then cellClick
//   for a left button released over the cells. Only the left button moves the current cell.
//   A click on the header row raises cellClick only.
// - enterCell whenever the current cell changes, by the user or by code; scrolled on any scroll.
// For each editor added with addEditor:
// - editorKeyPress, as keyPress; a handler may drop the key or replace it by another character;
// - editorGotFocus, the first time the editor takes the focus after it was shown, and later
//   only for a real focus move (not a popup closing or the window being activated again);
// - editorValidate: the commit of the open edit, raised only through commitEdit, once per edit.
//
// The open edit is one thing, held here: the editor shown, the cell it was opened on and that
// cell's text at the time. At most one editor is shown: opening an edit first commits the one
// that is open. Every way out of an edit commits it once into its own cell, or cancels it:
// - the owner's Enter, Esc, scroll and command handlers call commitEdit or cancelEdit;
// - Tab and Shift+Tab in an editor commit it and give the grid the focus;
// - the focus leaving the editor for anything else (another cell, another control, another
//   window) commits it; only a list opening its own popup keeps it open;
// - a press anywhere else in the window while a list's popup is open closes the popup, commits
//   the edit and goes on to what was pressed, as it would with the popup closed: another cell is
//   entered, a control takes the focus and the click.
// A list editor's open popup is a ListPopup's: the row the user moved to in it is the choice when
// it closes by Enter, Tab, F4 or Alt+Up/Down; when the user moved to no row, or typed into the
// text after moving, the text stays as it is. Esc closes an open popup and reaches the editor's
// key handler in the same press.
// An editor that held its window's focus hands it to the grid as its edit ends, also when the
// window was not active then (another window took the focus), so that the grid has it again once
// the window is.
// The owner is the window whose handlers these events and the editors' text rules run. The
// owner's destructor calls setOwnerGoingAway first: from then on
// (its base-class destructors hide it, which moves the focus) the grid raises nothing more and
// the editors get no focus or key events, so that neither the grid nor an editor's own focus-out
// (which asks its validator and reports the edit finished) calls into what is left of the owner.
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTableWidget>

class QComboBox;
class QKeyEvent;

class EditGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit EditGrid(QWidget *parent = nullptr);

    // Size in cells, the header row and the label column included.
    void setGridSize(int rows, int cols);
    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount() + 1; }

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    QColor cellForeColor(int row, int col) const;
    // A header cell or row label with a text colour (and no back colour) of its own is drawn on a
    // light face, whatever the palette; the others on the palette's.
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;  // invalid when the grid's own colour shows
    void setCellBackColor(int row, int col, const QColor &color);
    qreal cellFontSize(int row, int col) const;
    void setCellFontSize(int row, int col, qreal points);
    Qt::Alignment cellAlignment(int row, int col) const;
    // Every cell of the column, its header cell included.
    void setColumnAlignment(int col, Qt::Alignment alignment);

    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;
    // A column's designed width. The column is never narrower than its header text needs (for
    // column 0: the row labels and the top-left cell), in the fonts they are drawn with, however
    // those texts change later.
    void setColumnWidthTwips(int col, int twips);
    // Texts the column's cells may show: the column is kept wide enough for the widest of them.
    void setColumnTexts(int col, const QStringList &texts);
    int columnWidthPixels(int col) const;
    // The width that shows the label column and every column with room for a vertical scroll bar.
    int widthForColumns() const;
    void setHeaderHeightTwips(int twips);

    // The current cell; setCurrent raises enterCell when the cell changes.
    int row() const { return currentRow() + 1; }
    int col() const { return currentColumn() + 1; }
    void setCurrent(int row, int col);

    // A data cell's rectangle on the viewport, where the editors live.
    QRect cellRect(int row, int col) const;

    // Takes an editor into the grid's viewport, hidden. A QComboBox's popup gets a ListPopup,
    // whose keys go to the editor's key handler.
    void addEditor(QWidget *editor);

    // Starts an edit of (row, col) in `editor`, which the owner then fills, places and shows. An
    // editor still shown is committed first, into the cell it was opened on.
    void openEdit(QWidget *editor, int row, int col, const QString &oldText);
    // The cell of the last edit opened and its text then; they stay after the editor closes.
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }
    const QString &editOldText() const { return editOldText_; }
    // The editor of the open edit while it is shown, else null.
    QWidget *shownEditor() const;
    // Commits the open edit once (editorValidate) and closes its editor; false when none is shown
    // or its commit is already running.
    bool commitEdit();
    // Ends the open edit without its commit: the editor closes and its cell keeps the text it
    // had, which nothing wrote into while the edit was open. False when no editor is shown or a
    // commit is running.
    bool cancelEdit();
    // Called by the owner as its destructor begins; the grid calls nothing of it from then on.
    void setOwnerGoingAway() { ownerGoingAway_ = true; }
    // Opens a list editor's popup; characters typed while it is open still reach the editor's
    // text (and its key handler), as the list part of a drop-down box would let them. Asked from
    // the editor's key handler, it opens once the key has reached the editor.
    void dropDown(QComboBox *combo);

    // An editor's back colour, whatever the palette; a list's text shows in black on it.
    static void SetBackColor(QWidget *editor, const QColor &color);

signals:
    void keyPress(int &keyAscii);
    void mouseUp(int button, int shift, const QPoint &pos);
    void cellClick();
    void enterCell();
    void scrolled();
    void editorKeyPress(QWidget *editor, int &keyAscii);
    void editorGotFocus(QWidget *editor);
    void editorValidate(QWidget *editor);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidgetItem *itemAt(int row, int col) const;
    QWidget *editorOf(QObject *watched) const;
    void TabOut();  // Tab or Shift+Tab in the open editor
    // Whether the editor is, or holds, the control its window gives the focus to.
    static bool HoldsWindowFocus(const QWidget *editor);
    // Hides an editor whose edit has ended; the grid takes the focus that it held.
    void hideEditor(QWidget *editor, bool heldFocus);
    bool filterKey(QWidget *editor, QObject *watched, QKeyEvent *event);
    void deliver(QWidget *editor, QObject *watched, const QKeyEvent *event, int keyAscii);
    bool openListKey(QComboBox *combo, QKeyEvent *event);
    void commitForPress();
    void paintCorner();
    void fitColumn(int col);
    int headerTextNeed(const QTableWidgetItem *item, const QHeaderView *header) const;
    int cellTextNeed(const QString &text) const;

    QHash<int, int> designWidths_;  // pixels, by column
    QHash<int, QStringList> columnTexts_;
    QList<QPointer<QWidget>> editors_;
    QHash<QWidget *, bool> focusedSinceShown_;
    QPointer<QWidget> editor_;  // the open edit's
    int editRow_ = 1;
    int editCol_ = 1;
    QString editOldText_;
    bool committing_ = false;
    QWidget *corner_ = nullptr;
    QString cornerText_;
    QColor cornerColor_;
    QPalette cornerPalette_;  // the corner is painted with, kept for the style's pixmap cache
    qint64 cornerBase_ = 0;   // the grid palette it was made from
    qreal cornerFontSize_ = 0;
    Qt::Alignment cornerAlignment_ = Qt::AlignCenter;
    QWidget *keyEditor_ = nullptr;  // the editor whose key handler runs
    bool dropPending_ = false;
    bool ownerGoingAway_ = false;
};
