#pragma once
// The keys as the program's key handlers see them, shared by the grid's editors, the lists'
// popups and the dialogs' boxes.
#include <Qt>

class QEvent;
class QKeyEvent;
class QObject;

namespace Keys {

// The KeyAscii of a key event: its character, 13, 27 or 8; 0 for every other key.
int KeyAscii(const QKeyEvent *event);
// The key that types a KeyAscii (Backspace, Enter, Esc, a printable character).
Qt::Key QtKeyOf(int keyAscii);
// Types a key that a key handler has passed or replaced into `target`, as the keystroke that
// types it. IsReplayedKey tells such a key from a typed one, so that no handler sees it twice.
void ReplayKey(QObject *target, int keyAscii, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Sends a keystroke again into `target`, told as replayed like the keys of ReplayKey.
void ReplayKeystroke(QObject *target, const QKeyEvent *event);
bool IsReplayedKey(const QEvent *event);
// F4 (without Ctrl, Alt or Meta), Alt+Down or Alt+Up: the keys that open and close a list's
// popup.
bool IsListToggle(const QKeyEvent *event);
// Tab or Shift+Tab without Ctrl, Alt or Meta.
bool IsTabKey(const QKeyEvent *event);
// A key that gives a command rather than a character or a move: with Ctrl, Alt or Meta (a
// shortcut, a menu's mnemonic, Alt+F4), or a function key; the list toggles and a modifier key
// pressed alone are none.
bool IsCommandKey(const QKeyEvent *event);
// Alt+F4, the desktop's key that closes the active window.
bool IsCloseWindowKey(const QKeyEvent *event);

}  // namespace Keys
