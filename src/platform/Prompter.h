#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

// The one way the windows ask the user something or tell him something (the message box).
class Prompter
{
public:
    struct Prompt
    {
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    virtual ~Prompter() = default;

    // Shows the prompt and returns the button that answered it.
    QMessageBox::StandardButton Ask(const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::Icon icon = QMessageBox::NoIcon,
                                    const QString &title = QString(),
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return Show(Prompt{text, buttons, icon, title, defaultButton});
    }

protected:
    virtual QMessageBox::StandardButton Show(const Prompt &prompt) = 0;
};

// The real message box, application modal over the given window (the active window when none).
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *owner = nullptr);
    void setOwner(QWidget *owner) { owner_ = owner; }

protected:
    QMessageBox::StandardButton Show(const Prompt &prompt) override;

private:
    QPointer<QWidget> owner_;
};

// The prompter of a program that has no one to ask: it shows nothing and answers every prompt
// with QMessageBox::NoButton, as a message box closed without a button.
class SilentPrompter : public Prompter {
protected:
    QMessageBox::StandardButton Show(const Prompt &prompt) override;
};
