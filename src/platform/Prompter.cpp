#include "Prompter.h"

#include "KeyboardBack.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

MessageBoxPrompter::MessageBoxPrompter(QWidget *owner)
    : owner_(owner)
{
}

QMessageBox::StandardButton MessageBoxPrompter::Show(const Prompt &prompt)
{
    // A prompt without a title carries the program's name, as every message box of the program does.
    const QString title = prompt.title.isEmpty() ? QApplication::applicationDisplayName() : prompt.title;
    const QPointer<QWidget> owner = owner_ ? owner_.data() : QApplication::activeWindow();
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    {
        QMessageBox box(prompt.icon, title, prompt.text, prompt.buttons, owner);
        box.setWindowModality(Qt::ApplicationModal);
        if (prompt.defaultButton != QMessageBox::NoButton && box.button(prompt.defaultButton))
            box.setDefaultButton(prompt.defaultButton);
        box.exec();
        if (QAbstractButton *clicked = box.clickedButton())
            answer = box.standardButton(clicked);
    }
    // Once the box has gone, as its window's going is what leaves the keyboard with no window.
    GiveKeyboardBack(owner);
    return answer;
}

QMessageBox::StandardButton SilentPrompter::Show(const Prompt &prompt)
{
    Q_UNUSED(prompt);
    return QMessageBox::NoButton;
}
