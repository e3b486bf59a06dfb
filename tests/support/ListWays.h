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

// The popup is shown and the window system has given it the focus, as it has long before a
// user's next key or click; an activation still on its way would arrive after them.
[[nodiscard]] inline bool WaitShown(QComboBox *list)
{
    QWidget *popup = list->view()->window();
    return QTest::qWaitFor([popup] {
        return popup->isVisible() && QGuiApplication::focusWindow() == popup->windowHandle();
    });
}

}  // namespace ListWays
