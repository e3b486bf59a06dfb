#pragma once
// The communication note: the 128 call IDs and names of NoteBlock in a grid with a floating
// text editor, with import and export of call-list files. OK saves the grid and takes a commit
// point; every way out reverts the image to the last commit point, so Cancel also drops an
// import and whatever other dialogs wrote since then.
#include "CallListDialog.h"
#include "ImageMap.h"

#include <QString>

#include <array>

class EditGrid;
class QLineEdit;
class QPushButton;
class MainWindowOps;
struct Program;

class frmNote : public CallListDialog {
    Q_OBJECT
public:
    frmNote(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);
    ~frmNote() override;

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops);

    static constexpr int ColId = 1;
    static constexpr int ColName = 2;

    void RefreshNote();
    void RefreshNoteFace();
    void RefreshNoteData();
    void SaveData();
    void TransferFocus();

    EditGrid *MSHFlexGrid1() const { return grid_; }
    QLineEdit *Text2() const { return text2_; }
    QPushButton *CmdIn() const { return cmdIn_; }
    QPushButton *CmdOut() const { return cmdOut_; }
    QPushButton *CmdOK() const { return cmdOK_; }
    QPushButton *CmdCannel() const { return cmdCannel_; }

private slots:
    void CmdOK_Click();
    void CmdCannel_Click();
    void CmdIn_Click();
    void CmdOut_Click();

protected:
    void Form_Unload() override;
    void GridKeyPress(int &KeyAscii) override { MSHFlexGrid1_KeyPress(KeyAscii); }
    void GridMouseUp(int Button) override { MSHFlexGrid1_MouseUp(Button); }
    void EditorKeyPress(QWidget *, int &KeyAscii) override { Text2_KeyPress(KeyAscii); }
    void EditorValidate(QWidget *) override { Text2_Validate(); }

private:
    void Form_Load();
    void ShowNoteEditor();
    void MSHFlexGrid1_KeyPress(int &KeyAscii);
    void MSHFlexGrid1_MouseUp(int Button);
    void Text2_KeyPress(int &KeyAscii);
    void Text2_Validate();
    void StoreEditor();

    Program &program_;
    MainWindowOps &ops_;
    EditGrid *grid_;
    QLineEdit *text2_;
    QPushButton *cmdIn_;
    QPushButton *cmdOut_;
    QPushButton *cmdOK_;
    QPushButton *cmdCannel_;
};
