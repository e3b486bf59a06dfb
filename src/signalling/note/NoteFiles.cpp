#include "NoteFiles.h"

#include "Eliminator.h"
#include "FileChooser.h"
#include "FrequencyText.h"
#include "Program.h"
#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int TextIncorrectFileType = 1319;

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

// The file's bytes; nullopt when there are none to use (an empty file says nothing). Reads at
// most one byte beyond the bound, so a huge or endless file costs nothing.
std::optional<QByteArray> ReadChosenFile(Program &program, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        program.prompter->Ask(AboutFile(file.errorString(), path), QMessageBox::Ok,
                              QMessageBox::Critical, ProductName);
        return std::nullopt;
    }
    // A device, pipe or socket is no call-list file, and reading one may never end.
    if (!QFileInfo(path).isFile() || file.size() > MaxNoteFileSize) {
        ShowIncorrectFileType(program, ProductName, path);
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxNoteFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        program.prompter->Ask(AboutFile(file.errorString(), path), QMessageBox::Ok,
                              QMessageBox::Critical, ProductName);
        return std::nullopt;
    }
    if (bytes.size() > MaxNoteFileSize) {
        ShowIncorrectFileType(program, ProductName, path);
        return std::nullopt;
    }
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace

QByteArray BuildNotePayload(const QByteArray &noteBuffer)
{
    QByteArray payload = DataFileHeader();
    payload.append(noteBuffer.left(ImageMap::NoteBlockSize));
    if (payload.size() < NotePayloadSize)
        payload.append(NotePayloadSize - payload.size(), char(0x00));
    return payload;
}

std::optional<QByteArray> ParseNotePayload(const QByteArray &payload)
{
    // Only the six letters are checked, upper case; the ten bytes after them may hold anything.
    if (!IsDataFilePayload(payload, ImageMap::NoteBlockSize))
        return std::nullopt;
    return payload.mid(DataFileHeaderSize);
}

bool WriteNoteFile(Program &program, const QByteArray &noteBuffer)
{
    // The payload is built in memory: no temporary file, and nothing written beside the program.
    QByteArray stream = BuildNotePayload(noteBuffer);
    CompressBytes(stream);

    const QString &path = program.NoteFileName;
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

bool ImportNoteFile(Program &program, QWidget *parent)
{
    const QString path = program.fileChooser->GetOpenFileName(parent, QString(), QString(),
                                                              NoteFileFilter);
    if (path.isEmpty())
        return false;

    std::optional<QByteArray> bytes = ReadChosenFile(program, path);
    if (!bytes)
        return false;
    if (!ExpandBytes(*bytes)) {
        ShowIncorrectFileType(program, QStringLiteral("Error"));
        return false;
    }
    const std::optional<QByteArray> noteBuffer = ParseNotePayload(*bytes);
    if (!noteBuffer) {
        ShowIncorrectFileType(program, ProductName);
        return false;
    }
    // The entries are taken as they come; the dialog's key filters apply to typing only.
    program.image.RadioImage.setSlice(ImageMap::NoteBlock, *noteBuffer);
    return true;
}
