#pragma once
// What the commands and dialogs ask of the main window. MDIForm1 implements it; tests of a
// command or dialog use a small fake.
#include <QList>

class QWidget;

class MainWindowOps {
public:
    virtual ~MainWindowOps() = default;

    // Re-applies language and state to the whole main window (bar layout, tree, channel window,
    // status bar).
    virtual void RefreshAll() = 0;
    // Caption := the product name and the band limits of the current model code.
    virtual void RefreshMainCaption() = 0;
    // Commits an open grid cell editor; creates and shows the channel window when it was closed.
    virtual void TransferFocusChannel() = 0;
    // The channel window's SaveData when it is loaded, then CommitImage.
    virtual void CommitOpenForms() = 0;
    // The channel window's SaveData when it is loaded (no commit point).
    virtual void SaveChannelData() = 0;
    // The channel window's RefreshChannel when it is loaded.
    virtual void RefreshChannel() = 0;
    // The memory map wrote these image addresses: the channel window reloads from the image, and
    // a channel record written there that the grid shows empty keeps what was written.
    virtual void ImageBytesWritten(const QList<int> &addresses)
    {
        Q_UNUSED(addresses);
        RefreshChannel();
    }
    // The navigation tree's highlight back on "CH Information"; nothing opens.
    virtual void SelectChannelNode() = 0;
    // Status bar panel 3 := "COM" and the port number.
    virtual void RefreshPortPanel() = 0;
    // The main window, as owner of message boxes and dialogs.
    virtual QWidget *MainWidget() = 0;
};
