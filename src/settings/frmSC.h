#pragma once
// The scan settings dialog: scan key, priority mode and channels, revert channel, look-back,
// dropout delay and dwell times, scanning tone.
#include "DialogKit.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class MainWindowOps;
struct Program;

class frmSC : public DialogKit::Dialog {
    Q_OBJECT
public:
    frmSC(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops);

    // The revert-channel entries of a priority mode 0-3, in the current language.
    QStringList RevertChannelList(int mode) const;

    QLabel *Label1(int index) const { return label_[index - 1]; }
    QComboBox *Combo1(int index) const { return combo_[index]; }
    QCheckBox *Check1() const { return check_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

private slots:
    void Combo1_Click(int index);

protected:
    void Form_Unload() override;

private:
    void RefreshSC();
    void RefreshSCFace();
    void RefreshSCData();
    void SaveSCData();

    Program &program_;
    MainWindowOps &ops_;
    std::array<QLabel *, 9> label_{};
    std::array<QComboBox *, 9> combo_{};
    QCheckBox *check_;
    QPushButton *ok_;
    QPushButton *cancel_;
    QString SavedRevertText;
};
