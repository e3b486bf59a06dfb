#pragma once
// What the two five-tone special-call composers share: the call type (message, ANI, PTT ID), the
// called-ID, message and separator fields with their rules, and the checks before OK writes.
// Neither touches the radio image; each writes into the five-tone dialog's controls only.
#include "DialogKit.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frm5Tone;
struct Program;

class SpecialCallComposer : public DialogKit::Dialog {
    Q_OBJECT
public:
    enum CallType { MessageCall = 0, AniCall = 1, PttIdCall = 2 };

    QLabel *Label1() const { return label1_; }
    QComboBox *Combo1() const { return combo1_; }
    QComboBox *Combo2() const { return combo2_; }
    QGroupBox *Frame2() const { return frame2_; }
    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text2() const { return text2_; }
    QLineEdit *Text3() const { return text3_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

protected:
    SpecialCallComposer(Program &program, frm5Tone &owner);

    // Form_Load's common steps; `title` is Label1's text.
    void LoadCommon(const QString &title);
    // The chosen separator letter, empty for "No Stop" or none chosen.
    QString Separator() const;
    // Writes the composed call into the five-tone dialog; the call type's fields are valid.
    virtual void WriteCall(CallType type) = 0;
    // Where a subclass adds its own row above the call type.
    QGridLayout *header() const { return header_; }

    void Form_Unload() override { closing_ = true; }

    Program &program_;
    frm5Tone &owner_;

private:
    void Combo1_Click();
    void CmdOK_Click();
    void CmdCannel_Click();
    // The called-ID check; false (after the message) when the box does not hold 5 characters.
    bool CalledIdAccepted(QLineEdit *box);
    // The focus went from a called-ID box to another control.
    void CalledIdLeft(QLineEdit *box);

    QGridLayout *header_;
    QLabel *label1_;
    QLabel *label2_;
    QComboBox *combo1_;
    QComboBox *combo2_;
    QGroupBox *frame2_;
    QLabel *label3_;
    QLabel *label4_;
    QLabel *label5_;
    QLabel *label6_;
    QLineEdit *text1_;
    QLineEdit *text2_;
    QLineEdit *text3_;
    QPushButton *ok_;
    QPushButton *cancel_;
    bool closing_ = false;
};
