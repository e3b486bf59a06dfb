#include "ImageFiles.h"

#include "DataFile.h"
#include "DataFileIO.h"
#include "Eliminator.h"
#include "FileChooser.h"
#include "MainWindowOps.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"
#include "SharedTexts.h"

#include <QWidget>

namespace {

constexpr int TextSaveModified = 1320;
constexpr int TextDataCleared = 1322;
constexpr int TextAlert = 1495;

void ShowIncorrectFileType(Program &program, const QString &title, const QString &detailPath = {})
{
    QString text = program.text(TextIncorrectFileType);
    if (!detailPath.isEmpty())
        text = AboutFile(text, detailPath);
    program.prompter().Ask(text, QMessageBox::Ok, QMessageBox::Critical, title);
}

std::optional<QByteArray> ReadChosenFile(Program &program, const QString &path)
{
    return ReadBoundedFile(
        program.prompter(), path,
        {MaxImageFileSize, program.text(TextIncorrectFileType), ProductName, true});
}

// The compressed payload, replacing CurrentFileName only once the whole stream is on disk.
bool WriteImageFile(Program &program)
{
    QByteArray stream = BuildImagePayload(program.image.RadioImage);
    CompressBytes(stream);
    return SaveWholeFile(program.prompter(), program.CurrentFileName, stream, ProductName,
                         program.text(TextNotAFileToReplace));
}

// Both saves end here: `path` becomes the image's file name, also when the write then fails; the
// image is written there and, once it is on disk, taken as the baseline.
bool WriteImageTo(Program &program, MainWindowOps &ops, FileState &files, const QString &path)
{
    program.CurrentFileName = path;
    if (!WriteImageFile(program))
        return false;
    MarkImageSaved(program, ops, files);
    return true;
}

enum class SaveOutcome { Saved, Cancelled, Failed };

// Save: CurrentFileName, or a name asked for while there is none.
SaveOutcome SaveImage(Program &program, MainWindowOps &ops, FileState &files)
{
    if (QWidget *main = ops.MainWidget())
        main->setFocus();
    ops.TransferFocusChannel();
    QString path = program.CurrentFileName;
    while (path == UntitledFileName) {
        path = program.fileChooser().GetSaveFileName(ops.MainWidget(), QString(),
                                                     DefaultImageFileName, ImageFileFilter);
        if (path.isEmpty())
            return SaveOutcome::Cancelled;
    }
    return WriteImageTo(program, ops, files, path) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

}  // namespace

void MarkImageSaved(Program &program, MainWindowOps &ops, FileState &files)
{
    // The baseline is taken with the grid's texts applied, as the comparison before Open sees
    // the image; the image itself stays as it is.
    const MemoryImage current = program.image.RadioImage;
    ops.SaveChannelData();
    files.savedBaseline = program.image.RadioImage;
    program.image.RadioImage = current;
}

bool IsImageChangedSinceSaved(Program &program, MainWindowOps &ops, const FileState &files)
{
    ops.SaveChannelData();
    return program.image.RadioImage != files.savedBaseline;
}

void NewFile(Program &program, MainWindowOps &ops, FileState &files)
{
    const auto answer =
        program.prompter().Ask(program.text(TextDataCleared), QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Warning, program.text(TextAlert), QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    LoadDefaultImage(program.image);
    ops.RefreshAll();
    // A new image belongs to no file: the next Save asks for a name.
    program.CurrentFileName = UntitledFileName;
    MarkImageSaved(program, ops, files);
}

void OpenImageFile(Program &program, MainWindowOps &ops, FileState &files)
{
    if (IsImageChangedSinceSaved(program, ops, files)) {
        const auto answer =
            program.prompter().Ask(program.text(TextSaveModified),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::Warning, ProductName, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // A save that was tried and failed keeps the unsaved work: the command ends with its
        // message. A save given up in its name dialog goes on to the open dialog.
        if (answer == QMessageBox::Yes && SaveImage(program, ops, files) == SaveOutcome::Failed)
            return;
    }

    const QString path = program.fileChooser().GetOpenFileName(ops.MainWidget(), QString(),
                                                               QString(), ImageFileFilter);
    if (path.isEmpty())
        return;

    std::optional<QByteArray> bytes = ReadChosenFile(program, path);
    if (!bytes)
        return;
    // A stream that does not hold together is an error; one that holds a payload of the wrong
    // length or header, however long, is no image file.
    const ExpandResult expanded = ExpandStream(*bytes);
    if (expanded == ExpandResult::Broken) {
        ShowIncorrectFileType(program, QStringLiteral("Error"));
        return;
    }
    const std::optional<MemoryImage> image =
        expanded == ExpandResult::Expanded ? ParseImagePayload(*bytes) : std::nullopt;
    if (!image) {
        ShowIncorrectFileType(program, ProductName);
        return;
    }

    program.image.RadioImage = *image;
    CommitImage(program.image);
    LoadModelCode(program.image);
    ApplyModelLimits(program.image);
    ops.RefreshAll();
    ops.RefreshMainCaption();
    // Save now writes the file that was opened.
    program.CurrentFileName = path;
    MarkImageSaved(program, ops, files);
}

bool SaveImageFile(Program &program, MainWindowOps &ops, FileState &files)
{
    return SaveImage(program, ops, files) == SaveOutcome::Saved;
}

bool SaveImageFileAs(Program &program, MainWindowOps &ops, FileState &files)
{
    ops.TransferFocusChannel();
    const QString path = program.fileChooser().GetSaveFileName(
        ops.MainWidget(), QString(), program.CurrentFileName, ImageFileFilter);
    if (path.isEmpty())
        return false;
    return WriteImageTo(program, ops, files, path);
}
