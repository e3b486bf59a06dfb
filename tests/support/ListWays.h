#pragma once
// The ways a user opens the popup of a list that has the focus, besides a typed key that the
// program answers with a drop-down of its own, and the wait for the popup to be up.
#include "WidgetDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace ListWays {

// "F4", "Alt+Down", "Space" (a list whose text can only be chosen) or "arrow" (a click on it).
inline void Open(QComboBox *list, const QString &way)
{
    if (way == QLatin1String("F4")) {
        Drive::Press(Qt::Key_F4);
    } else if (way == QLatin1String("Alt+Down")) {
        Drive::Press(Qt::Key_Down, Qt::AltModifier);
    } else if (way == QLatin1String("Space")) {
        Drive::Press(Qt::Key_Space);
    } else if (way == QLatin1String("arrow")) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.subControls = QStyle::SC_All;
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        QTest::mouseClick(list, Qt::LeftButton, {}, arrow.center());
    } else {
        QFAIL(qPrintable(QStringLiteral("no way to open a list: ") + way));
    }
}

// The window system done with the focus moves asked of it before, and `window` active. A popup
// opened while the window manager, slowed down by a busy machine, is still handing the focus back
// after an earlier window or popup went away loses the keyboard to that late hand-over, and the
// program rightly takes that for the user leaving the window: the popup closes and the edit is
// committed. The window manager does what it is asked in order, so once another window and then
// `window` have become active by its hand, nothing asked before is still on its way.
[[nodiscard]] inline bool Settle(QWidget *window)
{
    QWidget other;
    other.resize(60, 40);
    other.show();
    return Drive::Activate(&other) && Drive::Activate(window);
}

// The popup is shown and the window system has given it the focus, as it has long before a
// user's next key or click; an activation still on its way would arrive after them.
[[nodiscard]] inline bool WaitShown(QComboBox *list)
{
    QWidget *popup = list->view()->window();
    return QTest::qWaitFor([popup] {
        return popup->isVisible() && QGuiApplication::focusWindow() == popup->windowHandle();
    });
}

// A press and release on `target` at `at` (in its coordinates) while a popup is open: sent to the
// target's window, from which the popup gets it first, as it gets the user's.
inline void PressThroughPopup(QWidget *target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                              Qt::KeyboardModifiers mods = {})
{
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), button, mods, target->mapTo(window, at));
}

}  // namespace ListWays
