#pragma once
// What the settings dialog tests share: a fresh program whose every prompt is checked, and channel
// slots put in or out of use; the patterned image, the image comparison and the modal run come
// from the shared dialog support.
#include "ChannelCodec.h"
#include "DialogTestSupport.h"
#include "FakeMainWindowOps.h"
#include "ImageMap.h"
#include "Program.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

inline void PrepareProgram(Program &program)
{
    program.locale = QLocale::c();
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
}

// The program of one case, with the main window's stand-in. No settings dialog asks anything, so
// any prompt fails the case.
struct SettingsFixture {
    Program program;
    StrictPrompter prompter{program};
    FakeOps ops;
    MemoryImage &image = program.image.RadioImage;
    SettingsFixture() { PrepareProgram(program); }
};

// A slot in use holds a receive frequency; an empty one four zero bytes.
inline void SetSlotUsed(MemoryImage &image, int slot, bool used)
{
    const int address = ChannelRecordAddress(slot);
    image.fill(address, ChannelField::RxFreqSize, 0x00);
    if (used)
        image.setByte(address, 0x45);
}

inline void SetChannelsUsed(MemoryImage &image, const QList<int> &channels)
{
    for (int k = 0; k < ImageMap::ChannelCount; ++k)
        SetSlotUsed(image, ChannelSlot::First + k, channels.contains(k));
}
