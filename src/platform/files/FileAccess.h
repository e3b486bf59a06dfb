#pragma once
// The two safe forms of file access every data and settings file goes through: a bounded read
// that never opens anything but a regular file, and a whole-file write that leaves the old file
// as it was when any part of it fails. QtCore only, so the serial port's settings can use them.
#include <QByteArray>
#include <QString>

#include <optional>

// What a bounded read of one file found.
struct FileRead {
    enum Outcome {
        Read,      // `bytes` holds the whole file (possibly empty)
        Missing,   // nothing of that name
        NotAFile,  // a directory, device, pipe or socket, or a link to one
        TooLarge,  // a regular file above the bound
        Failed,    // it could not be opened or read, or it was replaced on every look
    };
    Outcome outcome = Failed;
    QByteArray bytes;
    QString error;  // Missing and Failed: the system's description
};

// Reads a regular file of at most maxSize bytes. A directory, device, pipe or socket is never
// read, nor opened unless it replaced the file between the look and the open (the open never
// waits); a regular file that replaced it in that moment, as another program's save by rename
// does, is looked at again, a few times at most, before the read fails. The size is checked
// before the read, which reads at most one byte beyond it.
FileRead ReadRegularFile(const QString &path, qint64 maxSize);

// Why a whole-file write did not happen.
struct FileWriteFailure {
    // The name is taken by a directory, device, pipe or socket, or a link to one: the write was
    // refused and that is left as it is.
    bool notAFile = false;
    QString error;  // otherwise: the system's description (a link loop's too)
};

// Writes the whole file through a temporary file beside it that replaces the old one only once
// every byte is on disk, then syncs the folder so that the new file keeps its name across a power
// cut. Any name the folder takes can be written again: the temporary file has a short name of
// its own. Only a regular file the user may write is replaced, and it keeps its mode: the name is
// checked before anything is written and again right before the rename, and whatever else it
// names is never opened. A link to a regular file stays a link, its target gets the bytes.
// Nothing when written; otherwise why not, and the old file is as it was (but for a folder that
// could not be synced: the new file is in place then, perhaps not yet on disk).
std::optional<FileWriteFailure> WriteWholeFile(const QString &path, const QByteArray &bytes);

// A write that would take a file beyond the process's file-size limit must fail with EFBIG, as
// any failed write does, instead of ending the program: the program calls this first thing.
void IgnoreFileSizeSignal();
