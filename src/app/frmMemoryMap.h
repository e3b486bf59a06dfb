#pragma once
// The memory map: every byte of the radio image as a two-digit hexadecimal cell, edited through
// a floating text box. It works on a copy in its grid; OK writes the bytes changed there back
// into the image, without a commit point, and the channel window reloads from the image so that
// what the map wrote is what the grid shows and saves.
#include "DialogKit.h"
#include "MemoryImage.h"

#include <QString>

class EditGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class MainWindowOps;
struct Program;

class frmMemoryMap : public DialogKit::Dialog {
    Q_OBJECT
public:
    frmMemoryMap(Program &program, QWidget *parent = nullptr);
    ~frmMemoryMap() override;

    // Shows the memory map over the main window and returns at once; the channel window's texts
    // are written into the image first, so the map shows what the grid shows. While one is open,
    // it is brought to the front instead.
    static void Show(Program &program, MainWindowOps &ops);
    // The same, modal: waits until it closes. An open one is only brought to the front.
    static void ShowModal(Program &program, MainWindowOps &ops);
    // The memory map open on this program, if any.
    static frmMemoryMap *OpenInstance(const Program &program);

    EditGrid *msgMemory() const { return msgMemory_; }
    QLineEdit *txtMemory() const { return txtMemory_; }
    QLabel *lblAddr() const { return lblAddr_; }
    QLabel *LblValue() const { return lblValue_; }
    QPushButton *CmdOK() const { return cmdOK_; }
    QPushButton *CmdCancel() const { return cmdCancel_; }

private:
    void Form_Load();
    void msgMemory_EnterCell();
    void msgMemory_KeyDown(int &KeyAscii);
    void msgMemory_MouseUp(int Button);
    void msgMemory_Scroll();
    void ShowMemoryEditor(int row, int col);
    void txtMemory_KeyPress(int &KeyAscii);
    void txtMemory_Validate();
    void CmdOK_Click();
    void CmdCancel_Click();

    Program &program_;
    MainWindowOps *ops_ = nullptr;  // the main window it was shown over
    EditGrid *msgMemory_;
    QLineEdit *txtMemory_;
    QLabel *lblAddr_;
    QLabel *Label1_;
    QLabel *lblValue_;
    QPushButton *cmdOK_;
    QPushButton *cmdCancel_;
    MemoryImage loaded_;  // the image as the grid was filled from it
};
