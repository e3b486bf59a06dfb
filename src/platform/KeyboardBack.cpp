#include "KeyboardBack.h"

#include <QWidget>

void GiveKeyboardBack(QWidget *asker)
{
    if (asker && asker->window()->isVisible())
        asker->window()->activateWindow();
}
