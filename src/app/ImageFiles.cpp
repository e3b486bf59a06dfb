#include "ImageFiles.h"

#include "Eliminator.h"
#include "FileChooser.h"
#include "FrequencyText.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>

namespace {

constexpr int TextIncorrectFileType = 1319;
constexpr int TextSaveModified = 1320;
constexpr int TextDataCleared = 1322;
constexpr int TextAlert = 1495;

// A failure about one file: what went wrong, then the file.
QString AboutFile(const QString &reason, const QString &path)
{
    return reason + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
}

void ShowIncorrectFileType(Program &program, const QString &title, const QString &detailPath = {})
{
    QString text = program.text(TextIncorrectFileType);
    if (!detailPath.isEmpty())
        text = AboutFile(text, detailPath);
    program.prompter->Ask(text, QMessageBox::Ok, QMessageBox::Critical, title);
}

// The file's bytes, or nullopt after telling the user why there are none. Reads at most one byte
// beyond the bound, so a huge or endless file costs nothing.
std::optional<QByteArray> ReadChosenFile(Program &program, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        program.prompter->Ask(AboutFile(file.errorString(), path), QMessageBox::Ok,
                              QMessageBox::Critical, ProductName);
        return std::nullopt;
    }
    // A device, pipe or socket is no image file, and reading one may never end.
    if (!QFileInfo(path).isFile() || file.size() > MaxImageFileSize) {
        ShowIncorrectFileType(program, ProductName, path);
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxImageFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        program.prompter->Ask(AboutFile(file.errorString(), path), QMessageBox::Ok,
                              QMessageBox::Critical, ProductName);
        return std::nullopt;
    }
    if (bytes.isEmpty() || bytes.size() > MaxImageFileSize) {
        ShowIncorrectFileType(program, ProductName, path);
        return std::nullopt;
    }
    return bytes;
}

// The compressed payload, replacing CurrentFileName only once the whole stream is on disk.
bool WriteImageFile(Program &program)
{
    QByteArray stream = BuildImagePayload(program.image.RadioImage);
    CompressBytes(stream);

    const QString &path = program.CurrentFileName;
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(stream) == stream.size()
        && file.commit();
    if (!written) {
        program.prompter->Ask(AboutFile(file.errorString(), path), QMessageBox::Ok,
                              QMessageBox::Warning, ProductName);
        file.cancelWriting();
    }
    return written;
}

}  // namespace

QByteArray BuildImagePayload(const MemoryImage &image)
{
    QByteArray payload = DataFileHeader();
    payload.append(image.toByteArray());
    return payload;
}

std::optional<MemoryImage> ParseImagePayload(const QByteArray &payload)
{
    // Only the six letters are checked, upper case; the ten bytes after them may hold anything.
    if (!IsDataFilePayload(payload, ImageMap::ImageSize))
        return std::nullopt;
    MemoryImage image;
    image.setSlice(0, payload.mid(DataFileHeaderSize));
    return image;
}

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
    const auto answer = program.prompter->Ask(program.text(TextDataCleared),
                                              QMessageBox::Ok | QMessageBox::Cancel,
                                              QMessageBox::Warning, program.text(TextAlert),
                                              QMessageBox::Cancel);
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
        const auto answer = program.prompter->Ask(
            program.text(TextSaveModified), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::Warning, ProductName, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // Unsaved work is not replaced unless it reached its file.
        if (answer == QMessageBox::Yes && !SaveImageFile(program, ops, files))
            return;
    }

    const QString path =
        program.fileChooser->GetOpenFileName(ops.MainWidget(), QString(), QString(), ImageFileFilter);
    if (path.isEmpty())
        return;

    std::optional<QByteArray> bytes = ReadChosenFile(program, path);
    if (!bytes)
        return;
    if (!ExpandBytes(*bytes)) {
        ShowIncorrectFileType(program, QStringLiteral("Error"));
        return;
    }
    const std::optional<MemoryImage> image = ParseImagePayload(*bytes);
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
    if (QWidget *main = ops.MainWidget())
        main->setFocus();
    ops.TransferFocusChannel();
    while (program.CurrentFileName == UntitledFileName) {
        const QString path = program.fileChooser->GetSaveFileName(ops.MainWidget(), QString(),
                                                                  DefaultImageFileName, ImageFileFilter);
        if (path.isEmpty())
            return false;
        program.CurrentFileName = path;
    }
    if (!WriteImageFile(program))
        return false;
    MarkImageSaved(program, ops, files);
    return true;
}

bool SaveImageFileAs(Program &program, MainWindowOps &ops, FileState &files)
{
    ops.TransferFocusChannel();
    const QString path = program.fileChooser->GetSaveFileName(ops.MainWidget(), QString(),
                                                              program.CurrentFileName, ImageFileFilter);
    if (path.isEmpty())
        return false;
    program.CurrentFileName = path;
    if (!WriteImageFile(program))
        return false;
    MarkImageSaved(program, ops, files);
    return true;
}
