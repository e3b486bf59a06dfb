/*
 * Shows the failures of the bounded read and the whole-file write from FileAccess.h through a
 * Prompter, each message naming the file once by way of AboutFile. A missing or failed file shows
 * the system's reason, while any other unread outcome, or a refused empty file, shows the caller's
 * refusal text.
 */
#include "DataFileIO.h"

#include "Prompter.h"

#include <QDir>

QString AboutFile(const QString &reason, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // The reason is compared with the native form of the path, so a reason that already names the
    // file is not followed by it a second time.
    if (reason.contains(shown))
        return reason;
    return reason + QStringLiteral("\n\n") + shown;
}

std::optional<QByteArray> ReadBoundedFile(Prompter &prompter, const QString &path,
                                          const FileReadRules &rules)
{
    const auto fail = [&](const QString &reason) {
        prompter.Ask(AboutFile(reason, path), QMessageBox::Ok, QMessageBox::Critical, rules.title);
        return std::nullopt;
    };
    FileRead file = ReadRegularFile(path, rules.maxSize);
    if (file.outcome == FileRead::Missing || file.outcome == FileRead::Failed)
        return fail(file.error);
    if (file.outcome != FileRead::Read)
        return fail(rules.refusal);
    if (file.bytes.isEmpty() && rules.refuseEmpty)
        return fail(rules.refusal);
    // Reached only when the rules allow an empty file: nothing is returned and nothing is shown.
    if (file.bytes.isEmpty())
        return std::nullopt;
    return std::move(file.bytes);
}

bool SaveWholeFile(Prompter &prompter, const QString &path, const QByteArray &bytes,
                   const QString &title, const QString &refusal)
{
    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, bytes);
    if (failure)
        prompter.Ask(AboutFile(failure->notAFile ? refusal : failure->error, path), QMessageBox::Ok,
                     QMessageBox::Warning, title);
    return !failure;
}
