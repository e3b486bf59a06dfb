/*
 * Each MainWindowOps override appends its own name to `calls` and does nothing else, so a test
 * compares that one list against the sequence it expects.
 */
#pragma once
// A main window for tests of commands and dialogs: records what they ask of it, in order.
#include "MainWindowOps.h"

#include <QStringList>

struct FakeOps : MainWindowOps {
    QStringList calls;
    void RefreshAll() override { calls << "RefreshAll"; }
    void RefreshMainCaption() override { calls << "RefreshMainCaption"; }
    void TransferFocusChannel() override { calls << "TransferFocusChannel"; }
    void CommitOpenForms() override { calls << "CommitOpenForms"; }
    void SaveChannelData() override { calls << "SaveChannelData"; }
    void RefreshChannel() override { calls << "RefreshChannel"; }
    // Only the number of addresses is kept: three addresses give "ImageBytesWritten 3", whichever
    // they are.
    void ImageBytesWritten(const QList<int> &addresses) override
    {
        calls << QStringLiteral("ImageBytesWritten %1").arg(addresses.size());
    }
    void SelectChannelNode() override { calls << "SelectChannelNode"; }
    void RefreshPortPanel() override { calls << "RefreshPortPanel"; }
    // There is no real window, so this always returns null.
    QWidget *MainWidget() override { return nullptr; }
};
