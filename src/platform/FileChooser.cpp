#include "FileChooser.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

// Where the dialog opens and the name it proposes, as Qt's own open and save functions read
// `start`: a folder opens there with no name; a file, or a name not there yet, opens in its
// folder (the working folder for a bare name) with its name proposed; with nothing given, or a
// folder that is not there, the dialog stays in the folder it showed last. Called while the
// dialog is hidden, so nothing of the last showing's choice remains.
void StartAt(QFileDialog &dialog, const QString &start)
{
    QString name;
    if (!start.isEmpty()) {
        const QFileInfo given(QDir::current(), start);
        if (given.isDir()) {
            dialog.setDirectory(given.absoluteFilePath());
        } else {
            if (QFileInfo(given.absolutePath()).isDir())
                dialog.setDirectory(given.absolutePath());
            name = given.fileName();
        }
    }
    if (!name.isEmpty()) {
        dialog.selectFile(name);  // in place of the last choice, in the list and the name box
        return;
    }
    // selectFile() ignores an empty name: the last choice is cleared from the dialog's own
    // widgets (the list and the detail view share the selection).
    if (auto *list = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView")))
        list->selectionModel()->clear();
    if (auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        box->clear();
}

}  // namespace

DialogFileChooser::~DialogFileChooser()
{
    delete dialog_;
}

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

QString DialogFileChooser::Choose(QWidget *parent, bool save, const QString &title,
                                  const QString &start, const QString &filter)
{
    if (!dialog_)
        dialog_ = new QFileDialog;
    QFileDialog &dialog = *dialog_;
    dialog.setParent(parent, dialog.windowFlags());
    // No options: the save dialog asks before an existing file is replaced and adds no suffix.
    dialog.setOptions({});
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setWindowTitle(!title.isEmpty() ? title
                              : save       ? QFileDialog::tr("Save As")
                                           : QFileDialog::tr("Open"));
    StartAt(dialog, start);

    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (!dialog_)
        return QString();
    const QString path = chosen ? dialog.selectedFiles().value(0) : QString();
    dialog.setParent(nullptr, dialog.windowFlags());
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
