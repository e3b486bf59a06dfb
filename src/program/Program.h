#pragma once
// The program-wide state: one object that main() owns and hands by reference to the windows.
// Tests build a fresh one for every case.
#include "FileChooser.h"
#include "ImageState.h"
#include "Prompter.h"
#include "Registry.h"
#include "StringTable.h"

#include <QFlags>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

// The parts of the main window the View menu shows or hides.
enum class ViewPart { Tree = 0x1, ToolBar = 0x2, StatusBar = 0x4 };
Q_DECLARE_FLAGS(ViewParts, ViewPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(ViewParts)

// The child windows that are loaded.
enum class OpenWindow { Channel = 0x1 };
Q_DECLARE_FLAGS(OpenWindows, OpenWindow)
Q_DECLARE_OPERATORS_FOR_FLAGS(OpenWindows)

// Which way the radio link moves the data.
enum class LinkDirection : uint8_t { Read = 0, Write = 1 };  // from the radio, or to it

struct Program {
    ImageState image;  // RadioImage, ImageSnapshot, ModelCode, band limits
    uint8_t CurrentLanguage = Language::English;
    uint8_t ComPortNumber = 1;  // COM1..COM20
    OpenWindows OpenForms = OpenWindow::Channel;
    ViewParts ViewFlags = ViewPart::Tree | ViewPart::ToolBar | ViewPart::StatusBar;
    QStringList ToneList;
    int ChannelGridRows = 204;
    int ChannelGridCols = 11;
    QString CurrentFileName = QStringLiteral("Untitled");
    QString NoteFileName = QStringLiteral("new");
    QString AppFolder;  // the program folder, with a trailing separator
    int CurrentGridRow = 1;
    int CurrentGridCol = 1;
    LinkDirection TransferDirection = LinkDirection::Read;

    RegistryHive registry = RegistryHive::LocalMachine();
    QLocale locale;  // number texts follow the user's locale

    // The message boxes. Until main() or a test sets its own, every prompt shows nothing and is
    // answered with QMessageBox::NoButton.
    Prompter &prompter() const { return prompter_ ? *prompter_ : silentPrompter_; }
    void setPrompter(Prompter &prompter) { prompter_ = &prompter; }
    // The file dialogs. Until main() or a test sets its own, every dialog shows nothing and is
    // cancelled.
    FileChooser &fileChooser() const { return fileChooser_ ? *fileChooser_ : silentFileChooser_; }
    void setFileChooser(FileChooser &chooser) { fileChooser_ = &chooser; }

    // A string-table text, by its English number, in the current language.
    QString text(int n) const { return Text(CurrentLanguage, n); }

private:
    Prompter *prompter_ = nullptr;
    FileChooser *fileChooser_ = nullptr;
    // The fallbacks hold no state.
    mutable SilentPrompter silentPrompter_;
    mutable SilentFileChooser silentFileChooser_;
};
