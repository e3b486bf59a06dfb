#include "KeyboardBack.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

void GiveKeyboardBack(QWidget *asker)
{
    if (asker && asker->window()->isVisible())
        asker->window()->activateWindow();
}

int RunModal(QDialog &dialog)
{
    // The asker may go while the dialog runs, with the dialog as its child.
    const QPointer<QWidget> asker = dialog.parentWidget();
    const int result = dialog.exec();
    GiveKeyboardBack(asker);
    return result;
}
