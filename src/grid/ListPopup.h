#pragma once
// What a list (a QComboBox) does while its popup is open, the same for the grid's list editors and
// for the lists of every dialog: one ListPopup watches one list and its popup.
//
// However the popup opened (by the program, F4, Alt+Down, Space or its arrow), each showing starts
// on the row it shows, with no move; a list that shows no entry starts on its first row. The row
// the user moved to in it (by key or mouse) is the choice when it closes by Tab, and in a list
// with a key handler by Enter, F4 or Alt+Up/Down; when the user moved to no row, or typed into the
// text after moving, the text stays as it is. Tab and Shift+Tab then do what they do in the closed
// list. In a list with a key handler every other typed key (Enter and Esc included, once the popup
// has closed for them) goes to that handler, as if typed into the closed list; a list without one
// leaves Enter, Esc and the toggles to the popup, which picks its current row on Enter and the
// toggles (the list raises `activated` even for the entry it shows) and closes on Esc.
//
// A command key (a shortcut, a menu's mnemonic, Alt+F4: Keys::IsCommandKey) is not spent on the
// popup either: the popup closes, the list keeping the text it shows, and the key acts as with the
// list closed: the closed list's own claim on it first, then the window's shortcuts and mnemonics;
// Alt+F4, which the popup's grab kept from the window manager, closes the list's window.
//
// A press of any button beside the open popup on another control of the list's window is not
// spent on closing the popup: the popup closes as it would, the owner's press handler runs, and
// the press goes on to that control as with the popup closed: the control takes the focus as a
// click gives it, so that the list's edit is left, and then gets the click. The release that the
// window system may still deliver for that press is dropped. The list keeps the text it shows.
#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QWidget;

class ListPopup : public QObject {
    Q_OBJECT
public:
    // Runs a key typed into the open list as the closed list would take it. False leaves the key
    // to the open list's own handling (its moves and its search by letter).
    using KeyHandler = std::function<bool(QKeyEvent *event)>;
    // Runs when a press beside the popup has closed it, before the press goes on to `target`;
    // false drops the press.
    using PressHandler = std::function<bool(QWidget *target)>;

    // A child of the list; it lives as long as the list does.
    ListPopup(QComboBox *list, KeyHandler keyHandler, PressHandler pressHandler = {});
    // The ListPopup that watches `list`, if any.
    static ListPopup *Of(const QComboBox *list);

    QComboBox *list() const { return list_; }
    bool isOpen() const;
    // Shows the popup unless it is shown.
    void open();
    // Closes the popup; the row the user moved to becomes the list's entry and, in an editable
    // list, its text (rowTaken). Without a move the text stays as it is.
    void close();

signals:
    // The popup closed by a key on the row the user moved to, which is now the list's entry.
    void rowTaken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void shown(bool shown);
    bool popupKey(QKeyEvent *event);
    void commandKey(QKeyEvent *override);
    void handOver(QKeyEvent *event);
    bool pressBeside(QWidget *popup, QMouseEvent *event);
    void dropNextRelease(Qt::MouseButton button);

    QComboBox *list_;
    // The list's view and its popup window, taken once: the list may already be half destroyed
    // when they report their own end.
    QPointer<QWidget> view_;
    QPointer<QWidget> popup_;
    KeyHandler keyHandler_;
    PressHandler pressHandler_;
    // The showing's row when it opened, and whether the user has moved to another since.
    int dropRow_ = -1;
    bool moved_ = false;
    QMetaObject::Connection moves_;
    bool releasePending_ = false;  // a press taken from the popup: its release is not another
};
