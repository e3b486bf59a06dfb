#pragma once
// Reading and writing the program's data files with the user told of every failure, naming the
// file: the bounded read and the whole-file write of FileAccess.h behind a prompter.
#include "FileAccess.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Prompter;

// A failure about one file: what went wrong, then the file (once: a reason that already names
// the file stands alone).
QString AboutFile(const QString &reason, const QString &path);

struct FileReadRules {
    qint64 maxSize = 0;       // larger files are refused unread
    QString refusal;          // the text shown for a file that is no file of this kind
    QString title;            // the title of every message
    bool refuseEmpty = true;  // an empty file is refused (otherwise it gives nothing, silently)
};

// The file's bytes, or nothing after the user was told why (nothing, silently, for an empty file
// when the rules allow it). A directory, device, pipe or socket gets the refusal text.
std::optional<QByteArray> ReadBoundedFile(Prompter &prompter, const QString &path,
                                          const FileReadRules &rules);

// The text that refuses a save onto a name taken by a device, pipe, socket or folder (English
// number; the save's caller looks it up in the user's language).
constexpr int TextNotAFileToReplace = 12141;

// WriteWholeFile, telling a failure to the user (warning icon, `title`): the system's reason, or
// `refusal` for a name that is no regular file. True when written.
bool SaveWholeFile(Prompter &prompter, const QString &path, const QByteArray &bytes,
                   const QString &title, const QString &refusal);
