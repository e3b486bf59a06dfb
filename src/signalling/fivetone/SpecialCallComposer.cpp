/*
 * Base dialog of the special-call composers. It builds the shared controls and shows the fields
 * for the chosen call type. It checks the called ID before handing the composed call to the
 * subclass's WriteCall. A subclass calls LoadCommon from its own load step, may add a row through
 * header(), and implements WriteCall. OK accepts only a called ID of full length. Leaving a
 * called-ID box runs the same check, unless the focus goes to OK or Cancel or the dialog is
 * unloading.
 */
#include "SpecialCallComposer.h"

#include "FiveToneBoxes.h"
#include "Program.h"
#include "Prompter.h"
#include "frm5Tone.h"
#include "SharedTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TextMessage = 12009;
constexpr int TextCharacter = 12010;
constexpr int TextSendMessage = 12011;
constexpr int TextNoStop = 12012;

const QString DefaultCalledId = QStringLiteral("12345");

}  // namespace

SpecialCallComposer::SpecialCallComposer(Program &program, frm5Tone &owner)
    : DialogKit::Dialog(&owner), program_(program), owner_(owner),
      header_(new QGridLayout), label1_(new QLabel), label2_(new QLabel), combo1_(new QComboBox),
      combo2_(new QComboBox), frame2_(new QGroupBox), label3_(new QLabel), label4_(new QLabel),
      label5_(new QLabel), label6_(new QLabel), text1_(new QLineEdit), text2_(new QLineEdit),
      text3_(new QLineEdit), ok_(new QPushButton), cancel_(new QPushButton)
{
    header_->addWidget(label1_, 0, 0);
    header_->addWidget(label2_, 1, 0);
    header_->addWidget(combo1_, 1, 1);

    // Each pair shares one place; the call type shows one of them.
    auto *fields = new QGridLayout(frame2_);
    // These pairs each share one grid cell: label3_/label5_, text1_/text3_, label4_/label6_ and
    // text2_/combo2_. Combo1_Click shows the message member of each pair for a message call and
    // the ANI member for an ANI call.
    fields->addWidget(label3_, 0, 0);
    fields->addWidget(label5_, 0, 0);
    fields->addWidget(text1_, 0, 1);
    fields->addWidget(text3_, 0, 1);
    fields->addWidget(label4_, 1, 0);
    fields->addWidget(label6_, 1, 0);
    fields->addWidget(text2_, 1, 1);
    fields->addWidget(combo2_, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header_);
    layout->addWidget(frame2_);
    layout->addLayout(buttons);
    // A fixed size lets the dialog shrink and grow as Combo1_Click hides or shows frame2_ and its
    // fields.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QComboBox *list : {combo1_, combo2_})
        DialogKit::EnterDoesNothing(list);
    // Both called-ID boxes take the same characters and length; CalledIdAccepted later requires
    // exactly CalledIdLength of them.
    FiveTone::SetUpperCaseFilter(text1_, FiveTone::CalledIdCharacters, FiveTone::CalledIdLength);
    FiveTone::SetUpperCaseFilter(text3_, FiveTone::CalledIdCharacters, FiveTone::CalledIdLength);
    FiveTone::SetUpperCaseFilter(text2_, FiveTone::MessageCharacters, FiveTone::MessageLimit);
    for (QLineEdit *box : {text1_, text2_, text3_}) {
        DialogKit::EnterMovesFocus(box);
        DialogKit::SelectAllOnFocus(box);
    }
    // The chain runs through both called-ID boxes. Only the visible one of each pair can take the
    // focus, so Tab passes over the hidden one.
    setTabOrder(combo1_, text1_);
    setTabOrder(text1_, text3_);
    setTabOrder(text3_, text2_);
    setTabOrder(text2_, combo2_);
    setTabOrder(combo2_, ok_);
    setTabOrder(ok_, cancel_);
    // Only the called-ID boxes are checked when the focus leaves them; the message box keeps
    // whatever its filter lets through.
    for (QLineEdit *box : {text1_, text3_})
        DialogKit::ValidateOnLeave(box, this, [this, box] { CalledIdLeft(box); });

    connect(combo1_, &QComboBox::currentIndexChanged, this, &SpecialCallComposer::Combo1_Click);
    connect(ok_, &QPushButton::clicked, this, &SpecialCallComposer::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &SpecialCallComposer::CmdCannel_Click);
}

void SpecialCallComposer::LoadCommon(const QString &title)
{
    const auto text = [this](int n) { return program_.text(n); };
    setWindowTitle(text(TextSpecialCall));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));
    label1_->setText(title);
    label2_->setText(text(TextCallingType));
    label3_->setText(text(TextOtherSideId));
    label4_->setText(text(TextMessage));
    label5_->setText(text(TextOtherSideId));
    label6_->setText(text(TextCharacter));
    frame2_->setTitle(text(TextSendMessage));

    DialogKit::FillList(combo1_, {text(TextSendMessage), QStringLiteral("ANI"), QStringLiteral("PTT ID")});
    // Index 0 is a message call, matching the CallType enum, which Combo1_Click and CmdOK_Click
    // compare against.
    combo1_->setCurrentIndex(MessageCall);
    // Entry 0 is "No Stop" and entries 1 to 6 are the letters A to F; Separator() turns entry 0
    // into an empty string.
    DialogKit::FillList(combo2_, QStringList{text(TextNoStop)} + QStringList{"A", "B", "C", "D", "E", "F"});
    text1_->setText(DefaultCalledId);
    text3_->setText(DefaultCalledId);
    text2_->clear();
}

void SpecialCallComposer::Combo1_Click()
{
    const int type = combo1_->currentIndex();
    const bool message = type == MessageCall;
    const bool ani = type == AniCall;
    // A PTT ID call hides the whole frame, because it uses neither a called ID nor a message;
    // CmdOK_Click then checks nothing.
    frame2_->setVisible(message || ani);
    frame2_->setTitle(message ? program_.text(TextSendMessage) : ani ? QStringLiteral("ANI")
                                                                     : QStringLiteral("PTT ID"));
    for (QWidget *w : {static_cast<QWidget *>(label3_), static_cast<QWidget *>(text1_),
                       static_cast<QWidget *>(label4_), static_cast<QWidget *>(text2_)})
        w->setVisible(message);
    for (QWidget *w : {static_cast<QWidget *>(label5_), static_cast<QWidget *>(text3_),
                       static_cast<QWidget *>(label6_), static_cast<QWidget *>(combo2_)})
        w->setVisible(ani);
    if (ani)
        combo2_->setCurrentIndex(combo2_->findText(QStringLiteral("D")));
}

QString SpecialCallComposer::Separator() const
{
    // Both "No Stop" (index 0) and no selection (index -1) give an empty separator.
    return combo2_->currentIndex() > 0 ? combo2_->currentText() : QString();
}

bool SpecialCallComposer::CalledIdAccepted(QLineEdit *box)
{
    // Only the length is compared; the input filter has already limited which characters can be
    // typed.
    if (box->text().size() == FiveTone::CalledIdLength)
        return true;
    program_.prompter().Ask(program_.text(TextIdLength), QMessageBox::Ok, QMessageBox::Warning,
                            program_.text(TextCaution));
    return false;
}

void SpecialCallComposer::CmdOK_Click()
{
    const auto type = CallType(combo1_->currentIndex());
    // For PTT ID there is no box to check, so WriteCall runs at once.
    QLineEdit *calledId = type == MessageCall ? text1_ : type == AniCall ? text3_ : nullptr;
    if (calledId && !CalledIdAccepted(calledId)) {
        // The focus goes back to the box at fault so it can be corrected without closing the
        // dialog.
        calledId->setFocus();
        return;
    }
    WriteCall(type);
    accept();
}

void SpecialCallComposer::CmdCannel_Click()
{
    reject();
}

void SpecialCallComposer::CalledIdLeft(QLineEdit *box)
{
    // closing_ is set by Form_Unload, so a box losing the focus as the window closes raises no
    // warning.
    if (closing_)
        return;
    // OK checks the called ID itself, and Cancel writes nothing.
    QWidget *next = QApplication::focusWidget();
    if (next == ok_ || next == cancel_)
        return;
    if (!box->isVisible())
        return;  // hidden by the call type, not left by the user
    if (!CalledIdAccepted(box))
        box->setFocus();
}
