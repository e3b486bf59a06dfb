#pragma once
// The two-tone dialog: tone durations, gap, auto reset, side tone and the 32 calls on the tab
// "Enc"; decode format, decoding response and the tones A to D on the tab "Dec". OK writes the
// records through the two-tone codec; Cancel and the close box write nothing.
#include "CallListDialog.h"
#include "TwoToneCodec.h"

#include <QString>

#include <array>

class EditGrid;
class MainWindowOps;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct Program;

class frm2Tone : public CallListDialog {
    Q_OBJECT
public:
    frm2Tone(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);
    ~frm2Tone() override;

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops);

    // Call grid columns.
    static constexpr int ColFirstTone = 1;
    static constexpr int ColSecondTone = 2;
    static constexpr int ColName = 3;

    void Refresh2Tone();
    void SaveData();
    // Commits an open cell editor into its cell and gives the grid the focus.
    void TransferFocus();

    QTabWidget *SSTab1() const { return tab_; }
    QLabel *Label1(int index) const { return label_[index]; }
    QComboBox *Combo1(int index) const { return combo_[index]; }
    QCheckBox *Check1() const { return check_; }
    EditGrid *MSHFlexGrid1() const { return grid_; }
    QLineEdit *Text1(int index) const { return tone_[index]; }
    QLineEdit *Text2() const { return text2_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

private slots:
    void CmdOK_Click();
    void CmdCannel_Click();

protected:
    void Form_Unload() override;
    void GridKeyPress(int &KeyAscii) override { MSHFlexGrid1_KeyPress(KeyAscii); }
    void GridMouseUp(int Button) override { MSHFlexGrid1_MouseUp(Button); }
    void EditorKeyPress(QWidget *, int &KeyAscii) override { Text2_KeyPress(KeyAscii); }
    void EditorValidate(QWidget *) override { Text2_Validate(); }

private:
    void Form_Load();
    void Refresh2ToneFace();
    void Refresh2ToneData();
    void Combo1_Click(int Index);
    void Text1_Validate(int Index);
    void MSHFlexGrid1_KeyPress(int &KeyAscii);
    void MSHFlexGrid1_MouseUp(int Button);
    void Text2_KeyPress(int &KeyAscii);
    void Text2_Validate();
    void Show2ToneEditor();
    void ApplyColumnRule();

    Program &program_;
    MainWindowOps &ops_;
    QTabWidget *tab_;
    std::array<QLabel *, 11> label_{};
    std::array<QComboBox *, 7> combo_{};
    QCheckBox *check_;
    EditGrid *grid_;
    QLineEdit *text2_;
    std::array<QLineEdit *, 4> tone_{};
    QPushButton *ok_;
    QPushButton *cancel_;
};
