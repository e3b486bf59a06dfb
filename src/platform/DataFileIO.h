#pragma once
// Reading and writing the program's small data files safely: a bounded read that refuses
// anything but a regular file (before opening it) and oversized files, and a save that never destroys the old file when it fails. Every
// failure is told to the user through the prompter, naming the file.
#include <QByteArray>
#include <QString>

#include <optional>

class Prompter;

// A failure about one file: what went wrong, then the file.
QString AboutFile(const QString &reason, const QString &path);

struct FileReadRules {
    qint64 maxSize = 0;       // larger files are refused unread
    QString refusal;          // the text shown for a file that is no file of this kind
    QString title;            // the title of every message
    bool refuseEmpty = true;  // an empty file is refused (otherwise it gives nothing, silently)
};

// The file's bytes, or nothing after the user was told why (nothing, silently, for an empty file
// when the rules allow it). A directory, device, pipe or socket gets the refusal text without
// being opened, so the call never waits on one. Reads at most one byte beyond the bound.
std::optional<QByteArray> ReadBoundedFile(Prompter &prompter, const QString &path,
                                          const FileReadRules &rules);

// Writes the whole file through a temporary file that replaces the old one only when complete.
bool SaveWholeFile(Prompter &prompter, const QString &path, const QByteArray &bytes,
                   const QString &title);
