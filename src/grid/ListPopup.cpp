#include "ListPopup.h"

#include "Keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Drops the next release of `button` that the window system delivers, anywhere in the program;
// a press before it ends the watch.
class ReleaseDrop : public QObject {
public:
    using QObject::QObject;
    void arm(Qt::MouseButton button)
    {
        if (!armed_)
            qApp->installEventFilter(this);
        armed_ = true;
        button_ = button;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!event->spontaneous())
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        armed_ = false;
        qApp->removeEventFilter(this);
        return type == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == button_;
    }

private:
    bool armed_ = false;
    Qt::MouseButton button_ = Qt::LeftButton;
};

// Gives the focus that a press at `pos` of `widget` gives: to the first of the widget and its
// parents that takes the focus by a click, unless one on the way already has it.
void GiveClickFocus(QWidget *widget, QPoint pos)
{
    const auto takesClick = [](const QWidget *w) {
        return (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    };
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        QWidget *proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && w->rect().contains(pos) && takesClick(w) && takesClick(proxy)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow() || proxy->hasFocus())
            return;
        pos += w->pos();
    }
}

}  // namespace

ListPopup::ListPopup(QComboBox *list, KeyHandler keyHandler, PressHandler pressHandler)
    : QObject(list), list_(list), keyHandler_(std::move(keyHandler)),
      pressHandler_(std::move(pressHandler))
{
    view_ = list->view();
    popup_ = view_->window();
    view_->installEventFilter(this);
    popup_->installEventFilter(this);
}

ListPopup *ListPopup::Of(const QComboBox *list)
{
    return list ? list->findChild<ListPopup *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool ListPopup::isOpen() const
{
    return list_->view()->isVisible();
}

void ListPopup::open()
{
    if (!isOpen())
        list_->showPopup();
}

void ListPopup::close()
{
    const int row = list_->view()->currentIndex().row();
    const bool take = moved_ && row >= 0;
    list_->hidePopup();
    if (!take)
        return;
    list_->setCurrentIndex(row);
    if (list_->isEditable())
        list_->setEditText(list_->itemText(row));
    emit rowTaken();
}

// Every showing of the popup, whoever opened it, starts on the row it shows and with no move.
void ListPopup::shown(bool shown)
{
    disconnect(moves_);
    moved_ = false;
    dropRow_ = -1;
    if (!shown)
        return;
    QAbstractItemView *view = list_->view();
    // A list that shows no entry opens on its first row, where the view puts its current row by
    // itself as it takes the focus: that is where the showing starts, no move of the user's.
    const QModelIndex first = view->model()->index(0, list_->modelColumn(), view->rootIndex());
    if (view->selectionModel() && !view->currentIndex().isValid() && first.isValid())
        view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    dropRow_ = view->currentIndex().row();
    if (view->selectionModel()) {
        moves_ = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this](const QModelIndex &current) {
                             if (current.row() != dropRow_)
                                 moved_ = true;
                         });
    }
}

// A command key (a shortcut, a mnemonic, Alt+F4) typed into the open list: the popup would spend
// it on itself. It closes as a press beside it closes it, the list keeping the text it shows, and
// the key is then the closed list's: its own claim on the key (a box's editing keys) comes first,
// as with the list closed, and what it leaves goes on to the window's shortcuts and mnemonics.
void ListPopup::commandKey(QKeyEvent *override)
{
    list_->hidePopup();
    QKeyEvent own(QEvent::ShortcutOverride, override->key(), override->modifiers(),
                  override->text(), override->isAutoRepeat(), override->count());
    QCoreApplication::sendEvent(list_, &own);
    // Alt+F4 is the desktop's: the popup's grab kept it from the window manager, so the press
    // that follows closes the window here.
    override->setAccepted(own.isAccepted() || Keys::IsCloseWindowKey(override));
}

// A key pressed with the popup already closed (a command key whose shortcut did not take it, or a
// key typed as the popup went): the closed list's, as it is typed there.
void ListPopup::handOver(QKeyEvent *event)
{
    if (Keys::IsCloseWindowKey(event)) {
        list_->window()->close();
        return;
    }
    QKeyEvent key(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                  event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(list_, &key);
}

bool ListPopup::popupKey(QKeyEvent *event)
{
    if (Keys::IsReplayedKey(event))
        return false;
    if (Keys::IsCommandKey(event)) {
        // No shortcut override came first (a key sent to the popup by the program itself).
        list_->hidePopup();
        handOver(event);
        return true;
    }
    if (Keys::IsTabKey(event)) {
        // The open list would keep Tab: it closes as by Enter, and the key does what it does in
        // the closed list.
        close();
        Keys::ReplayKeystroke(list_, event);
        return true;
    }
    if (!keyHandler_)
        return false;  // the popup's own: Enter and the toggles pick its current row
    if (Keys::IsListToggle(event)) {
        close();
        return true;
    }
    const int k = Keys::KeyAscii(event);
    if (k == 0)
        return false;  // the list's own moves
    if (k == 13)
        close();
    else if (k == 27)
        list_->hidePopup();
    const QPointer<ListPopup> self(this);
    const QString before = list_->currentText();
    const bool used = keyHandler_(event);
    if (!self)
        return true;
    if (!isOpen())
        return true;  // the key that closed it is spent
    if (!used)
        return false;
    if (list_->currentText() != before) {
        // Typing after a move: the text is what the user wants now.
        moved_ = false;
        dropRow_ = list_->view()->currentIndex().row();
    }
    return true;
}

// A press outside the open popup. The popup would take it only to close itself, and the window
// system drops the release that follows. Over another control of the list's window the press
// goes on to that control instead, as with the popup closed.
bool ListPopup::pressBeside(QWidget *popup, QMouseEvent *event)
{
    const QPoint local = event->position().toPoint();
    if (popup->rect().contains(local))
        return false;
    const QPoint global = popup->mapToGlobal(local);
    QWidget *host = list_->window();
    QWidget *at = QApplication::widgetAt(global);
    if (!at) {
        // A platform that does not tell the window under a point: the stacking in the window.
        const QPoint inHost = host->mapFromGlobal(global);
        at = host->childAt(inHost);
        if (!at && host->rect().contains(inHost))
            at = host;
    }
    if (!at || at->window() != host || at == list_ || list_->isAncestorOf(at))
        return false;  // another window, or the list's own box: the popup's own way

    const QPointer<ListPopup> self(this);
    const QPointer<QWidget> target(at);
    popup->setAttribute(Qt::WA_NoMouseReplay);  // the press is delivered here, not again later
    list_->hidePopup();
    popup->setAttribute(Qt::WA_NoMouseReplay, false);
    if (pressHandler_ && !pressHandler_(target))
        return true;
    if (!self || !target)
        return true;
    dropNextRelease(event->button());
    GiveClickFocus(target, target->mapFromGlobal(global));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!target)
            break;
        QMouseEvent click(type, target->mapFromGlobal(global), global, event->button(),
                          type == QEvent::MouseButtonPress ? event->buttons() : Qt::NoButton,
                          event->modifiers());
        QCoreApplication::sendEvent(target, &click);
    }
    return true;
}

void ListPopup::dropNextRelease(Qt::MouseButton button)
{
    auto *drop = findChild<ReleaseDrop *>(QString(), Qt::FindDirectChildrenOnly);
    if (!drop)
        drop = new ReleaseDrop(this);
    drop->arm(button);
}

bool ListPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (!view_ || !popup_)
        return false;
    if (watched == view_) {
        switch (event->type()) {
        case QEvent::Show: shown(true); break;
        case QEvent::Hide: shown(false); break;
        case QEvent::ShortcutOverride: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isOpen() && Keys::IsCommandKey(key)) {
                commandKey(key);
                return true;
            }
            // The popup takes Enter, Esc, F4 and Alt+Up/Down as its own before the key is
            // pressed; they are ours to decide.
            const int k = Keys::KeyAscii(key);
            if (keyHandler_ && (k == 13 || k == 27 || Keys::IsListToggle(key))) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!isOpen() && !Keys::IsReplayedKey(key)) {
                handOver(key);
                return true;
            }
            return popupKey(key);
        }
        default: break;
        }
    } else if (watched == popup_) {
        if (event->type() == QEvent::Show)
            view_->installEventFilter(this);  // ahead of the popup's own key handling again
        else if (event->type() == QEvent::MouseButtonPress)
            return pressBeside(popup_, static_cast<QMouseEvent *>(event));
    }
    return QObject::eventFilter(watched, event);
}
