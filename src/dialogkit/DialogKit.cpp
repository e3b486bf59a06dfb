#include "DialogKit.h"

#include <QFocusEvent>

#include "ListPopup.h"
#include "MemoryImage.h"
#include "TextRule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace DialogKit {

bool MovesBetweenControls(const QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: return true;
    }
}

namespace {

bool IsEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterFilter : public QObject {
public:
    EnterFilter(bool movesFocus, QObject *parent) : QObject(parent), movesFocus_(movesFocus) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!IsEnter(event))
            return false;
        if (movesFocus_) {
            // The Tab keystroke goes to the control itself, so it leaves the way Tab would.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
        }
        return true;
    }

private:
    bool movesFocus_;
};

// Watches the dialog itself: an Esc that reaches it is one that no control of it has taken.
class EscFilter : public QObject {
    Q_OBJECT
public:
    explicit EscFilter(QDialog *dialog) : QObject(dialog) {}

    QPointer<QAbstractButton> cancel;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            return false;
        event->accept();
        if (cancel && cancel->isVisible() && cancel->isEnabled())
            cancel->click();
        return true;
    }
};

// The control that Tab (or Shift+Tab) from `from` gives the focus to, as the controls stand now:
// the next one in the focus chain of the same window that is shown, enabled and taken by Tab.
QWidget *TabTarget(QWidget *from, bool forward)
{
    QWidget *w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (w->window() == from->window() && !w->focusProxy() && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return w;
    }
}

class LeaveFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            entered_ = true;
        if (event->type() != QEvent::FocusOut)
            return false;
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (!MovesBetweenControls(focus))
            return false;
        // Only another control of the same window takes it from the control: a list's own popup
        // or a window closing leaves it as it is.
        auto *control = static_cast<QWidget *>(watched);
        QWidget *chosen = QApplication::focusWidget();
        if (!chosen || chosen->window() != control->window())
            return false;
        // A control that the focus passed through without entering it (it was chosen, then
        // another one instead) is not left.
        if (!std::exchange(entered_, false))
            return false;
        // By now the control that takes the focus is chosen. Tab (and Enter, which moves on as
        // Tab) chose the next one among the controls as they were before the rule ran, which may
        // enable or disable some: it is chosen again once the rule has run, unless the rule put
        // the focus somewhere itself. A move to a control named (a click, the program) stays.
        const bool forward = focus->reason() == Qt::TabFocusReason;
        const bool byTab = (forward || focus->reason() == Qt::BacktabFocusReason)
            && chosen == TabTarget(control, forward);
        emit left();
        if (!byTab || QApplication::focusWidget() != chosen)
            return false;
        QWidget *target = TabTarget(control, forward);
        if (target && target != chosen)
            target->setFocus(focus->reason());
        return false;
    }

signals:
    void left();

private:
    bool entered_ = false;
};

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        const bool betweenControls = MovesBetweenControls(static_cast<QFocusEvent *>(event));
        if (type == QEvent::FocusOut) {
            // A popup (the box's own menu among them), the window losing its activation or a
            // menu bar only borrow the keyboard: the box is its window's focus control still.
            lent_ = !betweenControls;
            return false;
        }
        const bool givenBack = lent_ && !betweenControls;
        lent_ = false;
        if (givenBack)
            return false;  // the text and its selection stay as the user left them
        // After the event: a mouse press that brought the focus places the cursor first. What
        // came into the box by then (the middle-button paste of that press, released at once)
        // stays as it went in, the cursor after it: the whole text is selected only as the
        // focus found it.
        auto *box = static_cast<QLineEdit *>(watched);
        QTimer::singleShot(0, box, [box, found = box->text()] {
            if (box->hasFocus() && box->text() == found)
                box->selectAll();
        });
        return false;
    }

private:
    bool lent_ = false;  // the box lost the keyboard to a popup, a menu bar or another window
};

}  // namespace

void EnterMovesFocus(QWidget *control)
{
    control->installEventFilter(new EnterFilter(true, control));
}

void EnterDoesNothing(QWidget *control)
{
    control->installEventFilter(new EnterFilter(false, control));
}

void SetCancelButton(QDialog *dialog, QAbstractButton *cancel)
{
    auto *filter = dialog->findChild<EscFilter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new EscFilter(dialog);
        dialog->installEventFilter(filter);
    }
    filter->cancel = cancel;
}

void ValidateOnLeave(QWidget *control, QObject *receiver, std::function<void()> validate)
{
    auto *filter = new LeaveFilter(control);
    control->installEventFilter(filter);
    QObject::connect(filter, &LeaveFilter::left, receiver, std::move(validate));
}

bool IsPrintableAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

CharRule AnyOf(const QString &characters)
{
    return [characters](QChar c) { return characters.contains(c); };
}

void SetKeyFilter(QLineEdit *box, CharRule allowed, int maxLength)
{
    // The length limit refuses a keystroke into a full box; the rule cleans every text that
    // arrives, whichever way it came.
    box->setMaxLength(maxLength);
    box->setValidator(new TextRule(
        [allowed = std::move(allowed), maxLength](const QString &text) {
            QString out;
            out.reserve(text.size());
            for (const QChar c : text) {
                if (allowed(c))
                    out += c;
            }
            return out.left(maxLength);
        },
        box));
}

void SetFilteredText(QLineEdit *box, const QString &text)
{
    QString admitted = text;
    if (const QValidator *rule = box->validator())
        rule->fixup(admitted);
    box->setText(admitted);  // setText also cuts to the box's length limit
}

void SelectAllOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

void WideEnoughFor(QLineEdit *box, const QString &characters)
{
    const QFontMetricsF fm(box->font());
    qreal text = 0;
    for (const QChar c : characters)
        text = std::max(text, fm.horizontalAdvance(QString(box->maxLength(), c)));
    // The box lays its line out two pixels in from the frame on either side, inside its text
    // margins, and keeps a pixel for the caret.
    const QMargins margins = box->textMargins();
    const int line = int(std::ceil(text)) + 1 + 2 * 2 + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QSize size = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                      QSize(line, box->sizeHint().height()), box);
    box->setMinimumWidth(size.width());
}

int ListField::Stored(const MemoryImage &image) const
{
    if (shift == 0 && width >= 8)
        return image.byte(address);
    return image.bits(address, shift, width);
}

void ListField::Store(MemoryImage &image, int value) const
{
    if (shift == 0 && width >= 8)
        image.setByte(address, uint8_t(value));
    else
        image.setBits(address, shift, width, value);
}

int ListField::PositionOf(int stored, int count) const
{
    const int above = stored - offset;
    if (above < 0 || scale <= 0)
        return 0;
    const int position = above / scale;
    return position < count ? position : 0;
}

void FillList(QComboBox *list, const QStringList &entries)
{
    // A list that receives its first entry selects it on its own; these lists start empty-handed.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

void LoadList(QComboBox *list, const ListField &field, const MemoryImage &image)
{
    list->setCurrentIndex(field.PositionOf(field.Stored(image), list->count()));
}

void SaveList(const QComboBox *list, const ListField &field, MemoryImage &image)
{
    field.Store(image, field.ValueOf(std::max(0, list->currentIndex())));
}

void LoadCheck(QAbstractButton *box, const ListField &field, const MemoryImage &image)
{
    box->setChecked(field.PositionOf(field.Stored(image), 2) == 1);
}

void SaveCheck(const QAbstractButton *box, const ListField &field, MemoryImage &image)
{
    field.Store(image, field.ValueOf(box->isChecked() ? 1 : 0));
}

void SelectText(QComboBox *list, const QString &text, int fallback)
{
    const int found = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(found >= 0 ? found : fallback);
}

QStringList NumberTexts(int first, int last, const QString &suffix)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n) + suffix;
    return texts;
}

void WatchLists(QWidget *window)
{
    for (QComboBox *list : window->findChildren<QComboBox *>()) {
        if (!ListPopup::Of(list))
            new ListPopup(list, {});
    }
}

QComboBox *NewList()
{
    auto *list = new QComboBox;
    list->setEditable(false);
    EnterMovesFocus(list);
    return list;
}

QGridLayout *NewListColumn(QWidget *frame, std::span<QLabel *> labels, std::span<QComboBox *> lists)
{
    auto *rows = new QGridLayout(frame);
    for (int i = 0; i < int(lists.size()); ++i) {
        labels[i] = new QLabel;
        lists[i] = NewList();
        rows->addWidget(labels[i], i, 0);
        rows->addWidget(lists[i], i, 1);
    }
    return rows;
}

QHBoxLayout *ButtonRow(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

Dialog::Dialog(QWidget *parent, Qt::WindowFlags extraFlags)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | extraFlags)
{
    SetCancelButton(this, nullptr);
}

Dialog::~Dialog()
{
    // The derived dialog is gone by now, yet the window may still be shown: hiding it as the
    // widget goes moves the focus, and a box that loses it reports its edit finished. From here
    // on nothing the dialog or its controls signal reaches the dialog's slots.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    disconnect(this, nullptr, this, nullptr);
}

void Dialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        WatchLists(this);
    QDialog::showEvent(event);
}

void Dialog::done(int result)
{
    Unload();
    QDialog::done(result);
}

void Dialog::Unload()
{
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
}

void Dialog::EndWith(QPushButton *ok, QPushButton *cancel, std::function<void()> save)
{
    connect(ok, &QPushButton::clicked, this, [this, save = std::move(save)] {
        save();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace DialogKit

#include "DialogKit.moc"
