#pragma once
// What every dialog of the program needs: Enter as Tab, key-filtered text boxes, list and check
// box fields described as data, and a dialog that runs its unload step once on every way out.
#include "KeyboardBack.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <utility>

class MemoryImage;
class QAbstractButton;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class QFocusEvent;
class QShowEvent;

namespace DialogKit {

// Enter (either key) moves the focus on as a Tab keystroke would; every other key passes.
void EnterMovesFocus(QWidget *control);
// Enter does nothing in the control and does not reach the dialog's default button.
void EnterDoesNothing(QWidget *control);

// Esc in `dialog` goes to the control that has the focus, which may make something of it (a
// grid's cell editor, a box that puts its old text back); one that no control takes presses
// `cancel`, the dialog's cancel button, or does nothing when it is null. Unlike a QDialog's, Esc
// never closes a dialog by itself. Every Dialog starts without a cancel button.
void SetCancelButton(QDialog *dialog, QAbstractButton *cancel);

// A focus change between two controls of the dialog, as opposed to a list opening its popup, the
// window being activated again or a menu taking the keyboard: only the former validates a box.
bool MovesBetweenControls(const QFocusEvent *event);
// Runs `validate`, in the context of `receiver`, each time the focus leaves `control` for another
// control (MovesBetweenControls): a text box's own menu or the window losing its activation leave
// the box as it is. A focus moved on by Tab or Enter goes to the control that Tab chooses once
// `validate` has run, so that a control it enables or disables counts. Connected as a signal of
// one of the control's children, so that a Dialog that goes cuts it off with the rest.
void ValidateOnLeave(QWidget *control, QObject *receiver, std::function<void()> validate);

using CharRule = std::function<bool(QChar)>;
bool IsPrintableAscii(QChar c);  // 0x20-0x7E
bool IsDigit(QChar c);           // "0"-"9"
CharRule AnyOf(const QString &characters);

// The box keeps at most `maxLength` characters, each admitted by `allowed`, however the text
// arrives (typed, pasted, dropped, composed); Backspace and Delete always work. Typing into a full
// box is refused unless part of the text is selected.
void SetKeyFilter(QLineEdit *box, CharRule allowed, int maxLength);
// Puts a text into a box from code under the box's filter and length limit.
void SetFilteredText(QLineEdit *box, const QString &text);

// The whole text is selected whenever the box receives the focus from another control (or as its
// window first shows), by key or by mouse. A popup, the box's own menu among them, or the window
// losing and regaining its activation gives the box the focus back with the text and the
// selection as they were.
void SelectAllOnFocus(QLineEdit *box);
// The box is at least as wide as its longest text: its length limit of the widest of
// `characters`, the characters it takes.
void WideEnoughFor(QLineEdit *box, const QString &characters);

// Where a list's value lives and how list positions map onto it:
// position = (stored - offset) / scale (remainder dropped), stored = position * scale + offset.
// A stored value whose position lies outside the list shows the first entry.
struct ListField {
    int address;
    int shift = 0;  // a bit field of `width` bits from bit `shift`; 0 and 8 is the whole byte
    int width = 8;
    int offset = 0;
    int scale = 1;

    int Stored(const MemoryImage &image) const;
    void Store(MemoryImage &image, int value) const;
    // The position a stored value shows in a list of `count` entries.
    int PositionOf(int stored, int count) const;
    int ValueOf(int position) const { return position * scale + offset; }
};

// Replaces the entries; the list is left without a selection and raises no selection event.
void FillList(QComboBox *list, const QStringList &entries);
// Selects the entry of the stored value (the first one when outside the list).
void LoadList(QComboBox *list, const ListField &field, const MemoryImage &image);
// Writes the value of the selected entry (the first one when nothing is selected); only the
// field's bits change.
void SaveList(const QComboBox *list, const ListField &field, MemoryImage &image);
// A check box as a two-entry list: ticked is position 1 (a stored value outside shows clear).
void LoadCheck(QAbstractButton *box, const ListField &field, const MemoryImage &image);
void SaveCheck(const QAbstractButton *box, const ListField &field, MemoryImage &image);

// Selects the entry whose text is `text`; none matching selects `fallback` (-1 for none).
void SelectText(QComboBox *list, const QString &text, int fallback);

// "first" to "last" as decimal texts, each followed directly by `suffix`.
QStringList NumberTexts(int first, int last, const QString &suffix = QString());

// Every list of `window` that has no ListPopup yet gets one, with no key handler of its own: its
// open popup takes the row moved to on Tab, closes for a command key or a press beside it and
// lets them act as with the list closed, as every list of the program does.
void WatchLists(QWidget *window);

// A fixed (not editable) list from which Enter moves the focus on.
QComboBox *NewList();
// A column of captions, each with a new fixed list beside it, laid out in `frame`; the new
// captions and lists are put into `labels` and `lists` (of the same size), one row each.
QGridLayout *NewListColumn(QWidget *frame, std::span<QLabel *> labels,
                           std::span<QComboBox *> lists);
// OK and Cancel side by side at the right.
QHBoxLayout *ButtonRow(QPushButton *ok, QPushButton *cancel);

// A dialog with title and close box only, whose Form_Unload runs exactly once, whether it closes
// by OK, Cancel or the close box. Esc closes it only where it has a cancel button
// (SetCancelButton).
class Dialog : public QDialog {
    Q_OBJECT
public:
    // `extraFlags` are added to the title and close box (a fixed-size hint, say).
    explicit Dialog(QWidget *parent = nullptr, Qt::WindowFlags extraFlags = {});
    ~Dialog() override;

    bool IsUnloaded() const { return unloaded_; }

protected:
    // Its lists are watched from the first showing on (WatchLists).
    void showEvent(QShowEvent *event) override;

public slots:
    void done(int result) override;

protected:
    virtual void Form_Unload() {}
    // Runs Form_Unload unless it has run: for a way out that does not pass done(), or that must
    // unload before it shows something.
    void Unload();
    // OK runs `save` and closes the dialog accepted; Cancel closes it rejected.
    void EndWith(QPushButton *ok, QPushButton *cancel, std::function<void()> save);

private:
    bool unloaded_ = false;
};

// Builds a dialog of class D over `over` from `args`, shows it modal and returns once it has
// closed and unloaded.
template <class D, class... Args>
void ShowModal(QWidget *over, Args &...args)
{
    D dialog(args..., over);
    RunModal(dialog);
}

}  // namespace DialogKit
