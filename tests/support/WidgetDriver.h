#pragma once
// Keys and clicks sent where the user's would go: the open popup, else the focus widget, and the
// cells of an edit grid. A fixture that has a grid() derives from WidgetDriver<itself> and so gets
// focusCell and click on that grid as well.
#include "EditGrid.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTest>
#include <QWidget>

namespace Drive {

inline QWidget *KeyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(KeyTarget(), key, mods);
}

// "\r" Enter, "\x1b" Esc, "\b" Backspace, "\t" Tab; anything else typed as it stands.
inline void Type(const QString &keys)
{
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\r': Press(Qt::Key_Return); break;
        case 0x1B: Press(Qt::Key_Escape); break;
        case '\b': Press(Qt::Key_Backspace); break;
        case '\t': Press(Qt::Key_Tab); break;
        default: QTest::keyClick(KeyTarget(), c.toLatin1()); break;
        }
    }
}

// Moves the focus to a control as Tab would, leaving the control that had it.
inline void Focus(QWidget *w)
{
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Makes `window` the active window as a click on it would, and tells whether it became so. A
// window manager may pass over a program's own request (one that comes while it is still busy
// with a window just closed, on a loaded machine), so the request is made again until it is met.
inline bool Activate(QWidget *window, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (QApplication::activeWindow() != window) {
        if (deadline.hasExpired())
            return false;
        window->activateWindow();
        for (int i = 0; i < 10 && QApplication::activeWindow() != window; ++i)
            QTest::qWait(25);
    }
    return true;
}

// Rows and columns count from 1, as the grid's own cell calls do.
inline void FocusCell(EditGrid *grid, int row, int col)
{
    grid->setCurrent(row, col);
    grid->setFocus();
}

inline void ClickCell(EditGrid *grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = {})
{
    grid->scrollTo(grid->model()->index(row - 1, col - 1));
    QTest::mouseClick(grid->viewport(), button, mods, grid->cellRect(row, col).center());
}

}  // namespace Drive

// The driver as members of a fixture; the cell calls need `Fixture::grid()`, the others nothing.
template <class Fixture>
struct WidgetDriver {
    static QWidget *keyTarget() { return Drive::KeyTarget(); }
    static void type(const QString &keys) { Drive::Type(keys); }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { Drive::Press(key, mods); }
    static void focus(QWidget *w) { Drive::Focus(w); }
    void focusCell(int row, int col) { Drive::FocusCell(self().grid(), row, col); }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        Drive::ClickCell(self().grid(), row, col, button, mods);
    }

private:
    Fixture &self() { return static_cast<Fixture &>(*this); }
};
