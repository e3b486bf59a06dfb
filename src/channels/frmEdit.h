#pragma once
// The channel edit dialog: every field of one channel slot (CurrentGridRow) on one page. The nine
// fields the grid shows come from the slot's row of the channel rows and go back to it; the others
// come from the slot's record and go back to it on OK, after which the rows are encoded into the
// image. While editing, only the name and the emptying of the channel reach the row at once.
#include "ChannelCodec.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ChannelModel;
class TextRule;
struct Program;

class frmEdit : public QDialog {
    Q_OBJECT
public:
    // Builds and loads the dialog for program.CurrentGridRow (RefreshEdFace, RefreshEdData) of
    // the channel window's rows.
    frmEdit(Program &program, ChannelModel &channels, QWidget *parent = nullptr);

    // Shows the dialog modal over the main window of `over` (the channel window) and waits until
    // it unloads. The caller has run the channel window's SaveData and set CurrentGridRow; a row
    // outside 1..203 opens nothing.
    static void Show(Program &program, ChannelModel &channels, QWidget *over);

    // Captions, labels and the fixed lists, in the current language.
    void RefreshEdFace();
    // Grid row and record into the controls.
    void RefreshEdData();
    // Controls into the grid row and the record, then the rows into the image.
    void SaveEdData();

    // Empties the dialog and, at once, the slot's grid row.
    void InitNullChannel();
    // A receive frequency typed over `before`, the box's text when it got the focus: given to a
    // blank box it makes a new channel, otherwise the channel keeps its other fields.
    void ApplyRxFrequency(const QString &text, const QString &before);
    void ApplyTxFrequency(const QString &text);

    // The list text of a squelch mode, in the current language.
    QString SquelchModeText(SquelchKind kind) const;

    QLineEdit *txtRXFreq() const { return txtRXFreq_; }
    QLineEdit *txtTxFreq() const { return txtTxFreq_; }
    QLineEdit *txtAlias() const { return txtAlias_; }
    QComboBox *Combo1(int index) const { return combo_[index]; }
    QCheckBox *Check1(int index) const { return check_[index]; }
    QLabel *Label1(int index) const { return label_[index]; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }
    QString editOldText() const { return EditOldText; }

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum List {
        ListStep = 0, ListSpacing, ListPower, ListRxTone, ListTxTone, ListSignal, ListSquelch,
        ListDtmfPttId, ListFiveTonePttId, ListScrambler, ListBusyLockOut, ListSignalCode,
        ListCount
    };
    enum Box { BoxTxOff = 0, BoxCompander, BoxScanSkip, BoxReverse, BoxTalkAround, BoxCount };

    void BuildControls();
    int recordAddress(int field) const;

    // Selecting an entry in code raises the list's click handler, as a pick does.
    void SetListIndex(int list, int index);
    void SetListText(int list, const QString &text);
    // A tone list takes any text; a list text also selects its entry.
    void SetToneText(int list, const QString &text);
    void SetListEnabled(int list, bool enabled);
    void RefillSquelchModeList(bool selectDefault);
    void RefillSignallingCodeList();
    void FrequencyBoxKey(const QLineEdit *box, int &KeyAscii) const;
    void MoveOn();

    // Focus and key routing of the controls, as the dialog's handlers expect them.
    bool HandleKey(QWidget *control, QKeyEvent *event);
    bool HandlePopupKey(int list, QKeyEvent *event);
    void GotFocus(QWidget *control);
    void LeaveField(QWidget *control);
    void DropDown(int list);
    void SyncToneIndex(int list);
    int ListOf(const QObject *watched) const;

    void txtRXFreq_KeyPress(int &KeyAscii);
    void txtTxFreq_KeyPress(int &KeyAscii);
    void txtAlias_KeyPress(int &KeyAscii);
    void txtRXFreq_LostFocus();
    void txtTxFreq_LostFocus();
    void txtAlias_Validate();
    void Combo1_KeyPress(int Index, int &KeyAscii, bool &dropDown);
    void Combo1_Validate(int Index);
    void Combo1_Click(int Index);
    void Check1_Click(int Index);
    void Check1_KeyPress(int Index, int &KeyAscii);
    void CmdOK_Click();
    void CmdCannel_Click();

    Program &program_;
    ChannelModel &channels_;
    QFrame *Frame1;
    QFrame *Frame2;
    std::array<QLabel *, 14> label_{};
    QLineEdit *txtRXFreq_;
    QLineEdit *txtTxFreq_;
    QLineEdit *txtAlias_;
    TextRule *aliasRule_;
    std::array<QComboBox *, ListCount> combo_{};
    std::array<QCheckBox *, BoxCount> check_{};
    QPushButton *ok_;
    QPushButton *cancel_;

    QString EditOldText;
    QString TxOldText;  // the transmit box's text when it got the focus
    // The control that got the focus and has not been left yet: its leave rules run once.
    QPointer<QWidget> focused_;
    bool unloaded_ = false;
};
