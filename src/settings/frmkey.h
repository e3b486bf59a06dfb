#pragma once
// The key-lock dialog: which panel and microphone keys the radio's key lock covers, one bit of
// KeyLockMask per key.
#include "DialogKit.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class MainWindowOps;
struct Program;

class frmkey : public DialogKit::Dialog {
    Q_OBJECT
public:
    frmkey(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops);

    static constexpr int FirstKeyBox = 4;  // Check1(4) holds bit 0, Check1(11) bit 7
    static constexpr int LastKeyBox = 11;

    void RefreshKey();
    void RefreshKeyFace();
    void RefreshKeyData();
    void SaveKeyData();

    QCheckBox *Check1(int index) const { return check_[index - FirstKeyBox]; }
    QGroupBox *frame3() const { return panel_; }
    QGroupBox *Frame1() const { return hand_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

protected:
    void Form_Unload() override;

private:
    Program &program_;
    MainWindowOps &ops_;
    std::array<QCheckBox *, 8> check_{};
    QGroupBox *panel_;
    QGroupBox *hand_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
