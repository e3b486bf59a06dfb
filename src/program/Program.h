#pragma once
// The program-wide state: one object that main() owns and hands by reference to the windows.
// Tests build a fresh one for every case.
#include "ImageState.h"
#include "Registry.h"
#include "StringTable.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

class Prompter;
class FileChooser;

struct Program {
    ImageState image;  // RadioImage, ImageSnapshot, ModelCode, band limits
    uint8_t CurrentLanguage = Language::English;
    uint8_t ComPortNumber = 1;  // COM1..COM20
    uint8_t OpenForms = 1;      // bit 0: the channel window is loaded
    uint8_t ViewFlags = 7;      // bit 0 tree, bit 1 tool bar, bit 2 status bar
    QStringList ToneList;
    int ChannelGridRows = 204;
    int ChannelGridCols = 11;
    QString CurrentFileName = QStringLiteral("Untitled");
    QString NoteFileName = QStringLiteral("new");
    QString AppFolder;  // the program folder, with a trailing separator
    int CurrentGridRow = 1;
    int CurrentGridCol = 1;
    uint8_t TransferDirection = 0;  // 0 read from the radio, 1 write to it

    RegistryHive registry = RegistryHive::LocalMachine();
    QLocale locale;                // number texts follow the user's locale
    Prompter *prompter = nullptr;  // message boxes
    FileChooser *fileChooser = nullptr;

    // A string-table text, by its English number, in the current language.
    QString text(int n) const { return Text(CurrentLanguage, n); }
};
