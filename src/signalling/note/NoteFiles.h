#pragma once
// Export and import of call-list files ("*.note"). A file holds the compressed note payload of
// DataFile.h: the data-file header and the note block, radio addresses 0x1980-0x1FFF.
#include <QByteArray>
#include <QString>

class QWidget;
struct Program;

// Files above this size are refused unread.
constexpr qint64 MaxNoteFileSize = 1 << 20;

inline const QString NoteFileFilter = QStringLiteral("note Files (*.note)");

// Writes the compressed payload of `noteBuffer` to NoteFileName. The old file is replaced only
// once the new one is complete. On failure tells the user and returns false.
bool WriteNoteFile(Program &program, const QByteArray &noteBuffer);
// Asks for a call-list file and puts its block into 0x1980-0x1FFF of the radio image (no commit
// point). True when the image was written; a cancelled or failed import changes nothing.
bool ImportNoteFile(Program &program, QWidget *parent);
