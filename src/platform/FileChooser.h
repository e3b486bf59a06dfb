#pragma once

#include <QPointer>
#include <QString>

class QFileDialog;
class QWidget;

// The open and save name dialogs. Filters are in Qt's form, e.g. "qk Files (*.qk)". Both return
// the chosen path, or an empty text when the user cancels. Neither adds an extension.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // Only an existing file can be chosen.
    virtual QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                                    const QString &filter) = 0;
    // The dialog itself asks before an existing file is replaced. fileName may be a bare name
    // ("Untitled.qk") or a path whose folder the dialog opens in.
    virtual QString GetSaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                                    const QString &filter) = 0;
};

// The desktop's file dialogs: one dialog, made on first use and set up anew before each showing,
// as a form keeps its common dialog control. A dialog made for every showing would cost memory
// each time: the style gives every new dialog new icons, and the pixmap cache keeps the scaled and
// greyed pictures of each under that icon's identity long after the dialog has gone.
class DialogFileChooser : public FileChooser
{
public:
    DialogFileChooser() = default;
    ~DialogFileChooser() override;
    DialogFileChooser(const DialogFileChooser &) = delete;
    DialogFileChooser &operator=(const DialogFileChooser &) = delete;

    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                            const QString &filter) override;
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                            const QString &filter) override;

private:
    QString Choose(QWidget *parent, bool save, const QString &title, const QString &start,
                   const QString &filter);

    // Shown over the window that asks, and a window of its own in between, so that it outlives
    // every window that used it. Gone only when a window was closed under it while it was shown.
    QPointer<QFileDialog> dialog_;
};

// The chooser of a program that has no one to ask: it shows nothing and returns an empty text, as
// a cancelled dialog does.
class SilentFileChooser : public FileChooser {
public:
    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                            const QString &filter) override;
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                            const QString &filter) override;
};
