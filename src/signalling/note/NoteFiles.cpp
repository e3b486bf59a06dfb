#include "NoteFiles.h"

#include "DataFile.h"
#include "DataFileIO.h"
#include "Eliminator.h"
#include "FileChooser.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"
#include "SharedTexts.h"

namespace {

void ShowIncorrectFileType(Program &program, const QString &title)
{
    program.prompter().Ask(program.text(TextIncorrectFileType), QMessageBox::Ok,
                           QMessageBox::Critical, title);
}

// The file's bytes; nothing when there are none to use (an empty file says nothing).
std::optional<QByteArray> ReadChosenFile(Program &program, const QString &path)
{
    return ReadBoundedFile(
        program.prompter(), path,
        {MaxNoteFileSize, program.text(TextIncorrectFileType), ProductName, false});
}

}  // namespace

bool WriteNoteFile(Program &program, const QByteArray &noteBuffer)
{
    // The payload is built in memory: no temporary file, and nothing written beside the program.
    QByteArray stream = BuildNotePayload(noteBuffer);
    CompressBytes(stream);

    return SaveWholeFile(program.prompter(), program.NoteFileName, stream, ProductName,
                         program.text(TextNotAFileToReplace));
}

bool ImportNoteFile(Program &program, QWidget *parent)
{
    const QString path =
        program.fileChooser().GetOpenFileName(parent, QString(), QString(), NoteFileFilter);
    if (path.isEmpty())
        return false;

    std::optional<QByteArray> bytes = ReadChosenFile(program, path);
    if (!bytes)
        return false;
    // A payload beyond the expander's bound has the wrong length, not a broken stream.
    const ExpandResult expanded = ExpandStream(*bytes);
    if (expanded == ExpandResult::Broken) {
        ShowIncorrectFileType(program, QStringLiteral("Error"));
        return false;
    }
    const std::optional<QByteArray> noteBuffer =
        expanded == ExpandResult::Expanded ? ParseNotePayload(*bytes) : std::nullopt;
    if (!noteBuffer) {
        ShowIncorrectFileType(program, ProductName);
        return false;
    }
    // The entries are taken as they come; the dialog's key filters apply to typing only.
    program.image.RadioImage.setSlice(ImageMap::NoteBlock, *noteBuffer);
    return true;
}
