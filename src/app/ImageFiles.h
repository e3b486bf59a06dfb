#pragma once
// New, Open, Save and Save As of image files ("*.qk"). A file holds the compressed image payload
// of DataFile.h: the data-file header and the whole radio image.
#include "MemoryImage.h"

#include <QString>

struct Program;
class MainWindowOps;

// The image as it was right after the last New, Open, Save or completed radio read, with the
// channel grid's texts applied. Owned by the main window; Open asks to save whenever the image
// differs from it.
struct FileState {
    MemoryImage savedBaseline;
};

// Files above this size are refused unread.
constexpr qint64 MaxImageFileSize = 1 << 20;

inline const QString ImageFileFilter = QStringLiteral("qk Files (*.qk)");
inline const QString DefaultImageFileName = QStringLiteral("Untitled.qk");
inline const QString UntitledFileName = QStringLiteral("Untitled");

// After a confirmation: the default image of the current model code, a refresh, no file name.
void NewFile(Program &program, MainWindowOps &ops, FileState &files);
// Offers to save a changed image, then loads a chosen image file. A save that fails ends the
// command (one cancelled in its name dialog does not). A failed load changes nothing.
void OpenImageFile(Program &program, MainWindowOps &ops, FileState &files);
// Writes the image to CurrentFileName, asking for a name while there is none. True when written.
bool SaveImageFile(Program &program, MainWindowOps &ops, FileState &files);
// Asks for a name, keeps it as CurrentFileName and writes the image there. True when written.
bool SaveImageFileAs(Program &program, MainWindowOps &ops, FileState &files);

// Takes the baseline: the image as it stands is what the user has on file or in the radio.
// Called by the commands above, by the start-up and by a completed radio read.
void MarkImageSaved(Program &program, MainWindowOps &ops, FileState &files);
// Puts the grid's texts into the image and tells whether it differs from the baseline.
bool IsImageChangedSinceSaved(Program &program, MainWindowOps &ops, const FileState &files);
