#pragma once
// The DTMF dialog: ANI, timing, own ID, interval and group characters, decoding response, side
// tone, PTT-ID, kill and stun codes, and the 16 DTMF memories "M1" to "M16".
#include "DialogKit.h"
#include "PackedDigits.h"

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MainWindowOps;
struct Program;
struct SignallingState;

class frmDTMF : public DialogKit::Dialog {
    Q_OBJECT
public:
    frmDTMF(Program &program, MainWindowOps &ops, SignallingState &state,
            QWidget *parent = nullptr);

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops, SignallingState &state);

    static constexpr int ListCount = 11;    // Combo1(0) to Combo1(10); index 2 is TxtID's row
    static constexpr int MemoryCount = 16;
    static constexpr int LabelCount = 32;   // Label1(0) to Label1(31)

    void RefreshDTMF();
    void RefreshDTMFFace();
    void RefreshDTMFData();
    void SaveData();

    QComboBox *Combo1(int index) const { return combo_[index]; }  // none for index 2
    QLineEdit *TxtID() const { return id_; }
    QLineEdit *TxtBot() const { return bot_; }
    QLineEdit *TxtEot() const { return eot_; }
    QLineEdit *Txtbi() const { return kill_; }
    QLineEdit *Txtyun() const { return stun_; }
    QLineEdit *Txtdtmf(int k) const { return memory_[k]; }
    QCheckBox *Check1() const { return sideTone_; }
    QLabel *Label1(int index) const { return label_[index]; }
    QGroupBox *Frame2() const { return frame2_; }
    QPushButton *Command1() const { return special_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

private slots:
    void CmdOK_Click();
    void CmdCannel_Click();
    void Command1_Click();

protected:
    void Form_Unload() override;

private:
    void Txtdtmf_Validate(int k);
    void TxtID_Validate();
    // The code boxes with the fields they edit: BOT, EOT, kill, stun, then M1 to M16.
    std::vector<std::pair<QLineEdit *, PackedDTMFCode>> Codes() const;

    Program &program_;
    MainWindowOps &ops_;
    SignallingState &state_;
    // The own ID the memories end in: as loaded, then as each completed change left it. Kept
    // apart from the focus, which may reach the box by any road (a click into the inactive
    // window, a popup closing), so the rule always knows the ID it replaces.
    QString previousId_;

    std::array<QComboBox *, ListCount> combo_{};
    std::array<QLabel *, LabelCount> label_{};
    std::array<QLineEdit *, MemoryCount> memory_{};
    QLineEdit *id_;
    QLineEdit *bot_;
    QLineEdit *eot_;
    QLineEdit *kill_;
    QLineEdit *stun_;
    QCheckBox *sideTone_;
    QGroupBox *frame2_;
    QPushButton *special_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
