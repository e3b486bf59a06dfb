#pragma once
// Reading and writing the program's small data files safely: a bounded read that refuses
// anything but a regular file (before opening it) and oversized files, and a save that never
// destroys the old file when it fails. The plain forms report what happened; the forms with a
// prompter tell the user, naming the file.
#include <QByteArray>
#include <QString>

#include <optional>

class Prompter;

// A failure about one file: what went wrong, then the file (once: a reason that already names
// the file stands alone).
QString AboutFile(const QString &reason, const QString &path);

// What a bounded read of one file found.
struct FileRead {
    enum Outcome {
        Read,      // `bytes` holds the whole file (possibly empty)
        Missing,   // nothing of that name
        NotAFile,  // a directory, device, pipe or socket, or a link to one
        TooLarge,  // a regular file above the bound
        Failed,    // it could not be opened or read
    };
    Outcome outcome = Failed;
    QByteArray bytes;
    QString error;  // Missing and Failed: the system's description
};

// Reads a regular file of at most maxSize bytes. A directory, device, pipe or socket is never
// opened, nor anything that replaced the file between the look and the open, so the call never
// waits on one; the size is checked before the read, which reads at most one byte beyond it.
FileRead ReadRegularFile(const QString &path, qint64 maxSize);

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

// Writes the whole file through a temporary file that replaces the old one only once every byte
// is on disk. Nothing when written; otherwise the system's description of the failure, and the
// old file is as it was.
std::optional<QString> WriteWholeFile(const QString &path, const QByteArray &bytes);
// WriteWholeFile, telling a failure to the user (warning icon, `title`). True when written.
bool SaveWholeFile(Prompter &prompter, const QString &path, const QByteArray &bytes,
                   const QString &title);
