/*
 * Holds the grid plumbing that the call-list dialogs reuse. RouteGridEvents forwards the grid's
 * signals to the subclass's four handlers, AddTextEditor fits a filtered line editor into the
 * grid, and LayOutRows sizes the grid and writes its headers and row numbers.
 */
#include "CallListDialog.h"

#include "EditGrid.h"

#include <QHeaderView>
#include <QLineEdit>

void CallListDialog::RouteGridEvents(EditGrid *grid)
{
    connect(grid, &EditGrid::keyPress, this, [this](int &k) { GridKeyPress(k); });
    // The mouse-up handler receives only the button, and the other two signal arguments are
    // dropped.
    connect(grid, &EditGrid::mouseUp, this,
            [this](int button, int, const QPoint &) { GridMouseUp(button); });
    connect(grid, &EditGrid::editorKeyPress, this,
            [this](QWidget *editor, int &k) { EditorKeyPress(editor, k); });
    connect(grid, &EditGrid::editorValidate, this,
            [this](QWidget *editor) { EditorValidate(editor); });
}

TextRule *CallListDialog::AddTextEditor(EditGrid *grid, QLineEdit *editor, TextRule::Filter rule)
{
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignCenter);
    // The editor is the rule's parent, so the validator is deleted along with the editor.
    auto *textRule = new TextRule(std::move(rule), editor);
    editor->setValidator(textRule);
    grid->addEditor(editor);
    return textRule;
}

void CallListDialog::LayOutRows(EditGrid *grid, const RowLayout &layout)
{
    // The column count comes from the headers, and columnWidthsTwips is read for that many
    // columns.
    const int cols = int(layout.headers.size());
    grid->setGridSize(layout.rows, cols);
    if (layout.headerHeightTwips > 0)
        grid->setHeaderHeightTwips(layout.headerHeightTwips);
    grid->verticalHeader()->setDefaultSectionSize(grid->twipsToPixelsY(layout.rowHeightTwips));
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < cols; ++c)
        grid->setCellText(0, c, layout.headers.at(c));
    // Row 0 holds the headers, so row r shows r - 1. For example, 17 rows give numbered rows 0 to
    // 15.
    for (int r = 1; r < layout.rows; ++r)
        grid->setCellText(r, 0, QString::number(r - 1));
    for (int c = 0; c < cols; ++c) {
        grid->setColumnWidthTwips(c, layout.columnWidthsTwips[c]);
        grid->setColumnAlignment(c, Qt::AlignCenter);
    }
}
