#pragma once

class QDialog;
class QWidget;

// Gives the keyboard back to the window of `asker` once a modal window it brought up (a message
// box, a file dialog) has gone. Qt leaves that to the window manager; without one no window would
// have the keyboard, and every key typed next would be lost until the user clicked a window.
// Nothing when there is no asker or its window is no longer shown.
void GiveKeyboardBack(QWidget *asker);

// Shows `dialog` modal and, once it has gone, gives the keyboard back to the window that opened
// it, its parent: the one way the program runs a modal window. Returns the result of exec(). The
// dialog is not touched once it has closed, as it may delete itself on closing.
int RunModal(QDialog &dialog);
