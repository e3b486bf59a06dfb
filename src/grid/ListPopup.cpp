#include "ListPopup.h"

#include "EditGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Drops the next left-button release that the window system delivers, anywhere in the program;
// a press before it ends the watch.
class ReleaseDrop : public QObject {
public:
    using QObject::QObject;
    void arm()
    {
        if (!armed_)
            qApp->installEventFilter(this);
        armed_ = true;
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
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    }

private:
    bool armed_ = false;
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
    dropRow_ = view->currentIndex().row();
    if (view->selectionModel()) {
        moves_ = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this](const QModelIndex &current) {
                             if (current.row() != dropRow_)
                                 moved_ = true;
                         });
    }
}

bool ListPopup::popupKey(QKeyEvent *event)
{
    if (EditGrid::IsReplayedKey(event))
        return false;
    if (EditGrid::IsTabKey(event)) {
        // The open list would keep Tab: it closes as by Enter, and the key does what it does in
        // the closed list.
        close();
        EditGrid::ReplayKeystroke(list_, event);
        return true;
    }
    if (EditGrid::IsListToggle(event)) {
        close();
        return true;
    }
    const int k = EditGrid::KeyAscii(event);
    if (k == 0)
        return false;  // the list's own moves
    if (k == 13)
        close();
    else if (k == 27)
        list_->hidePopup();
    const QPointer<ListPopup> self(this);
    const QString before = list_->currentText();
    const bool used = keyHandler_ && keyHandler_(event);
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
    if (event->button() != Qt::LeftButton || popup->rect().contains(local))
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
    dropNextRelease();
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

void ListPopup::dropNextRelease()
{
    auto *drop = findChild<ReleaseDrop *>(QString(), Qt::FindDirectChildrenOnly);
    if (!drop)
        drop = new ReleaseDrop(this);
    drop->arm();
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
            // The popup takes Enter, Esc, F4 and Alt+Up/Down as its own before the key is
            // pressed; they are ours to decide.
            const auto *key = static_cast<QKeyEvent *>(event);
            const int k = EditGrid::KeyAscii(key);
            if (k == 13 || k == 27 || EditGrid::IsListToggle(key)) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: return popupKey(static_cast<QKeyEvent *>(event));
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
