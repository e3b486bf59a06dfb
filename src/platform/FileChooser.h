#pragma once

#include "FileDialogSettings.h"

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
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

// The desktop's file dialogs: a new dialog for every showing, made over the window that asks and
// gone when it closes, so that each one starts as Qt makes it, in the language of the moment,
// with nothing of an earlier choice, typed name, completion or way back. What a new dialog would
// cost each time is shared instead: Qt's pixmap cache keeps the scaled and greyed pictures of an
// icon under that icon's identity long after its dialog has gone, and the style gives every new
// dialog new icons, so the dialogs get the icons the first one had. Qt's own settings file for
// the dialogs is read and written only as FileDialogSettings allows.
class DialogFileChooser : public FileChooser
{
public:
    DialogFileChooser();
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
    // Gives the new dialog's buttons, list and side bar the icons of the dialogs before it.
    void ShareIcons(QFileDialog &dialog);

    FileDialogSettings settings_;
    QFileIconProvider fileIcons_;        // the pictures of files, folders and places
    QHash<QString, QIcon> buttonIcons_;  // by the button's name or standard button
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
