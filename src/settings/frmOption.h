#pragma once
// The function settings dialog: display, MR channel, squelch, scan mode, backlight, TBST,
// timers, voice prompt, SQL key, tail eliminator, transmit power, inhibits, and the power-on text
// and password.
#include "DialogKit.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MainWindowOps;
struct Program;

class frmOption : public DialogKit::Dialog {
    Q_OBJECT
public:
    frmOption(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops);

    void RefreshOP();
    void RefreshOPFace();
    void RefreshOPData();
    void SaveData();

    QLabel *Label1(int index) const { return label_[index]; }
    QComboBox *Combo1(int index) const { return combo_[index]; }
    QCheckBox *Check1(int index) const { return check_[index]; }
    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text2() const { return text2_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

private slots:
    void Combo1_Click(int index);
    void Check1_Click(int index);

protected:
    void Form_Unload() override;

private:
    Program &program_;
    MainWindowOps &ops_;
    std::array<QLabel *, 16> label_{};
    std::array<QComboBox *, 15> combo_{};
    std::array<QCheckBox *, 4> check_{};
    QLineEdit *text1_;
    QLineEdit *text2_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
