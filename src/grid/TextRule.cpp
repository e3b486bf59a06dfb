#include "TextRule.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// The lengths of the longest start and the longest end, not overlapping, that two texts share:
// what lies between them in `after` is what an edit of `before` brought.
std::pair<qsizetype, qsizetype> CommonEnds(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return {head, tail};
}

}  // namespace

TextRule::TextRule(Filter filter, QObject *parent)
    : QValidator(parent), filter_(std::move(filter)), box_(qobject_cast<QLineEdit *>(parent))
{
    if (!box_)
        return;
    before_ = box_->text();
    // Emitted once a change has passed validation, so during a validation this is the text the
    // change started from.
    connect(box_, &QLineEdit::textChanged, this, [this](const QString &text) { before_ = text; });
    box_->installEventFilter(this);
}

QValidator::State TextRule::validate(QString &input, int &pos) const
{
    if (input == before_)
        return Acceptable;
    QString admitted;
    int caret = 0;
    if (filter_(before_) == before_) {
        admitted = filter_(input);
        caret = int(filter_(input.left(pos)).size());
    } else {
        // The box holds characters its rule would not admit, put there as they are: they stay,
        // and only the part that differs from the text before passes the filter.
        const auto [commonHead, commonTail] = CommonEnds(before_, input);
        const int head = int(commonHead);
        const int tail = int(commonTail);
        const int end = int(input.size()) - tail;
        const QString arrived = filter_(input.mid(head, end - head));
        admitted = input.left(head) + arrived + input.right(tail);
        if (pos <= head)
            caret = pos;
        else if (pos >= end)
            caret = pos - (end - head) + int(arrived.size());
        else
            caret =
                head + int(std::min(filter_(input.mid(head, pos - head)).size(), arrived.size()));
    }
    if (limit_ > 0 && admitted.size() > limit_) {
        // A text longer than typing could make that came by a way the event filter does not
        // hold to the room (set by code, an undo, a copy dragged inside the box): what it
        // brought is cut to the room the rest of the text leaves.
        const auto [head, tail] = CommonEnds(before_, admitted);
        const qsizetype brought = admitted.size() - head - tail;
        const qsizetype keep = std::max<qsizetype>(0, limit_ - head - tail);
        if (brought > keep) {
            admitted.remove(head + keep, brought - keep);
            if (caret > head + brought)
                caret -= int(brought - keep);
            else if (caret > head + keep)
                caret = int(head + keep);
        }
    }
    if (admitted != input) {
        // The caret keeps its place among the characters that stay.
        pos = std::min(caret, int(admitted.size()));
        input = admitted;
    }
    return Acceptable;
}

void TextRule::fixup(QString &input) const
{
    input = filter_(input);
}

QString TextRule::PrintableAscii(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            out += c;
    }
    return out;
}

void TextRule::SetTextAsIs(QLineEdit *box, const QString &text)
{
    // Without a validator the box takes the text unfiltered; a rule still learns it through
    // textChanged and treats it as the text the next edit starts from.
    const QValidator *rule = box->validator();
    box->setValidator(nullptr);
    box->setText(text);
    box->setValidator(rule);
}

bool TextRule::Governs(const QObject *watched) const
{
    // A box may switch between rules; only the one in force filters. A box being destroyed gets
    // its last focus events from its QWidget part, when it is no longer a line edit: it is
    // known by its meta-object before it is used as one.
    if (!qobject_cast<const QLineEdit *>(watched))
        return false;
    return box_ && watched == box_ && box_->validator() == this && !box_->isReadOnly();
}

int TextRule::Limit() const
{
    // The typing limit where one is set, else the box's own maximum length, whichever is less.
    const int own = box_ ? box_->maxLength() : 0;
    if (limit_ <= 0)
        return own;
    return own > 0 ? std::min(limit_, own) : limit_;
}

QString TextRule::Room(const QString &admitted, qsizetype kept) const
{
    const int limit = Limit();
    if (limit <= 0)
        return admitted;
    return admitted.left(std::max<qsizetype>(0, limit - kept));
}

void TextRule::InsertFiltered(const QString &text, int at)
{
    const QString admitted = filter_(text);
    // Put in at `at`, a text takes the place of no character; else that of the selection.
    const qsizetype kept =
        at >= 0 ? box_->text().size() : box_->text().size() - box_->selectedText().size();
    const QString fitting = Room(admitted, kept);
    // A text of which nothing is admitted, or with no room left, changes nothing, as its keys
    // typed one by one would not: the selection stays.
    if (fitting.isEmpty())
        return;
    if (at >= 0)
        box_->setCursorPosition(std::min(at, int(box_->text().size())));
    box_->insert(fitting);
}

bool TextRule::BringsNothing(const QString &typed) const
{
    // The box's text with `typed` in place of the selection, as the rule would take it, against
    // the text with the selection only removed.
    const qsizetype start =
        box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    QString removed = box_->text();
    removed.remove(start, box_->selectedText().size());
    QString candidate = removed;
    candidate.insert(start, typed);
    int pos = int(start + typed.size());
    validate(candidate, pos);
    return candidate == removed;
}

bool TextRule::eventFilter(QObject *watched, QEvent *event)
{
    if (!Governs(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            return true;
        }
        // A character the rule refuses is dropped before it reaches the box, so it never takes
        // the place of a selected text.
        const QString text = key->text();
        const bool character = !text.isEmpty() && text.at(0).unicode() >= 0x20
            && text.at(0).unicode() != 0x7F
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        return character && BringsNothing(text);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // The selection paste of the middle button, where the system has one: the press places
        // the cursor and the release puts the text in where the button was pressed, in place of
        // nothing, whatever moved the cursor in between (the select-all of a focus that the
        // press brought). A paste that brings nothing or finds no room leaves the box as it
        // was: its press does not move the cursor either, so the selection stays.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (Room(filter_(text), box_->text().size()).isEmpty()) {
            pasteAt_ = -1;
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            pasteAt_ = box_->cursorPositionAt(mouse->position().toPoint());
            return false;
        }
        const int at = pasteAt_ >= 0 ? pasteAt_ : box_->cursorPosition();
        pasteAt_ = -1;
        InsertFiltered(text, at);
        return true;
    }
    case QEvent::ContextMenu: {
        // The box's own menu, its Paste going through the filter.
        QMenu *menu = box_->createStandardContextMenu();
        for (QAction *action : menu->actions()) {
            // Named so by newer Qt versions; older ones are known by the box's own text.
            if (action->objectName() == QLatin1String("edit-paste")
                || action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
                action->disconnect(box_);
                connect(action, &QAction::triggered, this, [this] {
                    if (box_)
                        InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == box_ || !drop->mimeData()->hasText())
            return false;  // a move inside the box brings no new character
        const QString text = drop->mimeData()->text();
        // A drop goes in at the drop point: no character of the box gives way to it.
        const QString admitted = Room(filter_(text), box_->text().size());
        if (admitted == text)
            return false;
        if (admitted.isEmpty()) {
            drop->ignore();  // nothing of it is taken
            return true;
        }
        // The same drop again, carrying only what the rule admits.
        QMimeData data;
        data.setText(admitted);
        QDropEvent filtered(drop->position(), drop->possibleActions(), &data, drop->buttons(),
                            drop->modifiers());
        filtered.setDropAction(drop->dropAction());
        QCoreApplication::sendEvent(box_, &filtered);
        drop->setDropAction(filtered.dropAction());
        drop->setAccepted(filtered.isAccepted());
        return true;
    }
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString admitted =
            Room(filter_(input->commitString()), box_->text().size() - box_->selectedText().size());
        if (admitted == input->commitString())
            return false;
        // The composition ends all the same; a commit of which nothing is taken leaves the text
        // and its selection as they were.
        const QString text = box_->text();
        const int start = box_->selectionStart();
        const int length = int(box_->selectedText().size());
        const int cursor = box_->cursorPosition();
        QInputMethodEvent filtered(input->preeditString(), input->attributes());
        filtered.setCommitString(admitted, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(box_, &filtered);
        input->setAccepted(filtered.isAccepted());
        if (admitted.isEmpty() && box_->text() != text) {
            SetTextAsIs(box_, text);
            if (length > 0)
                box_->setSelection(start, length);
            else
                box_->setCursorPosition(cursor);
        }
        return true;
    }
    default: return false;
    }
}
