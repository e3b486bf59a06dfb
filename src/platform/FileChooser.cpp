#include "FileChooser.h"

#include "KeyboardBack.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace {

// Where the dialog opens and the name it proposes, as Qt's own open and save functions read
// `start`: a folder opens there with no name; a file, or a name not there yet, opens in its
// folder (the working folder for a bare name) with its name proposed; with nothing given, or a
// folder that is not there, the dialog opens in the folder a dialog showed last.
void StartAt(QFileDialog &dialog, const QString &start)
{
    if (start.isEmpty())
        return;
    const QFileInfo given(QDir::current(), start);
    if (given.isDir()) {
        dialog.setDirectory(given.absoluteFilePath());
        return;
    }
    if (QFileInfo(given.absolutePath()).isDir())
        dialog.setDirectory(given.absolutePath());
    if (!given.fileName().isEmpty())
        dialog.selectFile(given.fileName());
}

// What names one of the dialog's buttons among the buttons of every dialog: the tool buttons
// by their names, the buttons of the button row by their standard role.
QString ButtonKey(const QFileDialog &dialog, QAbstractButton &button)
{
    if (const auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))) {
        if (const QDialogButtonBox::StandardButton role = box->standardButton(&button);
            role != QDialogButtonBox::NoButton)
            return QStringLiteral("standard %1").arg(int(role));
    }
    return button.objectName();
}

}  // namespace

DialogFileChooser::DialogFileChooser() = default;

DialogFileChooser::~DialogFileChooser() = default;

QString DialogFileChooser::GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                                           const QString &filter)
{
    return Choose(parent, false, title, dir, filter);
}

QString DialogFileChooser::GetSaveFileName(QWidget *parent, const QString &title,
                                           const QString &fileName, const QString &filter)
{
    return Choose(parent, true, title, fileName, filter);
}

void DialogFileChooser::ShareIcons(QFileDialog &dialog)
{
    // The side bar takes the new pictures at once; the folder box shows the folder's picture
    // from when the dialog was made until its history is given again.
    dialog.setIconProvider(&fileIcons_);
    dialog.setHistory(dialog.history());
    const QList<QAbstractButton *> buttons = dialog.findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QString key = ButtonKey(dialog, *button);
        if (key.isEmpty() || button->icon().isNull())
            continue;
        if (const auto kept = buttonIcons_.constFind(key); kept != buttonIcons_.cend())
            button->setIcon(*kept);
        else
            buttonIcons_.insert(key, button->icon());
    }
}

QString DialogFileChooser::Choose(QWidget *parent, bool save, const QString &title,
                                  const QString &start, const QString &filter)
{
    // Made and gone inside the use of the settings: Qt reads them as the dialog is made and
    // writes them as it goes.
    const FileDialogSettings::Use settings(settings_);
    // Gone with the window that asked, should that window be closed under it.
    const QPointer<QFileDialog> dialog = new QFileDialog(parent);
    // No options: the save dialog asks before an existing file is replaced and adds no suffix.
    dialog->setOptions({});
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    dialog->setWindowTitle(!title.isEmpty() ? title
                               : save       ? QFileDialog::tr("Save As")
                                            : QFileDialog::tr("Open"));
    ShareIcons(*dialog);
    StartAt(*dialog, start);

    const bool chosen = RunModal(*dialog) == QDialog::Accepted;
    if (!dialog)
        return QString();
    const QString path = chosen ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return path;
}

QString SilentFileChooser::GetOpenFileName(QWidget *, const QString &, const QString &,
                                           const QString &)
{
    return QString();
}

QString SilentFileChooser::GetSaveFileName(QWidget *, const QString &, const QString &,
                                           const QString &)
{
    return QString();
}
