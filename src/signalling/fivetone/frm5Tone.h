#pragma once
// The five-tone dialog: decode settings, own ID, the eight information-code groups, the begin and
// end PTT-ID codes, the 100-entry call list and the tone table of the standard chosen last.
// It commits the radio image on OK and reverts it on every other way out; the information-code
// group on screen is written into the image while it is edited.
#include "CallListDialog.h"
#include "FiveToneCodes.h"
#include "ImageMap.h"

#include <array>

class EditGrid;
class MainWindowOps;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
struct Program;
struct SignallingState;

class frm5Tone : public CallListDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum Column { ColNumber = 0, ColKind, ColCode, ColStandard, ColLength, ColName };
    static constexpr int GridRows = 101;  // the header and the 100 entries
    static constexpr int GridCols = 6;

    // Loads the dialog (Form_Load): grid layout, CurrentGridRow/Col := 1, then the refresh.
    frm5Tone(Program &program, MainWindowOps &ops, SignallingState &state, QWidget *parent = nullptr);
    ~frm5Tone() override;

    // Shows the dialog modal over the main window and returns once it has unloaded.
    static void Show(Program &program, MainWindowOps &ops, SignallingState &state);

    void Refresh5Tone();
    // Every control and the 100 rows into RadioImage, the shown group included.
    void SaveData();
    // The four group fields into group CurrentInfoGroup.
    void SaveInfoData();
    // Closes an open cell editor through its validation.
    void TransferFocus5Tone();
    // The repeat-tone rule on the begin and end code boxes.
    void Text5_Validate();
    void Text6_Validate();

    int ShownStandard() const { return shownStandard_; }
    int CurrentInfoGroup() const { return currentInfoGroup_; }
    FiveTone::MessageTexts messageTexts() const;

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);

    // The controls, by their names.
    QLineEdit *TxtID() const { return txtId_; }
    QLineEdit *Text3() const { return text3_; }
    QLineEdit *Text4() const { return text4_; }
    QLineEdit *Text5() const { return text5_; }
    QLineEdit *Text6() const { return text6_; }
    QTextEdit *Text7() const { return text7_; }
    QComboBox *Combo1(int index) const { return combo_[index]; }
    QLabel *Label1(int index) const { return label_[index]; }
    QCheckBox *Check1() const { return check1_; }
    QGroupBox *Frame2() const { return frame2_; }
    QGroupBox *Frame3() const { return frame3_; }
    QGroupBox *Frame4() const { return frame4_; }
    QPushButton *Command1() const { return command1_; }
    QPushButton *Command2() const { return command2_; }
    QPushButton *Command3() const { return command3_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }
    EditGrid *MSHFlexGrid1() const { return grid_; }
    QLineEdit *Txt5Tone() const { return txt5Tone_; }
    QComboBox *Cbo() const { return cbo_; }

protected:
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void GridKeyPress(int &KeyAscii) override { MSHFlexGrid1_KeyPress(KeyAscii); }
    void GridMouseUp(int Button) override { MSHFlexGrid1_MouseUp(Button); }
    void EditorKeyPress(QWidget *editor, int &KeyAscii) override;
    void EditorValidate(QWidget *editor) override;

private:
    void BuildControls();
    void Refresh5ToneFace();
    void Refresh5ToneData();
    void RefreshInfoData();
    void ShowToneTable();
    // A selection made by the program, raising the list's click rule as the user's would.
    void Select(int k, int index);
    void FunctionOptionRule();

    void Combo1_Click(int k);
    void Combo1_GotFocus(int k);
    void Text3_Validate();
    void Text4_Validate();
    void TxtID_Validate(QWidget *next);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void CmdOK_Click();
    void CmdCannel_Click();
    bool OwnIdAccepted();

    // The call-list grid (frm5ToneGrid.cpp).
    void BuildGrid();
    void LayoutGrid();
    // The message cells of a called ID and a message each of one character repeated to its
    // length, in the language in use: the code column is as wide as the widest of them.
    QStringList MessageCellsOfOneCharacter() const;
    void Show5ToneEditor();
    void PlaceEditor();
    void CloseEditor(QWidget *editor);
    bool AskResetSpecialCall();
    void SelectCbo(int index);
    void MSHFlexGrid1_KeyPress(int &KeyAscii);
    void MSHFlexGrid1_MouseUp(int Button);
    void Txt5Tone_KeyPress(int &KeyAscii);
    void Txt5Tone_Validate();
    void Cbo_Click();
    void Cbo_KeyPress(int &KeyAscii);
    void Cbo_Validate();

    Program &program_;
    MainWindowOps &ops_;
    SignallingState &state_;

    std::array<QLabel *, 19> label_{};
    std::array<QComboBox *, 18> combo_{};
    QLineEdit *txtId_;
    QLineEdit *text3_;
    QLineEdit *text4_;
    QLineEdit *text5_;
    QLineEdit *text6_;
    QTextEdit *text7_;
    QCheckBox *check1_;
    QGroupBox *frame2_;
    QGroupBox *frame3_;
    QGroupBox *frame4_;
    QPushButton *command1_;
    QPushButton *command2_;
    QPushButton *command3_;
    QPushButton *ok_;
    QPushButton *cancel_;
    EditGrid *grid_;
    QLineEdit *txt5Tone_;
    // What a paste into txt5Tone_ may bring, by the edited column.
    TextRule *txt5ToneRule_ = nullptr;
    QComboBox *cbo_;

    int shownStandard_ = 0;
    int currentInfoGroup_ = 0;
    bool dataLoaded_ = false;
    bool unloading_ = false;
    // The own ID the code boxes hold: the loaded one, then each change the codes followed.
    QString oldOwnId_;
};
