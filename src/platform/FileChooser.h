#pragma once

#include <QString>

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

// The desktop's file dialogs.
class DialogFileChooser : public FileChooser
{
public:
    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                            const QString &filter) override;
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                            const QString &filter) override;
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
