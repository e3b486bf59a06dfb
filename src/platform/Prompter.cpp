/*
 * Shows a prompt as an application-modal message box over the owner or the active window, while
 * the silent prompter shows nothing and answers NoButton.
 */
#include "Prompter.h"

#include "KeyboardBack.h"

#include <QApplication>
#include <QPushButton>

MessageBoxPrompter::MessageBoxPrompter(QWidget *owner)
    : owner_(owner)
{
}

QMessageBox::StandardButton MessageBoxPrompter::Show(const Prompt &prompt)
{
    // A prompt without a title carries the program's name, as every message box of the program does.
    const QString title = prompt.title.isEmpty() ? QApplication::applicationDisplayName() : prompt.title;
    QWidget *owner = owner_ ? owner_.data() : QApplication::activeWindow();
    QMessageBox box(prompt.icon, title, prompt.text, prompt.buttons, owner);
    box.setWindowModality(Qt::ApplicationModal);
    // The default is set only when that button is among the box's buttons; otherwise the box keeps
    // its own choice.
    if (prompt.defaultButton != QMessageBox::NoButton && box.button(prompt.defaultButton))
        box.setDefaultButton(prompt.defaultButton);
    RunModal(box);
    QAbstractButton *clicked = box.clickedButton();
    // A box closed without a clicked button answers NoButton.
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

QMessageBox::StandardButton SilentPrompter::Show(const Prompt &prompt)
{
    Q_UNUSED(prompt);
    return QMessageBox::NoButton;
}
