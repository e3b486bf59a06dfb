#pragma once
// What the call-list dialogs (the two-tone calls, the five-tone calls, the communication note)
// share: a grid of numbered rows edited through floating editors, whose events go to the
// dialog's handlers.
#include "DialogKit.h"
#include "TextRule.h"

#include <QStringList>

#include <span>

class EditGrid;
class QLineEdit;

class CallListDialog : public DialogKit::Dialog {
    Q_OBJECT
public:
    using DialogKit::Dialog::Dialog;

protected:
    // The rows' layout; rows and columns are counted with the header row and the number column.
    struct RowLayout {
        int rows;
        QStringList headers;                     // one per column, the number column first
        std::span<const int> columnWidthsTwips;  // as many
        int rowHeightTwips;
        int headerHeightTwips = 0;  // 0 keeps the grid's own
    };

    // Hands the grid's events to the handlers.
    void RouteGridEvents(EditGrid *grid);
    // Takes a frameless, centred text editor into the grid; whatever arrives in it passes `rule`,
    // which is returned.
    static TextRule *AddTextEditor(EditGrid *grid, QLineEdit *editor, TextRule::Filter rule);
    // Sizes the grid, puts the header texts and the row numbers from 0 and centres every column.
    static void LayOutRows(EditGrid *grid, const RowLayout &layout);

    virtual void GridKeyPress(int &KeyAscii) = 0;
    virtual void GridMouseUp(int Button) = 0;
    virtual void EditorKeyPress(QWidget *editor, int &KeyAscii) = 0;
    virtual void EditorValidate(QWidget *editor) = 0;
};
