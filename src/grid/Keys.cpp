/*
 * Converts between Qt key events and the KeyAscii codes the key handlers use, and sorts keys into
 * list toggles, Tab moves, command keys and Alt+F4. KeyAscii and QtKeyOf run in opposite
 * directions. ReplayKey builds a press from a code through QtKeyOf, and ReplayKeystroke copies a
 * given event. Both send their press at once, as a private subclass that IsReplayedKey detects by
 * its type. IsCommandKey defers to IsListToggle, so the toggles are never commands.
 */
#include "Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Shift is left out, so a shifted letter still counts as a character.
constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A key event the program sends on behalf of a key handler; its class marks it through every
// event filter and parent it passes.
class ReplayedKeyEvent : public QKeyEvent {
public:
    using QKeyEvent::QKeyEvent;
};

}  // namespace

namespace Keys {

int KeyAscii(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    // Tested after Enter, Esc and Backspace, so Ctrl+Enter still gives 13.
    if (event->modifiers() & CommandModifiers)
        return 0;  // shortcuts, not characters
    const QString text = event->text();
    // Control characters and DEL give 0; Tab's text "\t" (0x09) gives 0.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F)
        return 0;
    return text.at(0).unicode();
}

Qt::Key QtKeyOf(int keyAscii)
{
    switch (keyAscii) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    // Qt::Key_A equals 'A' (0x41), so 'c' gives Key_A + 2, which is Key_C; other printable ASCII
    // codes already equal their Qt::Key.
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return Qt::Key(Qt::Key_A + (keyAscii - 'a'));
    if (keyAscii >= 0x20 && keyAscii <= 0x7E)
        return Qt::Key(keyAscii);
    return Qt::Key_unknown;
}

void ReplayKey(QObject *target, int keyAscii, Qt::KeyboardModifiers modifiers)
{
    ReplayedKeyEvent key(QEvent::KeyPress, QtKeyOf(keyAscii), modifiers, QString(QChar(keyAscii)));
    QCoreApplication::sendEvent(target, &key);
}

void ReplayKeystroke(QObject *target, const QKeyEvent *event)
{
    ReplayedKeyEvent key(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(target, &key);
}

bool IsReplayedKey(const QEvent *event)
{
    return dynamic_cast<const ReplayedKeyEvent *>(event) != nullptr;
}

bool IsListToggle(const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_F4)
        return !(event->modifiers() & CommandModifiers);
    return (key == Qt::Key_Down || key == Qt::Key_Up) && (event->modifiers() & Qt::AltModifier);
}

bool IsTabKey(const QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & CommandModifiers);
    return plain && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab);
}

bool IsCommandKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    // Pressing Ctrl or Alt alone sets its own modifier bit, which would otherwise make it a
    // command below.
    case Qt::Key_unknown: return false;
    default: break;
    }
    // Tested first, so the Alt on Alt+Down does not turn it into a command.
    if (IsListToggle(event))
        return false;
    const bool functionKey = event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35;
    return functionKey || (event->modifiers() & CommandModifiers);
}

bool IsCloseWindowKey(const QKeyEvent *event)
{
    // Exactly Alt among the command modifiers: Ctrl+Alt+F4 does not count, while Shift is outside
    // the mask and ignored.
    return event->key() == Qt::Key_F4 && (event->modifiers() & CommandModifiers) == Qt::AltModifier;
}

}  // namespace Keys
