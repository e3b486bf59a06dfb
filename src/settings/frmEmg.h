#pragma once
// The emergency settings dialog: alarm type, emergency identification (ENI) type and code, alarm
// time, the two durations, send select, emergency channel and cycle.
#include "DialogKit.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class MainWindowOps;
struct Program;

class frmEmg : public DialogKit::Dialog {
    Q_OBJECT
public:
    frmEmg(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops);

    QLabel *Label1(int index) const { return label_[index - 1]; }
    QComboBox *Combo1(int index) const { return combo_[index]; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

private slots:
    void Combo1_Click(int index);

protected:
    void Form_Unload() override;

private:
    void RefreshEmg();
    void RefreshEmgFace();
    void RefreshEmgData();
    void SaveEmgData();
    // Refills the emergency-ID list for an ENI type; true when it offers a memory or call entry.
    bool FillEmergencyIdList(int eniType);

    Program &program_;
    MainWindowOps &ops_;
    std::array<QLabel *, 9> label_{};
    std::array<QComboBox *, 9> combo_{};
    QPushButton *ok_;
    QPushButton *cancel_;
};
