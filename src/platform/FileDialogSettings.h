#pragma once
// Qt's file dialog keeps its history, its last folder and its view in a settings file of its own,
// "QtProject.conf" in the user's settings folder: read when a dialog is made, written when it
// goes. Qt opens that name as it finds it (a pipe would hold the dialog forever, a huge file
// would be read whole) and saves through it wherever a link points. The program's rule for every
// settings file holds for this one too: Qt's dialogs work on a copy in a private folder, filled
// from the real file only when that is a regular file of bounded size, and what they changed is
// written back whole, by replacement, only onto a regular file or where there is none. Anything
// else is left alone and the dialogs start without history. Where no private folder can be made,
// the dialogs find no settings and save none. The private folder of a program that was killed
// while a dialog was shown is removed by the next program that starts.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;

class FileDialogSettings {
public:
    FileDialogSettings();
    ~FileDialogSettings();
    FileDialogSettings(const FileDialogSettings &) = delete;
    FileDialogSettings &operator=(const FileDialogSettings &) = delete;

    // The real file: "QtProject.conf" in the user's settings folder.
    static QString RealPath();

    // While a Use lives, Qt's dialogs read and write a copy of the real file, made as the Use
    // begins; when it ends, what they changed goes back. Make the dialog inside a Use and let it
    // go before the Use ends.
    class Use {
    public:
        explicit Use(FileDialogSettings &settings);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

    private:
        FileDialogSettings &settings_;
        std::unique_ptr<QTemporaryDir> folder_;  // a new name each time: Qt keeps what it read
                                                 // by name, size and time
        std::optional<QByteArray> given_;        // what the real file held; none when it is missing
        bool mayWriteBack_ = false;              // the real file was read whole, or there was none
    };

private:
    std::unique_ptr<QTemporaryDir> root_;  // none where it could not be made and held
    int held_ = -1;                        // holds root_ for as long as this process runs
};
